#pragma once

#include "registrations/ui/TelaRelacaoAoSair.h"

class NumLiqRestos;
class QLineEdit;
class SqlConnection;

// The liquidation numbers of the processed unpaid commitments of earlier years: each liquidation
// beside the number it had in the court's intake system, filtered by commitment. The opener sets
// the exercise year in the property vAno before showing it.
class TelaNumLiqRestos : public TelaRelacaoAoSair
{
    Q_OBJECT
    Q_PROPERTY(QString vAno READ vAno WRITE setVAno)

public:
    // The connection must outlive the screen.
    explicit TelaNumLiqRestos(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaNumLiqRestos() override;

    QString vAno() const;
    void setVAno(const QString& ano);
    NumLiqRestos& dmNumLiqRestos() const;
};
