/*
 * Lets the user pick a workbook and its type, then has the module m_dm convert it. The inputs are
 * checked first by ConverteXlsaXml::confere, and only an empty answer from it lets the conversion
 * start. A wait form covers the conversion, and after a successful one the user may open the
 * output folder.
 */
#include "statements/ui/TelaConverteXlsaXml.h"

#include "app/TrataErros.h"
#include "platform/DesktopSeam.h"
#include "platform/DialogSeam.h"
#include "statements/ConverteXlsaXml.h"
#include "statements/ui/AvisoAguarde.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TelaConverteXlsaXml::TelaConverteXlsaXml(SqlConnection& conexao, QWidget* parent)
    : QDialog(parent), m_dm(std::make_unique<ConverteXlsaXml>(conexao))
{
    setWindowTitle(QStringLiteral("Conversor"));

    auto* cabecalho = new QLabel(QStringLiteral("Criar XML com os dados da Planilha Excel"), this);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);

    auto* grupo = new QGroupBox(QStringLiteral(" Informe o Caminho da Planilha "), this);
    m_edCaminho = new QLineEdit(grupo);
    m_edCaminho->setObjectName(QStringLiteral("edCaminho"));
    m_edCaminho->setReadOnly(true);
    m_spArquivo = new QToolButton(grupo);
    m_spArquivo->setObjectName(QStringLiteral("spArquivo"));
    m_spArquivo->setText(QStringLiteral("..."));
    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(m_edCaminho);
    linha->addWidget(m_spArquivo);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Arquivo"), this);
    tipo->setObjectName(QStringLiteral("RgTipo"));
    m_rgTipo = new QButtonGroup(tipo);
    auto* itens = new QHBoxLayout(tipo);
    const QString nomes[] = {QStringLiteral("RECEITA"), QStringLiteral("DESPESA")};
    // The button ids equal the positions in nomes, and the checked id is passed on as the type. As
    // no button starts checked, checkedId() returns -1 until one is chosen.
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(nomes[i], tipo);
        m_rgTipo->addButton(item, i);
        itens->addWidget(item);
    }

    m_btnXml = new QPushButton(QStringLiteral("Criar XML"), this);
    m_btnXml->setObjectName(QStringLiteral("BtnXml"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(grupo);
    layout->addWidget(tipo);
    layout->addWidget(m_btnXml, 0, Qt::AlignRight);

    connect(m_btnXml, &QPushButton::clicked, this, &TelaConverteXlsaXml::btnXmlClick);
    connect(m_spArquivo, &QToolButton::clicked, this, &TelaConverteXlsaXml::spArquivoClick);
}

// Defined here because the header only forward-declares ConverteXlsaXml, and the unique_ptr needs
// the complete type to delete it.
TelaConverteXlsaXml::~TelaConverteXlsaXml() = default;

void TelaConverteXlsaXml::spArquivoClick()
{
    const QString arquivo = DialogSeam::current().openFileName(QString(), m_edCaminho->text(),
                                                               QStringLiteral("Arquivos Excel (*.xls *.xlsx)"));
    // A cancelled dialog returns an empty name, and the path chosen earlier is kept.
    if (!arquivo.isEmpty())
        m_edCaminho->setText(arquivo);
}

void TelaConverteXlsaXml::btnXmlClick()
{
    const int tipo = m_rgTipo->checkedId();
    // confere returns the reason for refusing, which is shown to the user as it is; an empty
    // string means the conversion may go on.
    const QString motivo = ConverteXlsaXml::confere(tipo, m_edCaminho->text());
    if (!motivo.isEmpty()) {
        mostraMensagem(motivo, TipoMensagem::Informacao, DialogSeam::Ok);
        return;
    }
    bool gravou = false;
    {
        // The inner block ends the wait form's life before the question below is asked; without it
        // the form would stay on screen during the question.
        AvisoAguarde aguarde(QStringLiteral("Aguarde! Preenchendo..."));
        gravou = m_dm->preencher(m_edCaminho->text().trimmed(), tipo);
    }
    // The short-circuit means the question is asked only after a successful conversion, and the
    // folder opens only on Yes, which is also the default button.
    if (gravou &&
        perguntaMensagem(QStringLiteral("Deseja abrir a pasta com o arquivo gerado?"), TipoMensagem::Confirmacao,
                         DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes) == DialogSeam::Yes)
        DesktopSeam::current().openUrl(QUrl::fromLocalFile(ConverteXlsaXml::pastaSaida()));
}
