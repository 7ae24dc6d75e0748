#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/rreo/MontaAnexo4.h"
#include "platform/ClientDataSet.h"
#include "platform/Report.h"

#include <QHash>
#include <QPair>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class ImpressaoAnexo;
class ParametrosStn;
class SqlConnection;
struct PedidoAnexo;

// The own pension scheme's revenue and expense (RREO annex 4) of one bimester, for the capitalised
// plan ('P') and the pay-as-you-go plan ('F'), stored in ANEXO_RREO_04 under the bimester and the
// layout with ANO null (rows with ANO are previous-year values typed in elsewhere, which this module
// only reads).
//
// A run lists and computes the 'P' lines, then the 'F' lines, section by section with the sums after
// each section, and stores both plans with the delete of the bimester's computed rows in one
// transaction: a failure anywhere leaves the previous result as it was. The previous-year columns
// come from the previous exercise's database (with the end date moved back a year) or, when it does
// not answer, from the typed rows of the previous year; before 2021 a run without either is refused.
//
// The lines compute from their rules (MontaAnexo4::regra), every line of both plans and of both
// exercises prepared at once in the run's grouped movements (ExecucaoAnexos), the pension lines adding
// the breakdown's appropriation read once per run; SP's court layout's rules read the court's ledger.
// With usaMovimentosAgrupados(false) every line runs its rule's statement instead and adds the
// breakdown (same amounts, to the cent).
//
// The module also keeps the breakdown of three expense elements into sub-elements that the pension
// expense lines add (ANEXO_RREO_04_AUXILIAR), and prints the stored annex in the layout of its year.
class RreoAnexo4 : public AnnexModule
{
    Q_OBJECT

public:
    // The request's bimester in its layout: its first and last day and its number, which keys the rows;
    // the report prints the bimester's last month ("02" .. "12") after "/BIMESTRE ". The request's
    // previous exercise (null, or one that does not answer) is opened when the run needs it. A refusal
    // or a failure of the run is shown once and leaves the stored rows as they were.
    explicit RreoAnexo4(const PedidoAnexo& pedido);
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexo4(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RreoAnexo4() override;

    // The value of a column of the line `codigo` of the current pass (0 when there is none).
    double retornaValorLinha(const QString& codigo, const QString& coluna);

    // The ten amount columns every new line starts at 0 with; DOT_PREV and DPAG_ACUMULADA stay null
    // until a statement or a sum writes them.
    static QStringList colunasValores();
    const QString& bimestre() const { return m_bimestre; }
    const EstadoAnexo4& estado() const { return m_estado; }
    // Whether the last preparation found the previous exercise's database.
    bool temAnoAnterior() const { return m_temAnoAnterior; }

    // --- printing --------------------------------------------------------------------------------
    // The print layouts of the annex, by what they print: the two plans (the report "Relatorio"), the
    // two funds with the paid expense and the Treasury's benefits ("relatorio_2021"), the same with
    // the holdings of each fund and of the administration ("relatorio_2022"), and the SP court's
    // revenue and expense alone ("relatorio_2022_Juvyk").
    enum class Modelo { Planos, Fundos, FundosComDireitos, TribunalSp };
    // Reads the stored bimester into the layout of the year and prints it: Fundos for 2021, Planos
    // before 2022, TribunalSp for SP's court layout and FundosComDireitos otherwise.
    void imprimir() override;
    Report& relatorio(Modelo modelo) { return m_relatorios[size_t(modelo)].relatorio; }
    // The layout the module's year, layout and state print with.
    Report& relatorioDoAno();

    // --- dotation breakdown ------------------------------------------------------------------------
    // Creates the 54 fixed rows of a plan ("P" or "F") with every amount at 0, in one transaction;
    // the annex's rows are not touched. False after a database error (shown once).
    bool montaTabelaAuxiliarDotacao(const QString& tipoPlano);
    // Opens the breakdown of both plans (cdsGeral, cdsGeral_F) and each plan's elements with what is
    // left to distribute of their appropriation and of the bimester's change (cdsDotCatec,
    // cdsDotCatec_F). Moving to an element shows its sub-elements.
    void buscaDadosAuxiliar();
    ClientDataSet& cdsGeral() { return m_cdsGeral; }
    ClientDataSet& cdsGeralF() { return m_cdsGeralF; }
    ClientDataSet& cdsDotCatec() { return m_cdsDotCatec; }
    ClientDataSet& cdsDotCatecF() { return m_cdsDotCatecF; }
    // Shows the sub-elements of the current element row of the plan (0 'P', 1 'F').
    void mostraElemento(int cdsEscolha);
    // Edits the current breakdown row of the plan (0 'P', 1 'F'): its appropriation and its change of
    // the bimester. What the element has left to distribute follows the edit.
    void alteraAuxiliar(int cdsEscolha, double dotInicial, double alteracao);
    // Store the edited breakdown of plan 'P' / 'F' when every element of the plan is fully
    // distributed (nothing left of its appropriation nor of its change); the messages say what
    // happened. True when stored.
    bool salvaBancoAuxiliar();
    bool salvaBancoAuxiliarF();
    // Zeroes the appropriation and the bimester's change of every row of the plan (0 'P', 1 'F').
    void zeraRegistro(int cdsEscolha);
    // Empties the breakdown table when the exercise is 2020.
    void apagaTabela();

protected:
    QString preparar() override;
    ChavePeriodo chavePeriodo() const override;
    void calcular() override;
    void calculaLinha(int codigo, const QString& secao) override;

private:
    // The report a stored bimester prints with, and whether it shows the administration's sections.
    struct ModeloRelatorio
    {
        Modelo modelo = Modelo::Planos;
        bool administracao = true;
    };
    // A print layout and the header it prints with.
    struct Impresso
    {
        Report relatorio;
        std::unique_ptr<ImpressaoAnexo> impressao;
    };
    const ModeloRelatorio& modeloDoAno() const;

    MontaAnexo4& catalogo4();
    // A rule's values on `db`: from the run's reading with the grouped option, else by its statement.
    QVariantMap pelaRegra(FbDatabase& db, const regras::Regra& regra);
    // The rules of a line of the current pass: the current year's and,
    // where the line has previous-year columns and the previous exercise answers, the previous year's.
    struct RegrasDaLinha
    {
        std::optional<regras::Regra> atual;
        std::optional<regras::Regra> anterior;
    };
    RegrasDaLinha regrasDaLinha(int codigo, const QString& secao);
    // Prepares in the run the rules of every line of both plans, on this exercise and the previous.
    void preparaRegras();
    // Sets the plan of the pass in the module's and the catalogue's state.
    void definePlano(const QString& plano);
    // Adds to the rule's appropriation columns in `valores` what the breakdown gives the line.
    void somaDesdobramento(QVariantMap& valores, const DesdobramentoAnexo4& desdobramento);
    bool anoAnteriorResponde();
    QStringList passes() const;
    QStringList secoesDoPasso(const QString& plano) const;
    void calculaResultado(int tipoRelatorio);
    void resultadoSp();
    QString dataAnterior() const;
    void anteriorDigitado(int codigo, const QString& secao, MontaAnexo4::Tipo tipo);
    void montaRelatorios();
    void preencheCabecalho(Report& relatorio, ImpressaoAnexo& impressao);
    bool salvaAuxiliar(ClientDataSet& geral, ClientDataSet& dotCatec);
    void abreDotCatec(ClientDataSet& cds, const QString& plano);
    void recalculaRestantes(ClientDataSet& geral, ClientDataSet& dotCatec);
    QString colunaAlteracao() const;

    QString m_dataIni;
    QString m_dataFim;
    QString m_bimestre;
    QString m_bimestreReferencia;

    EstadoAnexo4 m_estado;
    MontaAnexo4* m_catalogo4 = nullptr; // owned by the engine, for this run
    FbDatabase* m_conexaoAnt = nullptr;
    bool m_temAnoAnterior = false;
    std::function<FbDatabase*()> m_abreAnterior;
    // The breakdown's rows, read once per run when a line first adds them.
    std::optional<QVector<DesdobramentoAnexo4::Linha>> m_desdobramento;

    std::unique_ptr<ParametrosStn> m_dmSTN;
    std::array<Impresso, 4> m_relatorios; // by Modelo

    SqlConnection* m_conexaoAuxiliar = nullptr;
    std::unique_ptr<SqlConnection> m_conexaoPropria;
    ClientDataSet m_cdsGeral;
    ClientDataSet m_cdsGeralF;
    ClientDataSet m_cdsDotCatec;
    ClientDataSet m_cdsDotCatecF;
    // The elements' appropriation and change as read, by plan and element: what is left is these
    // less what the breakdown distributes.
    QHash<QString, QPair<double, double>> m_totaisElemento;
};
