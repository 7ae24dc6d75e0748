#pragma once

#include "statements/NotaExplicativa.h"

#include <QDialog>

class DbEdit;
class DbGrid;
class DbMemo;
class FieldDataLink;
class QComboBox;
class QPushButton;
class QTextEdit;

// The explanatory notes: the list of notes `DBGrid1`, the edit `EdNum` (note number), the drop-down
// `CbOrigem` (the statement, never editable) and the memo `Memo` of the current note, and the
// buttons "Carregar Notas", "Excluir", "Alterar", "Imprimir", "Confirmar" and "Fechar". The module
// does the work; the screen switches between browse and edit mode around it. Opened modally by the
// statement list and by the XML screen's list of prerequisites.
class TelaNotaExplicativa : public QDialog
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaNotaExplicativa(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaNotaExplicativa() override;

    NotaExplicativa m_dm;
    DbEdit* m_edNum;
    QComboBox* m_cbOrigem;
    DbMemo* m_memo;
    DbGrid* m_dbGrid1;
    QPushButton* m_btnCarrega;
    QPushButton* m_btnExcluir;
    QPushButton* m_btnAlterar;
    QPushButton* m_btnImp;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QTextEdit* m_richEdit1;

    void btnCarregaClick();
    void btnAlterarClick();
    void btnOkClick();
    void btnCancelClick();
    void btnExcluirClick();
    void btnImpClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Browse (false) or edit (true) mode; the origin stays disabled and shows the current note's.
    void mudaModo(bool edicao);
    void mostraOrigem();

    FieldDataLink* m_origem;
};
