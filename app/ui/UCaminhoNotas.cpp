#include "app/ui/UCaminhoNotas.h"

#include "app/uAppException.h"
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

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(kTitulo);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("  ") + kTitulo, this);
    header->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px; background: #e6efef;"));
    layout->addWidget(header);
    layout->addWidget(new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
                                                "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n\n"
                                                "Ex: C:\\windows\\notepad.exe"),
                                 this));
    auto* group = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto* row = new QHBoxLayout(group);
    edCaminho = new QLineEdit(group);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = new QPushButton(QStringLiteral("..."), group);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    row->addWidget(edCaminho, 1);
    row->addWidget(btnAbrir);
    layout->addWidget(group);
    btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnAbrirClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnOKClick);
}

QString TfrmCaminhoNotas::ArquivoParametros()
{
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("JUVYKPARAM.INI");
}

void TfrmCaminhoNotas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmCaminhoNotas::FormShow()
{
    edCaminho->setText(IniFile(ArquivoParametros()).readString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS")));
}

void TfrmCaminhoNotas::btnAbrirClick()
{
    const QString file = DialogSeam::current().openFileName(kTitulo, edCaminho->text(), QStringLiteral("Aplicativos (*)"));
    if (!file.isEmpty())
        edCaminho->setText(file);
}

void TfrmCaminhoNotas::btnOKClick()
{
    IniFile ini(ArquivoParametros());
    if (!ini.writeString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS"), edCaminho->text()))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(ini.path(), ini.errorString()).toStdString());
    DialogSeam::Message m;
    m.caption = QCoreApplication::applicationName();
    m.text = QStringLiteral("Parâmetro Salvo Com Sucesso!");
    DialogSeam::current().message(m);
    accept();
}
