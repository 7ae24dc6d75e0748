#include "registrations/Cadastro.h"

#include "app/ModuloDados.h"
#include "app/TrataErros.h"
#include "platform/DataSetError.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "platform/Windows1252.h"

namespace Cadastro {

namespace {

bool textoDeUmaLinha(FieldType tipo)
{
    return tipo == FieldType::String || tipo == FieldType::FixedChar || tipo == FieldType::WideString;
}

} // namespace

QString textoRecusado(const ClientDataSet& cds)
{
    for (int i = 0; i < cds.fieldCount(); ++i) {
        const DataField& campo = cds.fieldAt(i);
        if (campo.kind() != FieldKind::Data || !textoDeUmaLinha(campo.dataType()) || campo.isNull())
            continue;
        const QString texto = campo.asString();
        if (texto == cds.oldValue(campo).toString())
            continue;
        for (const QChar c : texto)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return QStringLiteral("O campo %1 não aceita quebras de linha nem caracteres de controle. "
                                      "Corrija o texto digitado.")
                    .arg(campo.fieldName());
        if (!Windows1252::canEncode(texto)) {
            QString fora;
            for (const QChar c : texto)
                if (!Windows1252::canEncode(QString(c)) && !fora.contains(c))
                    fora += c;
            return QStringLiteral("O campo %1 contém caracteres que o banco de dados não grava: %2. "
                                  "Corrija o texto digitado.")
                .arg(campo.fieldName(), fora);
        }
    }
    return QString();
}

void recusaTextosInvalidos(ClientDataSet& cds)
{
    cds.setBeforePostHandler([&cds] {
        const QString motivo = textoRecusado(cds);
        if (!motivo.isEmpty())
            throw DataSetError(motivo);
    });
}

bool posta(ClientDataSet& cds)
{
    if (!cds.isActive() || (cds.state() != ClientDataSet::State::Edit && cds.state() != ClientDataSet::State::Insert))
        return true;
    try {
        cds.post();
    } catch (const AbortError&) {
        return false;
    } catch (const DataSetError& e) {
        mostraMensagem(e.text(), TipoMensagem::Erro);
        return false;
    }
    return true;
}

bool podeFechar(ClientDataSet& cds, const std::function<bool()>& grava)
{
    if (!cds.isActive())
        return true;
    const bool editando = cds.state() == ClientDataSet::State::Edit || cds.state() == ClientDataSet::State::Insert;
    if (editando) {
        try {
            cds.updateRecord(); // what the grid's editor holds
        } catch (const DataSetError& e) {
            // A value the field cannot take: the screen stays open on it.
            if (!e.text().isEmpty())
                mostraMensagem(e.text(), TipoMensagem::Erro);
            return false;
        }
    }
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
    // A value the grid refused leaves nothing to write: saying it was written would hide that the
    // database still holds what it held.
    const bool haAlteracoes = cds.changeCount() > 0;
    {
        TransactionGuard guarda(conexao);
        const int erros = haAlteracoes ? aplica(cds) : 0;
        if (erros > 0) {
            if (recusada)
                for (const ClientDataSet::UpdateError& e : cds.updateErrors())
                    recusada(e);
            // The error translation may have rolled it back already (a deadlock); the guard then leaves it.
            guarda.rollback();
            mostraMensagem(QStringLiteral("Erro ao Alterar a Entidade!"), TipoMensagem::Informacao, DialogSeam::Ok);
            return false;
        }
        guarda.commit();
    }
    aposGravar();
    mostraMensagem(haAlteracoes ? QStringLiteral("Alteração efetuada com Sucesso!")
                                : QStringLiteral("Nenhuma alteração foi efetuada!"),
                   TipoMensagem::Informacao, DialogSeam::Ok);
    return true;
}

} // namespace Cadastro
