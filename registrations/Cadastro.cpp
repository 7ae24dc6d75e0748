#include "registrations/Cadastro.h"

#include "app/ModuloDados.h"
#include "app/TrataErros.h"
#include "platform/SqlConnection.h"

namespace Cadastro {

bool podeFechar(ClientDataSet& cds, const std::function<bool()>& grava)
{
    if (!cds.isActive())
        return true;
    const bool editando = cds.state() == ClientDataSet::State::Edit || cds.state() == ClientDataSet::State::Insert;
    if (editando)
        cds.updateRecord(); // what the grid's editor holds
    if (!(editando && cds.isModified()) && cds.changeCount() == 0)
        return true;
    if (perguntaMensagem(QStringLiteral("Existem alterações não salvas, deseja cancelar?"), TipoMensagem::Confirmacao,
                         DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes) == DialogSeam::Yes) {
        cds.cancel();
        cds.cancelUpdates();
        return true;
    }
    return grava();
}

bool grava(SqlConnection& conexao, ClientDataSet& cds, const std::function<int(ClientDataSet&)>& aplica,
           const std::function<void(const ClientDataSet::UpdateError&)>& recusada,
           const std::function<void()>& aposGravar)
{
    try {
        if (!conexao.inTransaction())
            conexao.startTransaction(transacao);
        const int erros = cds.changeCount() > 0 ? aplica(cds) : 0;
        if (erros > 0) {
            if (recusada)
                for (const ClientDataSet::UpdateError& e : cds.updateErrors())
                    recusada(e);
            // The error translation may have rolled it back already (a deadlock).
            if (conexao.inTransaction())
                conexao.rollback();
            mostraMensagem(QStringLiteral("Erro ao Alterar a Entidade!"), TipoMensagem::Informacao, DialogSeam::Ok);
            return false;
        }
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction()) {
            try {
                conexao.rollback();
            } catch (...) {
                // The failure that brought us here is the one to report.
            }
        }
        throw;
    }
    aposGravar();
    mostraMensagem(QStringLiteral("Alteração efetuada com Sucesso!"), TipoMensagem::Informacao, DialogSeam::Ok);
    return true;
}

} // namespace Cadastro
