#pragma once

#include "registrations/ui/TelaRelacao.h"

class GradeRelacao;
class DbGrid;
class QTabWidget;
class SqlConnection;
class TipoCatec;

// The expense classification relation: a tab each for the natures (beside the court's expense
// table), the functions and the subfunctions, each with its automatic relation. Leaving, by
// "Sair (Esc)" or by the window, posts a row being edited and writes what is pending.
class TelaTipoCatec : public TelaRelacao
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaTipoCatec(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaTipoCatec() override;

    TipoCatec& dmTipoCatec() const { return *m_dmTipoCatec; }

protected:
    void formShow() override;
    bool podeFecharJanela() override;

private:
    std::unique_ptr<TipoCatec> m_dmTipoCatec;
    QTabWidget* m_pgGeral = nullptr;
};
