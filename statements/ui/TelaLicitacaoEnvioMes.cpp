/*
 * Searches for bids by a set of filters, lists them in a grid and generates the participants file
 * of the bid whose "Gerar" cell is clicked. The module m_dm does the searching, sorting and
 * generating; it is given the widgets to work with and a callback that shows or hides the wait
 * form. The grid and the module share one dataset, and this form listens to it to keep the memo in
 * step with the current record. The output folder must be set and exist before anything is
 * generated.
 */
#include "statements/ui/TelaLicitacaoEnvioMes.h"

#include "controls/ui/DateEdit.h"
#include "platform/DialogSeam.h"
#include "platform/ui/DbGrid.h"
#include "statements/LicitacaoEnvioMes.h"
#include "statements/ui/AvisoAguarde.h"
#include "statements/ui/TelaUnidadeMedida.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Image 0 of the grid's image list: a sheet with an arrow, drawn in the "Gerar" cells.
QPixmap imagemGerar()
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(0x1D, 0x6F, 0x42));
    g.setBrush(QColor(0x21, 0x8C, 0x52));
    g.drawRect(0, 0, 11, 11);
    g.setPen(QPen(Qt::white, 1.5));
    g.drawLine(3, 6, 8, 6);
    g.drawLine(6, 3, 8, 6);
    g.drawLine(6, 9, 8, 6);
    return p;
}

} // namespace

TelaLicitacaoEnvioMes::TelaLicitacaoEnvioMes(SqlConnection& conexao, const QString& pastaDados, QWidget* parent)
    : QWidget(parent), m_dm(std::make_unique<LicitacaoEnvioMes>(conexao, pastaDados)), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrmLicitacaoEnvioMes"));
    const QString titulo = QStringLiteral("GERAR PARTICIPANTES DE LICITAÇÃO");
    setWindowTitle(titulo);

    auto* cabecalho = new QLabel(titulo, this);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    cabecalho->setFont(negrito);

    // Filters.
    auto* filtros = new QGroupBox(this);
    m_edtLic = new QLineEdit(filtros);
    m_edtLic->setObjectName(QStringLiteral("EdtLic"));
    // Six digits, the slash and two digits make nine characters, which is also the maximum length
    // set below. Positions not yet filled show an underscore.
    m_edtLic->setInputMask(QStringLiteral("999999/99;_"));
    m_edtLic->setMaxLength(9);
    m_edtLic->setAlignment(Qt::AlignCenter);
    m_edNumlic = new QLineEdit(filtros);
    m_edNumlic->setObjectName(QStringLiteral("EdNumlic"));
    m_cbModal = new QComboBox(filtros);
    m_cbModal->setObjectName(QStringLiteral("CbModal"));
    // The empty first entry lets the modality be left unchosen.
    m_cbModal->addItems(
        {QString(), QStringLiteral("MAT / SERV - CONCORRENCIA"), QStringLiteral("MAT / SERV - CONVITE"),
         QStringLiteral("MAT / SERV - TOMADA"), QStringLiteral("OBRA CONVITE"), QStringLiteral("OBRA TOMADA"),
         QStringLiteral("OBRA CONCORRENCIA"), QStringLiteral("OBRA DISPENSA"), QStringLiteral("PREGÃO PRESENCIAL"),
         QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("DISPENSA"), QStringLiteral("INEXIGIBILIDADE")});
    m_edtnummod = new QLineEdit(filtros);
    m_edtnummod->setObjectName(QStringLiteral("edtnummod"));
    m_dtHom = new DateEdit(filtros);
    m_dtHom->setObjectName(QStringLiteral("DtHom"));
    m_btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), filtros);
    m_btnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    auto* gradeFiltros = new QGridLayout(filtros);
    const QString rotulos[] = {QStringLiteral("Num.Licitação"), QStringLiteral("Cód. Licitação"),
                               QStringLiteral("Modalidade"), QStringLiteral("Num.Modalidade"),
                               QStringLiteral("Data Homologação")};
    QWidget* campos[] = {m_edtLic, m_edNumlic, m_cbModal, m_edtnummod, m_dtHom};
    // rotulos and campos run in parallel, so a new filter needs an entry in both and a higher
    // bound, and the search button must move on from column 5. The event filter is what makes
    // Enter start the search from these fields.
    for (int i = 0; i < 5; ++i) {
        gradeFiltros->addWidget(new QLabel(rotulos[i], filtros), 0, i);
        gradeFiltros->addWidget(campos[i], 1, i);
        campos[i]->installEventFilter(this);
    }
    gradeFiltros->addWidget(m_btnPesquisar, 1, 5);

    // Folder.
    auto* pasta = new QGroupBox(QStringLiteral("Pasta onde os arquivos serão salvos"), this);
    m_edtLocal = new QLineEdit(pasta);
    m_edtLocal->setObjectName(QStringLiteral("edtLocal"));
    m_edtLocal->setReadOnly(true);
    m_edtLocal->installEventFilter(this);
    m_pesp = new QToolButton(pasta);
    m_pesp->setObjectName(QStringLiteral("pesp"));
    m_pesp->setText(QStringLiteral("..."));
    m_btnRelacionamento = new QPushButton(QStringLiteral("Relacionamento Unidade"), pasta);
    m_btnRelacionamento->setObjectName(QStringLiteral("BtnRelacionamento"));
    auto* linhaPasta = new QHBoxLayout(pasta);
    linhaPasta->addWidget(m_edtLocal, 1);
    linhaPasta->addWidget(m_pesp);
    linhaPasta->addWidget(m_btnRelacionamento);

    // The list: read-only; ENVIOJUV ("Enviar Mês") and COMP ("Status Licitação") are not shown.
    m_dbGrid1 = new DbGrid(this);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dbGrid1->setOptions(DbGrid::browseOptions());
    // kColunaGerar has to keep matching the position of GERAR when columns are added or moved:
    // painting, clicking and the cursor all rely on it.
    m_dbGrid1->setColumns({
        {QStringLiteral("GERAR"), QStringLiteral("Gerar"), 45, true},
        {QStringLiteral("PROCLIC"), QStringLiteral("Num. Licit."), 80, true},
        {QStringLiteral("NUMLIC"), QStringLiteral("Cód.Licit."), 70, true},
        {QStringLiteral("DATAE"), QStringLiteral("Data Edital"), 80, true},
        {QStringLiteral("DTHOM"), QStringLiteral("Homologação"), 80, true},
        {QStringLiteral("NUMPRO"), QStringLiteral("Núm. Modalidade"), 100, true},
        {QStringLiteral("ANOLIC"), QStringLiteral("Ano Licit."), 70, true},
        {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 200, true},
        {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 60, true},
    });
    m_dbGrid1->setDataSet(&m_dm->cdsLicitacaoXLS());
    const QPixmap gerar = imagemGerar();
    // The hook runs for each painted cell, so it captures a pixmap drawn once beforehand. A
    // selected or focused cell takes the highlight colour; otherwise odd records are tinted, so
    // records 1 and 3 are green and record 2 has the plain base colour.
    m_dbGrid1->setDrawCellHook([gerar, this](DbGrid::CellPaint& cell) {
        if (cell.state & (DbGrid::Selected | DbGrid::Focused)) {
            cell.background = QColor(0xFF, 0xB6, 0x6C);
            cell.foreground = Qt::black;
        } else {
            cell.background = cell.recNo % 2 == 1 ? QColor(0xEA, 0xF4, 0xEA) : palette().color(QPalette::Base);
        }
        if (cell.column == kColunaGerar) {
            cell.image = gerar;
            // In a column 45 wide, the 12-pixel image starting at 15 ends near 27, which puts it
            // about in the middle.
            cell.imageOffset = QPoint(15, 2);
        }
    });
    m_dbGrid1->setKeyPressHook([](QChar c) {
        return c.isDigit() || c == QLatin1Char('\b') || c == QLatin1Char('\r') || c.unicode() == 3 ||
               c.unicode() == 22 || c.unicode() == 24;
    });
    // value() returns a default column for an index out of range, so the module would then get an
    // empty field name instead of the lookup failing.
    m_dbGrid1->setTitleClickHook([this](int coluna) { m_dm->ordena(m_dbGrid1->columns().value(coluna).fieldName); });
    m_dbGrid1->setCellClickHook([this](int coluna) { dbGrid1CellClick(coluna); });
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not follow the mouse.
    m_dbGrid1->viewport()->setMouseTracking(true);
    m_dbGrid1->viewport()->installEventFilter(this);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(80);

    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("BtnFechar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(filtros);
    layout->addWidget(pasta);
    layout->addWidget(m_dbGrid1, 1);
    layout->addWidget(m_memo);
    layout->addWidget(m_btnFechar, 0, Qt::AlignRight);

    // The widgets are matched by position with the fields of m_tela, so this order must follow
    // that structure.
    m_dm->m_tela = {m_edtLocal, m_edtLic,  m_edNumlic,     m_cbModal,  m_edtnummod,
                    m_dtHom,    m_dbGrid1, m_btnPesquisar, m_btnFechar};
    // The module asks for the wait form with true and ends it with false. If true comes twice, the
    // new form is created before the old one is freed; the old one then finds that
    // telaAguardeVista no longer points to it and leaves the pointer alone.
    m_dm->m_aguarde = [this](bool mostra) {
        if (mostra)
            m_aguarde = std::make_unique<AvisoAguarde>(QStringLiteral("Aguarde.... "));
        else
            m_aguarde.reset();
    };
    m_dm->cdsLicitacaoXLS().addListener(this);

    connect(m_btnPesquisar, &QPushButton::clicked, this, [this] { m_dm->pesquisar(); });
    connect(m_pesp, &QToolButton::clicked, this, &TelaLicitacaoEnvioMes::pespClick);
    connect(m_btnRelacionamento, &QPushButton::clicked, this, &TelaLicitacaoEnvioMes::relacionamentoClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &TelaLicitacaoEnvioMes::fecharClick);
}

TelaLicitacaoEnvioMes::~TelaLicitacaoEnvioMes()
{
    // The child widgets outlive m_dm, which is destroyed after this body but before the base class
    // deletes them. Removing the listener and detaching the grid first means neither is still tied
    // to the dataset as it goes.
    m_dm->cdsLicitacaoXLS().removeListener(this);
    m_dbGrid1->setDataSet(nullptr);
}

void TelaLicitacaoEnvioMes::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows, such as restoring the window, skip formShow, so a folder or a list already on
    // screen is not set up again.
    if (!m_mostrada) {
        m_mostrada = true;
        formShow();
    }
}

void TelaLicitacaoEnvioMes::formShow()
{
    m_edtLocal->setText(m_dm->caminhoXls());
    m_dm->show();
}

void TelaLicitacaoEnvioMes::pespClick()
{
    QString pasta = DialogSeam::current().existingDirectory(
        QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"), m_edtLocal->text());
    // The stored path ends in a slash: "/dados/xls" becomes "/dados/xls/", and one that already
    // has it is unchanged. Cancelling keeps the old text, which is then simply saved again.
    if (!pasta.isEmpty())
        m_edtLocal->setText(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
    m_dm->gravaCaminhoXls(m_edtLocal->text());
}

void TelaLicitacaoEnvioMes::aviso(const QString& texto)
{
    DialogSeam::Message m;
    m.caption = QStringLiteral("Atenção");
    m.text = texto;
    m.icon = DialogSeam::Warning;
    DialogSeam::current().message(m);
    // Both warnings concern the folder, so the focus moves to its field.
    m_edtLocal->setFocus();
}

void TelaLicitacaoEnvioMes::dbGrid1CellClick(int coluna)
{
    ClientDataSet& lista = m_dm->cdsLicitacaoXLS();
    // An inactive or empty list has no current record from which NUMLIC could be read below.
    if (coluna != kColunaGerar || !lista.isActive() || lista.isEmpty())
        return;
    const QString pasta = m_edtLocal->text().trimmed();
    // Tested before the directory check, which an empty path would fail too, so that the user is
    // told the folder is required rather than that it does not exist.
    if (pasta.isEmpty()) {
        aviso(QStringLiteral("Caminho onde os arquivos serão gerados Obrigatório!"));
        return;
    }
    if (!QFileInfo(pasta).isDir()) {
        aviso(QStringLiteral("Caminho onde os arquivos serão gerados não existe!"));
        return;
    }
    // The folder is handed to the module before generation is requested. The bid number comes from
    // the dataset's current record, not from the clicked cell.
    m_dm->m_caminho = m_edtLocal->text();
    m_dm->participantesLicitacao(lista.field(QStringLiteral("NUMLIC")).asInteger());
}

void TelaLicitacaoEnvioMes::relacionamentoClick()
{
    // The dialog lives on the stack and is destroyed on return; its destructor also takes it off
    // this form's list of children, so it is not deleted twice.
    TelaUnidadeMedida relacao(m_conexao, this);
    DialogSeam::current().execModal(&relacao);
}

void TelaLicitacaoEnvioMes::fecharClick()
{
    // Once closed, the list is inactive, a state that both dbGrid1CellClick and dataSetChanged
    // check for.
    m_dm->cdsLicitacaoXLS().close();
    close();
}

// Serves two purposes: the hand cursor over the "Gerar" column, and Enter as a shortcut for the
// search in the filter fields and the folder field.
bool TelaLicitacaoEnvioMes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dbGrid1->viewport() && event->type() == QEvent::MouseMove) {
        const int coluna = m_dbGrid1->columnAt(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        if (coluna == kColunaGerar)
            m_dbGrid1->viewport()->setCursor(Qt::PointingHandCursor);
        else
            m_dbGrid1->viewport()->unsetCursor();
    } else if (event->type() == QEvent::KeyPress && watched != m_dbGrid1->viewport()) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            m_dm->pesquisar();
            // Returning true consumes the key, so the field itself does not handle Enter as well.
            // Other keys go on to the base class.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The changed field is ignored: any notification rewrites the whole memo from DISCR of the current
// record. When the list is closed or empty the memo is cleared without touching the field.
void TelaLicitacaoEnvioMes::dataSetChanged(const DataField*)
{
    const ClientDataSet& lista = m_dm->cdsLicitacaoXLS();
    m_memo->setPlainText(lista.isActive() && !lista.isEmpty() ? lista.field(QStringLiteral("DISCR")).asString()
                                                              : QString());
}
