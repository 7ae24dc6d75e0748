#include "Relatorios.h"

#include "statements/Quadro5.h"

#include <QTest>

namespace {

QStringList blocoC(const Quadro5& q)
{
    QStringList s;
    for (const Decimal& d : q.m_varItem)
        s << Report::formatNumber(QVariant::fromValue(d), 2);
    return s;
}

} // namespace

class TestQuadro5 : public QObject
{
    Q_OBJECT

private:
    BaseRelatorios m_bd;

private slots:
    void init() { m_bd.abre(); }
    void cleanup() { m_bd.fecha(); }

    void contratoDosDatasets()
    {
        Quadro5 q;
        QVERIFY(q.m_conexao == nullptr);
        QVERIFY(
            q.m_cdsQuadro5A.commandText().startsWith("WITH RECURSIVE TABELA AS\r\n(   SELECT A.DECRETONUM AS "
                                                     "DECRETO, A.DATAPUB, A.VEICPUB,\r\n            SUM(Z.VALOR) AS"));
        QVERIFY(q.m_cdsQuadro5B.commandText().contains(
            "SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETONUM AS DECRETO"));
        QCOMPARE(q.m_cdsQuadro5B.commandText().count("GROUP BY 1,2,3,4,5"), 5);
        QVERIFY(q.m_cdsQuadro5C.commandText().contains("'2.3 -Créditos Extraordinários'"));
        const QString f = QString::number(int(FieldType::Float));
        const QString t = QString::number(int(FieldType::String));
        const QString i = QString::number(int(FieldType::Int32));
        const QString c = QString::number(int(FieldType::FixedChar));
        const QString d = QString::number(int(FieldType::Date));
        const QStringList valores = {"ANULACAO:" + f + ":0", "EXCESSO:" + f + ":0", "SUPERAVIT:" + f + ":0",
                                     "OPERACAO:" + f + ":0"};
        QCOMPARE(campos(q.m_cdsQuadro5A), QStringList({"DECRETO:" + i + ":0", "DATAPUB:" + d + ":0"}) + valores +
                                              QStringList{"VEICPUB:" + t + ":80"});
        QCOMPARE(campos(q.m_cdsQuadro5B), QStringList({"LEI:" + t + ":17", "DECRETO:" + i + ":0", "DATAPUB:" + d + ":0",
                                                       "TIPOCREDITO:" + c + ":14"}) +
                                              valores + QStringList{"VEICPUB:" + t + ":80"});
        QCOMPARE(campos(q.m_cdsQuadro5C),
                 QStringList({"ORDEM:" + i + ":0", "DESCRICAO:" + c + ":37", "VALOR:" + f + ":0"}));
        QVERIFY(q.m_cdsQuadro5A.field("DECRETO").isRequired());
    }

    void blocosDoExercicio()
    {
        LayoutViewer viewer;
        Quadro5 q;
        q.m_conexao = m_bd.conexao.get();
        q.imprimir();
        QCOMPARE(viewer.shown, 1);
        // Each decree under its published number (15 and 16), the number Modelo 22 prints, not the
        // table's key (1 and 2), which names no act.
        QCOMPARE(
            linhas(q.m_cdsQuadro5A, {"DECRETO", "DATAPUB", "VEICPUB", "SUPERAVIT", "EXCESSO", "ANULACAO", "OPERACAO"}),
            QStringList{"15|05/03/2020|Diário Oficial|0,00|1.500,00|0,00|0,00"});
        QCOMPARE(linhas(q.m_cdsQuadro5B, {"LEI", "DECRETO", "TIPOCREDITO", "SUPERAVIT"}),
                 QStringList{"101/2020|16|ESPECIAL|500,00"});
        // Budget 10,000.00, credits 2,000.00, annulments -1,000.00: the final budget 11,000.00.
        QCOMPARE(blocoC(q),
                 QStringList({"10.000,00", "2.000,00", "1.500,00", "500,00", "0,00", "-1.000,00", "11.000,00"}));
        const QStringList textos = viewer.layout.texts();
        QVERIFY(textos.contains(QStringLiteral("BLOCO A – DECRETOS DE ABERTURA DE CRÉDITOS ADICIONAIS "
                                               "SUPLEMENTARES – LEI ORÇAMENTÁRIA ANUAL Nº 1234")));
        const int total = textos.indexOf("Total Contabilizado (Anexo 11 Consolidado)");
        QVERIFY(total > 0);
        QCOMPARE(textos.at(total - 1), "11.000,00");
        QVERIFY(textos.contains("Prefeitura de Teste"));
    }

    void semMovimentoNemLei()
    {
        for (const char* t : {"DESALD", "DESORC", "PARAMORC"})
            m_bd.base->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        LayoutViewer viewer;
        Quadro5 q;
        q.m_conexao = m_bd.conexao.get();
        q.imprimir();
        // DESORC's SUM still gives one row (a NULL budget): every item prints 0.
        QCOMPARE(blocoC(q), QStringList(7, "0,00"));
        QVERIFY(q.m_relQuadro5.element("tituloA")->text.endsWith(QStringLiteral("ANUAL Nº ")));
    }
};

QTEST_MAIN(TestQuadro5)
#include "tst_Quadro5.moc"
