/*
 * Lets the user choose the program that opens generated files and keeps its path in an INI file.
 * Each show loads the stored path into the edit box, the browse button may replace that text, and
 * only the save button writes it back. Closing the dialog any other way leaves the file unchanged.
 */
#include "app/ui/TelaCaminhoNotas.h"

#include "app/Caminhos.h"
#include "platform/DialogSeam.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const QString kTitulo = QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");

} // namespace

TelaCaminhoNotas::TelaCaminhoNotas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(kTitulo);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("  ") + kTitulo, this);
    header->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px; background: #e6efef;"));
    layout->addWidget(header);
    layout->addWidget(
        new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
                                  "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n\n"
                                  "Ex: C:\\windows\\notepad.exe"),
                   this));
    auto* group = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto* row = new QHBoxLayout(group);
    m_edCaminho = new QLineEdit(group);
    m_edCaminho->setObjectName(QStringLiteral("edCaminho"));
    m_btnAbrir = new QPushButton(QStringLiteral("..."), group);
    m_btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    row->addWidget(m_edCaminho, 1);
    row->addWidget(m_btnAbrir);
    layout->addWidget(group);
    m_btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(m_btnOK, 0, Qt::AlignRight);
    connect(m_btnAbrir, &QPushButton::clicked, this, &TelaCaminhoNotas::btnAbrirClick);
    connect(m_btnOK, &QPushButton::clicked, this, &TelaCaminhoNotas::btnOKClick);
}

QString TelaCaminhoNotas::arquivoParametros()
{
    // The name is appended with no separator, so the folder returned must already end with one.
    return retornaCaminho(QStringLiteral("D")) + QStringLiteral("JUVYKPARAM.INI");
}

void TelaCaminhoNotas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formShow();
}

// Runs at every show event, so text typed but not saved is replaced by the stored value. The
// section and key must stay the same as in btnOKClick, or a saved path would not be found again.
void TelaCaminhoNotas::formShow()
{
    m_edCaminho->setText(
        IniFile(arquivoParametros()).readString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS")));
}

void TelaCaminhoNotas::btnAbrirClick()
{
    const QString file =
        DialogSeam::current().openFileName(kTitulo, m_edCaminho->text(), QStringLiteral("Aplicativos (*)"));
    // An empty result means no file was chosen, and the current text stays.
    if (!file.isEmpty())
        m_edCaminho->setText(file);
}

void TelaCaminhoNotas::btnOKClick()
{
    IniFile ini(arquivoParametros());
    // The text is stored as typed, with no check that the program exists. A failed write throws
    // before the success message and accept, so the dialog stays open with the text intact and the
    // error names the file and the cause.
    if (!ini.writeString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS"), m_edCaminho->text()))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(ini.path(), ini.errorString()).toStdString());
    DialogSeam::Message m;
    m.caption = QCoreApplication::applicationName();
    m.text = QStringLiteral("Parâmetro Salvo Com Sucesso!");
    DialogSeam::current().message(m);
    // Closes the dialog with the Accepted result, which callers get only after a successful write.
    accept();
}
