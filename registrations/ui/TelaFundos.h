#pragma once

#include "registrations/ui/TelaCadastro.h"

#include <memory>

class Fundos;
class SqlConnection;

// The funds registration: the list of funds with the court's body code on a grid that `Alterar`
// makes editable; `Confirmar` writes and closes, `Cancelar` drops the edits, `Fechar` closes after
// asking about what is not written. The work is the data module's; the screen only hands it the
// user's clicks.
class TelaFundos : public TelaCadastro
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaFundos(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaFundos() override;

    Fundos& dmFundos() const { return *m_dmFundos; }

protected:
    void formShow() override;
    // Closing by the window asks about what is not written, as `Fechar` does.
    bool podeFecharJanela() override;

private:
    void alterarClick();
    void confirmarClick();
    void cancelarClick();
    void fecharClick();

    std::unique_ptr<Fundos> m_dmFundos;
    QPushButton* m_confirmar = nullptr;
    QPushButton* m_cancelar = nullptr;
};
