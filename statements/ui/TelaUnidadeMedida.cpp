/*
 * Shows the units in an editable grid bound straight to the data set inside m_dados, so an edit
 * goes to that data set and reaches salvar() through it. The constructor wires everything up
 * before any data is opened; showEvent() then calls abre(). The destructor has to unbind the grid
 * first.
 */
#include "statements/ui/TelaUnidadeMedida.h"

#include "platform/ui/DbGrid.h"
#include "statements/UnidadeMedida.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TelaUnidadeMedida::TelaUnidadeMedida(SqlConnection& conexao, QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<UnidadeMedida>(conexao))
{
    setObjectName(QStringLiteral("FUnidadeMedida"));
    const QString titulo = QStringLiteral(" Relacionamento das Unidades de Medidas - QULT");
    setWindowTitle(titulo);
    resize(640, 420);

    auto* cabecalho = new QLabel(titulo, this);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);

    m_dbGrid1 = new DbGrid(this);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dbGrid1->setOptions(DbGrid::editingOptions());
    m_dbGrid1->setColumns({
        {QStringLiteral("SIGLA"), QStringLiteral("Sigla"), 70, true},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Unidade"), 240, true},
        {QStringLiteral("SIGLA_JUV"), QStringLiteral("Descrição QULT"), 240, false, QString(),
         UnidadeMedida::nomesTribunal()},
    });
    m_dbGrid1->setDataSet(&m_dados->cdsEntidade());
    // Selection or focus wins over the striping. Otherwise odd record numbers get the darker
    // stripe and even ones the lighter: record 1 is DADAC5, record 2 is F9F9F7.
    m_dbGrid1->setDrawCellHook([](DbGrid::CellPaint& cell) {
        if (cell.state & (DbGrid::Selected | DbGrid::Focused)) {
            cell.background = QColor(0xFF, 0xB6, 0x6C);
            cell.foreground = Qt::black;
        } else {
            cell.background = cell.recNo % 2 == 1 ? QColor(0xDA, 0xDA, 0xC5) : QColor(0xF9, 0xF9, 0xF7);
        }
    });

    m_btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    m_btnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    m_btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    m_btnVoltar->setObjectName(QStringLiteral("BtnVoltar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnSalvar);
    botoes->addWidget(m_btnVoltar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(m_dbGrid1, 1);
    layout->addLayout(botoes);

    // Saving leaves the dialog open; "Voltar" closes it without calling salvar().
    connect(m_btnSalvar, &QPushButton::clicked, this, [this] { m_dados->salvar(); });
    connect(m_btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

TelaUnidadeMedida::~TelaUnidadeMedida()
{
    // The grid is a child widget, deleted by the QDialog base after m_dados is already gone, so it
    // must let go of the data set here.
    m_dbGrid1->setDataSet(nullptr);
}

void TelaUnidadeMedida::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window. Skipping them avoids opening the data again in the middle of an edit.
    if (!event->spontaneous())
        m_dados->abre();
}
