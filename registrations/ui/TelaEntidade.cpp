/*
 * Shows the entities in a grid and passes the user's actions to the data module, which does the
 * editing, saving and closing checks. The constructor binds the grid, adds the lower buttons and
 * then hands these widgets to the module. The screen closes itself from its button only when the
 * module agrees.
 */
#include "registrations/ui/TelaEntidade.h"

#include "registrations/Entidade.h"

#include <QPushButton>

TelaEntidade::TelaEntidade(SqlConnection& conexao, QWidget* parent)
    : TelaCadastro(QStringLiteral("FrmEntidade"), QStringLiteral("  Relacionamento entre Empresa e Orgão JUV/YK"),
                   QSize(921, 471), parent),
      m_dmEntidade(std::make_unique<Entidade>(conexao))
{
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
    m_confirmar = adicionaBotao(QStringLiteral("Confirmar"), QStringLiteral("&Confirmar"));
    // Nothing can be confirmed until editing starts.
    m_confirmar->setEnabled(false);
    // Storing the button in the frame's member is what makes Esc press it.
    m_fechar = adicionaBotao(QStringLiteral("Fechar"), QStringLiteral("Fecha&r"));

    // Must follow the creation of both lower buttons, since the module gets their pointers by
    // value here.
    m_dmEntidade->tela = {m_alterar, m_dbGrid1, m_confirmar, m_fechar};

    connect(m_alterar, &QPushButton::clicked, this, &TelaEntidade::alterarClick);
    connect(m_confirmar, &QPushButton::clicked, this, &TelaEntidade::confirmarClick);
    connect(m_fechar, &QPushButton::clicked, this, &TelaEntidade::fecharClick);
    // A double click edits as `Alterar` does, also when the button is already disabled.
    connect(m_dbGrid1, &DbGrid::doubleClicked, this, &TelaEntidade::alterarClick);
}

// Defined here because the header only declares Entidade, and unique_ptr needs the complete type
// to delete it.
TelaEntidade::~TelaEntidade() = default;

void TelaEntidade::formShow()
{
    m_dmEntidade->show();
}

bool TelaEntidade::podeFecharJanela()
{
    return m_dmEntidade->fechaJanela();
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
    // A refusal leaves the dialog open, as when the button has only dropped the edits.
    if (m_dmEntidade->m_fechar())
        done(QDialog::Rejected);
}
