#pragma once

#include "registrations/ui/TelaLocalizar.h"

#include <memory>

class LocObra;
class SqlConnection;

// The works finder of the contract screen: every work, newest first, with all its fields.
class TelaLocObra : public TelaLocalizar
{
    Q_OBJECT

public:
    // The connection must outlive the finder.
    explicit TelaLocObra(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaLocObra() override;

    LocObra& dmLocObra() const { return *m_dmLocObra; }
    // The current work's CODIGO.
    QString codigo() const override;

private:
    std::unique_ptr<LocObra> m_dmLocObra;
};
