#pragma once

#include "statements/Anexo19_012_2016.h"

#include <QDialog>

class DbGrid;
class QPushButton;

// Anexo 19, the changes in net equity: a grid of the eight equity items (their description read-only)
// by the seventeen amounts. "Incluir" starts the statement, "Alterar" opens the amounts, "Confirmar"
// stores them. Opened modally by the XML screen's prerequisites.
class TelaAnexo19_012_2016 : public QDialog
{
    Q_OBJECT

public:
    // The connection and store must outlive the screen; pastaDados is the exercise's data folder.
    TelaAnexo19_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados,
                         QWidget* parent = nullptr);
    ~TelaAnexo19_012_2016() override;

    Anexo19_012_2016 m_dm;
    QPushButton* m_btnEditar;
    QPushButton* m_btnExcluir;
    QPushButton* m_btnImp;
    QPushButton* m_btnIncluir;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QPushButton* m_btnFechar;
    DbGrid* m_gridA;

protected:
    void showEvent(QShowEvent* event) override;
};
