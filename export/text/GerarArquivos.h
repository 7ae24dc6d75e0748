#pragma once

#include "annexes/engine/ServicoAnexos.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/EscolhasGeracao.h"
#include "platform/ClientDataSet.h"
#include "platform/ComandoTela.h"
#include "platform/EventPump.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>

struct ArquivoDaOrdem;
class FbDatabase;
class ListaArquivos;
class SqlConnection;

// What a generator needs of the application: the connections to the exercise's and the previous
// exercise's databases (the latter may be null, or fail to open), the exercise year of the
// program's settings (read when a run starts), the folder of JUVYKPARAM.INI and that of the court's
// tables.
struct ContextoGerador
{
    SqlConnection* conexao = nullptr;
    SqlConnection* conexaoAnt = nullptr;
    QString pastaDados;
    QString pastaTabelas;
    std::function<QString()> exercicio;
};

// The data module behind the generator screen: it checks the accounting data, reads the identity
// of the chosen entity or fund for the file headers and runs the court-file writers in the order
// table's order, one file at a time, filling the file list as it goes. Each writer gets the run's
// ContextoEscritor, never the module. The module never names its screen: it speaks to it through
// the screen-command protocol (the controls in `Tela`) and its progress signals, so a run can be
// driven without any window.
class GerarArquivos : public QObject
{
    Q_OBJECT

public:
    // The screen's controls the module reads or focuses (the screen fills them in).
    struct Tela
    {
        QObject* edfundo = nullptr;
        QObject* edtLocal = nullptr;
        QObject* lstArqs = nullptr;
    };

    // The connections and folders of `contexto` must outlive the module.
    GerarArquivos(QObject* owner, const ContextoGerador& contexto);
    ~GerarArquivos() override;

    Tela m_tela;

    // The run's file list (owned by the module; the screen shows it).
    ListaArquivos* lstArqs() const { return m_lista; }

    void carregaVariaveis(const EscolhasGeracao& escolhas);
    const EscolhasGeracao& escolhas() const { return m_escolhas; }

    // One generation run for the 0-based bimester and month items. Refusals end it with their
    // message before any file is touched; data problems go to the files' logs and change only the
    // final message. A file that cannot be written ends the run with "Arquivos Gerados com Erro!"
    // and the system's reason, its row showing the failure. Database failures are thrown (FbError)
    // and end the run, the row of the file they stopped showing the failure as well. A call while a
    // run is going on (from an event processed during it) does nothing.
    // When the program is told to end meanwhile (StopRequest), the run ends at the next file: the
    // file being written does not take the place of the older one, no file begins after it, no
    // question is asked or taken as answered and no final message is shown; the end is logged.
    void gerarArquivo(int pBimestre, int pMes);
    bool emExecucao() const { return m_emExecucao; }

    // The entity items "0001 - NAME" ("0000 - CONSOLIDADO" first when there are several entities).
    QStringList loadEntidade();
    // Position of the client's own entity (CADCLI.EMPRESA) among `itens`, or -1.
    int indiceEntidadeCliente(const QStringList& itens);
    bool validaFundo(const QString& pFundo);
    // Short name of the fund (empty when there is none).
    QString nomeAbreviadoFundo(const QString& pFundo);
    // Runs a check query; when `mensagem` is not blank and the query found rows, shows it and
    // returns true (the run must stop).
    bool validacao(const QString& sql, const QString& mensagem, bool seVazio, const QVariantList& valores = {});

    // Checks the screen's input before a run: fund (in fund mode) and output folder. Shows the
    // problem, focuses or clears the control, and returns false when the run must not start.
    bool confereEntrada(bool modoFundo, const QString& fundo, const QString& local);

    // Output folder kept in JUVYKPARAM.INI [JUVYK] CAMINHOTXT.
    QString caminhoTxt() const;
    // Stores the folder; a text no folder name can hold (a line break, a character outside the
    // settings file's code page) is refused with "Caminho para salvar os arquivos inválido.
    // Verifique!", the folder edit is cleared and the answer is false. A settings file that cannot be
    // written is shown with the system's reason, the edit goes back to the folder the file still
    // names, and the answer is false.
    bool gravaCaminhoTxt(const QString& caminho);
    // Opens a generated file (by its name in `local`) in the editor of [PJUVYK] BLOCO_NOTAS.
    void abreNoEditor(const QString& local, const QString& arquivo);

    CourtTextFile& arquivo() { return m_arquivo; }

    // The court's revenue table (Codigo, Descricao), loaded at the start of a run, and read again only
    // when its file has changed since (another file, size or modification time).
    ClientDataSet m_cdsRecJuv;

    // The exercise's database, opened first when closed.
    FbDatabase& conexao() const;

    // "Make sure annex N is stored for this period", for the writers that find their annex table
    // without the period's rows: the annex modules of the program, registered by the module;
    // tests register their own.
    ServicoAnexos m_anexos;
    // Starts a program with its arguments; replaceable in tests.
    std::function<bool(const QString& programa, const QStringList& argumentos)> m_executaPrograma;
    // How long a run goes at most, in ms, without raising onAtualiza, also inside a step that reads
    // the database for long (a busy month's annex-14 pair, an annex computed); tests take 0.
    int m_intervaloAtualiza = EventPump::kDefaultIntervalMs;

signals:
    // pInc steps the bar; else pAddTotal adds pTotal to its maximum; else the maximum becomes
    // pTotal and the position 0.
    void onProgresso1(bool pAddTotal, bool pInc, int pTotal);
    void onProgresso2(bool pAddTotal, bool pInc, int pTotal);
    // Let the screen process pending events: between records, and at least every
    // m_intervaloAtualiza ms while a step reads the database.
    void onAtualiza(bool pAtualiza);
    void onMsg(const QString& pMsg);

private:
    bool carregaTabelaReceitas();
    bool conferePagamentos(const PeriodoAnexo& periodo);
    bool leIdentidade(IdentidadeCabecalho& identidade);
    bool escrito(const ArquivoDaOrdem& arquivo, int bimestre) const;
    void terminaComFalhaDeArquivo(const QString& motivo);
    void comando(const QString& tipo, const QString& cmd, QObject* controle, const QVariant& valor = {});

    SqlConnection& m_conexao;
    SqlConnection* m_conexaoAnt;
    QString m_pastaDados;
    QString m_pastaTabelas;
    std::function<QString()> m_exercicio;
    EscolhasGeracao m_escolhas;
    ListaArquivos* m_lista;
    CourtTextFile m_arquivo;
    bool m_emExecucao = false;
    // The revenue table's file as m_cdsRecJuv was read from it.
    struct TabelaLida
    {
        QString caminho;
        qint64 tamanho = -1;
        QDateTime alterada;
    } m_tabelaLida;
};
