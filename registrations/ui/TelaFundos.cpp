#include "registrations/ui/TelaFundos.h"

#include "platform/ui/DbGrid.h"
#include "registrations/Fundos.h"
#include "registrations/ui/EstiloCadastro.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using EstiloCadastro::botao;

TelaFundos::TelaFundos(SqlConnection& conexao, QWidget* parent)
    : QDialog(parent), m_dmFundos(std::make_unique<Fundos>(conexao))
{
    setObjectName(QStringLiteral("FrmFundos"));
    setWindowTitle(QStringLiteral("Fundos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(718, 312);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        EstiloCadastro::painelTitulo(QStringLiteral("  Relacionamento entre Fundo e Orgão do JUV/YK"), this));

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
        {QStringLiteral("FUNDO"), QStringLiteral("Fundo"), -1, true},
        {QStringLiteral("NOMEABREVIADO"), QStringLiteral("Nome"), 488, true},
        {QStringLiteral("COD_JUV"), QStringLiteral("Cód. JUV/YK"), 92, false},
    });
    m_dbGrid1->setDataSet(&m_dmFundos->cdsFundos());
    layout->addWidget(m_dbGrid1, 1);

    QFrame* panel2 = EstiloCadastro::painelBotoes(QStringLiteral("Panel2"), this);
    auto* linha2 = new QHBoxLayout(panel2);
    m_confirmar = botao(QStringLiteral("Confirmar"), QStringLiteral("&Confirmar"), panel2);
    m_confirmar->setEnabled(false);
    m_cancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("&Cancelar"), panel2);
    m_fechar = botao(QStringLiteral("Fechar"), QStringLiteral("Fecha&r"), panel2);
    linha2->addStretch();
    linha2->addWidget(m_confirmar);
    linha2->addWidget(m_cancelar);
    linha2->addWidget(m_fechar);
    layout->addWidget(panel2);

    m_dmFundos->tela.alterar = m_alterar;
    m_dmFundos->tela.dbGrid1 = m_dbGrid1;
    m_dmFundos->tela.confirmar = m_confirmar;
    m_dmFundos->tela.cancelar = m_cancelar;
    m_dmFundos->tela.fechar = m_fechar;

    connect(m_alterar, &QPushButton::clicked, this, &TelaFundos::alterarClick);
    connect(m_confirmar, &QPushButton::clicked, this, &TelaFundos::confirmarClick);
    connect(m_cancelar, &QPushButton::clicked, this, &TelaFundos::cancelarClick);
    connect(m_fechar, &QPushButton::clicked, this, &TelaFundos::fecharClick);
    connect(m_dbGrid1, &DbGrid::doubleClicked, this, &TelaFundos::alterarClick);
}

TelaFundos::~TelaFundos() = default;

void TelaFundos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_dmFundos->show();
}

void TelaFundos::closeEvent(QCloseEvent* event)
{
    // Closing by the window asks about what is not written, as `Fechar` does.
    if (m_dmFundos->fechar())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TelaFundos::keyPressEvent(QKeyEvent* event)
{
    // Esc presses `Fechar`, as the screen's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_fechar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TelaFundos::alterarClick()
{
    m_dmFundos->alterar();
}

void TelaFundos::confirmarClick()
{
    m_dmFundos->confirmar();
}

void TelaFundos::cancelarClick()
{
    m_dmFundos->cancelar();
}

void TelaFundos::fecharClick()
{
    if (m_dmFundos->fechar())
        done(QDialog::Rejected);
}
