#pragma once

#include "registrations/ui/TelaRelacao.h"

class QTabWidget;
class ReceitaJuv;
class SqlConnection;

// The revenue and retention relation: the local revenue classes, filtered as the user types, beside
// the court's revenue table; and the records withheld from payments with the court's retention
// types. Every posted relation is written at once; leaving, by "Sair (Esc)" or by the window, posts
// and writes a row still being edited.
class TelaReceitaJuv : public TelaRelacao
{
    Q_OBJECT

public:
    // The connection must outlive the screen. The data module reads nothing before the first show,
    // so that its folder of court tables can still be set.
    explicit TelaReceitaJuv(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaReceitaJuv() override;

    ReceitaJuv& dmReceitaJuv() const { return *m_dmReceitaJuv; }

protected:
    void formShow() override;
    bool podeFecharJanela() override;

private:
    std::unique_ptr<ReceitaJuv> m_dmReceitaJuv;
    bool m_criado = false;
};
