#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/rreo/MontaAnexo11.h"
#include "annexes/rreo/MontaAnexo9.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

using regras::Coluna;
using regras::Condicao;
using regras::Regra;
using regras::ValorRegra;

// Annex 9's lines as statements written by hand, apart from the rules: what each of its rules must
// give, to the cent.
// Credit-operation revenue: the records of codes 21..., not extra-budget.
const char* const kContaCredito = "Y.EXTRA = 'N' AND (Y.CODRE LIKE '21%') ";
// The deduction records of those codes: codes 9... other than 999..., 95... and 97....
const char* const kContaDeducao = "Y.EXTRA = 'N' AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND "
                                  "(Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ";
// 2019 counted credit revenue only from the credit groups' resource sources.
const char* const kFonteCredito2019 =
    "AND (Y.FONTE_STN LIKE '_.130%' OR Y.FONTE_STN LIKE '_.230%' OR Y.FONTE_STN LIKE '_.920%' ) ";

QString noAlias(const char* condicao, const QString& alias)
{
    return QString::fromLatin1(condicao).replace(QStringLiteral("Y."), alias + QLatin1Char('.'));
}

QString receitaAMao(int ano, const QDate& dataFim)
{
    // The date is the program's own text of a QDate: it cannot break the statement.
    const QString fim = QLatin1Char('\'') + dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
    const QString fonteY = ano == 2019 ? QString::fromLatin1(kFonteCredito2019) : QString();
    const QString fonteA = ano == 2019 ? noAlias(kFonteCredito2019, QStringLiteral("A")) : QString();
    const QString credito = QString::fromLatin1(kContaCredito);
    const QString deducao = QString::fromLatin1(kContaDeducao);

    // Both row sets are kept whole (UNION ALL): two deductions of one record against two credit
    // records may carry the same amounts, and each counts.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS ( ") +
           // The credit-operation records.
           QStringLiteral("SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Z.FICHA = A.FICHA AND ") +
           credito + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ALTERACAO, "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Z.FICHA = A.FICHA AND ") +
           credito + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A WHERE A.EXTRA = 'N' AND (A.CODRE LIKE '21%') ") +
           fonteA +
           QStringLiteral("GROUP BY A.FICHA "
                          "UNION ALL ") +
           // Their deductions: the deduction record A against the credit record B.FICHA it reduces.
           QStringLiteral("SELECT A.FICHA, SUM(B.VALOR) AS VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ "
                          "WHERE Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA AND (X.CODRE LIKE '21%') AND ") +
           deducao + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ALTERACAO, "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ "
                          "WHERE Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND (X.CODRE LIKE '21%') AND ") +
           deducao + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A "
                          "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
                          "WHERE C.EXTRA = 'N' AND (C.CODRE LIKE '21%') "
                          "AND (A.CODRE LIKE '9%') AND (A.CODRE NOT LIKE '999%') AND (A.CODRE NOT LIKE '95%') "
                          "AND (A.CODRE NOT LIKE '97%') ") +
           fonteA +
           QStringLiteral("GROUP BY A.FICHA, B.FICHA) "
                          "SELECT COALESCE(sum(VALORINICIAL),0) as VlPrevisto, "
                          "COALESCE(sum(VALORINICIAL + ALTERACAO),0) as VlAtualizado, "
                          "COALESCE(sum(ARRECADACAO_ACUMULADA),0) as VlAcumulado FROM PREVISAO_RECEITA");
}

QString despesaAMao(int codigoLinha, const QDate& dataFim)
{
    QString classe;
    switch (codigoLinha) {
    case 3:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.4%%') "); // investments
        break;
    case 4:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.5%%') "); // financial inversions
        break;
    case 5:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.6%') "); // debt amortisation
        break;
    default:
        return {};
    }
    const QString fim = QLatin1Char('\'') + dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
    // The records' class is the federal one where they have it; the commitments' their own.
    const auto doRegistro = [&classe](const char* alias) {
        return QString(classe).replace(QStringLiteral("Y.CATEC_STN"),
                                       QStringLiteral("COALESCE(%1.CATEC_STN, %1.CATEC)").arg(QLatin1String(alias)));
    };
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS ( "
                          "SELECT B.FICHA, COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
                          "SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                          "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE Z.FICHA = B.FICHA AND ") +
           doRegistro("D") + QStringLiteral("AND D.EXTRA = 'N' AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS VLATUALIZADO, "
                          "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
                          "WHERE Y.FICHA = B.FICHA AND D.EXTRA = 'N' AND ") +
           classe + QStringLiteral("AND Y.DATAE + 0 <= ") + fim +
           QStringLiteral("), 0) AS DESPESA_EMP_ACUMULADA "
                          "FROM DESDIS B WHERE ") +
           doRegistro("B") +
           QStringLiteral("AND B.EXTRA = 'N' "
                          "GROUP BY B.FICHA) "
                          "select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA "
                          "from PREVISAO_DESPESA");
}

QString anexo9AMao(const ContextoCatalogo& contexto, const QDate& fim, int codigo, int tipo)
{
    if (tipo == MontaAnexo9::Receita && codigo == 1)
        return receitaAMao(contexto.ano, fim);
    if (tipo == MontaAnexo9::Despesa)
        return despesaAMao(codigo, fim);
    return {};
}

// Every catalogue whose lines are rules, with the kinds of rule its lines are asked for, the layouts
// and states it chooses lines by, the rule of a line (regraDoTipo, unless the catalogue keeps its
// rules beside the statements its module still runs) and, where there is one, a statement written by
// hand for a line that the line's rule must equal (the statement the module still runs, or the one
// the rule replaced).
struct CatalogoDeRegras
{
    using Referencia =
        std::function<QString(const ContextoCatalogo&, const CatalogoAnexo&, const QDate& fim, int codigo, int tipo)>;

    const char* nome;
    std::function<std::unique_ptr<CatalogoAnexo>(const ContextoCatalogo&, const QDate& fim)> cria;
    QVector<int> tipos;
    QStringList layouts;
    QStringList ufs;
    std::function<std::optional<Regra>(const CatalogoAnexo&, int codigo, int tipo)> regra =
        [](const CatalogoAnexo& c, int codigo, int tipo) { return c.regraDoTipo(codigo, tipo); };
    Referencia referencia = [](const ContextoCatalogo&, const CatalogoAnexo&, const QDate&, int, int) {
        return QString();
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
         [](const CatalogoAnexo& c, int codigo, int tipo) { return c.regraDoTipo(codigo, tipo); },
         [](const ContextoCatalogo& contexto, const CatalogoAnexo&, const QDate& fim, int codigo, int tipo) {
             return anexo9AMao(contexto, fim, codigo, tipo);
         }},
        {"RREO 11",
         [](const ContextoCatalogo& c, const QDate& fim) { return std::make_unique<MontaAnexo11>(c, fim); },
         {MontaAnexo11::Receita, MontaAnexo11::Despesa, MontaAnexo11::Saldo},
         {QStringLiteral("S")},
         {QStringLiteral("SP")},
         [](const CatalogoAnexo& c, int codigo, int tipo) {
             return static_cast<const MontaAnexo11&>(c).regra(codigo, tipo);
         },
         [](const ContextoCatalogo&, const CatalogoAnexo& c, const QDate&, int codigo, int tipo) {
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
    const BoundSql c = texto.isEmpty() ? regra.consulta() : BoundSql{texto, {}};
    FbStatement st(tr, c.sql);
    st.execute(c.values);
    QMap<QString, qint64> valores;
    if (st.fetch())
        for (const ValorRegra& v : regra.valores)
            valores.insert(v.nome.toUpper(), Money::cents(st.value(v.nome.toUpper())));
    return valores;
}

QMap<QString, qint64> emCentavos(const QVariantMap& lidos)
{
    QMap<QString, qint64> valores;
    for (auto i = lidos.begin(); i != lidos.end(); ++i)
        valores.insert(i.key(), Money::cents(i.value()));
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
    void somaDeMovimentosSoDasFichasPedidas();
    void condicaoDosMovimentosLeAFicha();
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
// every line without a statement of its own; where a line has a statement written by hand, the rule
// gives what it gives.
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
                        QStringList referencias; // the statements written by hand, where there are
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
                                    referencias << catalogo.referencia(contexto, *c, fim, l.codigo, tipo);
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
    const Regra receita = *c.regraDoTipo(1, MontaAnexo9::Receita);
    const Regra investimentos = *c.regraDoTipo(3, MontaAnexo9::Despesa);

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

// A reading sums the movements a condition admits only on the sheets whose terms ask for them: a
// term that asks for them on another sheet the reading holds is not answered from that sum.
void TestRegrasDosAnexos::somaDeMovimentosSoDasFichasPedidas()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/regras.sql");
    ContextoCatalogo contexto;
    contexto.ano = 2020;
    contexto.layout = QStringLiteral("S");
    const MontaAnexo9 c(contexto, QDate(2020, 12, 31));

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao;
    execucao.prepara(db.db(), tr, {*c.regraDoTipo(3, MontaAnexo9::Despesa), *c.regraDoTipo(5, MontaAnexo9::Despesa)});
    // The sheets are read once for their appropriations, changes and commitments.
    QCOMPARE(execucao.leituras(), 1);
    // The amortisation sheet 23 holds a commitment of the investments' class.
    const Condicao amortizacao =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {"N"}), Condicao::prefixos(Coluna::ClasseDespesa, {"4.6"})});
    Regra cruzada;
    cruzada.ate = QDate(2020, 12, 31);
    cruzada.valores = {
        {QStringLiteral("EMPENHADO"),
         {{regras::Origem::Empenho, Condicao::e({amortizacao, Condicao::prefixos(Coluna::ClasseEmpenho, {"4.4"})})}}}};
    const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, cruzada));
    QCOMPARE(execucao.leituras(), 2);
    QCOMPARE(lidos, pelaConsulta(tr, cruzada));
    QCOMPARE(lidos.value("EMPENHADO"), qint64(15000));
}

// A condition that mixes the sheet's entity with the commitment's class is the movements' part of the
// reading, and reads the entity from the sheet's row; each origin of the commitments sums what its
// statement sums, and the cash book's opening entries by the account's source too.
void TestRegrasDosAnexos::condicaoDosMovimentosLeAFicha()
{
    TestDatabase db;
    db.loadFixture("annexes/rreo/fixtures/anexo11.sql");
    const Condicao cruzada = Condicao::ou(
        {Condicao::em(Coluna::TipoEntidadeDespesa, {"8"}), Condicao::prefixos(Coluna::ClasseRestos, {"4.4"})});
    Regra r;
    r.ate = QDate(2020, 12, 31);
    r.valores = {{QStringLiteral("LIQUIDADO"), {{regras::Origem::Liquidacao, cruzada}}},
                 {QStringLiteral("PAGO"), {{regras::Origem::Pagamento, cruzada}}},
                 {QStringLiteral("EMPENHADO"), {{regras::Origem::Empenho, cruzada}}},
                 {QStringLiteral("ABERTURA"),
                  {{regras::Origem::SaldoAbertura, Condicao::nao(Condicao::prefixos(Coluna::FonteConta, {"9"}))}}}};

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao;
    execucao.prepara(db.db(), tr, {r});
    const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, r));
    QCOMPARE(lidos, pelaConsulta(tr, r));
    for (const char* nome : {"LIQUIDADO", "EMPENHADO"})
        QVERIFY2(lidos.value(nome) != 0, nome);
}

QTEST_MAIN(TestRegrasDosAnexos)
#include "tst_RegrasDosAnexos.moc"
