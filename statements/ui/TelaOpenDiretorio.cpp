/*
 * Lets the user browse folders, create or remove one, and return a choice through
 * m_diretorioSelecionado. The text of m_caminho is the working state: tree selection and
 * seleciona() write it through mostraCaminho(), and the buttons read it back through caminho().
 * Because that text ends with "/", a new folder's name can be appended directly. The tree and the
 * text may differ when seleciona() gets a path the model does not know, so the buttons check the
 * disk before acting on it.
 */
#include "statements/ui/TelaOpenDiretorio.h"

#include "app/TrataErros.h"
#include "platform/DialogSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

} // namespace

TelaOpenDiretorio::TelaOpenDiretorio(QWidget* parent) : TrackedForm(parent)
{
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    resize(420, 460);

    m_pastas = new QFileSystemModel(this);
    // Lists folders and drives without files, and leaves out the "." and ".." entries.
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_pastas->setRootPath(QDir::rootPath());
    m_rzShellTree1 = new QTreeView(this);
    m_rzShellTree1->setObjectName(QStringLiteral("RzShellTree1"));
    m_rzShellTree1->setModel(m_pastas);
    // Column 0 holds the folder name; the file system model's other columns are hidden, which
    // makes the view a plain tree.
    for (int c = 1; c < m_pastas->columnCount(); ++c)
        m_rzShellTree1->hideColumn(c);
    m_rzShellTree1->header()->hide();

    m_rzStatusBar1 = new QStatusBar(this);
    m_rzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    m_rzStatusBar1->setSizeGripEnabled(false);
    m_caminho = new QLabel(m_rzStatusBar1);
    m_rzStatusBar1->addWidget(m_caminho, 1);

    m_btnNovaPasta = new QPushButton(QStringLiteral("Nova Pasta"), this);
    m_btnDeletarPasta = new QPushButton(QStringLiteral("Deletar Pasta"), this);
    m_btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    m_btnSair = new QPushButton(QStringLiteral("Sair"), this);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {m_btnNovaPasta, m_btnDeletarPasta, m_btnSelecionar, m_btnSair})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rzShellTree1, 1);
    layout->addLayout(botoes);
    layout->addWidget(m_rzStatusBar1);

    // setModel() gives the view a new selection model, so this connection must come after it. An
    // invalid index is ignored and the last path stays shown.
    connect(m_rzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid())
                    mostraCaminho(m_pastas->filePath(atual));
            });
    connect(m_btnNovaPasta, &QPushButton::clicked, this, &TelaOpenDiretorio::novaPastaClick);
    connect(m_btnDeletarPasta, &QPushButton::clicked, this, &TelaOpenDiretorio::deletarPastaClick);
    connect(m_btnSelecionar, &QPushButton::clicked, this, &TelaOpenDiretorio::selecionarClick);
    connect(m_btnSair, &QPushButton::clicked, this, &TelaOpenDiretorio::sairClick);
    // Runs last, when the label exists and the selection signal is connected.
    seleciona(QDir::homePath());
}

QString TelaOpenDiretorio::caminho() const
{
    return m_caminho->text();
}

void TelaOpenDiretorio::seleciona(const QString& pasta)
{
    const QModelIndex indice = m_pastas->index(pasta);
    if (indice.isValid()) {
        m_rzShellTree1->setCurrentIndex(indice);
        m_rzShellTree1->scrollTo(indice);
    }
    // Called even when the index is invalid or already current, cases in which the selection
    // signal does not set the text.
    mostraCaminho(pasta);
}

void TelaOpenDiretorio::mostraCaminho(const QString& pasta)
{
    // A backslash is an ordinary character of a name here: only "/" ends a folder's path.
    m_caminho->setText(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
}

void TelaOpenDiretorio::novaPastaClick()
{
    QInputDialog caixa(this);
    caixa.setWindowTitle(QStringLiteral("Nova Pasta"));
    caixa.setLabelText(QStringLiteral("Digite o Nome:"));
    caixa.setTextValue(QStringLiteral("Nova Pasta"));
    // Cancelling creates nothing.
    if (DialogSeam::current().execModal(&caixa) != QDialog::Accepted)
        return;
    const QString nome = caixa.textValue().trimmed();
    if (nome.isEmpty())
        return;
    // With "/srv/" shown and "2024" typed, the path is "/srv/2024". The exists() test also matches
    // a file of that name, and mkpath() creates missing levels, so "a/b" makes two folders.
    const QString nova = caminho() + nome;
    if (QFileInfo::exists(nova))
        mostraMensagem(QStringLiteral("Diretório Já Existe!"), TipoMensagem::Informacao);
    else
        QDir().mkpath(nova);
    mostraCaminho(caminho());
}

void TelaOpenDiretorio::deletarPastaClick()
{
    // rmdir() removes an empty folder and does not delete contents, so a folder with files in it
    // stays.
    if (QFileInfo(caminho()).isDir())
        QDir().rmdir(caminho());
    else
        mostraMensagem(kInvalido, TipoMensagem::Informacao);
}

void TelaOpenDiretorio::selecionarClick()
{
    // The root is refused although it is a folder. The result is stored before accept() ends the
    // dialog, so the caller finds it when the modal call returns.
    if (caminho() != QLatin1String("/") && QFileInfo(caminho()).isDir()) {
        m_diretorioSelecionado = caminho();
        accept();
    } else {
        mostraMensagem(kInvalido, TipoMensagem::Informacao);
    }
}

void TelaOpenDiretorio::sairClick()
{
    // An empty result is how callers recognise that no folder was chosen.
    m_diretorioSelecionado.clear();
    reject();
}
