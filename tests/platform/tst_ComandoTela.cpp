/*
 * Sends control and command pairs through ComandoTela::executa to real Qt widgets, then checks the
 * widget's state or the value handed back in retorno. Each test builds its own list of pairs, and
 * that list decides which commands are known. The widget backend is installed once before the
 * first test and removed after the last, so the tests share it but no widgets.
 */
#include "platform/ComandoTela.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/WidgetComandoTela.h"
#include "support/ScopedSeam.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

class TestComandoTela : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_installed = std::make_unique<ScopedSeam<ComandoTela::Backend>>(m_backend); }
    // Ends the installation while the backend it refers to is still alive.
    void cleanupTestCase() { m_installed.reset(); }

    void unknownPairChangesNothing()
    {
        // Only BOTAO:HABILITA is listed, so both GRID commands below are unknown here, although
        // the next test lists GRID:OPTIONS and sees it work.
        const ComandoTela::Pares pares{QStringLiteral("BOTAO:HABILITA")};
        QTableView grid;
        // 42 is a marker: it must still be there after both ignored calls.
        QVariant retorno = 42;
        ComandoTela::executa(pares, QStringLiteral("GRID"), QStringLiteral("FOCO"), retorno, {}, &grid);
        ComandoTela::executa(pares, QStringLiteral("GRID"), QStringLiteral("OPTIONS"), retorno, 1, &grid);
        QCOMPARE(retorno, QVariant(42));
        QCOMPARE(grid.editTriggers(), QTableView().editTriggers());
        // An unknown pair is ignored even without a control; a known one without it is an error.
        ComandoTela::executa(pares, QStringLiteral("GRID"), QStringLiteral("FOCO"), retorno, {}, nullptr);
        // The pair is listed, so the call gets past the lookup and the null control raises
        // std::logic_error.
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error,
            ComandoTela::executa(pares, QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), retorno, false, nullptr));
    }

    void editsButtonsAndBars()
    {
        const ComandoTela::Pares pares{QStringLiteral("EDIT:PEGA_TEXTO"),    QStringLiteral("BOTAO:HABILITA"),
                                       QStringLiteral("BOTAO:PEGA_ENABLED"), QStringLiteral("BOTAO:RENOMEIA"),
                                       QStringLiteral("BOTAO:CLICK"),        QStringLiteral("BARRA:MAX"),
                                       QStringLiteral("BARRA:INC"),          QStringLiteral("BARRA:INC_MAX"),
                                       QStringLiteral("BARRA:ZERAR"),        QStringLiteral("GRID:OPTIONS")};
        QVariant retorno;
        // Three spaces must come back as empty text. toString() also gives an empty string for a
        // null QVariant, so either result passes.
        QLineEdit edit(QStringLiteral("   "));
        ComandoTela::executa(pares, QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), retorno, {}, &edit);
        QCOMPARE(retorno.toString(), QString());

        QPushButton button(QStringLiteral("Fechar"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&] { ++clicks; });
        ComandoTela::executa(pares, QStringLiteral("BOTAO"), QStringLiteral("RENOMEIA"), retorno,
                             QStringLiteral("Cancela&r"), &button);
        // The click comes before HABILITA with false, so this count of 1 belongs to an enabled
        // button.
        ComandoTela::executa(pares, QStringLiteral("BOTAO"), QStringLiteral("CLICK"), retorno, {}, &button);
        ComandoTela::executa(pares, QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), retorno, false, &button);
        ComandoTela::executa(pares, QStringLiteral("BOTAO"), QStringLiteral("PEGA_ENABLED"), retorno, {}, &button);
        QCOMPARE(button.text(), QStringLiteral("Cancela&r"));
        QCOMPARE(clicks, 1);
        QCOMPARE(retorno, QVariant(false));
        // A disabled button's handler runs all the same.
        ComandoTela::executa(pares, QStringLiteral("BOTAO"), QStringLiteral("CLICK"), retorno, {}, &button);
        // QPushButton::click() does nothing on a disabled button, so the step from 1 to 2 shows
        // that the command does not depend on it alone.
        QCOMPARE(clicks, 2);

        QProgressBar bar;
        ComandoTela::executa(pares, QStringLiteral("BARRA"), QStringLiteral("MAX"), retorno, 10, &bar);
        for (int i = 0; i < 3; ++i)
            ComandoTela::executa(pares, QStringLiteral("BARRA"), QStringLiteral("INC"), retorno, {}, &bar);
        // A new QProgressBar reports -1 until it is given a value, so 3 after three INC means that
        // counting began at 0.
        QCOMPARE(bar.value(), 3);
        QCOMPARE(bar.maximum(), 10);
        // Emptied, the bar shows 0 of 1 (never Qt's busy animation) and still counts from 0.
        ComandoTela::executa(pares, QStringLiteral("BARRA"), QStringLiteral("ZERAR"), retorno, {}, &bar);
        QCOMPARE(bar.value(), 0);
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 1);
        for (int i = 0; i < 2; ++i)
            ComandoTela::executa(pares, QStringLiteral("BARRA"), QStringLiteral("INC_MAX"), retorno, {}, &bar);
        // The maximum of 1 left by ZERAR is not counted: two INC_MAX go 0 to 1 to 2, not to 3.
        QCOMPARE(bar.maximum(), 2);
        ComandoTela::executa(pares, QStringLiteral("BARRA"), QStringLiteral("INC"), retorno, {}, &bar);
        QCOMPARE(bar.value(), 1);

        // 1 is the editing set, any other value browses whole rows.
        QTableView grid;
        ComandoTela::executa(pares, QStringLiteral("GRID"), QStringLiteral("OPTIONS"), retorno, 1, &grid);
        QVERIFY(grid.editTriggers() != QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectItems);
        ComandoTela::executa(pares, QStringLiteral("GRID"), QStringLiteral("OPTIONS"), retorno, 2, &grid);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);

        // DbGrid keeps its own option set, so the same command is checked through options()
        // instead of the edit triggers.
        DbGrid dbGrid;
        ComandoTela::executa(pares, QStringLiteral("GRID"), QStringLiteral("OPTIONS"), retorno, 1, &dbGrid);
        QCOMPARE(dbGrid.options(), DbGrid::editingOptions());
        // 0 stands for the "any other value" case here, as 2 did for the plain grid.
        ComandoTela::executa(pares, QStringLiteral("GRID"), QStringLiteral("OPTIONS"), retorno, 0, &dbGrid);
        QCOMPARE(dbGrid.options(), DbGrid::browseOptions());
    }

private:
    // Declared before m_installed, so it is destroyed after it and the seam never outlives its
    // backend.
    WidgetComandoTela m_backend;
    std::unique_ptr<ScopedSeam<ComandoTela::Backend>> m_installed;
};

QTEST_MAIN(TestComandoTela)
#include "tst_ComandoTela.moc"
