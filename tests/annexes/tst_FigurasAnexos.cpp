// The stored rows of every annex on the demo municipality, compared to the cent with the rows the
// annex code stored when the references were recorded. Making an annex faster must not move one of
// its figures: when a change of this kind fails here, the change is wrong, not the reference.
//
// Recording the references (after a rule was mended on purpose, or the demo data was rebuilt):
//   cd build && BRUX_REGENERATE_GOLDEN=1 BRUX_FIGURAS_TODAS=1 ctest -R FigurasAnexos
// writes tests/annexes/figuras/<annex>/<year>_<layout>_<state>.txt; check them with git diff before
// committing. When the demo is rebuilt while an annex is being made faster, record them with the annex
// code of main instead (scripts/grava-figuras-anexos.sh), then run the test on the faster code.
//
// What the whole matrix covers: the exercises 2019 to 2022 of the demo at scale kEscala (each with the previous
// exercise beside it), every annex module that computes from the movements, the national layout and
// the layout of each state court the annexes know, RREO bimesters 1, 3 and 6 (annex 3 the months
// 02, 06 and 12), the RGF four-monthly periods and the six-monthly ones, and the RGF entity kinds.
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "annexes/rgf/RgfAnexo3.h"
#include "annexes/rgf/RgfAnexo4.h"
#include "annexes/rgf/RgfAnexo5.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/RreoAnexo1.h"
#include "annexes/rreo/RreoAnexo11.h"
#include "annexes/rreo/RreoAnexo12.h"
#include "annexes/rreo/RreoAnexo3.h"
#include "annexes/rreo/RreoAnexo4.h"
#include "annexes/rreo/RreoAnexo6.h"
#include "annexes/rreo/RreoAnexo7.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "annexes/rreo/RreoAnexo9.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/AnnexRequest.h"
#include "support/GoldenFile.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

// Small enough for every submission's run, large enough that the annexes' lines carry amounts.
constexpr double kEscala = 0.2;
constexpr int kPrimeiroAno = 2019;
constexpr int kUltimoAno = 2022;

// The whole matrix when BRUX_FIGURAS_TODAS is set: every year, layout and state, minutes of work, run
// by hand before and after a change to an annex. Otherwise the part ctest runs, which every annex
// still crosses: the national layout of 2021 (the first year of the rules of 2021), every period.
bool todas()
{
    return qEnvironmentVariableIsSet("BRUX_FIGURAS_TODAS");
}

int primeiroAno()
{
    return todas() ? kPrimeiroAno : 2021;
}

int ultimoAno()
{
    return todas() ? kUltimoAno : 2021;
}

// The state courts whose layouts the annexes define.
const QStringList kEstados = {QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("PI"),
                              QStringLiteral("RO"), QStringLiteral("RS"), QStringLiteral("SP")};

// One exercise's database with the previous exercise's beside it, and the service the fiscal-management
// annexes compute RREO annex 3 through.
struct Ambiente
{
    Ambiente(FbDatabase& atual, FbDatabase& anterior, int ano)
        : db(atual), dbAnterior(anterior), conexao(atual), conexaoAnterior(anterior), ano(ano)
    {
        registraAnexosRreo(servico);
        registraAnexosRgf(servico);
    }
    FbDatabase& db;
    FbDatabase& dbAnterior;
    SqlConnection conexao;
    SqlConnection conexaoAnterior;
    ServicoAnexos servico;
    int ano;
};

// A run of one annex for one layout and period. RREO periods are bimesters "1" .. "6"; RGF periods
// are "Q1" .. "Q3" (four-monthly) or "S1", "S2" (six-monthly), RGF annexes 1 and 5 also name the
// entity kind ("12E", "E").
using Execucao = std::function<ResultadoAnexo(Ambiente& a, const QString& layout, const QString& periodo)>;

struct Caso
{
    QString nome;
    QStringList tabelas;
    QStringList periodos;
    bool estadual = true; // whether the annex has a layout parameter (then also run for every state)
    Execucao executa;
};

QDate inicioBimestre(int ano, const QString& b)
{
    return QDate(ano, 2 * b.toInt() - 1, 1);
}

QDate fimBimestre(int ano, const QString& b)
{
    return QDate(ano, 2 * b.toInt(), 1).addMonths(1).addDays(-1);
}

// "Q2" → {"2", "N"}, "S1" → {"1", "S"}.
QPair<QString, QString> periodoRgf(const QString& p)
{
    return {p.mid(1), p.startsWith(QLatin1Char('S')) ? QStringLiteral("S") : QStringLiteral("N")};
}

const QStringList kBimestres = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6")};
const QStringList kPeriodosRgf = {QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"),
                                  QStringLiteral("S1"), QStringLiteral("S2")};

// The request of a bimonthly annex of bimester `b` ("1" .. "6") of the exercise, in the layout; with the
// previous exercise's connection when `comAnterior`.
PedidoAnexo doBimestre(Ambiente& a, const QString& b, const QString& layout, bool comAnterior = false)
{
    PedidoAnexo pedido =
        annexRequest(a.conexao, inicioBimestre(a.ano, b), fimBimestre(a.ano, b), b.toInt(), {}, layout);
    if (comAnterior)
        pedido.conexaoAnterior = &a.conexaoAnterior;
    return pedido;
}

// The request of annex 3 of month `mes` ("01" .. "12"), with the previous exercise's connection.
PedidoAnexo doMes(Ambiente& a, const QString& mes, const QString& layout)
{
    PedidoAnexo pedido;
    pedido.conexao = &a.conexao;
    pedido.conexaoAnterior = &a.conexaoAnterior;
    pedido.periodo.mes = mes.toInt();
    pedido.layoutStn = layout;
    return pedido;
}

// The request of a fiscal-management annex with the previous exercise and the annex service.
PedidoAnexo pedidoRgf(Ambiente& a, const QString& layout, const QString& tipoEntidade = QStringLiteral("E"),
                      int mes = 12)
{
    return ledgerRequest(a.conexao, &a.conexaoAnterior, &a.servico, {}, layout, tipoEntidade, mes);
}

template <typename Modulo> Execucao rgfDoPeriodo()
{
    return [](Ambiente& a, const QString& layout, const QString& p) {
        const auto [quadrimestre, semestral] = periodoRgf(p);
        Modulo m(pedidoRgf(a, layout), {quadrimestre, semestral});
        return m.executa(false, false);
    };
}

QVector<Caso> casos()
{
    QVector<Caso> c;
    c << Caso{QStringLiteral("RREO1"),
              {QStringLiteral("ANEXO_RREO_01")},
              kBimestres,
              true,
              [](Ambiente& a, const QString& layout, const QString& b) {
                  RreoAnexo1 m(doBimestre(a, b, layout));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RREO3"),
              {QStringLiteral("ANEXO_RREO_03")},
              {QStringLiteral("02"), QStringLiteral("06"), QStringLiteral("12")},
              true,
              [](Ambiente& a, const QString& layout, const QString& mes) {
                  RreoAnexo3 m(doMes(a, mes, layout));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RREO4"),
              {QStringLiteral("ANEXO_RREO_04")},
              kBimestres,
              true,
              [](Ambiente& a, const QString& layout, const QString& b) {
                  RreoAnexo4 m(doBimestre(a, b, layout, true));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RREO6"),
              {QStringLiteral("ANEXO_RREO_06")},
              kBimestres,
              true,
              [](Ambiente& a, const QString& layout, const QString& b) {
                  RreoAnexo6 m(doBimestre(a, b, layout));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RREO7"),
              {QStringLiteral("ANEXO_RREO_07")},
              kBimestres,
              false,
              [](Ambiente& a, const QString&, const QString& b) {
                  RreoAnexo7 m(annexRequest(a.conexao, inicioBimestre(a.ano, b), fimBimestre(a.ano, b), b.toInt()));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RREO8"),
              {QStringLiteral("ANEXO_RREO_08")},
              kBimestres,
              true,
              [](Ambiente& a, const QString& layout, const QString& b) {
                  RreoAnexo8 m(doBimestre(a, b, layout));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RREO9"),
              {QStringLiteral("ANEXO_RREO_09")},
              kBimestres,
              false,
              [](Ambiente& a, const QString&, const QString& b) {
                  RreoAnexo9 m(annexRequest(a.conexao, inicioBimestre(a.ano, b), fimBimestre(a.ano, b), b.toInt()));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RREO11"),
              {QStringLiteral("ANEXO_RREO_11")},
              kBimestres,
              false,
              [](Ambiente& a, const QString&, const QString& b) {
                  RreoAnexo11 m(annexRequest(a.conexao, inicioBimestre(a.ano, b), fimBimestre(a.ano, b), b.toInt()));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RREO12"),
              {QStringLiteral("ANEXO_RREO_12")},
              kBimestres,
              true,
              [](Ambiente& a, const QString& layout, const QString& b) {
                  RreoAnexo12 m(doBimestre(a, b, layout));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RGF1"),
              {QStringLiteral("ANEXO_RGF_01")},
              {QStringLiteral("04E"), QStringLiteral("08E"), QStringLiteral("12E"), QStringLiteral("12L"),
               QStringLiteral("12C")},
              true,
              [](Ambiente& a, const QString& layout, const QString& p) {
                  RgfAnexo1 m(pedidoRgf(a, layout, p.mid(2), p.left(2).toInt()));
                  return m.executa(false, false);
              }};
    c << Caso{QStringLiteral("RGF2"), {QStringLiteral("ANEXO_RGF_02")}, kPeriodosRgf, true, rgfDoPeriodo<RgfAnexo2>()};
    c << Caso{QStringLiteral("RGF3"), {QStringLiteral("ANEXO_RGF_03")}, kPeriodosRgf, true, rgfDoPeriodo<RgfAnexo3>()};
    c << Caso{QStringLiteral("RGF4"), {QStringLiteral("ANEXO_RGF_04")}, kPeriodosRgf, true, rgfDoPeriodo<RgfAnexo4>()};
    c << Caso{QStringLiteral("RGF5"),
              {QStringLiteral("ANEXO_RGF_05")},
              {QStringLiteral("E"), QStringLiteral("L"), QStringLiteral("C")},
              true,
              [](Ambiente& a, const QString& layout, const QString& tipo) {
                  RgfAnexo5 m(pedidoRgf(a, layout, tipo));
                  return m.executa(false, false);
              }};
    return c;
}

QString situacao(const ResultadoAnexo& r)
{
    switch (r.situacao()) {
    case ResultadoAnexo::Situacao::Gravado:
        return QStringLiteral("gravado");
    case ResultadoAnexo::Situacao::Calculado:
        return QStringLiteral("calculado");
    case ResultadoAnexo::Situacao::JaGravado:
        return QStringLiteral("já gravado");
    case ResultadoAnexo::Situacao::Recusado:
        return QStringLiteral("recusado: ") + r.texto();
    case ResultadoAnexo::Situacao::Falhou:
        return QStringLiteral("falhou: ") + r.texto();
    }
    return {};
}

// A stored value as the reference keeps it: amounts to the cent, null as "-", text as stored.
QString texto(const FbColumn& coluna, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("-");
    switch (coluna.type) {
    case FbColumn::Numeric:
    case FbColumn::Float:
    case FbColumn::Double: {
        const double d = v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>()
                             ? v.value<Decimal>().toDouble()
                             : v.toDouble();
        const qint64 centavos = std::llround(d * 100);
        return QStringLiteral("%1%2.%3")
            .arg(centavos < 0 ? QStringLiteral("-") : QString())
            .arg(std::llabs(centavos) / 100)
            .arg(std::llabs(centavos) % 100, 2, 10, QLatin1Char('0'));
    }
    case FbColumn::Date:
        return v.toDate().toString(Qt::ISODate);
    case FbColumn::Timestamp:
        return v.toDateTime().toString(Qt::ISODate);
    default:
        return v.toString();
    }
}

// Every row of the table but its generated key: a line of the column names, then one line of values
// per row ("valor|valor|..."), sorted.
QStringList linhasGravadas(FbDatabase& db, const QString& tabela)
{
    TransactionGuard tr(db);
    FbStatement q(tr, QStringLiteral("SELECT * FROM ") + tabela);
    q.execute();
    const QVector<FbColumn>& colunas = q.columns();
    QStringList nomes;
    for (const FbColumn& c : colunas)
        if (!c.name.startsWith(QLatin1String("PK_")))
            nomes << c.name;
    QStringList linhas;
    while (q.fetch()) {
        QStringList campos;
        for (int i = 0; i < colunas.size(); ++i)
            if (!colunas.at(i).name.startsWith(QLatin1String("PK_")))
                campos << texto(colunas.at(i), q.value(i));
        linhas << campos.join(QLatin1Char('|'));
    }
    linhas.sort();
    linhas.prepend(nomes.join(QLatin1Char('|')));
    return linhas;
}

// The state whose court's layout the annexes read (CADCLI.EST), committed.
void defineUf(FbDatabase& db, const QString& uf)
{
    TransactionGuard tr(db);
    FbStatement q(tr, QStringLiteral("UPDATE CADCLI SET EST = ?"));
    q.execute({uf});
    tr.commit();
}

// Names the first row that differs from the reference, with the layout and table it belongs to, before
// the reference check says how to record it again.
void mostraPrimeiraDiferenca(const QStringList& saida, const QString& arquivo)
{
    QFile f(TestDatabase::testsPath(arquivo));
    if (GoldenFile::regenerating() || !f.open(QIODevice::ReadOnly))
        return;
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QString secao;
    for (int i = 0; i < saida.size(); ++i) {
        if (saida.at(i).startsWith(QLatin1Char('#')))
            secao = saida.at(i);
        const QString antes = i < esperado.size() ? esperado.at(i) : QString();
        if (antes != saida.at(i)) {
            qWarning("%s, depois de \"%s\":\n  referência: %s\n  agora:      %s", qPrintable(arquivo),
                     qPrintable(secao), qPrintable(antes), qPrintable(saida.at(i)));
            return;
        }
    }
}

} // namespace

class TestFigurasAnexos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void figuras_data();
    void figuras();

private:
    void restauraSemente(int ano);

    std::unique_ptr<TestDatabase> m_base;
    std::map<int, FbDatabase*> m_exercicios;
    QString m_ufDemo;
};

void TestFigurasAnexos::initTestCase()
{
    QElapsedTimer t;
    t.start();
    m_base = std::make_unique<TestDatabase>(QStringLiteral("BRUX%1.FDB").arg(ultimoAno()));
    for (int ano = primeiroAno() - 1; ano <= ultimoAno(); ++ano) {
        FbDatabase& db = ano == ultimoAno() ? m_base->db() : m_base->addDatabase(QStringLiteral("BRUX%1.FDB").arg(ano));
        m_base->seedDemo(db, ano, {1, kEscala});
        m_exercicios[ano] = &db;
    }
    m_ufDemo = m_base->scalar(QStringLiteral("SELECT EST FROM CADCLI")).toString();
    // A copy of each seeded file, put back before every case.
    for (const auto& [ano, db] : m_exercicios) {
        const QString arquivo = m_base->filePath(QStringLiteral("BRUX%1.FDB").arg(ano));
        db->detach();
        QVERIFY(QFile::copy(arquivo, arquivo + QStringLiteral(".semente")));
        db->attach(m_base->local(arquivo), m_base->parametros());
    }
    qInfo("demo %d a %d na escala %g em %.1f s", primeiroAno() - 1, ultimoAno(), kEscala, t.elapsed() / 1000.0);
}

// The exercise's database as the demo seeded it: the annexes read what earlier runs stored (annex 12
// the executions of unpaid commitments the demo stores), so every case starts from the same state.
void TestFigurasAnexos::restauraSemente(int ano)
{
    FbDatabase& db = *m_exercicios.at(ano);
    const QString arquivo = m_base->filePath(QStringLiteral("BRUX%1.FDB").arg(ano));
    db.detach();
    QFile::remove(arquivo);
    if (!QFile::copy(arquivo + QStringLiteral(".semente"), arquivo))
        QFAIL(qPrintable(QStringLiteral("não foi possível restaurar ") + arquivo));
    db.attach(m_base->local(arquivo), m_base->parametros());
}

void TestFigurasAnexos::figuras_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    const QVector<Caso> todos = casos();
    for (int i = 0; i < todos.size(); ++i)
        for (int ano = primeiroAno(); ano <= ultimoAno(); ++ano) {
            QList<QPair<QString, QString>> layouts = {{QStringLiteral("S"), m_ufDemo}};
            if (todos.at(i).estadual)
                for (const QString& uf : kEstados)
                    if (todas())
                        layouts << qMakePair(QStringLiteral("N"), uf);
            for (const auto& [layout, uf] : layouts)
                QTest::addRow("%s %d %s %s", qPrintable(todos.at(i).nome), ano, qPrintable(layout), qPrintable(uf))
                    << i << ano << layout << uf;
        }
}

// Each case starts from the seeded databases, so it computes the same alone or after others (the
// fiscal-management annexes store the RREO annex 3 they read of the same layout and state).
void TestFigurasAnexos::figuras()
{
    QFETCH(int, indice);
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    const Caso caso = casos().at(indice);
    restauraSemente(ano);
    restauraSemente(ano - 1);
    FbDatabase& db = *m_exercicios.at(ano);
    RecordingDialogSeam seam;
    Ambiente ambiente(db, *m_exercicios.at(ano - 1), ano);
    defineUf(db, uf);

    QStringList saida;
    for (const QString& periodo : caso.periodos)
        saida << QStringLiteral("# %1: %2").arg(periodo, situacao(caso.executa(ambiente, layout, periodo)));
    for (const QString& tabela : caso.tabelas) {
        saida << QStringLiteral("# ") + tabela;
        saida << linhasGravadas(db, tabela);
    }
    const QString arquivo = QStringLiteral("annexes/figuras/%1/%2_%3_%4.txt").arg(caso.nome).arg(ano).arg(layout, uf);
    mostraPrimeiraDiferenca(saida, arquivo);
    QVERIFY(GoldenFile::matches(saida.join(QLatin1Char('\n')).toUtf8() + '\n', arquivo));
}

QTEST_GUILESS_MAIN(TestFigurasAnexos)
#include "tst_FigurasAnexos.moc"
