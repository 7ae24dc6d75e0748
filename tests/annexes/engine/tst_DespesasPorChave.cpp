#include "annexes/engine/DespesasPorChave.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using Tipo = DespesasPorChave::Tipo;

// One step of a walk, as the run of annexes takes them: a new walk of the commitments up to a day
// (porClasse, with or without the carried commitments' columns, or of every movement of every kind),
// a kind summed up to a day (somaPorClasse), or the walk read again with the carried commitments'
// columns (kColunasDoResto) or with the commitment's month and open balance.
struct Passo
{
    enum Acao { CaminhaTudo, Caminha, CaminhaComOsRestos, Soma, ComOsRestos, ComMesESaldo };
    Acao acao = CaminhaTudo;
    Tipo tipo = Tipo::Empenhos;
    QDate ate;
};

// A text of a line: "~" for a null, else the text and a bar after it, so that trailing blanks count.
QString texto(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QStringLiteral("~") : v.toString() + QLatin1Char('|');
}

QString numero(int n, bool nulo)
{
    return nulo ? QStringLiteral("~") : QString::number(n);
}

// The walk's sums of `tipo`, one text a line, sorted: the commitment's class (its sheet, its texts
// as stored, its accrual month, its year and the sign of its amount), the movement's year and month,
// the payroll's and the minimums' marks, then the cents and how many there were.
QStringList daCaminhada(const DespesasPorChave::PorClasse& p, Tipo tipo)
{
    QMap<QString, std::pair<qint64, qint64>> somas;
    for (const DespesasPorChave::SomaDaClasse& s : p.somas[int(tipo)]) {
        const DespesasPorChave::ClasseDoEmpenho& c = *p.classes.at(size_t(s.classe));
        QStringList linha{QString::number(c.ficha)};
        for (const DespesasPorChave::Texto* t :
             {&c.catec, &c.catecStn, &c.fonteStn, &c.compfrStn, &c.catecAnt, &c.orgaoAnt, &c.anoRef})
            linha << texto(p.texto(*t));
        if (p.colunas & DespesasPorChave::kColunasDoResto)
            for (const DespesasPorChave::Texto* t : {&c.tipoMsc, &c.cfproAnt, &c.tpem, &c.anoResto, &c.vinculo})
                linha << texto(p.texto(*t));
        if (p.colunas & DespesasPorChave::kMesESaldo)
            linha << texto(p.texto(c.saldoAberto)) << numero(c.mesEmpenho, c.mesEmpenho < 0);
        linha << (c.apuracao.isValid() ? QString::number(c.apuracao.year() * 100 + c.apuracao.month())
                                       : QStringLiteral("~"))
              << numero(c.anoEmpenho, c.anoEmpenho < 0) << numero(c.sinal, c.sinal == DespesasPorChave::kSemSinal)
              << numero(s.ano, s.ano < 0) << numero(s.mes, s.mes < 0) << QString::number(s.rd)
              << QString::number(s.fora);
        // A later reading's sums are rows of their own: a line adds them up.
        auto& soma = somas[linha.join(QLatin1Char(' '))];
        soma.first += s.centavos;
        soma.second += s.quantos;
    }
    QStringList linhas;
    for (auto s = somas.cbegin(); s != somas.cend(); ++s)
        linhas << QStringLiteral("%1 = %2/%3").arg(s.key()).arg(s.value().first).arg(s.value().second);
    return linhas;
}

// The same lines by one statement, Firebird grouping the movements of `tipo` joined to their
// commitments: those dated up to the walk's day for the kind (every one where it has none). The
// commitments' own are those dated up to its day and those a movement the walk summed belongs to.
QStringList pelaConsulta(FbTransaction& tr, const DespesasPorChave::PorClasse& p, Tipo tipo)
{
    struct Fonte
    {
        const char* tabela;
        const char* data;
        const char* valor;
    };
    static const Fonte kFontes[] = {
        {"DESPES", "DATAE", "VADEM"}, {"VIEWLIQ", "DATAE", "VADEM"}, {"RATEIO_PAGAMENTO", "DTLAN", "VALOR"}};
    const Fonte& f = kFontes[int(tipo)];
    const QString m = tipo == Tipo::Empenhos ? QStringLiteral("B") : QStringLiteral("A");
    const QString data = m + QLatin1Char('.') + QLatin1String(f.data);
    QStringList textos{"B.CATEC",      "B.CATEC_STN", "B.FONTE_STN",
                       "B.COMPFR_STN", "B.CATEC_ANT", "SUBSTRING(B.CODLO_ANT FROM 1 FOR 4)",
                       "B.ANO_REF"};
    if (p.colunas & DespesasPorChave::kColunasDoResto)
        textos << "B.TIPO_MSC"
               << "B.CFPRO_ANT"
               << "B.TPEM"
               << "B.ANO_RESTO"
               << "(B.VINGRUPO || B.VINCODIGO)";
    if (p.colunas & DespesasPorChave::kMesESaldo)
        textos << "CASE WHEN B.VADEM - B.ANULA - B.SUBEMPENHADO > 0 THEN 'S' "
                  "WHEN B.VADEM - B.ANULA - B.SUBEMPENHADO <= 0 THEN 'N' END";
    QStringList colunas{QStringLiteral("B.FICHA")};
    for (const QString& t : textos)
        colunas << t + QStringLiteral(" || '|'");
    if (p.colunas & DespesasPorChave::kMesESaldo)
        colunas << QStringLiteral("EXTRACT(MONTH FROM B.DATAE)");
    colunas << QStringLiteral("EXTRACT(YEAR FROM B.DT_APURACAO) * 100 + EXTRACT(MONTH FROM B.DT_APURACAO)")
            << QStringLiteral("EXTRACT(YEAR FROM B.DATAE)") << QStringLiteral("SIGN(B.VADEM)")
            << QStringLiteral("EXTRACT(YEAR FROM %1)").arg(data) << QStringLiteral("EXTRACT(MONTH FROM %1)").arg(data)
            << QStringLiteral("IIF(B.TPEM = 'RD' OR R.PKEMP IS NOT NULL, 1, 0)")
            << QStringLiteral("IIF(B.TPEM IS NULL OR B.TPEM = 'RD' OR F.PKEMP IS NOT NULL, 1, 0)");
    QString sql = QStringLiteral("SELECT %1, SUM(%2.%3), COUNT(*) FROM ")
                      .arg(colunas.join(QStringLiteral(", ")), m, QLatin1String(f.valor));
    sql += tipo == Tipo::Empenhos
               ? QStringLiteral("DESPES B")
               : QStringLiteral("%1 A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP").arg(QLatin1String(f.tabela));
    // The payroll's commitment the commitment reinforces, and the one the minimums look for (0 where it
    // names none).
    sql += QStringLiteral(" LEFT JOIN DESPES R ON R.PKEMP = B.PKEMPA AND R.TPEM = 'RD'"
                          " LEFT JOIN DESPES F ON F.PKEMP = COALESCE(B.PKEMPA, 0) AND F.TPEM = 'RD'");
    QVariantList valores;
    if (p.ate[int(tipo)].isValid()) {
        sql += QStringLiteral(" WHERE %1 <= ?").arg(data);
        valores << p.ate[int(tipo)];
        if (tipo == Tipo::Empenhos)
            for (const Tipo movimento : {Tipo::Liquidacoes, Tipo::Pagamentos}) {
                if (!p.lidos[int(movimento)])
                    continue;
                const Fonte& g = kFontes[int(movimento)];
                sql += QStringLiteral(" OR EXISTS (SELECT 1 FROM %1 M WHERE M.PKEMP = B.PKEMP")
                           .arg(QLatin1String(g.tabela));
                if (p.ate[int(movimento)].isValid()) {
                    sql += QStringLiteral(" AND M.%1 <= ?").arg(QLatin1String(g.data));
                    valores << p.ate[int(movimento)];
                }
                sql += QLatin1Char(')');
            }
    }
    QStringList posicoes;
    for (int i = 1; i <= colunas.size(); ++i)
        posicoes << QString::number(i);
    sql += QStringLiteral(" GROUP BY ") + posicoes.join(QStringLiteral(", "));
    FbStatement q(tr, sql);
    q.execute(valores);
    QStringList linhas;
    while (q.fetch()) {
        QStringList linha;
        for (int i = 0; i < colunas.size(); ++i) {
            const QVariant v = q.value(i);
            linha << (v.isNull() ? QStringLiteral("~") : v.toString());
        }
        linhas << QStringLiteral("%1 = %2/%3")
                      .arg(linha.join(QLatin1Char(' ')))
                      .arg(Money::cents(q.value(colunas.size())))
                      .arg(q.value(colunas.size() + 1).toLongLong());
    }
    q.close();
    linhas.sort();
    return linhas;
}

// Commitments whose classification, sources or accrual month are null, an empty text or one with a
// trailing blank; carried commitments' columns and bodies; movements of other years, cancelled out,
// and dated before their commitment; the payroll's commitments (TPEM 'RD', no TPEM, a PKEMPA that
// names one dated later, a null PKEMPA, which the minimums read as commitment 0) and keys spread too
// far apart to be a position, one of them negative.
void casosDeBorda(TestDatabase& base)
{
    TableSeed seed(base);
    seed.part("townHall");
    for (int ficha : {1, 2})
        seed.expenseSheet(ficha, {{"CATEC", "3.1.90.11.00"}});
    const char* empenho = "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, CATEC_STN, FONTE_STN, "
                          "COMPFR_STN, DT_APURACAO, CATEC_ANT, CODLO_ANT, ANO_REF, TIPO_MSC, CFPRO_ANT, ANO_RESTO) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const QVariant n;
    const QList<QVariantList> empenhos{
        // The payroll's commitment 0 makes every commitment without a PKEMPA one the minimums leave out.
        {0, 1, QDate(2020, 1, 2), "10.00", "RD", n, "3.1.90.11.00", "3.1.90.11.01", "1.500", "0000", n, n, n, n, n, n,
         n},
        {1, 1, QDate(2020, 1, 10), "100.00", "OR", 0, "3.1.90.11.00", "3.1.90.11.01", "1.500", "0000",
         QDate(2020, 1, 31), n, "0201", "2020", "ED", n, n},
        {2, 1, QDate(2020, 1, 20), "50.00", "OR", 0, "3.1.90.11.00", "3.1.90.11.01", "1.500", "0000", QDate(2020, 1, 1),
         n, "0201  ", "2020", "E ", n, n},
        {3, 1, QDate(2020, 1, 25), "7.00", "OR", 5, "3.1.90.11.00", "3.1.90.11.01 ", "1.500", "0000",
         QDate(2020, 1, 15), n, "02", n, n, "12.365", n},
        // Commitment 1 but for a trailing blank.
        {9, 1, QDate(2020, 1, 11), "1.00", "OR", 0, "3.1.90.11.00", "3.1.90.11.01 ", "1.500", "0000",
         QDate(2020, 1, 31), n, "0201", "2020", "ED", n, n},
        {4, 1, QDate(2020, 2, 1), "8.00", n, 5, "3.1.90.11.00", n, n, n, n, n, n, n, n, n, n},
        {5, 1, QDate(2020, 3, 1), "9.00", "GL", n, "3.1.90.11.00", n, n, n, n, n, n, n, n, n, n},
        {6, 2, QDate(2019, 12, 15), "30.00", "EX", 2000000000, n, n, "1.500", "", n, "3.1.90.11.00", n, "2019", n,
         "12.365.0001", "2019"},
        {7, 2, QDate(2019, 12, 16), "20.00", "EX", 5, n, n, "1.500", n, n, "3.1.90.11.00", n, n, n, "12.365.0001",
         "19 "},
        {8, 2, QDate(2020, 4, 1), "0.00", "AN", 7, n, n, "1.500", n, n, n, n, n, n, n, n},
        {2000000000, 2, QDate(2020, 6, 30), "0.01", "RD", n, "3.1.90.11.00", "", "", "", QDate(2019, 6, 9), n, n, n, n,
         n, n},
        {-5, 2, QDate(2021, 1, 4), "-3.00", "OR", n, "3.1.90.11.00", "", "", "", QDate(2019, 6, 30), n, n, n, n, n, n},
    };
    for (const QVariantList& e : empenhos)
        base.exec(empenho, e);
    // Open balances above zero (the default ANULA and SUBEMPENHADO are 0), at it, below it, and
    // unknown: commitments 1 and 9 apart by it too.
    base.exec("UPDATE DESPES SET ANULA = 60, SUBEMPENHADO = 40 WHERE PKEMP = 1");
    base.exec("UPDATE DESPES SET ANULA = 20, SUBEMPENHADO = 40 WHERE PKEMP = 2");
    base.exec("UPDATE DESPES SET ANULA = NULL WHERE PKEMP = 3");
    base.exec("UPDATE DESPES SET SUBEMPENHADO = NULL WHERE PKEMP = 6");
    const char* liquidacao = "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, ?)";
    const char* pagamento =
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (?, ?, ?, ?)";
    int numero = 0;
    // Movements of the same commitment and month, of two commitments of one class, that cancel out,
    // of the years before and after, of the far keys, and dated before their commitment.
    const QList<QVariantList> movimentos{
        {1, QDate(2020, 2, 3), "60.00"},  {1, QDate(2020, 2, 27), "40.00"},        {2, QDate(2020, 2, 25), "40.00"},
        {1, QDate(2020, 3, 1), "40.00"},  {3, QDate(2020, 3, 2), "7.00"},          {3, QDate(2020, 3, 9), "-7.00"},
        {4, QDate(2020, 4, 30), "8.00"},  {6, QDate(2020, 1, 5), "-5.00"},         {6, QDate(2019, 12, 20), "5.00"},
        {7, QDate(2021, 2, 1), "20.00"},  {2000000000, QDate(2020, 7, 1), "0.01"}, {-5, QDate(2021, 1, 5), "-3.00"},
        {5, QDate(2020, 12, 31), "9.00"}, {0, QDate(2020, 5, 5), "10.00"},         {5, QDate(2020, 2, 28), "1.00"},
        {-5, QDate(2020, 6, 1), "2.00"},  {9, QDate(2020, 2, 3), "1.00"},
    };
    for (const QVariantList& m : movimentos) {
        ++numero;
        base.exec(liquidacao, {m.at(0), numero, m.at(1), m.at(2)});
        base.exec(pagamento, {numero, m.at(0), m.at(1), m.at(2)});
    }
}

} // namespace

Q_DECLARE_METATYPE(QList<Passo>)

class TestDespesasPorChave : public QObject
{
    Q_OBJECT

private slots:
    void caminhadaComoAConsulta_data();
    void caminhadaComoAConsulta();

private:
    std::map<QString, std::unique_ptr<TestDatabase>> m_bases;
};

void TestDespesasPorChave::caminhadaComoAConsulta_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QList<Passo>>("passos");
    using P = Passo;
    const auto dia = [](int mes) { return QDate(2020, mes, 1).addMonths(1).addDays(-1); };
    const QList<std::pair<const char*, QList<Passo>>> casos{
        {"inteira", {{P::CaminhaTudo, Tipo::Empenhos, {}}}},
        // The days lengthen a kind at a time; the payments lag behind the liquidations.
        {"por dias",
         {{P::Caminha, Tipo::Empenhos, dia(2)},
          {P::Soma, Tipo::Liquidacoes, dia(2)},
          {P::Soma, Tipo::Pagamentos, dia(1)},
          {P::Soma, Tipo::Empenhos, dia(6)},
          {P::Soma, Tipo::Liquidacoes, dia(6)},
          {P::Soma, Tipo::Pagamentos, dia(12)},
          {P::Soma, Tipo::Liquidacoes, {}},
          {P::Soma, Tipo::Empenhos, {}},
          {P::Soma, Tipo::Pagamentos, {}}}},
        // Read again with the carried commitments' columns, those read by key too, and then lengthened.
        {"com os restos depois",
         {{P::Caminha, Tipo::Empenhos, dia(2)},
          {P::Soma, Tipo::Liquidacoes, dia(2)},
          {P::Soma, Tipo::Pagamentos, dia(2)},
          {P::ComOsRestos, Tipo::Empenhos, {}},
          {P::Soma, Tipo::Liquidacoes, dia(6)},
          {P::Soma, Tipo::Empenhos, {}}}},
        {"com os restos desde o início",
         {{P::CaminhaComOsRestos, Tipo::Empenhos, dia(6)},
          {P::Soma, Tipo::Pagamentos, dia(6)},
          {P::Soma, Tipo::Liquidacoes, {}}}},
        // The month and open balance added to a walk with the carried commitments' columns (it keeps
        // them), and then lengthened.
        {"com o mês e o saldo depois",
         {{P::CaminhaComOsRestos, Tipo::Empenhos, dia(2)},
          {P::Soma, Tipo::Liquidacoes, dia(2)},
          {P::ComMesESaldo, Tipo::Empenhos, {}},
          {P::Soma, Tipo::Liquidacoes, {}},
          {P::Soma, Tipo::Empenhos, {}}}},
    };
    for (const char* base : {"casos de borda", "demo"})
        for (const auto& [nome, passos] : casos)
            QTest::addRow("%s, %s", base, nome) << QString::fromLatin1(base) << passos;
}

// After every step of a walk, the sums of every kind it read are, line for line, what one statement
// grouping the same movements gives: the walk keeps apart what the rules can tell apart (texts by
// their trailing blanks, nulls from every text), reads each movement once however its days lengthen,
// and finds by key the commitments dated after the day that its movements belong to.
void TestDespesasPorChave::caminhadaComoAConsulta()
{
    QFETCH(QString, base);
    QFETCH(QList<Passo>, passos);
    std::unique_ptr<TestDatabase>& db = m_bases[base];
    if (!db) {
        db = std::make_unique<TestDatabase>();
        if (base == QLatin1String("demo"))
            db->seedDemo(2020, {1, 0.2});
        else
            casosDeBorda(*db);
    }
    TransactionGuard tr(db->db());
    DespesasPorChave::PorClasse p;
    for (int i = 0; i < passos.size(); ++i) {
        const Passo& passo = passos.at(i);
        // A walk of its own for each step, as the run makes them: the sums outlive it.
        DespesasPorChave caminhada(tr);
        switch (passo.acao) {
        case Passo::CaminhaTudo:
            p = caminhada.porClasse();
            break;
        case Passo::Caminha:
        case Passo::CaminhaComOsRestos:
            p = caminhada.porClasse({}, passo.ate,
                                    passo.acao == Passo::CaminhaComOsRestos ? DespesasPorChave::kColunasDoResto : 0u);
            break;
        case Passo::Soma:
            caminhada.somaPorClasse(p, passo.tipo, passo.ate);
            break;
        case Passo::ComOsRestos:
            p = caminhada.comColunas(p, DespesasPorChave::kColunasDoResto);
            break;
        case Passo::ComMesESaldo:
            p = caminhada.comColunas(p, DespesasPorChave::kMesESaldo);
            QVERIFY((p.colunas & DespesasPorChave::kColunasDoResto) && (p.colunas & DespesasPorChave::kMesESaldo));
            break;
        }
        qsizetype linhas = 0;
        for (const Tipo tipo : {Tipo::Empenhos, Tipo::Liquidacoes, Tipo::Pagamentos}) {
            if (!p.lidos[int(tipo)])
                continue;
            const QStringList esperadas = pelaConsulta(tr, p, tipo);
            const QStringList obtidas = daCaminhada(p, tipo);
            for (qsizetype j = 0; j < std::max(obtidas.size(), esperadas.size()); ++j)
                QVERIFY2(obtidas.value(j) == esperadas.value(j),
                         qPrintable(QStringLiteral("passo %1, tipo %2, linha %3: %4 em vez de %5")
                                        .arg(i)
                                        .arg(int(tipo))
                                        .arg(j)
                                        .arg(obtidas.value(j), esperadas.value(j))));
            linhas += esperadas.size();
        }
        QVERIFY(linhas > 0);
    }
    tr.rollback();
}

QTEST_GUILESS_MAIN(TestDespesasPorChave)
#include "tst_DespesasPorChave.moc"
