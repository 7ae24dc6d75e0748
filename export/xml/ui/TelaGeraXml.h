#pragma once

#include "export/xml/GeraXml.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;

// The court XML generator: output folder, the documents to write, the credit documents' month and
// the list of what to print before the annual accounts. The run belongs to the data module; the
// screen only hands it its controls, and keeps itself from being closed or started again while a
// run lets events through.
class TelaGeraXml : public QWidget
{
    Q_OBJECT

public:
    explicit TelaGeraXml(const ContextoGeraXml& contexto, QWidget* parent = nullptr);
    ~TelaGeraXml() override;

    GeraXml* m_dmGeraXml;

    QLineEdit* m_edtLocal;
    QToolButton* m_pesp;
    QCheckBox* m_ckPpa;
    QCheckBox* m_ckLoa;
    QCheckBox* m_ckLdo;
    QCheckBox* m_ckAnuais;
    QCheckBox* m_ckCreditoSuplementar;
    QCheckBox* m_ckCreditoEspecial;
    QCheckBox* m_ckCreditoExtra;
    QComboBox* m_bimRef;
    QTreeWidget* m_lstMensais;
    QLabel* m_lblArquivo;
    QProgressBar* m_p1;
    QProgressBar* m_p2;
    QPushButton* m_gerar;
    QPushButton* m_fechar;

    // Role of an item of the prerequisite list holding its state image (-1: none, 0: the first).
    static constexpr int kEstadoRole = Qt::UserRole + 1;

    void formShow();
    void pespClick();
    void gerarClick();
    void fecharClick();
    void lstMensaisClick();
    bool emExecucao() const { return m_emExecucao; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void habilitaControles(bool habilita);

    bool m_mostrada = false;
    bool m_emExecucao = false;
};
