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
#include "export/xml/XmlContasAnuais.h"
#include "platform/SqlConnection.h"
#include "schema/DemoDatabase.h"
#include "support/DemoExercises.h"
#include "support/GoldenFile.h"
#include "support/RecordingDialogSeam.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The scale of the annex figures: every section and list carries amounts.
constexpr double kEscala = 0.2;

QList<int> meses()
{
    return DemoExercises::all() ? QList<int>{1, 3, 6, 12} : QList<int>{3, 12};
}

} // namespace

class TestFigurasDocumentos : public QObject
{
    Q_OBJECT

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
    QTemporaryDir saida, dados;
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
    QTemporaryDir saida, dados;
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
    ContextoEscritor ctx(ligacoes, PeriodoGeracao::doBimestre(QString::number(ano), (mes + 1) / 2, mes), identidade,
                         escolhas);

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
