#pragma once

#include <QMainWindow>

class JanelasMdi;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBox;
class QToolButton;
class FocusColor;
class HintBalloon;

// The MDI main window: banner with the exit button, the group bar on the left, the menu, the status
// panes, and every command that opens a screen. Export screens open as maximised MDI children that
// replace the active one; registrations and dialogs open modally and are freed afterwards.
class TFrmPrincipaljuvyk : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFrmPrincipaljuvyk(QWidget* parent = nullptr);
    ~TFrmPrincipaljuvyk() override;

    JanelasMdi* janelas() const { return m_janelas; }
    QMdiArea* mdiArea() const { return m_area; }

    // Actions (objectName = the action's name).
    QAction* AcExpGerArq;
    QAction* AcExpGerarXML;
    QAction* AcExpGerXLS;
    QAction* AcParEntidades;
    QAction* AcParFundos;
    QAction* AcParClassReceita;
    QAction* AcParClassDespesa;
    QAction* AcParFonRecurso;
    QAction* AcParCadObra;
    QAction* AcParContObra;
    QAction* AcParAcompObra;
    QAction* AcParAditObra;
    QAction* AcParExpQULT;
    QAction* AcAnResolucao;
    QAction* AcQultConv;
    QAction* AcSair;
    QAction* AcUtCamEditor;

    // Group bar and its groups (a group is the page of the tool box holding its buttons).
    QToolBox* RzGroupBar1;
    QWidget* RzGroup2;
    QWidget* RzGroup1;
    QWidget* RzGroup3;
    QWidget* RzGrupoFerr;
    QWidget* RzGroup4;
    QToolButton* BTNENT;
    QToolButton* BTNREC;
    QToolButton* BtnObra;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Qult1;

    // Application-wide focus colour and balloon hints.
    FocusColor* EvFocusColor2;
    HintBalloon* EvHintBalloon1;

    // Status panes.
    QLabel* RzMarqueeStatus1;
    QLabel* vr;
    QLabel* Exerc;
    QLabel* RzClockStatus1;
    QLabel* StLayout;
    QLabel* VsCliente;

    // Shows or hides a group of the group bar ("QULT" and "Ajustes Sistema" start hidden).
    void mostraGrupo(QWidget* group, bool visible);
    bool grupoVisivel(QWidget* group) const;

    // Start-up: FormCreate runs in the constructor (creates DM when there is none yet); FormShow runs
    // at the window's first show unless `iniciaAoMostrar` was cleared (tests of the window alone).
    void FormCreate();
    void FormShow();
    bool iniciaAoMostrar = true;

    // Command handlers.
    void AcExpGerArqExecute();
    void AcExpGerarXMLExecute();
    void AcExpGerXLSExecute();
    void AcAnResolucaoExecute();
    void AcSairExecute();
    void SpeedButton1Click();
    void BtnObraClick();
    void AcUtCamEditorExecute();

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // Asked to end the program (the application quits at the next turn of the message loop).
    void terminar();

private:
    QAction* acao(const char* name, const QString& category, const QString& caption);
    QToolButton* botao(QWidget* group, const char* name, QAction* action, const QString& caption = QString());
    QWidget* grupo(const char* name, const QString& caption);
    void abreMdi(const QString& classe);
    void abreModal(const QString& componente, const QString& classe, const std::function<void(QWidget*)>& antes = {});
    void montaMenu();
    void montaBarraStatus();
    void atualizaRelogio();
    void rolaLetreiro();

    QMdiArea* m_area;
    JanelasMdi* m_janelas;
    QTimer* m_relogio;
    QTimer* m_letreiro;
    QString m_textoLetreiro;
    int m_posLetreiro = 0;
    QList<QPair<QWidget*, QString>> m_grupos;
    bool m_mostrada = false;
};

extern TFrmPrincipaljuvyk* FrmPrincipaljuvyk;
