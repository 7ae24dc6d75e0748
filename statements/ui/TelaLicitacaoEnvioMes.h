#pragma once

#include "platform/ClientDataSet.h"

#include <QWidget>

#include <memory>

class AvisoAguarde;
class DateEdit;
class DbGrid;
class LicitacaoEnvioMes;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SqlConnection;

// "GERAR PARTICIPANTES DE LICITAÇÃO": the exercise's homologated bids with their filter, the folder
// the workbooks go to, and a click on a bid's "Gerar" cell to write its participants workbook. The
// list, the filter and the workbook belong to the data module; the screen hands it its controls.
class TelaLicitacaoEnvioMes : public QWidget, private ClientDataSet::Listener
{
    Q_OBJECT

public:
    // The connection is not owned and must outlive the screen; pastaDados holds JUVYKPARAM.INI.
    TelaLicitacaoEnvioMes(SqlConnection& conexao, const QString& pastaDados, QWidget* parent = nullptr);
    ~TelaLicitacaoEnvioMes() override;

    std::unique_ptr<LicitacaoEnvioMes> m_dm;

    QLineEdit* m_edtLic;
    QLineEdit* m_edNumlic;
    QComboBox* m_cbModal;
    QLineEdit* m_edtnummod;
    DateEdit* m_dtHom;
    QPushButton* m_btnPesquisar;
    QLineEdit* m_edtLocal;
    QToolButton* m_pesp;
    QPushButton* m_btnRelacionamento;
    DbGrid* m_dbGrid1;
    QPlainTextEdit* m_memo;
    QPushButton* m_btnFechar;

    // The column of the "Gerar" cells.
    static constexpr int kColunaGerar = 0;

    void formShow();
    void pespClick();
    // A click on a cell: on a "Gerar" cell, checks the folder and writes the bid's workbook.
    void dbGrid1CellClick(int coluna);
    void relacionamentoClick();
    void fecharClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ClientDataSet::Listener: the memo follows the current bid.
    void dataSetChanged(const DataField* field) override;

    void aviso(const QString& texto);

    SqlConnection& m_conexao;
    std::unique_ptr<AvisoAguarde> m_aguarde;
    bool m_mostrada = false;
};
