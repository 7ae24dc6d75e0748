#include "BalancoDeTeste.h"
#include "ContasDeTeste.h"
#include "DocumentoDeTeste.h"
#include "SecaoDeTeste.h"

#include "app/ConvertError.h"
#include "app/XmlDataPacketStore.h"
#include "export/xml/ErroXml.h"
#include "export/xml/SecaoContasAnuais.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "export/xml/XmlContasAnuais.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

const QString kBalanco = QStringLiteral("BG_ANEXO_12.XML");

const QStringList kCabecalho = {"codigoOrgao", "cpfGestor", "tipoRemessa", "ano", "dataCriacao", "sistemaGerador"};
// The document's 26 sections in order.
const QStringList kTodas = {"anexo01",  "anexo02",  "anexo06",  "anexo07",  "anexo08",  "anexo09",  "anexo10",
                            "anexo11",  "anexo12",  "anexo13",  "anexo14",  "anexo15",  "anexo16",  "anexo17",
                            "anexo18",  "anexo19",  "quadro01", "quadro02", "quadro03", "quadro04", "quadro05",
                            "quadro08", "quadro09", "quadro10", "quadro11", "quadro12"};
// Those of the fixture: its plan has no program, so quadro12 is left out.
const QStringList kSecoes = kTodas.mid(0, kTodas.size() - 1);
const QString kSemNota = QStringLiteral("CONTAS_ANUAIS|Módulo Diário Razão >> 12 - Balanço Orçamentário: "
                                        "JUSTIFICATIVA| Criar Justificativa para o módulo.|CONTAS_ANUAIS||0|1");

// The fixture's balance: lines out of order, a line no element takes (3), line 2 twice (the later
// row counts), a negative figure.
const QList<QVariantList> kLinhasBalanco = {
    {108, 11.5, 12.25, 13, 14},
    {2, 1.0, 1.0, 1.0},
    {3, 999.0},
    {78, 100.0, 200.5, -50.0, 40.0, 30.0},
    {2, 1500.5, 1600.75, 1400.0},
    {62, 0.0, 70.0, 80.0},
    {99, 1.0, 2.0, 3.0, 4.0, 5.0},
};

} // namespace

class TestXmlContasAnuais : public QObject
{
    Q_OBJECT

private slots:
    void documento();
    void casos_data();
    void casos();
    void receitas_data();
    void receitas();
    void balanco_data();
    void balanco();
    void segundaExecucaoIgual();
    void semEntidadeNadaMuda();
    void valorQueNaoENumeroNadaMuda();
    void servicosDasSecoes();
    void demonstracao();
};

// The whole document of the fixture: bytes, events, the log of the missing note of the balance,
// and an earlier log of another letter case gone.
void TestXmlContasAnuais::documento()
{
    Contas c;
    guardaBalanco(c.store, kLinhasBalanco);
    grava(c.saida.filePath(QStringLiteral("log_erro_Contas_Anuais.dat")), "antigo\r\n");

    const QByteArray xml = c.gera();
    QVERIFY(GoldenFile::matches(xml, QStringLiteral("export/xml/golden/contas_anuais/Contas_Anuais.XML")));
    QVERIFY(xml.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<remessa>\r\n\t<codigoOrgao>"));
    QCOMPARE(QDir(c.saida.path()).entryList(QDir::Files), QStringList{"Contas_Anuais.XML"});
    // The missing note of the balance, the decrees' missing publication (each decree named by its
    // published number, 8 and 10, not by its key), the plan without programs.
    const QString decreto = QStringLiteral("CONTAS_ANUAIS| DECRETO: \"%1\"| DATA DE PUBLICAÇÃO NÃO INFORMADA."
                                           "|CONTAS_ANUAIS|MÓDULO CONTAS/DECRETOS|0|1");
    QCOMPARE(c.erros, (QStringList{kSemNota,
                                   "CONTAS_ANUAIS| DECRETO: \"8\"| VEÍCULO DE PUBLICAÇÃO NÃO INFORMADA.|CONTAS_ANUAIS|"
                                   "MÓDULO CONTAS/DECRETOS|0|1",
                                   decreto.arg(8), decreto.arg(10),
                                   "CONTAS_ANUAIS|Módulo PPA/LDO >> PPA >> 03 - PROGRAMAS| Obrigatório a criação de "
                                   "programa(s) para importação.|CONTAS_ANUAIS||0|1"}));
    QVERIFY(c.gerador.erro());
    // The fixture's plan has no program: quadro12 restarts the bar at 0 and is left out.
    QCOMPARE(c.eventos, QStringList({"atualiza", "barra 28"}) + QStringList(kSecoes.size(), QStringLiteral("+")) +
                            QStringList({"barra 0", "+"}));

    const QDomDocument doc = analisa(xml);
    QCOMPARE(filhos(doc.documentElement()), kCabecalho + kSecoes);
    QVERIFY(xml.contains("\r\n\t<cpfGestor></cpfGestor>\r\n"));
    QVERIFY(xml.contains("\r\n\t\t\t\t<notaReceitaCorrente numeroNota=\"1\"/>\r\n"));
}

// What the fixture's document holds where the rules of each section decide it.
void TestXmlContasAnuais::casos_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("esperado");
    const auto caso = [](const char* nome, const char* caminho, const char* esperado) {
        QTest::newRow(nome) << QString::fromUtf8(caminho) << QString::fromUtf8(esperado);
    };
    // anexo02: natures cut to six digits, two of them merged.
    caso("natureza somada", "anexo02/anexoDados02/despesasA02/despesaA02#1/valorDespesa", "1334.56");
    caso("natureza cortada", "anexo02/anexoDados02/despesasA02/despesaA02#1/codigoDespesa", "31901100");
    // anexo06: power and body, actions without kind as activities, function 99 and subfunction 999 out.
    const char* const camara = "anexo06/anexoDados06/orgaosA06/orgaoA06#1/unidadesA06/unidadeA06/funcoesA06/funcaoA06/"
                               "subfuncoesA06/subfuncaoA06/programasA06/programaA06/acoesA06/acaoA06/";
    caso("06 orgao com poder", "anexo06/anexoDados06/orgaosA06/orgaoA06#1/codigoOrgao", "0101");
    caso("06 tipo NULL: atividade", (QByteArray(camara) + "valorAtividade").constData(), "1334.56");
    caso("06 tipo NULL: nao projeto", (QByteArray(camara) + "valorProjeto").constData(), "0.00");
    const char* const gabinete = "anexo06/anexoDados06/orgaosA06/orgaoA06#2/unidadesA06/unidadeA06/funcoesA06/"
                                 "funcaoA06/subfuncoesA06/";
    caso("06 subfuncao 999 fora", (QByteArray(gabinete) + "subfuncaoA06#2").constData(), "");
    caso("06 tipo 1: projeto",
         (QByteArray(gabinete) + "subfuncaoA06/programasA06/programaA06/acoesA06/acaoA06#1/valorProjeto").constData(),
         "2500.75");
    caso("06 tipo 2: atividade",
         (QByteArray(gabinete) + "subfuncaoA06/programasA06/programaA06/acoesA06/acaoA06#2/valorAtividade").constData(),
         "5099.00");
    caso("06 codigo com apostrofo",
         (QByteArray(gabinete) + "subfuncaoA06/programasA06/programaA06#2/codigoPrograma").constData(), "1'2");
    caso("06 orgao so de reservas fora", "anexo06/anexoDados06/orgaosA06/orgaoA06#4", "");
    caso("06 unidade so com 02 e 99",
         "anexo06/anexoDados06/orgaosA06/orgaoA06#3/unidadesA06/unidadeA06#2/funcoesA06/funcaoA06/codigoFuncao", "02");
    // anexo07: NULL kind an activity; subfunction 999 present; a program missing from TABPROGRAMA.
    caso("07 tipo NULL",
         "anexo07/anexoDados07/funcoesA07/funcaoA07#1/subfuncoesA07/subfuncaoA07/programasA07/programaA07/"
         "valorAtividade",
         "1334.56");
    caso("07 subfuncao 999", "anexo07/anexoDados07/funcoesA07/funcaoA07#3/subfuncoesA07/subfuncaoA07#3/codigoSubfuncao",
         "999");
    caso("07 sem programa",
         "anexo07/anexoDados07/funcoesA07/funcaoA07#3/subfuncoesA07/subfuncaoA07#2/programasA07/programaA07", "");
    caso("07 funcao 99 fora", "anexo07/anexoDados07/funcoesA07/funcaoA07#4", "");
    // anexo08: 'R' and NULL ordinary, '' and 'V' earmarked, a link missing from VINCODIGO in neither.
    caso("08 R e NULL ordinarios",
         "anexo08/anexoDados08/funcoesA08/funcaoA08#1/subfuncoesA08/subfuncaoA08/programasA08/programaA08/"
         "valorOrdinario",
         "1334.56");
    caso("08 vazio e V vinculados",
         "anexo08/anexoDados08/funcoesA08/funcaoA08#3/subfuncoesA08/subfuncaoA08#1/programasA08/programaA08#1/"
         "valorVinculado",
         "7500.75");
    caso("07 linha sem vinculo conta",
         "anexo07/anexoDados07/funcoesA07/funcaoA07#3/subfuncoesA07/subfuncaoA07#1/programasA07/programaA07#1/"
         "valorAtividade",
         "5099.00");
    caso("08 vazio e V nao ordinarios",
         "anexo08/anexoDados08/funcoesA08/funcaoA08#3/subfuncoesA08/subfuncaoA08#1/programasA08/programaA08#1/"
         "valorOrdinario",
         "0.00");
    // anexo09: the body alone, every body, the functions without element left out.
    caso("09 orgao sem poder", "anexo09/anexoDados09/orgaosA09/orgaoA09#1/codigoOrgao", "01");
    caso("09 orgao so de reservas", "anexo09/anexoDados09/orgaosA09/orgaoA09#4/codigoOrgao", "09");
    caso("09 funcao 04", "anexo09/anexoDados09/orgaosA09/orgaoA09#2/unidadesA09/unidadeA09/valorFuncaoAdministracao",
         "7629.75");
    // anexo10: codes cut to ten digits and merged; collections of the year only; negatives as 0.
    caso("10 codigo cortado", "anexo10/anexoDados10/receitasA10/receitaA10#1/codigoReceita", "1112500100");
    caso("10 orcado somado", "anexo10/anexoDados10/receitasA10/receitaA10#1/valorOrcado", "1500.50");
    caso("10 arrecadado somado", "anexo10/anexoDados10/receitasA10/receitaA10#1/valorArrecadado", "1350.10");
    caso("10 arrecadado do ano", "anexo10/anexoDados10/receitasA10/receitaA10#2/valorArrecadado", "19500.00");
    caso("10 deducao negativa", "anexo10/anexoDados10/receitasA10/receitaA10#5/valorOrcado", "0.00");
    // anexo11: the credit split, the committed expense, a unit of extra-budget records out.
    const char* const despesas11 = "anexo11/anexoDados11/unidadesDespesasA11/unidadeDespesasA11#2/despesasA11/";
    caso("11 suplementar",
         (QByteArray(despesas11) + "despesaA11#1/valorCreditosOrcamentariosSuplementares").constData(), "830.00");
    caso("11 realizado", (QByteArray(despesas11) + "despesaA11#1/valorRealizada").constData(), "1600.00");
    caso("11 sem dotacao nem ES/EX",
         (QByteArray(despesas11) + "despesaA11#2/valorCreditosOrcamentariosSuplementares").constData(), "25.00");
    caso("11 especial", (QByteArray(despesas11) + "despesaA11#3/valorCreditosEspeciaisExtraordinarios").constData(),
         "1500.00");
    caso("11 realizado negativo",
         "anexo11/anexoDados11/unidadesDespesasA11/unidadeDespesasA11#1/despesasA11/despesaA11/valorRealizada", "0.00");
    caso("11 unidade extraorcamentaria fora", "anexo11/anexoDados11/unidadesDespesasA11/unidadeDespesasA11#3", "");
}

void TestXmlContasAnuais::casos()
{
    QFETCH(QString, caminho);
    QFETCH(QString, esperado);
    static QDomDocument doc;
    if (doc.isNull()) {
        Contas c;
        guardaBalanco(c.store, kLinhasBalanco);
        doc = analisa(c.gera());
    }
    const QDomElement e = em(doc.documentElement(), caminho);
    if (esperado.isEmpty())
        QVERIFY2(e.isNull(), qPrintable(caminho));
    else
        QCOMPARE(e.text(), esperado);
}

// anexo01 from the revenue records and appropriations of a budget alone: each class summed
// exactly, then rounded once to whole units.
void TestXmlContasAnuais::receitas_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("esperado");
    const QString tributaria = QStringLiteral("receitaTributaria");
    const auto receita = [](int ficha, const char* codigo, const char* valor) {
        return QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR) VALUES (%1, 1, '%2', %3)")
            .arg(ficha)
            .arg(QLatin1String(codigo), QLatin1String(valor));
    };
    QTest::newRow("567.50") << QStringList{receita(1, "1112.50.0.1.00.01", "567.50")} << tributaria << "568";
    QTest::newRow("566.50") << QStringList{receita(1, "1112.50.0.1.00.01", "566.50")} << tributaria << "566";
    QTest::newRow("566.49") << QStringList{receita(1, "1112.50.0.1.00.01", "566.49")} << tributaria << "566";
    QTest::newRow("arredonda a soma") << QStringList{receita(1, "1112.50.0.1.00.01", "0.30"),
                                                     receita(2, "1112.50.0.1.00.02", "0.30")}
                                      << tributaria << "1";
    QTest::newRow("95 negativo") << QStringList{receita(1, "9517.18.01.2.1.00", "-300.00")}
                                 << "deducaoTransferenciasFundeb"
                                 << "300";
    QTest::newRow("95 positivo") << QStringList{receita(1, "9517.18.01.2.1.00", "300.00")}
                                 << "deducaoTransferenciasFundeb"
                                 << "-300";
    QTest::newRow("intraorcamentaria 7 e 8")
        << QStringList{receita(1, "7210.11.1.1.00.00", "100.00"), receita(2, "8000.00.0.1.00.00", "50.00")}
        << "receitasIntraorcamentarias"
        << "150";
    QTest::newRow("classe 18 nao conta") << QStringList{receita(1, "1800.01.0.1.00.00", "35.00")} << tributaria << "0";
    QTest::newRow("grupo 9 nao conta")
        << QStringList{"INSERT INTO DESORC (CATEC, DOTAC, GRUPO) VALUES ('9.9.99.99.99', 100, '9')"}
        << "despesaPessoalEncargosSociais"
        << "0";
    QTest::newRow("grupo 1")
        << QStringList{"INSERT INTO DESORC (CATEC, DOTAC, GRUPO) VALUES ('3.1.90.11.00', 10.5, '1')",
                       "INSERT INTO DESORC (CATEC, DOTAC, GRUPO) VALUES ('3.1.90.13.00', 0.5, '1')"}
        << "despesaPessoalEncargosSociais"
        << "11";
    // The procedure names class 17 after its first row of level 2; the second row of the class,
    // named otherwise, does not take the estimate away.
    QTest::newRow("nome do RECTAB diferente")
        << QStringList{"INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, N2) VALUES ('1700.00.0.0.00.01', 'Outro nome', 2, "
                       "'1700.00.0.0.00.01')",
                       receita(1, "1718.01.2.1.00.00", "20000.00")}
        << "transferenciasCorrentes"
        << "20000";
}

void TestXmlContasAnuais::receitas()
{
    QFETCH(QStringList, linhas);
    QFETCH(QString, elemento);
    QFETCH(QString, esperado);
    Contas c{QString()};
    TableSeed(c.base)
        .client({{"CGC", "0"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}})
        .entity(1, "Prefeitura", {{"CODJUVYK", 9901}, {"CPF_ADMIN1", "111.444.777-35"}});
    for (const char* sql :
         {"INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, N2) VALUES ('1100.00.0.0.00.00', 'Impostos', 2, "
          "'1100.00.0.0.00.00')",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, N2) VALUES ('1700.00.0.0.00.00', 'Transferências', 2, "
          "'1700.00.0.0.00.00')",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, N2) VALUES ('1800.00.0.0.00.00', 'Classe 18', 2, "
          "'1800.00.0.0.00.00')",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, N2) VALUES ('7200.00.0.0.00.00', 'Intra', 2, '7200.00.0.0.00.00')",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, N2) VALUES ('8000.00.0.0.00.00', 'Intra 8', 2, "
          "'8000.00.0.0.00.00')",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, N2) VALUES ('9500.00.0.0.00.00', 'Fundeb', 2, '9500.00.0.0.00.00')",
          "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('1', 'Pessoal')",
          "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('9', 'Reserva')"})
        c.base.exec(QString::fromUtf8(sql));
    for (const QString& sql : linhas)
        c.base.exec(sql);

    const QDomDocument doc = analisa(c.gera());
    const QDomElement dados = em(doc.documentElement(), QStringLiteral("anexo01/anexoDados01"));
    QCOMPARE(filhos(dados).size(), 24);
    for (QDomElement f = dados.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        QCOMPARE(f.text(), f.tagName() == elemento ? esperado : QStringLiteral("0"));
}

// anexo12 from the stored balance: what it holds, whether it is stored at all, and the note.
void TestXmlContasAnuais::balanco_data()
{
    QTest::addColumn<bool>("guardado");
    QTest::addColumn<QList<QVariantList>>("linhas");
    QTest::addColumn<int>("nota");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QStringList>("erros");

    QTest::newRow("so a linha 2") << true << QList<QVariantList>{{2, 10.0, 20.0, 30.0}} << 7
                                  << QStringList{"valorReceitaTributariaPI=10.00", "valorReceitaTributariaPA=20.00",
                                                 "valorReceitaTributariaRR=30.00", "notaTotalP@7"}
                                  << QStringList();
    QTest::newRow("figura negativa") << true << QList<QVariantList>{{76, 5.0, -20.0, 30.0}} << 7
                                     << QStringList{"valorreaberturaCreditosAdicionaisPA=0.00",
                                                    "valorreaberturaCreditosAdicionaisRR=30.00"}
                                     << QStringList();
    QTest::newRow("sem nota") << true << QList<QVariantList>{{114, 1.0, 2.0, 3.0, 4.0}} << 0
                              << QStringList{"valorAmortizacaoDividaPIEA=1.00", "valorAmortizacaoDividaPIDEA=2.00",
                                             "valorAmortizacaoDividaPP=3.00",   "valorAmortizacaoDividaPC=4.00",
                                             "notaReceitaCorrente@1",           "notaTotalP@1"}
                              << QStringList{kSemNota};
    QTest::newRow("pacote vazio") << true << QList<QVariantList>() << 7
                                  << QStringList{"anexoJustificativa12=Informação Inexistente."} << QStringList();
    QTest::newRow("nao guardado") << false << QList<QVariantList>() << 0
                                  << QStringList{"anexoJustificativa12=Informação Inexistente."} << QStringList();
}

void TestXmlContasAnuais::balanco()
{
    QFETCH(bool, guardado);
    QFETCH(QList<QVariantList>, linhas);
    QFETCH(int, nota);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, erros);

    Contas c;
    if (guardado)
        guardaBalanco(c.store, linhas);
    if (nota != 0)
        c.base.exec("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, ORIGEM) VALUES (12, 1000, '1', ?, "
                    "'BL12')",
                    {nota});
    const QDomDocument doc = analisa(c.gera());
    const QDomElement remessa = doc.documentElement();
    QCOMPARE(filhos(remessa), kCabecalho + kSecoes);
    const QDomElement anexo = remessa.firstChildElement(QStringLiteral("anexo12"));
    // The problems of the balance (the later sections report theirs too).
    QCOMPARE(c.erros.filter(QStringLiteral("Diário Razão")), erros);

    if (linhas.isEmpty()) {
        QCOMPARE(filhos(anexo), QStringList{"anexoJustificativa12"});
    } else {
        const QDomElement dados = anexo.firstChildElement(QStringLiteral("anexoDados12"));
        QCOMPARE(filhos(dados), (QStringList{"blocoAReceitasA12", "blocoADespesasA12", "blocoBA12", "blocoCA12"}));
        // Every value element not named is "0.00"; every nota element carries the one number.
        QHash<QString, QString> valores;
        QHash<QString, QString> notas;
        for (QDomElement bloco = dados.firstChildElement(); !bloco.isNull(); bloco = bloco.nextSiblingElement())
            for (QDomElement e = bloco.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                (e.tagName().startsWith(QLatin1String("nota")) ? notas : valores)
                    .insert(e.tagName(), e.hasAttribute(QStringLiteral("numeroNota"))
                                             ? e.attribute(QStringLiteral("numeroNota"))
                                             : e.text());
        QCOMPARE(notas.size(), 69);
        QCOMPARE(valores.size(), 171);
        for (const QString& par : esperado) {
            if (par.contains(QLatin1Char('@')))
                QCOMPARE(notas.value(par.section(QLatin1Char('@'), 0, 0)), par.section(QLatin1Char('@'), 1));
            else
                QCOMPARE(valores.take(par.section(QLatin1Char('='), 0, 0)), par.section(QLatin1Char('='), 1));
        }
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            QCOMPARE(it.value(), QStringLiteral("0.00"));
        for (auto it = notas.cbegin(); it != notas.cend(); ++it)
            QCOMPARE(it.value(), QString::number(nota == 0 ? 1 : nota));
        return;
    }
    QCOMPARE(anexo.text(), esperado.constFirst().section(QLatin1Char('='), 1));
}

// Without the entity's row nothing is touched: the earlier document and log stay, byte for byte.
// The execution read once per document is read again by the next document of the same generator,
// in its own transaction: the budget comparisons of the second are those of the first.
void TestXmlContasAnuais::segundaExecucaoIgual()
{
    Contas c;
    const QByteArray primeiro = c.gera();
    QVERIFY(primeiro.contains("<valorArrecadado>1350.10</valorArrecadado>"));
    QVERIFY(primeiro.contains("<valorRealizada>1600.00</valorRealizada>"));
    QCOMPARE(c.gera(), primeiro);
}

void TestXmlContasAnuais::semEntidadeNadaMuda()
{
    Contas c;
    c.base.exec("UPDATE CADCLI SET EMPRESA = 7");
    grava(c.documento(), "<remessa>anterior</remessa>");
    grava(c.saida.filePath(QStringLiteral("log_erro_CONTAS_ANUAIS.dat")), "anterior\r\n");
    try {
        c.gerador.geraContasAnuaisXml();
        QFAIL("sem entidade o documento não é escrito");
    } catch (const ErroXml& e) {
        QVERIFY2(e.texto().startsWith(QStringLiteral("A entidade 7 não está cadastrada")), qPrintable(e.texto()));
    }
    QCOMPARE(le(c.documento()), QByteArray("<remessa>anterior</remessa>"));
    QCOMPARE(le(c.saida.filePath(QStringLiteral("log_erro_CONTAS_ANUAIS.dat"))), QByteArray("anterior\r\n"));
    QVERIFY(c.eventos.isEmpty());
}

// A figure of the balance that is no number ends the document: the earlier one stays whole.
void TestXmlContasAnuais::valorQueNaoENumeroNadaMuda()
{
    Contas c;
    guardaBalanco(c.store, {{2, QStringLiteral("12,50"), QStringLiteral("treze")}}, FieldType::String);
    grava(c.documento(), "<remessa>anterior</remessa>");
    QVERIFY_THROWS_EXCEPTION(ConvertError, c.gerador.geraContasAnuaisXml());
    QCOMPARE(le(c.documento()), QByteArray("<remessa>anterior</remessa>"));
    QCOMPARE(QDir(c.saida.path()).entryList(QDir::Files), QStringList{"Contas_Anuais.XML"});
}

// The names, values and notes every section writes, as the later sections use them.
void TestXmlContasAnuais::servicosDasSecoes()
{
    QCOMPARE(SecaoContasAnuais::textoCampo(QVariant::fromValue(Decimal(-123450, 2))), QStringLiteral("-1234,5"));
    QCOMPARE(SecaoContasAnuais::textoCampo(2.675), QStringLiteral("2,675"));
    QCOMPARE(SecaoContasAnuais::textoCampo(QDate(2020, 12, 31)), QStringLiteral("31/12/2020"));
    QCOMPARE(SecaoContasAnuais::textoCampo(QVariant(42)), QStringLiteral("42"));
    QCOMPARE(SecaoContasAnuais::textoCampo(QVariant()), QString());
    QCOMPARE(SecaoContasAnuais::menuDaNota(QStringLiteral("BL15")),
             QStringLiteral("Módulo Diário Razão >> 15 - Demonstrativo das Variações Patrimoniais."));
    QCOMPARE(SecaoContasAnuais::menuDaNota(QStringLiteral("XX")), QString());

    Contas c;
    TransactionGuard tr(c.base.db());
    VuzXmlSaxBuilder xml(c.documento());
    const SecaoContasAnuais quadro(c.gerador, xml, tr, QStringLiteral("quadro12"));
    QCOMPARE(quadro.dados(), QStringLiteral("quadroDados12"));
    QCOMPARE(quadro.justificativa(), QStringLiteral("quadroJustificativa12"));
    QCOMPARE(quadro.nome("programas"), QStringLiteral("programasQ12"));
    quadro.barra(false, 3);
    quadro.barra(true);
    QCOMPARE(c.eventos, (QStringList{"barra 3", "+"}));
    c.base.exec("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, ORIGEM) VALUES (13, 1000, '1', NULL, "
                "'BL13')");
    c.base.exec("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, ORIGEM) VALUES (15, 1000, '1', 15, "
                "'BL15')");
    const SecaoContasAnuais anexo(c.gerador, xml, tr, QStringLiteral("anexo13"));
    QCOMPARE(anexo.numeroNota(QStringLiteral("BL13")), 0);
    QCOMPARE(anexo.numeroNota(QStringLiteral("BL15")), 15);
    QCOMPARE(c.erros, QStringList{"CONTAS_ANUAIS|Módulo Diário Razão >> 13 - Balanço Financeiro| Criar Justificativa "
                                  "para o módulo.|CONTAS_ANUAIS||0|1"});
    anexo.abreSecao();
    anexo.nota(QStringLiteral("notaX"), 0);
    anexo.valor(QStringLiteral("valorX"), QStringLiteral("-5,00"), "V_P");
    anexo.valor(QStringLiteral("dataX"), QString(), "D-");
    anexo.justifica(QString());
    anexo.fecha();
    QCOMPARE(xml.texto(), QStringLiteral("<anexo13><notaX numeroNota=\"0\"/><valorX>5.00</valorX><dataX>2017-12-31"
                                         "</dataX><anexoJustificativa13></anexoJustificativa13></anexo13>"));

    // The ledger balances of a group, read in the section's transaction over the exercise.
    anexo.esvaziaSaldos();
    anexo.carregaSaldos(QStringLiteral("(Sequencia = -1) "), QStringLiteral("8"), QStringLiteral("precatoriosTRTA16"));
    QCOMPARE(anexo.cdsAtivo().recordCount(), 1);
    QCOMPARE(anexo.cdsAtivo().field(QStringLiteral("N1")).asString(), QStringLiteral("8"));
    anexo.esvaziaSaldos();
    QCOMPARE(anexo.cdsAtivo().recordCount(), 0);

    // A reader of a packet that is not stored stays empty; a stored one is read in any letter case
    // and found by its key.
    LeitorPacote pacote = anexo.pacote();
    QVERIFY(!pacote.carrega(QStringLiteral("BF_ANEXO13_INGR.XML")));
    QVERIFY(pacote.vazio());
    guardaBalanco(c.store, {{2, 1.5}, {6, 2.5}});
    QVERIFY(pacote.carrega(kBalanco));
    QVERIFY(pacote.localiza(QStringLiteral("linha_numero"), {6}));
    QCOMPARE(pacote.texto(QStringLiteral("Linha_Valor1")), QStringLiteral("2,5"));
    QVERIFY(!pacote.localiza(QStringLiteral("LINHA_NUMERO"), {7}));
    QVERIFY(!pacote.carrega(QStringLiteral("BF_ANEXO13_DISP.XML")));
    QVERIFY(pacote.vazio());
}

// The demo's exercise: every section of the document written, none of the budget's or the ledger
// statements' empty.
void TestXmlContasAnuais::demonstracao()
{
    Contas c{QString()};
    c.base.seedDemo(2020, {7, 0.1});
    const QDomDocument doc = analisa(c.gera());
    const QDomElement remessa = doc.documentElement();
    QCOMPARE(filhos(remessa), kCabecalho + kTodas);
    QCOMPARE(c.erros, QStringList());
    for (const char* caminho :
         {"anexo01/anexoDados01/receitaTributaria",
          "anexo01/anexoDados01/receitasIntraorcamentarias",
          "anexo01/anexoDados01/despesaInvestimentos",
          "anexo02/anexoDados02/despesasA02/despesaA02/valorDespesa",
          "anexo06/anexoDados06/orgaosA06/orgaoA06#2/unidadesA06/unidadeA06/funcoesA06/funcaoA06/subfuncoesA06/"
          "subfuncaoA06/programasA06/programaA06/acoesA06/acaoA06/valorAtividade",
          "anexo09/anexoDados09/orgaosA09/orgaoA09/unidadesA09/unidadeA09/valorFuncaoLegislativa",
          "anexo10/anexoDados10/receitasA10/receitaA10/valorArrecadado",
          "anexo12/anexoDados12/blocoAReceitasA12/valorReceitaTributariaRR",
          "anexo13/anexoDados13/blocoADispendiosA13/valorDespesaOrcamentariaOrdinariaAtual",
          "anexo13/anexoDados13/blocoBA13/valorDeducaoReceitaOrcamentariaOrdinariaAnterior",
          "anexo14/anexoDados14/blocoAA14/valorACCaixaEquivalentesCaixaAtual",
          "anexo14/anexoDados14/blocoBA14/valorPassivoFinanceiroAnterior",
          "anexo14/anexoDados14/blocoCA14/valorCCAPPObrigacoesContratuaisAtual",
          "anexo14/anexoDados14/fontesRecursosA14/fonteRecursosA14#4/valorexercicioatual",
          "anexo15/anexoDados15/blocoAA15/valorVPDServicosAtual",
          "anexo15/anexoDados15/blocoBA15/valorVPQIncorporacaoAtivoAnterior",
          "anexo16/anexoDados16/obrigacaoINSSA16/valorSaldoExercicioAnterior",
          "anexo16/anexoDados16/outrasObrigacoesLegaisTributariasA16/outraObrigacaoLegalTributariaA16/"
          "valorMovimentoCancelamento",
          "anexo16/anexoDados16/operacoesCreditosA16/operacaoCreditoA16/valorMovimentoEmissao",
          "anexo16/anexoDados16/precatoriosTJA16/valorMovimentoPagamento",
          "anexo17/anexoDados17/restosPagarA17/restosPagarNaoProcessadosA17/saldoExercicioAnterior",
          "anexo17/anexoDados17/servicoDividaPagarA17/principalA17/movimentoExercicioPagamento",
          "anexo17/anexoDados17/depositosA17/depositoA17#2/movimentoExercicioInscricao",
          "anexo18/anexoDados18/blocoCA18/valorDesembolsosPessoalDemaisSaudeAtual",
          "anexo18/anexoDados18/blocoEA18/valorCaixaEquivalentesCaixaInicialAnterior",
          "anexo19/anexoDados19/resultadosAcumuladosA19/resultadoExercicioAtual"}) {
        const QString texto = em(remessa, QString::fromLatin1(caminho)).text();
        QVERIFY2(!texto.isEmpty() && texto != QLatin1String("0") && texto != QLatin1String("0.00"), caminho);
    }
    // Projects and activities, and the credits of the year.
    const auto algum = [&](const char* elemento) {
        const QDomNodeList lista = remessa.elementsByTagName(QLatin1String(elemento));
        for (int i = 0; i < lista.size(); ++i)
            if (lista.at(i).toElement().text() != QLatin1String("0.00") && !lista.at(i).toElement().text().isEmpty())
                return true;
        return false;
    };
    for (const char* elemento :
         {"valorProjeto", "valorAtividade", "valorOrdinario", "valorVinculado",
          "valorCreditosOrcamentariosSuplementares", "valorCreditosEspeciaisExtraordinarios", "valorRealizada",
          // The Quadros: unpaid commitments, bank balances, extra-budgetary items, credits, both pension
          // schemes and the plan's actions. The demo's ledger grants no advances, so Quadro 4 has none
          // (their capitalised elements are tst_QuadrosContasAnuais's).
          "inscritosExerciciosAnteriores", "inscritosDezembro", "pagos", "cancelados", "valorProcessado",
          "valorNaoProcessado", "saldoCorrente", "saldoInvestimentos", "saldoExercicioAnterior", "acrescimo", "baixas",
          "superavitFinanceiro", "anulacao", "totalContabilizado", "valorRetido", "valorDevido", "valorParcela",
          "saldoDivida", "valor", "valorDotacaoFinal", "valorLiquidado", "valorMetaAlcancada"})
        QVERIFY2(algum(elemento), elemento);
    QVERIFY(!em(remessa, QStringLiteral("quadro11/quadroDados11/notasExplicativasQ11/notaExplicativaQ11")).isNull());
    QVERIFY(!remessa.elementsByTagName(QStringLiteral("indicadorQ12")).isEmpty());
}

QTEST_GUILESS_MAIN(TestXmlContasAnuais)
#include "tst_XmlContasAnuais.moc"
