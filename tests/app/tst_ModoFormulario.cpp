#include "app/ui/ModoFormulario.h"
#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DateEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// A registration form in miniature: every kind of control the modes switch.
struct Formulario
{
    QWidget form;
    QLineEdit* edit = new QLineEdit("texto", &form);
    QLineEdit* editBanco = new QLineEdit("do banco", &form);
    QPlainTextEdit* memo = new QPlainTextEdit("memo", &form);
    QComboBox* combo = new QComboBox(&form);
    QDateEdit* data = new QDateEdit(&form);
    QPushButton* ok = new QPushButton(&form);
    QPushButton* incluir = new QPushButton(&form);
    QPushButton* imprimir = new QPushButton(&form);
    QToolButton* rapido = new QToolButton(&form);
    QToolButton* rapido99 = new QToolButton(&form);
    QTableView* grade = new QTableView(&form);
    QTableView* grade2 = new QTableView(&form);
    QTableView* grade55 = new QTableView(&form);

    Formulario()
    {
        editBanco->setProperty("DataField", "NOME");
        combo->addItems({"A", "B"});
        combo->setCurrentIndex(1);
        ok->setObjectName("BtnOk");
        incluir->setObjectName("BtnIncluir");
        imprimir->setObjectName("BtnImprimir");
        imprimir->setProperty("Tag", 2);
        rapido99->setProperty("Tag", 99);
        grade2->setProperty("Tag", 2);
        grade55->setProperty("Tag", 55);
    }
};

class TestModoFormulario : public QObject
{
    Q_OBJECT

private slots:
    void consulta();
    void edicao();
    void editsDeData();
};

void TestModoFormulario::consulta()
{
    Formulario f;
    modoConsulta(&f.form);
    const QColor cinza(0xE8, 0xE8, 0xE8);
    QVERIFY(!f.edit->isEnabled());
    QCOMPARE(f.edit->text(), QString());
    QCOMPARE(f.edit->palette().color(QPalette::Base), cinza);
    QVERIFY(!f.editBanco->isEnabled());
    QCOMPARE(f.editBanco->text(), QStringLiteral("do banco"));
    QCOMPARE(f.memo->toPlainText(), QString());
    QCOMPARE(f.combo->currentIndex(), -1);
    QVERIFY(!f.combo->isEnabled());
    QVERIFY(!f.data->isEnabled());
    QVERIFY(!f.ok->isEnabled());
    QVERIFY(f.incluir->isEnabled());
    QVERIFY(!f.imprimir->isEnabled());
    QVERIFY(!f.rapido->isEnabled());
    QVERIFY(f.rapido99->isEnabled());
    QVERIFY(f.grade->isEnabled());
    QVERIFY(!f.grade2->isEnabled());
    QVERIFY(f.grade55->isEnabled());
    QCOMPARE(f.grade->palette().color(QPalette::Base), QColor(0xEF, 0xEF, 0xE6));
}

void TestModoFormulario::edicao()
{
    Formulario f;
    modoConsulta(&f.form);
    f.combo->setCurrentIndex(0);
    modoEdicao(&f.form);
    QVERIFY(f.edit->isEnabled());
    QCOMPARE(f.edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QVERIFY(f.editBanco->isEnabled());
    QCOMPARE(f.combo->currentIndex(), 0);
    QVERIFY(f.combo->isEnabled());
    QVERIFY(f.data->isEnabled());
    QVERIFY(f.ok->isEnabled());
    QVERIFY(!f.incluir->isEnabled());
    QVERIFY(f.imprimir->isEnabled());
    QVERIFY(f.rapido->isEnabled());
    QVERIFY(!f.rapido99->isEnabled());
    QVERIFY(!f.grade->isEnabled());
    QVERIFY(f.grade2->isEnabled());
    QVERIFY(!f.grade55->isEnabled());
    // The date edit's own line edit is part of the control, not a plain edit to clear.
    QVERIFY(!f.data->findChild<QLineEdit*>()->text().isEmpty());
}

// The date edits are recognised by their classes, not taken for plain edits to clear.
void TestModoFormulario::editsDeData()
{
    QWidget form;
    auto* data = new DateEdit(&form);
    data->setDateText(QStringLiteral("01/02/2020"));
    auto* dataBanco = new DBDateEdit(&form);
    dataBanco->QLineEdit::setText(QStringLiteral("do banco"));
    modoConsulta(&form);
    QVERIFY(!data->isEnabled());
    QCOMPARE(data->dateText(), QStringLiteral("01/02/2020"));
    QVERIFY(!dataBanco->isEnabled());
    QCOMPARE(dataBanco->text(), QStringLiteral("do banco"));
    QCOMPARE(dataBanco->palette().color(QPalette::Base), QColor(0xE8, 0xE8, 0xE8));
    modoEdicao(&form);
    QVERIFY(data->isEnabled());
    QVERIFY(dataBanco->isEnabled());
    QCOMPARE(dataBanco->text(), QStringLiteral("do banco"));
}

QTEST_MAIN(TestModoFormulario)
#include "tst_ModoFormulario.moc"
