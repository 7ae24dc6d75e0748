/*
 * Lays out the title, list and button panel shared by the finders and ties the buttons to the
 * dialog result. A derived class attaches its dataset to m_dbGrid1 in its own constructor and
 * implements codigo(), which the opener reads after the dialog is accepted.
 */
#include "registrations/ui/TelaLocalizar.h"

#include "registrations/ui/TelaCadastro.h"
#include "registrations/ui/TelaFicha.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TelaLocalizar::TelaLocalizar(const QString& nome, const QString& legenda, const QString& titulo, const QSize& tamanho,
                             const QString& nomeConfirmar, const QString& nomeCancelar, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nome);
    setWindowTitle(legenda);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tamanho);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TelaCadastro::criaTitulo(titulo, this));

    m_dbGrid1 = TelaCadastro::criaGrade(this);
    m_dbGrid1->setOptions(DbGrid::browseOptions());
    m_dbGrid1->setDrawCellHook([](DbGrid::CellPaint& celula) { TelaFicha::pintaCelula(celula); });
    layout->addWidget(m_dbGrid1, 1);

    QFrame* botoes = TelaCadastro::criaPainelBotoes(QStringLiteral("Panel2"), this);
    // addStretch() belongs to the box layout, not to QLayout, hence the cast. It is unchecked, so
    // criaPainelBotoes must keep giving the panel a QHBoxLayout. The stretch pushes both buttons
    // to the right.
    static_cast<QHBoxLayout*>(botoes->layout())->addStretch();
    m_confirmar = TelaCadastro::criaBotao(nomeConfirmar, QStringLiteral("Confirmar"), botoes);
    m_cancelar = TelaCadastro::criaBotao(nomeCancelar, QStringLiteral("Cancelar"), botoes);
    botoes->layout()->addWidget(m_confirmar);
    botoes->layout()->addWidget(m_cancelar);
    layout->addWidget(botoes);

    connect(m_confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Going through click() rather than accept() keeps one path for both gestures: a disabled
    // button would block the double click too.
    connect(m_dbGrid1, &DbGrid::doubleClicked, m_confirmar, &QPushButton::click);
}
