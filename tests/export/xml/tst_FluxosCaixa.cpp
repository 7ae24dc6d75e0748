#include "SecaoDeTeste.h"

#include "export/xml/FluxosCaixa.h"

#include <QTest>

namespace {

const QString kPacote = QStringLiteral("BG_ANEXO_18.XML");
const QString kSecao = QStringLiteral("anexo18");
const QString kSemNota = QStringLiteral("CONTAS_ANUAIS|Módulo Diário Razão >> 18 - Demonstrativo dos Fluxos de "
                                        "Caixas.| Criar Justificativa para o módulo.|CONTAS_ANUAIS||0|1");

const QList<CampoPacote> kCampos = {{QStringLiteral("LINHA_NUMERO"), FieldType::Int32},
                                    {QStringLiteral("LINHA_DESCRICAO"), FieldType::String, 100},
                                    {QStringLiteral("LINHA_VALOR1"), FieldType::Currency},
                                    {QStringLiteral("LINHA_VALOR2"), FieldType::Currency}};

} // namespace

class TestFluxosCaixa : public QObject
{
    Q_OBJECT

private slots:
    void secao_data();
    void secao();
    void elementos();
    void semPacote();
};

// What the statement holds, the note, and what the section writes: the amounts named, every other
// amount "0.00", every note reference the one number.
void TestFluxosCaixa::secao_data()
{
    QTest::addColumn<QList<QVariantList>>("linhas");
    QTest::addColumn<int>("nota");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QStringList>("erros");

    QTest::newRow("sem nota") << QList<QVariantList>{{36, "Tributária", 10.0, 9.0}} << 0
                              << QStringList{"blocoAA18/valorReceitaTributariaAtual=10.00",
                                             "blocoAA18/valorReceitaTributariaAnterior=9.00"}
                              << QStringList{kSemNota};
    // A later row of a line replaces the earlier; lines no item takes are passed over; a negative
    // amount is zero.
    QTest::newRow("linhas") << QList<QVariantList>{{36, "", 1.0, 2.0},    {44, "", 7.0, 7.0}, {37, "", -125.4, 3.5},
                                                   {36, "", 11.5, 12.25}, {60, "", 8.0, 8.0}, {92, "", 0.01, 1234.5},
                                                   {5, "", 4.0, 5.0}}
                            << 7
                            << QStringList{"blocoAA18/valorReceitaTributariaAtual=11.50",
                                           "blocoAA18/valorReceitaTributariaAnterior=12.25",
                                           "blocoAA18/valorReceitaContribuicoesAnterior=3.50",
                                           "blocoDA18/valorOutrosEncargosDividaAtual=0.01",
                                           "blocoDA18/valorOutrosEncargosDividaAnterior=1234.50",
                                           "blocoEA18/valorOutrosIngressosOperacionaisAtual=4.00",
                                           "blocoEA18/valorOutrosIngressosOperacionaisAnterior=5.00"}
                            << QStringList();
    // The cash at the start: the previous exercise's element alone, holding the line's first amount.
    QTest::newRow("linha 33") << QList<QVariantList>{{33, "", 800.0, 650.0}} << 7
                              << QStringList{"blocoEA18/valorCaixaEquivalentesCaixaInicialAnterior=800.00"}
                              << QStringList();
    // The amortisation received and the administration's disbursements carry their lines.
    QTest::newRow("linhas 15 e 64")
        << QList<QVariantList>{{15, "", 15.0, 15.5}, {64, "", 64.0, 64.5}} << 7
        << QStringList{"blocoCA18/valorDesembolsosPessoalDemaisAdministracaoAtual=64.00",
                       "blocoCA18/valorDesembolsosPessoalDemaisAdministracaoAnterior=64.50",
                       "blocoEA18/valorFluxosCaixaInvestimentoIngressosAmortizacaoAtual=15.00",
                       "blocoEA18/valorFluxosCaixaInvestimentoIngressosAmortizacaoAnterior=15.50"}
        << QStringList();
    QTest::newRow("pacote vazio") << QList<QVariantList>() << 3 << QStringList() << QStringList();
}

void TestFluxosCaixa::secao()
{
    QFETCH(QList<QVariantList>, linhas);
    QFETCH(int, nota);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, erros);

    Contas c{QString()};
    guardaPacote(c.store, kPacote, kCampos, linhas);
    if (nota)
        c.base.exec("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, ORIGEM) VALUES (18, 1000, '1', ?, "
                    "'BL18')",
                    {nota});
    const SecaoIsolada s(c, &FluxosCaixa::anexo18, kSecao);
    QCOMPARE(c.erros, erros);
    const QDomElement dados = s.raiz().firstChildElement();
    QCOMPARE(filhos(s.raiz()), QStringList{"anexoDados18"});
    QCOMPARE(filhos(dados), (QStringList{"blocoAA18", "blocoBA18", "blocoCA18", "blocoDA18", "blocoEA18"}));

    int notas = 0;
    QStringList valores;
    for (QDomElement bloco = dados.firstChildElement(); !bloco.isNull(); bloco = bloco.nextSiblingElement())
        for (QDomElement e = bloco.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName().startsWith(QLatin1String("nota"))) {
                QCOMPARE(e.attribute(QStringLiteral("numeroNota")), QString::number(nota));
                ++notas;
                continue;
            }
            const QString par = bloco.tagName() + QLatin1Char('/') + e.tagName() + QLatin1Char('=') + e.text();
            if (!esperado.contains(par))
                QCOMPARE(par.section(QLatin1Char('='), 1), QStringLiteral("0.00"));
            valores << par;
        }
    QCOMPARE(notas, 87);
    QCOMPARE(valores.size(), 2 * 63 + 1);
    for (const QString& par : esperado)
        QVERIFY2(valores.contains(par), qPrintable(par));
    QVERIFY(s.texto.contains(QStringLiteral("<notaReceitaTributaria numeroNota=\"%1\"/>").arg(nota)));
}

// The items of the blocks, in order, with the court's spellings.
void TestFluxosCaixa::elementos()
{
    Contas c{QString()};
    guardaPacote(c.store, kPacote, kCampos, {});
    const SecaoIsolada s(c, &FluxosCaixa::anexo18, kSecao);
    const QDomElement dados = s.raiz().firstChildElement();
    QCOMPARE(filhos(dados.firstChildElement(QStringLiteral("blocoAA18"))).mid(0, 4),
             (QStringList{"notaReceitaTributaria", "valorReceitaTributariaAtual", "valorReceitaTributariaAnterior",
                          "notaReceitaContribuicoes"}));
    QCOMPARE(filhos(dados.firstChildElement(QStringLiteral("blocoBA18"))).mid(0, 3),
             (QStringList{"notaTransferenciasRecebidas", "notaTransferenciasRecebidasIntergovernamentais",
                          "notaTransferenciasRecebidasIntergovernamentaisUniao"}));
    QCOMPARE(
        filhos(dados.firstChildElement(QStringLiteral("blocoDA18"))),
        (QStringList{"notaJurosCorrecaoMonetariaDividaInterna", "valorJurosCorrecaoMonetariaDividaInternaAtual",
                     "valorJurosCorrecaoMonetariaDividaInternaAnterior", "notaJurosCorrecaoMonetariaDividaExterna",
                     "valorJurosCorrecaoMonetariaDividaExternaAtual",
                     "valorJurosCorrecaoMonetariaDividaExternaAnterior", "notaOutrosEncargosDivida",
                     "valorOutrosEncargosDividaAtual", "valorOutrosEncargosDividaAnterior", "notaTotalJurosEncargos"}));
    const QStringList e = filhos(dados.firstChildElement(QStringLiteral("blocoEA18")));
    QCOMPARE(e.mid(0, 5), (QStringList{"notaFluxoCaixaOperacionais", "notaIngressoFluxoCaixaOperacionais",
                                       "notaReceitasDerivadasOriginarias", "notaTranferenciasCorrentesRecebidas",
                                       "notaOutrosIngressosOperacionais"}));
    QCOMPARE(e.mid(e.size() - 4),
             (QStringList{"notaGeracaoLiquidaCaixa", "notaCaixaEquivalentesCaixaInicial",
                          "valorCaixaEquivalentesCaixaInicialAnterior", "notaCaixaEquivalentesCaixaFinal"}));
    const QStringList cc = filhos(dados.firstChildElement(QStringLiteral("blocoCA18")));
    QCOMPARE(cc.size(), 28 * 3 + 1);
    QCOMPARE(cc.last(), QStringLiteral("notaTotalDesembolsoFuncao"));
}

// Without the statement: the justification alone, and the missing note is not even looked for.
void TestFluxosCaixa::semPacote()
{
    Contas c{QString()};
    const SecaoIsolada s(c, &FluxosCaixa::anexo18, kSecao);
    QCOMPARE(s.texto, QStringLiteral("<anexo18><anexoJustificativa18>NÃO CONTÉM RELATÓRIO</anexoJustificativa18>"
                                     "</anexo18>"));
    QVERIFY(c.erros.isEmpty());
}

QTEST_GUILESS_MAIN(TestFluxosCaixa)
#include "tst_FluxosCaixa.moc"
