#pragma once

#include "registrations/ui/TelaRelacao.h"

class Fonte;
class GradeRelacao;
class SqlConnection;

// The resource-source relation: the local source groups and codes, each beside the court's code
// the user types, with the court's lists as guidance. Leaving, by "Fecha&r" (Esc) or by the window,
// writes what is pending; a check that refuses the row being edited keeps the screen open.
class TelaFonte : public TelaRelacao
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaFonte(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaFonte() override;

    Fonte& dmFonte() const { return *m_dmFonte; }

protected:
    void formShow() override;
    bool podeFecharJanela() override;

private:
    std::unique_ptr<Fonte> m_dmFonte;
    GradeRelacao* m_gridFonGrupo = nullptr;
    GradeRelacao* m_gridFonCodigo = nullptr;
};
