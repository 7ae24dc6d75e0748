/*
 * Checks the classes that write the LDO document on XML trees in memory, with no generator and no
 * database. Tests take the root of a fresh DocumentoXml as XmlRemessaLdo and reach sections, lists
 * and leaves through its getters. Reaching an element by its getter creates it when it is missing,
 * even for a read, so the order of calls decides the order of the children. The helpers filhos and
 * textoDe look at the tree through QDom instead, so that inspecting it changes nothing.
 */
#include "app/ConvertError.h"
#include "export/xml/DocumentoXml.h"
#include "export/xml/ErroXml.h"
#include "export/xml/XmlRemessaLdo.h"

#include <QTest>

#include <functional>

namespace {

// Lists the tags of the direct child elements in document order, repeated names included. It walks
// the DOM nodes and creates nothing, so tests see exactly what the earlier calls left behind.
QStringList filhos(const ElementoXml& e)
{
    QStringList nomes;
    for (QDomElement f = e.elemento().firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        nomes << f.tagName();
    return nomes;
}

// A missing child and an empty one both give an empty string; filhos tells them apart.
QString textoDe(const ElementoXml& e, const QString& filho)
{
    return e.elemento().firstChildElement(filho).text();
}

using Secao = std::function<SecaoGradeXml(const XmlRemessaLdo&)>;

// Wraps a section getter so that sections of different types fit in one data column. Tipo is
// deduced from the getter, and the result is converted to SecaoGradeXml, which is what the grid
// test works with. Calling the wrapper also creates the section under the given root.
template <class Tipo> Secao secao(Tipo (XmlRemessaLdo::*getter)() const)
{
    return [getter](const XmlRemessaLdo& raiz) { return SecaoGradeXml((raiz.*getter)()); };
}

} // namespace

// QTest::addColumn and QFETCH use Qt's meta-type system, which needs this declaration for a
// std::function. It must stand outside the namespace and before the first use.
Q_DECLARE_METATYPE(Secao)

class TestXmlRemessaLdo : public QObject
{
    Q_OBJECT

private slots:
    void grades_data();
    void grades();
    void quartoSufixoDaSecao05();
    void ordemDoPrimeiroToque();
    void folhasDaGrade();
    void secoesNaOrdemDoPrimeiroToque();
    void programas();
    void riscosEmListas();
    void projecoesERenuncias();
};

// The grids as the court's schema names them: families ("Stem:code of the row that feeds it") and
// year suffixes; every element is "valor" + family + suffix, family by family.
void TestXmlRemessaLdo::grades_data()
{
    QTest::addColumn<Secao>("secao");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("familias");
    QTest::addColumn<QStringList>("sufixos");
    // Typed by hand as families times suffixes, 12 * 3 = 36 for annex 03, so that a family lost or
    // doubled in the long strings is noticed.
    QTest::addColumn<int>("total");

    // Code 5 is skipped: no family belongs to it, so it must select nothing. The three families
    // put before these in annex 03 have no code at all.
    const QString metas = QStringLiteral("ReceitaTotal:1 ReceitasPrimarias:2 DespesaTotal:3 DespesasPrimarias:4 "
                                         "ResultadoNominal:6 DividaPublicaConsolidada:7 DividaConsolidadaLiquida:8");
    QTest::newRow("03") << secao(&XmlRemessaLdo::metasAnuais03) << "metasAnuais03"
                        << "InflacaoProjetada ProjecaoPIB ProjecaoRCL " + metas +
                               " ReceitasAdvindasPPP:9 DespesasGeradasPPP:10"
                        << QStringList{"_Ano", "_Ano_1", "_Ano_2"} << 36;
    // No family has a code here, so each code tried must select none. The suffix list holds one
    // empty string because the names are built in a loop over the suffixes; an empty list would
    // give no names.
    QTest::newRow("04") << secao(&XmlRemessaLdo::metasExerciciosAnteriores04) << "metasExerciciosAnteriores04"
                        << "ProjecaoPIB RealizacaoPIB RCL PrevistoReceitaTotal RealizadoReceitaTotal "
                           "PrevistoReceitasPrimarias RealizadoReceitasPrimarias PrevistoDespesaTotal "
                           "RealizadoDespesaTotal PrevistoDespesasPrimarias RealizadoDespesasPrimarias "
                           "PrevistoResultadoNominal RealizadoResultadoNominal PrevistoDividaPublicaConsolidada "
                           "RealizadoDividaPublicaConsolidada PrevistoDividaConsolidadaLiquida "
                           "RealizadoDividaConsolidadaLiquida"
                        << QStringList{""} << 17;
    // The Constante families repeat the Corrente ones with codes raised by 8: 1 becomes 9, 6
    // becomes 14 and 8 becomes 16. The suffixes are irregular: the fourth has no underscore in
    // front, and the last two put the number before Ano.
    QTest::newRow("05") << secao(&XmlRemessaLdo::metasComparadas05) << "metasComparadas05"
                        << "CorrenteReceitaTotal:1 CorrenteReceitasPrimarias:2 CorrenteDespesaTotal:3 "
                           "CorrenteDespesasPrimarias:4 CorrenteResultadoNominal:6 "
                           "CorrenteDividaPublicaConsolidada:7 CorrenteDividaConsolidadaLiquida:8 "
                           "ConstanteReceitaTotal:9 ConstanteReceitasPrimarias:10 ConstanteDespesaTotal:11 "
                           "ConstanteDespesasPrimarias:12 ConstanteResultadoNominal:14 "
                           "ConstanteDividaPublicaConsolidada:15 ConstanteDividaConsolidadaLiquida:16"
                        << QStringList{"_Ano_3", "_Ano_2", "_Ano_1", "Ano", "_1_Ano", "_2_Ano"} << 84;
    QTest::newRow("06") << secao(&XmlRemessaLdo::evolucaoPL06) << "evolucaoPL06"
                        << "Patrimonio:1 Reservas:2 Resultado:3 PatrimonioRP:5 ReservasRP:6 ResultadoRP:7"
                        << QStringList{"_Ano_2", "_Ano_3", "_Ano_4"} << 18;
    QTest::newRow("07") << secao(&XmlRemessaLdo::alienacaoAtivo07) << "alienacaoAtivo07"
                        << "AlienacaoBensMoveis:3 AlienacaoBensImoveis:4 Investimentos:8 InversoesFinanceiras:9 "
                           "AmortizacaoDivida:10 RGPS:12 RPPS:13"
                        << QStringList{"_Ano_2", "_Ano_3", "_Ano_4"} << 21;
    // The suffixes run from _Ano_4 down to _Ano_2, the reverse of annexes 06 and 07, so columns
    // matched to them by position must be reversed too. Gaps in the codes, such as 7, 11 and 12,
    // select no family. The 76 families give 76 * 3 = 228 names.
    QTest::newRow("08")
        << secao(&XmlRemessaLdo::receitasDespesasPrevidenciarias08) << "receitasDespesasPrevidenciarias08"
        << "PPRCoContribuicoesSeguradosPessoalCivilAtivo:4 PPRCoContribuicoesSeguradosPessoalCivilInativo:5 "
           "PPRCoContribuicoesSeguradosPessoalCivilPensionista:6 PPRCoContribuicoesSeguradosPessoalMilitarAtivo:8 "
           "PPRCoContribuicoesSeguradosPessoalMilitarInativo:9 PPRCoContribuicoesSeguradosPessoalMilitarPensionista:10 "
           "PPRCoContribuicoesPatronaisPessoalCivilAtivo:13 PPRCoContribuicoesPatronaisPessoalCivilInativo:14 "
           "PPRCoContribuicoesPatronaisPessoalCivilPensionista:15 PPRCoContribuicoesPatronaisPessoalMilitarAtivo:17 "
           "PPRCoContribuicoesPatronaisPessoalMilitarInativo:18 "
           "PPRCoContribuicoesPatronaisPessoalMilitarPensionista:19 "
           "PPRCoContribuicoesPatronaisParcelamento:20 PPRCoReceitaPatrimonialImobiliaria:22 "
           "PPRCoReceitaPatrimonialMobiliarios:23 PPRCoReceitaPatrimonialOutras:24 PPRCoReceitaServicos:25 "
           "PPRCoReceitaAportePeriodico:26 PPRCoCompensacaoRGPSRPPS:28 PPRCoDemaisReceitasCorrentes:29 "
           "PPRCaAlienacaoBens:31 PPRCaAmortizacaoEmprestimos:32 PPRCaOutrasReceitasCapital:33 "
           "PPDAdDespesasCorrentes:36 PPDAdDespesasCapital:37 PPDPrPessoalCivilAposentadorias:40 "
           "PPDPrPessoalCivilPensoes:41 PPDPrPessoalCivilOutros:42 PPDPrPessoalMilitarReformas:44 "
           "PPDPrPessoalMilitarPensoes:45 PPDPrPessoalMilitarOutros:46 PPDPrCompensacaoRPPSRGPS:48 "
           "PPDPrDemaisDespesasPrevidenciarias:49 PPRecursosRPPSArrecadadosExerciciosAnteriores:52 "
           "PPReservaOrcamentariaRPPS:53 PPAPAContribuicaoPatronalSuplementar:54 "
           "PPAPAAportePeriodicosValoresPredefinidos:55 PPAOutrosAportes:56 PPARecursosCoberturaDeficitFinanceiro:57 "
           "PPBDCaixaEquivalentes:58 PPBDInvestimentosAplicacoes:59 PPBDOutros:60 "
           "PFRCoContribuicoesSeguradosPessoalCivilAtivo:64 PFRCoContribuicoesSeguradosPessoalCivilInativo:65 "
           "PFRCoContribuicoesSeguradosPessoalCivilPensionista:66 PFRCoContribuicoesSeguradosPessoalMilitarAtivo:68 "
           "PFRCoContribuicoesSeguradosPessoalMilitarInativo:69 "
           "PFRCoContribuicoesSeguradosPessoalMilitarPensionista:70 "
           "PFRCoContribuicoesPatronaisPessoalCivilAtivo:73 PFRCoContribuicoesPatronaisPessoalCivilInativo:74 "
           "PFRCoContribuicoesPatronaisPessoalCivilPensionista:75 PFRCoContribuicoesPatronaisPessoalMilitarAtivo:77 "
           "PFRCoContribuicoesPatronaisPessoalMilitarInativo:78 "
           "PFRCoContribuicoesPatronaisPessoalMilitarPensionista:79 "
           "PFRCoContribuicoesPatronaisParcelamento:80 PFRCoReceitaPatrimonialImobiliaria:82 "
           "PFRCoReceitaPatrimonialMobiliarios:83 PFRCoReceitaPatrimonialOutras:84 PFRCoReceitaServicos:85 "
           "PFRCoCompensacaoRGPSRPPS:87 PFRCoDemaisReceitasCorrentes:88 PFRCaAlienacaoBens:90 "
           "PFRCaAmortizacaoEmprestimos:91 PFRCaOutrasReceitasCapital:92 PFDAdDespesasCorrentes:95 "
           "PFDAdDespesasCapital:96 PFDPrPessoalCivilAposentadorias:99 PFDPrPessoalCivilPensoes:100 "
           "PFDPrPessoalCivilOutros:101 PFDPrPessoalMilitarReformas:103 PFDPrPessoalMilitarPensoes:104 "
           "PFDPrPessoalMilitarOutros:105 PFDPrCompensacaoRPPSRGPS:107 PFDPrDemaisDespesasPrevidenciarias:108 "
           "PFARecursosCoberturaInsuficienciasFinanceiras:111 PFARecursosFormacaoReserva:112"
        << QStringList{"_Ano_4", "_Ano_3", "_Ano_2"} << 228;
    QTest::newRow("11") << secao(&XmlRemessaLdo::margemExpansaoDespesas11) << "margemExpansaoDespesas11"
                        << "AumentoPermanenteReceita:1 TransferenciasConstitucionais:2 TransferenciasFUNDEB:3 "
                           "ReducaoPermanenteDespesa:5 NovasDOCC:8 NovasDOCCGeradasPPP:9"
                        << QStringList{""} << 6;
}

void TestXmlRemessaLdo::grades()
{
    QFETCH(Secao, secao);
    QFETCH(QString, elemento);
    QFETCH(QString, familias);
    QFETCH(QStringList, sufixos);
    QFETCH(int, total);

    QStringList nomes;
    QHash<int, QString> porCodigo;
    for (const QString& familia : familias.split(QLatin1Char(' '))) {
        // "ReceitaTotal:1" splits into stem and code; "RCL" has no colon, gives one part and so
        // stays out of porCodigo.
        const QStringList partes = familia.split(QLatin1Char(':'));
        for (const QString& sufixo : sufixos)
            nomes << QStringLiteral("valor") + partes.at(0) + sufixo;
        if (partes.size() > 1)
            porCodigo.insert(partes.at(1).toInt(), QStringLiteral("valor") + partes.at(0));
    }
    QCOMPARE(nomes.size(), total);

    DocumentoXml doc;
    const auto raiz = doc.raiz<XmlRemessaLdo>(QStringLiteral("remessa"));
    const SecaoGradeXml s = secao(raiz);
    QCOMPARE(s.nome(), elemento);
    const GradeXml& grade = s.grade();
    QCOMPARE(grade.nomes(), nomes);
    QCOMPARE(grade.tamanho(), total);

    // The zero pass puts every leaf in the document, in the grid's order, once.
    s.zera();
    QCOMPARE(filhos(s), nomes);
    // A second pass must reuse the leaves already there and add none.
    s.zera();
    QCOMPARE(filhos(s), nomes);

    // Every listed code selects its family; the others none.
    for (int codigo = -1; codigo <= 120; ++codigo) {
        // A negative index means that no family has the code. The range starts below the first
        // code and reaches past 112, the highest one listed.
        const int f = grade.familiaDoCodigo(codigo);
        // Family names in the grid already carry the prefix "valor". For an unlisted code the hash
        // returns an empty QString, which matches the left side for a negative index.
        QCOMPARE(f < 0 ? QString() : grade.familias().at(f).nome, porCodigo.value(codigo));
    }
}

void TestXmlRemessaLdo::quartoSufixoDaSecao05()
{
    DocumentoXml doc;
    const auto secao = doc.raiz<XmlRemessaLdo>(QStringLiteral("remessa")).metasComparadas05();
    const QStringList nomes = secao.grade().nomes();
    // Names are laid out family by family with six suffixes each, so the index is family * 6 +
    // suffix: 3 is the fourth suffix of the first family, 41 = 6 * 6 + 5 ends the seventh, and 42
    // starts the eighth.
    QCOMPARE(nomes.at(3), QStringLiteral("valorCorrenteReceitaTotalAno"));
    QCOMPARE(nomes.at(41), QStringLiteral("valorCorrenteDividaConsolidadaLiquida_2_Ano"));
    QCOMPARE(nomes.at(42), QStringLiteral("valorConstanteReceitaTotal_Ano_3"));
    QVERIFY(nomes.contains(QStringLiteral("valorConstanteResultadoNominalAno")));

    // A name outside the schema is refused and leaves the section as it was.
    QVERIFY_THROWS_EXCEPTION(ErroXml, secao.setValor(QStringLiteral("valorConstanteResultadoNominal_Ano"), 1));
    // Names are case-sensitive: the small c in "constante" is enough for a refusal, for reads as
    // for writes.
    QVERIFY_THROWS_EXCEPTION(ErroXml, secao.valor(QStringLiteral("valorconstanteResultadoNominalAno")));
    // A refused name creates no element, whereas a valid name leaves a leaf behind even when
    // reading it fails, as folhasDaGrade shows.
    QCOMPARE(filhos(secao), QStringList());
}

void TestXmlRemessaLdo::ordemDoPrimeiroToque()
{
    DocumentoXml doc;
    const auto raiz = doc.raiz<XmlRemessaLdo>(QStringLiteral("remessa"));
    const auto secao = raiz.receitasDespesasPrevidenciarias08();
    const QStringList nomes = secao.grade().nomes();

    // Written first in a fresh section, the last leaf is its first child.
    secao.setValor(QStringLiteral("valorPPBDOutros_Ano_2"), 9);
    QCOMPARE(filhos(secao), QStringList{"valorPPBDOutros_Ano_2"});

    // After the zero pass the order is the grid's and stays so, whatever order values come in.
    DocumentoXml outro;
    // A second document is needed because the first already holds a leaf that came before the zero
    // pass.
    const auto secao08 = outro.raiz<XmlRemessaLdo>(QStringLiteral("remessa")).receitasDespesasPrevidenciarias08();
    secao08.zera();
    // Leaf i gets 1000 - i, written from the last to the first: leaf 227 holds 773 and leaf 0
    // holds 1000. All values differ, so one stored under a wrong name cannot match.
    for (int i = nomes.size() - 1; i >= 0; --i)
        secao08.setValor(nomes.at(i), 1000 - i);
    QCOMPARE(filhos(secao08), nomes);
    for (int i = 0; i < nomes.size(); ++i)
        QCOMPARE(secao08.valor(nomes.at(i)), qint64(1000 - i));
    QCOMPARE(textoDe(secao08, QStringLiteral("valorPPRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_4")),
             QStringLiteral("1000"));
}

void TestXmlRemessaLdo::folhasDaGrade()
{
    DocumentoXml doc;
    const auto metas = doc.raiz<XmlRemessaLdo>(QStringLiteral("remessa")).metasAnuais03();
    const QString nominal = QStringLiteral("valorResultadoNominal_Ano");
    // The extremes show that amounts keep the full 64-bit range as text; a detour through double
    // would alter the maximum.
    for (qint64 v :
         {qint64(-1500), qint64(0), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        metas.setValor(nominal, v);
        QCOMPARE(textoDe(metas, nominal), QString::number(v));
        QCOMPARE(metas.valor(nominal), v);
    }

    // An empty amount does not read (the leaf the read created stays, empty); an empty text reads "".
    const QString pib = QStringLiteral("valorProjecaoPIB_Ano_2");
    QVERIFY_THROWS_EXCEPTION(ConvertError, metas.valor(pib));
    // The order is that of the first touch, although ProjecaoPIB comes before ResultadoNominal in
    // the grid.
    QCOMPARE(filhos(metas), (QStringList{nominal, pib}));
    const QString inflacao = QStringLiteral("valorInflacaoProjetada_Ano_1");
    QCOMPARE(metas.texto(inflacao), QString());
    metas.setTexto(inflacao, QStringLiteral("4,50"));
    QCOMPARE(metas.texto(inflacao), QStringLiteral("4,50"));

    // Text and amounts do not mix.
    QVERIFY_THROWS_EXCEPTION(ErroXml, metas.valor(inflacao));
    // The kind belongs to the leaf's name: inflacao is text and pib is an amount, even while pib
    // is still empty. Using the wrong kind gives ErroXml, while an amount of the right kind that
    // cannot be read gives ConvertError.
    QVERIFY_THROWS_EXCEPTION(ErroXml, metas.setTexto(pib, QStringLiteral("1")));
}

void TestXmlRemessaLdo::secoesNaOrdemDoPrimeiroToque()
{
    DocumentoXml doc;
    const auto raiz = doc.raiz<XmlRemessaLdo>(QStringLiteral("remessa"));
    raiz.setCodigoOrgao(9901);
    // Calling the getter is enough to create the section, so the result is dropped. Annex 11 comes
    // first to show that the annex number does not decide the place.
    raiz.margemExpansaoDespesas11();
    raiz.programas01();
    raiz.riscosFiscaisProvidencias02();
    raiz.metasAnuais03();
    raiz.metasExerciciosAnteriores04();
    raiz.metasComparadas05();
    raiz.evolucaoPL06();
    raiz.alienacaoAtivo07();
    raiz.receitasDespesasPrevidenciarias08();
    raiz.projecaoRPPS09();
    raiz.renunciaReceitas10();
    // The second call finds the section already there, so programas01 appears once below, at its
    // first place.
    raiz.programas01();
    QCOMPARE(filhos(raiz), (QStringList{"codigoOrgao", "margemExpansaoDespesas11", "programas01",
                                        "riscosFiscaisProvidencias02", "metasAnuais03", "metasExerciciosAnteriores04",
                                        "metasComparadas05", "evolucaoPL06", "alienacaoAtivo07",
                                        "receitasDespesasPrevidenciarias08", "projecaoRPPS09", "renunciaReceitas10"}));
}

void TestXmlRemessaLdo::programas()
{
    DocumentoXml doc;
    const auto programas = doc.raiz<XmlRemessaLdo>(QStringLiteral("remessa")).programas01();
    QCOMPARE(programas.count(), 0);
    // The object is a handle on a node of the document: its setters can be called on a const
    // object and write into the tree.
    const XmlPrograma01Tipo programa = programas.add();
    programa.setCodigoPrograma(QStringLiteral("0001"));
    programa.setNomePrograma(QStringLiteral("Gestão"));
    QCOMPARE(filhos(programa), (QStringList{"codigoPrograma", "nomePrograma"}));
    // Reading a text that was never set gives an empty string, but it also creates the parent
    // element and the empty leaf, as the next checks show.
    QCOMPARE(programa.indicadoresPrograma01().justificativaAusenciaIndicador(), QString());
    QCOMPARE(filhos(programa), (QStringList{"codigoPrograma", "nomePrograma", "indicadoresPrograma01"}));
    // Even asking for the count creates the list element indicadores01.
    QCOMPARE(programa.indicadoresPrograma01().indicadores01().count(), 0);
    QCOMPARE(filhos(programa.indicadoresPrograma01()),
             (QStringList{"justificativaAusenciaIndicador", "indicadores01"}));

    // Insert(0) puts the new action before the others; a number in a text leaf stays as given.
    const XmlAcoes01Tipo acoes = programa.acoes01();
    acoes.add().setCodigoAcao(QStringLiteral("2001"));
    acoes.add().setCodigoAcao(QStringLiteral("2002"));
    const XmlAcao01Tipo primeira = acoes.insert(0);
    primeira.setValorMeta(QStringLiteral("0012.50"));
    QCOMPARE(acoes.count(), 3);
    QCOMPARE(acoes.item(0).valorMeta(), QStringLiteral("0012.50"));
    QCOMPARE(acoes.item(1).codigoAcao(), QStringLiteral("2001"));
    QCOMPARE(acoes.item(2).codigoAcao(), QStringLiteral("2002"));
    // Indexes run from 0 to count - 1, so 3 is refused when there are three actions.
    QVERIFY_THROWS_EXCEPTION(ErroXml, acoes.item(3));
    QCOMPARE(programas.add().codigoPrograma(), QString());
    QCOMPARE(programas.count(), 2);
}

void TestXmlRemessaLdo::riscosEmListas()
{
    DocumentoXml doc;
    const auto riscos = doc.raiz<XmlRemessaLdo>(QStringLiteral("remessa")).riscosFiscaisProvidencias02();
    // Each add appends a sibling after the section's last child, whatever its kind.
    const XmlDemaisRiscosFiscaisPassivos02Tipo demais = riscos.demaisRiscosFiscaisPassivos02().add();
    // Each add creates a passivosContingentes02 directly under the section, and that element is
    // itself a list, filled further down.
    const XmlPassivosContingentes02Tipo primeiro = riscos.passivosContingentes02().add();
    const XmlPassivosContingentes02Tipo segundo = riscos.passivosContingentes02().add();
    QCOMPARE(filhos(riscos),
             (QStringList{"demaisRiscosFiscaisPassivos02", "passivosContingentes02", "passivosContingentes02"}));
    // The count covers its own tag only: two, although the section has three children.
    QCOMPARE(riscos.passivosContingentes02().count(), 2);
    QCOMPARE(riscos.demaisRiscosFiscaisPassivos02().insert(0).nome(), QStringLiteral("demaisRiscosFiscaisPassivos02"));
    QCOMPARE(filhos(riscos).first(), QStringLiteral("demaisRiscosFiscaisPassivos02"));
    // The handle demais still points to its own element, which moved from index 0 to 1.
    // QDomElement comparison is by node and not by content, which matters because both elements
    // are empty.
    QCOMPARE(riscos.demaisRiscosFiscaisPassivos02().item(1).elemento(), demais.elemento());

    primeiro.add().setDescricaoPassivoContingente(QStringLiteral("Demandas judiciais"));
    const XmlPassivoContingente02Tipo passivo = segundo.add();
    const XmlPassivoContingente02Tipo antes = segundo.insert(0);
    QCOMPARE(primeiro.count(), 1);
    QCOMPARE(segundo.count(), 2);
    QCOMPARE(segundo.item(1).elemento(), passivo.elemento());
    QCOMPARE(segundo.item(0).elemento(), antes.elemento());

    // Providences: the simple one, several, both, in the order reached.
    const XmlProvidencias02Tipo providencias = demais.add().providencias02();
    const XmlMultiplaProvidencia02Tipo multipla = providencias.multiplasProvidencias02().add();
    multipla.setDescricaoPassivo(QStringLiteral("Passivo"));
    multipla.setValor(-7);
    const XmlProvidenciaSimples02Tipo simples = providencias.providenciaSimples02();
    QCOMPARE(simples.descricaoProvidencia(), QString());
    // The failed read leaves an empty valor leaf, and setValor then fills that same leaf, so the
    // element ends up with two children.
    QVERIFY_THROWS_EXCEPTION(ConvertError, simples.valor());
    simples.setValor(1500);
    QCOMPARE(filhos(providencias), (QStringList{"multiplasProvidencias02", "providenciaSimples02"}));
    QCOMPARE(filhos(simples), (QStringList{"descricaoProvidencia", "valor"}));
    QCOMPARE(simples.valor(), qint64(1500));
    QCOMPARE(multipla.valor(), qint64(-7));
    QCOMPARE(textoDe(multipla, QStringLiteral("valor")), QStringLiteral("-7"));
}

void TestXmlRemessaLdo::projecoesERenuncias()
{
    DocumentoXml doc;
    const auto raiz = doc.raiz<XmlRemessaLdo>(QStringLiteral("remessa"));
    const XmlProjecaoRPPS09Tipo projecoes = raiz.projecaoRPPS09();
    QCOMPARE(projecoes.count(), 0);
    for (quint32 ano : {2021u, 2022u, 2023u})
        projecoes.add().setExercicio(ano);
    // Inserting at 0 puts 2020 ahead of the three years already added, so item i holds 2020 + i.
    projecoes.insert(0).setExercicio(2020);
    QCOMPARE(projecoes.count(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(projecoes.item(i).exercicio(), quint32(2020 + i));
    QCOMPARE(textoDe(projecoes.item(2), QStringLiteral("exercicio")), QStringLiteral("2022"));
    // Only the exercise was set, so the amount is an empty leaf that does not convert to a number.
    QVERIFY_THROWS_EXCEPTION(ConvertError, projecoes.item(0).valorDespesasPrevidenciarias());

    const XmlRenunciaReceitas10Tipo renuncias = raiz.renunciaReceitas10();
    const XmlRenunciaReceita10Tipo nova = renuncias.add();
    QCOMPARE(nova.tributo(), QString());
    QVERIFY_THROWS_EXCEPTION(ConvertError, nova.valorAnoReferencia());

    const XmlRenunciaReceita10Tipo renuncia = renuncias.add();
    renuncia.setCompensacao(QStringLiteral("Aumento de 1,5%"));
    renuncia.setTributo(QStringLiteral("IPTU"));
    renuncia.setValorAnoReferencia(-10);
    renuncia.setValorAnoReferencia_1(20);
    renuncia.setValorAnoReferencia_2(30);
    // The leaves stand in the order in which they were set, compensation first. The tags of the
    // amounts start with a capital V, unlike the methods that write them.
    QCOMPARE(filhos(renuncia), (QStringList{"compensacao", "tributo", "ValorAnoReferencia", "ValorAnoReferencia_1",
                                            "ValorAnoReferencia_2"}));
    QCOMPARE(textoDe(renuncia, QStringLiteral("ValorAnoReferencia")), QStringLiteral("-10"));
    // XML names are case-sensitive, so the lower-case spelling finds no leaf and gives an empty
    // text.
    QCOMPARE(textoDe(renuncia, QStringLiteral("valorAnoReferencia")), QString());
    QCOMPARE(renuncia.valorAnoReferencia_2(), qint64(30));
}

QTEST_GUILESS_MAIN(TestXmlRemessaLdo)
#include "tst_XmlRemessaLdo.moc"
