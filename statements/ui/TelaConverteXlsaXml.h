#pragma once

#include <QDialog>

#include <memory>

class ConverteXlsaXml;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QToolButton;
class SqlConnection;

// Converts the court's classification workbook into a code-table file: the workbook, its type
// (revenue or expense, none chosen at first) and the conversion, after which the folder of the file
// may be opened.
class TelaConverteXlsaXml : public QDialog
{
    Q_OBJECT

public:
    // The connection is not owned and must outlive the dialog.
    explicit TelaConverteXlsaXml(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaConverteXlsaXml() override;

    std::unique_ptr<ConverteXlsaXml> m_dm;
    QLineEdit* m_edCaminho;
    QToolButton* m_spArquivo;
    QButtonGroup* m_rgTipo; // ids 0 "RECEITA", 1 "DESPESA"
    QPushButton* m_btnXml;

    void btnXmlClick();
    void spArquivoClick();
};
