#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/rreo/MontaAnexo6.h"
#include "platform/Report.h"

#include <memory>
#include <optional>
#include <utility>

class ImpressaoAnexo;
class ParametrosStn;
struct PedidoAnexo;

// The amounts the caller passes: the court-file generator passes 0 for all five. The two
// targets are replaced by LDO_META's during the run unless the state is AM or PI.
struct ValoresAnexo6
{
    double pagamento = 0;        // "PAGAMENTO DE PRECATÓRIOS INTEGRANTES DA DC"
    double metaNominal = 0;      // nominal-result target
    double metaPrimaria = 0;     // primary-result target
    double outrosAjustes = 0;    // "OUTROS AJUSTES"
    double ajustesRelativos = 0; // "AJUSTES RELATIVOS AO RPPS" (2020 on)
};

// Primary and nominal results (RREO annex 6) of one bimester: revenue and expense up to the
// bimester, the primary result above the line, interest, the net consolidated debt with the nominal
// result below the line, the methodological adjustments and the targets of the budget-guidelines
// law, stored in ANEXO_RREO_06 under the bimester and the layout.
//
// The national layout ("S") and the state court's of RO fill it from revenue, expense and ledger
// rules; the state court's of SP ("N" with state SP) from ledger balances only. Every line read from
// the database is the catalogue's rule. The revenue and expense lines are answered from the run's
// grouped movements up to the end date (ExecucaoAnexos: the caller's run, a court-file run's for all
// its annexes), and usaMovimentosAgrupados(false) runs each rule's statement instead, which the tests
// compare the reading with; the ledger's balances run their rules' statements. Any other year (outside 2019 to 2022) or
// state court is refused, and nothing stored changes.
class RreoAnexo6 : public AnnexModule
{
    Q_OBJECT

public:
    using Valores = ValoresAnexo6;

    // The request's bimester in its layout: its first and last day and its number, which keys the rows
    // and is what the report prints after "/BIMESTRE "; the caller's amounts. A refusal or a failure of
    // the run is shown once and leaves the stored rows as they were.
    explicit RreoAnexo6(const PedidoAnexo& pedido, const Valores& valores = {});
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexo6(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RreoAnexo6() override;

    // Prints the stored bimester: RelJuvyk for SP's court layout, Relatorio otherwise.
    void imprimir() override;

    static QStringList colunasValores();

    const QString& bimestre() const { return m_bimestre; }
    const QString& dataFim() const { return m_dataFim; }
    // SP's court layout: the previous bimester's last day, set by the preparation.
    const QString& dtf() const { return m_dtf; }
    // The line of the financial surplus used for additional credits (80 in 2019, 81 later).
    int linhaSuperavit() const { return m_linhaSuperavit; }
    // The caller's amounts, with the targets as the last run found them.
    const Valores& valores() const { return m_valores; }

    // The national report and SP's court report, as the last print laid them out.
    Report& relatorio() { return m_relatorio; }
    Report& relJuvyk() { return m_relJuvyk; }

    // Column heads that name the period, set when printed (Ano the exercise, b the bimester).
    // The heads that name the period, filled when the report prints.
    void cabecasDoPeriodo(Report& relatorio) const;
    void ppLabel47Print(ReportHead& label) const; // "Em 31/Dez/" + (Ano - 1) + " (a)"
    void ppLabel48Print(ReportHead& label) const; // "Jan a " + M(2b) + "/" + Ano + " (b)"
    void ppLabel52Print(ReportHead& label) const; // M(2b - 1) + " a " + M(2b) + "/" + Ano
    void ppLabel55Print(ReportHead& label) const; // the previous bimester
    void ppLabel88Print(ReportHead& label) const; // "Jan a " + M(2b) + "/" + Ano

protected:
    QString preparar() override;
    ChavePeriodo chavePeriodo() const override;
    void calcular() override;
    std::optional<QVariantMap> registroDaLinha(int codigo, int tipo) override;

private:
    const MontaAnexo6& catalogo6() const;
    // Prepares the revenue and expense rules in the run's reading (nothing without the option of
    // grouped movements).
    void preparaRegras();
    // Whether the lines of kind `tipo` are ledger balances: the national ledger lines, every line of
    // SP's court layout.
    bool doRazao(int tipo) const;
    // The pass of a section's "SQL" lines by their rules of kind `tipo`. The ledger's balances are a few
    // sums over many entries: each line runs its rule's statement, which the database adds up, where
    // the run's reading would bring every entry of the lines' accounts to group them. The other lines
    // go through the group pass (passaGrupo).
    void passaDoTipo(const QString& secao, int tipo, const AtribuicaoLinha& atribui);
    // The group pass of a section: each query column into the value column it fills, as read.
    void passa(const char* grupo, const QVector<std::pair<const char*, const char*>>& colunas);
    void preencheNacional();
    void preencheSp();
    void meta(bool primaria);
    void ajusteMetodologico();
    // Writes the columns into line `codigo`; an invalid value writes null. Nothing when the run has
    // no such line.
    void escreve(int codigo, std::initializer_list<std::pair<const char*, QVariant>> valores);
    bool existe(int codigo);
    // The edition of the run's year, layout and state; null where annex 6 has none.
    const FormaAnexo6* forma() const;
    bool layoutEstadualSP() const;
    void montaRelatorios();
    void preparaCabecalho(ImpressaoAnexo& impressao, bool juvyk);

    QString m_dataIni;
    QString m_dataFim;
    QString m_bimestre;
    QString m_bimestreReferencia;
    Valores m_valores;
    QString m_dtf;
    int m_linhaSuperavit = 0;

    std::unique_ptr<ParametrosStn> m_dmSTN;
    Report m_relatorio;
    Report m_relJuvyk;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
    std::unique_ptr<ImpressaoAnexo> m_impressaoJuvyk;
};
