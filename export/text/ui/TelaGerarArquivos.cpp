/*
 * Builds the screen where a user picks an entity or fund, a period and the court files, and runs
 * their generation through a GerarArquivos object that the screen owns. Check boxes are tied to
 * the entries of ordemArquivos() by object name, and that link drives select-all, the yearly tab
 * and the choices sent to the run. gerarClick checks the input, suspends controls, copies the
 * choices and calls the generator, whose signals come back to move the bars. Those handlers
 * process pending events, so user input can arrive during a run; emExecucao() is the guard against
 * a second start or a close.
 */
#include "export/text/ui/TelaGerarArquivos.h"

#include "app/TrataErros.h"
#include "app/ui/ControlesSuspensos.h"
#include "app/ui/TelaAguardeVista.h"
#include "app/ui/TelaPrincipal.h"
#include "export/text/ListaArquivos.h"
#include "platform/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The four state images of the file list, by state (0 errors, 1 success, 2 not recovered, 3 being filled).
QIcon iconeEstado(int estado)
{
    static const QColor cores[] = {QColor(200, 40, 40), QColor(30, 150, 60), QColor(230, 150, 20), QColor(40, 90, 200)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The bound keeps an unexpected state inside the table: 7 is drawn as 3 and -1 as 0.
    p.setBrush(cores[qBound(0, estado, 3)]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

// Shows the file list's state as the row's image.
class ListaComEstado : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the image of the first column is replaced, and the source model is left alone. A
        // row without a state value reads as 0 and gets the error image.
        if (role == Qt::DecorationRole && index.column() == 0)
            return iconeEstado(QIdentityProxyModel::data(index, ListaArquivos::EstadoRole).toInt());
        return QIdentityProxyModel::data(index, role);
    }
};

// Shows the wait cursor for the life of the object. Qt stacks override cursors, so the destructor
// removes the one set here, also when an exception leaves the scope.
class EsperaCursor
{
public:
    EsperaCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~EsperaCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TelaGerarArquivos::TelaGerarArquivos(const ContextoGerador& contexto, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGerarArquivos"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos"));

    // Created before the widgets because the file list below takes its model from it.
    m_dmGerarArquivos = new GerarArquivos(this, contexto);
    connect(m_dmGerarArquivos, &GerarArquivos::onProgresso1, this,
            [this](bool a, bool i, int t) { atualizaBarra(m_p1, a, i, t); });
    connect(m_dmGerarArquivos, &GerarArquivos::onProgresso2, this,
            [this](bool a, bool i, int t) { atualizaBarra(m_p2, a, i, t); });
    // During a run gerarClick is waiting for gerarArquivo to return, so pending paint and input
    // events are handled when calls like this one let them through.
    connect(m_dmGerarArquivos, &GerarArquivos::onAtualiza, this, [] { QApplication::processEvents(); });
    connect(m_dmGerarArquivos, &GerarArquivos::onMsg, this, [](const QString& msg) {
        // The wait window exists just for part of gerarClick, so a message sent at another time
        // finds no window and is dropped.
        if (telaAguardeVista)
            telaAguardeVista->setCaptionText(msg);
    });

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);

    // Left: filter, file kind, output folder.
    auto* esquerda = new QVBoxLayout;
    topo->addLayout(esquerda, 1);

    auto* gbFiltro = new QGroupBox(QStringLiteral("Tipo de Filtro"), this);
    auto* lf = new QHBoxLayout(gbFiltro);
    m_rbEnt = new QRadioButton(QStringLiteral("Entidade"), gbFiltro);
    m_rbEnt->setObjectName(QStringLiteral("RbEnt"));
    // Set before the signal is connected, so rbEntClick does not run here; formShow calls it to
    // show the matching group.
    m_rbEnt->setChecked(true);
    m_rbfundo = new QRadioButton(QStringLiteral("Fundo"), gbFiltro);
    m_rbfundo->setObjectName(QStringLiteral("rbfundo"));
    lf->addWidget(m_rbEnt);
    lf->addWidget(m_rbfundo);
    esquerda->addWidget(gbFiltro);

    m_gbEnt = new QGroupBox(QStringLiteral("Entidade"), this);
    m_gbEnt->setObjectName(QStringLiteral("GbEnt"));
    auto* le = new QVBoxLayout(m_gbEnt);
    m_cbent = new QComboBox(m_gbEnt);
    m_cbent->setObjectName(QStringLiteral("cbent"));
    // A municipality has few entities: the whole list shows without a scroll bar.
    m_cbent->setMaxVisibleItems(50);
    le->addWidget(m_cbent);
    esquerda->addWidget(m_gbEnt);

    m_gbVin = new QGroupBox(QStringLiteral("Fundo"), this);
    m_gbVin->setObjectName(QStringLiteral("GbVin"));
    auto* lv = new QHBoxLayout(m_gbVin);
    m_edfundo = new QLineEdit(m_gbVin);
    m_edfundo->setObjectName(QStringLiteral("edfundo"));
    m_edfundo->setMaxLength(3);
    m_edfundo->setMaximumWidth(60);
    // Up to three digits, the empty text included. QLineEdit emits editingFinished only for
    // acceptable content, so accepting an empty field keeps that signal working for it.
    m_edfundo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), m_edfundo));
    m_lblfundo = new QLabel(m_gbVin);
    m_lblfundo->setObjectName(QStringLiteral("lblfundo"));
    QFont negrito = m_lblfundo->font();
    negrito.setBold(true);
    m_lblfundo->setFont(negrito);
    lv->addWidget(m_edfundo);
    lv->addWidget(m_lblfundo, 1);
    esquerda->addWidget(m_gbVin);

    auto* gbTipo = new QGroupBox(QStringLiteral("Tipo do Arquivo"), this);
    auto* lt = new QHBoxLayout(gbTipo);
    m_rbOriginal = new QRadioButton(QStringLiteral("&Original"), gbTipo);
    m_rbOriginal->setObjectName(QStringLiteral("RBOriginal"));
    m_rbOriginal->setChecked(true);
    m_rbRegeracao = new QRadioButton(QStringLiteral("&Regeração"), gbTipo);
    m_rbRegeracao->setObjectName(QStringLiteral("RBRegeracao"));
    lt->addWidget(m_rbOriginal);
    lt->addWidget(m_rbRegeracao);
    esquerda->addWidget(gbTipo);

    auto* gbLocal = new QGroupBox(QStringLiteral("Pasta onde os arquivos serão salvos"), this);
    auto* ll = new QHBoxLayout(gbLocal);
    m_edtLocal = new QLineEdit(gbLocal);
    m_edtLocal->setObjectName(QStringLiteral("edtLocal"));
    m_edtLocal->setReadOnly(true);
    m_pesp = new QToolButton(gbLocal);
    m_pesp->setObjectName(QStringLiteral("pesp"));
    m_pesp->setText(QStringLiteral("..."));
    ll->addWidget(m_edtLocal, 1);
    ll->addWidget(m_pesp);
    esquerda->addWidget(gbLocal);
    esquerda->addStretch();

    // Right: period and files.
    auto* gbArquivos = new QGroupBox(QStringLiteral("Selecione o(s) Arquivo(s) a ser(em) Gerado(s)"), this);
    auto* la = new QVBoxLayout(gbArquivos);
    topo->addWidget(gbArquivos, 2);

    // Holds both period lists, of which one is visible at a time; pcGeraChange swaps them and the
    // title with the tab.
    m_painelBimestre = new QGroupBox(QStringLiteral("Bimestre"), gbArquivos);
    m_painelBimestre->setObjectName(QStringLiteral("RzPanel8"));
    auto* lp = new QHBoxLayout(m_painelBimestre);
    m_cbMes = new QComboBox(m_painelBimestre);
    m_cbMes->setObjectName(QStringLiteral("cbMes"));
    m_cbMes->addItems({QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                       QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"),
                       QStringLiteral("JULHO"), QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"),
                       QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")});
    // Hidden by hand to match the bimonthly tab chosen below, since pcGeraChange is not connected
    // yet at that point.
    m_cbMes->hide();
    m_bimRef = new QComboBox(m_painelBimestre);
    m_bimRef->setObjectName(QStringLiteral("bim_ref"));
    // Bimester b sits at index b - 1, which is why bimRefChange adds 1 to the index.
    for (int b = 1; b <= 6; ++b)
        m_bimRef->addItem(QStringLiteral("%1º BIMESTRE").arg(b));
    lp->addWidget(m_cbMes);
    lp->addWidget(m_bimRef);
    la->addWidget(m_painelBimestre);

    m_pcGera = new QTabWidget(gbArquivos);
    m_pcGera->setObjectName(QStringLiteral("PcGera"));
    la->addWidget(m_pcGera);

    m_tsMes = new QWidget;
    m_tsMes->setObjectName(QStringLiteral("TsMes"));
    auto* lm = new QVBoxLayout(m_tsMes);
    // The name given to a box is a key, not a label: findChild looks it up from the entries of
    // ordemArquivos(). A renamed box would no longer be found, and its file would silently drop
    // out of the choices.
    m_ckAnexo14 = caixa(m_tsMes, "CkAnexo14", QStringLiteral("Anexo 14 (Emp/Liq/Pag/Retenção)"));
    lm->addWidget(m_ckAnexo14);
    lm->addStretch();

    m_tsBim = new QWidget;
    m_tsBim->setObjectName(QStringLiteral("TsBim"));
    auto* lb = new QGridLayout(m_tsBim);
    m_ckAnexo01Receita = caixa(m_tsBim, "CkAnexo01Receita", QStringLiteral("Anexo 01 (Receita)"));
    m_ckAnexo01Despesa = caixa(m_tsBim, "CkAnexo01Despesa", QStringLiteral("Anexo 01 (Despesa)"));
    m_ckPessoas = caixa(m_tsBim, "CkPessoas", QStringLiteral("Pessoas"));
    m_ckAnexo03 = caixa(m_tsBim, "CkAnexo03", QStringLiteral("Anexo 03"),
                        QStringLiteral("ANEXO 03 – DEMONSTRATIVO DAS RECEITAS CORRENTES LÍQUIDAS – RCL"));
    m_ckAnexo04 =
        caixa(m_tsBim, "CkAnexo04", QStringLiteral("Anexo 04"),
              QStringLiteral("ANEXO 04 - DEMONSTRATIVO DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS DO REGIME PRÓPRIO "
                             "DOS SERVIDORES PÚBLICOS"));
    m_ckAnexo06 = caixa(m_tsBim, "CkAnexo06", QStringLiteral("Anexo 06"),
                        QStringLiteral("ANEXO 06 – DEMONSTRATIVO DO RESULTADO PRIMÁRIO."));
    m_ckAnexo07 = caixa(m_tsBim, "CkAnexo07", QStringLiteral("Anexo 07"),
                        QStringLiteral("ANEXO 07 – DEMONSTRATIVO DOS RESTOS A PAGAR."));
    m_ckAnexo08 = caixa(m_tsBim, "CkAnexo08", QStringLiteral("Anexo 08"));
    m_ckAnexo10 = caixa(m_tsBim, "CkAnexo10", QStringLiteral("Anexo 10"));
    m_ckAnexo11 = caixa(m_tsBim, "CkAnexo11", QStringLiteral("Anexo 11"),
                        QStringLiteral("ANEXO VIII - DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E "
                                       "DESENVOLVIMENTO DO ENSINO"));
    m_ckAnexo12 = caixa(m_tsBim, "CkAnexo12", QStringLiteral("Anexo 12"),
                        QStringLiteral("ANEXO 12 – DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM "
                                       "SAÚDE."));
    m_ckAnexo15 = caixa(m_tsBim, "CkAnexo15", QStringLiteral("Anexo 15"),
                        QStringLiteral("ANEXO 15 – DEMONSTRATIVO DE DESPESA DE PESSOAL"));
    m_ckAnexo16 = caixa(m_tsBim, "CkAnexo16", QStringLiteral("Anexo 16"),
                        QStringLiteral("ANEXO 16 - DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA."));
    m_ckAnexo17 = caixa(m_tsBim, "CkAnexo17", QStringLiteral("Anexo 17"));
    m_ckAnexo18 = caixa(m_tsBim, "CkAnexo18", QStringLiteral("Anexo 18"),
                        QStringLiteral("ANEXO 18 - Demonstrativo das Operações de crédito"));
    m_ckAnexo19 = caixa(m_tsBim, "CkAnexo19", QStringLiteral("Anexo 19"),
                        QStringLiteral("ANEXO 19 - DEM. DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR."));
    m_ckAnexo39 = caixa(m_tsBim, "CkAnexo39", QStringLiteral("Anexo 39"),
                        QStringLiteral("ANEXO 39 - Demonstrativo das despesas de caráter continuado derivadas das "
                                       "parcerias públicas/privadas contratadas"));
    m_ckBimTodos = caixa(m_tsBim, "CkBimTodos", QStringLiteral("Selecionar Todos"), QStringLiteral("Marcar Todos"));
    const QList<QCheckBox*> bimestrais = {m_ckAnexo01Receita, m_ckAnexo01Despesa, m_ckPessoas, m_ckAnexo03, m_ckAnexo04,
                                          m_ckAnexo06,        m_ckAnexo07,        m_ckAnexo08, m_ckAnexo10, m_ckAnexo11,
                                          m_ckAnexo12,        m_ckAnexo15,        m_ckAnexo16, m_ckAnexo17, m_ckAnexo18,
                                          m_ckAnexo19,        m_ckAnexo39};
    // Filled down columns of six: index 7 goes to row 1, column 1. The 17 boxes take rows 0 to 5,
    // which leaves row 6 to the select-all box.
    for (int i = 0; i < bimestrais.size(); ++i)
        lb->addWidget(bimestrais.at(i), i % 6, i / 6);
    lb->addWidget(m_ckBimTodos, 6, 0);

    m_tsAnual = new QWidget;
    m_tsAnual->setObjectName(QStringLiteral("TsAnual"));
    auto* lan = new QGridLayout(m_tsAnual);
    m_ckAnexo29 = caixa(m_tsAnual, "CkAnexo29", QStringLiteral("Anexo 29"));
    m_ckAnexo30 = caixa(m_tsAnual, "CkAnexo30", QStringLiteral("Anexo 30"));
    m_ckAnexo31 = caixa(m_tsAnual, "CkAnexo31", QStringLiteral("Anexo 31"));
    m_ckAnexo32 = caixa(m_tsAnual, "CkAnexo32", QStringLiteral("Anexo 32"));
    m_ckAnexo33 = caixa(m_tsAnual, "CkAnexo33", QStringLiteral("Anexo 33"));
    m_ckAnexo35 = caixa(m_tsAnual, "CkAnexo35", QStringLiteral("Anexo 35"));
    m_ckAnexo36 = caixa(m_tsAnual, "CkAnexo36", QStringLiteral("Anexo 36"));
    m_ckAnexo09 = caixa(m_tsAnual, "CkAnexo09", QStringLiteral("Anexo 09"));
    m_ckAnualTodos =
        caixa(m_tsAnual, "CkAnualTodos", QStringLiteral("Selecionar Todos"), QStringLiteral("Marcar Todos"));
    // This order sets the place on the page, not the order of creation: "Anexo 09" is at index 5
    // and so lands in row 1, column 1.
    const QList<QCheckBox*> anuais = {m_ckAnexo29, m_ckAnexo30, m_ckAnexo31, m_ckAnexo32,
                                      m_ckAnexo33, m_ckAnexo09, m_ckAnexo35, m_ckAnexo36};
    for (int i = 0; i < anuais.size(); ++i)
        lan->addWidget(anuais.at(i), i % 4, i / 4);
    lan->addWidget(m_ckAnualTodos, 4, 0);

    m_pcGera->addTab(m_tsMes, QStringLiteral("Mensal"));
    m_pcGera->addTab(m_tsBim, QStringLiteral("Bimestral"));
    m_pcGera->addTab(m_tsAnual, QStringLiteral("Anual"));
    // Selected before the tab signal is connected, so the visible period list must already agree
    // with it.
    m_pcGera->setCurrentWidget(m_tsBim);

    // Boxes without a court file of their own: "Anexo 09" and "Anexo 10" never produce one, the
    // others until their writer exists.
    m_ckAnexo09->setEnabled(false);
    m_ckAnexo10->setEnabled(false);
    // The pattern takes in the file boxes and leaves out CkBimTodos and CkAnualTodos, which have
    // no writer and must stay enabled.
    for (QCheckBox* c : findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^Ck(Anexo|Pessoas)"))))
        if (c != m_ckAnexo09 && c != m_ckAnexo10 && !escritorExiste(c->objectName()))
            c->setEnabled(false);

    // Bottom: the file list with its legend, the progress bars and the buttons.
    m_lstArqs = new QTreeView(this);
    m_lstArqs->setObjectName(QStringLiteral("lstArqs"));
    m_lstArqs->setRootIsDecorated(false);
    m_lstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Owned by the view, while the source model comes from the generator. An identity proxy keeps
    // row numbers equal, and lstArqsDblClick relies on that to look a row up in the source.
    auto* proxy = new ListaComEstado(m_lstArqs);
    proxy->setSourceModel(m_dmGerarArquivos->lstArqs());
    m_lstArqs->setModel(proxy);
    m_lstArqs->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Keeps the newest file in view as the run adds rows.
    connect(proxy, &QAbstractItemModel::rowsInserted, m_lstArqs, &QTreeView::scrollToBottom);
    raiz->addWidget(m_lstArqs, 1);

    auto* legenda = new QHBoxLayout;
    // Uses the same images as the rows, so the numbers here must follow the states of the list;
    // the order is just the order on screen.
    const std::pair<int, QString> itens[] = {{1, QStringLiteral("Arquivo Gerado com Sucesso")},
                                             {0, QStringLiteral("Arquivo Criado com Erros")},
                                             {3, QStringLiteral("Arquivo sendo Preenchido")},
                                             {2, QStringLiteral("Problemas ao Recuperar os Dados")}};
    for (const auto& [estado, texto] : itens) {
        auto* img = new QLabel(this);
        img->setPixmap(iconeEstado(estado).pixmap(16, 16));
        legenda->addWidget(img);
        legenda->addWidget(new QLabel(texto, this));
        legenda->addSpacing(12);
    }
    legenda->addStretch();
    raiz->addLayout(legenda);

    raiz->addWidget(new QLabel(QStringLiteral("Arquivo Atual"), this));
    m_p1 = new QProgressBar(this);
    m_p1->setObjectName(QStringLiteral("p1"));
    m_p1->setMaximum(0);
    m_p1->setTextVisible(false);
    raiz->addWidget(m_p1);
    raiz->addWidget(
        new QLabel(QStringLiteral("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas"), this));
    m_p2 = new QProgressBar(this);
    m_p2->setObjectName(QStringLiteral("p2"));
    m_p2->setMaximum(0);
    m_p2->setTextVisible(false);
    raiz->addWidget(m_p2);
    // Qt draws a moving busy bar when minimum and maximum are both 0; a range of 0 to 1 makes the
    // bars look idle until a run begins.
    m_p1->setRange(0, 1);
    m_p2->setRange(0, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_gerar = new QPushButton(QStringLiteral("&Gerar Arquivos"), this);
    m_gerar->setObjectName(QStringLiteral("gerar"));
    m_fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    m_fechar->setObjectName(QStringLiteral("fechar"));
    botoes->addWidget(m_gerar);
    botoes->addWidget(m_fechar);
    raiz->addLayout(botoes);

    // Gives the generator direct access to three widgets. They must exist by now, and they live as
    // long as it does, being in the same window.
    m_dmGerarArquivos->m_tela.edfundo = m_edfundo;
    m_dmGerarArquivos->m_tela.edtLocal = m_edtLocal;
    m_dmGerarArquivos->m_tela.lstArqs = m_lstArqs;

    // Connected after the lists are filled and the first choices made, because adding the first
    // item already changes a combo box's index and would call bimRefChange on a half-built screen.
    connect(m_bimRef, qOverload<int>(&QComboBox::currentIndexChanged), this, &TelaGerarArquivos::bimRefChange);
    connect(m_pcGera, &QTabWidget::currentChanged, this, &TelaGerarArquivos::pcGeraChange);
    // One button is enough: the two exclude each other within their group, so choosing "Fundo"
    // also toggles this one.
    connect(m_rbEnt, &QRadioButton::toggled, this, &TelaGerarArquivos::rbEntClick);
    connect(m_edfundo, &QLineEdit::editingFinished, this, &TelaGerarArquivos::edfundoExit);
    connect(m_pesp, &QToolButton::clicked, this, &TelaGerarArquivos::pespClick);
    // `clicked` comes from the user, unlike `toggled`, so clearing the yearly select-all box in
    // bimRefChange does not set off marcaTodos.
    connect(m_ckBimTodos, &QCheckBox::clicked, this, &TelaGerarArquivos::ckBimTodosClick);
    connect(m_ckAnualTodos, &QCheckBox::clicked, this, &TelaGerarArquivos::ckAnualTodosClick);
    connect(m_gerar, &QPushButton::clicked, this, &TelaGerarArquivos::gerarClick);
    connect(m_fechar, &QPushButton::clicked, this, &TelaGerarArquivos::fecharClick);
    connect(m_lstArqs, &QTreeView::doubleClicked, this, &TelaGerarArquivos::lstArqsDblClick);
    // Goes through fecharClick, so Esc meets the same refusal in closeEvent while a run is on.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TelaGerarArquivos::fecharClick);
    // The widgets on which eventFilter turns Enter and the arrow keys into moves of the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbMes, m_bimRef, m_rbOriginal, m_rbRegeracao})
        w->installEventFilter(this);
}

TelaGerarArquivos::~TelaGerarArquivos() = default;

// Makes a check box whose object name is `nome`, the key by which other methods find it; an empty
// `dica` leaves it without a tooltip.
QCheckBox* TelaGerarArquivos::caixa(QWidget* pagina, const char* nome, const QString& texto, const QString& dica)
{
    auto* c = new QCheckBox(texto, pagina);
    c->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        c->setToolTip(dica);
    return c;
}

void TelaGerarArquivos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown again after being hidden; the flag keeps that from running formShow a
    // second time and resetting the user's choices.
    if (!m_mostrada) {
        m_mostrada = true;
        formShow();
    }
}

void TelaGerarArquivos::formShow()
{
    m_edtLocal->setText(m_dmGerarArquivos->caminhoTxt());
    const QStringList entidades = m_dmGerarArquivos->loadEntidade();
    m_cbent->clear();
    m_cbent->addItems(entidades);
    // The first entity is a fallback, and -1 means no selection when the list is empty. The
    // client's own entity replaces it below if it is found.
    m_cbent->setCurrentIndex(entidades.isEmpty() ? -1 : 0);
    // Index 5 is the sixth bimester. Set here because bimRefChange runs on a change of the list,
    // which has not happened yet.
    m_pcGera->setTabVisible(m_pcGera->indexOf(m_tsAnual), m_bimRef->currentIndex() == 5);
    m_lblfundo->clear();
    rbEntClick();
    const int cliente = m_dmGerarArquivos->indiceEntidadeCliente(entidades);
    // A negative index means that none of the listed entities is the client's, and the first one
    // stays selected.
    if (cliente >= 0)
        m_cbent->setCurrentIndex(cliente);
}

// Shows the group of the chosen filter and hides the other, so exactly one of the two can be
// filled in.
void TelaGerarArquivos::rbEntClick()
{
    m_gbEnt->setVisible(m_rbEnt->isChecked());
    m_gbVin->setVisible(!m_rbEnt->isChecked());
}

void TelaGerarArquivos::edfundoExit()
{
    if (!m_edfundo->text().trimmed().isEmpty())
        m_lblfundo->setText(m_dmGerarArquivos->nomeAbreviadoFundo(m_edfundo->text()));
}

void TelaGerarArquivos::bimRefChange()
{
    const int bimestre = m_bimRef->currentIndex() + 1;
    const int anual = m_pcGera->indexOf(m_tsAnual);
    // The yearly files come only with the bimester that closes the year.
    bool anuaisOferecidos = false;
    for (const ArquivoDaOrdem& a : ordemArquivos()) {
        if (a.periodo != ArquivoDaOrdem::Periodo::Anual)
            continue;
        // One yearly file due in this bimester is enough to offer the tab. Boxes of files that are
        // not due are cleared, because gerarClick reads boxes on hidden tabs too and would still
        // ask for them.
        if (a.escritoNoBimestre(bimestre))
            anuaisOferecidos = true;
        else if (auto* c = findChild<QCheckBox*>(a.caixa))
            c->setChecked(false);
    }
    m_pcGera->setTabVisible(anual, anuaisOferecidos);
    if (anuaisOferecidos)
        return;
    m_ckAnualTodos->setChecked(false);
    // The hidden tab may have been the current one, so the screen goes back to the bimonthly page.
    m_pcGera->setCurrentWidget(m_tsBim);
}

// The yearly tab shares the bimester list with the bimonthly one; the month list belongs to the
// monthly tab alone.
void TelaGerarArquivos::pcGeraChange()
{
    const bool mensal = m_pcGera->currentWidget() == m_tsMes;
    m_cbMes->setVisible(mensal);
    m_bimRef->setVisible(!mensal);
    m_painelBimestre->setTitle(mensal ? QStringLiteral("Mês") : QStringLiteral("Bimestre"));
}

// Applies `marcado` to the boxes whose entry names this select-all group. Disabled boxes are
// passed over, so a file without a writer cannot be ticked this way.
void TelaGerarArquivos::marcaTodos(ArquivoDaOrdem::Todos todos, bool marcado)
{
    for (const ArquivoDaOrdem& a : ordemArquivos())
        if (a.todos == todos)
            if (auto* c = findChild<QCheckBox*>(a.caixa); c && c->isEnabled())
                c->setChecked(marcado);
}

void TelaGerarArquivos::ckBimTodosClick()
{
    marcaTodos(ArquivoDaOrdem::Todos::Bimestral, m_ckBimTodos->isChecked());
}

void TelaGerarArquivos::ckAnualTodosClick()
{
    marcaTodos(ArquivoDaOrdem::Todos::Anual, m_ckAnualTodos->isChecked());
}

bool TelaGerarArquivos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            focusNextChild();
            // Returning true consumes the key. Otherwise Down and Up would also change the item of
            // a combo box or move the choice between radio buttons.
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TelaGerarArquivos::pespClick()
{
    const QString pasta = DialogSeam::current().existingDirectory(
        QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"), m_edtLocal->text());
    // An empty answer means the dialog was cancelled and the shown folder stays. The path is
    // stored in both cases.
    if (!pasta.isEmpty())
        m_edtLocal->setText(pasta);
    m_dmGerarArquivos->gravaCaminhoTxt(m_edtLocal->text());
}

void TelaGerarArquivos::closeEvent(QCloseEvent* event)
{
    // The run is still using this screen's widgets, and a close request can arrive while it
    // processes events, so the close is refused until the run ends.
    if (m_dmGerarArquivos->emExecucao()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Disables what could change the choices or start something else during a run. `suspensos` keeps
// the record of the controls, so its lifetime in gerarClick decides when they are given back.
void TelaGerarArquivos::suspendeControles(ControlesSuspensos& suspensos)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_edfundo, m_cbent, m_bimRef, m_pesp, m_rbOriginal, m_rbRegeracao,
                                                      m_ckAnexo01Despesa, m_ckAnexo01Receita, m_ckAnexo14, m_gerar,
                                                      m_fechar, m_ckPessoas})
        suspensos.suspende(w);
    // There may be no main window, in which case its commands are left out.
    if (telaPrincipal)
        telaPrincipal->suspendeComandos(suspensos);
}

void TelaGerarArquivos::gerarClick()
{
    // A click can be delivered from inside a run through processEvents, so this test comes before
    // anything is stored or asked.
    if (m_dmGerarArquivos->emExecucao())
        return;
    // The folder is stored first, and a failure there stops the run before the input is checked.
    if (!m_dmGerarArquivos->gravaCaminhoTxt(m_edtLocal->text()))
        return;
    if (!m_dmGerarArquivos->confereEntrada(m_rbfundo->isChecked(), m_edfundo->text(), m_edtLocal->text()))
        return;

    bool marcaRemessa = false;
    // Marking is offered for an original file with annex 14 chosen. In the other cases the flag
    // stays false without a question; Yes is the default answer.
    if (m_rbOriginal->isChecked() && m_ckAnexo14->isChecked()) {
        marcaRemessa = perguntaMensagem(QStringLiteral("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?"),
                                        TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No,
                                        DialogSeam::Yes) == DialogSeam::Yes;
    }

    // Whatever happens in the run, the screen comes back usable, every control as it was before,
    // and the screen's window active again (so that Esc closes it without a click first); a
    // failure then goes on to the application's handler.
    struct Restaura
    {
        TelaGerarArquivos* tela;
        ~Restaura()
        {
            delete telaAguardeVista;
            telaAguardeVista = nullptr;
            tela->activateWindow();
            // A disabled list cannot take the focus, so it is left where it is in that case.
            if (tela->m_lstArqs->isEnabled())
                tela->m_lstArqs->setFocus();
            QApplication::processEvents();
        }
    };

    // Locals are destroyed in reverse order, on a normal end and on an exception alike: first the
    // cursor, then the suspended controls, and last this object, which removes the wait window and
    // activates the screen. Changing the order of the declarations changes that sequence.
    Restaura restaura{this};
    ControlesSuspensos suspensos; // given back before the screen is made active again
    suspendeControles(suspensos);
    EsperaCursor cursor;
    QApplication::processEvents();

    // The pointer is shared with other code, so a window it may still hold is removed before being
    // replaced; deleting null does nothing.
    delete telaAguardeVista;
    telaAguardeVista = new TelaAguardeVista(nullptr);
    telaAguardeVista->setWindowFlag(Qt::WindowStaysOnTopHint);
    telaAguardeVista->setCaptionText(QStringLiteral("Gerando arquivos.. "));
    telaAguardeVista->show();
    // Lets the wait window appear before the generator takes over.
    QApplication::processEvents();

    EscolhasGeracao e;
    for (const ArquivoDaOrdem& a : ordemArquivos())
        if (auto* c = findChild<QCheckBox*>(a.caixa))
            e.*a.marcado = c->isChecked();
    // The constructor disables this box and marcaTodos skips disabled ones, so the value passed is
    // false.
    e.ckAnexo10 = m_ckAnexo10->isChecked();
    e.vTipoEntidade = m_rbEnt->isChecked();
    e.vTipoFundo = m_rbfundo->isChecked();
    e.vOriginal = m_rbOriginal->isChecked();
    e.vRegeracao = m_rbRegeracao->isChecked();
    e.vMarcaRemessa = marcaRemessa;
    e.vEntidade = m_cbent->currentText();
    e.vFundo = m_edfundo->text();
    e.vLocal = m_edtLocal->text();
    // The choices must be loaded before the run starts, because gerarArquivo itself receives
    // nothing but the period.
    m_dmGerarArquivos->carregaVariaveis(e);
    // Both indexes count from 0: the fourth bimester is sent as 3 and January as 0.
    m_dmGerarArquivos->gerarArquivo(m_bimRef->currentIndex(), m_cbMes->currentIndex());
}

// Serves both bars with three kinds of call, `pInc` taking precedence. With both flags false and a
// total of 10 the bar restarts at 0 of 10; `pAddTotal` with 5 extends it to 15; `pInc` moves it to
// 1 and ignores `pTotal`.
void TelaGerarArquivos::atualizaBarra(QProgressBar* barra, bool pAddTotal, bool pInc, int pTotal)
{
    if (pInc) {
        // Steps beyond the announced total leave the bar full.
        if (barra->value() < barra->maximum())
            barra->setValue(barra->value() + 1);
    } else if (pAddTotal) {
        barra->setMaximum(barra->maximum() + pTotal);
    } else {
        // A total of 0 becomes 1, because a range of 0 to 0 would turn the bar into a busy
        // indicator.
        barra->setRange(0, qMax(pTotal, 1));
        barra->setValue(0);
    }
    barra->repaint();
    // Keeps the window responsive between steps, and it is also a point where clicks and close
    // requests get in during a run.
    QApplication::processEvents();
}

void TelaGerarArquivos::fecharClick()
{
    // Inside the main window the screen is deleted when it closes, and its frame goes with it.
    close();
}

void TelaGerarArquivos::lstArqsDblClick()
{
    const QModelIndex atual = m_lstArqs->currentIndex();
    // Without a current row there is no file to open, and the lookup below needs a valid row
    // number.
    if (!atual.isValid())
        return;
    const ListaArquivos::Linha& linha = m_dmGerarArquivos->lstArqs()->linha(atual.row());
    // A file still being filled is not opened; those in the other states are, including the ones
    // with errors.
    if (linha.estado == ListaArquivos::SendoPreenchido)
        return;
    m_dmGerarArquivos->abreNoEditor(m_edtLocal->text(), linha.arquivo);
}
