#pragma once

#include "registrations/ui/TelaLocalizar.h"

#include <memory>

class LocContObra;
class SqlConnection;

// The contract finder of the follow-up and amendment screens: every works contract, newest first.
class TelaLocContObra : public TelaLocalizar
{
    Q_OBJECT

public:
    // The connection must outlive the finder.
    explicit TelaLocContObra(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaLocContObra() override;

    LocContObra& dmLocContObra() const { return *m_dmLocContObra; }
    // The current contract's CODIGO.
    QString codigo() const override;

private:
    std::unique_ptr<LocContObra> m_dmLocContObra;
};
