// The documents that read the movements without an annex table in between, compared byte for byte on
// the demo municipality with what their code wrote when the references were recorded: the annual
// accounts ("Contas_Anuais.XML") and the court's monthly annex 14 pair. Making them faster must not
// move one byte; when a change of this kind fails here, the change is wrong, not the reference.
//
// Recording the references (after a rule was mended on purpose, or the demo data was rebuilt):
//   cd build && BRUX_REGENERATE_GOLDEN=1 BRUX_FIGURAS_TODAS=1 ctest -R FigurasDocumentos
// writes tests/annexes/figuras/CONTAS_ANUAIS/<year>.XML and tests/annexes/figuras/ANEXO14/<year><month>_*;
// check them with git diff before committing.
//
// ctest runs the exercise 2021 (the annual accounts and annex 14 of March and December); with
// BRUX_FIGURAS_TODAS set, every exercise 2019 to 2022 and annex 14 of January, March, June and December.
#include "app/XmlDataPacketStore.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/GerarAnexo14.h"
#include "export/text/ListaArquivos.h"
#include "export/xml/BalancoPatrimonial.h"
#include "export/xml/XmlContasAnuais.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"
#include "schema/DemoDatabase.h"
#include "support/DemoExercises.h"
#include "support/DocumentValues.h"
#include "support/GoldenFile.h"
#include "support/ProgramNames.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QDomDocument>
#include <QTest>

#include <memory>

namespace {

// The scale of the annex figures: every section and list carries amounts.
constexpr double kEscala = 0.2;

QList<int> meses()
{
    return DemoExercises::all() ? QList<int>{1, 3, 6, 12} : QList<int>{3, 12};
}

// The balance sheet's "(-)" lines, which take their group's amount down.
bool reduz(const QString& linha)
{
    for (const char* r :
         {"Depreciacao", "Amortizacao", "ReducaoValorRecuperavel", "AjustePerdas", "AcoesCotasTesouraria",
          "AjustesAvaliacaoPatrimonialDiminuicao", "AjustesExerciciosAnterioresPerda"})
        if (linha.contains(QLatin1String(r)))
            return true;
    return false;
}

// What the stored balance-sheet statements hold negative on lines other than the "(-)" ones, in the
// assets and in the liabilities and equity of one exercise ("1" or "2"). The document writes each as
// 0.00, an amount negative only by an error of the ledger (a liability with a debit balance), so each
// side of it stands higher by its own.
std::pair<double, double> negativosPorErro(XmlDataPacketStore& store, const QString& pasta, const QString& exercicio)
{
    std::map<QString, ClientDataSet> pacotes;
    for (const BalancoPatrimonial::Pacote& p : BalancoPatrimonial::pacotes())
        store.loadXmlDb(pacotes[p.tipo], pasta + QLatin1Char('/') + p.nome);
    double ativo = 0, passivo = 0;
    for (const LinhaBloco& l : BalancoPatrimonial::blocos().front().linhas)
        for (const ValorBloco& v : l.valores) {
            if (l.campo.isEmpty() || l.redutora || v.registro.exercicio != exercicio)
                continue;
            ClientDataSet& d = pacotes[v.registro.tipo];
            for (d.first(); !d.eof(); d.next())
                if (d.field(QStringLiteral("ENTIDADE")).asString() == QLatin1String("0") &&
                    d.field(QStringLiteral("TIPO_REGISTRO")).asString() == v.registro.tipo &&
                    d.field(QStringLiteral("EXERCICIO")).asString() == exercicio && d.field(l.campo).asFloat() < 0)
                    (l.nota.startsWith(QLatin1String("notaA")) ? ativo : passivo) -= d.field(l.campo).asFloat();
        }
    return {ativo, passivo};
}

// The net of other destinations of resources the stored financial-balance statements hold for the
// consolidated entity in one exercise ("Atual" or "Anterior"): their revenue, less its deductions, less
// their expense.
double outrasDestinacoes(XmlDataPacketStore& store, const QString& pasta, const QString& exercicio)
{
    const QString doExercicio = exercicio == QLatin1String("Atual") ? QStringLiteral("1") : QStringLiteral("2");
    double liquido = 0;
    const struct
    {
        const char* pacote;
        const char* campo;
    } partes[] = {{"BF_ANEXO13_INGR.XML", "VL_RECORC_OUTRAS_DEST_RECUR"},
                  {"BF_ANEXO13_DISP.XML", "VL_DESORC_OUTRAS_DEST_RECUR"}};
    for (const auto& p : partes) {
        ClientDataSet cds;
        store.loadXmlDb(cds, pasta + QLatin1Char('/') + QLatin1String(p.pacote));
        for (cds.first(); !cds.eof(); cds.next()) {
            if (cds.field(QStringLiteral("ENTIDADE")).asString() != QLatin1String("0") ||
                cds.field(QStringLiteral("EXERCICIO")).asString() != doExercicio)
                continue;
            const QString tipo = cds.field(QStringLiteral("TIPO_REGISTRO")).asString();
            const double v = cds.field(QLatin1String(p.campo)).asFloat();
            liquido += tipo == QLatin1String("10") ? v : -v; // 30 the deductions, 20 the expense
        }
    }
    return liquido;
}

QString centavos(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

class TestFigurasDocumentos : public QObject
{
    Q_OBJECT

    // The generators run under the names the program takes at start-up.
    const ProgramNames m_programa;

private slots:
    void initTestCase();
    void contasAnuais_data();
    void contasAnuais();
    void anexo14_data();
    void anexo14();

private:
    std::unique_ptr<DemoExercises> m_exercicios;
};

void TestFigurasDocumentos::initTestCase()
{
    m_exercicios = std::make_unique<DemoExercises>(kEscala);
}

void TestFigurasDocumentos::contasAnuais_data()
{
    QTest::addColumn<int>("ano");
    for (int ano : DemoExercises::years())
        QTest::addRow("%d", ano) << ano;
}

// The whole document of the exercise and its log, run on a fixed day.
void TestFigurasDocumentos::contasAnuais()
{
    QFETCH(int, ano);
    SqlConnection conexao(m_exercicios->db(ano));
    XmlDataPacketStore store(conexao);
    TestFolder saida, dados;
    XmlContasAnuais gerador(nullptr, conexao, &store, dados.path());
    gerador.setExercicio(QString::number(ano));
    gerador.setLocal(saida.path());
    gerador.hoje = [ano] { return QDate(ano + 1, 3, 5); };
    QStringList erros;
    QObject::connect(&gerador, &GeradorXml::onErro,
                     [&](const QString& a, const QString& reg, const QString& campo, const QString& nome,
                         const QString& tabela, int seq, int erro) {
                         erros << QStringList{a, reg, campo, nome, tabela}.join(QLatin1Char('|')) +
                                      QStringLiteral("|%1|%2").arg(seq).arg(erro);
                     });
    QCOMPARE(gerador.geraContasAnuaisXml(), QString());

    // The balance statements balance in both exercises, as an accountant adds them: the balance
    // sheet's assets (less their "(-)" lines) against its liabilities and equity; the financial
    // balance's receipts (revenue less its deductions) against its payments but for the net of other
    // destinations of resources, whose revenue and expense both stay out (its layout has no element
    // for that expense).
    QDomDocument documento;
    QVERIFY(documento.setContent(DemoExercises::read(gerador.arquivo())));
    const QDomElement raiz = documento.documentElement();
    const QDomElement balanco = raiz.firstChildElement(QStringLiteral("anexo14"));
    const QDomElement financeiro = raiz.firstChildElement(QStringLiteral("anexo13"));
    for (const QString& exercicio : {QStringLiteral("Atual"), QStringLiteral("Anterior")}) {
        double ativo = 0, passivo = 0;
        const QMap<QString, double> bp = documentValues(
            balanco.firstChildElement(QStringLiteral("anexoDados14")).firstChildElement(QStringLiteral("blocoAA14")),
            exercicio);
        for (auto l = bp.cbegin(); l != bp.cend(); ++l) {
            const double v = reduz(l.key()) ? -l.value() : l.value();
            (l.key().startsWith(QLatin1String("A")) ? ativo : passivo) += v;
        }
        QVERIFY(ativo > 0 || exercicio == QLatin1String("Anterior"));
        const auto [ativoPorErro, passivoPorErro] = negativosPorErro(
            store, dados.path(), exercicio == QLatin1String("Atual") ? QStringLiteral("1") : QStringLiteral("2"));
        // The demo's ledger leaves no liability with a debit balance, so the document balances to the
        // cent as written.
        QVERIFY2(centavos(ativoPorErro) == QLatin1String("0.00") && centavos(passivoPorErro) == QLatin1String("0.00") &&
                     centavos(ativo) == centavos(passivo),
                 qPrintable(exercicio + QLatin1Char(' ') + centavos(ativo) + QLatin1Char(' ') + centavos(passivo) +
                            QStringLiteral(" (%1 %2)").arg(centavos(ativoPorErro), centavos(passivoPorErro))));

        const double saldo = receiptsLessPayments(financeiro, exercicio);
        const double outras = outrasDestinacoes(store, dados.path(), exercicio);
        QVERIFY2(centavos(saldo) == centavos(-outras),
                 qPrintable(exercicio + QLatin1Char(' ') + centavos(saldo) + QLatin1Char(' ') + centavos(outras)));
    }

    const QString pasta = QStringLiteral("annexes/figuras/CONTAS_ANUAIS/");
    QVERIFY(GoldenFile::matches(DemoExercises::read(gerador.arquivo()), pasta + QStringLiteral("%1.XML").arg(ano)));
    QVERIFY(GoldenFile::matches(erros.join(QLatin1Char('\n')).toUtf8() + '\n',
                                pasta + QStringLiteral("%1_erros.txt").arg(ano)));
}

void TestFigurasDocumentos::anexo14_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    for (int ano : DemoExercises::years())
        for (int mes : meses())
            QTest::addRow("%d %02d", ano, mes) << ano << mes;
}

// The pair of the month for the consolidated entity, its log and the rows it would mark as sent.
void TestFigurasDocumentos::anexo14()
{
    QFETCH(int, ano);
    QFETCH(int, mes);
    RecordingDialogSeam seam;
    TestFolder saida, dados;
    CourtTextFile arquivo;
    arquivo.m_clock = [ano] { return QDateTime(QDate(ano + 1, 1, 10), QTime(9, 7, 3)); };
    ListaArquivos lista;
    ContextoEscritor::Ligacoes ligacoes;
    ligacoes.conexao = &m_exercicios->db(ano);
    ligacoes.arquivo = &arquivo;
    ligacoes.lista = &lista;
    ligacoes.pastaDados = dados.path();
    IdentidadeCabecalho identidade;
    identidade.tipo = QStringLiteral("O");
    identidade.codOrgao = QStringLiteral("0001");
    identidade.nomeOrgao = DemoDatabase::clientName();
    identidade.codJurisdicionada = QStringLiteral("9901");
    identidade.empresaSoftware = QStringLiteral("BRUX 8.0");
    EscolhasGeracao escolhas;
    escolhas.vLocal = saida.path();
    ContextoEscritor ctx(ligacoes, PeriodoAnexo::doBimestre(ano, (mes + 1) / 2, mes), identidade, escolhas);

    GerarAnexo14 anexo14;
    anexo14.gera(ctx);

    const QString m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    const QString a = QString::number(ano);
    const QDir pasta(saida.path());
    const QString ref = QStringLiteral("annexes/figuras/ANEXO14/%1%2_").arg(a, m);
    QVERIFY(GoldenFile::matches(
        DemoExercises::read(pasta.filePath(GerarAnexo14::nomePrincipal(QStringLiteral("9901"), m, a))),
        ref + QStringLiteral("Anexo14.xml")));
    QVERIFY(GoldenFile::matches(
        DemoExercises::read(pasta.filePath(GerarAnexo14::nomeComplementar(QStringLiteral("9901"), m, a))),
        ref + QStringLiteral("DadosComplementares.xml")));
    QVERIFY(
        GoldenFile::matches(DemoExercises::read(pasta.filePath(QStringLiteral("log_erro_") +
                                                               GerarAnexo14::codigoLog(m, a) + QStringLiteral(".dat"))),
                            ref + QStringLiteral("log.dat")));
    // The rows behind the exported elements, sorted.
    QStringList marcadas;
    for (qint64 e : anexo14.remessa().empenhos())
        marcadas << QStringLiteral("empenho %1").arg(e);
    for (const auto& [e, s] : anexo14.remessa().liquidacoes())
        marcadas << QStringLiteral("liquidação %1 %2").arg(e).arg(s);
    for (const auto& [e, s] : anexo14.remessa().pagamentos())
        marcadas << QStringLiteral("pagamento %1 %2").arg(e).arg(s);
    for (qint64 r : anexo14.remessa().receitas())
        marcadas << QStringLiteral("receita %1").arg(r);
    marcadas.sort();
    QVERIFY(GoldenFile::matches(marcadas.join(QLatin1Char('\n')).toUtf8() + '\n', ref + QStringLiteral("remessa.txt")));
}

QTEST_GUILESS_MAIN(TestFigurasDocumentos)
#include "tst_FigurasDocumentos.moc"
