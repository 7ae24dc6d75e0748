#pragma once

#include "export/text/GerarArquivos.h"
#include "export/text/OrdemArquivos.h"

#include <QWidget>

class ControlesSuspensos;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeView;

// The court text-file generator: period, entity or fund, original or regeneration, output folder
// and the files to write; the run itself belongs to the data module, which this screen only feeds
// with the user's choices and follows through its progress signals and file list.
class TelaGerarArquivos : public QWidget
{
    Q_OBJECT

public:
    explicit TelaGerarArquivos(const ContextoGerador& contexto, QWidget* parent = nullptr);
    ~TelaGerarArquivos() override;

    GerarArquivos* m_dmGerarArquivos;

    QRadioButton* m_rbEnt;
    QRadioButton* m_rbfundo;
    QGroupBox* m_gbEnt;
    QComboBox* m_cbent;
    QGroupBox* m_gbVin;
    QLineEdit* m_edfundo;
    QLabel* m_lblfundo;
    QRadioButton* m_rbOriginal;
    QRadioButton* m_rbRegeracao;
    QLineEdit* m_edtLocal;
    QToolButton* m_pesp;
    QGroupBox* m_painelBimestre;
    QComboBox* m_cbMes;
    QComboBox* m_bimRef;
    QTabWidget* m_pcGera;
    QWidget* m_tsMes;
    QWidget* m_tsBim;
    QWidget* m_tsAnual;
    QCheckBox* m_ckAnexo14;
    QCheckBox* m_ckAnexo01Receita;
    QCheckBox* m_ckAnexo01Despesa;
    QCheckBox* m_ckPessoas;
    QCheckBox* m_ckAnexo03;
    QCheckBox* m_ckAnexo04;
    QCheckBox* m_ckAnexo06;
    QCheckBox* m_ckAnexo07;
    QCheckBox* m_ckAnexo08;
    QCheckBox* m_ckAnexo10;
    QCheckBox* m_ckAnexo11;
    QCheckBox* m_ckAnexo12;
    QCheckBox* m_ckAnexo15;
    QCheckBox* m_ckAnexo16;
    QCheckBox* m_ckAnexo17;
    QCheckBox* m_ckAnexo18;
    QCheckBox* m_ckAnexo19;
    QCheckBox* m_ckAnexo39;
    QCheckBox* m_ckBimTodos;
    QCheckBox* m_ckAnexo29;
    QCheckBox* m_ckAnexo30;
    QCheckBox* m_ckAnexo31;
    QCheckBox* m_ckAnexo32;
    QCheckBox* m_ckAnexo33;
    QCheckBox* m_ckAnexo35;
    QCheckBox* m_ckAnexo36;
    QCheckBox* m_ckAnexo09;
    QCheckBox* m_ckAnualTodos;
    QTreeView* m_lstArqs;
    QProgressBar* m_p1;
    QProgressBar* m_p2;
    QPushButton* m_gerar;
    QPushButton* m_fechar;

    void formShow();
    void bimRefChange();
    void pcGeraChange();
    void rbEntClick();
    void edfundoExit();
    void pespClick();
    void ckBimTodosClick();
    void ckAnualTodosClick();
    void gerarClick();
    void fecharClick();
    void lstArqsDblClick();
    // Ticks or unticks the enabled boxes of the files the order table puts under a "Selecionar
    // Todos".
    void marcaTodos(ArquivoDaOrdem::Todos todos, bool marcado);

protected:
    void showEvent(QShowEvent* event) override;
    // While a run is going on the screen refuses to close (its data module is in use).
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void atualizaBarra(QProgressBar* barra, bool pAddTotal, bool pInc, int pTotal);
    void suspendeControles(ControlesSuspensos& suspensos);
    QCheckBox* caixa(QWidget* pagina, const char* nome, const QString& texto, const QString& dica = QString());

    bool m_mostrada = false;
};
