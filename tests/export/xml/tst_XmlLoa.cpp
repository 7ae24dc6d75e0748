#include "GeradorDeTeste.h"

#include "export/xml/XmlLoa.h"
#include "export/xml/XmlRemessaLoa.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"

#include <QDomDocument>
#include <QTest>

namespace {

// The LOA generator on the entity of the LDO fixtures, with the progress it reports: "0" for a
// new total of 0, "+" for a step.
struct Loa : GeradorDeTeste<XmlLoa>
{
    QStringList passos;

    Loa() : GeradorDeTeste(QStringLiteral("export/xml/fixtures/ldo_entidade.sql"))
    {
        QObject::connect(&gerador, &GeradorXml::onBar1, [this](bool inc, int total) {
            passos << (inc ? QStringLiteral("+") : QString::number(total));
        });
    }

    QByteArray gera()
    {
        if (gerador.geraLoaXml() != QLatin1String("LOA.XML"))
            return QByteArray();
        return le(saida.filePath(QStringLiteral("LOA.XML")));
    }
};

QDomElement raiz(const QByteArray& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

const QStringList kCabecalho = {"codigoOrgao", "cpfGestor", "tipoRemessa", "ano", "dataCriacao", "sistemaGerador"};
const QStringList kPassos = {"0", "+", "+", "+", "+", "+", "+"};

} // namespace

class TestXmlLoa : public QObject
{
    Q_OBJECT

private slots:
    void documento();
    void semOrcamento();
    void somenteEstimativas();
    void receitaPeloProcedimentoDaBase();
    void ligacao();
};

// Every annex of the fixture's budget law; the run leaves no log, removes an earlier one and
// reports the six annexes.
void TestXmlLoa::documento()
{
    Loa loa;
    loa.base.loadFixture(QStringLiteral("export/xml/fixtures/loa.sql"));
    QFile antigo(loa.saida.filePath(QStringLiteral("log_erro_LOA.dat")));
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.close();

    const QByteArray xml = loa.gera();
    QVERIFY(GoldenFile::matches(xml, QStringLiteral("export/xml/golden/loa/LOA.XML")));
    QVERIFY(!antigo.exists());
    QCOMPARE(loa.erros, QStringList());
    QCOMPARE(loa.passos, kPassos);

    const QDomElement remessa = raiz(xml);
    QCOMPARE(filhos(remessa),
             (kCabecalho + QStringList{"anexo01", "anexo02", "anexo06", "anexo07", "anexo08", "anexo09"}));
    QCOMPARE(remessa.firstChildElement(QStringLiteral("tipoRemessa")).text(), QStringLiteral("3"));
    // Class 17, named otherwise by the procedure than by RECTAB, keeps its estimate; 1234.50 and
    // 1235.50 go to their even neighbours, the negative Fundeb deduction turns positive.
    const QDomElement anexo01 = remessa.firstChildElement(QStringLiteral("anexo01"));
    QCOMPARE(anexo01.firstChildElement(QStringLiteral("transferenciasCorrentes")).text(), QStringLiteral("20000"));
    QCOMPARE(anexo01.firstChildElement(QStringLiteral("receitaTributaria")).text(), QStringLiteral("1234"));
    QCOMPARE(anexo01.firstChildElement(QStringLiteral("receitaOperacoesCredito")).text(), QStringLiteral("1236"));
    QCOMPARE(anexo01.firstChildElement(QStringLiteral("deducaoTransferenciasFundeb")).text(), QStringLiteral("4000"));
    // The chamber's action without kind is an activity in annex 06 and in annex 07.
    const QDomElement programa06 =
        em(remessa, QStringLiteral("anexo06/orgaosA06/orgaoA06/unidadesA06/unidadeA06/funcoesA06/funcaoA06/"
                                   "subfuncoesA06/subfuncaoA06/programasA06/programaA06"));
    QCOMPARE(em(programa06, QStringLiteral("acoesA06/acaoA06/valorAtividade")).text(), QStringLiteral("2470"));
    const QDomElement programa07 =
        em(remessa, QStringLiteral("anexo07/funcoesA07/funcaoA07/subfuncoesA07/subfuncaoA07/programasA07/programaA07"));
    QCOMPARE(programa07.firstChildElement(QStringLiteral("codigoPrograma")).text(), QStringLiteral("0006"));
    QCOMPARE(programa07.firstChildElement(QStringLiteral("valorAtividade")).text(), QStringLiteral("2470"));
    // The program whose code holds an apostrophe is there with its action.
    QVERIFY(xml.contains("<codigoPrograma>1'2</codigoPrograma>"));
    QVERIFY(xml.contains("<valorFuncaoEncargosEspeciais>2999999993</valorFuncaoEncargosEspeciais>"));
}

// Without budget rows: the header and annex 01's 24 zeros. Every statement of the generator is
// prepared even so: each annex prepares all of its levels before it reads a row.
void TestXmlLoa::semOrcamento()
{
    Loa loa;
    const QByteArray xml = loa.gera();
    QVERIFY(GoldenFile::matches(xml, QStringLiteral("export/xml/golden/loa/LOA_vazio.XML")));
    QCOMPARE(loa.passos, kPassos);
    const QDomElement anexo01 = raiz(xml).firstChildElement(QStringLiteral("anexo01"));
    QStringList nomes;
    for (int v = 0; v < XmlAnexo01Tipo::kValores; ++v)
        nomes << XmlAnexo01Tipo::nomeDoValor(XmlAnexo01Tipo::Valor(v));
    QCOMPARE(filhos(anexo01), nomes);
}

// Estimates without appropriations: annex 02 holds the revenue only, the tree annexes are absent.
void TestXmlLoa::somenteEstimativas()
{
    Loa loa;
    loa.base.exec("INSERT INTO RECORC (CODRE, NOMRE, TOTOR) VALUES ('1718.01.2.1.00.00', 'FPM', 150.50)");
    const QDomElement remessa = raiz(loa.gera());
    QCOMPARE(filhos(remessa), (kCabecalho + QStringList{"anexo01", "anexo02"}));
    const QDomElement anexo02 = remessa.firstChildElement(QStringLiteral("anexo02"));
    QCOMPARE(filhos(anexo02), QStringList{"receitasA02"});
    QCOMPARE(em(anexo02, QStringLiteral("receitasA02/receitaA02/codigoReceita")).text(), QStringLiteral("1718012100"));
    QCOMPARE(em(anexo02, QStringLiteral("receitasA02/receitaA02/valorReceita")).text(), QStringLiteral("150"));
}

// The database's own RECEITA_NIVEL: each record's estimate reaches the level-2 class its first
// two digits name; a record of a class RECTAB lacks stays out.
void TestXmlLoa::receitaPeloProcedimentoDaBase()
{
    Loa loa;
    for (const char* sql :
         {"INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('1100.00.0.0.00.00', 'Impostos', 2)",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('1118.00.0.0.00.00', 'Impostos municipais', 4)",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('9500.00.0.0.00.00', 'Deduções do FUNDEB', 2)"})
        loa.base.exec(QString::fromLatin1(sql));
    TableSeed seed(loa.base);
    for (const auto& [ficha, codre, totor] : {std::tuple{1, "1118.01.1.1.00.00", "1000.40"},
                                              {2, "1121.01.0.1.00.00", "200.20"},
                                              {3, "9517.18.01.2.1.00", "-240.50"},
                                              {4, "1321.00.1.1.00.00", "70.00"}})
        seed.revenueSheet(ficha, codre, {{"TOTOR", totor}});
    const QDomElement anexo01 = raiz(loa.gera()).firstChildElement(QStringLiteral("anexo01"));
    QCOMPARE(anexo01.firstChildElement(QStringLiteral("receitaTributaria")).text(), QStringLiteral("1201"));
    QCOMPARE(anexo01.firstChildElement(QStringLiteral("deducaoTransferenciasFundeb")).text(), QStringLiteral("240"));
    QCOMPARE(anexo01.firstChildElement(QStringLiteral("receitaPatrimonial")).text(), QStringLiteral("0"));
}

// What the binding promises beyond the document: amounts read back as written, the functions
// without element, and collections created only when reached.
void TestXmlLoa::ligacao()
{
    QDomDocument doc;
    const XmlRemessaLoa remessa(doc.appendChild(doc.createElement(QStringLiteral("remessa"))).toElement());
    const XmlUnidadeA09Tipo unidade = remessa.anexo09().itens().add().unidades().add();
    unidade.setValorFuncao(22, 3000000000LL);
    unidade.setValorFuncao(0, -8);
    QCOMPARE(unidade.valorFuncao(22), 3000000000LL);
    QCOMPARE(unidade.valorFuncao(0), -8LL);
    QCOMPARE(unidade.nome(), QStringLiteral("unidadeA09"));
    QCOMPARE(filhos(doc.documentElement()), QStringList{"anexo09"});
    QCOMPARE(filhos(remessa.anexo09().elemento()), QStringList{"orgaosA09"});

    QCOMPARE(XmlUnidadeA09Tipo::funcaoDoCodigo(QStringLiteral("01")), 0);
    QCOMPARE(XmlUnidadeA09Tipo::funcaoDoCodigo(QStringLiteral("28")), 22);
    QCOMPARE(XmlUnidadeA09Tipo::nomeDaFuncao(22), QStringLiteral("valorFuncaoEncargosEspeciais"));
    for (const char* semElemento : {"02", "03", "05", "07", "21", "99", "1", ""})
        QCOMPARE(XmlUnidadeA09Tipo::funcaoDoCodigo(QLatin1String(semElemento)), -1);
    for (int f = 0; f < XmlUnidadeA09Tipo::kFuncoes; ++f)
        QCOMPARE(XmlUnidadeA09Tipo::funcaoDoCodigo(XmlUnidadeA09Tipo::codigoDaFuncao(f)), f);
}

QTEST_GUILESS_MAIN(TestXmlLoa)
#include "tst_XmlLoa.moc"
