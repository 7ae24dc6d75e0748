#pragma once

#include <QDialog>

#include <memory>

class DbGrid;
class Entidade;
class QPushButton;
class SqlConnection;

// The entity registration: the list of entities with their court identity on a grid that
// `Alterar` makes editable and `Confirmar` writes; `Fechar` ("Cancela&r" while editing) drops the
// edits or closes. The work is the data module's; the screen only hands it the user's clicks.
class TelaEntidade : public QDialog
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaEntidade(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaEntidade() override;

    Entidade& dmEntidade() const { return *m_dmEntidade; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void alterarClick();
    void confirmarClick();
    void fecharClick();

    std::unique_ptr<Entidade> m_dmEntidade;
    QPushButton* m_alterar = nullptr;
    DbGrid* m_dbGrid1 = nullptr;
    QPushButton* m_confirmar = nullptr;
    QPushButton* m_fechar = nullptr;
};
