/*
 * Lets the user choose a folder, documents and a month, then runs the XML generation with the
 * screen locked. The constructor builds the controls, hands them to the GeraXml module through
 * m_tela and only then connects the signals. gerarClick() raises m_emExecucao, disables the
 * controls and calls the module's gerar(); a guard object undoes both when the method is left. The
 * same flag makes closeEvent() refuse to close. The folder is loaded on the first show and stored
 * again by pespClick(), while a click on a list row calls observacoes() and then marks that row.
 */
#include "export/xml/ui/TelaGeraXml.h"

#include "app/ui/ControlesSuspensos.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaPrincipal.h"
#include "platform/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The item's image, with the state image in front of it once the item was acted on.
QIcon iconeItem(bool comEstado)
{
    const QPixmap documento = QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16);
    if (!comEstado)
        return QIcon(documento);
    // Room for a 16-pixel tick, a gap of 2 and the 16-pixel document drawn from x = 18, since 18 +
    // 16 = 34. Another document size means changing this width as well.
    QPixmap pixmap(34, 16);
    // A new pixmap starts with undefined content, so it must be cleared before the tick is painted
    // on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 150, 60), 2.5));
    p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(14, 4)}));
    p.drawPixmap(18, 0, documento);
    return QIcon(pixmap);
}

} // namespace

TelaGeraXml::TelaGeraXml(const ContextoGeraXml& contexto, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGeraXML"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos XML"));

    m_dmGeraXml = new GeraXml(this, contexto);
    // The module asks for a screen by class name and never handles the widget itself. An
    // unregistered name is ignored without a message. The unique_ptr destroys the screen once
    // execModal() returns, so nothing may keep a pointer to it.
    m_dmGeraXml->m_abreTela = [this](const QString& classe) {
        if (!RegistroTelas::existe(classe))
            return;
        std::unique_ptr<QWidget> tela(RegistroTelas::cria(classe));
        if (tela)
            DialogSeam::current().execModal(tela.get());
    };

    auto* raiz = new QVBoxLayout(this);

    auto* titulo = new QLabel(QStringLiteral("  Gerador de Arquivos XML"), this);
    titulo->setObjectName(QStringLiteral("Panel1"));
    QFont fonteTitulo = titulo->font();
    fonteTitulo.setBold(true);
    fonteTitulo.setPointSizeF(fonteTitulo.pointSizeF() * 1.4);
    titulo->setFont(fonteTitulo);
    titulo->setAutoFillBackground(true);
    titulo->setFrameShape(QFrame::StyledPanel);
    raiz->addWidget(titulo);

    raiz->addWidget(new QLabel(QStringLiteral("Pasta onde os arquivos serão salvos"), this));
    auto* linhaPasta = new QHBoxLayout;
    m_edtLocal = new QLineEdit(this);
    m_edtLocal->setObjectName(QStringLiteral("edtLocal"));
    m_pesp = new QToolButton(this);
    m_pesp->setObjectName(QStringLiteral("pesp"));
    m_pesp->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    linhaPasta->addWidget(m_edtLocal, 1);
    linhaPasta->addWidget(m_pesp);
    raiz->addLayout(linhaPasta);

    auto* gbArquivos = new QGroupBox(QStringLiteral("Selecione o(s) Arquivo(s) a ser(em) Gerado(s)"), this);
    auto* la = new QHBoxLayout(gbArquivos);
    // Boxes enter the row in the order of the calls below, so reordering those calls reorders the
    // screen.
    const auto caixa = [gbArquivos, la](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, gbArquivos);
        c->setObjectName(QString::fromLatin1(nome));
        la->addWidget(c);
        return c;
    };
    m_ckPpa = caixa("CkPPA", QStringLiteral("PPA"));
    m_ckLoa = caixa("CkLOA", QStringLiteral("LOA"));
    m_ckLdo = caixa("CkLDO", QStringLiteral("LDO"));
    m_ckAnuais = caixa("CkAnuais", QStringLiteral("Contas Anuais"));
    m_ckCreditoSuplementar = caixa("CkCreditoSuplementar", QStringLiteral("Crédito Suplementar"));
    m_ckCreditoEspecial = caixa("CkCreditoEspecial", QStringLiteral("Crédito Especial"));
    m_ckCreditoExtra = caixa("CkCreditoExtra", QStringLiteral("Crédito Extraordinários"));
    la->addStretch();
    raiz->addWidget(gbArquivos);

    auto* gbMes = new QGroupBox(QStringLiteral("Mês p/ Arq. Crédito"), this);
    auto* lm = new QHBoxLayout(gbMes);
    m_bimRef = new QComboBox(gbMes);
    m_bimRef->setObjectName(QStringLiteral("bim_ref"));
    m_bimRef->setEditable(false);
    m_bimRef->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                        QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                        QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                        QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
    // Filling an empty combo box selects its first entry. Going back to -1 leaves no month chosen,
    // instead of a January nobody picked; after a choice, the index runs from 0 for January to 11
    // for December.
    m_bimRef->setCurrentIndex(-1);
    lm->addWidget(m_bimRef);
    lm->addStretch();
    raiz->addWidget(gbMes);

    auto* gbObservacoes = new QGroupBox(QStringLiteral("CONTAS ANUAIS: Observações para Gerar o arquivo."), this);
    auto* lo = new QVBoxLayout(gbObservacoes);
    m_lstMensais = new QTreeWidget(gbObservacoes);
    m_lstMensais->setObjectName(QStringLiteral("lstMensais"));
    m_lstMensais->setColumnCount(1);
    m_lstMensais->setHeaderLabels({QStringLiteral("REALIZE A IMPRESSÃO EM TELA DOS SEGUINTES RELATÓRIOS")});
    m_lstMensais->setRootIsDecorated(false);
    m_lstMensais->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstMensais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstMensais->setCursor(Qt::PointingHandCursor);
    m_lstMensais->setFont(QFont(QStringLiteral("Courier New")));
    for (const QString& texto : GeraXml::itensObservacoes()) {
        auto* item = new QTreeWidgetItem(m_lstMensais, {texto});
        item->setIcon(0, iconeItem(false));
        // Every row starts at -1, not yet acted on, to match the icon without a tick.
        // lstMensaisClick() changes both together.
        item->setData(0, kEstadoRole, -1);
    }
    lo->addWidget(m_lstMensais);
    raiz->addWidget(gbObservacoes, 1);

    m_lblArquivo = new QLabel(QStringLiteral("Arquivo Atual"), this);
    m_lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    QFont fonteArquivo = m_lblArquivo->font();
    fonteArquivo.setBold(true);
    fonteArquivo.setPointSizeF(fonteArquivo.pointSizeF() * 1.2);
    m_lblArquivo->setFont(fonteArquivo);
    raiz->addWidget(m_lblArquivo);
    m_p2 = new QProgressBar(this);
    m_p2->setObjectName(QStringLiteral("p2"));
    m_p2->setRange(0, 0);
    m_p2->setTextVisible(false);
    raiz->addWidget(m_p2);
    raiz->addWidget(
        new QLabel(QStringLiteral("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas"), this));
    m_p1 = new QProgressBar(this);
    m_p1->setObjectName(QStringLiteral("p1"));
    m_p1->setRange(0, 0);
    m_p1->setTextVisible(false);
    raiz->addWidget(m_p1);
    // An empty bar would show Qt's busy animation; it stays still until a run sets its total.
    m_p1->setRange(0, 1);
    m_p2->setRange(0, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_gerar = new QPushButton(QStringLiteral("&Gerar XML"), this);
    m_gerar->setObjectName(QStringLiteral("gerar"));
    m_fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    m_fechar->setObjectName(QStringLiteral("fechar"));
    botoes->addWidget(m_gerar);
    botoes->addWidget(m_fechar);
    raiz->addLayout(botoes);

    // Each call places its second widget right after its first, so the pairs have to follow one
    // another as a chain. A new control needs the pair around it split in two.
    setTabOrder(m_edtLocal, m_pesp);
    setTabOrder(m_pesp, m_ckPpa);
    setTabOrder(m_ckPpa, m_ckLdo);
    setTabOrder(m_ckLdo, m_ckLoa);
    setTabOrder(m_ckLoa, m_ckAnuais);
    setTabOrder(m_ckAnuais, m_ckCreditoSuplementar);
    setTabOrder(m_ckCreditoSuplementar, m_ckCreditoEspecial);
    setTabOrder(m_ckCreditoEspecial, m_ckCreditoExtra);
    setTabOrder(m_ckCreditoExtra, m_bimRef);

    // gerar() and observacoes() are called without arguments, so the module has to hold the
    // controls before either can run. A control added to Tela must be assigned here too.
    GeraXml::Tela& t = m_dmGeraXml->m_tela;
    t.lblArquivo = m_lblArquivo;
    t.p1 = m_p1;
    t.p2 = m_p2;
    t.edtlocal = m_edtLocal;
    t.bimRef = m_bimRef;
    t.ckPpa = m_ckPpa;
    t.ckLdo = m_ckLdo;
    t.ckLoa = m_ckLoa;
    t.ckAnuais = m_ckAnuais;
    t.ckCreditoSuplementar = m_ckCreditoSuplementar;
    t.ckCreditoEspecial = m_ckCreditoEspecial;
    t.ckCreditoExtra = m_ckCreditoExtra;
    t.lstMensais = m_lstMensais;

    // Has to come after the assignments above, because it finds the check boxes through m_tela and
    // not through this screen's own members.
    habilitaControles(true);

    connect(m_pesp, &QToolButton::clicked, this, &TelaGeraXml::pespClick);
    connect(m_gerar, &QPushButton::clicked, this, &TelaGeraXml::gerarClick);
    connect(m_fechar, &QPushButton::clicked, this, &TelaGeraXml::fecharClick);
    connect(m_lstMensais, &QTreeWidget::clicked, this, &TelaGeraXml::lstMensaisClick);
    // The shortcut is not among the controls that habilitaControles() disables, so Escape still
    // arrives during a run; closeEvent() is what stops it then.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TelaGeraXml::fecharClick);
    m_edtLocal->installEventFilter(this);
}

TelaGeraXml::~TelaGeraXml() = default;

// Loads the folder on the first show only. If the screen is hidden and shown again, a folder typed
// meanwhile is not overwritten by the stored one.
void TelaGeraXml::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        formShow();
    }
}

void TelaGeraXml::formShow()
{
    m_edtLocal->setText(m_dmGeraXml->caminhoXml());
}

// The Fechar button, Escape and the window frame all end up here, so this one check covers every
// way the user has to close the screen.
void TelaGeraXml::closeEvent(QCloseEvent* event)
{
    // A run in progress lets events through; closing now would pull the screen from under it.
    if (m_emExecucao) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Makes Enter and Down in the folder box go to the next control and Up to the previous one.
// Returning true consumes the key, so the line edit does not also react to it; other keys take
// their usual course. The event type is tested before the cast to QKeyEvent, which is valid only
// for key events.
bool TelaGeraXml::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edtLocal && event->type() == QEvent::KeyPress) {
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

// The picker starts at the folder now in the box, and an empty answer means it was cancelled,
// which leaves the text alone.
void TelaGeraXml::pespClick()
{
    QString pasta = DialogSeam::current().existingDirectory(
        QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"), m_edtLocal->text());
    if (!pasta.isEmpty()) {
        // Converted first, so that the test below compares against the same kind of separator.
        // With "/" as separator, "/tmp/xml" becomes "/tmp/xml/", while "/" already ends in one and
        // is not doubled.
        pasta = QDir::toNativeSeparators(pasta);
        if (!pasta.endsWith(QDir::separator()))
            pasta += QDir::separator();
        m_edtLocal->setText(pasta);
    }
    // Kept also when the picker was cancelled: a folder typed by hand is remembered this way.
    m_dmGeraXml->gravaCaminhoXml(m_edtLocal->text());
}

// Locks or unlocks the screen around a run. A check box needs three things to be enabled: the
// request itself, a generator in d.cria and d.habilitado. Unlocking after a run therefore does not
// open a box that was closed before it. A control added to the screen has to join the list here,
// or it stays usable during a run.
void TelaGeraXml::habilitaControles(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_edtLocal, m_pesp, m_bimRef, m_lstMensais, m_gerar, m_fechar})
        w->setEnabled(habilita);
    // A document whose generator is not part of the program, or not whole yet, keeps its box
    // disabled.
    for (const GeraXml::Documento& d : m_dmGeraXml->m_documentos)
        if (auto* c = qobject_cast<QCheckBox*>(m_dmGeraXml->m_tela.*d.caixa))
            c->setEnabled(habilita && d.cria && d.habilitado);
}

void TelaGeraXml::gerarClick()
{
    // The button is disabled during a run, but this method is public and can be called directly,
    // so the flag is what rules out a second run inside the first.
    if (m_emExecucao)
        return;
    // Whatever happens in the run, the screen comes back usable; a failure then goes on to the
    // application's handler.
    struct Restaura
    {
        TelaGeraXml* tela;
        ~Restaura()
        {
            tela->m_emExecucao = false;
            tela->habilitaControles(true);
        }
    };
    m_emExecucao = true;
    habilitaControles(false);
    // Locals are destroyed in reverse order, so suspensos, declared later, goes first and the
    // controls of this screen come back after it. The guard must exist before gerar() is called,
    // since an exception from there skips any code written after the call.
    Restaura restaura{this};
    // The run lets events through, inside its documents too: nothing of the main window may open a
    // screen or end the program meanwhile.
    ControlesSuspensos suspensos;
    // Without a main window there is nothing to suspend, and the run goes ahead all the same.
    if (telaPrincipal)
        telaPrincipal->suspendeComandos(suspensos);
    m_dmGeraXml->gerar();
}

// Asks for the closing rather than forcing it: close() passes through closeEvent(), which may
// refuse.
void TelaGeraXml::fecharClick()
{
    close();
}

// Runs the module's action for the list first and marks the row afterwards, so an exception in
// observacoes() leaves the row without its tick. Clicking a marked row again repeats the action
// and sets the same mark.
void TelaGeraXml::lstMensaisClick()
{
    m_dmGeraXml->observacoes();
    // Read once observacoes() has returned, so the row marked is the one current at that moment.
    // With no current row the value is -1 and the test below skips the marking; it accepts rows 0
    // to 10, the first eleven.
    const int item = m_lstMensais->currentIndex().isValid() ? m_lstMensais->currentIndex().row() : -1;
    if (item >= 0 && item <= 10) {
        QTreeWidgetItem* i = m_lstMensais->topLevelItem(item);
        i->setData(0, kEstadoRole, 0);
        i->setIcon(0, iconeItem(true));
    }
}
