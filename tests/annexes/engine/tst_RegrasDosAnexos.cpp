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

// The statements annex 11's lines were written as before they were rules, kept as the reference the
// rules must equal: kind 1 (revenue) gives VlPrevisto, VlAtualizado and VlAcumulado, kind 2
// (expense) DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA, RP_PAGA and NPROCESSADA;
// "" for another line, kind or year.
namespace anexo11 {

const char* const kSemFontes800 =
    "and ((y.fonte_stn not like '_.800%') and (y.fonte_stn not like '_.801%') and (y.fonte_stn not like '_.802%') "
    "and (y.fonte_stn not like '_.803%')) ";
const char* const kFontes755 = "((D.FONTE_STN like '_.755%') OR (D.FONTE_STN like '_.756%'))";
const char* const kEntidadesPrevidencia = "(D.EMPRESA IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 8))";

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

// "(Y.CATEC_STN LIKE 'e1%') OR (Y.CATEC_STN LIKE 'e2%') ..." in parentheses.
QString disjuncao(const QStringList& elementos)
{
    QStringList partes;
    for (const QString& e : elementos)
        partes << QStringLiteral("(Y.CATEC_STN LIKE '") + e + QStringLiteral("%')");
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString condicaoReceita(int ano, int codigo)
{
    const char* const prefixos[][2] = {{"221", "821"}, {"222", "822"}, {"223", "823"}};
    if (codigo >= 2 && codigo <= 4) {
        const char* const* p = prefixos[codigo - 2];
        const QString fim = codigo == 4 && ano <= 2020 ? QString() : QStringLiteral(" ");
        if (ano == 2019)
            return QStringLiteral("and (y.codre like '%1%') and (y.fonte_stn like '1.930%')").arg(s(p[0])) + fim;
        const QString codigos =
            QStringLiteral("and ((y.codre like '%1%') or (y.codre like '%2%')) ").arg(s(p[0]), s(p[1]));
        if (ano == 2020)
            return codigos + QStringLiteral("and (y.fonte_stn like '_.930%')") + fim;
        if (ano == 2021)
            return codigos;
        if (ano == 2022)
            return codigos + s(kSemFontes800);
        return {};
    }
    if (codigo == 5) {
        if (ano == 2019)
            return QStringLiteral("and (y.codre like '1321%') and (y.fonte_stn like '1.930%') ");
        if (ano == 2020 || ano == 2021)
            return QStringLiteral("and (y.codre like '1321%') and (y.fonte_stn like '_.930%') ");
        if (ano == 2022)
            return QStringLiteral("and ((y.codre like '1321%') OR (y.codre like '1329%')) and ((y.fonte_stn like "
                                  "'_.755%') OR (y.fonte_stn like '_.756%')) ");
    }
    return {};
}

QString condicaoDespesa(int ano, int codigo)
{
    if (ano < 2019 || ano > 2022)
        return {};
    const bool fontes755 = ano == 2022;
    switch (codigo) {
    case 8:
        return fontes755 ? QStringLiteral("Y.CATEC_STN LIKE '4.4%' AND ") + s(kFontes755) + QLatin1Char(' ')
                         : QStringLiteral("Y.CATEC_STN LIKE '4.4%' AND (D.FONTE_STN like '_.930%') ");
    case 9:
        if (fontes755)
            return QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND ") + s(kFontes755) + QLatin1Char(' ');
        return ano == 2019 ? QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND (D.FONTE_STN like '_.930%' ) ")
                           : QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND (D.FONTE_STN like '_.930%') ");
    case 10:
        if (fontes755)
            return QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND ") + s(kFontes755) + QLatin1Char(' ');
        return ano == 2019 ? QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND (D.FONTE_STN like '1.930%') ")
                           : QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND (D.FONTE_STN like '_.930%') ");
    case 12:
        if (ano == 2019)
            return QStringLiteral("Y.CATEC_STN LIKE '3%' AND (D.FONTE_STN like '_.930%') AND ") +
                   s(kEntidadesPrevidencia) + QLatin1Char(' ');
        if (ano == 2020)
            return disjuncao(MontaAnexo11::elementosPrevidencia(ano)) +
                   QStringLiteral(" AND (D.FONTE_STN like '_.930%') ") + QStringLiteral(" AND ") +
                   s(kEntidadesPrevidencia) + QLatin1Char(' ');
        if (ano == 2021)
            return QStringLiteral("(") + disjuncao(MontaAnexo11::elementosPrevidencia(ano)) +
                   QStringLiteral(" AND (D.FONTE_STN like '_.930%') ") + QStringLiteral(" AND ") +
                   s(kEntidadesPrevidencia) + QStringLiteral(" or (") + s(kEntidadesPrevidencia) +
                   QStringLiteral(" AND (Y.CATEC_STN LIKE '3.3.91.97%'))) ");
        return QStringLiteral("(") + disjuncao(MontaAnexo11::elementosPrevidencia(ano)) + QStringLiteral(" AND ") +
               s(kFontes755) + QStringLiteral(" ") + QStringLiteral(" AND ") + s(kEntidadesPrevidencia) +
               QStringLiteral(") ");
    default:
        return {};
    }
}

QString consulta(int ano, const QDate& dataFim, int codigoLinha, int codigoTipoRelatorio)
{
    if (ano < 2019 || ano > 2022 || (codigoTipoRelatorio != 1 && codigoTipoRelatorio != 2))
        return {};
    const QString d = QLatin1Char('\'') + dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');

    if (codigoTipoRelatorio == 1) {
        const QString f = condicaoReceita(ano, codigoLinha);
        const auto em = [&f](const char* alias) { return QString(f).replace(QStringLiteral("y."), s(alias)); };
        return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "WHERE Y.EXTRA = 'N' ") +
               f + QStringLiteral("AND Z.DTLAN <= ") + d + QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "WHERE Y.EXTRA = 'N' ") +
               f + QStringLiteral("AND Y.FICHA = A.FICHA ") + QStringLiteral("AND Z.DTLAN <= ") + d +
               QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") + QStringLiteral("FROM RECDIS A ") +
               QStringLiteral("WHERE A.EXTRA = 'N' ") + em("A.") + QStringLiteral("GROUP BY A.FICHA ") +
               QStringLiteral("UNION ALL ") + QStringLiteral("SELECT A.FICHA, ") +
               QStringLiteral("SUM(B.VALOR) VALORINICIAL, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
               em("X.") + QStringLiteral("AND Z.DTLAN <= ") + d +
               QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
               em("X.") + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA ") +
               QStringLiteral("AND Z.dtlan <= ") + d + QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") +
               QStringLiteral("FROM RECDIS A ") +
               QStringLiteral("INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE ") +
               QStringLiteral("INNER JOIN RECDIS C ON C.FICHA = B.FICHA ") + QStringLiteral("WHERE A.EXTRA = 'N' ") +
               em("C.") + QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) ") +
               QStringLiteral("SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                              "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
    }

    const QString f = condicaoDespesa(ano, codigoLinha);
    const QString f1 =
        QString(f).replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
    const QString f2 =
        QString(f)
            .replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC_ANT)"))
            .replace(QStringLiteral("D.FONTE_STN"), QStringLiteral("COALESCE(D.FONTE_STN, Y.FONTE_STN)"));
    const QString f3 = QString(f)
                           .replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"))
                           .replace(QStringLiteral("D."), QStringLiteral("B."));
    const auto onde = [](const QString& condicao) {
        return condicao.trimmed().isEmpty() ? QStringLiteral("1 = 1 ") : condicao;
    };
    const QString pagamentos = QStringLiteral("FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                                              "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ");
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, ") +
           QStringLiteral("COALESCE(SUM(B.DOTAC),0) + COALESCE((SELECT SUM(z.valor) FROM DESALD Z INNER JOIN DESDIS D "
                          "ON D.ficha = Z.ficha WHERE ") +
           onde(f1) + QStringLiteral("AND D.EXTRA = 'N' ") + QStringLiteral("AND Z.DTLAN <= ") + d +
           QStringLiteral("),0) AS vlAtualizado, ") +
           QStringLiteral(
               "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           onde(f) + QStringLiteral(" AND Y.DATAE + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           onde(f) + QStringLiteral(" AND V.DATAE + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_LIQ_ACUMULADA, ") + QStringLiteral("COALESCE((SELECT SUM(V.VALOR) ") +
           pagamentos + onde(f) + QStringLiteral(" AND V.DTLAN + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA, ") + QStringLiteral("COALESCE((SELECT SUM(V.VALOR) ") +
           pagamentos + onde(f2) + QStringLiteral(" AND D.BALCO LIKE '3211%' ") +
           QStringLiteral(" AND D.EXTRA = 'S' ") + QStringLiteral(" AND V.DTLAN + 0 <= ") + d +
           QStringLiteral("),0) AS RP_PAGA ") + QStringLiteral("FROM DESDIS B ") + QStringLiteral("WHERE ") + onde(f3) +
           QStringLiteral(" AND B.EXTRA = 'N' ) ") +
           QStringLiteral("select sum (vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, ") +
           QStringLiteral("SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA, "
                          "SUM(RP_PAGA) AS RP_PAGA ") +
           QStringLiteral(" , SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                          "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA from PREVISAO_DESPESA");
}

// The opening balance of the disposal resources, one row with DOT_ATUAL.
QString saldoAnterior(int ano, const QDate& dataFim)
{
    const QString fontes = ano > 2021 ? QStringLiteral(" AND (D.FONTE_STN LIKE '_.755%' OR D.FONTE_STN LIKE '_.756%') ")
                                      : QStringLiteral(" AND (D.FONTE_STN LIKE '_.930%') ");
    return QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS DOT_ATUAL FROM ORDCAI OD INNER JOIN "
                          "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN = '01.01.") +
           QString::number(dataFim.year()) + QStringLiteral("' ") + fontes +
           QStringLiteral("AND OD.NOME LIKE UPPER('Saldo de Balanco')");
}

} // namespace anexo11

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
         [](const CatalogoAnexo& c, const QDate& fim, int codigo, int tipo) {
             const int ano = c.contexto().ano;
             if (tipo == MontaAnexo11::Saldo)
                 return ano >= 2019 && ano <= 2022 ? anexo11::saldoAnterior(ano, fim) : QString();
             return anexo11::consulta(ano, fim, codigo, tipo);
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
