#include "annexes/engine/PassoPorChave.h"

#include "platform/FbStatement.h"

PassoPorChave::PassoPorChave(FbStatement& consulta) : m_consulta(consulta) {}

bool PassoPorChave::chega(int chave)
{
    // The first row is fetched at the first question, so that a key of any sign (none is taken as
    // "no more rows") is compared as it is.
    if (!m_lida) {
        m_lida = true;
        m_temLinha = m_consulta.fetch();
        if (m_temLinha)
            m_chave = m_consulta.value(0).toInt();
    }
    while (m_temLinha && m_chave < chave) {
        m_temLinha = m_consulta.fetch();
        if (m_temLinha)
            m_chave = m_consulta.value(0).toInt();
    }
    return m_temLinha && m_chave == chave;
}
