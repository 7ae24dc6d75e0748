/*
 * Builds the frame shared by the social security statement screens and offers the parts that
 * derived screens assemble: tabs, bound grids, the monthly grid and the agreements tab. The
 * constructor creates only the title, the top buttons, an empty tab widget and the footer. A
 * derived screen then adds its pages, and the agreements edits, buttons and label exist only once
 * abaParcelamentos has run. Grids are bound to datasets owned by the caller, a listener keeps the
 * agreement code label current, and an event filter limits what can be typed into the registered
 * edits.
 */
#include "statements/ui/TelaQuadroPrevidencia.h"

#include "controls/ui/DateEdit.h"
#include "platform/ClientDataSet.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets only the display format; the read-only flag is left at its default, so the column can be
// edited.
DbGridColumn colunaValor(const char* campo, const QString& titulo, int largura = 95)
{
    DbGridColumn c{QString::fromLatin1(campo), titulo, largura};
    c.displayFormat = QString::fromLatin1(kFormatoValor);
    return c;
}

// Dates get an input mask instead of a display format, so the mask guides the typing in the cell.
DbGridColumn colunaData(const char* campo, const QString& titulo, int largura = 85)
{
    DbGridColumn c{QString::fromLatin1(campo), titulo, largura};
    c.editMask = QString::fromLatin1(kMascaraData);
    return c;
}

DbGridColumn colunaTexto(const char* campo, const QString& titulo, int largura, bool somenteLeitura = false)
{
    return {QString::fromLatin1(campo), titulo, largura, somenteLeitura};
}

QLineEdit* edit(const char* nome, QWidget* pai, const QString& texto = QString())
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

DateEdit* dataEdit(const char* nome, QWidget* pai)
{
    auto* e = new DateEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

} // namespace

// `LblCod` shows the `ID` of the agreement the cursor stands on.
class TelaQuadroPrevidencia::RotuloCodigo final : public ClientDataSet::Listener
{
public:
    // The explicit call fills the label at once; otherwise it would stay blank until the dataset
    // first reported a change.
    RotuloCodigo(ClientDataSet& cds, QLabel* rotulo) : m_cds(&cds), m_rotulo(rotulo)
    {
        m_cds->addListener(this);
        dataSetChanged(nullptr);
    }
    ~RotuloCodigo() override
    {
        if (m_cds)
            m_cds->removeListener(this);
    }
    // The dataset holds the address of this object, so a copy would not be registered and would
    // still try to unregister itself.
    RotuloCodigo(const RotuloCodigo&) = delete;
    RotuloCodigo& operator=(const RotuloCodigo&) = delete;

    void dataSetChanged(const DataField*) override
    {
        // A closed or empty dataset, or one without an ID field, blanks the label instead of
        // leaving the previous code standing.
        const DataField* id = m_cds->isActive() && !m_cds->isEmpty() ? m_cds->findField(QStringLiteral("ID")) : nullptr;
        m_rotulo->setText(id ? id->asString() : QString());
    }
    // State changes count too, because isActive() takes part in the decision above.
    void stateChanged() override { dataSetChanged(nullptr); }
    // In the Quadro 9 screen the module is a member of the derived class, so its datasets are gone
    // before the base destructor resets this listener. The null pointer makes the destructor skip
    // removeListener on a dead dataset.
    void dataSetDestroyed() override { m_cds = nullptr; }

private:
    ClientDataSet* m_cds;
    QLabel* m_rotulo;
};

TelaQuadroPrevidencia::TelaQuadroPrevidencia(const QString& nome, const QString& titulo, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nome);
    setWindowTitle(QStringLiteral("JUV - YK"));
    resize(980, 600);
    auto* raiz = new QVBoxLayout(this);
    auto* rotulo = new QLabel(titulo, this);
    rotulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    rotulo->setFont(fonte);
    raiz->addWidget(rotulo);

    auto* topo = new QHBoxLayout;
    m_btnAlterar = botao("BtnAlterar", QStringLiteral("Alterar"), topo);
    m_btnExcluir = botao("BtnExcluir", QStringLiteral("Excluir"), topo);
    m_btnImp = botao("BtnImp", QStringLiteral("Imprimir"), topo);
    m_btnIncluir = botao("BtnIncluir", QStringLiteral("Incluir"), topo);
    // Incluir, Confirmar and the bottom button start disabled. The derived screen or its mode
    // switch has to enable them.
    m_btnIncluir->setEnabled(false);
    topo->addStretch();
    raiz->addLayout(topo);

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(m_abas, 1);

    m_rodape = new QHBoxLayout;
    m_rodape->addStretch();
    m_btnOk = botao("BtnOk", QStringLiteral("Confirmar"), m_rodape);
    m_btnCancel = botao("BtnCancel", QStringLiteral("Fechar"), m_rodape);
    m_btnOk->setEnabled(false);
    m_btnCancel->setEnabled(false);
    raiz->addLayout(m_rodape);
}

TelaQuadroPrevidencia::~TelaQuadroPrevidencia()
{
    // The grids and the label let go of the module's datasets, which go before the widgets.
    m_rotuloCodigo.reset();
    // findChildren searches the whole tree, so this also reaches grids that sit inside tab pages
    // and those a derived screen created through grade().
    for (DbGrid* g : findChildren<DbGrid*>())
        g->setDataSet(nullptr);
}

// The button starts as a child of the dialog and moves to the page once its layout is installed
// there. A tag of 0 sets no property at all, so code reading "Tag" finds it missing rather than
// zero.
QPushButton* TelaQuadroPrevidencia::botao(const char* nome, const QString& texto, QBoxLayout* linha, int tag)
{
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    if (tag)
        b->setProperty("Tag", tag);
    linha->addWidget(b);
    return b;
}

// The page is created without a parent because addTab takes ownership of it. The returned layout
// is where the caller adds its content, below the bold heading; an empty cabecalho leaves the
// heading out.
QVBoxLayout* TelaQuadroPrevidencia::aba(const QString& nome, const QString& titulo, const QString& cabecalho)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(nome);
    auto* coluna = new QVBoxLayout(pagina);
    if (!cabecalho.isEmpty()) {
        auto* rotulo = new QLabel(cabecalho, pagina);
        QFont fonte = rotulo->font();
        fonte.setBold(true);
        rotulo->setFont(fonte);
        coluna->addWidget(rotulo);
    }
    m_abas->addTab(pagina, titulo);
    return coluna;
}

// Binds the grid without owning the dataset: cds has to stay valid until the grid is released from
// it. The caller must still put the grid in a layout, which also moves it from the dialog to that
// page.
DbGrid* TelaQuadroPrevidencia::grade(const char* nome, ClientDataSet& cds, const QVector<DbGridColumn>& colunas)
{
    auto* g = new DbGrid(this);
    g->setObjectName(QString::fromLatin1(nome));
    g->setProperty("Tag", 2);
    g->setOptions(DbGrid::editingOptions());
    g->setColumns(colunas);
    g->setDataSet(&cds);
    return g;
}

// Builds eight columns, of which only the third takes its field from the caller, through
// segundoValor. With the widths given here they add up to 100 + 3 x 95 + 170 + 95 + 2 x 110 = 870,
// which stays below the initial dialog width of 980.
DbGrid* TelaQuadroPrevidencia::gradeMensal(const char* nome, ClientDataSet& cds, const QString& segundoValor,
                                           const QStringList& titulos, bool mesSomenteLeitura)
{
    const QByteArray segundo = segundoValor.toLatin1();
    // titulos.value(i) gives an empty string when the list is too short, so a missing title shows
    // as a blank header instead of failing.
    return grade(nome, cds,
                 {colunaTexto("MES", titulos.value(0), 100, mesSomenteLeitura), colunaValor("VALOR", titulos.value(1)),
                  colunaValor(segundo.constData(), titulos.value(2)), colunaValor("CONTABILIZADA", titulos.value(3)),
                  colunaValor("BENEF", titulos.value(4), 170), colunaValor("RECOLHIDA", titulos.value(5)),
                  colunaData("DATAVENC", titulos.value(6), 110), colunaData("DATAREPASSE", titulos.value(7), 110)});
}

// Creates the edits for one agreement, the agreements grid, the edits for one payment and the
// payments grid, top to bottom. The add and remove buttons are only created here; the derived
// screen connects them.
void TelaQuadroPrevidencia::abaParcelamentos(const Nomes& nomes, const QString& tituloAba, const QString& cabecalho,
                                             ClientDataSet& parcelamentos, ClientDataSet& pagamentos)
{
    QVBoxLayout* coluna = aba(QStringLiteral("TabParcelamentos"), tituloAba, cabecalho);
    // aba() returns just the layout, so the page is fetched back from it to serve as parent for
    // the edits and labels.
    QWidget* pagina = coluna->parentWidget();

    auto* campos = new QGridLayout;
    m_edId = edit(nomes.edId, pagina, QStringLiteral("0"));
    m_edTermo = edit(nomes.edTermo, pagina);
    m_edTermo->setMaxLength(10);
    m_edDataTermo = dataEdit(nomes.edDataTermo, pagina);
    m_edContr = edit("EdContr", pagina);
    m_edAcrescimos = edit(nomes.edAcrescimos, pagina);
    m_edTotalParc = edit("EdTotalParc", pagina);
    m_edIndice = edit("EdIndice", pagina);
    m_edOrigem = edit("EdOrigem", pagina);
    m_edOrigem->setMaxLength(100);
    m_edContrSeg = edit("EdContr_Seg", pagina);
    m_edConfessado = edit("EdConfessado", pagina);
    m_edDataVenc = dataEdit("EdDataVenc", pagina);
    const QVector<QPair<QString, QWidget*>> rotulados = {
        {QStringLiteral("Código"), m_edId},
        {QStringLiteral("Termo"), m_edTermo},
        {QStringLiteral("Data Termo"), m_edDataTermo},
        {QStringLiteral("Contribuições do Ente"), m_edContr},
        {QStringLiteral("Acréscimos"), m_edAcrescimos},
        {QStringLiteral("Nº Total de Parcelas"), m_edTotalParc},
        {QStringLiteral("Índice Atualização Legal"), m_edIndice},
        {QStringLiteral("Contribuição de Segurados"), m_edContrSeg},
        {QStringLiteral("Total Confessado"), m_edConfessado},
        {QStringLiteral("Data Vencimento Parcela"), m_edDataVenc},
    };
    // Five pairs to a line, each label in the row above its edit. For i = 7, i / 5 is 1 and i % 5
    // is 2, so the label goes to row 2, column 2 and the edit to row 3, column 2.
    for (int i = 0; i < rotulados.size(); ++i) {
        campos->addWidget(new QLabel(rotulados[i].first, pagina), (i / 5) * 2, i % 5);
        campos->addWidget(rotulados[i].second, (i / 5) * 2 + 1, i % 5);
    }
    // The ten pairs fill rows 0 to 3, so this field starts at row 4. An eleventh pair would have i
    // = 10 and land on this same cell, so these rows would have to move down with it. The edit
    // spans columns 0 to 3 and leaves column 4 to the buttons.
    campos->addWidget(new QLabel(QStringLiteral("Origem da Dívida"), pagina), 4, 0);
    campos->addWidget(m_edOrigem, 5, 0, 1, 4);
    auto* botoes = new QHBoxLayout;
    m_btnInc = botao("BtnInc", QStringLiteral("+"), botoes, 2);
    m_btnRem = botao("BtnRem", QStringLiteral("-"), botoes, 2);
    campos->addLayout(botoes, 5, 4);
    coluna->addLayout(campos);

    m_gradeParcelamentos = grade(
        nomes.gradeParcelamentos, parcelamentos,
        {colunaTexto("ID", QStringLiteral("Código"), 55, true), colunaTexto("TERMO", QStringLiteral("Termo"), 80),
         colunaData("DATATERMO", QStringLiteral("Dt. Termo")), colunaValor("CONTR_ENTE", QStringLiteral("Cont. Ente")),
         colunaValor("ACRESCIMOS", QStringLiteral("Acréscimos")),
         colunaTexto("TOTAL_PARCELAS", QStringLiteral("Tot. Parcelas"), 80),
         colunaValor("INDICE", QStringLiteral("Índice"), 70),
         colunaTexto("ORIGEM_DIVIDA", QStringLiteral("Origem Dívida"), 160),
         colunaValor("CONTR_SEGURADOS", QStringLiteral("Cont. Segurados")),
         colunaValor("TOTAL_CONFESSADO", QStringLiteral("Total Confessado")),
         colunaData("VENC_PARCELA", QStringLiteral("Dt. Vencimento"))});
    coluna->addWidget(m_gradeParcelamentos, 1);

    auto* titulo = new QLabel(QStringLiteral("Discriminação dos Pagamentos"), pagina);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    coluna->addWidget(titulo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Código"), pagina));
    m_lblCod = new QLabel(pagina);
    m_lblCod->setObjectName(QStringLiteral("LblCod"));
    m_lblCod->setMinimumWidth(40);
    linha->addWidget(m_lblCod);
    m_edParcela = edit("EdParcela", pagina);
    m_edDataRepasse = dataEdit("EdDataRepasse", pagina);
    m_edValor = edit("EdValor", pagina);
    m_edSaldo = edit("EdSaldo", pagina);
    for (const auto& [rotulo, controle] :
         QVector<QPair<QString, QWidget*>>{{QStringLiteral("Parcela"), m_edParcela},
                                           {QStringLiteral("Data Repasse"), m_edDataRepasse},
                                           {QStringLiteral("Valor"), m_edValor},
                                           {QStringLiteral("Saldo"), m_edSaldo}}) {
        linha->addWidget(new QLabel(rotulo, pagina));
        linha->addWidget(controle);
    }
    m_btnInc2 = botao("BtnInc2", QStringLiteral("+"), linha, 2);
    m_btnRem2 = botao("BtnRem2", QStringLiteral("-"), linha, 2);
    coluna->addLayout(linha);

    // The column stays in the list although it is hidden, so PARCELA is at index 1, not 0, in
    // columns(). The title click below looks the field up by position in that same list.
    DbGridColumn dono = colunaTexto("ID_BLOCOD", QStringLiteral("ID_BLOCOD"), 50);
    dono.visible = false;
    m_gradePagamentos =
        grade(nomes.gradePagamentos, pagamentos,
              {dono, colunaTexto("PARCELA", QStringLiteral("Parcela"), 70),
               colunaData("DATAREPASSE", QStringLiteral("Data Repasse")), colunaValor("VALOR", QStringLiteral("Valor")),
               colunaValor("SALDO", QStringLiteral("Saldo"))});
    coluna->addWidget(m_gradePagamentos, 1);

    // A title click orders the grid by its column.
    for (DbGrid* g : {m_gradeParcelamentos, m_gradePagamentos})
        g->setTitleClickHook([g](int coluna) {
            // The grid may have no dataset, a closed one, or a column whose field the dataset
            // lacks; a click then does nothing. The new order is a single field and replaces the
            // one set before.
            if (g->dataSet() && g->dataSet()->isActive() && g->columnField(coluna))
                g->dataSet()->setIndexFieldNames(g->columns().at(coluna).fieldName);
        });

    // Needs m_lblCod, so it follows the creation of the label. It is destroyed explicitly in the
    // destructor, before the label goes with the other widgets.
    m_rotuloCodigo = std::make_unique<RotuloCodigo>(parcelamentos, m_lblCod);
    // m_edOrigem, m_edDataTermo and m_edDataRepasse are not in the list, so this filter does not
    // restrict their keys. A new numeric edit has to be added here to be limited.
    filtraTeclas({m_edId, m_edTermo, m_edContr, m_edAcrescimos, m_edTotalParc, m_edIndice, m_edContrSeg, m_edConfessado,
                  m_edDataVenc, m_edParcela, m_edValor, m_edSaldo});
}

// Both steps are needed: the event filter brings the events here, and m_filtrados tells
// eventFilter which widgets the key rule applies to.
void TelaQuadroPrevidencia::filtraTeclas(const QVector<QWidget*>& edits)
{
    for (QWidget* e : edits) {
        e->installEventFilter(this);
        m_filtrados << e;
    }
}

// Digits and the decimal comma pass, a point or a minus sign does not: "12,5" can be typed, "12.5"
// loses its point. isDigit() also accepts decimal digits of other scripts.
bool TelaQuadroPrevidencia::aceitaTecla(QChar tecla)
{
    return tecla.isDigit() || tecla == QLatin1Char(',') || tecla == QLatin1Char('\b');
}

// Returning true swallows the key before the edit sees it; false lets it through. Events of other
// types, or from widgets that were not registered, go on to the base class.
bool TelaQuadroPrevidencia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_filtrados.contains(qobject_cast<QWidget*>(watched))) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Backspace)
            return false;
        const QString texto = tecla->text();
        // Keys that type nothing (arrows, Tab, Enter, Esc) move, leave or close as usual.
        const bool digita = !texto.isEmpty() && (texto.at(0).isPrint() || (tecla->modifiers() & Qt::ControlModifier));
        // Tab is exempt by key code because Ctrl+Tab would otherwise count as typing and be
        // swallowed. Only the first character of the text is tested.
        if (digita && tecla->key() != Qt::Key_Tab && !aceitaTecla(texto.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
