#pragma once

#include "annexes/rreo/AnnexModule.h"
#include "platform/Report.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class ImpressaoAnexo;
class SqlConnection;
class TdmSTN;

// Net current revenue: for every revenue line, the amounts realised in the twelve months that end
// with the reference month (reaching back into the previous exercise), their total and the updated
// forecast, stored in ANEXO_RREO_03 under the month, the layout and the year.
class TDM_RREO_ANEXO3 : public AnnexModule
{
    Q_OBJECT

public:
    // Conn is the exercise's database, ConnAnt the previous exercise's (it may be detached or absent:
    // the stored previous-year rows are used instead). _mes is the reference month "01" .. "12".
    TDM_RREO_ANEXO3(QObject* AOwner, FbDatabase& Conn, FbDatabase* ConnAnt, const QString& _mes,
                    const QString& layoutStn, bool _apaga, int _divisor, bool notaExp, bool _errata,
                    bool FreeConnection);
    // On the data module's connections: the previous exercise's is opened when the window needs it.
    TDM_RREO_ANEXO3(QObject* AOwner, SqlConnection& Conn, SqlConnection& ConnAnt, const QString& _mes,
                    const QString& layoutStn, bool _apaga, int _divisor, bool notaExp, bool _errata,
                    bool FreeConnection);
    ~TDM_RREO_ANEXO3() override;

    // ANO_REFERENCIA empty computes the exercise's window; otherwise the previous exercise's year,
    // whose window ending in MES is computed from the previous exercise's database and stored under
    // that year. True only when the lines were computed (and stored, unless NAO_SALVA); every
    // refusal or failure is shown once and gives false, leaving the stored rows as they were.
    bool CALCULA_ANEXO3(bool COM_IMPRESSAO, const QString& ANO_REFERENCIA, bool NAO_SALVA);
    void IMPRIMIR();
    QString RETORNA_RCL(const QString& MES);
    // Stores the PI link list "DESPSA_PESSOAL_PI.XML" with its one row, CONTAS empty, when it is not
    // stored yet (a disk file of that name is imported first).
    void CRIA_XML_PI();

    // The previous exercise's database once it has answered in a run; null before.
    FbDatabase* _ConexaoAnt = nullptr;
    QString MES;
    QString ANOREFERENCIA;
    bool _temAnoAnterior = false;
    int MES_PREENCHIMENTO = 12;
    int INDICE_RESTOS = 28;
    QString MESES_ANO_ANTERIOR;
    QString FILTRO_ANO;
    bool FILTRO_ANO_ATUAL = true;
    QString msg;
    bool FreeConn = false;

    // The module's own report parameters and its report; the header is filled once (passou).
    std::unique_ptr<TdmSTN> _dmSTN;
    Report Relatorio;
    void RelatorioBeforePrint();
    void ppDetailBand3BeforePrint(int linha, ReportRowStyle& estilo);

    static QStringList colunasValores(); // MES1 .. MES12, TOTAL, DOT_ATUAL

protected:
    QString preparar() override;
    void montarLinhas() override;
    void calcularLinhas() override;
    void somarLinhas() override;
    Comando comandoApagaPeriodo() const override;
    void preenchePeriodo() override;
    void imprimir() override;

private:
    struct Meses
    {
        QHash<int, double> valor; // month 1..12 -> VALOR as read
        std::optional<double> dotacao;
    };
    Meses consulta(FbDatabase& db, const QString& sql);
    bool anoAnteriorResponde();

public:
    // The year the run's lines carry: ANOREFERENCIA when set, else the exercise.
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
