/*
 * Loads the CADUNIMEDIDA table into an editable dataset, writes the changes back in one
 * transaction and offers a fixed list of unit names. The constructor only prepares the query, so
 * abre must run before there are rows to edit. salvar then sends the pending changes and tells the
 * user the outcome, returning it as a bool instead of letting standard exceptions out.
 */
#include "statements/UnidadeMedida.h"

#include "app/TrataErros.h"
#include "platform/DataSetError.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"

// The connection is kept by reference and must outlive this object.
UnidadeMedida::UnidadeMedida(SqlConnection& conexao) : m_conexao(conexao)
{
    m_cdsEntidade.setConnection(&m_conexao);
    m_cdsEntidade.setCommandText(QStringLiteral("select * from CADUNIMEDIDA"));
    m_cdsEntidade.setUpdateMode(ClientDataSet::UpdateMode::WhereChanged);
}

void UnidadeMedida::abre()
{
    // Closing first makes open run the query again, so the rows come fresh from the table.
    m_cdsEntidade.close();
    m_cdsEntidade.open();
    m_cdsEntidade.first();
}

bool UnidadeMedida::salvar()
{
    try {
        // A row still being edited is not yet among the counted changes, so it is posted before
        // changeCount is read. A failure here is reported like the others, before a transaction
        // starts.
        if (m_cdsEntidade.state() == ClientDataSet::State::Edit)
            m_cdsEntidade.post();
        TransactionGuard guarda(m_conexao);
        // Row errors come back as a count, not as an exception. Throwing the first one skips the
        // commit, so the guard undoes the rows already written as well.
        if (m_cdsEntidade.changeCount() > 0 && m_cdsEntidade.applyUpdates(-1) > 0)
            throw DataSetError(m_cdsEntidade.updateErrors().constFirst().message);
        guarda.commit();
    } catch (const std::exception& e) {
        // The guard has rolled its unit back before the message is shown.
        QString texto = QString::fromUtf8(e.what());
        // These two types carry their message as a QString, which is preferred to what().
        if (const auto* d = dynamic_cast<const DataSetError*>(&e))
            texto = d->text();
        else if (const auto* f = dynamic_cast<const FbError*>(&e))
            texto = f->text();
        caixaAviso(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:") + QStringLiteral("\r\n") + texto, 0);
        return false;
    }
    // Also reached when nothing had changed: the transaction commits empty and the user still sees
    // the success message.
    mostraMensagem(QStringLiteral("Informações Salvas com Sucesso!"), TipoMensagem::Informacao, DialogSeam::Ok);
    return true;
}

const QStringList& UnidadeMedida::nomesTribunal()
{
    // Built on the first call and shared by later ones. The order is as written, not sorted:
    // "UnidadeMedida" is at index 0, "Are" at 1 and "Lote" at 47.
    static const QStringList nomes{
        QStringLiteral("UnidadeMedida"),
        QStringLiteral("Are"),
        QStringLiteral("Barra"),
        QStringLiteral("Bobina"),
        QStringLiteral("Caixa"),
        QStringLiteral("Cento"),
        QStringLiteral("Conjunto"),
        QStringLiteral("Centímetro"),
        QStringLiteral("CentimetroQuadrado"),
        QStringLiteral("CentimetroCubico"),
        QStringLiteral("Duzia"),
        QStringLiteral("Frasco"),
        QStringLiteral("Grama"),
        QStringLiteral("Galao"),
        QStringLiteral("Hora"),
        QStringLiteral("Hectare"),
        QStringLiteral("HomemHora"),
        QStringLiteral("Jogo"),
        QStringLiteral("Quilogramas"),
        QStringLiteral("Quilometro"),
        QStringLiteral("KilowattHora"),
        QStringLiteral("Litro"),
        QStringLiteral("Lata"),
        QStringLiteral("Metro"),
        QStringLiteral("Mes"),
        QStringLiteral("Minuto"),
        QStringLiteral("Mililitro"),
        QStringLiteral("Milheiro"),
        QStringLiteral("Muda"),
        QStringLiteral("MetroQuadrado"),
        QStringLiteral("MetroCubico"),
        QStringLiteral("MetroCubicoVezesKM"),
        QStringLiteral("Par"),
        QStringLiteral("Pacote"),
        QStringLiteral("Peca"),
        QStringLiteral("Refeicao"),
        QStringLiteral("Rolo"),
        QStringLiteral("Resma"),
        QStringLiteral("Saco"),
        QStringLiteral("Servico"),
        QStringLiteral("Tonelada"),
        QStringLiteral("Tambor"),
        QStringLiteral("Tubo"),
        QStringLiteral("ToneladaVezesKM"),
        QStringLiteral("Unidade"),
        QStringLiteral("Viagem"),
        QStringLiteral("Outro"),
        QStringLiteral("Lote"),
    };
    return nomes;
}
