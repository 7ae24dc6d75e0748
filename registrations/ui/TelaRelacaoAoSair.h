#pragma once

#include "registrations/ui/TelaRelacao.h"

class GradeRelacao;
class RelacaoAoSair;

// The frame of the two maintenance screens that write when they are left: one tab with the
// screen's list on a relation grid (pop-up: clear this row's court value, or every row's), and
// "Sair (Esc)", which writes the changes and closes. Closing by the window writes them as well.
class TelaRelacaoAoSair : public TelaRelacao
{
    Q_OBJECT

public:
    ~TelaRelacaoAoSair() override;

protected:
    // The frame owns the screen's data module.
    TelaRelacaoAoSair(const QString& nome, const QString& titulo, const QString& tituloAba,
                      std::unique_ptr<RelacaoAoSair> dm, const QVector<DbGridColumn>& colunas, QWidget* parent);

    RelacaoAoSair& dm() const { return *m_dm; }

    // The tab's page, to which a screen adds a panel above the grid.
    QWidget* pagina() const { return m_pagina; }
    GradeRelacao* m_dbg = nullptr;

    void formShow() override;
    bool podeFecharJanela() override;

private:
    void sair();

    std::unique_ptr<RelacaoAoSair> m_dm;
    QWidget* m_pagina = nullptr;
    bool m_gravado = false;
};
