/*
 * Checks the colours TelaCadastro gives a grid cell: odd records are striped, even ones keep the
 * window colour, and a selected or focused cell is highlighted.
 */
#include "registrations/ui/TelaCadastro.h"

#include <QTest>

class TestTelaCadastro : public QObject
{
    Q_OBJECT

private slots:
    void cellColours_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QColor>("fundo");
        const QColor janela(Qt::white);
        QTest::newRow("odd record") << 1 << 0 << QColor(0xD7, 0xE8, 0xE3);
        QTest::newRow("even record") << 2 << 0 << janela;
        QTest::newRow("selected") << 2 << int(DbGrid::Selected) << QColor(0xFF, 0xCC, 0x66);
        QTest::newRow("focused") << 3 << int(DbGrid::Focused) << QColor(0xFF, 0xCC, 0x66);
        // Record 1 is odd, so this also shows that the highlight wins over the stripe.
        QTest::newRow("selected and focused")
            << 1 << int(DbGrid::Selected | DbGrid::Focused) << QColor(0xFF, 0xCC, 0x66);
    }

    void cellColours()
    {
        QFETCH(int, recNo);
        QFETCH(int, estado);
        QFETCH(QColor, fundo);
        DbGrid::CellPaint celula;
        celula.recNo = recNo;
        celula.state = DbGrid::CellState(estado);
        // Starts white so that the black expected below can only have been set by pintaCelula.
        celula.foreground = Qt::white;
        TelaCadastro::pintaCelula(celula, Qt::white);
        QCOMPARE(celula.background, fundo);
        QCOMPARE(celula.foreground, QColor(Qt::black));
    }
};

QTEST_MAIN(TestTelaCadastro)
#include "tst_TelaCadastro.moc"
