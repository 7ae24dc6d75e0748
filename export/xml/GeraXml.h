#pragma once

#include "platform/ComandoTela.h"
#include "platform/EventPump.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class GeradorXml;
class SqlConnection;
class XmlDataPacketStore;

// What the XML screen needs of the application: the exercise's database, its datapacket store and
// the data folder (JUVYKPARAM.INI and the disk copies of stored datapackets). Not owned; all must
// outlive the module.
struct ContextoGeraXml
{
    SqlConnection* conexao = nullptr;
    XmlDataPacketStore* store = nullptr;
    QString pastaDados;
};

// The data module behind the XML generator screen. A run checks the output folder and the
// entity's court code, then creates, wires, runs and frees the generator of every ticked document
// in the fixed order of documentos(), and ends with one closing message. Problems the generators
// report are counted and appended to each document's log beside it. The module reads and moves the
// screen's controls only through its screen commands (the controls in m_tela), so tests run it
// without a window.
class GeraXml : public QObject
{
    Q_OBJECT

public:
    // The screen's controls, filled in by the screen.
    struct Tela
    {
        QObject* lblArquivo = nullptr;
        QObject* p1 = nullptr;
        QObject* p2 = nullptr;
        QObject* edtlocal = nullptr;
        QObject* bimRef = nullptr;
        QObject* ckPpa = nullptr;
        QObject* ckLdo = nullptr;
        QObject* ckLoa = nullptr;
        QObject* ckAnuais = nullptr;
        QObject* ckCreditoSuplementar = nullptr;
        QObject* ckCreditoEspecial = nullptr;
        QObject* ckCreditoExtra = nullptr;
        QObject* lstMensais = nullptr;
    };

    // One document of a run. A document whose generator is not part of the program has no factory:
    // its box stays disabled and the run passes it by.
    struct Documento
    {
        QObject* Tela::*caixa = nullptr;
        std::function<std::unique_ptr<GeradorXml>(QObject* owner, SqlConnection& conexao)> cria;
        // The credit documents are written for the month chosen on the screen.
        bool levaMes = false;
        // Runs before the generator is created; false ends the run there (the closing step follows).
        std::function<bool(GeraXml& modulo)> antes;
        // The LDO's structure check, run on the wired generator before its entry: a result other
        // than 0 shows its message and passes the document by.
        std::function<int(GeradorXml& gerador)> verificaEstrutura;
        // False keeps the box disabled on the screen while the document is not whole yet.
        bool habilitado = true;
    };

    GeraXml(QObject* owner, const ContextoGeraXml& contexto);
    ~GeraXml() override;

    Tela m_tela;

    // PPA, LDO, LOA, supplementary, special and extraordinary credits, annual accounts (which read
    // the context's store and data folder). Tests may replace a factory or a check.
    std::vector<Documento> m_documentos;
    static std::vector<Documento> documentos(const ContextoGeraXml& contexto = {});

    // Runs the ticked documents. False when the folder, the entity's court code or the month of a
    // ticked credit document is missing (nothing is then written). A document or log that cannot be
    // written ends the run with "Existem arquivos gerados com erros." and the system's reason. Any
    // other exception of a generator or a query ends the run without closing message, after the
    // label and the bars are reset. When the program is told to end meanwhile (StopRequest), the run
    // ends at the next document: the one under way does not replace the older one, none begins after
    // it, nothing is asked or shown, and the end is logged.
    bool gerar();

    // Acts on the selected item of the prerequisite list: items 0 to 6 say where to print, 7, 9, 10
    // and 11 open their statement screen, 8 asks before printing Quadro 6. An item whose screen or
    // printing is not part of the program does nothing.
    void observacoes();
    // The caption of each item of the prerequisite list, in order.
    static QStringList itensObservacoes();

    // How long a run goes at most, in ms, without letting the application process its events, also
    // inside a document that reads the database for long (the annual accounts, the LOA); tests
    // take 0.
    int m_intervaloAtualiza = EventPump::kDefaultIntervalMs;

    // Opens a statement screen modally by its class name ("TFrmQuadro08_012_2016"); set by the
    // screen, which knows the registered screens. Does nothing when not set.
    std::function<void(const QString& classe)> m_abreTela;
    // Prints Quadro 6 of resolution 012/2016 with the given owner: filled in by the program when the
    // statements are part of it.
    static std::function<void(QObject* owner)>& impressaoQuadro06();

    // [JUVYK] CAMINHOXML of JUVYKPARAM.INI in the data folder, kept exactly as the edit holds it.
    // When the file cannot be written the reason is shown and the edit goes back to the folder the
    // file still names.
    QString caminhoXml() const;
    void gravaCaminhoXml(const QString& caminho);

    // The paths of the documents written by the last run.
    const QStringList& listaArquivos() const { return m_listaArquivos; }
    // The problems of the last run.
    int erros() const { return m_erros; }
    // The credit documents' month, "01" to "12", kept from the last run that had one.
    const QString& m1() const { return m_m1; }
    int ano() const { return m_ano; }

    // The text written for a kind of problem (empty outside 1 to 7).
    static QString textoErro(int erro);
    // The message of a failed LDO structure check (7: pension scheme; any other: fiscal risks).
    static QString mensagemEstruturaLdo(int resultado);

public slots:
    // Counts the problem and appends its line to "log_erro_" + nomearq + ".dat" in the screen's
    // folder (Windows-1252, CR LF). Throws ErroXml when the log cannot be written.
    void logErro(const QString& arquiv, const QString& reg, const QString& campo, const QString& nomearq,
                 const QString& tabela, int seq, int erro);
    void progressBar1(bool pIncPartsByOne, int pTotalParts);
    void progressBar2(bool pIncPartsByOne, int pTotalParts);
    // Lets the application process its pending events.
    void atualizaArqs(bool pAtualiza);

private:
    QVariant comando(const QString& tipo, const QString& cmd, QObject* controle, const QVariant& valor = {});
    QString pasta();
    bool marcado(const Documento& d);
    bool confereContasAnuais();
    void barra(QObject* barra, bool pIncPartsByOne, int pTotalParts);

    SqlConnection& m_conexao;
    XmlDataPacketStore* m_store;
    QString m_pastaDados;
    QStringList m_listaArquivos;
    int m_ano = 0;
    int m_erros = 0;
    QString m_m1;
};
