#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/rreo/MontaAnexo11.h"
#include "annexes/rreo/MontaAnexo9.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

using regras::Coluna;
using regras::Condicao;
using regras::Regra;
using regras::ValorRegra;

// Every catalogue whose lines are rules, with the kinds of rule its lines are asked for, the layouts
// and states it chooses lines by, the rule of a line (regraDoTipo, unless the catalogue keeps its
// rules beside the statements its module still runs) and the hand-written statement the rule must
// equal, where there is one (the statement the module still runs, or the one the rule replaced).
struct CatalogoDeRegras
{
    using Referencia = std::function<QString(const CatalogoAnexo&, const QDate& fim, int codigo, int tipo)>;

    const char* nome;
    std::function<std::unique_ptr<CatalogoAnexo>(const ContextoCatalogo&, const QDate& fim)> cria;
    QVector<int> tipos;
    QStringList layouts;
    QStringList ufs;
    std::function<std::optional<Regra>(const CatalogoAnexo&, int codigo, int tipo)> regra =
        [](const CatalogoAnexo& c, int codigo, int tipo) { return c.regraDoTipo(codigo, tipo); };
    Referencia referencia = [](const CatalogoAnexo& c, const QDate&, int codigo, int tipo) {
        return c.consultaDoTipo(codigo, tipo);
    };
};

const QVector<CatalogoDeRegras>& catalogos()
{
    static const QVector<CatalogoDeRegras> todos = {
        {"RREO 9",
         [](const ContextoCatalogo& c, const QDate& fim) { return std::make_unique<MontaAnexo9>(c, fim); },
         {MontaAnexo9::Receita, MontaAnexo9::Despesa},
         {QStringLiteral("S")},
         {QStringLiteral("SP")},
         [](const CatalogoAnexo& c, int codigo, int tipo) {
             return static_cast<const MontaAnexo9&>(c).regra(codigo, tipo);
         }},
        {"RREO 11",
         [](const ContextoCatalogo& c, const QDate& fim) { return std::make_unique<MontaAnexo11>(c, fim); },
         {MontaAnexo11::Receita, MontaAnexo11::Despesa, MontaAnexo11::Saldo},
         {QStringLiteral("S")},
         {QStringLiteral("SP")},
         [](const CatalogoAnexo& c, int codigo, int tipo) {
             return static_cast<const MontaAnexo11&>(c).regra(codigo, tipo);
         },
         [](const CatalogoAnexo& c, const QDate&, int codigo, int tipo) {
             if (tipo == MontaAnexo11::Saldo)
                 return c.disponivel() ? static_cast<const MontaAnexo11&>(c).saldoAnterior() : QString();
             return c.consultaDoTipo(codigo, tipo);
         }},
    };
    return todos;
}

// The last days of the six bimesters of 2020 and of its first month.
QVector<QDate> fins()
{
    QVector<QDate> datas{QDate(2020, 1, 31)};
    for (int b = 1; b <= 6; ++b)
        datas << QDate(2020, 2 * b, 1).addMonths(1).addDays(-1);
    return datas;
}

// A line's values as its statement (the rule's, or the one given) gives them, in cents by name.
QMap<QString, qint64> pelaConsulta(FbTransaction& tr, const Regra& regra, const QString& texto = {})
{
    const ConsultaSql c = texto.isEmpty() ? regra.consulta() : ConsultaSql{texto, {}};
    FbStatement st(tr, c.sql);
    st.execute(c.valores);
    QMap<QString, qint64> valores;
    if (st.fetch())
        for (const ValorRegra& v : regra.valores)
            valores.insert(v.nome.toUpper(), AnnexModule::centavos(st.value(v.nome.toUpper())));
    return valores;
}

QMap<QString, qint64> emCentavos(const QVariantMap& lidos)
{
    QMap<QString, qint64> valores;
    for (auto i = lidos.begin(); i != lidos.end(); ++i)
        valores.insert(i.key(), AnnexModule::centavos(i.value()));
    return valores;
}

// A value from SQL's three: 1 true, 0 false, -1 unknown.
int tresValores(const std::optional<bool>& v)
{
    return v ? int(*v) : -1;
}

} // namespace

class TestRegrasDosAnexos : public QObject
{
    Q_OBJECT

private slots:
    void consultaIgualALeitura_data();
    void consultaIgualALeitura();
    void condicaoComoOBanco_data();
    void condicaoComoOBanco();
    void execucaoCompartilhaLeituras();
};

void TestRegrasDosAnexos::consultaIgualALeitura_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("demo") << QString();
    QTest::newRow("casos de borda") << QStringLiteral("annexes/engine/fixtures/regras.sql");
    QTest::newRow("anexo 9") << QStringLiteral("annexes/rreo/fixtures/anexo9.sql");
    QTest::newRow("anexo 11") << QStringLiteral("annexes/rreo/fixtures/anexo11.sql");
}

// Every line of every catalogue of rules, for every year, layout, state and period end: the line by
// its statement equals the line by the run's grouped reading, to the cent, and the reading answers
// every line without a statement of its own; where the catalogue keeps its own statement for the
// line, the rule gives what it gives.
void TestRegrasDosAnexos::consultaIgualALeitura()
{
    QFETCH(QString, base);
    TestDatabase db;
    if (base.isEmpty())
        db.seedDemo(2020, {1, 0.5});
    else
        db.loadFixture(base);

    int linhas = 0;
    bool algumValor = false;
    for (const CatalogoDeRegras& catalogo : catalogos())
        for (int ano = 2018; ano <= 2023; ++ano)
            for (const QString& layout : catalogo.layouts)
                for (const QString& uf : catalogo.ufs)
                    for (const QDate& fim : fins()) {
                        ContextoCatalogo contexto;
                        contexto.ano = ano;
                        contexto.layout = layout;
                        contexto.uf = uf;
                        const std::unique_ptr<CatalogoAnexo> c = catalogo.cria(contexto, fim);
                        QVector<QPair<QString, Regra>> regras;
                        QStringList referencias; // the catalogue's own statements, where it keeps them
                        for (const LinhaAnexo& l : c->linhas())
                            for (int tipo : catalogo.tipos)
                                if (const std::optional<Regra> r = catalogo.regra(*c, l.codigo, tipo)) {
                                    regras << qMakePair(QStringLiteral("%1 %2 %3 %4 linha %5 tipo %6")
                                                            .arg(QLatin1String(catalogo.nome))
                                                            .arg(ano)
                                                            .arg(layout + uf, fim.toString(Qt::ISODate))
                                                            .arg(l.codigo)
                                                            .arg(tipo),
                                                        *r);
                                    referencias << catalogo.referencia(*c, fim, l.codigo, tipo);
                                }
                        if (regras.isEmpty())
                            continue;

                        FbTransaction tr(db.db());
                        tr.start();
                        ExecucaoAnexos execucao;
                        QVector<Regra> todas;
                        for (const auto& [nome, r] : regras)
                            todas << r;
                        execucao.prepara(db.db(), tr, todas);
                        const int lidas = execucao.leituras();
                        for (int i = 0; i < regras.size(); ++i) {
                            const auto& [nome, r] = regras.at(i);
                            const QMap<QString, qint64> consulta = pelaConsulta(tr, r);
                            if (!referencias.at(i).isEmpty())
                                QCOMPARE(consulta, pelaConsulta(tr, r, referencias.at(i)));
                            const QMap<QString, qint64> leitura = emCentavos(execucao.valores(db.db(), tr, r));
                            if (consulta != leitura)
                                qWarning() << nome << consulta << leitura;
                            QCOMPARE(leitura, consulta);
                            for (qint64 v : consulta)
                                algumValor = algumValor || v != 0;
                            ++linhas;
                        }
                        QCOMPARE(execucao.leituras(), lidas);
                        tr.rollback();
                    }
    QVERIFY(linhas > 0);
    QVERIFY(algumValor);
}

void TestRegrasDosAnexos::condicaoComoOBanco_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QVariant>("valor");
    const QVector<QVariant> valores{
        QVariant(),           QStringLiteral("2110.00"),  QStringLiteral("9991.01"), QStringLiteral("9511"),
        QStringLiteral("91"), QStringLiteral("1.130.00"), QStringLiteral("N"),       QStringLiteral("N "),
        QStringLiteral("")};
    for (int caso = 0; caso < 6; ++caso)
        for (const QVariant& v : valores)
            QTest::addRow("%d %s", caso, v.isValid() ? qPrintable("'" + v.toString() + "'") : "nulo") << caso << v;
}

// A condition over a row is what the database makes of its SQL, null columns and NOT included.
void TestRegrasDosAnexos::condicaoComoOBanco()
{
    QFETCH(int, caso);
    QFETCH(QVariant, valor);
    const Coluna c = Coluna::CodigoReceita;
    const Condicao prefixos = Condicao::prefixos(c, {"9", "21"}, {"999", "95"});
    const QVector<Condicao> casos{
        prefixos,
        Condicao::nao(prefixos),
        Condicao::prefixos(c, {"_.130"}),
        Condicao::em(c, {"N", "S"}),
        Condicao::ou({Condicao::em(c, {"N"}), Condicao::nao(Condicao::prefixos(c, {"9"}))}),
        Condicao::e({Condicao::nao(Condicao::em(c, {"N"})), Condicao::prefixos(c, {})}),
    };
    const Condicao& condicao = casos.at(caso);

    TestDatabase db;
    FbTransaction tr(db.db());
    tr.start();
    QVariantList valores;
    const QString sql = condicao.sql([](Coluna) { return QStringLiteral("V.C"); }, valores);
    FbStatement st(tr, QStringLiteral("SELECT CASE WHEN ") + sql + QStringLiteral(" THEN 1 WHEN NOT ") + sql +
                           QStringLiteral(" THEN 0 ELSE -1 END FROM (SELECT CAST(? AS VARCHAR(30)) AS C FROM "
                                          "RDB$DATABASE) V"));
    // The condition's values come first in the text, the row's value last.
    st.execute(valores + valores + QVariantList{valor});
    QVERIFY(st.fetch());
    QCOMPARE(tresValores(condicao.avalia([&valor](Coluna) { return valor; })), st.value(0).toInt());
}

// A second annex of a run whose terms the run has read reads nothing more; a term no reading
// covers reads alone, with the same value.
void TestRegrasDosAnexos::execucaoCompartilhaLeituras()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/regras.sql");
    ContextoCatalogo contexto;
    contexto.ano = 2020;
    contexto.layout = QStringLiteral("S");
    const MontaAnexo9 c(contexto, QDate(2020, 6, 30));
    const Regra receita = *c.regra(1, MontaAnexo9::Receita);
    const Regra investimentos = *c.regra(3, MontaAnexo9::Despesa);

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao;
    execucao.prepara(db.db(), tr, {receita});
    const int lidas = execucao.leituras();
    QVERIFY(lidas > 0);
    const QVariantMap primeira = execucao.valores(db.db(), tr, receita);
    execucao.prepara(db.db(), tr, {receita});
    QCOMPARE(execucao.leituras(), lidas);
    QCOMPARE(execucao.valores(db.db(), tr, receita), primeira);
    QCOMPARE(execucao.leituras(), lidas);

    // The expense was not prepared: each of its terms runs its statement.
    const QMap<QString, qint64> sozinha = emCentavos(execucao.valores(db.db(), tr, investimentos));
    QCOMPARE(execucao.leituras(), lidas + 4);
    QCOMPARE(sozinha, pelaConsulta(tr, investimentos));
    QCOMPARE(sozinha.value("DOT_ATUAL"), qint64(620000));
    QCOMPARE(sozinha.value("DEMP_ACUMULADA"), qint64(55000));
}

QTEST_MAIN(TestRegrasDosAnexos)
#include "tst_RegrasDosAnexos.moc"
