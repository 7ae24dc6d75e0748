// The court text files that sum the movements themselves, compared byte for byte on the demo
// municipality with what their code wrote when the references were recorded: the expense execution
// (A1D_), for the consolidated entity and for the chamber (whose blank court codes fill the log), and
// the revenue execution (A1R_), for the consolidated entity (every deduction) and for an entity
// whose records have none.
// Making a writer faster must not move one byte; when a change of this kind fails here, the change
// is wrong, not the reference.
//
// Recording the references (after a rule was mended on purpose, or the demo data was rebuilt):
//   cd build && BRUX_REGENERATE_GOLDEN=1 BRUX_FIGURAS_TODAS=1 ctest -R FigurasArquivos
// writes tests/export/text/figuras/<prefix>/<year><bimester>_<entity>.TXT and its log; check them
// with git diff before committing.
//
// ctest runs the exercise 2021; with BRUX_FIGURAS_TODAS set, every exercise 2019 to 2022. Each runs
// the bimesters 1, 3 and 6.
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/GerarAnexo01Despesa.h"
#include "export/text/GerarAnexo01Receita.h"
#include "export/text/ListaArquivos.h"
#include "schema/DemoDatabase.h"
#include "support/DemoExercises.h"
#include "support/GoldenFile.h"
#include "support/ProgramNames.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QTest>

#include <initializer_list>
#include <memory>

namespace {

// The scale of the demo: every classification of the year carries movements.
constexpr double kEscala = 0.2;

} // namespace

class TestFigurasArquivos : public QObject
{
    Q_OBJECT

    // The generators run under the names the program takes at start-up.
    const ProgramNames m_programa;

private slots:
    void initTestCase();
    void anexo01Despesa_data();
    void anexo01Despesa();
    void anexo01Receita_data();
    void anexo01Receita();

private:
    static void casos(std::initializer_list<int> empresas);
    // Writes the file of `prefixo` for the current case and compares it and its log with the
    // references.
    void confere(const QString& prefixo, EscritorArquivo& escritor);

    std::unique_ptr<DemoExercises> m_exercicios;
};

void TestFigurasArquivos::initTestCase()
{
    m_exercicios = std::make_unique<DemoExercises>(kEscala);
}

void TestFigurasArquivos::casos(std::initializer_list<int> empresas)
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<int>("empresa");
    for (int ano : DemoExercises::years())
        for (int bimestre : {1, 3, 6})
            for (int empresa : empresas)
                QTest::addRow("%d %d %04d", ano, bimestre, empresa) << ano << bimestre << empresa;
}

void TestFigurasArquivos::confere(const QString& prefixo, EscritorArquivo& escritor)
{
    QFETCH(int, ano);
    QFETCH(int, bimestre);
    QFETCH(int, empresa);
    RecordingDialogSeam seam;
    TestFolder saida;
    CourtTextFile arquivo;
    arquivo.m_clock = [ano] { return QDateTime(QDate(ano + 1, 1, 10), QTime(9, 7, 3)); };
    ListaArquivos lista;
    ContextoEscritor::Ligacoes ligacoes;
    ligacoes.conexao = &m_exercicios->db(ano);
    ligacoes.arquivo = &arquivo;
    ligacoes.lista = &lista;
    IdentidadeCabecalho identidade;
    identidade.tipo = QStringLiteral("O");
    identidade.codOrgao = QStringLiteral("000%1").arg(empresa);
    identidade.nomeOrgao = DemoDatabase::clientName();
    identidade.empresa = empresa;
    EscolhasGeracao escolhas;
    escolhas.vLocal = saida.path();
    ContextoEscritor ctx(ligacoes, PeriodoAnexo::doBimestre(ano, bimestre, 2 * bimestre), identidade, escolhas);
    escritor.gera(ctx);

    const QString codigo = prefixo + QStringLiteral("%1%2").arg(ano).arg(bimestre, 2, 10, QLatin1Char('0'));
    const QString ref = QStringLiteral("export/text/figuras/%1/%2%3_%4")
                            .arg(prefixo)
                            .arg(ano)
                            .arg(bimestre, 2, 10, QLatin1Char('0'))
                            .arg(empresa, 4, 10, QLatin1Char('0'));
    const QDir pasta(saida.path());
    QVERIFY(GoldenFile::matches(DemoExercises::read(pasta.filePath(codigo + QStringLiteral(".TXT"))),
                                ref + QStringLiteral(".TXT")));
    QVERIFY(GoldenFile::matches(
        DemoExercises::read(pasta.filePath(QStringLiteral("log_erro_") + codigo + QStringLiteral(".dat"))),
        ref + QStringLiteral("_log.dat")));
}

void TestFigurasArquivos::anexo01Despesa_data()
{
    casos({0, 2});
}

void TestFigurasArquivos::anexo01Despesa()
{
    GerarAnexo01Despesa escritor;
    confere(QStringLiteral("A1D_"), escritor);
}

void TestFigurasArquivos::anexo01Receita_data()
{
    casos({0, 3});
}

void TestFigurasArquivos::anexo01Receita()
{
    GerarAnexo01Receita escritor;
    confere(QStringLiteral("A1R_"), escritor);
}

QTEST_GUILESS_MAIN(TestFigurasArquivos)
#include "tst_FigurasArquivos.moc"
