#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/rreo/MontaAnexo12.h"
#include "platform/Report.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

class ImpressaoAnexo;
class ParametrosStn;
struct PedidoAnexo;

// The closing balances of the previous exercise's statement the caller passes, in reais (the
// court-file generator passes 0 for all five).
struct SaldosAnexo12
{
    double controlePercAnoAnt = 0;        // limit not met in the previous exercise (line 55)
    double controlePercAnosAnt = 0;       // limit not met in earlier exercises (line 56)
    double controleRestosAnoAnt = 0;      // cancelled commitments of the previous exercise to offset (line 67)
    double controleRestosAnosAnt = 0;     // those of earlier exercises (line 68)
    double controleTotalRestosAnoAnt = 0; // cancelled commitments up to the previous exercise's end (line 64)
};

// Health spending (RREO annex 12) of one bimester: the tax and transfer revenue the minimum is
// measured on, the spending on public health actions and services from own resources, the applied
// amount against the minimum of 15 % (or the municipal law's), the control of limits not met and of
// cancelled unpaid commitments, the additional revenue and the spending not counted, stored in
// ANEXO_RREO_12 under the bimester and the layout.
//
// Two calculations: by economic class (the exercise 2019 in the national layout and RO's and GO's
// state layouts, and GO's state layout of 2020 to 2022) and by subfunction (the national layout and
// RO's state layout of 2020 to 2022); the catalogue's table of editions says which. Any other year or state's layout is
// refused before anything changes. The rows of the execution of unpaid commitments (lines 58 to 62, typed in elsewhere)
// are never replaced: a run keeps them and, from 2020, reads them.
class RreoAnexo12 : public AnnexModule
{
    Q_OBJECT

public:
    // The request's bimester in its layout: its first and last day (only the last ends the rules'
    // windows) and its number, which keys the rows and is what the period caption prints. The
    // request's previous exercise (may be null) is kept only by the editions that read it; layout1506
    // and the balances are the caller's choices. Throws as AnnexModule does. A refusal or a failure of
    // the run is shown once and leaves the stored rows as they were.
    explicit RreoAnexo12(const PedidoAnexo& pedido, bool layout1506 = false, const SaldosAnexo12& saldos = {});
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexo12(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RreoAnexo12() override;

    static QStringList colunasValores();
    // The condition (the program's own text) that leaves the execution of unpaid commitments by year
    // (EXECUCAO_RESTOS, typed in elsewhere) out of a bimester's stored rows: such rows are never a
    // run's and never a sign that the bimester was computed, whatever the exercise. The module's
    // "already stored" test and deletion and the court file's test share it.
    static const QString kSemExecucaoRestos;

    const QString& bimestre() const { return m_bimestre; }
    // The column the minimum is measured on: DLIQ_ACUMULADA in bimesters 1 to 5, DEMP_ACUMULADA in the
    // sixth (and in GO's state layout). Set by the preparation.
    const QString& valorAPegar() const { return m_valorAPegar; }
    // Whether the previous exercise's statement may be read in this run (set by the preparation).
    bool temAnoAnteriorNoCalculo() const { return m_temAnoAnterior; }
    // Whether the previous exercise's database answers.
    bool temAnoAnterior();
    // The listing of health commitments of a line up to dataFim, as the catalogue builds it.
    BoundSql retornaSaude(int linha, const QDate& dataFim) const;

    // Prints the stored annex of the bimester and layout: the portrait report of the calculation
    // by economic class (2019, and GO's state layout of 2020 to 2022) or the landscape report of 2020 to 2022.
    void imprimir() override;
    // Whether imprimir prints relatorioNovo() rather than relatorio().
    bool usaRelatorioNovo() const;
    Report& relatorio() { return m_relatorio; }
    Report& relatorioNovo() { return m_relatorioNovo; }

    // Appends lines numbered from the running line counter, which goes up by one per line (the second
    // list of the calculation by economic class, after the unpaid commitments by year).
    void insereLinhasNumeradas(QVector<LinhaAnexo> linhas);
    int codigoLinha() const { return m_codigoLinha; }
    // Appends the "Total" line of the unpaid commitments by year (by economic class), coded from the running
    // counter: the codes of the list followed by "+" summed; the columns it does not total stay empty.
    void fazSomaRpInscritos(const QString& lista);

    // Helpers for a screen that types in the execution of unpaid commitments, on the current lines:
    // line 58's DLIQ_ACUMULADA takes line 45's DEMP_ACUMULADA (0 without line 45).
    void localizaRestos();
    // Per line: ACUMULADA the positive increase of the appropriation, INSCRITOS the positive rest of
    // the committed amount, RP_NAO_PROCESSADO from both less the cancelled amount.
    void calculaCampos();
    // Lines 58 to 62 captioned by year, the typed columns at 0, then localizaRestos.
    void zeraRegistros();
    // Prepares the module, puts the negative RP_NAO_PROCESSADO of the current lines into line 63 and
    // runs the totals and the control of cancelled commitments; the lines are left filtered on the
    // execution of unpaid commitments. False, and nothing done, when the module refuses its context.
    bool calculaTotalRestosNegativos();

protected:
    QString preparar() override;
    ChavePeriodo chavePeriodo() const override;
    void calcular() override;
    std::optional<QVariantMap> registroDaLinha(int codigo, int tipo) override;

private:
    const MontaAnexo12& catalogo12() const;
    void calculaPorSubfuncao();
    // Every rule line of the run reads its movements together: one preparation for the whole run.
    void preparaRegras();
    // The calculation by economic class and its steps.
    void calculaPorClasse();
    void atribuiDespesaPorClasse(const RegistroConsulta& r, bool partesDoTotal);
    // Line 45: the unprocessed commitments of the year's own health resources the cash does not cover.
    void calculaRpSemDisponibilidade();
    void calculaPercentualAplicacao(bool comNaoProcessados);
    void insereRestosPorAno();
    void calculaSubfuncoes();
    // Whether the expense lines carry the unprocessed commitments (sixth bimester, GO's state layout).
    bool comNaoProcessados() const;
    // The values of `regra`: from the run's reading, or from its statement without the option.
    RegistroConsulta valoresDaRegra(const regras::Regra& regra);
    // Line 45's amount: what the cash does not cover of the unprocessed commitments (0 without its rule).
    double semCaixa();

    void montaRelatorios();
    void relatorioBeforePrint(Report& relatorio);
    void calculaControles(int etapa);
    void calculaApuracao(bool ro);
    void calculaControlePercentual();
    // Lines 63 (from the stored execution of unpaid commitments, when dosGravados), 64 and 65.
    void calculaTotalRestos(bool dosGravados);
    void calculaControleRestos();

    void aplicaSomasDoBloco(int bloco);
    void fazSomaReceita(int alvo, const QString& lista);
    void fazSomaDespesa(int alvo, const QString& lista);
    void fazSomaControles(int alvo, const QString& lista);

    void atribuiReceita(const RegistroConsulta& r);
    void atribuiDespesa(const RegistroConsulta& r);
    void atribuiExecucao(const RegistroConsulta& r);
    // Edits the line `codigo` through `altera`; false when there is none.
    bool editaLinha(int codigo, const std::function<void(ClientDataSet&)>& altera);
    bool existeLinha(int codigo);
    void apagaLinha(int codigo);
    double saldo(double valor) const { return valorLido(valor); }
    // The first value of a statement on the previous exercise's database, bound to this period.
    std::optional<QVariant> valorAnterior(const QString& sql);

    QDate m_dataIni;
    QDate m_dataFim;
    QString m_bimestre;
    QString m_bimestreReferencia;
    bool m_layout1506;
    EscolhasSaude m_escolhas;              // what the run's edition calculates differently
    SqlConnection* m_conexaoAnt = nullptr; // opened when a run reads it
    SaldosAnexo12 m_saldos;
    std::unique_ptr<ParametrosStn> m_dmSTN;
    Report m_relatorio;
    Report m_relatorioNovo;
    // The header of the report printed first; filled once per module.
    std::unique_ptr<ImpressaoAnexo> m_impressao;

    QString m_valorAPegar;
    bool m_temAnoAnterior = false;
    double m_totalEmp = 0;
    double m_totalLiq = 0;
    double m_valorDivisao = 0;
    int m_nivel1 = 1;
    int m_codigoLinha = 0;
};
