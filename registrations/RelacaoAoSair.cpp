/*
 * Holds one list whose court column is cleared row by row or as a whole, each post staying in the
 * change log until gravar() writes it. show() must come first, since the clearing methods do
 * nothing on a closed or empty list.
 */
#include "registrations/RelacaoAoSair.h"

#include "app/TrataErros.h"
#include "registrations/Relacao.h"

RelacaoAoSair::RelacaoAoSair(SqlConnection& conexao, const QString& campoJuv) : m_conexao(conexao), m_campoJuv(campoJuv)
{
    m_cdsRestos.setConnection(&conexao);
    // Rows are found by key alone, so a change to another column made meanwhile does not make the
    // update fail.
    m_cdsRestos.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
}

void RelacaoAoSair::show()
{
    m_cdsRestos.close();
    m_cdsRestos.open();
}

void RelacaoAoSair::limparCampoAtual()
{
    if (!m_cdsRestos.isActive() || m_cdsRestos.isEmpty())
        return;
    m_cdsRestos.edit();
    m_cdsRestos.field(m_campoJuv).clear();
    m_cdsRestos.post();
}

void RelacaoAoSair::limparTodosCampos()
{
    if (!m_cdsRestos.isActive() || m_cdsRestos.isEmpty())
        return;
    // Nothing is written before the screen is left, which writes whatever the list holds then.
    if (perguntaMensagem(QStringLiteral("Atenção, esse processo ir limpar todos os relacionamento, tem certeza que "
                                        "deseja prosseguir ?"),
                         TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No,
                         DialogSeam::NoButton) != DialogSeam::Yes)
        return;
    // The field follows the current row, so one reference serves the whole loop.
    DataField& juv = m_cdsRestos.field(m_campoJuv);
    const ClientDataSet::Bookmark atual = m_cdsRestos.bookmark();
    for (m_cdsRestos.first(); !m_cdsRestos.eof(); m_cdsRestos.next()) {
        m_cdsRestos.edit();
        juv.clear();
        m_cdsRestos.post();
    }
    m_cdsRestos.gotoBookmark(atual);
}

int RelacaoAoSair::gravar()
{
    return Relacao::gravaAoSair(m_conexao, m_cdsRestos);
}
