#include "app/ui/ControlesSuspensos.h"

#include <QAction>
#include <QWidget>

ControlesSuspensos::~ControlesSuspensos()
{
    for (auto c = m_controles.rbegin(); c != m_controles.rend(); ++c)
        if (c->first)
            c->first->setEnabled(c->second);
    for (auto a = m_acoes.rbegin(); a != m_acoes.rend(); ++a)
        if (a->first)
            a->first->setEnabled(a->second);
    for (const auto& aoFim : m_aoDevolver)
        aoFim();
}

void ControlesSuspensos::suspende(QWidget* controle)
{
    if (!controle)
        return;
    // The widget's own state, not the one its disabled parent would give it.
    m_controles.append({controle, !controle->testAttribute(Qt::WA_ForceDisabled)});
    controle->setEnabled(false);
}

void ControlesSuspensos::suspende(QAction* acao)
{
    if (!acao)
        return;
    m_acoes.append({acao, acao->isEnabled()});
    acao->setEnabled(false);
}
