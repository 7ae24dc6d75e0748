#pragma once

#include "registrations/ui/TelaFicha.h"

class CadObra;
class SqlConnection;

// The public works registration, "Cadastro de Obras": each work of an entity with its objective,
// location, resource sources and amounts, base budget and reference month and year. The entity's
// code is looked up when its edit is left, and picked in the entity finder otherwise.
class TelaCadObra : public TelaFicha
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaCadObra(SqlConnection& conexao, QWidget* parent = nullptr);

    CadObra& dmCadObra() const { return *m_dmCadObra; }

private:
    void locempresaClick();

    SqlConnection& m_conexao;
    CadObra* m_dmCadObra;
    DbEdit* m_dbEdit4 = nullptr;
};
