#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/rreo/MontaAnexo1.h"
#include "platform/Report.h"

#include <memory>

class ImpressaoAnexo;
class ParametrosStn;
struct PedidoAnexo;

// The budget balance (RREO annex 1) of one bimester: revenue against its forecast, expense at its
// three stages, the intra-budget parts, refinancing and the deficit or surplus that closes it,
// stored in ANEXO_RREO_01 under the bimester and the layout.
//
// The national layout ("S") and RO's court layout fill it from the budget tables, with the
// intra-budget sections when the database holds intra-budget revenue or expense; SP's court layout
// from ledger balances, in a short list of its own. Any other year (outside 2019 to 2022) or state
// court is refused before anything changes.
//
// Every line read from the database is the catalogue's rule (MontaAnexo1::regraDaLinha; SP's over the
// court ledger's entries), all prepared together and answered from the run's reading of the movements
// (ExecucaoAnexos, the request's run when given); with usaMovimentosAgrupados(false) every line runs its
// rule's statement instead (same amounts, to the cent).
class RreoAnexo1 : public AnnexModule
{
    Q_OBJECT

public:
    // The request's bimester in its layout: its first and last day and its number, which keys the rows
    // and is what the report prints after "/BIMESTRE ". Throws as AnnexModule does. A refusal or a
    // failure of the run is shown once and leaves the stored rows as they were.
    explicit RreoAnexo1(const PedidoAnexo& pedido);
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexo1(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RreoAnexo1() override;

    // Prints the stored bimester: RelJuvyk for a state court other than RO's, Relatorio with the
    // intra-budget sections otherwise.
    void imprimir() override;

    static QStringList colunasValores();

    // The run's steps the catalogue's sum steps name (codes as text, as the lists give them).
    // FAZ_SOMA: the revenue columns; national and RO also recompute the target's percentages.
    void fazSoma(const QString& codigoSoma, const QString& codigoSql);
    // FAZ_SOMA_DESPESA: the expense columns; a code followed by "-" is subtracted.
    void fazSomaDespesa(const QString& codigoSoma, const QString& codigoSql);
    // FAZ_SOMA_OUTROS_SQL: the line of the catalogue's rule of that kind (79, the surplus of earlier years
    // used for additional credits), on its updated forecast and realised columns.
    void fazSomaOutrosSql(const QString& codigoSoma);
    void superavitDeficit();
    void ajustaCampos();
    void superavitDeficitJuvyk();
    void ajustaCamposJuvyk();

    const QString& bimestre() const { return m_bimestre; }
    // What the last preparation found and set.
    bool temReceitaIntra() const { return m_periodo.temReceitaIntra; }
    bool temDespesaIntra() const { return m_periodo.temDespesaIntra; }

    // The national report and the state court's, as the last print laid them out.
    Report& relatorio() { return m_relatorio; }
    Report& relJuvyk() { return m_relJuvyk; }
    // The "up to the bimester" column heads: "JAN A " + the bimester's last month, upper case.
    void ppLabel21Print(ReportHead& label) const;

protected:
    QString preparar() override;
    ChavePeriodo chavePeriodo() const override;
    void calcular() override;
    std::optional<QVariantMap> registroDaLinha(int codigo, int tipo) override;

private:
    const MontaAnexo1& catalogo1() const;
    bool nacionalOuRo() const;
    void preparaRegras();
    // A rule's values, from the run's reading of the movements or, without the option, its statement.
    QVariantMap valoresDaRegra(const regras::Regra& regra);
    void passa(const QString& secao, int tipo);
    void aplicaPassos(int tipoRelatorio);
    void percentuais(int codigo);
    bool existe(int codigo);
    void anula(int codigo, const QStringList& colunas);
    void montaRelatorios();
    void preparaCabecalho(ImpressaoAnexo& impressao, bool juvyk);

    QString m_dataIni;
    QString m_dataFim;
    QString m_bimestre;
    QString m_bimestreReferencia;
    PeriodoAnexo1 m_periodo;

    std::unique_ptr<ParametrosStn> m_dmSTN;
    Report m_relatorio;
    Report m_relJuvyk;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
    std::unique_ptr<ImpressaoAnexo> m_impressaoJuvyk;
};
