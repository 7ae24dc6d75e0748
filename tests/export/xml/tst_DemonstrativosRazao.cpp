#include "ContasDeTeste.h"
#include "DemonstrativoDeTeste.h"
#include "SecaoDeTeste.h"

#include <QTest>

namespace {

namespace D = DemonstrativosRazao;

const QString kErro14 = QStringLiteral("CONTAS_ANUAIS|Módulo Diário Razão >> 14 - Balanço Patrimonial.|%1|"
                                       "CONTAS_ANUAIS||0|1");
const QString kErro15 = QStringLiteral("CONTAS_ANUAIS|Módulo Diário Razão >> 15 - Demonstrativo das Variações "
                                       "Patrimoniais.| Gerar o anexo 15 no módulo Diário!|CONTAS_ANUAIS||0|1");
const QString kSemNota = QStringLiteral("CONTAS_ANUAIS|%1| Criar Justificativa para o módulo.|CONTAS_ANUAIS||0|1");

void insereNotas(Contas& c, std::initializer_list<std::pair<const char*, int>> origens)
{
    int numero = 100;
    for (const auto& [origem, nota] : origens)
        c.base.exec(
            "INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, ORIGEM) VALUES (?, 1000, '1', ?, ?)",
            {++numero, nota, QLatin1String(origem)});
}

// The children of a section, and the text of a section holding only a justification.
QString conteudo(const QDomElement& secao)
{
    const QStringList nomes = filhos(secao);
    if (nomes.size() == 1 && nomes.first().contains(QLatin1String("Justificativa")))
        return nomes.first() + QLatin1Char('=') + secao.firstChildElement().text();
    return nomes.join(QLatin1Char(','));
}

// The values of the elements below `e` whose names begin with `prefixo`, by name.
QHash<QString, QString> valores(const QDomElement& e, const QString& prefixo)
{
    QHash<QString, QString> r;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        if (f.tagName().startsWith(prefixo))
            r.insert(f.tagName(), f.text());
        r.insert(valores(f, prefixo));
    }
    return r;
}

QHash<QString, QString> atributos(const QDomElement& e)
{
    QHash<QString, QString> r;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        if (f.hasAttribute(QStringLiteral("numeroNota")))
            r.insert(f.tagName(), f.attribute(QStringLiteral("numeroNota")));
        r.insert(atributos(f));
    }
    return r;
}

const QString kDados14 = QStringLiteral("anexoDados14");

} // namespace

class TestDemonstrativosRazao : public QObject
{
    Q_OBJECT

private slots:
    void faltas_data();
    void faltas();
    void pastaDeDados();
    void notas_data();
    void notas();
    void registros();
    void fontes();
};

// Each statement missing in turn: what the three sections hold and the lines of the log.
void TestDemonstrativosRazao::faltas_data()
{
    QTest::addColumn<QString>("ausente");
    QTest::addColumn<QStringList>("secoes");
    QTest::addColumn<QStringList>("erros");

    const QString a13 = QStringLiteral("anexoDados13");
    const QString a14 = QStringLiteral("anexoDados14");
    const QString a15 = QStringLiteral("anexoDados15");
    const QString sem13 = QStringLiteral("anexoJustificativa13=sEM DADOS PARA EXIBIR.");
    const auto linha = [&](const QString& nome, const QString& s13, const QString& s14, const QString& s15,
                           const QStringList& erros) {
        QTest::newRow(qPrintable(nome)) << nome << QStringList{s13, s14, s15} << erros;
    };
    linha(D::kIngressos, sem13, a14, a15, {});
    linha(D::kDispendios, sem13, a14, a15, {});
    for (const QString& nome :
         {D::kAtivoCirculante, D::kAtivoNaoCirculante, D::kPassivoCirculante, D::kPassivoNaoCirculante})
        linha(nome, a13, QString(), a15, {kErro14.arg(" Gerar o anexo 14 no módulo Diário!")});
    linha(D::kPatrimonioLiquido, a13, QStringLiteral("anexoJustificativa14=0"), a15, {});
    linha(D::kBlocoB, a13, QString(), a15, {kErro14.arg(" Gerar o anexo 14-B no módulo Diário!")});
    linha(D::kBlocoC, a13, QString(), a15, {kErro14.arg(" Gerar o anexo 14-C no módulo Diário!")});
    linha(D::kFontes, a13, a14, a15, {kErro14.arg(" Gerar o anexo 14-C no módulo Diário!")});
    linha(D::kAumentativas, a13, a14, a15, {kErro15});
    linha(D::kDiminutivas, a13, a14, a15, {kErro15});
    linha(D::kQualitativas, a13, a14, QString(), {});
    linha(QStringLiteral("nenhum"), a13, a14, a15, {});
}

void TestDemonstrativosRazao::faltas()
{
    QFETCH(QString, ausente);
    QFETCH(QStringList, secoes);
    QFETCH(QStringList, erros);

    Contas c;
    guardaTodos(c.store);
    guardaFontes(c.store, {{"0", "1500", "Recursos Livres", 10.5, 9.25}});
    c.store.xmlDbDelete(ausente);
    insereNotas(c, {{"BL13", 13}, {"BL14", 14}, {"BL15", 15}});

    const QDomDocument doc = analisa(c.gera());
    const QDomElement remessa = doc.documentElement();
    QCOMPARE(filhos(remessa).mid(6, 12),
             (QStringList{"anexo01", "anexo02", "anexo06", "anexo07", "anexo08", "anexo09", "anexo10", "anexo11",
                          "anexo12", "anexo13", "anexo14", "anexo15"}));
    const QStringList lidas = {conteudo(remessa.firstChildElement(QStringLiteral("anexo13"))),
                               conteudo(remessa.firstChildElement(QStringLiteral("anexo14"))),
                               conteudo(remessa.firstChildElement(QStringLiteral("anexo15")))};
    QCOMPARE(lidas, secoes);
    // The ledger statements' problems (the later sections report their own).
    QCOMPARE(c.erros.filter(QStringLiteral("Diário Razão")), erros);
    QCOMPARE(c.eventos.count(QStringLiteral("+")), secoesEscritas().size());

    const QDomElement dados14 = em(remessa, QStringLiteral("anexo14/anexoDados14"));
    if (!dados14.isNull())
        QCOMPARE(filhos(dados14), QStringList({"blocoAA14", "blocoBA14", "blocoCA14"}) +
                                      (ausente == D::kFontes ? QStringList() : QStringList{"fontesRecursosA14"}));

    // A missing statement of variations writes zeros, never the rows another statement left behind;
    // the other's lines keep their amounts.
    const QDomElement dados15 = em(remessa, QStringLiteral("anexo15/anexoDados15"));
    if (dados15.isNull())
        return;
    for (const auto& [prefixo, tipo, nome] :
         {std::tuple{"valorVPA", "10", D::kAumentativas}, std::tuple{"valorVPD", "20", D::kDiminutivas}}) {
        const QHash<QString, QString> v = valores(dados15, QLatin1String(prefixo));
        QCOMPARE(v.size(), QLatin1String(prefixo) == QLatin1String("valorVPA") ? 68 : 86);
        if (ausente == nome)
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                QCOMPARE(it.value(), QStringLiteral("0.00"));
        else
            QCOMPARE(v.value(QStringLiteral("%1ImpostosAtual").arg(QLatin1String(prefixo)),
                             v.value(QStringLiteral("valorVPDServicosAtual"))),
                     QString(quantiaDoNome(QLatin1String(prefixo) == QLatin1String("valorVPA")
                                               ? QStringLiteral("VPAImpostos")
                                               : QStringLiteral("VPDServicos"),
                                           QLatin1String(tipo), QStringLiteral("1")))
                         .replace(QLatin1Char(','), QLatin1Char('.')));
    }
}

// A statement waiting as a file in the data folder is stored, renamed "_IMPORTADO_..." and used.
void TestDemonstrativosRazao::pastaDeDados()
{
    Contas c;
    guardaTodos(c.store);
    guardaFontes(c.store, {});
    c.store.xmlDbDelete(D::kAtivoCirculante);
    guardaDemonstrativo(
        c.store, D::kAtivoCirculante, camposDe(BalancoPatrimonial::blocos(), Registro::atual(QStringLiteral("10"))),
        {{"0", "10", "1", {{"ValorACCaixaEquivalentesCaixa", 321.5}}}}, FieldType::Currency, c.dados.path());

    const QDomDocument doc = analisa(c.gera());
    QCOMPARE(
        em(doc.documentElement(), QStringLiteral("anexo14/anexoDados14/blocoAA14/valorACCaixaEquivalentesCaixaAtual"))
            .text(),
        QStringLiteral("321.50"));
    QVERIFY(c.store.xmlDbExiste(D::kAtivoCirculante));
    QCOMPARE(QDir(c.dados.path()).entryList(QDir::Files), QStringList{"_IMPORTADO_BP_ANEXO14_AC.XML"});
    // An empty packet of sources gives an empty list.
    QCOMPARE(filhos(em(doc.documentElement(), QStringLiteral("anexo14/anexoDados14/fontesRecursosA14"))),
             QStringList());
    QVERIFY(!em(doc.documentElement(), QStringLiteral("anexo14/anexoDados14/fontesRecursosA14")).isNull());
}

// The note numbers of the three statements: missing, present, repeated.
void TestDemonstrativosRazao::notas_data()
{
    QTest::addColumn<QList<int>>("numeros");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QStringList>("erros");
    QTest::newRow("sem notas") << QList<int>{0, 0, 0} << QStringList{"0", "0", "0"}
                               << QStringList{kSemNota.arg("Módulo Diário Razão >> 13 - Balanço Financeiro"),
                                              kSemNota.arg("Módulo Diário Razão >> 14 - Balanço Patrimonial."),
                                              kSemNota.arg("Módulo Diário Razão >> 15 - Demonstrativo das "
                                                           "Variações Patrimoniais.")};
    QTest::newRow("com notas") << QList<int>{3, 4, 5} << QStringList{"3", "4", "5"} << QStringList();
    QTest::newRow("duas BL14") << QList<int>{3, 4, 5, 9} << QStringList{"3", "4", "5"} << QStringList();
}

void TestDemonstrativosRazao::notas()
{
    QFETCH(QList<int>, numeros);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, erros);

    Contas c;
    guardaTodos(c.store);
    guardaFontes(c.store, {});
    const char* const origens[] = {"BL13", "BL14", "BL15", "BL14"};
    for (int i = 0; i < numeros.size(); ++i)
        if (numeros.at(i))
            c.base.exec("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, ORIGEM) VALUES (?, 1000, '1', "
                        "?, ?)",
                        {200 + i, numeros.at(i), QLatin1String(origens[i])});

    const QDomDocument doc = analisa(c.gera());
    // The ledger statements' problems (the later sections report their own).
    QCOMPARE(c.erros.filter(QStringLiteral("Diário Razão")), erros);
    const int contagens[] = {55, 107 + 7 + 10 - 1, 100};
    int s = 0;
    for (const char* secao : {"anexo13", "anexo14", "anexo15"}) {
        QHash<QString, QString> n = atributos(doc.documentElement().firstChildElement(QLatin1String(secao)));
        QCOMPARE(n.size(), contagens[s]);
        if (s == 2)
            QCOMPARE(n.take(QStringLiteral("notaVPAJurosEncargosEmprestimosFinanciamentosConcedidos")),
                     QStringLiteral("12"));
        for (auto it = n.cbegin(); it != n.cend(); ++it)
            QCOMPARE(it.key() + QLatin1Char('=') + it.value(), it.key() + QLatin1Char('=') + esperado.at(s));
        ++s;
    }
}

// Which rows of a statement count: the consolidated entity's current and previous exercise only; a
// missing row and a negative amount give "0.00"; a statement typed otherwise (amounts as text,
// names in mixed case) reads the same; the financial balance takes four decimals.
void TestDemonstrativosRazao::registros()
{
    Contas c;
    guardaTodos(c.store);
    guardaFontes(c.store, {});
    const QString caixa = QStringLiteral("ValorACCaixaEquivalentesCaixa");
    const QString clientes = QStringLiteral("ValorACClientes");
    QStringList ac = camposDe(BalancoPatrimonial::blocos(), Registro::atual(QStringLiteral("10")));
    guardaDemonstrativo(c.store, D::kAtivoCirculante, ac,
                        {{"1", "10", "2", {{caixa, 7.0}, {clientes, 7.0}}},
                         {"0", "10", "1", {{caixa, 1500.25}, {clientes, -80.0}}},
                         {"0", "20", "2", {{caixa, 9.0}, {clientes, 9.0}}}});
    guardaDemonstrativo(c.store, D::kQualitativas,
                        {QStringLiteral("vpqIncorporacaoAtivo"), QStringLiteral("Vpqdesincorporacaopassivo"),
                         QStringLiteral("VPQINCORPORACAOPASSIVO"), QStringLiteral("VPQDesincorporacaoAtivo")},
                        {{"0", "30", "1", {{"vpqIncorporacaoAtivo", "1234,5"}, {"VPQINCORPORACAOPASSIVO", "-3"}}},
                         {"0", "30", "2", {{"Vpqdesincorporacaopassivo", "0,07"}}}},
                        FieldType::String);
    guardaDemonstrativo(
        c.store, D::kDispendios,
        {QStringLiteral("VL_DESORC_RECUR_ORDIN"), QStringLiteral("VL_DESORC_RECUR_VINC_EDU"),
         QStringLiteral("vl_desorc_recur_vinc_sau"), QStringLiteral("VL_DESORC_RECUR_VINC_RPPS"),
         QStringLiteral("VL_DESORC_RECUR_VINC_RGPS"), QStringLiteral("VL_DESORC_RECUR_VINC_SEG_SOC"),
         QStringLiteral("VL_DESORC_OUTRAS_DEST_RECUR"), QStringLiteral("VL_TRANSF_FINAN_EXEC_ORC"),
         QStringLiteral("VL_TRANSF_FINAN_IND_EXEC_ORC"), QStringLiteral("VL_TRANSF_FINAN_APORTES_RPPS"),
         QStringLiteral("VL_PAGTO_RPNP"), QStringLiteral("VL_PAGTO_RPP"), QStringLiteral("VL_PAGTO_DEPO_RESTIT_VINC"),
         QStringLiteral("VL_OUTROS_PAGTO_EXTRAORC"), QStringLiteral("VL_SALDO_EX_ATU_CX_EQ_CX"),
         QStringLiteral("VL_SALDO_EX_ATU_DP_REST_VINC")},
        {{"0", "20", "1", {{"VL_DESORC_RECUR_ORDIN", "1234,5678"}, {"vl_desorc_recur_vinc_sau", "0,00499"}}}},
        FieldType::String);

    const QDomElement remessa = analisa(c.gera()).documentElement();
    const QHash<QString, QString> a =
        valores(em(remessa, QStringLiteral("anexo14/anexoDados14/blocoAA14")), QStringLiteral("valorAC"));
    QCOMPARE(a.value(QStringLiteral("valorACCaixaEquivalentesCaixaAtual")), QStringLiteral("1500.25"));
    QCOMPARE(a.value(QStringLiteral("valorACCaixaEquivalentesCaixaAnterior")), QStringLiteral("0.00"));
    QCOMPARE(a.value(QStringLiteral("valorACClientesAtual")), QStringLiteral("0.00"));
    QCOMPARE(a.value(QStringLiteral("valorACAtivoNaoCirculanteMantidoParaVendaAtual")), QStringLiteral("0.00"));
    const QHash<QString, QString> q =
        valores(em(remessa, QStringLiteral("anexo15/anexoDados15/blocoBA15")), QStringLiteral("valor"));
    QCOMPARE(q, (QHash<QString, QString>{{"valorVPQIncorporacaoAtivoAtual", "1234.50"},
                                         {"valorVPQIncorporacaoAtivoAnterior", "0.00"},
                                         {"valorVPQDesincorporacaoPassivoAtual", "0.00"},
                                         {"valorVPQDesincorporacaoPassivoAnterior", "0.07"},
                                         {"valorVPQIncorporacaoPassivoAtual", "0.00"},
                                         {"valorVPQIncorporacaoPassivoAnterior", "0.00"},
                                         {"valorVPQDesincorporacaoAtivoAtual", "0.00"},
                                         {"valorVPQDesincorporacaoAtivoAnterior", "0.00"}}));
    const QHash<QString, QString> d =
        valores(em(remessa, QStringLiteral("anexo13/anexoDados13/blocoADispendiosA13")), QStringLiteral("valor"));
    QCOMPARE(d.value(QStringLiteral("valorDespesaOrcamentariaOrdinariaAtual")), QStringLiteral("1234.57"));
    QCOMPARE(d.value(QStringLiteral("valorDespesaOrcamentariaVinculadosSaudeAtual")), QStringLiteral("0.01"));
    QCOMPARE(d.value(QStringLiteral("valorDespesaOrcamentariaOrdinariaAnterior")), QStringLiteral("0.00"));
}

// The surplus by resource source: every entity's rows, by entity and source, code and name as they
// are, negatives as zero.
void TestDemonstrativosRazao::fontes()
{
    Contas c;
    guardaTodos(c.store);
    guardaFontes(c.store, {{"1", "1500", "Câmara", 5.0, 6.0},
                           {"0", "1600", "Água & Esgoto <Norte>", -10.0, 20.125},
                           {"0", "1500", "Recursos Livres", 1000.5, -1.0}});
    const QDomElement lista =
        em(analisa(c.gera()).documentElement(), QStringLiteral("anexo14/anexoDados14/fontesRecursosA14"));
    QStringList linhas;
    for (QDomElement f = lista.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        QStringList partes{f.tagName()};
        for (QDomElement e = f.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            partes << e.tagName() + QLatin1Char('=') + e.text();
        linhas << partes.join(QLatin1Char(' '));
    }
    QCOMPARE(linhas, (QStringList{"fonteRecursosA14 codigoFonte=1500 nomeFonte=Recursos Livres "
                                  "valorexercicioatual=1000.50 valorexercicioanterior=0.00",
                                  "fonteRecursosA14 codigoFonte=1600 nomeFonte=Água & Esgoto <Norte> "
                                  "valorexercicioatual=0.00 valorexercicioanterior=20.13",
                                  "fonteRecursosA14 codigoFonte=1500 nomeFonte=Câmara "
                                  "valorexercicioatual=5.00 valorexercicioanterior=6.00"}));
}

QTEST_GUILESS_MAIN(TestDemonstrativosRazao)
#include "tst_DemonstrativosRazao.moc"
