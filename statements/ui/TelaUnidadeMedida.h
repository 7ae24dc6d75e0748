#pragma once

#include <QDialog>

#include <memory>

class DbGrid;
class QPushButton;
class SqlConnection;
class UnidadeMedida;

// Relates the units of measure to the court's unit names: the grid shows each unit's code and
// description and lets the court's name be picked from its list; nothing is added or removed.
class TelaUnidadeMedida : public QDialog
{
    Q_OBJECT

public:
    // The connection is not owned and must outlive the dialog.
    explicit TelaUnidadeMedida(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaUnidadeMedida() override;

    std::unique_ptr<UnidadeMedida> m_dados;
    DbGrid* m_dbGrid1;
    QPushButton* m_btnSalvar;
    QPushButton* m_btnVoltar;

protected:
    void showEvent(QShowEvent* event) override;
};
