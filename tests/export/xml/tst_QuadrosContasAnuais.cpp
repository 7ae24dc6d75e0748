/*
 * Checks the annual accounts document, as a whole and by section. Contas carries the database, the
 * store of saved statements, the reported errors and the progress events; a test loads rows and
 * statements into it first, then either generates the whole document with gera or runs one section
 * through SecaoIsolada. The XML is then read back through short paths, as nested element names or
 * as "name=text" lists. Errors and events gather in the same Contas, so a test that runs two
 * sections has to clear them in between.
 */
#include "BalancoDeTeste.h"
#include "DemonstrativoDeTeste.h"
#include "QuadrosDeTeste.h"

#include "export/xml/ExtraCreditos.h"
#include "export/xml/NotasProgramas.h"
#include "export/xml/RegimesPrevidencia.h"
#include "export/xml/RestosPagarBancos.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"

#include <QTest>

namespace {

using PacotesDemonstrativos::Pacote;

const QString kFixture = QStringLiteral("export/xml/fixtures/quadros.sql");

// The element names below `e`, `niveis` deep, the children of `fechados` left out:
// "quadro08(quadroDados08(informacoesQ08 blocoDQ08))".
QString estrutura(const QDomElement& e, int niveis, const QStringList& fechados = {})
{
    // An element at the depth limit looks the same as one without children. With niveis 0 only the
    // name comes back, so a test that must tell an empty list from a filled one has to go one
    // level deeper than the list.
    QStringList f;
    if (niveis > 0 && !fechados.contains(e.tagName()))
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            f << estrutura(c, niveis - 1, fechados);
    return f.isEmpty() ? e.tagName() : e.tagName() + QLatin1Char('(') + f.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The texts of the children of `e`, "name=text" in order.
QStringList valores(const QDomElement& e)
{
    // text() joins all the text nested below an element, so this is meant for parents whose
    // children are leaves.
    QStringList v;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        v << c.tagName() + QLatin1Char('=') + c.text();
    return v;
}

QString erro(const QString& reg, const QString& campo, const QString& tabela = QString())
{
    // Seven fields with a bar between them. Without a table two bars meet: erro("r", "c") gives
    // "CONTAS_ANUAIS|r|c|CONTAS_ANUAIS||0|1". The tests compare whole strings, so spaces at the
    // start of reg and campo count.
    return QStringList{"CONTAS_ANUAIS", reg, campo, "CONTAS_ANUAIS", tabela, "0", "1"}.join(QLatin1Char('|'));
}

const QString kQ08 = QStringLiteral("JUV YK >> RESOL. 012/2016 >> QUADRO 08");
const QString kQ09 = QStringLiteral("JUV YK >> RESOL. 012/2016 >> QUADRO 09");

QVariantMap mes(const char* nome, const QVariantMap& outros = {})
{
    // Works on a copy, so shared maps such as kDatas can be passed for several months without
    // picking up a month name.
    QVariantMap m = outros;
    m.insert(QStringLiteral("MES"), QString::fromUtf8(nome));
    return m;
}

const QVariantMap kDatas = {{"DATAVENC", QDate(2020, 4, 20)}, {"DATAREPASSE", QDate(2020, 4, 18)}};

// The statements of both schemes as a user completes them, with the gaps the section reports.
void guardaRegimes(XmlDataPacketStore& store)
{
    guardaBloco(store, Pacote::Quadro8,
                {{{"LEI", "1234/2005"},
                  {"DTLEI", QDate(2005, 3, 10)},
                  {"AL_Ativos", 11.0},
                  {"AL_INATIVOS", 11.0},
                  {"AL_PENSIONI", 9.0},
                  {"CONTR_NORMAL", 14.5},
                  {"CONTR_ADICIONAL", 2.0},
                  {"DTREPASSE", QDate(2020, 1, 20)}}});
    // Starts from both dates, so this month causes no report; only the months below that lack a
    // date do.
    QVariantMap marco = kDatas;
    marco.insert(QStringLiteral("VALOR"), 1000.0);
    marco.insert(QStringLiteral("RETIDA"), 110.0);
    // The rows cover the month names: "Março" and "março" both have to give marcoRetida, while
    // "Total" gives no element but still has its missing dates reported. "Julho" lacks the due
    // date and has a negative RETIDA, expected as 0.00.
    guardaBloco(store, Pacote::Quadro8A,
                {mes("Março", marco), mes("13º Salário", kDatas), mes("março", kDatas), mes("Total"),
                 mes("Julho", {{"VALOR", 1234.5}, {"RETIDA", -3.0}, {"DATAREPASSE", QDate(2020, 8, 1)}})});
    guardaBloco(
        store, Pacote::Quadro8B,
        {mes("Dezembro", {{"DEVIDA", 50.0}, {"DATAVENC", QDate(2020, 12, 20)}, {"DATAREPASSE", QDate(2020, 12, 18)}})});
    // Agreement 1 is complete. Agreement 2 has only an ID and zero instalments, which brings the
    // four reports on number, date, origin and index. Agreement 3 has no TOTAL_PARCELAS at all,
    // which is not reported.
    guardaBloco(store, Pacote::Quadro8D,
                {{{"ID", 1},
                  {"TERMO", "01/2019"},
                  {"DATATERMO", QDate(2019, 5, 2)},
                  {"ORIGEM_DIVIDA", "Contribuições de 2017"},
                  {"CONTR_ENTE", 5000.0},
                  {"CONTR_SEGURADOS", 1000.0},
                  {"ACRESCIMOS", 250.5},
                  {"TOTAL_CONFESSADO", 6250.5},
                  {"INDICE", 1.5},
                  {"TOTAL_PARCELAS", 12}},
                 {{"ID", 2}, {"TOTAL_PARCELAS", 0}},
                 {{"ID", 3},
                  {"TERMO", "03/2020"},
                  {"DATATERMO", QDate(2020, 2, 2)},
                  {"ORIGEM_DIVIDA", "Patronal"},
                  {"INDICE", 2.0}}});
    // The second row belongs to agreement 9, which is not stored, and stands between two payments
    // of agreement 1 so that filtering by ID_BLOCOD is put to use. The third has no transfer date,
    // which is the first report of block D.
    guardaBloco(
        store, Pacote::Quadro8D2,
        {{{"ID_BLOCOD", 1}, {"PARCELA", 1}, {"DATAREPASSE", QDate(2020, 1, 10)}, {"VALOR", 520.0}, {"SALDO", 5730.5}},
         {{"ID_BLOCOD", 9}, {"PARCELA", 1}, {"DATAREPASSE", QDate(2020, 1, 10)}, {"VALOR", 1.0}},
         {{"ID_BLOCOD", 1}, {"PARCELA", 2}, {"VALOR", 520.0}, {"SALDO", 5210.5}}});
    guardaBloco(store, Pacote::Quadro8E, {}, true);
    guardaBloco(store, Pacote::Quadro9A,
                {mes("Janeiro", {{"VALOR", 300.0},
                                 {"RETIDA", 24.0},
                                 {"DATAVENC", QDate(2020, 2, 20)},
                                 {"DATAREPASSE", QDate(2020, 2, 15)}})});
    // Only agreement 7 gets a payment below; agreement 8 shows what Quadro 9 writes for an
    // agreement without any.
    guardaBloco(store, Pacote::Quadro9C,
                {{{"ID", 7},
                  {"TERMO", "77/2018"},
                  {"DATATERMO", QDate(2018, 7, 7)},
                  {"ORIGEM_DIVIDA", "INSS 2016"},
                  {"INDICE", 1.25},
                  {"TOTAL_PARCELAS", 60},
                  {"CONTR_ENTE", 700.0}},
                 {{"ID", 8},
                  {"TERMO", "78/2018"},
                  {"DATATERMO", QDate(2018, 7, 8)},
                  {"ORIGEM_DIVIDA", "INSS 2017"},
                  {"INDICE", 1.0}}});
    guardaBloco(
        store, Pacote::Quadro9C2,
        {{{"ID_BLOCOD", 7}, {"PARCELA", 5}, {"DATAREPASSE", QDate(2020, 6, 5)}, {"VALOR", 100.0}, {"SALDO", 600.0}}});
}

} // namespace

class TestQuadrosContasAnuais : public QObject
{
    Q_OBJECT

private slots:
    void documentoCompleto();
    void quadros_data();
    void quadros();
    void semDados();
    void pagamentosSemInscritos();
    void orcamentarioNoPrimeiroDia();
    void listasDoQuadro02_data();
    void listasDoQuadro02();
    void dotacao_data();
    void dotacao();
    void decretos();
    void regimes_data();
    void regimes();
    void reportesDosRegimes();
    void programas();
};

// Every section of the document from one fixture with every statement stored, byte for byte.
void TestQuadrosContasAnuais::documentoCompleto()
{
    // The database rows and the statements all have to be in place before gera, which reads them
    // while it writes the document.
    Contas c;
    c.base.loadFixture(kFixture);
    guardaBalanco(c.store, {{2, 1500.5, 1600.75, 1400.0}, {78, 100.0, 200.5, -50.0, 40.0, 30.0}});
    guardaTodos(c.store);
    guardaPacote(c.store, QStringLiteral("BDF_ANEXO17.XML"),
                 {{QStringLiteral("GRUPO"), FieldType::Int32},
                  {QStringLiteral("NOME2"), FieldType::String, 60},
                  {QStringLiteral("BALCO"), FieldType::String, 21},
                  {QStringLiteral("INICIO"), FieldType::Currency},
                  {QStringLiteral("INSCR"), FieldType::Currency},
                  {QStringLiteral("PAGO"), FieldType::Currency}},
                 {{1, QStringLiteral("PROCESSADOS"), QStringLiteral("632100000"), 800.0, 350.0, 800.0}});
    guardaPacote(c.store, QStringLiteral("BG_ANEXO_18.XML"),
                 {{QStringLiteral("LINHA_NUMERO"), FieldType::Int32},
                  {QStringLiteral("LINHA_DESCRICAO"), FieldType::String, 100},
                  {QStringLiteral("LINHA_VALOR1"), FieldType::Currency},
                  {QStringLiteral("LINHA_VALOR2"), FieldType::Currency}},
                 {{1, QStringLiteral("Ingressos"), 1500.5, 1400.0}});
    guardaBloco(c.store, Pacote::Anexo19, {}, true);
    guardaRegimes(c.store);
    const QByteArray xml = c.gera();
    QVERIFY(GoldenFile::matches(xml, QStringLiteral("export/xml/golden/contas_anuais/Contas_Anuais_completo.XML")));
    // Skips the six children of the root that come before the sections. A golden file lacking a
    // section would match a document that lacks it too, but this list would not. The numbering
    // goes from quadro05 to quadro08.
    QCOMPARE(filhos(analisa(xml).documentElement()).mid(6),
             (QStringList{"anexo01",  "anexo02",  "anexo06",  "anexo07",  "anexo08",  "anexo09",  "anexo10",
                          "anexo11",  "anexo12",  "anexo13",  "anexo14",  "anexo15",  "anexo16",  "anexo17",
                          "anexo18",  "anexo19",  "quadro01", "quadro02", "quadro03", "quadro04", "quadro05",
                          "quadro08", "quadro09", "quadro10", "quadro11", "quadro12"}));
}

// What the fixture's document holds where the rules of each Quadro decide it.
void TestQuadrosContasAnuais::quadros_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("esperado");
    // Paths start below the root element. "#n" picks the nth child of that name, counted from 1,
    // and a name without a number means the first one. "-" as the expected text means that the
    // element must not exist.
    const auto caso = [](const char* nome, const char* caminho, const char* esperado) {
        QTest::newRow(nome) << QString::fromUtf8(caminho) << QString::fromUtf8(esperado);
    };
    // quadro01: bodies and units in code order, sources completed or cut to eight.
    caso("01 orgaos", "quadro01/quadroDados01/orgaosQ01/orgaoQ01#3/codigoOrgao", "0202");
    // Joined with each ending in a temporary QByteArray. The pointer from constData is valid until
    // the end of the statement, and caso has copied the text into a QString by then.
    const char* const financas = "quadro01/quadroDados01/orgaosQ01/orgaoQ01#3/unidadesQ01/";
    // The source 0102 is filled with zeros on the right up to eight digits. The nine digits of the
    // next unit lose the last one, and a unit without a source gets 0000, which is not filled up.
    caso("01 fonte de quatro", (QByteArray(financas) + "unidadeQ01#1/fonteRecurso").constData(), "01020000");
    caso("01 fonte de nove", (QByteArray(financas) + "unidadeQ01#2/fonteRecurso").constData(), "01020304");
    caso("01 sem fonte", (QByteArray(financas) + "unidadeQ01#3/fonteRecurso").constData(), "0000");
    // The 350.00 and the 400.00 are two parts of one unit's balance at the close;
    // orcamentarioNoPrimeiroDia starts from these same figures.
    caso("01 processado em dezembro",
         (QByteArray(financas) + "unidadeQ01#1/restoPagarProcessadoQ01/inscritosDezembro").constData(), "350.00");
    caso("01 nao processado em dezembro",
         (QByteArray(financas) + "unidadeQ01#1/restoPagarNaoProcessadoQ01/inscritosDezembro").constData(), "400.00");
    caso("01 pago todo",
         (QByteArray(financas) + "unidadeQ01#3/restoPagarNaoProcessadoQ01/inscritosDezembro").constData(), "0.00");
    const char* const gabinete = "quadro01/quadroDados01/orgaosQ01/orgaoQ01#2/unidadesQ01/unidadeQ01#2/";
    // Of the 500.00 carried over unprocessed, 200.00 is paid and 50.00 cancelled; the 800.00
    // carried over processed is paid in full. Quadro 2 shows the same payments and cancellation by
    // commitment, so a change in one should be checked against the other.
    caso("01 anterior nao processado",
         (QByteArray(gabinete) + "restoPagarNaoProcessadoQ01/inscritosExerciciosAnteriores").constData(), "500.00");
    caso("01 anterior processado",
         (QByteArray(gabinete) + "restoPagarProcessadoQ01/inscritosExerciciosAnteriores").constData(), "800.00");
    caso("01 pago processado", (QByteArray(gabinete) + "restoPagarProcessadoQ01/pagos").constData(), "800.00");
    caso("01 pago nao processado", (QByteArray(gabinete) + "restoPagarNaoProcessadoQ01/pagos").constData(), "200.00");
    caso("01 cancelado", (QByteArray(gabinete) + "restoPagarNaoProcessadoQ01/cancelados").constData(), "50.00");
    caso("01 orcamentarios do gabinete",
         "quadro01/quadroDados01/orgaosQ01/orgaoQ01#2/unidadesQ01/unidadeQ01#1/restoPagarNaoProcessadoQ01/"
         "inscritosDezembro",
         "2600.00");
    // quadro02: registered (zero groups out), payments and cancellations of the carried ones.
    const char* const inscritos = "quadro02/quadroDados02/inscritosQ02/unidadesQ02/";
    // Unlike in quadro01, the source is not filled up here: 0102 stands as it is, right before the
    // final 33903000.
    caso("02 inscrito", (QByteArray(inscritos) + "unidadeQ02#1/classificacaoFuncionalProgramatica").constData(),
         "10020010412200012001010233903000");
    caso("02 fonte cortada", (QByteArray(inscritos) + "unidadeQ02#2/fonteRecurso").constData(), "01020304");
    // The whole source 010203045 stands right before 33903900, although fonteRecurso of the same
    // unit holds only its first eight digits.
    caso("02 fonte inteira na classificacao",
         (QByteArray(inscritos) + "unidadeQ02#2/classificacaoFuncionalProgramatica").constData(),
         "1002001041220001200101020304533903900");
    // The fixture has three commitments of the exercise, 101 to 103, and the one paid in full has
    // nothing left to register, so the list ends at the second.
    caso("02 pago todo fora", (QByteArray(inscritos) + "unidadeQ02#3").constData(), "-");
    caso("02 processado", (QByteArray(inscritos) + "unidadeQ02#1/valorProcessado").constData(), "350.00");
    caso("02 data", (QByteArray(inscritos) + "unidadeQ02#1/data").constData(), "2020-06-01");
    const char* const pagos = "quadro02/quadroDados02/pagosQ02/unidadesQ02/";
    caso("02 sem funcao do tribunal",
         (QByteArray(pagos) + "unidadeQ02#1/classificacaoFuncionalProgramatica").constData(), "10010231901100");
    caso("02 pago processado", (QByteArray(pagos) + "unidadeQ02#1/valorProcessado").constData(), "800.00");
    caso("02 funcional anterior", (QByteArray(pagos) + "unidadeQ02#2/classificacaoFuncionalProgramatica").constData(),
         "10010000412200012001010233903900");
    caso("02 pago nao processado", (QByteArray(pagos) + "unidadeQ02#2/valorNaoProcessado").constData(), "200.00");
    caso("02 credor", (QByteArray(pagos) + "unidadeQ02#2/credor").constData(), "Construtora Ipê & Filhos");
    caso("02 cancelado", "quadro02/quadroDados02/canceladosQ02/unidadesQ02/unidadeQ02/valorNaoProcessado", "50.00");
    caso("02 so um cancelado", "quadro02/quadroDados02/canceladosQ02/unidadesQ02/unidadeQ02#2", "-");
    // quadro03: negative balances as 0.00, a sub-account without movement, cash left out.
    caso("03 conta do banco", "quadro03/quadroDados03/contasQ03/contaQ03#1/conta", "12345-6");
    caso("03 corrente negativo", "quadro03/quadroDados03/contasQ03/contaQ03#1/saldoCorrente", "0.00");
    caso("03 investimento", "quadro03/quadroDados03/contasQ03/contaQ03#1/saldoInvestimentos", "300.25");
    caso("03 sem movimento", "quadro03/quadroDados03/contasQ03/contaQ03#2/saldoCorrente", "0.00");
    caso("03 conta sem numero do banco", "quadro03/quadroDados03/contasQ03/contaQ03#2/conta", "2");
    caso("03 investimento negativo", "quadro03/quadroDados03/contasQ03/contaQ03#3/saldoInvestimentos", "0.00");
    caso("03 ajustes", "quadro03/quadroDados03/contasQ03/contaQ03#3/valorAjustes", "0.00");
    caso("03 caixa fora", "quadro03/quadroDados03/contasQ03/contaQ03#4", "-");
    // quadro04: capitalised names in the advances only; one exercicio04 per year of origin.
    caso("04 adiantamento", "quadro04/quadroDados04/aplicacoesAdiantamentosQ04/aplicacaoAdiantamentoQ04/Baixas",
         "30.00");
    caso("04 deposito", "quadro04/quadroDados04/origensDepositosQ04/origemDepositoQ04/baixas", "45.00");
    caso("04 deposito acrescimo", "quadro04/quadroDados04/origensDepositosQ04/origemDepositoQ04/acrescimo", "40.00");
    caso("04 outros valores", "quadro04/quadroDados04/aplicacoesOutrosValoresQ04", "-");
    caso("04 ano 1", "quadro04/quadroDados04/origensRestosPagarQ04/exerciciosQ04/exercicio04#1/exercicio", "2018");
    caso("04 ano 2", "quadro04/quadroDados04/origensRestosPagarQ04/exerciciosQ04/exercicio04#2/exercicio", "2019");
    caso("04 ano 3", "quadro04/quadroDados04/origensRestosPagarQ04/exerciciosQ04/exercicio04#3/exercicio", "2020");
    // The same 500.00 that quadro01 shows as carried over unprocessed, here under its year of
    // origin, 2019.
    caso("04 unidade anterior",
         "quadro04/quadroDados04/origensRestosPagarQ04/exerciciosQ04/exercicio04#2/unidadesQ04/unidadeQ04/"
         "saldoExercicioAnterior",
         "500.00");
    // quadro05: the fixture's decrees, without vehicle and date.
    caso("05 nota", "quadro05/quadroDados05/decretosCASuplementaresQ05/suplementarQ05/notaExcecoesLOA", "");
    // A missing date is written as 2017-12-31 and not left empty. Quadro 8 does the same for its
    // own dates, and the decree's missing date is also reported, as decretos checks.
    caso("05 sem data", "quadro05/quadroDados05/decretosCASuplementaresQ05/suplementarQ05/dataPublicacao",
         "2017-12-31");
    caso("05 especial", "quadro05/quadroDados05/decretosCAEspeciaisExtraQ05/especiaisExtraordinariosQ05/tipoCredito",
         "ESPECIAL");
    // quadro10 to quadro12.
    caso("10", "quadro10/quadroJustificativa10", "NÃO CONTÉM RELATÓRIO");
    caso("11 nota vazia", "quadro11/quadroDados11/notasExplicativasQ11/notaExplicativaQ11#1/nota", "");
    caso("11 sem justificativa", "quadro11/quadroDados11/notasExplicativasQ11/notaExplicativaQ11#2/nota",
         "SEM JUSTIFICATIVA");
    caso("11 so atributo", "quadro11/quadroDados11/notasExplicativasQ11/notaExplicativaQ11#3/numeroNotaExplicativa",
         "");
    const char* const programa = "quadro12/quadroDados12/programasQ12/programaQ12#1/";
    caso("12 indicador",
         (QByteArray(programa) + "indicadoresProgramaQ12/indicadoresQ12/indicadorQ12#2/nomeIndicador").constData(),
         "Índice de processos concluídos");
    caso("12 dotacao final", (QByteArray(programa) + "acoesQ12/acaoQ12#2/valorDotacaoFinal").constData(), "2950.00");
    caso("12 liquidado", (QByteArray(programa) + "acoesQ12/acaoQ12#2/valorLiquidado").constData(), "800.00");
    caso("12 meta uma vez", (QByteArray(programa) + "acoesQ12/acaoQ12#2/valorMetaAlcancada").constData(), "75.50");
    caso("12 acao so do plano", (QByteArray(programa) + "acoesQ12/acaoQ12#1/valorMetaAlcancada").constData(), "10.00");
    caso("12 apostrofo", "quadro12/quadroDados12/programasQ12/programaQ12#2/codigoPrograma", "1'2");
    caso("12 nada consta",
         "quadro12/quadroDados12/programasQ12/programaQ12#2/indicadoresProgramaQ12/justificativaAusenciaIndicador",
         "NADA CONSTA");
    // The fixture has a program that is not in the plan, and it must not be listed; programas
    // counts the same two.
    caso("12 fora do plano", "quadro12/quadroDados12/programasQ12/programaQ12#3", "-");
}

void TestQuadrosContasAnuais::quadros()
{
    QFETCH(QString, caminho);
    QFETCH(QString, esperado);
    // Generated by the first row and kept for the others, which saves a full run per path. This
    // holds only while the rows do nothing but read it: a row that changed the document would
    // change it for those after it.
    static QDomDocument doc;
    if (doc.isNull()) {
        Contas c;
        c.base.loadFixture(kFixture);
        guardaRegimes(c.store);
        doc = analisa(c.gera());
    }
    // "-": no such element.
    const QDomElement e = em(doc.documentElement(), caminho);
    // A null element also returns an empty text, so rows that expect "" need the check for
    // existence below, or they would pass with the element absent.
    if (esperado == QLatin1String("-"))
        QVERIFY2(e.isNull(), qPrintable(caminho));
    else {
        QVERIFY2(!e.isNull(), qPrintable(caminho));
        QCOMPARE(e.text(), esperado);
    }
}

// An exercise without commitments, accounts, decrees, statements, notes or programs.
void TestQuadrosContasAnuais::semDados()
{
    Contas c{QString()};
    soEntidade(c);
    const QDomDocument doc = analisa(c.gera());
    const QDomElement r = doc.documentElement();
    // Nine levels are more than these sections reach without data, so nothing is cut off. A
    // missing section gives an empty string and fails the comparison.
    const auto secao = [&r](const char* nome) { return estrutura(r.firstChildElement(QLatin1String(nome)), 9); };
    // Quadro 1 and Quadro 2 word their justification differently, EXISTE here and EXISTEM in the
    // next one, and both texts are fixed.
    QCOMPARE(secao("quadro01"), QStringLiteral("quadro01(quadroJustificativa01)"));
    QCOMPARE(em(r, QStringLiteral("quadro01/quadroJustificativa01")).text(),
             QStringLiteral("NÃO EXISTE RESTOS A PAGAR."));
    QCOMPARE(em(r, QStringLiteral("quadro02/quadroJustificativa02")).text(),
             QStringLiteral("NÃO EXISTEM RESTOS A PAGAR."));
    // Without accounts this Quadro keeps its data element with an empty list, where the first two
    // write a justification.
    QCOMPARE(secao("quadro03"), QStringLiteral("quadro03(quadroDados03(contasQ03))"));
    QCOMPARE(secao("quadro04"), QStringLiteral("quadro04(quadroDados04)"));
    // Without decrees the supplementary list stays, empty, while the list of special and
    // extraordinary ones is left out. The six amounts are written in any case.
    QCOMPARE(secao("quadro05"),
             QStringLiteral("quadro05(quadroDados05(decretosCASuplementaresQ05 dotacaoOrcamentariaQ05("
                            "orcamentoInicialLOA creditosSuplementares creditosEspeciais creditosExtraordinarios "
                            "anulacoesDotacoes totalContabilizado)))"));
    for (const QString& v : valores(em(r, QStringLiteral("quadro05/quadroDados05/dotacaoOrcamentariaQ05"))))
        QCOMPARE(v.section(QLatin1Char('='), 1), QStringLiteral("0.00"));
    QCOMPARE(em(r, QStringLiteral("quadro08/quadroJustificativa08")).text(), QStringLiteral("NÃO POSSUI INFORMAÇÃO"));
    QCOMPARE(em(r, QStringLiteral("quadro09/quadroJustificativa09")).text(), QStringLiteral("NÃO POSSUI INFORMAÇÃO"));
    QCOMPARE(secao("quadro11"), QStringLiteral("quadro11(quadroDados11(notasExplicativasQ11))"));
    // The only Quadro checked here that disappears altogether, and the gap is reported as an
    // error. The check uses contains because the run may hold reports from other sections too.
    QVERIFY(r.firstChildElement(QStringLiteral("quadro12")).isNull());
    QVERIFY(c.erros.contains(erro(QStringLiteral("Módulo PPA/LDO >> PPA >> 03 - PROGRAMAS"),
                                  QStringLiteral(" Obrigatório a criação de programa(s) para importação."))));
    QVERIFY(c.gerador.erro());
    // Quadro 12 restarts the bar at 0 and reports; the frame steps it after the section.
    QCOMPARE(c.eventos.mid(c.eventos.size() - 3), (QStringList{"+", "barra 0", "+"}));
}

// Payments of carried commitments with nothing registered at the close still list them.
void TestQuadrosContasAnuais::pagamentosSemInscritos()
{
    Contas c;
    c.base.loadFixture(kFixture);
    for (const char* tabela : {"RATEIO_PAGAMENTO", "VIEWLIQ", "DESPES"})
        c.base.exec(QStringLiteral("DELETE FROM %1 WHERE PKEMP BETWEEN 101 AND 103").arg(QLatin1String(tabela)));
    const SecaoIsolada sq(c, &RestosPagarBancos::quadro02, QStringLiteral("quadro02"));
    const QDomElement q = sq.raiz();
    // Three levels stop at unidadesQ02, so this shows which lists are written and not whether they
    // have entries; listasDoQuadro02 goes a level deeper for that.
    QCOMPARE(estrutura(q, 3), QStringLiteral("quadro02(quadroDados02(inscritosQ02(unidadesQ02) pagosQ02(unidadesQ02) "
                                             "canceladosQ02(unidadesQ02)))"));
}

// A budgetary commitment of 1 January is in the situation of both dates: it counts once, in what
// its unit registered at the close, and never as carried from earlier exercises.
void TestQuadrosContasAnuais::orcamentarioNoPrimeiroDia()
{
    Contas c;
    c.base.loadFixture(kFixture);
    // Adds 700.00 to a unit that already registers 400.00 unprocessed, so 1100.00 is expected
    // below. Counted twice it would be 1800.00, or the 700.00 would turn up among the earlier
    // exercises, expected as 0.00.
    c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) "
                               "VALUES (104, 504, 101, 1, '2020-01-01', 700.00, 'OR')"));
    const SecaoIsolada sq(c, &RestosPagarBancos::quadro01, QStringLiteral("quadro01"));
    const QString unidade = QStringLiteral("quadroDados01/orgaosQ01/orgaoQ01#3/unidadesQ01/unidadeQ01#1/");
    const std::pair<const char*, const char*> esperados[] = {
        {"restoPagarNaoProcessadoQ01/inscritosDezembro", "1100.00"},
        {"restoPagarProcessadoQ01/inscritosDezembro", "350.00"},
        {"restoPagarNaoProcessadoQ01/inscritosExerciciosAnteriores", "0.00"},
        {"restoPagarProcessadoQ01/inscritosExerciciosAnteriores", "0.00"},
    };
    // Makes sure the position still means unit 0202001, because the amounts below are found by
    // position and would otherwise be those of another unit.
    QCOMPARE(em(sq.raiz(), unidade + QStringLiteral("codigoUnidade")).text(), QStringLiteral("0202001"));
    for (const auto& [caminho, valor] : esperados)
        QCOMPARE(em(sq.raiz(), unidade + QLatin1String(caminho)).text(), QLatin1String(valor));
}

// Which of Quadro 2's lists are written, and with how many commitments, as the fixture's commitments
// are taken away: the cancellations come from the same rows as the payments and are written after
// them; the registered list is there, even empty, whenever another list is.
void TestQuadrosContasAnuais::listasDoQuadro02_data()
{
    // Holds the commitments to take away, separated by ", ". A number removes the commitment from
    // three tables; with an R before it only its payments go.
    QTest::addColumn<QString>("removidos");
    QTest::addColumn<QString>("esperado");
    const QString inscritos = QStringLiteral("inscritosQ02(unidadesQ02(unidadeQ02 unidadeQ02))");
    const QString vazio = QStringLiteral("inscritosQ02(unidadesQ02)");
    const QString pagos = QStringLiteral("pagosQ02(unidadesQ02(unidadeQ02 unidadeQ02))");
    const QString cancelado = QStringLiteral("canceladosQ02(unidadesQ02(unidadeQ02))");
    const auto dados = [](const QStringList& listas) {
        return QStringLiteral("quadro02(quadroDados02(%1))").arg(listas.join(QLatin1Char(' ')));
    };
    QTest::newRow("todos") << QString() << dados({inscritos, pagos, cancelado});
    // Commitments 101 to 103 feed the registered list; 110 to 112 are the carried ones, behind the
    // payments and the cancellation.
    QTest::newRow("so inscritos") << "110, 111, 112" << dados({inscritos});
    // The two payments belong to 110 and 112 and the cancellation to 110, so 110 has to stay
    // without its payments. Commitment 111 stays as well and adds to neither list.
    QTest::newRow("sem pagamentos") << "R110, 112" << dados({inscritos, cancelado});
    QTest::newRow("so o cancelado") << "101, 102, 103, R110, 112" << dados({vazio, cancelado});
    QTest::newRow("nenhum") << "101, 102, 103, 110, 111, 112" << QStringLiteral("quadro02(quadroJustificativa02)");
}

void TestQuadrosContasAnuais::listasDoQuadro02()
{
    QFETCH(QString, removidos);
    QFETCH(QString, esperado);
    Contas c;
    c.base.loadFixture(kFixture);
    // "R110": only the payments of commitment 110; "110": the commitment and all it has.
    for (const QString& r : removidos.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const bool soPagamentos = r.startsWith(QLatin1Char('R'));
        const QString pkemp = soPagamentos ? r.mid(1) : r;
        // The payment table has to come first: for an "R" entry the loop stops after one table,
        // and that must be the one with the payments.
        for (const char* tabela : {"RATEIO_PAGAMENTO", "VIEWLIQ", "DESPES"}) {
            c.base.exec(QStringLiteral("DELETE FROM %1 WHERE PKEMP = %2").arg(QLatin1String(tabela), pkemp));
            if (soPagamentos)
                break;
        }
    }
    const SecaoIsolada sq(c, &RestosPagarBancos::quadro02, QStringLiteral("quadro02"));
    // Four levels reach the single unidadeQ02, so the number of names is the number of commitments
    // listed.
    QCOMPARE(estrutura(sq.raiz(), 4), esperado);
}

// The budget's appropriation: each line by ORDEM, the total of lines 1, 2 and 6.
void TestQuadrosContasAnuais::dotacao_data()
{
    QTest::addColumn<QStringList>("alteracoes");
    QTest::addColumn<QStringList>("esperado");
    // Each text ends the VALUES of an insert, amount first and then IE. The total is 100.00 +
    // 20.00 - 5.00 = 115.00; the 5.00 loses its sign in its own element but is still subtracted.
    QTest::newRow("100 20 -5") << QStringList{"20.00, 2", "-5.00, 1"}
                               << QStringList{"orcamentoInicialLOA=100.00", "creditosSuplementares=0.00",
                                              "creditosEspeciais=0.00",     "creditosExtraordinarios=0.00",
                                              "anulacoesDotacoes=5.00",     "totalContabilizado=115.00"};
    // 100.00 - 130.50 = -30.50, and a negative total is written as 0.00, while the annulled amount
    // is still shown in full.
    QTest::newRow("total negativo") << QStringList{"-130.50, 1"}
                                    << QStringList{"orcamentoInicialLOA=100.00", "creditosSuplementares=0.00",
                                                   "creditosEspeciais=0.00",     "creditosExtraordinarios=0.00",
                                                   "anulacoesDotacoes=130.50",   "totalContabilizado=0.00"};
}

void TestQuadrosContasAnuais::dotacao()
{
    QFETCH(QStringList, alteracoes);
    QFETCH(QStringList, esperado);
    Contas c{QString()};
    soEntidade(c);
    c.base.exec("INSERT INTO DESORC (CATEC, DOTAC) VALUES ('3.3.90.30.00', 100)");
    // Sheet 1 is the FICHA that the changes below refer to. The 100 stands both here and in
    // DESORC, and the initial budget is expected as 100.00, so it is not added up from the two.
    TableSeed(c.base).expenseSheet(1, {{"DOTAC", 100}});
    for (const QString& a : alteracoes)
        c.base.exec(QStringLiteral("INSERT INTO DESALD (FICHA, DTLAN, VALOR, IE) VALUES (1, '2020-05-05', %1)").arg(a));
    const SecaoIsolada sq(c, &ExtraCreditos::quadro05, QStringLiteral("quadro05"));
    const QDomElement q = sq.raiz();
    QCOMPARE(estrutura(q, 2),
             QStringLiteral("quadro05(quadroDados05(decretosCASuplementaresQ05 dotacaoOrcamentariaQ05))"));
    QCOMPARE(valores(em(q, QStringLiteral("quadroDados05/dotacaoOrcamentariaQ05"))), esperado);
    QVERIFY(c.erros.isEmpty());
}

// Decrees without publication: a supplementary one reports its vehicle, then its date; a special one
// only its date.
void TestQuadrosContasAnuais::decretos()
{
    // Loads no fixture: the decrees used here are already in a Contas built without an argument,
    // unlike in dotacao, where a Contas{QString()} lists none.
    Contas c;
    const SecaoIsolada sq(c, &ExtraCreditos::quadro05, QStringLiteral("quadro05"));
    const QDomElement q = sq.raiz();
    const QDomElement suplementar = em(q, QStringLiteral("quadroDados05/decretosCASuplementaresQ05/suplementarQ05"));
    // The numbers are read from the generated section and then looked for in the reports, so the
    // test does not depend on which decrees the data holds, only that each report names the decree
    // written.
    const QString numero = suplementar.firstChildElement(QStringLiteral("numeroDecreto")).text();
    QCOMPARE(suplementar.firstChildElement(QStringLiteral("jornalPublicacao")).text(), QString());
    QCOMPARE(suplementar.lastChildElement().attribute(QStringLiteral("numeroNota")), QStringLiteral("12"));
    const QString especial =
        em(q, QStringLiteral("quadroDados05/decretosCAEspeciaisExtraQ05/especiaisExtraordinariosQ05/numeroDecreto"))
            .text();
    const QString tabela = QStringLiteral("MÓDULO CONTAS/DECRETOS");
    const auto reg = [](const QString& n) { return QStringLiteral(" DECRETO: \"%1\"").arg(n); };
    // Compared as a complete list, so the order counts and a report on the vehicle of the special
    // decree would fail the test. Unlike the reports of Quadros 8 and 9, these fill in the table
    // field.
    QCOMPARE(c.erros, (QStringList{erro(reg(numero), QStringLiteral(" VEÍCULO DE PUBLICAÇÃO NÃO INFORMADA."), tabela),
                                   erro(reg(numero), QStringLiteral(" DATA DE PUBLICAÇÃO NÃO INFORMADA."), tabela),
                                   erro(reg(especial), QStringLiteral(" DATA DE PUBLICAÇÃO NÃO INFORMADA."), tabela)}));
    QVERIFY(c.gerador.erro());
}

// Quadros 8 and 9 with their packets stored or missing in turn.
void TestQuadrosContasAnuais::regimes_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QList<int>>("guardados");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("erros");
    const auto p = [](Pacote x) { return int(x); };
    // Leaves out Pacote::Quadro8, the general data, which the rows add on their own: without it
    // both Quadro 8 and Quadro 9 give only a justification, whatever else is stored.
    const QList<int> blocos8 = {p(Pacote::Quadro8A), p(Pacote::Quadro8B),  p(Pacote::Quadro8C),
                                p(Pacote::Quadro8D), p(Pacote::Quadro8D2), p(Pacote::Quadro8E)};
    const QList<int> blocos9 = {p(Pacote::Quadro9A), p(Pacote::Quadro9B), p(Pacote::Quadro9C), p(Pacote::Quadro9C2)};
    QTest::newRow("08 nada") << 8 << QList<int>() << "quadro08(quadroJustificativa08)" << 0;
    QTest::newRow("08 sem dados gerais") << 8 << blocos8 << "quadro08(quadroJustificativa08)" << 0;
    // The general data alone is enough for the data element, and block D comes with it even though
    // its packet is not stored. The one report is the missing date of the law.
    QTest::newRow("08 so dados gerais") << 8 << QList<int>{p(Pacote::Quadro8)}
                                        << "quadro08(quadroDados08(informacoesQ08 blocoDQ08(parcelamentosDQ08)))" << 1;
    // Blocks A, B and C each have thirteen months without due date and transfer date, 13 * 2 = 26
    // reports; with the date of the law that makes 79. The empty row of block E also lacks its
    // date but adds no report.
    QTest::newRow("08 todos") << 8 << QList<int>{p(Pacote::Quadro8)} + blocos8
                              << "quadro08(quadroDados08(informacoesQ08 blocoAQ08 blocoBQ08 blocoCQ08 "
                                 "blocoDQ08(parcelamentosDQ08) blocoEQ08(repassesEQ08)))"
                              << 1 + 3 * 26;
    QTest::newRow("09 sem dados gerais do 08") << 9 << blocos9 << "quadro09(quadroJustificativa09)" << 0;
    // Needs the packet of Quadro 8 but does not report its missing law date, so no error is
    // expected here and only the 52 of blocks A and B in the next row.
    QTest::newRow("09 so dados gerais do 08")
        << 9 << QList<int>{p(Pacote::Quadro8)} << "quadro09(quadroDados09(blocoCQ09(parcelamentosCQ09)))" << 0;
    QTest::newRow("09 todos") << 9 << QList<int>{p(Pacote::Quadro8)} + blocos9
                              << "quadro09(quadroDados09(blocoAQ09 blocoBQ09 blocoCQ09(parcelamentosCQ09)))" << 2 * 26;
}

// Each stored packet as its screen first stores it (the thirteen months, one empty row, no agreement).
void TestQuadrosContasAnuais::regimes()
{
    QFETCH(int, quadro);
    QFETCH(QList<int>, guardados);
    QFETCH(QString, esperado);
    QFETCH(int, erros);
    Contas c;
    for (int p : guardados)
        guardaBloco(c.store, Pacote(p), {}, true);
    const SecaoIsolada sq(c, quadro == 8 ? &RegimesPrevidencia::quadro08 : &RegimesPrevidencia::quadro09,
                          QStringLiteral("quadro0%1").arg(quadro));
    const QDomElement q = sq.raiz();
    // The month blocks and the general data are closed, so only their presence is compared here;
    // their contents are checked further down.
    QCOMPARE(estrutura(q, 3, {"informacoesQ08", "blocoAQ08", "blocoBQ08", "blocoCQ08", "blocoAQ09", "blocoBQ09"}),
             esperado);
    QCOMPARE(c.erros.size(), erros);
    if (quadro == 8 && guardados.contains(int(Pacote::Quadro8))) {
        // Empty general data: empty laws, the formatter's date and rates, the law's date reported.
        const QStringList informacoes = valores(em(q, QStringLiteral("quadroDados08/informacoesQ08")));
        // The size is checked first, as the lines below read by index, and at() requires an index
        // within the list.
        QCOMPARE(informacoes.size(), 13);
        QCOMPARE(informacoes.at(0), QStringLiteral("leiServidoresAtivos="));
        QCOMPARE(informacoes.at(1), QStringLiteral("dataServidoresAtivos=2017-12-31"));
        QCOMPARE(informacoes.at(2), QStringLiteral("aliquotaServidoresAtivos=0.00"));
        QCOMPARE(c.erros.first(),
                 erro(QStringLiteral(" LEI: \"\""), QStringLiteral(" DATA DA LEI NÃO INFORMADA."), kQ08));
    }
    if (esperado.contains(QLatin1String("blocoAQ0"))) {
        // Both %1 markers are replaced by the one arg call, giving quadroDados08/blocoAQ08 or
        // quadroDados09/blocoAQ09.
        const QDomElement a = em(q, QStringLiteral("quadroDados0%1/blocoAQ0%1").arg(quadro));
        QCOMPARE(filhos(a).size(), 13);
        // Position 2 is the third month, whose name loses its cedilla in the tag, and position 12
        // comes after December: the thirteenth salary, whose tag puts the number after the word.
        QCOMPARE(filhos(a).at(2), QStringLiteral("marcoRetida"));
        QCOMPARE(filhos(a).at(12), QStringLiteral("salario13Retida"));
    }
    if (esperado.contains(QLatin1String("blocoEQ08")))
        QCOMPARE(valores(em(q, QStringLiteral("quadroDados08/blocoEQ08/repassesEQ08/repasseEQ08"))),
                 (QStringList{"dataRepasse=2017-12-31", "valor=0.00"}));
}

// The statements as a user completes them: month keys, agreements, payments and every report in order.
void TestQuadrosContasAnuais::reportesDosRegimes()
{
    Contas c;
    guardaRegimes(c.store);
    const SecaoIsolada sq8(c, &RegimesPrevidencia::quadro08, QStringLiteral("quadro08"));
    const QDomElement q8 = sq8.raiz();
    // The last five of the thirteen values. The additional contribution has no law of its own in
    // the packet, so the single LEI and DTLEI are expected again here.
    QCOMPARE(valores(em(q8, QStringLiteral("quadroDados08/informacoesQ08"))).mid(8, 5),
             (QStringList{"aliquotaContribuicaoOrgao=14.50", "leiContribuicaoOrgaoAdicional=1234/2005",
                          "dataContribuicaoOrgaoAdicional=2005-03-10", "aliquotaContribuicaoOrgaoAdicional=2.00",
                          "dataRepasse=2020-01-20"}));
    // The rows keep their stored order and are not merged, so March appears twice; the "Total" row
    // has no element.
    QCOMPARE(filhos(em(q8, QStringLiteral("quadroDados08/blocoAQ08"))),
             (QStringList{"marcoRetida", "salario13Retida", "marcoRetida", "julhoRetida"}));
    QCOMPARE(valores(em(q8, QStringLiteral("quadroDados08/blocoAQ08/julhoRetida"))),
             (QStringList{"valorBaseCalculo=1234.50", "valorRetido=0.00", "valorContabilizado=0.00",
                          "valorBeneficiosPago=0.00", "valorRecolhido=0.00", "dataVencimento=2017-12-31",
                          "dataRepasse=2020-08-01"}));
    // The packet of block C is not stored by guardaRegimes, and a block without a packet is left
    // out, not written empty.
    QVERIFY(em(q8, QStringLiteral("quadroDados08/blocoCQ08")).isNull());
    const QString d = QStringLiteral("quadroDados08/blocoDQ08/parcelamentosDQ08/parcelamentoDQ08");
    // The index is written with a decimal comma, 1,5, and without filling zeros, while the amounts
    // around it have a point and two decimals.
    QCOMPARE(
        valores(em(q8, d + QStringLiteral("#1/informacoesGeraisDQ08"))),
        (QStringList{"numeroTermo=01/2019", "dataTermo=2019-05-02", "origemDivida=Contribuições de 2017",
                     "contribuicoesEnte=5000.00", "contribuicoesSegurados=1000.00", "acrescimosLegais=250.50",
                     "totalConfessado=6250.50", "indiceAtualizacao=1,5", "numeroParcelas=12", "dataVencimento=1"}));
    QCOMPARE(valores(em(q8, d + QStringLiteral("#1/pagamentosDQ08/pagamentoDQ08#2"))),
             (QStringList{"numeroOrdem=2", "dataRepasse=2017-12-31", "valorParcela=520.00", "saldoDivida=5210.50"}));
    // Two of the three stored payments: the one of agreement 9 is left out.
    QCOMPARE(filhos(em(q8, d + QStringLiteral("#1/pagamentosDQ08"))).size(), 2);
    // Both a stored 0 and, in agreement 3, a missing number of instalments are written as 1.
    QCOMPARE(em(q8, d + QStringLiteral("#2/informacoesGeraisDQ08/numeroParcelas")).text(), QStringLiteral("1"));
    QCOMPARE(em(q8, d + QStringLiteral("#3/informacoesGeraisDQ08/numeroParcelas")).text(), QStringLiteral("1"));
    // D2 stored: an agreement without payments still lists them, empty.
    QCOMPARE(estrutura(em(q8, d + QStringLiteral("#2")), 1),
             QStringLiteral("parcelamentoDQ08(informacoesGeraisDQ08 pagamentosDQ08)"));

    const QString mesA = kQ08 + QStringLiteral(" >> BLOCO A >> MÊS: ");
    const QString blocoD = kQ08 + QStringLiteral(" >> BLOCO D.");
    // The reports follow the order of writing: the months of block A row by row, then block D
    // agreement by agreement. The missing transfer date comes from a payment of agreement 1, so it
    // stands before the four gaps of agreement 2.
    QCOMPARE(c.erros,
             (QStringList{
                 erro(mesA + QStringLiteral("\"Total\""), QStringLiteral(" DATA DO VENCIMENTO NÃO INFORMADO.")),
                 erro(mesA + QStringLiteral("\"Total\""), QStringLiteral(" DATA DO REPASSE NÃO INFORMADO.")),
                 erro(mesA + QStringLiteral("\"Julho\""), QStringLiteral(" DATA DO VENCIMENTO NÃO INFORMADO.")),
                 erro(blocoD, QStringLiteral(" DATA DO REPASSE NÃO INFORMADO.")),
                 erro(blocoD, QStringLiteral(" Nº DO TERMO NÃO INFORMADO.")),
                 erro(blocoD, QStringLiteral(" DATA DO TERMO NÃO INFORMADO.")),
                 erro(blocoD, QStringLiteral(" ORIGEM DA DIVIDA NÃO INFORMADO.")),
                 erro(blocoD, QStringLiteral(" INDICE NÃO INFORMADO.")),
             }));

    // The second section reports into the same list, and the final check is about Quadro 9 alone.
    c.erros.clear();
    const SecaoIsolada sq9(c, &RegimesPrevidencia::quadro09, QStringLiteral("quadro09"));
    const QDomElement q9 = sq9.raiz();
    // An agreement without payments differs between the two: Quadro 9 leaves pagamentosCQ09 out,
    // while Quadro 8 writes an empty pagamentosDQ08.
    QCOMPARE(estrutura(q9, 6, {"janeiroRetida", "informacoesGeraisCQ09"}),
             QStringLiteral("quadro09(quadroDados09(blocoAQ09(janeiroRetida) blocoCQ09(parcelamentosCQ09("
                            "parcelamentoCQ09(informacoesGeraisCQ09 pagamentosCQ09(pagamentoCQ09)) "
                            "parcelamentoCQ09(informacoesGeraisCQ09)))))"));
    QCOMPARE(em(q9, QStringLiteral("quadroDados09/blocoCQ09/parcelamentosCQ09/parcelamentoCQ09/informacoesGeraisCQ09/"
                                   "indiceAtualizacao"))
                 .text(),
             QStringLiteral("1,25"));
    QVERIFY(c.erros.isEmpty());
}

// The plan's programs: the bar restarted with their number and stepped once each.
void TestQuadrosContasAnuais::programas()
{
    Contas c;
    c.base.loadFixture(kFixture);
    const SecaoIsolada sq(c, &NotasProgramas::quadro12, QStringLiteral("quadro12"));
    const QDomElement q = sq.raiz();
    // The bar gets the number of programs, 2, and one step for each. The section runs by itself
    // here, so the further step that the frame adds in a full run, as in semDados, is not among
    // the events.
    QCOMPARE(c.eventos, (QStringList{"barra 2", "+", "+"}));
    QCOMPARE(filhos(em(q, QStringLiteral("quadroDados12/programasQ12"))).size(), 2);
    // This program's action has no amounts to show, and the three values are written as 0.00, not
    // left out.
    QCOMPARE(valores(em(q, QStringLiteral("quadroDados12/programasQ12/programaQ12#2/acoesQ12/acaoQ12"))),
             (QStringList{"codigoAcao=2001", "nomeAcao=Manutenção do Gabinete", "valorMetaAlcancada=0.00",
                          "valorDotacaoFinal=0.00", "valorLiquidado=0.00"}));
    QVERIFY(c.erros.isEmpty());
}

QTEST_GUILESS_MAIN(TestQuadrosContasAnuais)
#include "tst_QuadrosContasAnuais.moc"
