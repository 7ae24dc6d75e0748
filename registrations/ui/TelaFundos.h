#pragma once

#include <QDialog>

#include <memory>

class DbGrid;
class Fundos;
class QPushButton;
class SqlConnection;

// The funds registration: the list of funds with the court's body code on a grid that `Alterar`
// makes editable; `Confirmar` writes and closes, `Cancelar` drops the edits, `Fechar` closes after
// asking about what is not written. The work is the data module's; the screen only hands it the
// user's clicks.
class TelaFundos : public QDialog
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaFundos(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaFundos() override;

    Fundos& dmFundos() const { return *m_dmFundos; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void alterarClick();
    void confirmarClick();
    void cancelarClick();
    void fecharClick();

    std::unique_ptr<Fundos> m_dmFundos;
    QPushButton* m_alterar = nullptr;
    DbGrid* m_dbGrid1 = nullptr;
    QPushButton* m_confirmar = nullptr;
    QPushButton* m_cancelar = nullptr;
    QPushButton* m_fechar = nullptr;
};
