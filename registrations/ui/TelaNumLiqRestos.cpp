/*
 * Configures the generic relation screen for the liquidations and adds a commitment filter above
 * its list. The typed text and the exercise year both go straight to NumLiqRestos, which the base
 * owns; the screen keeps no copy of either.
 */
#include "registrations/ui/TelaNumLiqRestos.h"

#include "registrations/NumLiqRestos.h"
#include "registrations/ui/GradeRelacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TelaNumLiqRestos::TelaNumLiqRestos(SqlConnection& conexao, QWidget* parent)
    : TelaRelacaoAoSair(QStringLiteral("frmNumLiqRestos"),
                        QStringLiteral("  RELACIONAMENTO DAS LIQUIDAÇÕES DOS RESTOS A PAGAR"),
                        QStringLiteral("LIQUIDAÇÕES - RESTOS PROCESSADOS"), std::make_unique<NumLiqRestos>(conexao),
                        {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 80, true},
                         {QStringLiteral("NEMPG"), QStringLiteral("Nº Empenho"), 100, true},
                         {QStringLiteral("NUMSUB"), QStringLiteral("Nº Liquidação BRUX"), 140, true},
                         {QStringLiteral("NUMSUB_JUV"), QStringLiteral("Nº Liquidação QULT"), 140, false}},
                        parent)
{
    auto* topo = new QHBoxLayout;
    auto* editNempg = new QLineEdit(pagina());
    editNempg->setObjectName(QStringLiteral("EditNempg"));
    topo->addWidget(new QLabel(QStringLiteral("Nº do Empenho Restos"), pagina()));
    topo->addWidget(editNempg);
    topo->addStretch();
    // Index 0 puts the filter row above what the base has already laid out. The cast is unchecked
    // and relies on the page having a QVBoxLayout.
    static_cast<QVBoxLayout*>(pagina()->layout())->insertLayout(0, topo);
    // textChanged fires on each change, including one made by code, and passes the whole text;
    // clearing the box sends an empty string.
    connect(editNempg, &QLineEdit::textChanged, this,
            [this](const QString& texto) { dmNumLiqRestos().editNempgChange(texto); });
}

TelaNumLiqRestos::~TelaNumLiqRestos() = default;

NumLiqRestos& TelaNumLiqRestos::dmNumLiqRestos() const
{
    return static_cast<NumLiqRestos&>(dm());
}

QString TelaNumLiqRestos::vAno() const
{
    return dmNumLiqRestos().m_vAno;
}

// Only stores the year: nothing here refreshes a list already loaded, which is why it has to be
// set before the screen is shown.
void TelaNumLiqRestos::setVAno(const QString& ano)
{
    dmNumLiqRestos().m_vAno = ano;
}
