#pragma once

#include "annexes/engine/AnnexModule.h"
#include "platform/Report.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class ImpressaoAnexo;
struct PedidoAnexo;
class SqlConnection;
class ParametrosStn;

// Net current revenue: for every revenue line, the amounts realised in the twelve months that end
// with the reference month (reaching back into the previous exercise), their total and the updated
// forecast, stored in ANEXO_RREO_03 under the month, the layout and the year.
class RreoAnexo3 : public AnnexModule
{
    Q_OBJECT

public:
    // conn is the exercise's database, connAnt the previous exercise's (it may be detached or absent:
    // the stored previous-year rows are used instead). mes is the reference month "01" .. "12".
    // freeConnection is taken as the callers give it; nothing depends on it.
    RreoAnexo3(QObject* owner, FbDatabase& conn, FbDatabase* connAnt, const QString& mes, const QString& layoutStn,
               bool apaga, int divisor, bool notaExp, bool errata, bool freeConnection);
    // On the data module's connections: the previous exercise's is opened when the window needs it.
    RreoAnexo3(QObject* owner, SqlConnection& conn, SqlConnection& connAnt, const QString& mes,
               const QString& layoutStn, bool apaga, int divisor, bool notaExp, bool errata, bool freeConnection);
    ~RreoAnexo3() override;

    // anoReferencia empty computes the exercise's window; otherwise the previous exercise's year,
    // whose window ending in m_mes is computed from the previous exercise's database and stored under
    // that year. True only when the lines were computed (and stored, unless naoSalva); every
    // refusal or failure is shown once and gives false, leaving the stored rows as they were.
    bool calculaAnexo3(bool comImpressao, const QString& anoReferencia, bool naoSalva);
    // The "make sure annex 3 is stored" entry: the month of the request on its connections, computed
    // and stored unless the period already has computed rows.
    static ResultadoAnexo garante(const PedidoAnexo& pedido);
    // Prints the stored annex of the period.
    void imprimir() override;
    QString retornaRcl(const QString& mes);
    // Stores the PI link list "DESPSA_PESSOAL_PI.XML" with its one row, CONTAS empty, when it is not
    // stored yet (a disk file of that name is imported first).
    void criaXmlPi();

    // The previous exercise's database once it has answered in a run; null before.
    FbDatabase* m_conexaoAnt = nullptr;
    QString m_mes;
    QString m_anoReferencia;
    bool m_temAnoAnterior = false;
    int m_mesPreenchimento = 12;
    int m_indiceRestos = 28;
    QString m_mesesAnoAnterior;
    QString m_filtroAno;
    bool m_filtroAnoAtual = true;

    // The module's own report parameters and its report; the header is filled once (m_passou).
    std::unique_ptr<ParametrosStn> m_dmSTN;
    Report m_relatorio;
    void relatorioBeforePrint();
    void ppDetailBand3BeforePrint(int linha, ReportRowStyle& estilo);

    static QStringList colunasValores(); // MES1 .. MES12, TOTAL, DOT_ATUAL

protected:
    QString preparar() override;
    void montarLinhas() override;
    void calcularLinhas() override;
    void somarLinhas() override;
    Comando comandoApagaPeriodo() const override;
    void preenchePeriodo() override;

private:
    struct Meses
    {
        QHash<int, double> valor; // month 1..12 -> VALOR as read
        std::optional<double> dotacao;
    };
    Meses consulta(FbDatabase& db, const QString& sql);
    bool anoAnteriorResponde();

public:
    // The year the run's lines carry: m_anoReferencia when set, else the exercise.
    QString anoGravado() const;

private:
    // A stored link list: its first row's CONTAS, or why it could not be read.
    struct ListaVinculos
    {
        bool armazenada = false;
        QString contas;
        QString erro;
    };
    ListaVinculos listaVinculos(FbDatabase& db, const QString& nome);
    QString filtroVinculos(const QString& contas) const;
    QHash<QString, QString> lerParamStn(FbDatabase& db);
    void montaRelatorio();
    bool layoutEstadualSP() const;

    std::unique_ptr<ImpressaoAnexo> m_impressao;

    // Opens the previous exercise's database; null when it does not answer.
    std::function<FbDatabase*()> m_abreAnterior;
};
