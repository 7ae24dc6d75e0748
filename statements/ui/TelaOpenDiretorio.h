#pragma once

#include "analytics/ui/TrackedForm.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeView;

// The folder picker of the statements' workbooks: the folder tree, the chosen folder's path in the
// status bar (always ending with "/"), and buttons to create a folder there, remove it (an empty
// one), choose it or leave. The choice is m_diretorioSelecionado, empty when the user left.
class TelaOpenDiretorio : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TfrmOpenDiretorio")

public:
    explicit TelaOpenDiretorio(QWidget* parent = nullptr);

    QString m_diretorioSelecionado;

    QTreeView* m_rzShellTree1;
    QFileSystemModel* m_pastas;
    QStatusBar* m_rzStatusBar1;
    QLabel* m_caminho;
    QPushButton* m_btnNovaPasta;
    QPushButton* m_btnDeletarPasta;
    QPushButton* m_btnSelecionar;
    QPushButton* m_btnSair;

    // The path the status bar shows.
    QString caminho() const;
    // Selects a folder in the tree, as a click on it would.
    void seleciona(const QString& pasta);

    void novaPastaClick();
    void deletarPastaClick();
    void selecionarClick();
    void sairClick();

private:
    void mostraCaminho(const QString& pasta);
};
