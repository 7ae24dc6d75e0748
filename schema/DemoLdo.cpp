/*
 * Fills the budget-guidelines tables of the demo with fixed figures for one exercise, all in one
 * transaction. A small writer class holds that transaction, the year as text and the running row
 * count; tables made of a code plus amounts go through its batch method, the others through single
 * statements. One statement updates a target row, so the demo's nominal result has to be in the
 * database before the call. Apart from the constant prices and revenue shares of the targets,
 * totals, differences and percentages are typed in, and a changed figure has to be carried by hand
 * to the tables that repeat it.
 */
#include "schema/DemoLdo.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/SqlList.h"
#include "platform/TransactionGuard.h"

#include <initializer_list>

namespace {

QString u(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Whole reais as a NUMERIC(18,2) amount.
QVariant reais(qint64 valor)
{
    // Decimal takes the unscaled integer and its scale: 185000 reais become 18500000 at scale 2,
    // that is 185000.00. Percentages in the tables below pass through here too, so 92 is stored as
    // 92.00.
    return QVariant::fromValue(Decimal(valor * 100, 2));
}

// A line of a demonstrative: its code and amounts in whole reais.
struct Linha
{
    int cod;
    // Only a view of the braces in the call: the list does not own its numbers, so a Linha must
    // not be kept after the statement that wrote it.
    std::initializer_list<qint64> valores;
};

class Escritor
{
public:
    Escritor(FbDatabase& db, int ano) : m_tr(db), m_ano(QString::number(ano)) {}

    void executa(const QString& sql, const QVariantList& valores)
    {
        FbStatement st(m_tr, sql);
        st.execute(valores);
        // Takes what the database reports, so the UPDATE of the targets adds nothing when its row
        // is missing.
        m_linhas += st.rowsAffected();
    }
    // One row per line into `tabela` (ANO, COD and `colunas`), ANO the exercise when `porAno`.
    void linhas(const char* tabela, const char* colunas, std::initializer_list<Linha> linhas, bool porAno = true)
    {
        // Columns and amounts are matched by position alone: each line needs as many amounts as
        // `colunas` has names, or the INSERT is refused.
        for (const Linha& l : linhas) {
            QVariantList valores;
            if (porAno)
                valores << m_ano;
            valores << l.cod;
            for (qint64 v : l.valores)
                valores << reais(v);
            // Counted from the values so that the optional ANO is covered: a LDO_MARGEM line has
            // year, code and one amount, three marks; a LDO_RPPS line has no year but three
            // amounts, four marks.
            const QString marcas = SqlList::marks(int(valores.size()));
            executa(QStringLiteral("INSERT INTO %1 (%2COD, %3) VALUES (%4)")
                        .arg(QLatin1String(tabela), porAno ? QStringLiteral("ANO, ") : QString(),
                             QLatin1String(colunas), marcas),
                    valores);
        }
    }
    const QString& ano() const { return m_ano; }
    void commit() { m_tr.commit(); }
    qint64 total() const { return m_linhas; }

private:
    TransactionGuard m_tr;
    // ANO is bound as this text in the demonstratives, while LDOINDCORR and the EXER column
    // receive the year as a number.
    QString m_ano;
    qint64 m_linhas = 0;
};

} // namespace

qint64 DemoLdo::insere(FbDatabase& db, int ano)
{
    // An exception anywhere below leaves before e.commit(), and the guard inside `e` then ends
    // with the transaction uncommitted.
    Escritor e(db, ano);

    // Inflation in percent, GDP and net current revenue of the exercise and the two years after it.
    const char* const indices[] = {"IPCA", "PIB", "RCL"};
    // Each row has a scale of its own: 37500 at 4 is 3.7500 percent, the GDP is in whole reais,
    // and 5240000000 at 2 is 52400000.00. The third row has to agree with `rcl` further down, by
    // which the targets are divided.
    const Decimal projecoes[3][3] = {
        {Decimal(37500, 4), Decimal(35000, 4), Decimal(32500, 4)},
        {Decimal(7600000000000LL, 0), Decimal(7950000000000LL, 0), Decimal(8320000000000LL, 0)},
        {Decimal(5240000000LL, 2), Decimal(5480000000LL, 2), Decimal(5730000000LL, 2)},
    };
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            e.executa(QStringLiteral("INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES (?, ?, ?)"),
                      {u(indices[i]), ano + k, QVariant::fromValue(projecoes[i][k])});

    // The annual targets besides the primary (5) and nominal (6) results the demo already has:
    // current and constant prices and the shares of GDP and revenue, for the three years.
    const char* const meta = "DESCRICAO, VCRRA, VCSTA, VPIBA, VRCLA, VCRRB, VCSTB, VPIBB, VRCLB, VCRRC, VCSTC, "
                             "VPIBC, VRCLC";
    struct Meta
    {
        int cod;
        const char* descricao;
        qint64 correntes[3];
    };
    const Meta metas[] = {
        {1, "Receita Total", {98500000, 103200000, 108100000}},
        {2, "Receitas Primárias", {96800000, 101400000, 106200000}},
        {3, "Despesa Total", {98500000, 103200000, 108100000}},
        {4, "Despesas Primárias", {95300000, 99800000, 104600000}},
        {7, "Dívida Pública Consolidada", {12400000, 11800000, 11100000}},
        {8, "Dívida Consolidada Líquida", {8900000, 8300000, 7600000}},
        {9, "Receitas Primárias advindas de PPP", {0, 0, 0}},
        {10, "Despesas Primárias geradas por PPP", {0, 0, 0}},
    };
    // Net current revenue in whole reais, the same three figures as the last row of `projecoes`;
    // none may be zero, as each is a divisor.
    const qint64 rcl[] = {52400000, 54800000, 57300000};
    for (const Meta& m : metas) {
        QVariantList valores{e.ano(), m.cod, u(m.descricao)};
        for (int k = 0; k < 3; ++k) {
            const qint64 centavos = m.correntes[k] * 100;
            // For code 1 in the first year, 9850000000 cents: the constant price divides by 1.035
            // and gives 95169082.12, cut and not rounded; the later divisors are 1.070 and 1.105,
            // so the rate is added and not compounded. The share of GDP is a plain zero, which is
            // also what two decimals would leave of 98.5 million over 7.6 trillion. The share of
            // revenue is 9850000000 * 100 / 52400000 = 18797 at scale 2, or 187.97 percent.
            valores << QVariant::fromValue(Decimal(centavos, 2))
                    << QVariant::fromValue(Decimal(centavos * 1000 / (1000 + 35 * (k + 1)), 2))
                    << QVariant::fromValue(Decimal(0, 2)) << QVariant::fromValue(Decimal(centavos * 100 / rcl[k], 2));
        }
        // Fifteen marks: year, code and description, then four columns for each of three years.
        e.executa(QStringLiteral("INSERT INTO LDO_META (ANO, COD, %1) VALUES (%2)")
                      .arg(QLatin1String(meta), SqlList::marks(15)),
                  valores);
    }
    e.executa(QStringLiteral("UPDATE LDO_META SET VCRRB = ?, VCRRC = ? WHERE ANO = ? AND COD = 6"),
              {reais(-650000), reais(-500000), e.ano()});

    e.linhas("LDO_AVALIACAO", "VPREA, VPIBA, VRCLA, VMREB, VPIBB, VRCLB, VCBAC, VCA1C",
             {{1, {94100000, 0, 185, 92750000, 0, 182, -1350000, -1}},
              {2, {92600000, 0, 182, 91200000, 0, 179, -1400000, -2}},
              {3, {94100000, 0, 185, 90300000, 0, 177, -3800000, -4}},
              {4, {91500000, 0, 180, 88100000, 0, 173, -3400000, -4}},
              {5, {1100000, 0, 2, 3100000, 0, 6, 2000000, 182}},
              {6, {-900000, 0, -2, -1250000, 0, -2, -350000, 39}},
              {7, {13100000, 0, 26, 12900000, 0, 25, -200000, -2}},
              {8, {9600000, 0, 19, 9350000, 0, 18, -250000, -3}}});

    // Six year columns from the third year before the exercise, the change between them beside.
    e.linhas("LDO_COMPARADA", "VANO1, VANO2, VANO3, VANO4, VANO5, VANO6, VPER1, VPER2, VPER3, VPER4, VPER5",
             {{1, {85200000, 88900000, 94100000, 98500000, 103200000, 108100000, 4, 6, 5, 5, 5}},
              {2, {83900000, 87400000, 92600000, 96800000, 101400000, 106200000, 4, 6, 5, 5, 5}},
              {3, {85200000, 88900000, 94100000, 98500000, 103200000, 108100000, 4, 6, 5, 5, 5}},
              {4, {82700000, 86300000, 91500000, 95300000, 99800000, 104600000, 4, 6, 4, 5, 5}},
              {5, {1200000, 1100000, 1100000, 1500000, 1600000, 1600000, -8, 0, 36, 7, 0}},
              {6, {-700000, -800000, -900000, -800000, -650000, -500000, 14, 13, -11, -19, -23}},
              {7, {14600000, 13900000, 13100000, 12400000, 11800000, 11100000, -5, -6, -5, -5, -6}},
              {8, {10800000, 10200000, 9600000, 8900000, 8300000, 7600000, -6, -6, -7, -7, -8}},
              {9, {95900000, 96600000, 98500000, 98500000, 99700000, 100800000, 1, 2, 0, 1, 1}},
              {10, {94400000, 94900000, 96900000, 96800000, 97900000, 99000000, 1, 2, 0, 1, 1}},
              {11, {95900000, 96600000, 98500000, 98500000, 99700000, 100800000, 1, 2, 0, 1, 1}},
              {12, {93100000, 93700000, 95800000, 95300000, 96400000, 97500000, 1, 2, -1, 1, 1}},
              {13, {1350000, 1200000, 1150000, 1500000, 1550000, 1500000, -11, -4, 30, 3, -3}},
              {14, {-790000, -870000, -940000, -800000, -630000, -470000, 10, 8, -15, -21, -25}},
              {15, {16400000, 15100000, 13700000, 12400000, 11400000, 10400000, -8, -9, -9, -8, -9}},
              {16, {12200000, 11100000, 10000000, 8900000, 8000000, 7100000, -9, -10, -11, -10, -11}}});

    // Lines 4 and 8 are the totals of the entity and of the pension scheme.
    e.linhas("LDO_PATRIMONIO", "VANO1, VPER1, VANO2, VPER2, VANO3, VPER3",
             {{1, {61500000, 92, 58200000, 91, 55600000, 91}},
              {2, {1800000, 3, 1800000, 3, 1700000, 3}},
              {3, {3600000, 5, 3900000, 6, 3800000, 6}},
              {4, {66900000, 100, 63900000, 100, 61100000, 100}},
              {5, {21400000, 86, 19800000, 86, 18100000, 86}},
              {6, {0, 0, 0, 0, 0, 0}},
              {7, {3500000, 14, 3200000, 14, 2900000, 14}},
              {8, {24900000, 100, 23000000, 100, 21000000, 100}}});

    // Revenue (1 to 4), its use (5 to 13) and the balance.
    e.linhas("LDO_ALIENACAO", "VANO1, VANO2, VANO3",
             {{1, {420000, 315000, 268000}},
              {2, {420000, 315000, 268000}},
              {3, {180000, 95000, 128000}},
              {4, {240000, 220000, 140000}},
              {5, {400000, 300000, 250000}},
              {6, {400000, 300000, 250000}},
              {7, {400000, 300000, 250000}},
              {8, {310000, 220000, 250000}},
              {9, {0, 30000, 0}},
              {10, {90000, 50000, 0}},
              {11, {0, 0, 0}},
              {12, {0, 0, 0}},
              {13, {0, 0, 0}}});

    const char* const renuncia = "INSERT INTO LDO_RENUNCIA (ANO, SETOR, TRIBUTO, MODALIDADE, VANO1, VANO2, VANO3, "
                                 "COMPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    e.executa(u(renuncia),
              {e.ano(), u("Aposentados e pensionistas de baixa renda"), u("IPTU"), u("Isenção"), reais(185000),
               reais(192000), reais(199000), u("Atualização da planta genérica de valores, 1,5% acima da inflação")});
    e.executa(u(renuncia),
              {e.ano(), u("Empresas instaladas no distrito industrial"), u("ISSQN"), u("Redução de alíquota"),
               reais(96000), reais(101000), reais(106000), u("Ampliação da base de cálculo com novas empresas")});
    e.executa(u(renuncia),
              {e.ano(), u("Sem renúncia prevista"), QString(), QString(), reais(0), reais(0), reais(0), QString()});

    // 4 is the balance of 1 to 3, 6 the gross margin, 7 the part already used, 10 the net margin.
    e.linhas("LDO_MARGEM", "VANO1",
             {{1, {2850000}},
              {2, {420000}},
              {3, {610000}},
              {4, {1820000}},
              {5, {150000}},
              {6, {1970000}},
              {7, {0}},
              {8, {1250000}},
              {9, {0}},
              {10, {720000}}});

    // These rows carry no ANO: they are the same whatever exercise is asked for.
    const char* const risco = "INSERT INTO LDO_RISCOS (COD, DESC1, DESC2, VANO2) VALUES (?, ?, ?, ?)";
    e.executa(u(risco), {2, u("Demandas judiciais de servidores"),
                         u("Abertura de créditos à conta da reserva de "
                           "contingência"),
                         reais(350000)});
    e.executa(u(risco), {3, u("Dívidas em processo de reconhecimento"),
                         u("Limitação de empenho de despesas discricionárias"), reais(180000)});
    e.executa(u(risco),
              {4, u("Avais e garantias concedidas"), u("Execução das contragarantias recebidas"), reais(50000)});
    e.executa(u(risco), {8, u("SUBTOTAL"), QString(), reais(580000)});
    e.executa(u(risco),
              {10, u("Frustração de arrecadação"), u("Limitação de empenho e movimentação financeira"), reais(420000)});
    e.executa(u(risco),
              {11, u("Restituição de tributos a maior"), u("Utilização da reserva de contingência"), reais(60000)});

    // The pension plan (PP) and the financial plan (PF) in the second, third and fourth year before
    // the exercise; 51 is the imported table's mark of its layout.
    e.linhas("LDO_RPPS", "VANO1, VANO2, VANO3",
             {{4, {3120000, 2980000, 2850000}},
              {5, {410000, 385000, 362000}},
              {6, {95000, 88000, 81000}},
              {13, {4380000, 4170000, 3990000}},
              {14, {120000, 110000, 100000}},
              {20, {240000, 255000, 270000}},
              {22, {36000, 34000, 32000}},
              {23, {1850000, 1620000, 1480000}},
              {25, {12000, 11000, 10000}},
              {26, {900000, 850000, 800000}},
              {28, {310000, 295000, 280000}},
              {36, {520000, 495000, 470000}},
              {37, {45000, 30000, 25000}},
              {40, {6850000, 6420000, 6010000}},
              {41, {1380000, 1290000, 1210000}},
              {42, {35000, 32000, 30000}},
              {51, {0, 0, 0}},
              {52, {150000, 140000, 0}},
              {58, {820000, 760000, 700000}},
              {59, {21400000, 19800000, 18100000}},
              {60, {120000, 110000, 100000}},
              {64, {210000, 225000, 240000}},
              {73, {290000, 310000, 330000}},
              {95, {18000, 17000, 16000}},
              {99, {1250000, 1310000, 1370000}},
              {100, {260000, 270000, 280000}},
              {111, {1010000, 1040000, 1070000}},
              {112, {0, 0, 0}}},
             false);

    // The actuarial projection made for the exercise, and the one made a year before.
    const QString projecao = QStringLiteral("INSERT INTO LDO_PROJECAO (ANO, EXER, REPRE, DEPRE) VALUES (?, ?, ?, ?)");
    // Ten years from the exercise on, both series growing by a fixed step. DEPRE starts 920000
    // below REPRE but grows 125000 more a year, so the balance is still 45000 at k = 7 and turns
    // to -80000 at k = 8.
    for (int k = 0; k < 10; ++k)
        e.executa(projecao, {e.ano(), ano + k, reais(9860000 + 412000 * k), reais(8940000 + 537000 * k)});
    // ANO tells which projection a row belongs to and EXER the year it foresees. For 2024 these
    // rows have ANO 2023 and EXER 2023 to 2025, so 2024 and 2025 are in both projections: REPRE
    // for 2024 is 9848000 here and 9860000 above.
    for (int k = 0; k < 3; ++k)
        e.executa(projecao,
                  {QString::number(ano - 1), ano - 1 + k, reais(9450000 + 398000 * k), reais(8410000 + 521000 * k)});

    e.commit();
    return e.total();
}
