#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class DateEdit;
class PlanilhaLicitacao;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QToolButton;
class SqlConnection;

// The dialog of the bid, minute and contract statements (TelaProcessosLic, TelaRelContrato,
// TelaAta, alike but for their caption and module): the period, report or workbook (neither chosen
// does both: the workbook first, then the report), and the workbook's folder, chosen only through
// the folder picker.
class TelaPlanilhaLicitacao : public QDialog
{
    Q_OBJECT

public:
    using Modulo = std::function<std::unique_ptr<PlanilhaLicitacao>(SqlConnection&)>;

    // The connection is not owned and must outlive the dialog.
    TelaPlanilhaLicitacao(SqlConnection& conexao, const QString& titulo, Modulo modulo, QWidget* parent = nullptr);
    ~TelaPlanilhaLicitacao() override;

    DateEdit* m_dtIni;
    DateEdit* m_dtFim;
    QButtonGroup* m_rgOpcoes; // ids 0 "Relatório - PDF", 1 "Planilha - EXCEL XLSX"; none checked at first
    QLineEdit* m_edLocal;
    QToolButton* m_btnLocal;
    QPushButton* m_btnImprimir;
    QPushButton* m_btncancel;

    // Checks the period and the folder, then runs the module with the please-wait form up. Errors of
    // the module reach the caller (the application's exception handler).
    void btnImprimirClick();
    void btnLocalClick();

private:
    SqlConnection& m_conexao;
    Modulo m_modulo;
};
