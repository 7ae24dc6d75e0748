#pragma once

#include "export/text/uDMGerarArquivos.h"

#include <QWidget>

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
class TFrmGerarArquivos : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmGerarArquivos(const TContextoGerador& contexto, QWidget* parent = nullptr);
    ~TFrmGerarArquivos() override;

    TDmGerarArquivos* _DMGerarArquivos;

    QRadioButton* RbEnt;
    QRadioButton* rbfundo;
    QGroupBox* GbEnt;
    QComboBox* cbent;
    QGroupBox* GbVin;
    QLineEdit* edfundo;
    QLabel* lblfundo;
    QRadioButton* RBOriginal;
    QRadioButton* RBRegeracao;
    QLineEdit* edtLocal;
    QToolButton* pesp;
    QGroupBox* RzPanel8;
    QComboBox* cbMes;
    QComboBox* bim_ref;
    QTabWidget* PcGera;
    QWidget* TsMes;
    QWidget* TsBim;
    QWidget* TsAnual;
    QCheckBox* CkAnexo14;
    QCheckBox* CkAnexo01Receita;
    QCheckBox* CkAnexo01Despesa;
    QCheckBox* CkPessoas;
    QCheckBox* CkAnexo03;
    QCheckBox* CkAnexo04;
    QCheckBox* CkAnexo06;
    QCheckBox* CkAnexo07;
    QCheckBox* CkAnexo08;
    QCheckBox* CkAnexo10;
    QCheckBox* CkAnexo11;
    QCheckBox* CkAnexo12;
    QCheckBox* CkAnexo15;
    QCheckBox* CkAnexo16;
    QCheckBox* CkAnexo17;
    QCheckBox* CkAnexo18;
    QCheckBox* CkAnexo19;
    QCheckBox* CkAnexo39;
    QCheckBox* CkBimTodos;
    QCheckBox* CkAnexo29;
    QCheckBox* CkAnexo30;
    QCheckBox* CkAnexo31;
    QCheckBox* CkAnexo32;
    QCheckBox* CkAnexo33;
    QCheckBox* CkAnexo35;
    QCheckBox* CkAnexo36;
    QCheckBox* CkAnexo09;
    QCheckBox* CkAnualTodos;
    QTreeView* lstArqs;
    QProgressBar* p1;
    QProgressBar* p2;
    QPushButton* gerar;
    QPushButton* fechar;

    void formShow();
    void bim_refChange();
    void PcGeraChange();
    void RbEntClick();
    void edfundoExit();
    void pespClick();
    void CkBimTodosClick();
    void CkAnualTodosClick();
    void gerarClick();
    void fecharClick();
    void lstArqsDblClick();
    void MarcaCheckBoxes(const QString& prefixo, int baixo, int alto, bool marcado);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AtualizaBarra(QProgressBar* barra, bool pAddTotal, bool pInc, int pTotal);
    void habilitaControles(bool habilita);
    QCheckBox* caixa(QWidget* pagina, const char* nome, const QString& texto, const QString& dica = QString());

    bool m_mostrada = false;
};
