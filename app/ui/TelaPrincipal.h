#pragma once

#include <QMainWindow>

#include <exception>

class ControlesSuspensos;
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
class TelaPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit TelaPrincipal(QWidget* parent = nullptr);
    ~TelaPrincipal() override;

    JanelasMdi* janelas() const { return m_janelas; }
    QMdiArea* mdiArea() const { return m_area; }

    // Actions (objectName = the action's name).
    QAction* m_acExpGerArq;
    QAction* m_acExpGerarXML;
    QAction* m_acExpGerXLS;
    QAction* m_acParEntidades;
    QAction* m_acParFundos;
    QAction* m_acParClassReceita;
    QAction* m_acParClassDespesa;
    QAction* m_acParFonRecurso;
    QAction* m_acParCadObra;
    QAction* m_acParContObra;
    QAction* m_acParAcompObra;
    QAction* m_acParAditObra;
    QAction* m_acParExpQULT;
    QAction* m_acAnResolucao;
    QAction* m_acQultConv;
    QAction* m_acSair;
    QAction* m_acUtCamEditor;

    // Group bar and its groups (a group is the page of the tool box holding its buttons).
    QToolBox* m_barraGrupos;
    QWidget* m_grupoExportar;
    QWidget* m_grupoParametros;
    QWidget* m_grupoAnexos;
    QWidget* m_grupoQult;
    QWidget* m_grupoAjustes;
    QToolButton* m_btnEnt;
    QToolButton* m_btnRec;
    QToolButton* m_btnObra;
    QToolButton* m_btnSair;
    QMenu* m_menuObras;
    QAction* m_itemQult;

    // Application-wide focus colour and balloon hints.
    FocusColor* m_focusColor;
    HintBalloon* m_hintBalloon;

    // Status panes.
    QLabel* m_letreiroStatus;
    QLabel* m_vr;
    QLabel* m_exerc;
    QLabel* m_relogioStatus;
    QLabel* m_stLayout;
    QLabel* m_vsCliente;

    // Shows or hides a group of the group bar ("QULT" and "Ajustes Sistema" start hidden).
    void mostraGrupo(QWidget* group, bool visible);
    bool grupoVisivel(QWidget* group) const;

    // Start-up: formCreate runs in the constructor (creates moduloDados when there is none yet); formShow runs
    // at the window's first show unless `m_iniciaAoMostrar` was cleared (tests of the window alone).
    // A start-up that cannot finish (BRUX.INI unreadable, an error while the exercise opens) shows
    // why in a box, asks the program to end as a failure (terminacaoPorFalha) and emits terminar.
    void formCreate();
    void formShow();
    bool m_iniciaAoMostrar = true;

    // Ends the program as the exit commands do once answered, without their questions: the open
    // transactions are rolled back, then terminar.
    void encerra();
    // What a SIGTERM runs (a logout, a shutdown, another copy of the program ending): the program's
    // end is requested (terminacaoSolicitada) and every message box or dialog that is open, or that
    // opens on the way out, is closed as if by Esc, so that nothing waits for an answer; also during
    // start-up, before the event loop runs. No question is taken as answered meanwhile: the dialog
    // seam refuses them. Then encerra; while a run holds the window (suspendeComandos) the run first
    // ends at its next file, and encerra follows once it has given the window back.
    void terminaPorSinal();

    // Disables, for the length of a run that lets events through, everything of the window that
    // opens a screen or ends the program: the group bar (and the buttons runs have always disabled
    // by name), the menu and the exit button.
    void suspendeComandos(ControlesSuspensos& suspensos);

    // Command handlers.
    void acSairExecute();
    void btnSairClick();
    void btnObraClick();
    void acUtCamEditorExecute();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window while a run holds it ends the program as a SIGTERM does (terminaPorSinal):
    // the run stops at its next file, and the program then ends.
    void closeEvent(QCloseEvent* event) override;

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
    int m_execucoes = 0;         // runs holding the window (suspendeComandos)
    bool m_encerraNoFim = false; // the program ends once the last of them is over
    // Why formCreate could not create the data module; shown by formShow.
    std::exception_ptr m_falhaNaCriacao;
};

extern TelaPrincipal* telaPrincipal;
