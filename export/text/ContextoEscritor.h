#pragma once

#include "annexes/engine/ServicoAnexos.h"
#include "export/text/EscolhasGeracao.h"
#include "platform/BoundSql.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <stdexcept>

class CourtTextFile;
class FbDatabase;
class LayoutRegistro;
class ListaArquivos;
class ValorCampo;

// Whom the files are from: the header's identity (entity or fund) and the choice behind it.
struct IdentidadeCabecalho
{
    QString tipo;      // "O" original, "R" regeneration
    QString codOrgao;  // the court body code (COD_JUV)
    QString nomeOrgao; // the entity's or fund's name
    QString cpfResp;   // the manager's CPF and name
    QString nomeResp;
    QString codJurisdicionada; // CODJUVYK
    bool modoFundo = false;
    int empresa = 0;         // entity mode: the entity's number, 0 for the consolidated one
    QString fundo;           // fund mode: the fund's code
    QString empresaSoftware; // the generating software, as the annex-14 documents name it
};

// A writer that stops the whole run (the A39_ file without its annex): the run ends quietly, the
// files written so far stay, and no final message is shown.
class ExecucaoInterrompida : public std::exception
{
public:
    const char* what() const noexcept override { return "geração interrompida"; }
};

// What a court-file writer may use: the run's period, the header's identity and the user's
// choices, the exercise's database, the one file being written (with its log and list row), the
// progress bars, and the annex modules. A writer opens its file, writes its records from declared
// layouts, logs what is wrong in the data, and closes the file; database and file failures are
// thrown (FbError, CourtFileError) and end the run.
class ContextoEscritor
{
public:
    // How the context reaches the run; every hook may be empty.
    struct Ligacoes
    {
        FbDatabase* conexao = nullptr;
        CourtTextFile* arquivo = nullptr;
        ListaArquivos* lista = nullptr;
        // The exercise's data folder, where files of older exercises are kept.
        QString pastaDados;
        // The current file's bar: set its maximum (and the position 0), or step it.
        std::function<void(int total)> totalArquivo;
        std::function<void()> passo;
        // Lets the screen repaint and process pending events.
        std::function<void()> atualiza;
        // A file was opened: the screen shows its row.
        std::function<void()> arquivoAberto;
        // Makes sure the annex is stored for the request's period ("make sure annex N is stored");
        // the run adds its connections to the request.
        std::function<ResultadoAnexo(Anexo, const PedidoAnexo&)> garanteAnexo;
    };

    ContextoEscritor(const Ligacoes& ligacoes, const PeriodoAnexo& periodo, const IdentidadeCabecalho& identidade,
                     const EscolhasGeracao& escolhas);

    const PeriodoAnexo& periodo() const { return m_periodo; }
    const IdentidadeCabecalho& identidade() const { return m_identidade; }
    const EscolhasGeracao& escolhas() const { return m_escolhas; }
    FbDatabase& conexao() const { return *m_ligacoes.conexao; }
    // The output folder (the annex-14 documents are written there by other means).
    QString pasta() const { return m_escolhas.vLocal; }
    // The exercise's data folder (the yearly files of exercises up to 2013 read their rows there).
    QString pastaDados() const { return m_ligacoes.pastaDados; }
    // The run's clock (pinned in tests).
    QDateTime agora() const;

    // The entity or fund condition of the run on `colunaEmpresa` (entity mode, nothing for the
    // consolidated entity) or `colunaFundo` (fund mode); an empty column name gives no condition in
    // that mode. `conector` opens it: " AND " within a WHERE, " WHERE " alone.
    BoundSql filtro(const QString& colunaEmpresa, const QString& colunaFundo,
                    const QString& conector = QStringLiteral(" AND ")) const;

    // Opens the file prefix + year + bimester ("A03_202001") and its list row.
    void abreArquivo(const QString& prefixo, int primeiraSequencia = 1);
    // Opens the file of a code without year or bimester ("ANEXO29").
    void abreArquivoCodigo(const QString& codigo, int primeiraSequencia = 1);
    // Opens only the error log of `codigo`, for documents without a list row (the annex-14 pair).
    void abreSoLog(const QString& codigo);
    // The common header from a layout of LayoutRegistro::cabecalho: the file's code, year and
    // bimester, delivery kind, the run's date and time, body code and name.
    void escreveCabecalho(const LayoutRegistro& layout);
    // One record of `layout` with its values and the sequence number; the current file's bar
    // steps once. An amount too wide for its field is logged (kind 4) under the layout's record
    // name with the field's name (or the name the value carries).
    void escreve(const LayoutRegistro& layout, const QVector<ValorCampo>& valores);
    // A record put together by the writer itself (the sequence number is appended).
    void escreveRegistro(const QString& corpo);
    // A source row that yields no record still takes its sequence number.
    void pulaSequencia();
    int sequencia() const;
    // One line in the file's error log, at the current sequence number.
    void gravaLogErro(const QString& registro, int tipo, const QString& campo, const QString& tag = QString());
    // Closes the file: it takes the place of the older one and its row is completed. Once the program
    // has been told to end, it throws StopRequest::Interrupted instead, and the run drops the file.
    void fechaArquivo();
    // What fechaArquivo() checks first, for documents a writer puts in place itself (the annex-14
    // pair): throws StopRequest::Interrupted naming `arquivo` once the program has been told to end.
    void confereParada(const QString& arquivo) const;

    void totalDoArquivo(int total);
    void passo();
    void atualiza();

    // Makes sure `anexo` is stored for the run's period (the writer asks only after finding no row
    // in `tabela`). `pedido` adds what the annex takes beyond the bimester (a reference month
    // other than the bimester's last, the RGF entity type); the run fills in the rest. When the
    // module refuses or fails, its text goes to the file's error log (kind 2, "Tabela Vazia", on
    // `tabela`) and the answer is false.
    bool garanteAnexo(Anexo anexo, const QString& tabela, PedidoAnexo pedido = PedidoAnexo());

    // Asks a yes-or-no question through the dialog seam (the RGF period of the sixth bimester);
    // true for Yes.
    bool confirma(const QString& pergunta);
    // A warning box through the dialog seam (what the user must do before the file can be written).
    void avisa(const QString& texto);
    // Stops the whole run quietly: the file being written is put in place as it stands and its row
    // keeps saying "being filled"; the files written before stay, and no final message is shown.
    // Once the program has been told to end the file is not put in place (as fechaArquivo()).
    [[noreturn]] void interrompe();

private:
    Ligacoes m_ligacoes;
    PeriodoAnexo m_periodo;
    IdentidadeCabecalho m_identidade;
    EscolhasGeracao m_escolhas;
};
