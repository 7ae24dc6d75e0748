#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/JanelaDozeMeses.h"
#include "annexes/rgf/ClassificacaoCatecStn.h"
#include "annexes/rgf/MontaAnexoRgf1.h"
#include "platform/Report.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <map>
#include <memory>
#include <optional>

class ExecucaoAnexos;
class ParametrosStn;
class ServicoAnexos;
class SqlConnection;
struct PedidoAnexo;

// Statement of personnel expense (RGF annex 1): for a reference month, the personnel expense of the
// twelve months that end with it (the exercise's months, completed by the last months of the
// previous exercise), set against the net current revenue of RREO annex 3 and the legal limits;
// stored in ANEXO_RGF_01 under the month, the year, the layout and the entity scope.
//
// Every amount the run reads (expense, net current revenue, transfers, expense executed outside the
// budget) is divided by the divisor once, so shares and limits are in one unit.
// What a caller of RGF annex 1 chooses besides the request; the court files take none.
struct EscolhasRgf1
{
    bool rclDetalhada = false;
    QString tipoUg;                   // the unit's kind handed to the catalogue
    QString entidade;                 // the unit (TABEMPRESA code) of the scope "UG"
    bool filtroMesReferencia = false; // the state courts' layouts: the reference-month rule on the
                                      // previous exercise too
    // The exercise's data folder: a link list delivered there as a file (DESPSA_PESSOAL_PI.XML ...)
    // is stored before it is read. Without one, only the stored lists are read.
    QString pastaDados;
};

class RgfAnexo1 : public AnnexModule
{
    Q_OBJECT

public:
    // What the preparation found, for the catalogue, the limit lines, the report and the trajectory.
    struct Preparacao
    {
        int tipoEntidadeCliente = 0; // TABEMPRESA.TIPO of the client's entity; 2 = legislative chamber
        bool temAnoAnterior = false; // the window reaches into the previous exercise and its database answers
        QString filtroTransferencia; // codes of the two transfer lines of ANEXO_RGF_01
        QString filtroTransferenciaBancada;
        BoundSql filtroTipoEntidade;           // " AND TIPO_ENTIDADE = ?", or " AND ENTIDADE = ?" for one unit
        QString mesesAnoAnterior;              // reference month + 1, two digits
        int anoRestos = 0;                     // the commitment year of the unpaid commitments
        bool restosExtraorcamentarios = false; // carried as extra-budget appropriations
        double lmtMax = 0;                     // limits in percent of the adjusted net current revenue
        double lmtPru = 0;
        double lmtAlert = 0;
        BoundSql filtroEmpresa; // the scope's entity condition on the appropriation alias C
        QString codigoLinha;    // annex 3's line of the net current revenue...
        QString campoValor;     // ...and its column
        QString codigoLinhaFim; // the last revenue line of the report
        QString camposTransf;   // previous-exercise months of the window, "MES5+MES6+...+MES12"
        QString camposTransfCa; // current months, "MES1+...+MES4"
        int codigoLinhaDtp = 0; // total personnel expense, for the report...
        QString dtpPerc;        // ...and the trajectory
        QString pibTrajetoria;  // PARAMSTN.PIB, "N" when empty
        bool importado = false; // add the chamber's imported previous-exercise rows
        bool semestral = false;
        int mesTrajetoria = 4;
        QString nomeQuad;
        // Switches, link lists and report period of the state courts' layouts.
        ParametrosEstaduaisRgf1 estadual;
    };

    using Escolhas = EscolhasRgf1;

    // The request's connections: the exercise's; the previous exercise's (opened when the window
    // reaches into it; it may be absent or fail, and the previous exercise's stored rows are read
    // instead); the PCASP's, only used by the classification tools and may be null. Its reference
    // month periodo.mes (1 .. 12), layout and tipoEntidade "E", "L", "C" or "UG"; its service, through
    // which the net current revenue comes from annex 3 (without one the run is refused). Every refusal
    // and failure of the run (annex 3's included) is shown once and leaves the stored rows as they were.
    explicit RgfAnexo1(const PedidoAnexo& pedido, const Escolhas& escolhas = {});
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexoRgf1(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RgfAnexo1() override;

    // The listing of a month's personnel commitments of exercise `ano`.
    BoundSql retornaRgf(const QString& mes, int ano) const;

    const QString& mes() const { return m_mes; }
    const QString& tipoEntidade() const { return m_tipoEntidade; }
    const QString& tipoUg() const { return m_tipoUg; }
    const QString& entidade() const { return m_entidade; }
    bool rclDetalhada() const { return m_rclDetalhada; }
    bool forcarFiltroMesReferencia() const { return m_forcarFiltroMesReferencia; }
    const Preparacao& preparacao() const { return m_prep; }
    // The connections of the classification tools.
    SqlConnection* conexaoPcasp() const { return m_conexaoPcasp; }

    static QStringList colunasValores(); // MES1 .. MES12, RNPROC, TOTAL, VALOR, PERC1

    // The "SQL" lines of the last run that ran a statement on a database whose movements the run
    // grouped, because the reading of the grouped movements does not answer them.
    const QSet<int>& linhasPorConsulta() const { return m_linhasPorConsulta; }

    // The rows of a line's statement: month 1 .. 12 -> VALORMES, and the "RE" row.
    struct Meses
    {
        QHash<int, double> valor;
        QVariant restos;
    };

    // --- return-to-limit trajectory (RgfAnexo1Trajetoria.cpp) ---------------------------------
    // Brings the previous exercise's trajectory rows in and keeps the row of the period the
    // reference month closes (TrajetoriaAnexo1), from the stored share of this computation. Runs
    // the preparation first when the module has not run. False, after explaining it, on a failure.
    bool trajetoria();
    bool importaTrajetoria();
    // The two return periods of an excess found in period p of the exercise, by PARAMSTN.PIB.
    QString prazoTrajetoria(int periodo);

    // --- classification tools (RgfAnexo1Ferramentas.cpp) -----------------------------------------
    // The personnel commitments' national expense classes (created on first use; the classes'
    // descriptions come from the third connection).
    ClassificacaoCatecStn& classificacao();
    // Stores the PI court's account-link list "DESPSA_PESSOAL_PI.XML" when it is not stored yet.
    void criaXmlPi();

    // --- report (RgfAnexo1Impressao.cpp) -------------------------------------------------------
    // Prints the stored annex of the module's month, scope and layout: expense lines with the twelve
    // months captioned, the revenue and limit lines (month by month when rclDetalhada), the
    // trajectory back to the limit when the expense exceeded it, note, errata and signers. Keeps
    // the trajectory first. Database errors throw FbError.
    void imprimir() override;
    Report& relatorio();
    // The trajectory sub-report the last print showed: 0 none, 1 the period of the excess, 2 the
    // first return period, 3 both return periods; and the values of its captions and variables
    // (ppLMT1 .., NAno1 .., Qd1 .., ppVariable1 ..).
    int subRelatorioTrajetoria() const { return m_subTrajetoria; }
    const QMap<QString, QString>& variaveisTrajetoria() const { return m_variaveisTrajetoria; }

protected:
    QString preparar() override;
    ChavePeriodo chavePeriodo() const override;
    void calcular() override;

private:
    bool temAnoAnterior();
    // The twelve months the lines hold, ending in the reference month.
    JanelaDozeMeses janela() const;
    QString layoutAnterior() const;
    QString layoutRcl() const;
    ContextoRgf1 contextoRgf1() const;
    const MontaAnexoRgf1& catalogoRgf1() const;
    FbDatabase& anterior() const;
    void lerParametros();

    // Reads, for the lines that have a rule, each database's movements in the run once.
    void preparaRegras();
    void preencheLinhaSql(int codigo);
    QVariantMap valoresDaRegra(FbDatabase& db, const regras::Regra& regra);
    Meses mesesDaLinha(FbDatabase& db, int codigo, bool filtroAnoAtual, const QString& filtroAno, const QString& mes);
    void preencheExecutada();
    void totaliza();
    void buscaRcl();
    void calculaLimites(double rcl);
    double valorTransfIndividual();
    double valorTransfBancada();
    double valorTransferencia(bool bancada);
    std::optional<regras::Regra> regraDasEmendas(bool atual, bool bancada) const;
    double somaRecebimentos(bool atual, bool bancada);
    double somaDigitada(const QString& campos, int ano, const QString& tipoRelatorio);
    void escreve(int codigo, double valor, bool comPercentual, double percentual = 0);

    // The trajectory's previous database (null when it does not answer), and the preparation the
    // trajectory and the report need when the module has not computed (true when it is there).
    FbDatabase* anteriorTrajetoria();
    bool preparaSemCalculo();

    // Plug points of the state courts' layouts: preparation of their switches and account lists (a
    // refusal text when one is missing), their expense executed outside the budget, their limit lines.
    QString preparaLayoutEstadual();
    // Whether the layout is the RO court's, whose lines 16 to 18 follow the switches of PARAMSTN.
    bool chavesRo() const;
    void preencheExecutadaEstadual();
    // Whether the state court's layout of the run's year has its revenue and limit lines.
    bool temLinhasDeLimiteEstaduais() const;
    void calculaLimitesEstaduais(double rcl);
    void calculaLimitesRs(double rcl);
    // The items of the CONTAS of a stored link list's first row (SqlList::prefixItems); a refusal text
    // in `erro` when the list cannot be read; `armazenada` false when it is not stored.
    QStringList itensDaLista(const QString& nome, bool anterior, bool* armazenada, QString* erro);

    // Report parts (RgfAnexo1Impressao.cpp).
    void montaRelatorio();
    void relatorioBeforePrint();
    void escolheTrajetoria();
    void preencheRclDetalhada(QVector<QVariantMap>& rcl, const QVector<QVariantMap>& despesa);
    QVector<QVariantMap> leAnexo3Detalhado();
    QVector<double> transferenciasDeEmendasPorMes();
    std::optional<int> idAssinantes();
    std::unique_ptr<ClassificacaoCatecStn> m_classificacao;
    std::unique_ptr<Report> m_relatorio;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
    QStringList m_cabecalhosMeses;
    int m_subTrajetoria = 0;
    QMap<QString, QString> m_variaveisTrajetoria;

    SqlConnection& m_conexao;
    SqlConnection* m_conexaoAnt;
    SqlConnection* m_conexaoPcasp;
    const ServicoAnexos* m_servico = nullptr;
    ExecucaoAnexos* m_execucao = nullptr; // the request's run, handed down to annex 3 for the RCL
    QString m_pastaDados;
    QString m_mes;
    QString m_tipoEntidade;
    QString m_tipoUg;
    QString m_entidade;
    bool m_rclDetalhada = false;
    bool m_forcarFiltroMesReferencia = false;
    bool m_filtroMesReferenciaAtivo = true;

    Preparacao m_prep;
    QSet<int> m_linhasPorConsulta;
    std::unique_ptr<ParametrosStn> m_dmSTN;
};
