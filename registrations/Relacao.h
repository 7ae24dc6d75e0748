#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class ClientDataSet;
class SqlConnection;

// What the screens that relate local codes to the court's codes share: the please-wait window of
// their long steps, the questions and the layout documents they open, and how they write a relation
// and report a row the database refuses.
namespace Relacao {

// The please-wait window, through the hooks the screen installs (empty in tests): data modules
// never see the window itself.
struct TelaAguarde
{
    // Shows it with a caption (empty: the window's own texts).
    std::function<void(const QString& legenda)> cria;
    std::function<void()> destroi;
};

// Keeps the please-wait window up while it lives (pending window messages run once it is shown),
// so that every way out of a long step closes it.
class AguardeAberto
{
public:
    AguardeAberto(const TelaAguarde& tela, const QString& legenda = QString());
    ~AguardeAberto();
    AguardeAberto(const AguardeAberto&) = delete;
    AguardeAberto& operator=(const AguardeAberto&) = delete;
    void fecha();

private:
    const TelaAguarde& m_tela;
    bool m_aberta = false;
};

// The court's layout documents of its intake system, as installed on the workstation.
extern const QString kLayoutDespesa; // "C:\QULT 2016\Layout\Layout de Importação do anexo 1(DESPESA).doc"
extern const QString kLayoutReceita; // the same for the revenue, "...anexo 1(RECEITA).doc"
extern const QString kLayoutAnexo14; // "C:\QULT 2016\Layout\Layout de Importação do anexo 14.doc"

// Hands the document to the desktop; when it cannot be opened a plain box says
// " Não foi possivel encontrar o arquivo em " + caminho + " ! ".
void abreLayout(const QString& caminho);

// Asks whether an automatic relation may redo the manual ones: matching by code, or by description
// (the retentions). True only for Yes.
bool perguntaAutomatico(bool porDescricao);

// "Relacionamento Automático com Sucesso!" and what an automatic relation that leaves codes
// unrelated adds to it.
extern const QString kSucesso;
extern const QString kFaltantes;

// A description as the automatic relation by description compares it: trimmed, upper case (accented
// letters included), the same rule on both sides.
QString chaveDescricao(const QString& descricao);

// Reads a court table for an automatic relation (TabelaCodigosJuv::le). When it cannot be read,
// shows the missing-table message (followed, for a file that is there, by why it cannot be read,
// naming it), in a plain box or as information, and answers false.
bool leTabela(ClientDataSet& tabela, const QString& pasta, const QString& nome, bool caixaSimples);

// Leaving a screen whose datasets write what is pending: in each, in turn, a record being edited
// is posted and the change log written (aplica). False, and nothing more done, when a check refuses
// a post.
bool fecha(std::initializer_list<ClientDataSet*> datasets);

// Writes the change log of `cds` (in the connection's open transaction, else each row committed on
// its own). Every row the database refuses is explained by trataErroBanco and, outside an open
// transaction, goes back to what the database holds. Returns the number of refused rows.
int aplica(ClientDataSet& cds);

// Runs `passo`, which posts rows of `cds`, with `emLote` set so that the after-post handlers leave
// the writing to the end: then what it posted is written as aplica writes it, also when `passo`
// throws (which is thrown on). A row the check refuses (AbortError) stops `passo` there: the row's
// edit is dropped and what was posted before it is written. Returns false when a check stopped it.
bool porLote(ClientDataSet& cds, bool& emLote, const std::function<void()>& passo);

// The save of the screens that write when they are left: a record being edited is posted, then,
// when there are changes, they are written in one unit of work (a TransactionGuard on the
// connection: read committed, committed here only when the connection had no transaction open). A refused row is
// explained by trataErroBanco and left out; the others are written. Returns the number of refused
// rows. A failure of the transaction itself rolls back what it started and is thrown.
int gravaAoSair(SqlConnection& conexao, ClientDataSet& cds);

} // namespace Relacao
