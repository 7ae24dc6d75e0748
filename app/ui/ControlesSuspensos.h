#pragma once

#include <QPointer>
#include <QVector>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QWidget;

// Disables widgets and actions for the length of a piece of work (a generation run, say) and,
// when it goes, gives each back the state it had of its own: a control that was disabled for a
// reason of its own (a button whose screen does not exist) stays disabled, and a container's
// children keep theirs. Controls deleted meanwhile are skipped.
class ControlesSuspensos
{
public:
    ControlesSuspensos() = default;
    ~ControlesSuspensos();
    ControlesSuspensos(const ControlesSuspensos&) = delete;
    ControlesSuspensos& operator=(const ControlesSuspensos&) = delete;

    void suspende(QWidget* controle);
    void suspende(QAction* acao);
    // Runs `aoFim` once everything is given back (the piece of work is over).
    void aoDevolver(std::function<void()> aoFim) { m_aoDevolver.push_back(std::move(aoFim)); }

private:
    QVector<std::pair<QPointer<QWidget>, bool>> m_controles;
    QVector<std::pair<QPointer<QAction>, bool>> m_acoes;
    std::vector<std::function<void()>> m_aoDevolver;
};
