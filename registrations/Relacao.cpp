/*
 * Shared steps for relating local codes to court codes: reading a court table, confirming, running
 * a batch, writing and reporting refused rows. There are two ways of writing. aplica sends the
 * change log straight away, and both porLote and fecha end in it; gravaAoSair instead writes all
 * pending changes in one unit of work. porLote shares a flag with its caller, which is up only
 * while the step runs.
 */
#include "registrations/Relacao.h"

#include "app/ErrosBanco.h"
#include "app/ModuloDados.h"
#include "app/TrataErros.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
#include "platform/DesktopSeam.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "registrations/TabelaCodigosJuv.h"

#include <QCoreApplication>
#include <QUrl>

namespace Relacao {

const QString kLayoutDespesa = QStringLiteral("C:\\QULT 2016\\Layout\\Layout de Importação do anexo 1(DESPESA).doc");
const QString kLayoutReceita = QStringLiteral("C:\\QULT 2016\\Layout\\Layout de Importação do anexo 1(RECEITA).doc");
const QString kLayoutAnexo14 = QStringLiteral("C:\\QULT 2016\\Layout\\Layout de Importação do anexo 14.doc");

const QString kSucesso = QStringLiteral("Relacionamento Automático com Sucesso!");
const QString kFaltantes = QStringLiteral("\r\r Relacionar manualmente os códigos faltantes.");

// Only a reference to the hooks is kept, so `tela` must outlive this object; a temporary would
// leave it dangling.
AguardeAberto::AguardeAberto(const TelaAguarde& tela, const QString& legenda) : m_tela(tela)
{
    if (m_tela.cria)
        m_tela.cria(legenda);
    m_aberta = true;
    // The long step that follows holds the event loop, so without this the window might never be
    // painted.
    QCoreApplication::processEvents();
}

AguardeAberto::~AguardeAberto()
{
    fecha();
}

void AguardeAberto::fecha()
{
    // m_aberta makes a second call harmless: after an early fecha(), the destructor does not run
    // destroi again.
    if (m_aberta && m_tela.destroi)
        m_tela.destroi();
    m_aberta = false;
}

void abreLayout(const QString& caminho)
{
    if (!DesktopSeam::current().openUrl(QUrl::fromLocalFile(caminho)))
        mostraMensagem(QStringLiteral(" Não foi possivel encontrar o arquivo em ") + caminho + QStringLiteral(" ! "),
                       TipoMensagem::Personalizado);
}

bool perguntaAutomatico(bool porDescricao)
{
    const QString texto =
        (porDescricao
             ? QStringLiteral("O Relacionamento Automático será realizado pela Descrição o que é GENÉRICO! ")
             : QStringLiteral("O Relacionamento Automático será realizado pelo Código e não pela Descrição! ")) +
        QStringLiteral("\r\rAs alterações efetuadas manualmente serão refeitas, deseja realmente continuar?");
    return perguntaMensagem(texto, TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No, DialogSeam::NoButton) ==
           DialogSeam::Yes;
}

QString chaveDescricao(const QString& descricao)
{
    // Only the ends are trimmed: " Iss retido " gives "ISS RETIDO", but a double space inside
    // still makes two descriptions differ.
    return descricao.trimmed().toUpper();
}

bool leTabela(ClientDataSet& tabela, const QString& pasta, const QString& nome, bool caixaSimples)
{
    // Drops the rows of an earlier read, so that a missing file cannot leave them looking current.
    tabela.close();
    QString motivo;
    if (TabelaCodigosJuv::le(tabela, pasta, nome, &motivo))
        return true;
    // A table that is there but cannot be read is named, with what is wrong with it.
    mostraMensagem(TabelaCodigosJuv::mensagemTabelaAusente() +
                       (motivo.isEmpty() ? QString() : QStringLiteral("\r\r") + motivo),
                   caixaSimples ? TipoMensagem::Personalizado : TipoMensagem::Informacao, DialogSeam::Ok);
    return false;
}

bool fecha(std::initializer_list<ClientDataSet*> datasets)
{
    for (ClientDataSet* cds : datasets) {
        if (!cds->isActive())
            continue;
        if (cds->state() == ClientDataSet::State::Edit) {
            try {
                cds->post();
            } catch (const AbortError&) {
                // Datasets earlier in the list are already written and stay so.
                return false;
            }
        }
        // The count of refused rows is ignored here: a database refusal, unlike a refused check,
        // does not keep the screen open.
        aplica(*cds);
    }
    return true;
}

int aplica(ClientDataSet& cds)
{
    if (!cds.isActive() || cds.changeCount() == 0)
        return 0;
    // -1 sets no limit on errors, so one refusal does not stop the rest: of 5 changes with 2
    // refused, 3 go through and 2 is returned.
    const int recusadas = cds.applyUpdates(-1);
    if (recusadas == 0)
        return 0;
    const QVector<ClientDataSet::UpdateError> erros = cds.updateErrors();
    for (const ClientDataSet::UpdateError& e : erros)
        trataErroBanco(e.message);
    // Outside a transaction every row that went through is merged: what is left is refused.
    if (!cds.connection() || !cds.connection()->inTransaction())
        cds.cancelUpdates();
    return recusadas;
}

bool porLote(ClientDataSet& cds, bool& emLote, const std::function<void()>& passo)
{
    emLote = true;
    bool completo = true;
    try {
        passo();
    } catch (const AbortError&) {
        // Without this the refused row would stay in edit while the earlier ones are written.
        cds.cancel();
        completo = false;
    } catch (...) {
        emLote = false;
        aplica(cds);
        throw;
    }
    // Set to false rather than restored, so runs sharing one flag must not be nested.
    emLote = false;
    aplica(cds);
    return completo;
}

int gravaAoSair(SqlConnection& conexao, ClientDataSet& cds)
{
    if (!cds.isActive())
        return 0;
    // Has to come before the count, or a row still being edited would be missed. A check that
    // refuses the post throws here, before any transaction starts.
    cds.checkBrowseMode();
    if (cds.changeCount() == 0)
        return 0;
    TransactionGuard guarda(conexao);
    const int recusadas = cds.applyUpdates(-1);
    const QVector<ClientDataSet::UpdateError> erros = cds.updateErrors();
    for (const ClientDataSet::UpdateError& e : erros)
        trataErroBanco(e.message);
    // Reached with refused rows too, so the accepted ones are kept. Unlike aplica, no
    // cancelUpdates follows.
    guarda.commit();
    return recusadas;
}

} // namespace Relacao
