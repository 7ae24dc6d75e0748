#include "support/TestInstallation.h"

#include "app/ModuloDados.h"
#include "app/ui/TelaPesquisa.h"
#include "platform/DataField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Rows (SQL value lists) of a table, then the dialog over its code and description columns, shown.
void mostra(TestInstallation& env, TelaPesquisa& dialog, const QString& tabela, const QStringList& linhas,
            const QString& mascara, const QString& codigo, const QString& descricao)
{
    for (const QString& linha : linhas)
        env.current.executeImmediate(
            QStringLiteral("INSERT INTO %1 (%2, %3) VALUES %4").arg(tabela, codigo, descricao, linha));
    dialog.m_exibirCampos = codigo + QStringLiteral(" AS CODIGO, ") + descricao + QStringLiteral(" AS DESCRICAO");
    dialog.m_tabela = tabela;
    dialog.m_mascaraCodigo = mascara;
    dialog.m_campoCodigo = codigo;
    dialog.m_campoDescricao = descricao;
    dialog.m_orderBy = codigo;
    dialog.formShow();
}

} // namespace

class TestTelaPesquisa : public QObject
{
    Q_OBJECT
private slots:
    void searchesWhatIsTyped()
    {
        TestInstallation env;
        ModuloDados dm;
        TelaPesquisa dialog;
        mostra(env, dialog, QStringLiteral("FONCODIGO"),
               {QStringLiteral("('001', 'Caixa d''agua')"), QStringLiteral("('002', 'Folha de pagamento')"),
                QStringLiteral("('010', 'Folha pag extra')"), QStringLiteral("('003', 'Outros')")},
               QStringLiteral("999"), QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGODESC"));
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 4);
        QVERIFY(!dialog.codigoDigitado());

        dialog.m_edDescricao->setText(QStringLiteral("Caixa d'a"));
        dialog.m_btnPesquisa->click();
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 1);
        QCOMPARE(dialog.m_cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("001"));

        // Each blank stands for any one character, the words in order.
        dialog.m_edDescricao->setText(QStringLiteral("Folha pag"));
        dialog.m_btnPesquisa->click();
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 1);
        QCOMPARE(dialog.m_cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("010"));

        dialog.m_edDescricao->clear();
        dialog.m_edCodigo->setText(QStringLiteral("00"));
        QVERIFY(dialog.codigoDigitado());
        dialog.m_btnPesquisa->click();
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 3);
        QCOMPARE(dialog.m_gridPesquisa->model()->rowCount(), 3);

        // Choosing a row in the grid moves the dataset the caller reads.
        dialog.m_gridPesquisa->selectRow(2);
        QCOMPARE(dialog.m_cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("003"));
    }

    // A code typed in part searches the codes it begins, its empty positions matching any character.
    void maskedCodeTypedInPart()
    {
        TestInstallation env;
        env.current.executeImmediate(
            QStringLiteral("CREATE TABLE NATUREZA_TESTE (CODIGO VARCHAR(12), NOME VARCHAR(40))"));
        ModuloDados dm;
        TelaPesquisa dialog;
        mostra(env, dialog, QStringLiteral("NATUREZA_TESTE"),
               {QStringLiteral("('3.1.90.11.00', 'Vencimentos')"), QStringLiteral("('3.1.90.13.00', 'Obrigações')"),
                QStringLiteral("('3.3.90.30.00', 'Material de consumo')"),
                QStringLiteral("('4.4.90.52.00', 'Equipamentos')")},
               QStringLiteral("9.9.99.99.99"), QStringLiteral("CODIGO"), QStringLiteral("NOME"));
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 4);
        QTest::keyClicks(dialog.m_edCodigo, QStringLiteral("31"));
        QVERIFY(dialog.codigoDigitado());
        dialog.m_btnPesquisa->click();
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 2);
        QCOMPARE(dialog.m_cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("3.1.90.11.00"));
    }
};

QTEST_MAIN(TestTelaPesquisa)
#include "tst_TelaPesquisa.moc"
