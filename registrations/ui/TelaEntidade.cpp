#include "registrations/ui/TelaEntidade.h"

#include "platform/ui/DbGrid.h"
#include "registrations/Entidade.h"
#include "registrations/ui/EstiloCadastro.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using EstiloCadastro::botao;

TelaEntidade::TelaEntidade(SqlConnection& conexao, QWidget* parent)
    : QDialog(parent), m_dmEntidade(std::make_unique<Entidade>(conexao))
{
    setObjectName(QStringLiteral("FrmEntidade"));
    setWindowTitle(QStringLiteral("Entidades"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(921, 471);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        EstiloCadastro::painelTitulo(QStringLiteral("  Relacionamento entre Empresa e Orgão JUV/YK"), this));

    QFrame* panel1 = EstiloCadastro::painelBotoes(QStringLiteral("Panel1"), this);
    auto* linha1 = new QHBoxLayout(panel1);
    m_alterar = botao(QStringLiteral("Alterar"), QStringLiteral("&Alterar"), panel1);
    linha1->addWidget(m_alterar);
    linha1->addStretch();
    layout->addWidget(panel1);

    m_dbGrid1 = new DbGrid(this);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    EstiloCadastro::preparaGrade(m_dbGrid1);
    m_dbGrid1->setColumns({
        {QStringLiteral("COD_JUV"), QStringLiteral("Cód. JUV/YK"), 93, false},
        {QStringLiteral("CODJUVYK"), QStringLiteral("Cód. XML"), 66, false},
        {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade"), 248, true},
        {QStringLiteral("CPF_ADMIN1"), QStringLiteral("CPF do Resp. Empenhos"), 168, false},
        {QStringLiteral("CPF_ADMIN2"), QStringLiteral("CPF do Resp. Liquidações"), 182, false},
        {QStringLiteral("CPF_GESTOR"), QStringLiteral("CPF do Gestor"), 146, false},
        {QStringLiteral("NOME_GESTOR"), QStringLiteral("Nome do Gestor"), 329, false},
    });
    m_dbGrid1->setDataSet(&m_dmEntidade->cdsEntidade());
    layout->addWidget(m_dbGrid1, 1);

    QFrame* panel2 = EstiloCadastro::painelBotoes(QStringLiteral("Panel2"), this);
    auto* linha2 = new QHBoxLayout(panel2);
    m_confirmar = botao(QStringLiteral("Confirmar"), QStringLiteral("&Confirmar"), panel2);
    m_confirmar->setEnabled(false);
    m_fechar = botao(QStringLiteral("Fechar"), QStringLiteral("Fecha&r"), panel2);
    linha2->addStretch();
    linha2->addWidget(m_confirmar);
    linha2->addWidget(m_fechar);
    layout->addWidget(panel2);

    m_dmEntidade->tela.alterar = m_alterar;
    m_dmEntidade->tela.dbGrid1 = m_dbGrid1;
    m_dmEntidade->tela.confirmar = m_confirmar;
    m_dmEntidade->tela.fechar = m_fechar;

    connect(m_alterar, &QPushButton::clicked, this, &TelaEntidade::alterarClick);
    connect(m_confirmar, &QPushButton::clicked, this, &TelaEntidade::confirmarClick);
    connect(m_fechar, &QPushButton::clicked, this, &TelaEntidade::fecharClick);
    // A double click edits as `Alterar` does, also when the button is already disabled.
    connect(m_dbGrid1, &DbGrid::doubleClicked, this, &TelaEntidade::alterarClick);
}

TelaEntidade::~TelaEntidade() = default;

void TelaEntidade::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_dmEntidade->show();
}

void TelaEntidade::closeEvent(QCloseEvent* event)
{
    if (m_dmEntidade->fechaJanela())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TelaEntidade::keyPressEvent(QKeyEvent* event)
{
    // Esc presses `Fechar`, as the screen's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_fechar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TelaEntidade::alterarClick()
{
    m_dmEntidade->editar();
}

void TelaEntidade::confirmarClick()
{
    m_dmEntidade->gravar();
}

void TelaEntidade::fecharClick()
{
    if (m_dmEntidade->fechar())
        done(QDialog::Rejected);
}
