#pragma once

#include "annexes/engine/PedidoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/Report.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

class ImpressaoAnexo;
class ParametrosStn;
class SqlConnection;

// The pension scheme's actuarial projection: 75 years of revenue, expense, result and balance for
// the pension plan ("P") and the financial plan ("F"), kept in ANEXO_RREO_10. Nothing is computed
// from the accounting tables: the module seeds a plan's years, keeps its running balance, stores
// and prints it; revenue and expense are typed into its datasets by whoever uses it (no screen of
// this program does).
class RreoAnexo10 : public QObject
{
    Q_OBJECT

public:
    enum Plano { Previdenciario = 1, Financeiro = 2 };

    // What the module's user sets before the operations.
    struct Parametros
    {
        bool notaExp = false;
        bool errata = false;
        int divisor = 1;           // 1000 prints thousands; must be above 0
        double saldoAnterior = 0;  // opening balance of the pension plan
        double saldoAnteriorF = 0; // and of the financial plan
        // Date of each plan's actuarial valuation, "dd/MM/yyyy" (a time may follow); empty: none.
        QString dataAvaliacao;
        QString dataAvaliacaoF;
        // A plan is handled only while its text is not empty.
        QString tipoPrevidenciario;
        QString tipoFinanceiro;
    };

    // The module of the request's connection (which must outlive it) and owner. The exercise is the
    // year of the request's period; a request without a period takes CADCLI's exercise. The pension
    // plan starts in the year before CADCLI's exercise whatever the request says. Throws
    // std::invalid_argument for a request without a connection, and FbError.
    explicit RreoAnexo10(const PedidoAnexo& pedido);
    ~RreoAnexo10() override;

    Parametros m_parametros;

    // The exercise before CADCLI's: the first year of the pension plan.
    int ano() const { return m_ano; }
    int anoAnterior() const { return m_anoAnterior; }
    // The exercise the financial plan and the printed period count from.
    int exercicio() const { return m_exercicio; }
    // The rows of each plan, CODIGO 1 to 75, as the last confere() read or seeded them.
    ClientDataSet& cdsGeral() { return m_cdsGeral; }
    ClientDataSet& cdsFinanceiro() { return m_cdsFinanceiro; }

    // Reads the stored rows of the plan (Previdenciario or Financeiro) or, when it has none, seeds
    // its 75 years; then refreshes the opening balance, the valuation date and the running balance
    // and stores the plan. A stored financial plan beginning in 2093 is replaced by a new one, the
    // old rows deleted in the transaction that stores the new. Nothing happens for a plan that is not
    // handled. Throws FbError, DataSetError, and ConvertError for a valuation date that is not a
    // date.
    void confere(int tipoPlano);
    // Stores the plan's rows, each row's result (revenue less expense) first: true when they were
    // stored (or nothing had changed); false, nothing stored and the changes still pending, when the
    // database refused a row.
    bool salvar(int tipoPlano);
    // Prints the handled plans, results first. A divisor of 1000 prints thousands; the datasets keep
    // reais. Throws std::invalid_argument for a divisor of 0 or less, and FbError.
    void imprimir();
    // The report, as the last print laid it out.
    Report& relatorio() { return m_relatorio; }

private:
    bool tratado(int tipoPlano) const;
    ClientDataSet& dados(int tipoPlano);
    void reabre(int tipoPlano);
    void semeia(int tipoPlano);
    void saldoCorrente(int tipoPlano);
    void calculaResultados(ClientDataSet& cds);
    int aplica(ClientDataSet& cds);
    void montaRelatorio();
    void relatorioBeforePrint();

    SqlConnection& m_conexao;
    int m_ano = 0;
    int m_anoAnterior = 0;
    int m_exercicio = 0;
    std::unique_ptr<ParametrosStn> m_dmSTN;
    ClientDataSet m_cdsGeral;
    ClientDataSet m_cdsFinanceiro;
    Report m_relatorio;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
};

// A valuation date as the module's user types it: "dd/MM/yyyy", a time ("HH:mm:ss" or "HH:mm") may
// follow, on any locale. Null for an empty text; throws ConvertError for anything else.
QDateTime dataAvaliacaoAtuarial(const QString& texto);
