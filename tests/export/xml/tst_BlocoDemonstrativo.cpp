#include "ContasDeTeste.h"
#include "DemonstrativoDeTeste.h"

#include "export/xml/BalancoFinanceiro.h"
#include "export/xml/BalancoPatrimonial.h"
#include "export/xml/SecaoContasAnuais.h"
#include "export/xml/VariacoesPatrimoniais.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/TransactionGuard.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

// A line in the form of the transcription: "nota|valor@tipo/exercicio,...|campo|extra", where a line
// without a field lists its value elements alone and extra is a fixed note number, "vazia",
// "redutora" (a "(-)" line) or "lista:" with the list, its item and the item's name element.
QString linha(const LinhaBloco& l)
{
    QStringList valores;
    for (const ValorBloco& v : l.valores)
        valores << (l.campo.isEmpty()
                        ? v.elemento
                        : v.elemento + QLatin1Char('@') + v.registro.tipo + QLatin1Char('/') + v.registro.exercicio);
    QString extra;
    if (l.notaFixa)
        extra = QString::number(l.notaFixa);
    else if (l.vazia)
        extra = QStringLiteral("vazia");
    else if (l.redutora)
        extra = QStringLiteral("redutora");
    else if (!l.lista.isEmpty())
        extra = QStringLiteral("lista:") + (l.lista + QStringList{l.nome}).join(QLatin1Char('/'));
    return QStringList{l.nota, valores.join(QLatin1Char(',')), l.campo, extra}.join(QLatin1Char('|'));
}

QStringList transcricao()
{
    QFile f(TestDatabase::testsPath(QStringLiteral("export/xml/fixtures/blocos_demonstrativos.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList emLinhas(const Blocos& blocos)
{
    QStringList r;
    for (const BlocoDemonstrativo& b : blocos) {
        r << QLatin1Char('[') + b.elemento + QLatin1Char(']');
        for (const LinhaBloco& l : b.linhas)
            r << linha(l);
    }
    return r;
}

} // namespace

class TestBlocoDemonstrativo : public QObject
{
    Q_OBJECT

private slots:
    void tabelas();
    void valores();
    void sinais_data();
    void sinais();
};

// The blocks of the three statements, line by line, against their transcription: element names and
// order, the field of each line, the record (type and exercise) of each value, the fixed notes.
void TestBlocoDemonstrativo::tabelas()
{
    const QStringList esperado = transcricao();
    QVERIFY(!esperado.isEmpty());
    const QStringList programa = emLinhas(BalancoFinanceiro::blocos()) + emLinhas(BalancoPatrimonial::blocos()) +
                                 emLinhas(VariacoesPatrimoniais::blocos());
    for (int i = 0; i < qMin(esperado.size(), programa.size()); ++i)
        QCOMPARE(programa.at(i), esperado.at(i));
    QCOMPARE(programa.size(), esperado.size());
}

// The three sections on statements whose every column holds an amount made from its name: each
// value element carries the amount of the field and record its line names (none: "0.00"), and the
// bytes are the reference's.
void TestBlocoDemonstrativo::valores()
{
    Contas c;
    guardaTodos(c.store);
    guardaFontes(c.store, {{"0", "1500", "Recursos Livres", 10.5, 9.25}});
    c.base.exec("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, ORIGEM) VALUES (13, 1000, '1', 3, "
                "'BL13')");

    TransactionGuard tr(c.base.db());
    VuzXmlSaxBuilder xml(c.documento());
    xml.indent().beginTag(QStringLiteral("remessa"));
    BalancoFinanceiro::anexo13(SecaoContasAnuais(c.gerador, xml, tr, QStringLiteral("anexo13")));
    BalancoPatrimonial::anexo14(SecaoContasAnuais(c.gerador, xml, tr, QStringLiteral("anexo14")));
    VariacoesPatrimoniais::anexo15(SecaoContasAnuais(c.gerador, xml, tr, QStringLiteral("anexo15")));
    xml.endTag();
    QVERIFY(
        GoldenFile::matches(xml.texto().toUtf8(), QStringLiteral("export/xml/golden/contas_anuais/anexos_13_15.XML")));

    // What each value element must hold, from the transcription.
    QHash<QString, QString> esperado;
    for (const QString& l : transcricao()) {
        const QStringList partes = l.split(QLatin1Char('|'));
        if (partes.size() < 4 || partes.at(1).isEmpty())
            continue;
        for (const QString& v : partes.at(1).split(QLatin1Char(','))) {
            const QString elemento = v.section(QLatin1Char('@'), 0, 0);
            const QString registro = v.section(QLatin1Char('@'), 1);
            esperado.insert(elemento, partes.at(2).isEmpty()
                                          ? QStringLiteral("0.00")
                                          : quantiaDoNome(partes.at(2), registro.section(QLatin1Char('/'), 0, 0),
                                                          registro.section(QLatin1Char('/'), 1))
                                                .replace(QLatin1Char(','), QLatin1Char('.')));
        }
    }
    QCOMPARE(esperado.size(), 454);
    const QDomDocument doc = analisa(xml.texto().toUtf8());
    int vistos = 0;
    const std::function<void(const QDomElement&)> confere = [&](const QDomElement& pai) {
        for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (esperado.contains(e.tagName())) {
                QCOMPARE(e.tagName() + QLatin1Char('=') + e.text(),
                         e.tagName() + QLatin1Char('=') + esperado.value(e.tagName()));
                ++vistos;
            }
            confere(e);
        }
    };
    confere(doc.documentElement());
    QCOMPARE(vistos, esperado.size());
}

void TestBlocoDemonstrativo::sinais_data()
{
    QTest::addColumn<QString>("pacote");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<double>("quantia");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("esperado");
    // A "(-)" line takes the magnitude of its account, which the ledger keeps negative or as a magnitude.
    QTest::newRow("depreciação") << "BP_ANEXO14_ANC.XML"
                                 << "20"
                                 << "ANCImoDepreExaustAmortBensMove" << -7388289.60
                                 << "valorANCImoDepreciacaoExaustaoAmortizacaoBensMoveisAtual"
                                 << "7388289.60";
    QTest::newRow("depreciação já positiva")
        << "BP_ANEXO14_ANC.XML"
        << "20"
        << "ANCImoDepreExaustAmortBensMove" << 7388289.60 << "valorANCImoDepreciacaoExaustaoAmortizacaoBensMoveisAtual"
        << "7388289.60";
    QTest::newRow("ações em tesouraria") << "BP_ANEXO14_PATLIQ.XML"
                                         << "50"
                                         << "pLAcoesCotasTesouraria" << -500.25 << "valorPLAcoesCotasTesourariaAtual"
                                         << "500.25";
    // Any other line negative only by error: zero.
    QTest::newRow("pessoal a pagar") << "BP_ANEXO14_PC.XML"
                                     << "30"
                                     << "pCPessoalPagar" << -141616.25 << "valorPCPessoalPagarAtual"
                                     << "0.00";
    // The revenue of other destinations and its deduction stay out of the one item of their list, as
    // the expense of other destinations, which the payments have no element for, stays out.
    QTest::newRow("outras destinações") << "BF_ANEXO13_INGR.XML"
                                        << "10"
                                        << "VL_RECORC_OUTRAS_DEST_RECUR" << 1221489.21
                                        << "valorIngressosOutraDestinacaoRecursosAtual"
                                        << "0.00";
    QTest::newRow("dedução de outras destinações")
        << "BF_ANEXO13_INGR.XML"
        << "30"
        << "VL_RECORC_OUTRAS_DEST_RECUR" << 3.5 << "valorDeducaoIngressosOutraDestinacaoRecursosAtual"
        << "0.00";
}

// The amount of one line of the consolidated entity's current exercise as its element shows it.
void TestBlocoDemonstrativo::sinais()
{
    QFETCH(QString, pacote);
    QFETCH(QString, tipo);
    QFETCH(QString, campo);
    QFETCH(double, quantia);
    QFETCH(QString, elemento);
    QFETCH(QString, esperado);
    Contas c;
    guardaTodos(c.store);
    ClientDataSet cds;
    c.store.loadXmlDb(cds, pacote);
    for (cds.first(); !cds.eof(); cds.next())
        if (cds.field(QStringLiteral("ENTIDADE")).asString() == QLatin1String("0") &&
            cds.field(QStringLiteral("TIPO_REGISTRO")).asString() == tipo &&
            cds.field(QStringLiteral("EXERCICIO")).asString() == QLatin1String("1")) {
            cds.edit();
            cds.field(campo).setFloat(quantia);
            cds.post();
        }
    c.store.saveXmlDbVazio(cds, pacote);

    TransactionGuard tr(c.base.db());
    VuzXmlSaxBuilder xml(c.documento());
    xml.beginTag(QStringLiteral("remessa"));
    BalancoFinanceiro::anexo13(SecaoContasAnuais(c.gerador, xml, tr, QStringLiteral("anexo13")));
    BalancoPatrimonial::anexo14(SecaoContasAnuais(c.gerador, xml, tr, QStringLiteral("anexo14")));
    xml.endTag();
    const QDomDocument doc = analisa(xml.texto().toUtf8());
    const QDomNodeList e = doc.elementsByTagName(elemento);
    QCOMPARE(e.size(), 1);
    QCOMPARE(e.at(0).toElement().text(), esperado);
}

QTEST_GUILESS_MAIN(TestBlocoDemonstrativo)
#include "tst_BlocoDemonstrativo.moc"
