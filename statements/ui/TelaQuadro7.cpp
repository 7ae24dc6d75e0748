/*
 * Shows a two-page dialog: one page lists the items and prints, the other edits the category
 * filter of the item that was double-clicked. The module m_dm owns both datasets and does the
 * loading, editing and storing, while this class lays out the widgets, switches pages and supplies
 * the category search the module can call back. Each first show loads the module and starts on the
 * item page. Printing does not go through m_dm but through a separate Quadro7 built from the same
 * connection, store and folder.
 */
#include "statements/ui/TelaQuadro7.h"

#include "app/ui/TelaPesquisa.h"
#include "platform/DialogSeam.h"
#include "platform/EventPump.h"
#include "platform/ui/DbGrid.h"
#include "statements/Quadro7.h"
#include "statements/ui/AvisoAguarde.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Buttons in a QDialog are auto-default unless told otherwise, so Enter could press one of them by
// accident; here that is turned off. The button is created under pai and added at the end of
// layout, so call order is screen order.
QPushButton* botao(const char* nome, const QString& texto, QWidget* pai, QBoxLayout* layout)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// Black text; odd records on #D7E8E3, even ones on #F5FAF8; a selected or focused cell on #F7DE9C.
void pintaCelula(DbGrid::CellPaint& celula)
{
    celula.foreground = Qt::black;
    // Either bit is enough, and the test comes before the striping, so the highlight replaces the
    // odd or even colour.
    if (celula.state & (DbGrid::Selected | DbGrid::Focused))
        celula.background = QColor(0xF7, 0xDE, 0x9C);
    else
        celula.background = celula.recNo % 2 == 1 ? QColor(0xD7, 0xE8, 0xE3) : QColor(0xF5, 0xFA, 0xF8);
}

// With the horizontal scroll bar off, the column widths have to fit the fixed dialog. Both grids
// use 560 in total (560 in one column, 110 + 450 in the other) against a dialog width of 620.
DbGrid* grade(const char* nome, QWidget* pai)
{
    auto* g = new DbGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setOptions(DbGrid::browseOptions());
    g->setDrawCellHook(&pintaCelula);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

} // namespace

// The module is built from the constructor's parameters, not from m_conexao, m_store or
// m_pastaDados: m_dm is declared before them in the class and is therefore initialised first.
TelaQuadro7::TelaQuadro7(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados, QWidget* parent)
    : QDialog(parent), m_dm(conexao, store, pastaDados), m_conexao(conexao), m_store(store), m_pastaDados(pastaDados)
{
    setObjectName(QStringLiteral("FrmQuadro7"));
    setWindowTitle(QStringLiteral("QUADRO 07 - Demonstrativo das receitas e despesas com ações e serviços "
                                  "públicos de saúde"));
    setFixedSize(620, 380);
    auto* raiz = new QVBoxLayout(this);

    m_pg = new QTabWidget(this);
    m_pg->setObjectName(QStringLiteral("pg"));
    // Without a tab bar the user cannot change page directly. Pages change only through
    // setCurrentIndex, where 0 and 1 follow the order of the addTab calls below.
    m_pg->tabBar()->hide();
    raiz->addWidget(m_pg);

    auto* imprimir = new QWidget;
    imprimir->setObjectName(QStringLiteral("TabImprimir"));
    auto* colImprimir = new QVBoxLayout(imprimir);
    colImprimir->addWidget(new QLabel(QStringLiteral("*De um duplo clique na lista abaixo para alterar o filtro das "
                                                     "categorias do item selecionado"),
                                      imprimir));
    m_gridItens = grade("gridItens", imprimir);
    m_gridItens->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 560, true}});
    m_gridItens->setDataSet(&m_dm.m_cdsItens);
    colImprimir->addWidget(m_gridItens, 1);
    auto* linhaImprimir = new QHBoxLayout;
    linhaImprimir->addStretch();
    m_btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"), imprimir, linhaImprimir);
    colImprimir->addLayout(linhaImprimir);
    m_pg->addTab(imprimir, QStringLiteral("Imprimir"));

    auto* alterar = new QWidget;
    alterar->setObjectName(QStringLiteral("TabAlterar"));
    auto* colAlterar = new QVBoxLayout(alterar);
    auto* linhaItem = new QHBoxLayout;
    linhaItem->addWidget(new QLabel(QStringLiteral("Filtro de categorias do item:"), alterar));
    m_lbItem = new QLabel(alterar);
    m_lbItem->setObjectName(QStringLiteral("lbItem"));
    linhaItem->addWidget(m_lbItem, 1);
    colAlterar->addLayout(linhaItem);
    m_gridFiltros = grade("gridFiltros", alterar);
    m_gridFiltros->setColumns({{QStringLiteral("CATEC"), QStringLiteral("CATEGORIA"), 110, true},
                               {QStringLiteral("CATECNOME"), QStringLiteral("DESCRIÇÃO"), 450, true}});
    m_gridFiltros->setDataSet(&m_dm.m_cdsFiltros);
    colAlterar->addWidget(m_gridFiltros, 1);
    auto* linhaAlterar = new QHBoxLayout;
    m_btnAdicionar = botao("RzBitBtn2", QStringLiteral("Adicionar categoria"), alterar, linhaAlterar);
    m_btnRemover = botao("RzBitBtn3", QStringLiteral("Remover categoria"), alterar, linhaAlterar);
    m_btnRestaurar = botao("RzBitBtn4", QStringLiteral("Restaurar categorias padrão"), alterar, linhaAlterar);
    linhaAlterar->addStretch();
    m_btnVoltar = botao("RzBitBtn1", QStringLiteral("Voltar"), alterar, linhaAlterar);
    colAlterar->addLayout(linhaAlterar);
    m_pg->addTab(alterar, QStringLiteral("Alterar"));

    // Lets the module ask for a category without knowing the search dialog. The lambda captures
    // this, which is sound because the module is a member of the screen.
    m_dm.pesquisaCategoria = [this](QString& categoria, QString& descricao) { return pesquisa(categoria, descricao); };
    connect(m_gridItens, &QAbstractItemView::doubleClicked, this, &TelaQuadro7::gridItensDblClick);
    connect(m_btnImprimir, &QPushButton::clicked, this, &TelaQuadro7::btnImprimirClick);
    connect(m_btnAdicionar, &QPushButton::clicked, this, [this] { m_dm.adicionaCategoria(); });
    connect(m_btnRemover, &QPushButton::clicked, this, [this] { m_dm.removeCategoria(); });
    connect(m_btnRestaurar, &QPushButton::clicked, this, [this] { m_dm.restauraPadroes(); });
    connect(m_btnVoltar, &QPushButton::clicked, this, &TelaQuadro7::btnVoltarClick);
}

// The body runs while m_dm is still alive. After it the members go, and only then does QDialog
// delete its child widgets, so without this the grids would outlive the datasets they point to.
TelaQuadro7::~TelaQuadro7()
{
    m_gridItens->setDataSet(nullptr);
    m_gridFiltros->setDataSet(nullptr);
}

void TelaQuadro7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system must not load the module again and jump back to the first
    // page.
    if (event->spontaneous())
        return;
    m_dm.show();
    m_pg->setCurrentIndex(0);
    m_gridItens->setFocus();
}

void TelaQuadro7::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TelaQuadro7::gridItensDblClick()
{
    // With no items there is no current record to open.
    if (m_dm.m_cdsItens.isEmpty())
        return;
    // abreItem() opens the current item and returns the text for the label. It runs before the
    // page changes, so the filter page appears with its item already open.
    m_lbItem->setText(m_dm.abreItem());
    m_pg->setCurrentIndex(1);
}

void TelaQuadro7::btnVoltarClick()
{
    // If voltar() throws, the page does not change and the category list stays in view.
    m_dm.voltar();
    m_pg->setCurrentIndex(0);
}

// Returns false, with both arguments untouched, when the dialog is not accepted or its result is
// empty. Otherwise the current record of the search fills both.
bool TelaQuadro7::pesquisa(QString& categoria, QString& descricao)
{
    TelaPesquisa pesquisa(this);
    // The aliases matter: the results are read below as CATEGORIA and DESCRICAO, while the search
    // and order settings use the table's own column names CATEC and NOME.
    pesquisa.m_exibirCampos = QStringLiteral("CATEC AS CATEGORIA, NOME AS DESCRICAO");
    pesquisa.m_tabela = QStringLiteral("TABCATEC");
    pesquisa.m_campoCodigo = QStringLiteral("CATEC");
    pesquisa.m_campoDescricao = QStringLiteral("NOME");
    pesquisa.m_orderBy = QStringLiteral("CATEC");
    pesquisa.m_mascaraCodigo = QStringLiteral("9.9.99.99.99");
    if (DialogSeam::current().execModal(&pesquisa) != QDialog::Accepted || pesquisa.m_cdsPesq.isEmpty())
        return false;
    categoria = pesquisa.m_cdsPesq.field(QStringLiteral("CATEGORIA")).asString();
    descricao = pesquisa.m_cdsPesq.field(QStringLiteral("DESCRICAO")).asString();
    return true;
}

void TelaQuadro7::btnImprimirClick()
{
    // The stored lists count, not the ones being edited.
    AvisoAguarde aguarde(QStringLiteral("Aguarde.... "));
    // The windows answer while the statement reads; this screen takes no click until it is done.
    const EventPump::Scope bomba(EventPump::processWindowEvents);
    // Destroyed first on leaving, then the event scope, then the notice. The same order holds when
    // imprimir() throws, so the notice does not stay on the screen.
    Quadro7 modulo(m_conexao, m_store, m_pastaDados);
    modulo.imprimir();
}
