#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/JanelaDozeMeses.h"
#include "annexes/rreo/MontaAnexo3.h"
#include "platform/Report.h"

#include <QHash>
#include <functional>
#include <memory>

class ImpressaoAnexo;
class SqlConnection;
class ParametrosStn;
struct PedidoAnexo;

// Net current revenue: for every revenue line, the amounts realised in the twelve months that end
// with the reference month (reaching back into the previous exercise), their total and the updated
// forecast, stored in ANEXO_RREO_03 under the month, the layout and the year.
class RreoAnexo3 : public AnnexModule
{
    Q_OBJECT

public:
    // The request's reference month (periodo.mes) in its layout, on its connections: the previous
    // exercise's (null, or one that does not answer: the stored previous-year rows are used instead)
    // is opened when the run needs it. The request's anoReferencia empty computes the exercise's
    // window; otherwise the previous exercise's year, whose window ending in the month is computed
    // from the previous exercise's database and stored under that year. Every refusal or failure of
    // the run is shown once and leaves the stored rows as they were.
    explicit RreoAnexo3(const PedidoAnexo& pedido);
    // The computation by the name the screens call it: executa for the exercise (anoReferencia empty)
    // or for the previous exercise's window, and whether it ran.
    bool calculaAnexo3(bool comImpressao, const QString& anoReferencia, bool naoSalva)
    {
        m_anoReferencia = anoReferencia;
        return executa(comImpressao, naoSalva).ok();
    }
    ~RreoAnexo3() override;

    // Prints the stored annex of the period.
    void imprimir() override;
    // Detail statement of the receipts of one month that the net current revenue counts, the month
    // bound; empty as MontaAnexo3::retornaRclFiltro gives none.
    BoundSql retornaRcl(const QString& mes) const;
    // Stores the PI link list "DESPSA_PESSOAL_PI.XML" with its one row, CONTAS empty, when it is not
    // stored yet (a disk file of that name is imported first).
    void criaXmlPi();

    const QString& mes() const { return m_mes; }
    // The year the run's lines carry: the previous exercise's for a run with anoReferencia, else the
    // exercise.
    QString anoGravado() const;
    // The report, as the last print laid it out.
    Report& relatorio() { return m_relatorio; }

    static QStringList colunasValores(); // MES1 .. MES12, TOTAL, DOT_ATUAL

protected:
    QString preparar() override;
    ChavePeriodo chavePeriodo() const override;
    void calcular() override;
    void calculaLinha(int codigo, const QString& secao) override;
    void calculaEmCodigo() override;

private:
    struct Meses
    {
        QHash<int, double> valor; // month 1..12 -> VALOR as read
        std::optional<double> dotacao;
    };
    // A line's months (and forecast) on `db` by its rule `regra`: from the run's reading where the run
    // prepared it (`preparada`, and the run reads its rules), else by the rule's statement. Nothing for
    // a line without a rule.
    Meses pelaRegra(FbDatabase& db, const std::optional<regras::Regra>& regra, bool preparada);
    // Prepares the rules of every line on each database the window reaches, read together before the
    // first line; none for a layout without rules or without the grouped reading. A run for the
    // previous exercise's own window prepares that exercise's months up to the reference month.
    void preparaRegras();
    // The kind of rule of the months up to the reference month: the exercise's, or the previous
    // exercise's own window's (MontaAnexo3::TipoRegra).
    int tipoDoExercicio() const;
    // The twelve months the lines hold, ending in the reference month of anoGravado().
    JanelaDozeMeses janela() const;
    bool anoAnteriorResponde();
    // A stored link list: its first row's CONTAS, or why it could not be read.
    struct ListaVinculos
    {
        bool armazenada = false;
        QString contas;
        QString erro;
    };
    ListaVinculos listaVinculos(FbDatabase& db, const QString& nome);
    QStringList prefixosDaLista(const QString& contas) const;
    QString lerFiltros(FiltrosAnexo3& f);
    void montaRelatorio();
    void relatorioBeforePrint();
    void ppDetailBand3BeforePrint(int linha, ReportRowStyle& estilo);
    bool layoutEstadualSP() const;

    QString m_mes;
    QString m_anoReferencia;

    // What the last preparation found.
    FbDatabase* m_conexaoAnt = nullptr; // the previous exercise's database once it answered
    bool m_temAnoAnterior = false;
    int m_indiceRestos = 28; // the line whose amounts are negated (the Fundeb deduction)
    FiltrosAnexo3 m_filtros;
    bool m_pelasRegras = false; // the lines with rules are read from the run

    std::unique_ptr<ParametrosStn> m_dmSTN;
    Report m_relatorio;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
    // Opens the previous exercise's database; null when it does not answer.
    std::function<FbDatabase*()> m_abreAnterior;
};
