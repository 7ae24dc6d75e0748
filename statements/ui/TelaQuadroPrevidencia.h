#pragma once

#include "platform/ui/DbGrid.h"
#include "statements/ui/FormatosGrade.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class ClientDataSet;
class DateEdit;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// The frame the two pension statement screens share (Quadro 8, own scheme; Quadro 9, general
// scheme): "JUV - YK" under its title, the top buttons "Alterar", "Excluir", "Imprimir" and
// "Incluir", the tabs, and "Confirmar" with the bottom button. It builds the monthly grids and the
// agreements tab (the agreement's edits, the agreements grid, the payments' edits and grid) and the
// key filter of the numeric edits. Grids and the "+"/"-" buttons carry Tag 2: enabled only in edit
// mode.
class TelaQuadroPrevidencia : public QDialog
{
    Q_OBJECT

public:
    ~TelaQuadroPrevidencia() override;

    QPushButton* m_btnAlterar;
    QPushButton* m_btnExcluir;
    QPushButton* m_btnImp;
    QPushButton* m_btnIncluir;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QTabWidget* m_abas;

    // The agreements tab.
    QLineEdit* m_edId;
    QLineEdit* m_edTermo;
    DateEdit* m_edDataTermo;
    QLineEdit* m_edContr;
    QLineEdit* m_edAcrescimos;
    QLineEdit* m_edTotalParc;
    QLineEdit* m_edIndice;
    QLineEdit* m_edOrigem;
    QLineEdit* m_edContrSeg;
    QLineEdit* m_edConfessado;
    DateEdit* m_edDataVenc;
    QPushButton* m_btnInc;
    QPushButton* m_btnRem;
    DbGrid* m_gradeParcelamentos;
    QLabel* m_lblCod;
    QLineEdit* m_edParcela;
    DateEdit* m_edDataRepasse;
    QLineEdit* m_edValor;
    QLineEdit* m_edSaldo;
    QPushButton* m_btnInc2;
    QPushButton* m_btnRem2;
    DbGrid* m_gradePagamentos;

    // Only digits, the comma and Backspace reach an edit with the key filter; other typed characters
    // are dropped (moving and leaving keys pass).
    static bool aceitaTecla(QChar tecla);

protected:
    // The objectNames of the controls that differ between the two screens.
    struct Nomes
    {
        const char* edId;
        const char* edTermo;
        const char* edDataTermo;
        const char* edAcrescimos;
        const char* gradeParcelamentos;
        const char* gradePagamentos;
    };

    TelaQuadroPrevidencia(const QString& nome, const QString& titulo, QWidget* parent);

    // A tab with its heading; the caller fills the returned column.
    QVBoxLayout* aba(const QString& nome, const QString& titulo, const QString& cabecalho);
    // A grid over a monthly block: the month, the five amounts ("#,0.00;-#,0.00") and the two dates
    // ("99/99/9999"), under the titles given in that order.
    DbGrid* gradeMensal(const char* nome, ClientDataSet& cds, const QString& segundoValor, const QStringList& titulos,
                        bool mesSomenteLeitura);
    DbGrid* grade(const char* nome, ClientDataSet& cds, const QVector<DbGridColumn>& colunas);
    // The agreements tab over the agreements and their payments; `LblCod` follows the agreement the
    // cursor stands on.
    void abaParcelamentos(const Nomes& nomes, const QString& tituloAba, const QString& cabecalho,
                          ClientDataSet& parcelamentos, ClientDataSet& pagamentos);
    // The key filter on these edits.
    void filtraTeclas(const QVector<QWidget*>& edits);
    QPushButton* botao(const char* nome, const QString& texto, QBoxLayout* linha, int tag = 0);
    // The bottom row, where the subclass adds its buttons after "Confirmar" and the bottom button.
    QBoxLayout* m_rodape;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RotuloCodigo;
    std::unique_ptr<RotuloCodigo> m_rotuloCodigo;
    QVector<QWidget*> m_filtrados;
};
