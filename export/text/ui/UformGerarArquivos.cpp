/*
 * Builds the screen that lets the user choose a period, an entity or fund and a set of files, then
 * hands those choices to _DMGerarArquivos, which does the generating. The constructor creates the
 * widgets before connecting their handlers, and formShow fills in stored values the first time the
 * screen appears. gerarClick validates, locks the controls, copies the choices into a
 * TEscolhasGeracao and runs the generation in the same call. While that runs, the data module's
 * signals come back here to move the two bars, change the wait window's text and keep events
 * flowing. Check boxes are found by object name in several places, so those names are part of the
 * logic.
 */
#include "export/text/ui/UformGerarArquivos.h"

#include "app/TrataErros.h"
#include "app/ui/TelaPrincipal.h"
#include "app/ui/TelaAguardeVista.h"
#include "export/text/ListaArquivos.h"
#include "export/text/OrdemArquivos.h"
#include "platform/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The four state images of the file list, by state (0 errors, 1 success, 2 not recovered, 3 being filled).
QIcon iconeEstado(int estado)
{
    // Indexed by state, so the order of the colours matters. The index is clamped below: a state
    // of 7 gets the last colour and -1 gets the first, never a read past the array.
    static const QColor cores[] = {QColor(200, 40, 40), QColor(30, 150, 60), QColor(230, 150, 20), QColor(40, 90, 200)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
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
    // The state lives in the source model under EstadoRole; only the decoration of column 0 is
    // replaced, and the other roles and columns pass through unchanged. A row that returns no
    // state converts to 0 and so shows the error colour.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole && index.column() == 0)
            return iconeEstado(QIdentityProxyModel::data(index, ListaArquivos::EstadoRole).toInt());
        return QIdentityProxyModel::data(index, role);
    }
};

// Holds the wait cursor for as long as the object lives. Qt keeps override cursors on a stack, so
// each set needs exactly one restore; tying the pair to a scope keeps them balanced even when an
// exception leaves the block.
class EsperaCursor
{
public:
    EsperaCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~EsperaCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The order inside matters: the data module comes first because the list needs its model, the tab
// pages must be attached before check boxes are searched for, and the screen's own handlers are
// connected last so that setting initial values doesn't fire them.
TFrmGerarArquivos::TFrmGerarArquivos(const TContextoGerador& contexto, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGerarArquivos"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos"));

    _DMGerarArquivos = new TDmGerarArquivos(this, contexto);
    connect(_DMGerarArquivos, &TDmGerarArquivos::OnProgresso1, this,
            [this](bool a, bool i, int t) { AtualizaBarra(p1, a, i, t); });
    connect(_DMGerarArquivos, &TDmGerarArquivos::OnProgresso2, this,
            [this](bool a, bool i, int t) { AtualizaBarra(p2, a, i, t); });
    // gerarClick calls the run directly, so the event loop doesn't turn until it returns. Pumping
    // events here lets the window repaint in the meantime.
    connect(_DMGerarArquivos, &TDmGerarArquivos::OnAtualiza, this, [] { QApplication::processEvents(); });
    connect(_DMGerarArquivos, &TDmGerarArquivos::OnMsg, this, [](const QString& msg) {
        // The wait window exists only around a run: gerarClick creates it, then deletes it and
        // resets the pointer. A message that arrives at another time is dropped.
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
    RbEnt = new QRadioButton(QStringLiteral("Entidade"), gbFiltro);
    RbEnt->setObjectName(QStringLiteral("RbEnt"));
    // Checked before toggled is connected, so RbEntClick doesn't run here; formShow calls it to
    // bring the two group boxes into line.
    RbEnt->setChecked(true);
    rbfundo = new QRadioButton(QStringLiteral("Fundo"), gbFiltro);
    rbfundo->setObjectName(QStringLiteral("rbfundo"));
    lf->addWidget(RbEnt);
    lf->addWidget(rbfundo);
    esquerda->addWidget(gbFiltro);

    GbEnt = new QGroupBox(QStringLiteral("Entidade"), this);
    GbEnt->setObjectName(QStringLiteral("GbEnt"));
    auto* le = new QVBoxLayout(GbEnt);
    cbent = new QComboBox(GbEnt);
    cbent->setObjectName(QStringLiteral("cbent"));
    le->addWidget(cbent);
    esquerda->addWidget(GbEnt);

    GbVin = new QGroupBox(QStringLiteral("Fundo"), this);
    GbVin->setObjectName(QStringLiteral("GbVin"));
    auto* lv = new QHBoxLayout(GbVin);
    edfundo = new QLineEdit(GbVin);
    edfundo->setObjectName(QStringLiteral("edfundo"));
    edfundo->setMaxLength(3);
    edfundo->setMaximumWidth(60);
    // Accepts zero to three digits. The empty string has to stay acceptable, because a line edit
    // with a validator emits editingFinished only for acceptable input.
    edfundo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edfundo));
    lblfundo = new QLabel(GbVin);
    lblfundo->setObjectName(QStringLiteral("lblfundo"));
    QFont negrito = lblfundo->font();
    negrito.setBold(true);
    lblfundo->setFont(negrito);
    lv->addWidget(edfundo);
    lv->addWidget(lblfundo, 1);
    esquerda->addWidget(GbVin);

    auto* gbTipo = new QGroupBox(QStringLiteral("Tipo do Arquivo"), this);
    auto* lt = new QHBoxLayout(gbTipo);
    RBOriginal = new QRadioButton(QStringLiteral("&Original"), gbTipo);
    RBOriginal->setObjectName(QStringLiteral("RBOriginal"));
    RBOriginal->setChecked(true);
    RBRegeracao = new QRadioButton(QStringLiteral("&Regeração"), gbTipo);
    RBRegeracao->setObjectName(QStringLiteral("RBRegeracao"));
    lt->addWidget(RBOriginal);
    lt->addWidget(RBRegeracao);
    esquerda->addWidget(gbTipo);

    auto* gbLocal = new QGroupBox(QStringLiteral("Pasta onde os arquivos serão salvos"), this);
    auto* ll = new QHBoxLayout(gbLocal);
    edtLocal = new QLineEdit(gbLocal);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    // Typing is blocked, so the user changes the folder through the pesp button, which also stores
    // the choice.
    edtLocal->setReadOnly(true);
    pesp = new QToolButton(gbLocal);
    pesp->setObjectName(QStringLiteral("pesp"));
    pesp->setText(QStringLiteral("..."));
    ll->addWidget(edtLocal, 1);
    ll->addWidget(pesp);
    esquerda->addWidget(gbLocal);
    esquerda->addStretch();

    // Right: period and files.
    auto* gbArquivos = new QGroupBox(QStringLiteral("Selecione o(s) Arquivo(s) a ser(em) Gerado(s)"), this);
    auto* la = new QVBoxLayout(gbArquivos);
    topo->addWidget(gbArquivos, 2);

    RzPanel8 = new QGroupBox(QStringLiteral("Bimestre"), gbArquivos);
    RzPanel8->setObjectName(QStringLiteral("RzPanel8"));
    auto* lp = new QHBoxLayout(RzPanel8);
    cbMes = new QComboBox(RzPanel8);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->addItems({QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                     QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"), QStringLiteral("JULHO"),
                     QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),
                     QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")});
    // The screen opens on the two-month page, so the month list starts hidden. PcGeraChange swaps
    // the two lists afterwards.
    cbMes->hide();
    bim_ref = new QComboBox(RzPanel8);
    bim_ref->setObjectName(QStringLiteral("bim_ref"));
    // The item index is the period minus one: index 0 is the 1º BIMESTRE and index 5 the 6º. The
    // tests against 5 elsewhere rely on this order.
    for (int b = 1; b <= 6; ++b)
        bim_ref->addItem(QStringLiteral("%1º BIMESTRE").arg(b));
    lp->addWidget(cbMes);
    lp->addWidget(bim_ref);
    la->addWidget(RzPanel8);

    PcGera = new QTabWidget(gbArquivos);
    PcGera->setObjectName(QStringLiteral("PcGera"));
    la->addWidget(PcGera);

    // Created without a parent, like the other two pages; addTab later gives the page to the tab
    // widget, which then owns it.
    TsMes = new QWidget;
    TsMes->setObjectName(QStringLiteral("TsMes"));
    auto* lm = new QVBoxLayout(TsMes);
    CkAnexo14 = caixa(TsMes, "CkAnexo14", QStringLiteral("Anexo 14 (Emp/Liq/Pag/Retenção)"));
    lm->addWidget(CkAnexo14);
    lm->addStretch();

    TsBim = new QWidget;
    TsBim->setObjectName(QStringLiteral("TsBim"));
    auto* lb = new QGridLayout(TsBim);
    CkAnexo01Receita = caixa(TsBim, "CkAnexo01Receita", QStringLiteral("Anexo 01 (Receita)"));
    CkAnexo01Despesa = caixa(TsBim, "CkAnexo01Despesa", QStringLiteral("Anexo 01 (Despesa)"));
    CkPessoas = caixa(TsBim, "CkPessoas", QStringLiteral("Pessoas"));
    CkAnexo03 = caixa(TsBim, "CkAnexo03", QStringLiteral("Anexo 03"),
                      QStringLiteral("ANEXO 03 – DEMONSTRATIVO DAS RECEITAS CORRENTES LÍQUIDAS – RCL"));
    CkAnexo04 =
        caixa(TsBim, "CkAnexo04", QStringLiteral("Anexo 04"),
              QStringLiteral("ANEXO 04 - DEMONSTRATIVO DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS DO REGIME PRÓPRIO "
                             "DOS SERVIDORES PÚBLICOS"));
    CkAnexo06 = caixa(TsBim, "CkAnexo06", QStringLiteral("Anexo 06"),
                      QStringLiteral("ANEXO 06 – DEMONSTRATIVO DO RESULTADO PRIMÁRIO."));
    CkAnexo07 = caixa(TsBim, "CkAnexo07", QStringLiteral("Anexo 07"),
                      QStringLiteral("ANEXO 07 – DEMONSTRATIVO DOS RESTOS A PAGAR."));
    CkAnexo08 = caixa(TsBim, "CkAnexo08", QStringLiteral("Anexo 08"));
    CkAnexo10 = caixa(TsBim, "CkAnexo10", QStringLiteral("Anexo 10"));
    CkAnexo11 = caixa(TsBim, "CkAnexo11", QStringLiteral("Anexo 11"),
                      QStringLiteral("ANEXO VIII - DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E "
                                     "DESENVOLVIMENTO DO ENSINO"));
    CkAnexo12 = caixa(TsBim, "CkAnexo12", QStringLiteral("Anexo 12"),
                      QStringLiteral("ANEXO 12 – DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM "
                                     "SAÚDE."));
    CkAnexo15 = caixa(TsBim, "CkAnexo15", QStringLiteral("Anexo 15"),
                      QStringLiteral("ANEXO 15 – DEMONSTRATIVO DE DESPESA DE PESSOAL"));
    CkAnexo16 = caixa(TsBim, "CkAnexo16", QStringLiteral("Anexo 16"),
                      QStringLiteral("ANEXO 16 - DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA."));
    CkAnexo17 = caixa(TsBim, "CkAnexo17", QStringLiteral("Anexo 17"));
    CkAnexo18 = caixa(TsBim, "CkAnexo18", QStringLiteral("Anexo 18"),
                      QStringLiteral("ANEXO 18 - Demonstrativo das Operações de crédito"));
    CkAnexo19 = caixa(TsBim, "CkAnexo19", QStringLiteral("Anexo 19"),
                      QStringLiteral("ANEXO 19 - DEM. DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR."));
    CkAnexo39 = caixa(TsBim, "CkAnexo39", QStringLiteral("Anexo 39"),
                      QStringLiteral("ANEXO 39 - Demonstrativo das despesas de caráter continuado derivadas das "
                                     "parcerias públicas/privadas contratadas"));
    CkBimTodos = caixa(TsBim, "CkBimTodos", QStringLiteral("Selecionar Todos"), QStringLiteral("Marcar Todos"));
    const QList<QCheckBox*> bimestrais = {
        CkAnexo01Receita, CkAnexo01Despesa, CkPessoas, CkAnexo03, CkAnexo04, CkAnexo06, CkAnexo07, CkAnexo08, CkAnexo10,
        CkAnexo11,        CkAnexo12,        CkAnexo15, CkAnexo16, CkAnexo17, CkAnexo18, CkAnexo19, CkAnexo39};
    // Fills the grid downwards, six rows to a column. Item 7, CkAnexo08, lands at row 7 % 6 = 1,
    // column 7 / 6 = 1. Row 6 is thus left free for the select-all box; changing the row count
    // means moving that box too.
    for (int i = 0; i < bimestrais.size(); ++i)
        lb->addWidget(bimestrais.at(i), i % 6, i / 6);
    lb->addWidget(CkBimTodos, 6, 0);

    TsAnual = new QWidget;
    TsAnual->setObjectName(QStringLiteral("TsAnual"));
    auto* lan = new QGridLayout(TsAnual);
    CkAnexo29 = caixa(TsAnual, "CkAnexo29", QStringLiteral("Anexo 29"));
    CkAnexo30 = caixa(TsAnual, "CkAnexo30", QStringLiteral("Anexo 30"));
    CkAnexo31 = caixa(TsAnual, "CkAnexo31", QStringLiteral("Anexo 31"));
    CkAnexo32 = caixa(TsAnual, "CkAnexo32", QStringLiteral("Anexo 32"));
    CkAnexo33 = caixa(TsAnual, "CkAnexo33", QStringLiteral("Anexo 33"));
    CkAnexo35 = caixa(TsAnual, "CkAnexo35", QStringLiteral("Anexo 35"));
    CkAnexo36 = caixa(TsAnual, "CkAnexo36", QStringLiteral("Anexo 36"));
    CkAnexo09 = caixa(TsAnual, "CkAnexo09", QStringLiteral("Anexo 09"));
    CkAnualTodos = caixa(TsAnual, "CkAnualTodos", QStringLiteral("Selecionar Todos"), QStringLiteral("Marcar Todos"));
    const QList<QCheckBox*> anuais = {CkAnexo29, CkAnexo30, CkAnexo31, CkAnexo32,
                                      CkAnexo33, CkAnexo09, CkAnexo35, CkAnexo36};
    // Same downward fill with four rows: item 5, CkAnexo09, goes to row 1, column 1, and the
    // select-all box takes row 4 below them.
    for (int i = 0; i < anuais.size(); ++i)
        lan->addWidget(anuais.at(i), i % 4, i / 4);
    lan->addWidget(CkAnualTodos, 4, 0);

    PcGera->addTab(TsMes, QStringLiteral("Mensal"));
    PcGera->addTab(TsBim, QStringLiteral("Bimestral"));
    PcGera->addTab(TsAnual, QStringLiteral("Anual"));
    // Done before currentChanged is connected, so PcGeraChange doesn't run; the hidden month list
    // and the group title set above already match this page.
    PcGera->setCurrentWidget(TsBim);

    // Boxes without a court file of their own: "Anexo 09" and "Anexo 10" never produce one, the
    // others until their writer exists.
    CkAnexo09->setEnabled(false);
    CkAnexo10->setEnabled(false);
    // Must follow the addTab calls, since until then the pages are not descendants of this screen
    // and the search would miss their boxes. The pattern leaves out the two select-all boxes,
    // which have no writer of their own. MarcaCheckBoxes later skips whatever is disabled here.
    for (QCheckBox* c : findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^Ck(Anexo|Pessoas)"))))
        if (c != CkAnexo09 && c != CkAnexo10 && !EscritorExiste(c->objectName()))
            c->setEnabled(false);

    // Bottom: the file list with its legend, the progress bars and the buttons.
    lstArqs = new QTreeView(this);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setRootIsDecorated(false);
    lstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view doesn't take ownership of its model, so the proxy is made a child of the view in
    // order to be deleted with it.
    auto* proxy = new ListaComEstado(lstArqs);
    proxy->setSourceModel(_DMGerarArquivos->lstArqs());
    lstArqs->setModel(proxy);
    // Has to come after setModel: the header has no section 0 to configure until a model supplies
    // the columns.
    lstArqs->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Keeps the newest file in sight as the run appends rows. Connected after setModel, so the
    // view has already handled the insertion when it scrolls.
    connect(proxy, &QAbstractItemModel::rowsInserted, lstArqs, &QTreeView::scrollToBottom);
    raiz->addWidget(lstArqs, 1);

    auto* legenda = new QHBoxLayout;
    // Pairs each text with its state number, so the legend can be shown in a different order from
    // the states. The images come from iconeEstado, as in the list, so a colour changed there
    // changes in both.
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
    p1 = new QProgressBar(this);
    p1->setObjectName(QStringLiteral("p1"));
    p1->setMaximum(0);
    p1->setTextVisible(false);
    raiz->addWidget(p1);
    raiz->addWidget(
        new QLabel(QStringLiteral("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas"), this));
    p2 = new QProgressBar(this);
    p2->setObjectName(QStringLiteral("p2"));
    p2->setMaximum(0);
    p2->setTextVisible(false);
    raiz->addWidget(p2);
    // Qt draws a bar whose minimum and maximum are both 0 as a moving busy indicator. A range of 0
    // to 1 leaves the bar idle until a run starts.
    p1->setRange(0, 1);
    p2->setRange(0, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    gerar = new QPushButton(QStringLiteral("&Gerar Arquivos"), this);
    gerar->setObjectName(QStringLiteral("gerar"));
    fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("fechar"));
    botoes->addWidget(gerar);
    botoes->addWidget(fechar);
    raiz->addLayout(botoes);

    // The data module receives the widgets themselves, not copies of their contents, so these
    // pointers are valid only as long as this screen exists.
    _DMGerarArquivos->Tela.edfundo = edfundo;
    _DMGerarArquivos->Tela.edtLocal = edtLocal;
    _DMGerarArquivos->Tela.lstArqs = lstArqs;

    connect(bim_ref, qOverload<int>(&QComboBox::currentIndexChanged), this, &TFrmGerarArquivos::bim_refChange);
    connect(PcGera, &QTabWidget::currentChanged, this, &TFrmGerarArquivos::PcGeraChange);
    // One connection serves both radio buttons: they share a parent and exclude each other, so
    // choosing Fundo unchecks this one and emits toggled as well.
    connect(RbEnt, &QRadioButton::toggled, this, &TFrmGerarArquivos::RbEntClick);
    connect(edfundo, &QLineEdit::editingFinished, this, &TFrmGerarArquivos::edfundoExit);
    connect(pesp, &QToolButton::clicked, this, &TFrmGerarArquivos::pespClick);
    // Connected to clicked, not toggled, so only a user's click spreads to the other boxes. When
    // bim_refChange clears CkAnualTodos in code, CkAnualTodosClick doesn't run.
    connect(CkBimTodos, &QCheckBox::clicked, this, &TFrmGerarArquivos::CkBimTodosClick);
    connect(CkAnualTodos, &QCheckBox::clicked, this, &TFrmGerarArquivos::CkAnualTodosClick);
    connect(gerar, &QPushButton::clicked, this, &TFrmGerarArquivos::gerarClick);
    connect(fechar, &QPushButton::clicked, this, &TFrmGerarArquivos::fecharClick);
    connect(lstArqs, &QTreeView::doubleClicked, this, &TFrmGerarArquivos::lstArqsDblClick);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TFrmGerarArquivos::fecharClick);
    // Only these widgets get the arrow and Enter navigation of eventFilter; the others keep Qt's
    // own key handling.
    for (QWidget* w : std::initializer_list<QWidget*>{cbMes, bim_ref, RBOriginal, RBRegeracao})
        w->installEventFilter(this);
}

TFrmGerarArquivos::~TFrmGerarArquivos() = default;

// The page owns the box it returns. The object name is a lookup key for EscritorExiste,
// MarcaCheckBoxes and the order table read in gerarClick, so renaming a box here can silently cut
// it off from its file.
QCheckBox* TFrmGerarArquivos::caixa(QWidget* pagina, const char* nome, const QString& texto, const QString& dica)
{
    auto* c = new QCheckBox(texto, pagina);
    c->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        c->setToolTip(dica);
    return c;
}

void TFrmGerarArquivos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time a hidden widget is shown again. The flag keeps formShow to
    // the first one, so a later show doesn't reset the user's entity.
    if (!m_mostrada) {
        m_mostrada = true;
        formShow();
    }
}

void TFrmGerarArquivos::formShow()
{
    edtLocal->setText(_DMGerarArquivos->CaminhoTxt());
    const QStringList entidades = _DMGerarArquivos->LoadEntidade();
    cbent->clear();
    cbent->addItems(entidades);
    cbent->setCurrentIndex(entidades.isEmpty() ? -1 : 0);
    // The annual page belongs to the last period only. No change signal has been handled for the
    // initial selection, so the tab's visibility is set here explicitly.
    PcGera->setTabVisible(PcGera->indexOf(TsAnual), bim_ref->currentIndex() == 5);
    lblfundo->clear();
    RbEntClick();
    // The index is looked up in the same list that filled the combo, so it can be used directly as
    // the combo index. A negative result leaves the first entity selected.
    const int cliente = _DMGerarArquivos->IndiceEntidadeCliente(entidades);
    if (cliente >= 0)
        cbent->setCurrentIndex(cliente);
}

// Only switches which group is visible. The hidden one keeps its value, and gerarClick passes both
// the entity and the fund along with flags telling which filter applies.
void TFrmGerarArquivos::RbEntClick()
{
    GbEnt->setVisible(RbEnt->isChecked());
    GbVin->setVisible(!RbEnt->isChecked());
}

void TFrmGerarArquivos::edfundoExit()
{
    // A blank code makes no lookup.
    if (!edfundo->text().trimmed().isEmpty())
        lblfundo->setText(_DMGerarArquivos->NomeAbreviadoFundo(edfundo->text()));
}

// Index 5, the 6º BIMESTRE, reveals the annual page. Any other choice clears that page's boxes as
// well as hiding it, because gerarClick reads boxes by name whether or not their tab is visible,
// and a tick left behind would still request an annual file.
void TFrmGerarArquivos::bim_refChange()
{
    const int anual = PcGera->indexOf(TsAnual);
    if (bim_ref->currentIndex() == 5) {
        PcGera->setTabVisible(anual, true);
        return;
    }
    CkAnualTodos->setChecked(false);
    MarcaCheckBoxes(QStringLiteral("CkAnexo"), 29, 36, false);
    PcGera->setTabVisible(anual, false);
    PcGera->setCurrentWidget(TsBim);
}

// Shows the list that matches the page: months for the monthly one, two-month periods for the
// other two. Both lists keep their selection while hidden, and gerarClick passes both indexes.
void TFrmGerarArquivos::PcGeraChange()
{
    const bool mensal = PcGera->currentWidget() == TsMes;
    cbMes->setVisible(mensal);
    bim_ref->setVisible(!mensal);
    RzPanel8->setTitle(mensal ? QStringLiteral("Mês") : QStringLiteral("Bimestre"));
}

// Sets the enabled boxes whose name is the prefix followed by a two-digit number from baixo to
// alto, both ends included. The search covers the whole screen, not one page, so the range alone
// decides what is touched.
void TFrmGerarArquivos::MarcaCheckBoxes(const QString& prefixo, int baixo, int alto, bool marcado)
{
    for (QCheckBox* c : findChildren<QCheckBox*>()) {
        const QString nome = c->objectName();
        if (!nome.startsWith(prefixo) || !c->isEnabled())
            continue;
        bool ok = false;
        // Reads just two characters after the prefix, so a suffix does no harm: "CkAnexo01Receita"
        // gives "01", hence 1, and so does "CkAnexo01Despesa". Names with no number there fail the
        // conversion and are skipped.
        const int n = nome.mid(prefixo.size(), 2).toInt(&ok);
        if (ok && n >= baixo && n <= alto)
            c->setChecked(marcado);
    }
}

void TFrmGerarArquivos::CkBimTodosClick()
{
    // By the time clicked is emitted the box has already flipped, so this is the new state, to be
    // copied to the others.
    const bool m = CkBimTodos->isChecked();
    static const int faixas[][2] = {{1, 1}, {13, 14}, {21, 25}, {3, 4}, {6, 7}, {11, 12}, {15, 16}, {19, 19}};
    for (const auto& f : faixas)
        MarcaCheckBoxes(QStringLiteral("CkAnexo"), f[0], f[1], m);
    // This name carries no number, so the ranges above can't reach it. The enabled test repeats
    // the rule MarcaCheckBoxes applies to the rest.
    if (CkPessoas->isEnabled())
        CkPessoas->setChecked(m);
}

void TFrmGerarArquivos::CkAnualTodosClick()
{
    const bool m = CkAnualTodos->isChecked();
    MarcaCheckBoxes(QStringLiteral("CkAnexo"), 29, 33, m);
    MarcaCheckBoxes(QStringLiteral("CkAnexo"), 35, 36, m);
}

// Makes Enter and Down go to the next field and Up to the previous one. Returning true consumes
// the key, so Up and Down on a focused combo move the focus instead of changing its selection;
// other keys go on as usual.
bool TFrmGerarArquivos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmGerarArquivos::pespClick()
{
    const QString pasta = DialogSeam::current().existingDirectory(
        QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"), edtLocal->text());
    // An empty result means no folder was chosen. The current path then stays and is simply stored
    // again below.
    if (!pasta.isEmpty())
        edtLocal->setText(pasta);
    _DMGerarArquivos->GravaCaminhoTxt(edtLocal->text());
}

// Called with false before a run and with true after it. Disabling gerar matters because events
// are pumped during the run, and a second click could otherwise start another run inside the
// first.
void TFrmGerarArquivos::habilitaControles(bool habilita)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{edfundo, cbent, bim_ref, pesp, RBOriginal, RBRegeracao, gerar, fechar})
        w->setEnabled(habilita);
    // The writer test is repeated so that turning controls back on doesn't enable a box the
    // constructor disabled for lack of a writer.
    for (QCheckBox* c : {CkAnexo01Despesa, CkAnexo01Receita, CkAnexo14, CkPessoas})
        c->setEnabled(habilita && EscritorExiste(c->objectName()));
    // Both the main window and each of its buttons may be null, so each is tested before use.
    if (telaPrincipal)
        for (QWidget* w : std::initializer_list<QWidget*>{telaPrincipal->m_btnEnt, telaPrincipal->m_btnRec,
                                                          telaPrincipal->m_btnObra})
            if (w)
                w->setEnabled(habilita);
}

// Everything that can stop the run, or needs an answer, comes before the controls are locked, so
// an early return has nothing to undo. After that the guard object handles the clean-up on every
// way out.
void TFrmGerarArquivos::gerarClick()
{
    _DMGerarArquivos->GravaCaminhoTxt(edtLocal->text());
    if (!_DMGerarArquivos->ConfereEntrada(rbfundo->isChecked(), edfundo->text(), edtLocal->text()))
        return;

    bool marcaRemessa = false;
    // Asked only for an original run that includes Anexo 14; in other cases the flag stays false.
    // It also comes before the wait window, which stays on top of other windows and could cover
    // the question.
    if (RBOriginal->isChecked() && CkAnexo14->isChecked()) {
        marcaRemessa = perguntaMensagem(QStringLiteral("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?"),
                                        TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No,
                                        DialogSeam::Yes) == DialogSeam::Yes;
    }

    // Whatever happens in the run, the screen comes back usable; a failure then goes on to the
    // application's handler.
    struct Restaura
    {
        TFrmGerarArquivos* tela;
        // Runs on normal return and when an exception unwinds the stack. The cursor object is
        // declared after this one and so is destroyed first: the pointer shape is back before the
        // window goes and the controls return.
        ~Restaura()
        {
            delete telaAguardeVista;
            // Reset at once, since the OnMsg handler and the next run both test or delete this
            // pointer.
            telaAguardeVista = nullptr;
            tela->habilitaControles(true);
            QApplication::processEvents();
        }
    };

    habilitaControles(false);
    Restaura restaura{this};
    EsperaCursor cursor;
    QApplication::processEvents();

    delete telaAguardeVista;
    telaAguardeVista = new TelaAguardeVista(nullptr);
    // Set before show, because changing the flags of a visible widget hides it.
    telaAguardeVista->setWindowFlag(Qt::WindowStaysOnTopHint);
    telaAguardeVista->setCaptionText(QStringLiteral("Gerando arquivos.. "));
    telaAguardeVista->show();
    // Gives the wait window a chance to paint before the run takes over the thread.
    QApplication::processEvents();

    TEscolhasGeracao e;
    // Each table entry names a box and points to the member of e that receives its state, so a
    // file listed there needs no extra line here. An entry with no matching box leaves its member
    // as it was constructed.
    for (const ArquivoDaOrdem& a : OrdemArquivos())
        if (auto* c = findChild<QCheckBox*>(a.caixa))
            e.*a.marcado = c->isChecked();
    e.CkAnexo10 = CkAnexo10->isChecked();
    e.vTipoEntidade = RbEnt->isChecked();
    e.vTipoFundo = rbfundo->isChecked();
    e.vOriginal = RBOriginal->isChecked();
    e.vRegeracao = RBRegeracao->isChecked();
    e.vMarcaRemessa = marcaRemessa;
    e.vEntidade = cbent->currentText();
    e.vFundo = edfundo->text();
    e.vLocal = edtLocal->text();
    _DMGerarArquivos->CarregaVariaveis(e);
    // Both positions are zero-based: the 6º BIMESTRE is passed as 5 and DEZEMBRO as 11. The call
    // returns only when the run is over, and then the guards above are released.
    _DMGerarArquivos->GerarArquivo(bim_ref->currentIndex(), cbMes->currentIndex());
}

// Three operations chosen by two flags, with pInc taking precedence. Starting with (false, false,
// 10) sets the range to 0..10 at value 0; (true, false, 5) extends it to 15; each call with pInc
// advances one step and ignores pTotal.
void TFrmGerarArquivos::AtualizaBarra(QProgressBar* barra, bool pAddTotal, bool pInc, int pTotal)
{
    if (pInc) {
        // Extra steps are ignored once the bar is full, so the value never passes the maximum.
        if (barra->value() < barra->maximum())
            barra->setValue(barra->value() + 1);
    } else if (pAddTotal) {
        barra->setMaximum(barra->maximum() + pTotal);
    } else {
        // A total of zero still gets a maximum of 1; a 0 to 0 range would switch the bar to its
        // busy animation.
        barra->setRange(0, qMax(pTotal, 1));
        barra->setValue(0);
    }
    // Paints immediately instead of waiting for the event loop, which is held up while the run is
    // in progress.
    barra->repaint();
    QApplication::processEvents();
}

void TFrmGerarArquivos::fecharClick()
{
    // Inside the main window the screen is deleted when it closes, and its frame goes with it.
    close();
}

void TFrmGerarArquivos::lstArqsDblClick()
{
    const QModelIndex atual = lstArqs->currentIndex();
    if (!atual.isValid())
        return;
    // The view's index belongs to the proxy, but an identity proxy keeps the row numbers, so the
    // row can be used on the source list directly.
    const ListaArquivos::Linha& linha = _DMGerarArquivos->lstArqs()->linha(atual.row());
    // The list stays enabled during a run, so a row can be double-clicked while its file is still
    // being written; such a file isn't opened.
    if (linha.estado == ListaArquivos::SendoPreenchido)
        return;
    _DMGerarArquivos->AbreNoEditor(edtLocal->text(), linha.arquivo);
}
