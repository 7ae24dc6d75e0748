/*
 * Runs the LDO generator against a test database and compares the saved XML, the reported messages
 * and the progress signals with what the inserted rows should give. Each test builds its own Ldo,
 * whose base class supplies the database, the output folder, the generator and the collected
 * errors. Rows must be in place before the generator is called, since that one call does the whole
 * job. Golden files check whole documents, while QDomDocument lookups check single leaves, so that
 * a wrong amount is named directly.
 */
#include "GeradorDeTeste.h"

#include "export/xml/XmlLdo.h"
#include "export/xml/XmlRemessaLdo.h"
#include "platform/Decimal.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "support/GoldenFile.h"
#include "support/TestDatabase.h"

#include <QDomDocument>
#include <QTest>

namespace {

// The amount is an integer count of cents with scale 2, so 12345 becomes 123.45 without passing
// through floating point.
QVariant dinheiro(qint64 centavos)
{
    return QVariant::fromValue(Decimal(centavos, 2));
}

// The LDO generator on the entity of the fixture.
struct Ldo : GeradorDeTeste<XmlLdo>
{
    Ldo() : GeradorDeTeste(QStringLiteral("export/xml/fixtures/ldo_entidade.sql")) {}

    QByteArray gera()
    {
        if (gerador.geraLdoXml() != QLatin1String("LDO.XML"))
            return QByteArray();
        return le(saida.filePath(QStringLiteral("LDO.XML")));
    }
};

// Expected when only the entity fixture is loaded, which brings no LDO programs. The tests compare
// the whole error list with it, so an extra message fails them too.
const QString kSemProgramas =
    QStringLiteral("LDO_XML|| NÃO EXISTEM DADOS DE LDO PARA SEREM GERADOS.|LDO|PROGRAMAS DA LDO|0|1");

// The value of a leaf of a section of the saved document.
QString folha(const QDomDocument& doc, const QString& secao, const QString& nome)
{
    // Qt gives a null element for a missing section or leaf, and its text is empty, so an absent
    // leaf stays distinct from a written 0.
    return doc.documentElement().firstChildElement(secao).firstChildElement(nome).text();
}

// The number of an amount column: VANO1 to VANO6 1 to 6, VCRRA to VCRRC 1 to 3.
int numero(const QString& coluna)
{
    // Only the last character counts: VANO6 gives 6 and VCRRC gives 'C' - 'A' + 1 = 3. The name
    // must not be empty, and a two-digit number would lose its first digit.
    const QChar ultimo = coluna.back();
    return ultimo.isDigit() ? ultimo.digitValue() : ultimo.unicode() - 'A' + 1;
}

// Rows of an annex table for every code from 1 to 120, each amount column holding code * 100 + its
// number (a negative copy for 2019 when the table holds exercises).
void linhasPorCodigo(TestDatabase& base, const char* tabela, const QStringList& colunas, bool porAno)
{
    // Without exercises the list holds one null year, so the loop still runs once; an empty list
    // would insert nothing.
    for (const QString& ano : porAno ? QStringList{"2020", "2019"} : QStringList{QString()}) {
        // LDO_META gets the columns ANO, COD, VCRRA, VCRRB, VCRRC and five placeholders. The
        // values bound below must follow the same order: year if there is one, code, then the
        // amounts.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2COD, %3) VALUES (%4?%5)")
                                .arg(QLatin1String(tabela), porAno ? QStringLiteral("ANO, ") : QString(),
                                     colunas.join(QStringLiteral(", ")), porAno ? QStringLiteral("?, ") : QString(),
                                     QStringLiteral(", ?").repeated(int(colunas.size())));
        for (int cod = 1; cod <= 120; ++cod) {
            QVariantList valores;
            if (porAno)
                valores << ano;
            valores << cod;
            // The amount tells where it came from: code 7 in VANO2 is 70200 cents, that is 702.00,
            // and -702.00 in the 2019 row.
            for (const QString& coluna : colunas)
                valores << dinheiro((ano == QLatin1String("2019") ? -100 : 100) * (cod * 100 + numero(coluna)));
            base.exec(sql, valores);
        }
    }
}

} // namespace

class TestXmlLdo : public QObject
{
    Q_OBJECT

private slots:
    void verificaLdo_data();
    void verificaLdo();
    void esqueleto();
    void anexosFixos();
    void projecoesRenunciasEMargem();
    void programasERiscos();
    void barraDosProgramas();
    void tabelaQueFaltaTerminaSemDocumento();
};

// Qt Test calls this before verificaLdo and runs the test once for each row. The rows show which
// result takes precedence: without risk code 10 the answer is 11 whether or not RPPS code 51
// exists, and 7 appears only when the risk is there and code 51 is not.
void TestXmlLdo::verificaLdo_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<int>("resultado");

    const QString risco10 = QStringLiteral("INSERT INTO LDO_RISCOS (COD, DESC1) VALUES (10, 'Frustração')");
    const QString rpps51 = QStringLiteral("INSERT INTO LDO_RPPS (COD) VALUES (51)");
    QTest::newRow("as duas linhas") << QStringList{risco10, rpps51} << 0;
    QTest::newRow("sem as duas") << QStringList() << 11;
    QTest::newRow("sem o risco 10") << QStringList{rpps51} << 11;
    QTest::newRow("sem o código 51 do RPPS") << QStringList{risco10} << 7;
    QTest::newRow("outros códigos") << QStringList{"INSERT INTO LDO_RISCOS (COD, DESC1) VALUES (11, 'Outro')",
                                                   "INSERT INTO LDO_RPPS (COD) VALUES (50)"}
                                    << 11;
}

void TestXmlLdo::verificaLdo()
{
    QFETCH(QStringList, linhas);
    QFETCH(int, resultado);
    Ldo ldo;
    for (const QString& sql : linhas)
        ldo.base.exec(sql);
    QCOMPARE(ldo.gerador.verificaLdo(), resultado);
    // The check answers with a number alone and must leave nothing in the output folder.
    QVERIFY(QDir(ldo.saida.path()).isEmpty());
}

void TestXmlLdo::esqueleto()
{
    Ldo ldo;
    QVERIFY(GoldenFile::matches(ldo.gera(), QStringLiteral("export/xml/golden/ldo/LDO_vazio.XML")));
    QCOMPARE(ldo.erros, QStringList{kSemProgramas});
}

// Every fixed annex with a row of every code (listed and not) of the exercise and of the year
// before: a listed code's columns reach its family's elements, in each grid's suffix order.
void TestXmlLdo::anexosFixos()
{
    struct Anexo
    {
        const char* tabela;
        const char* secao;
        const GradeXml& grade;
        // A column's position here is the position of the suffix it feeds. LDO_RPPS lists its
        // columns backwards because its grid starts at _Ano_4: code 4 must give 403 there and 401
        // at _Ano_2.
        QStringList colunas;
        bool porAno;
        // Index of the first family fed by this table. Annex 03 starts at 3 because its first
        // three families hold the projections of LDOINDCORR and have no row code.
        int primeira;
    };
    const Anexo anexos[] = {
        {"LDO_META", "metasAnuais03", XmlMetasAnuais03Tipo::gradeDoTipo(), {"VCRRA", "VCRRB", "VCRRC"}, true, 3},
        {"LDO_COMPARADA",
         "metasComparadas05",
         XmlMetasComparadas05Tipo::gradeDoTipo(),
         {"VANO1", "VANO2", "VANO3", "VANO4", "VANO5", "VANO6"},
         true,
         0},
        {"LDO_PATRIMONIO", "evolucaoPL06", XmlEvolucaoPL06Tipo::gradeDoTipo(), {"VANO1", "VANO2", "VANO3"}, true, 0},
        {"LDO_ALIENACAO",
         "alienacaoAtivo07",
         XmlAlienacaoAtivo07Tipo::gradeDoTipo(),
         {"VANO1", "VANO2", "VANO3"},
         true,
         0},
        {"LDO_RPPS",
         "receitasDespesasPrevidenciarias08",
         XmlReceitasDespesasPrevidenciarias08Tipo::gradeDoTipo(),
         {"VANO3", "VANO2", "VANO1"},
         false,
         0},
        {"LDO_MARGEM", "margemExpansaoDespesas11", XmlMargemExpansaoDespesas11Tipo::gradeDoTipo(), {"VANO1"}, true, 0},
    };

    Ldo ldo;
    for (const Anexo& a : anexos)
        linhasPorCodigo(ldo.base, a.tabela, a.colunas, a.porAno);
    const QByteArray xml = ldo.gera();
    QVERIFY(GoldenFile::matches(xml, QStringLiteral("export/xml/golden/ldo/LDO_anexos.XML")));

    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    for (const Anexo& a : anexos) {
        const QString secao = QString::fromLatin1(a.secao);
        // Comparing all child names with the grid shows that codes without a family, such as 120,
        // have added no element.
        QCOMPARE(filhos(doc.documentElement().firstChildElement(secao)), a.grade.nomes());
        for (int f = a.primeira; f < a.grade.familias().size(); ++f)
            for (int s = 0; s < a.grade.sufixos().size(); ++s) {
                // Family code 6 in VCRRB expects 602, since 602.00 is written without decimals. A
                // value taken from a 2019 row would show itself by its minus sign.
                const qint64 esperado = a.grade.familias().at(f).codigo * 100 + numero(a.colunas.at(s));
                QCOMPARE(folha(doc, secao, a.grade.nome(f, s)), QString::number(esperado));
            }
    }
    // Annex 04 never reads a table.
    const QDomElement anteriores =
        doc.documentElement().firstChildElement(QStringLiteral("metasExerciciosAnteriores04"));
    QCOMPARE(filhos(anteriores), XmlMetasExerciciosAnteriores04Tipo::gradeDoTipo().nomes());
    for (QDomElement e = anteriores.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        QCOMPARE(e.text(), QStringLiteral("0"));
    QCOMPARE(ldo.erros, QStringList{kSemProgramas});
}

void TestXmlLdo::projecoesRenunciasEMargem()
{
    Ldo ldo;
    // Projections: IPCA of the exercise and of the second year after it, none for the year
    // between; amounts with halves; two RCL rows of the exercise (the first counts).
    for (const auto& [ident, ano, valor] :
         {std::tuple{"IPCA", 2020, Decimal(37500, 4)}, std::tuple{"IPCA", 2022, Decimal(40000, 4)},
          std::tuple{"IPCA", 2019, Decimal(99000, 4)}, std::tuple{"PIB", 2020, Decimal(76000000000005, 1)},
          std::tuple{"PIB", 2021, Decimal(15, 1)}, std::tuple{"RCL", 2020, Decimal(5240000000, 2)},
          std::tuple{"RCL", 2020, Decimal(99, 0)}, std::tuple{"RCL", 2021, Decimal(548000004999, 4)},
          std::tuple{"RCL", 2022, Decimal(-25, 1)}})
        ldo.base.exec("INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES (?, ?, ?)",
                      {QString::fromLatin1(ident), ano, QVariant::fromValue(valor)});
    // Annex 09 in the projected year's order, for the exercise only; a missing amount is 0.
    for (const auto& [ano, exer, receita] :
         {std::tuple{"2020", 2022, qint64(302)}, std::tuple{"2020", 2020, qint64(100)},
          std::tuple{"2019", 2019, qint64(9)}, std::tuple{"2020", 2021, qint64(-1)}})
        ldo.base.exec("INSERT INTO LDO_PROJECAO (ANO, EXER, REPRE, DEPRE) VALUES (?, ?, ?, ?)",
                      {QString::fromLatin1(ano), exer, receita < 0 ? QVariant() : dinheiro(receita * 100),
                       dinheiro(exer * 10 + 50)});
    // Annex 10: the exercise's waivers with a tribute, in the database's order.
    const QString renuncia = QStringLiteral("INSERT INTO LDO_RENUNCIA (ANO, SETOR, TRIBUTO, MODALIDADE, VANO1, VANO2, "
                                            "VANO3, COMPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    ldo.base.exec(renuncia, {"2020", "Aposentados", "IPTU", "Isenção", dinheiro(150), dinheiro(250), dinheiro(-350),
                             "Atualização de 1,5% da planta"});
    // This row and the next two must stay out: a tribute of blanks, a null tribute and a row of
    // another exercise.
    ldo.base.exec(renuncia, {"2020", "Ninguém", "   ", "Isenção", dinheiro(1), dinheiro(1), dinheiro(1), "x"});
    ldo.base.exec(renuncia, {"2020", "Ninguém", QVariant(), "Isenção", dinheiro(1), dinheiro(1), dinheiro(1), "x"});
    ldo.base.exec(renuncia, {"2019", "Outro ano", "ITBI", "Isenção", dinheiro(1), dinheiro(1), dinheiro(1), "x"});
    // The tribute is present, so this row counts although its modality, second amount and
    // compensation are null.
    ldo.base.exec(renuncia,
                  {"2020", "Indústrias", "ISSQN", QVariant(), dinheiro(123456), QVariant(), dinheiro(0), QVariant()});
    // Annex 11: of two rows of a code the later wins; unlisted codes change nothing.
    const QString margem = QStringLiteral("INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES ('2020', ?, ?)");
    // Code 1 comes with 1.00 and again with 1.50, and code 4 belongs to no family of this annex.
    for (const auto& [cod, centavos] : {std::pair{1, 100}, std::pair{4, 400}, std::pair{9, 950}, std::pair{1, 150},
                                        std::pair{8, 850}, std::pair{3, 250}})
        ldo.base.exec(margem, {cod, dinheiro(centavos)});

    const QByteArray xml = ldo.gera();
    QVERIFY(GoldenFile::matches(xml, QStringLiteral("export/xml/golden/ldo/LDO_projecoes.XML")));
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    const QString metas = QStringLiteral("metasAnuais03");
    // The rate is stored as a percentage and written as a fraction: 3.7500 gives 0.0375 and 4.0000
    // gives 0.04. The year without a row gives 0.00, not a bare 0.
    QCOMPARE(folha(doc, metas, "valorInflacaoProjetada_Ano"), QStringLiteral("0.0375"));
    QCOMPARE(folha(doc, metas, "valorInflacaoProjetada_Ano_1"), QStringLiteral("0.00"));
    QCOMPARE(folha(doc, metas, "valorInflacaoProjetada_Ano_2"), QStringLiteral("0.04"));
    // Halves go to the even neighbour: 7600000000000.5 drops to 7600000000000, 1.5 rises to 2 and
    // -2.5 becomes -2, where rounding away from zero would give -3.
    QCOMPARE(folha(doc, metas, "valorProjecaoPIB_Ano"), QStringLiteral("7600000000000"));
    QCOMPARE(folha(doc, metas, "valorProjecaoPIB_Ano_1"), QStringLiteral("2"));
    QCOMPARE(folha(doc, metas, "valorProjecaoPIB_Ano_2"), QStringLiteral("0"));
    // Adding the second RCL row of 2020 would give 52400099 here.
    QCOMPARE(folha(doc, metas, "valorProjecaoRCL_Ano"), QStringLiteral("52400000"));
    QCOMPARE(folha(doc, metas, "valorProjecaoRCL_Ano_1"), QStringLiteral("54800000"));
    QCOMPARE(folha(doc, metas, "valorProjecaoRCL_Ano_2"), QStringLiteral("-2"));
    QCOMPARE(ldo.erros, QStringList{kSemProgramas});
}

void TestXmlLdo::programasERiscos()
{
    Ldo ldo;
    ldo.base.loadFixture(QStringLiteral("export/xml/fixtures/ldo.sql"));
    QVERIFY(GoldenFile::matches(ldo.gera(), QStringLiteral("export/xml/golden/ldo/LDO_programas.XML")));
    // The measure's line before the amount's, the risk named between double quotes.
    const QString reg = QStringLiteral(" Risco Fiscal: \"Restituição de \"tributos\"\"");
    // The risk's description itself holds double quotes, which the message repeats as they are.
    // The parentheses around the list are needed because the preprocessor would otherwise split
    // the macro's arguments at its commas.
    QCOMPARE(ldo.erros,
             (QStringList{"LDO_XML|" + reg +
                              "| DESCRIÇÃO DA PROVIDÊNCIA NÃO INFORMADA.|LDO|LDO/DIGIT. ANEXOS/RISCOS "
                              "FISCAIS|0|1",
                          "LDO_XML|" + reg +
                              "| O VALOR DEVE SER MAIOR QUE ZERO.|LDO|LDO/DIGIT. ANEXOS/RISCOS FISCAIS|0|0"}));
}

void TestXmlLdo::barraDosProgramas()
{
    Ldo ldo;
    ldo.base.loadFixture(QStringLiteral("export/xml/fixtures/ldo.sql"));
    QStringList passos;
    // Connected before the run, or the opening reset to 0 would be missed. Sender and receiver
    // share a thread, so each signal is recorded at once and the list is complete when the
    // generator returns.
    connect(&ldo.gerador, &GeradorXml::onBar1, this,
            [&](bool inc, int total) { passos << (inc ? QStringLiteral("+") : QString::number(total)); });
    ldo.gerador.geraLdoXml();
    QCOMPARE(passos, (QStringList{"0", "4", "+", "+", "+", "+"}));
}

// A failing query must leave the document of the previous run as it was. The test writes a marker
// as LDO.XML, drops a table that annex 11 needs, and expects both the exception and the unchanged
// marker.
void TestXmlLdo::tabelaQueFaltaTerminaSemDocumento()
{
    Ldo ldo;
    QFile anterior(ldo.saida.filePath(QStringLiteral("LDO.XML")));
    QVERIFY(anterior.open(QIODevice::WriteOnly));
    anterior.write("antigo");
    anterior.close();
    ldo.base.exec("DROP TABLE LDO_MARGEM");
    QVERIFY_THROWS_EXCEPTION(FbError, ldo.gerador.geraLdoXml());
    // Opening LDO.XML for writing before the tables had been read would already have emptied it.
    QCOMPARE(le(anterior.fileName()), QByteArray("antigo"));
}

QTEST_GUILESS_MAIN(TestXmlLdo)
#include "tst_XmlLdo.moc"
