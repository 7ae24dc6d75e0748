#pragma once

#include "schema/DemoDatabase.h"
#include "schema/DemoGeracao.h"

#include <algorithm>

// The state the steps of the demo generator share while they fill one exercise: what is fixed for
// the run (year, scale, the opening brought from the year before), the one random source every step
// draws from, the keys the rows are numbered by, the ledger every step books on, and what one step
// leaves for the later ones. Each field says which step fills it and which steps read it; the order
// of the steps is `DemoDatabase`'s.
struct DemoExercicio
{
    // Without a database (`db` null) the steps only count their rows: that is how the generator
    // learns how an exercise closes, to open the next one.
    DemoExercicio(FbDatabase* db, int ano, const DemoDatabase::Options& options, const DemoGeracao::Abertura& abertura);

    // Amounts of the catalogue (reais of 2020 at scale 1) in this exercise at this scale.
    double valor(double reais) const { return reais * escala * crescimento; }
    QDate data(int month, int day) const
    {
        const QDate first(ano, month, 1);
        return QDate(ano, month, std::min(day, first.daysInMonth()));
    }
    QDate dataSorteada(int month) { return data(month, 1 + sorteio.below(QDate(ano, month, 1).daysInMonth())); }
    QDate ultimoDia() const { return QDate(ano, 12, 31); }
    // Any creditor but the first, the servants' payroll.
    int fornecedor() { return 2 + sorteio.below(chaves.fornecedores - 1); }
    QString stn(DemoCatalogo::Recurso r) const { return DemoCatalogo::fonteStn(DemoCatalogo::fonte(r), ano); }
    DemoRazao::Classificacao classeCaixa(DemoCatalogo::Recurso r) const;
    // The complement of an expense's source: the source's own, but from 2022 the pension fund's
    // retirements and pensions name the power whose former servants they pay, the executive's (1111
    // of the pension plan, 2111 of the financial plan), by which the personnel annexes count and
    // deduct them.
    QString complementoDespesa(DemoCatalogo::Recurso r, const QString& catec) const;
    DemoRazao::Classificacao classeDespesa(const DemoGeracao::Registro& r) const;
    // Cash in (or out, when negative) of a bank account's detail in a month.
    void fluxo(DemoGeracao::Detalhe d, int month, qint64 in, qint64 out)
    {
        entradas[d][size_t(month - 1)] += in;
        saidas[d][size_t(month - 1)] += out;
    }

    // Fixed for the run.
    DemoGeracao::Carga carga;
    const int ano;
    const double escala;
    // Each exercise grows by 4 % on the one before; the catalogue holds 2020.
    const double crescimento;
    const DemoGeracao::Abertura& abertura;

    // One sequence of draws for the whole exercise: a step that draws once more or once less moves
    // every draw of the steps after it, and with them their rows.
    DemoGeracao::Sorteio sorteio;
    // Every step books its movements here; the bookkeeping step writes it (CONDIA_JUV) and the annual
    // accounts read it.
    std::shared_ptr<DemoRazao> razao;
    DemoDatabase::Counts contagem;

    // The inserts more than one step writes with, prepared once.
    struct Insercoes
    {
        FbStatement* receit = nullptr;  // collections
        FbStatement* despes = nullptr;  // commitments of the year and carried ones
        FbStatement* viewliq = nullptr; // their liquidations
        FbStatement* rateio = nullptr;  // their payments
        FbStatement* nota = nullptr;    // invoices of the year's purchases
        FbStatement* desald = nullptr;  // appropriation changes
    } sql;

    // The last key given, per sequence: the steps go on numbering where the one before stopped, so
    // a step that adds a row renumbers every later step's rows.
    struct Chaves
    {
        int fornecedores = 0; // suppliers (DESFOR.CODIF 1..n), set by the registrations
        int nlanc = 0;        // RECEIT.NLANC: collections, then withholdings
        int pkemp = 0;        // DESPES.PKEMP: the year's commitments, then the carried ones
        int ordpg = 0;        // RATEIO_PAGAMENTO.ORDPG
        int notas = 0;        // invoices (NOTA), the first sixty purchases
        int ficha = 0;        // DESDIS.FICHA: the budget's records, the credits, then the carried ones
    } chaves;

    // The budget law (DemoOrcamento): units per body, the forecast per revenue sheet and the
    // appropriation per catalogue item, and the credit opened on the previous year's surplus.
    int unidades = 1;
    std::vector<qint64> previsao;
    std::vector<qint64> dotacoes;
    qint64 creditoSuperavit = 0;
    // The expense records: the budget's (the first `registrosDoOrcamento`), then the credits opened
    // in the year. Written by DemoOrcamento, executed by DemoEmpenhos and by FUNDEB's leftover in
    // DemoArrecadacao, read by the treasury and the bookkeeping. Payments point into it: nothing is
    // added once the first commitment is booked.
    std::vector<DemoGeracao::Registro> registros;
    size_t registrosDoOrcamento = 0;

    // The execution (DemoEmpenhos, DemoRestos, DemoArrecadacao): every payment of the year, for the
    // withholdings; the employer's contributions paid per month and plan (1 and 2), which the pension
    // fund then collects; the commitments left unpaid at the year's end, by source for the treasury
    // and health's carried ones for its annex.
    std::vector<DemoGeracao::Pagamento> pagamentos;
    std::array<DemoGeracao::PorMes, 3> patronal = {};
    std::vector<DemoGeracao::Resto> restos;
    std::map<DemoCatalogo::Recurso, qint64> restosPorRecurso;
    std::vector<DemoGeracao::DestinoResto> restosSaude;

    // The cash of every bank account's detail: what each step moved in and out per month, the
    // treasury's own transfers, December's withholdings held until January and the closing balance
    // the next exercise opens with.
    std::map<DemoGeracao::Detalhe, DemoGeracao::PorMes> entradas;
    std::map<DemoGeracao::Detalhe, DemoGeracao::PorMes> saidas;
    std::vector<DemoGeracao::MovimentoCaixa> movimentos;
    std::map<DemoGeracao::Detalhe, qint64> retidoEmDezembro;
    std::map<DemoGeracao::Detalhe, qint64> caixaFinal;
};
