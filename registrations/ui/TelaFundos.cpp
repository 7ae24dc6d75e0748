/*
 * Builds the grid and buttons of the funds screen and forwards the clicks to Fundos, which owns
 * the dataset and does the work. The constructor also gives Fundos pointers to these same widgets,
 * so both classes act on them. The exit button and the window's close both go through
 * Fundos::m_fechar(), whose answer decides whether the screen may go.
 */
#include "registrations/ui/TelaFundos.h"

#include "registrations/Fundos.h"

#include <QPushButton>

TelaFundos::TelaFundos(SqlConnection& conexao, QWidget* parent)
    : TelaCadastro(QStringLiteral("FrmFundos"), QStringLiteral("  Relacionamento entre Fundo e Orgão do JUV/YK"),
                   QSize(718, 312), parent),
      m_dmFundos(std::make_unique<Fundos>(conexao))
{
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_dbGrid1->setColumns({
        {QStringLiteral("FUNDO"), QStringLiteral("Fundo"), -1, true},
        {QStringLiteral("NOMEABREVIADO"), QStringLiteral("Nome"), 488, true},
        {QStringLiteral("COD_JUV"), QStringLiteral("Cód. JUV/YK"), 92, false},
    });
    m_dbGrid1->setDataSet(&m_dmFundos->cdsFundos());
    m_confirmar = adicionaBotao(QStringLiteral("Confirmar"), QStringLiteral("&Confirmar"));
    m_confirmar->setEnabled(false);
    m_cancelar = adicionaBotao(QStringLiteral("Cancelar"), QStringLiteral("&Cancelar"));
    m_fechar = adicionaBotao(QStringLiteral("Fechar"), QStringLiteral("Fecha&r"));

    // The pointers are copied here, so this must follow the adicionaBotao calls; any earlier,
    // m_confirmar and m_cancelar would still be null.
    m_dmFundos->tela = {m_alterar, m_dbGrid1, m_confirmar, m_cancelar, m_fechar};

    connect(m_alterar, &QPushButton::clicked, this, &TelaFundos::alterarClick);
    connect(m_confirmar, &QPushButton::clicked, this, &TelaFundos::confirmarClick);
    connect(m_cancelar, &QPushButton::clicked, this, &TelaFundos::cancelarClick);
    connect(m_fechar, &QPushButton::clicked, this, &TelaFundos::fecharClick);
    connect(m_dbGrid1, &DbGrid::doubleClicked, this, &TelaFundos::alterarClick);
}

// Defined here because unique_ptr needs the complete Fundos type to delete it, and the header only
// forward-declares it.
TelaFundos::~TelaFundos() = default;

void TelaFundos::formShow()
{
    m_dmFundos->show();
}

bool TelaFundos::podeFecharJanela()
{
    return m_dmFundos->m_fechar();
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
    // done() does not raise a close event, so the question m_fechar() may ask is not put a second
    // time.
    if (m_dmFundos->m_fechar())
        done(QDialog::Rejected);
}
