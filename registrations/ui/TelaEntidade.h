#pragma once

#include "registrations/ui/TelaCadastro.h"

#include <memory>

class Entidade;
class SqlConnection;

// The entity registration: the list of entities with their court identity on a grid that
// `Alterar` makes editable and `Confirmar` writes; `Fechar` ("Cancela&r" while editing) drops the
// edits or closes. The work is the data module's; the screen only hands it the user's clicks.
class TelaEntidade : public TelaCadastro
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaEntidade(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaEntidade() override;

    Entidade& dmEntidade() const { return *m_dmEntidade; }

protected:
    void formShow() override;
    bool podeFecharJanela() override;

private:
    void alterarClick();
    void confirmarClick();
    void fecharClick();

    std::unique_ptr<Entidade> m_dmEntidade;
    QPushButton* m_confirmar = nullptr;
};
