#include "app/ui/Principal.h"

#include "app/BaseDados.h"
#include "app/Inicializacao.h"
#include "app/Processos.h"
#include "app/TrataErros.h"
#include "app/funcoes.h"
#include "app/uAppException.h"
#include "app/ui/JanelasMdi.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/UFundo.h"
#include "controls/ui/FocusColor.h"
#include "controls/ui/HintBalloon.h"
#include "platform/DialogSeam.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

TFrmPrincipaljuvyk* FrmPrincipaljuvyk = nullptr;

namespace {

const QString kCategoriaExportar = QStringLiteral("Exportar Arquivos");
const QString kCategoriaParametros = QStringLiteral("Parâmetros");

} // namespace

TFrmPrincipaljuvyk::TFrmPrincipaljuvyk(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrincipaljuvyk"));
    FrmPrincipaljuvyk = this;
    // The window is maximised; without a window manager to do it, it still covers the work area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    AcExpGerArq = acao("AcExpGerArq", kCategoriaExportar, QStringLiteral("Gerador Arq.    "));
    AcExpGerarXML = acao("AcExpGerarXML", kCategoriaExportar, QStringLiteral("Gerador XML    "));
    AcExpGerXLS = acao("AcExpGerXLS", kCategoriaExportar, QStringLiteral("Gerador XLS    "));
    AcParEntidades = acao("AcParEntidades", kCategoriaParametros, QStringLiteral("Entidades            "));
    AcParFundos = acao("AcParFundos", kCategoriaParametros, QStringLiteral("Fundos                 "));
    AcParClassReceita = acao("AcParClassReceita", kCategoriaParametros, QStringLiteral("Classif. Receita"));
    AcParClassDespesa = acao("AcParClassDespesa", kCategoriaParametros, QStringLiteral("Classif. Despesa"));
    AcParFonRecurso = acao("AcParFonRecurso", kCategoriaParametros, QStringLiteral("Fonte Recurso"));
    AcParCadObra = acao("AcParCadObra", kCategoriaParametros, QStringLiteral("01 - Cadastro da Obra"));
    AcParContObra = acao("AcParContObra", kCategoriaParametros, QStringLiteral("02 - Contrato da Obra"));
    AcParAcompObra = acao("AcParAcompObra", kCategoriaParametros, QStringLiteral("03 - Acompanhamento da Obra"));
    AcParAditObra = acao("AcParAditObra", kCategoriaParametros, QStringLiteral("04 - Aditivos da Obra"));
    AcParExpQULT = acao("AcParExpQULT", kCategoriaParametros, QStringLiteral("Exportação QULT"));
    AcAnResolucao = acao("AcAnResolucao", QStringLiteral("Anexos"), QStringLiteral("Resol. 012/2016"));
    AcQultConv = acao("AcQultConv", QStringLiteral("QULT"), QStringLiteral("Conversor"));
    AcSair = acao("AcSair", QStringLiteral("Sair"), QStringLiteral("Sair"));
    AcUtCamEditor = acao("AcUtCamEditor", QStringLiteral("Utilitários"), QStringLiteral("Caminho editor de Texto"));

    // Commands whose screens the program registers; without a screen an action stays disabled.
    const struct { QAction* action; const char* classe; bool mdi; const char* componente; } telas[] = {
        {AcExpGerArq, "TFrmGerarArquivos", true, nullptr},
        {AcExpGerarXML, "TFrmGeraXML", true, nullptr},
        {AcExpGerXLS, "TFrmLicitacaoEnvioMes", true, nullptr},
        {AcAnResolucao, "TFrmAnexos012_2016", true, nullptr},
        {AcParEntidades, "TFrmEntidade", false, "FrmEntidade"},
        {AcParFundos, "TFrmFundos", false, "FrmFundos"},
        {AcParClassReceita, "Tfrmreceitajuv", false, "FrmReceitaJuv"},
        {AcParClassDespesa, "TFrmTipoCatec", false, "FrmTipoCatec"},
        {AcParFonRecurso, "Tfrmfonte", false, "FrmFonte"},
        {AcParCadObra, "TFrmCadObra", false, "FrmCadObra"},
        {AcParContObra, "TFrmContratoObra", false, "FrmContratoObra"},
        {AcParAcompObra, "TFrmAcompObra", false, "FrmAcompObra"},
        {AcParAditObra, "TFrmAditObra", false, "FrmAditObra"},
        {AcQultConv, "TFrmConverteXLSaXML", false, "FrmConverteXLSaXML"},
    };
    for (const auto& t : telas) {
        const QString classe = QString::fromLatin1(t.classe);
        t.action->setEnabled(RegistroTelas::existe(classe));
        if (t.mdi) {
            connect(t.action, &QAction::triggered, this, [this, classe] { abreMdi(classe); });
        } else {
            const QString componente = QString::fromLatin1(t.componente);
            connect(t.action, &QAction::triggered, this, [this, componente, classe] { abreModal(componente, classe); });
        }
    }
    // "Exportação QULT" has no command of its own.
    AcParExpQULT->setEnabled(false);
    connect(AcSair, &QAction::triggered, this, &TFrmPrincipaljuvyk::AcSairExecute);
    connect(AcUtCamEditor, &QAction::triggered, this, &TFrmPrincipaljuvyk::AcUtCamEditorExecute);
    AcUtCamEditor->setEnabled(RegistroTelas::existe(QStringLiteral("TfrmCaminhoNotas")));

    // Banner with the exit button.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* banner = new QWidget(central);
    banner->setObjectName(QStringLiteral("PnlBanner"));
    banner->setStyleSheet(QStringLiteral("#PnlBanner { background-color: black; } QLabel { color: white; }"));
    auto* bannerLayout = new QHBoxLayout(banner);
    auto* logo = new QLabel(QStringLiteral("BRUX 8.0"), banner);
    logo->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: #7fd18f;"));
    bannerLayout->addWidget(logo);
    bannerLayout->addStretch();
    auto* versao = new QLabel(QStringLiteral("QULT - 2020"), banner);
    versao->setStyleSheet(QStringLiteral("font-weight: bold;"));
    bannerLayout->addWidget(versao);
    SpeedButton1 = new QToolButton(banner);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Sair"));
    SpeedButton1->setToolTip(QStringLiteral("Finalizar o Módulo JUV/YK"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipaljuvyk::SpeedButton1Click);
    bannerLayout->addWidget(SpeedButton1);
    layout->addWidget(banner);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    RzGroupBar1 = new QToolBox(central);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    RzGroupBar1->setFixedWidth(170);
    body->addWidget(RzGroupBar1);
    m_area = new QMdiArea(central);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    body->addWidget(m_area, 1);
    layout->addLayout(body, 1);
    setCentralWidget(central);
    m_janelas = new JanelasMdi(m_area, this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({AcParCadObra, AcParContObra, AcParAcompObra, AcParAditObra});

    RzGroup2 = grupo("RzGroup2", kCategoriaExportar);
    botao(RzGroup2, "SmGeraTXT", AcExpGerArq);
    botao(RzGroup2, "SpeedButton4", AcExpGerarXML);
    botao(RzGroup2, "SpeedButton6", AcExpGerXLS);
    RzGroup1 = grupo("RzGroup1", kCategoriaParametros);
    BTNENT = botao(RzGroup1, "BTNENT", AcParEntidades);
    botao(RzGroup1, "SpeedButton2", AcParFundos);
    BTNREC = botao(RzGroup1, "BTNREC", AcParClassReceita);
    botao(RzGroup1, "btncatec", AcParClassDespesa);
    botao(RzGroup1, "SpeedButton3", AcParFonRecurso);
    BtnObra = botao(RzGroup1, "BtnObra", nullptr, QStringLiteral("Cad. Obras"));
    connect(BtnObra, &QToolButton::clicked, this, &TFrmPrincipaljuvyk::BtnObraClick);
    botao(RzGroup1, "SpeedButton7", AcUtCamEditor);
    RzGroup3 = grupo("RzGroup3", QStringLiteral("Anexos"));
    botao(RzGroup3, "SpeedButton5", AcAnResolucao);
    RzGrupoFerr = grupo("RzGrupoFerr", QStringLiteral("QULT"));
    botao(RzGrupoFerr, "BtnXml", AcQultConv);
    RzGroup4 = grupo("RzGroup4", QStringLiteral("Ajustes Sistema"));
    QToolButton* liq = botao(RzGroup4, "BtnNumLiqRestos", nullptr, QStringLiteral("Nº Liq. Restos"));
    QToolButton* local = botao(RzGroup4, "SpeedButton8", nullptr, QStringLiteral("Código Local"));
    liq->setEnabled(RegistroTelas::existe(QStringLiteral("TfrmNumLiqRestos")));
    local->setEnabled(RegistroTelas::existe(QStringLiteral("TfrmNumCodLocal")));
    connect(liq, &QToolButton::clicked, this, [this] {
        abreModal(QStringLiteral("frmNumLiqRestos"), QStringLiteral("TfrmNumLiqRestos"),
                  [](QWidget* w) { w->setProperty("vAno", QString::number(AnoExercicio)); });
    });
    connect(local, &QToolButton::clicked, this,
            [this] { abreModal(QStringLiteral("frmNumCodLocal"), QStringLiteral("TfrmNumCodLocal")); });
    mostraGrupo(RzGrupoFerr, false);
    mostraGrupo(RzGroup4, false);

    montaMenu();
    montaBarraStatus();

    EvFocusColor2 = new FocusColor(this);
    EvFocusColor2->setObjectName(QStringLiteral("EvFocusColor2"));
    EvFocusColor2->setColor(QColor(0xC0, 0xDC, 0xC0)); // money green
    QFont foco(QStringLiteral("MS Sans Serif"));
    foco.setPixelSize(11);
    EvFocusColor2->setFont(foco);
    EvHintBalloon1 = new HintBalloon(this);
    EvHintBalloon1->setObjectName(QStringLiteral("EvHintBalloon1"));
    QFont balao(QStringLiteral("Tahoma"));
    balao.setPixelSize(11);
    EvHintBalloon1->setFont(balao);

    // FormCreate may put the build's date in the caption: this default must not overwrite it.
    setWindowTitle(QStringLiteral("BRUX - Módulo STN"));
    FormCreate();
}

void TFrmPrincipaljuvyk::FormCreate()
{
    if (!DM)
        new TDM(QCoreApplication::instance());
    const QString marca = QCoreApplication::applicationDirPath() + QStringLiteral("/juvyk8.exe");
    if (QFileInfo::exists(marca))
        setWindowTitle(QStringLiteral("BRUX 8.0 - MODULO JUV - YK - Atualizado dia ")
                       + QFileInfo(marca).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                       + QStringLiteral(" - Versão: ") + VersaoExe());
    vr->setText(QStringLiteral("Versão: ") + VersaoExe());
}

void TFrmPrincipaljuvyk::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_mostrada || !iniciaAoMostrar)
        return;
    m_mostrada = true;
    FormShow();
}

void TFrmPrincipaljuvyk::FormShow()
{
    setWindowTitle(QStringLiteral("BRUX - Módulo STN (vrs.") + VersaoExe() + QLatin1Char(')'));

    std::unique_ptr<TfrmAguardeVista> aguarde;
    Inicializacao inicio;
    inicio.mostraAguarde = [&aguarde, this](const QString& texto) {
        aguarde = std::make_unique<TfrmAguardeVista>(this);
        frmAguardeVista = aguarde.get();
        aguarde->setWindowTitle(texto);
        aguarde->show();
        QApplication::processEvents();
    };
    inicio.fechaAguarde = [&aguarde] {
        frmAguardeVista = nullptr;
        aguarde.reset();
    };
    inicio.clienteLido = [this](const Inicializacao::Resultado& lido) {
        if (lido.modoOculto) {
            mostraGrupo(RzGrupoFerr, true);
            Qult1->setVisible(true);
        }
        mostraGrupo(RzGroup4, lido.ajustesSistema);
        VsCliente->setText(lido.cliente);
    };
    const Inicializacao::Resultado r = inicio.executa(QCoreApplication::arguments());
    if (!r.concluida) {
        emit terminar();
        return;
    }
    // The application's title names the program in plain message boxes; it is kept out of the display
    // name, which the platform would append to every window's caption.
    QCoreApplication::setApplicationName(QStringLiteral("JUV/YK (Vrs: ") + VersaoExe() + QLatin1Char(')'));
}

TFrmPrincipaljuvyk::~TFrmPrincipaljuvyk()
{
    // Other copies of the program left running end with this one (never in terminal-services mode).
    if (m_mostrada) {
        const bool ts = TerminalServices();
        FinalizaProcesso(QStringLiteral("JUVYK8_2020.EXE"), ts);
        FinalizaProcesso(QStringLiteral("juvyk8_2020"), ts);
    }
    if (FrmPrincipaljuvyk == this)
        FrmPrincipaljuvyk = nullptr;
}

QAction* TFrmPrincipaljuvyk::acao(const char* name, const QString& category, const QString& caption)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("category", category);
    return action;
}

QWidget* TFrmPrincipaljuvyk::grupo(const char* name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addStretch();
    RzGroupBar1->addItem(page, caption);
    m_grupos.append({page, caption});
    return page;
}

QToolButton* TFrmPrincipaljuvyk::botao(QWidget* group, const char* name, QAction* action, const QString& caption)
{
    auto* button = new QToolButton(group);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (action)
        button->setDefaultAction(action);
    else
        button->setText(caption);
    auto* layout = static_cast<QVBoxLayout*>(group->layout());
    layout->insertWidget(layout->count() - 1, button);
    return button;
}

void TFrmPrincipaljuvyk::mostraGrupo(QWidget* group, bool visible)
{
    const int current = RzGroupBar1->indexOf(group);
    if (visible == (current >= 0))
        return;
    if (!visible) {
        RzGroupBar1->removeItem(current);
        group->hide();
        return;
    }
    // Put the group back at its place among the groups that are showing.
    int position = 0;
    for (const auto& g : m_grupos) {
        if (g.first == group)
            break;
        if (RzGroupBar1->indexOf(g.first) >= 0)
            ++position;
    }
    for (const auto& g : m_grupos)
        if (g.first == group)
            RzGroupBar1->insertItem(position, group, g.second);
}

bool TFrmPrincipaljuvyk::grupoVisivel(QWidget* group) const
{
    return RzGroupBar1->indexOf(group) >= 0;
}

void TFrmPrincipaljuvyk::montaMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* exportar = bar->addMenu(kCategoriaExportar);
    exportar->addActions({AcExpGerArq, AcExpGerarXML, AcExpGerXLS});
    QMenu* parametros = bar->addMenu(kCategoriaParametros);
    parametros->addActions({AcParEntidades, AcParFundos, AcParClassReceita, AcParClassDespesa, AcParFonRecurso});
    QMenu* obras = parametros->addMenu(QStringLiteral("Cadastro de Obras"));
    obras->addActions({AcParCadObra, AcParContObra, AcParAcompObra, AcParAditObra});
    parametros->addAction(AcParExpQULT);
    QMenu* anexos = bar->addMenu(QStringLiteral("Anexos"));
    anexos->addAction(AcAnResolucao);
    Qult1 = bar->addAction(QStringLiteral("Qult"));
    Qult1->setObjectName(QStringLiteral("Qult1"));
    connect(Qult1, &QAction::triggered, AcQultConv, &QAction::trigger);
    // The item follows its command: it must not look usable while the converter is not there.
    Qult1->setEnabled(AcQultConv->isEnabled());
    connect(AcQultConv, &QAction::enabledChanged, Qult1, &QAction::setEnabled);
    Qult1->setVisible(false);
    bar->addAction(AcSair);
}

void TFrmPrincipaljuvyk::montaBarraStatus()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StsMain"));
    auto pane = [bar](const char* name, const QString& text, int stretch) {
        auto* label = new QLabel(text, bar);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(label, stretch);
        return label;
    };
    m_textoLetreiro = QStringLiteral("Tribunal de Contas do Estado - JUV/YK     ");
    RzMarqueeStatus1 = pane("RzMarqueeStatus1", m_textoLetreiro, 2);
    RzMarqueeStatus1->setMinimumWidth(220);
    vr = pane("vr", QString(), 0);
    Exerc = pane("Exerc", QString(), 0);
    RzClockStatus1 = pane("RzClockStatus1", QString(), 0);
    StLayout = pane("StLayout", QStringLiteral("Layout Versão 2020"), 0);
    VsCliente = pane("VsCliente", QString(), 3);

    m_relogio = new QTimer(this);
    m_relogio->setInterval(100);
    connect(m_relogio, &QTimer::timeout, this, &TFrmPrincipaljuvyk::atualizaRelogio);
    m_relogio->start();
    atualizaRelogio();
    m_letreiro = new QTimer(this);
    m_letreiro->setInterval(50);
    connect(m_letreiro, &QTimer::timeout, this, &TFrmPrincipaljuvyk::rolaLetreiro);
    m_letreiro->start();
}

void TFrmPrincipaljuvyk::atualizaRelogio()
{
    RzClockStatus1->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss")));
}

void TFrmPrincipaljuvyk::rolaLetreiro()
{
    m_posLetreiro = (m_posLetreiro + 1) % m_textoLetreiro.size();
    RzMarqueeStatus1->setText(m_textoLetreiro.mid(m_posLetreiro) + m_textoLetreiro.left(m_posLetreiro));
}

void TFrmPrincipaljuvyk::abreMdi(const QString& classe)
{
    QWidget* screen = RegistroTelas::cria(classe);
    if (screen)
        m_janelas->abre(screen);
}

void TFrmPrincipaljuvyk::abreModal(const QString& componente, const QString& classe,
                                   const std::function<void(QWidget*)>& antes)
{
    // A screen of that name already alive is shown again rather than created twice.
    QWidget* existing = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == componente)
            existing = w;
    std::unique_ptr<QWidget> created;
    QWidget* screen = existing;
    if (!screen) {
        created.reset(RegistroTelas::cria(classe));
        screen = created.get();
    }
    if (!screen)
        return;
    screen->setObjectName(componente);
    if (antes)
        antes(screen);
    DialogSeam::current().execModal(screen);
    if (!created)
        delete screen;
}

void TFrmPrincipaljuvyk::AcExpGerArqExecute() { AcExpGerArq->trigger(); }
void TFrmPrincipaljuvyk::AcExpGerarXMLExecute() { AcExpGerarXML->trigger(); }
void TFrmPrincipaljuvyk::AcExpGerXLSExecute() { AcExpGerXLS->trigger(); }
void TFrmPrincipaljuvyk::AcAnResolucaoExecute() { AcAnResolucao->trigger(); }

void TFrmPrincipaljuvyk::AcSairExecute()
{
    if (PerguntaMensagem(QStringLiteral("Deseja sair do Gerador?"), TipoMensagem::Confirmacao,
                         DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes)
        == DialogSeam::Yes)
        emit terminar();
}

void TFrmPrincipaljuvyk::SpeedButton1Click()
{
    DialogSeam::Message m;
    m.caption = QStringLiteral("Atenção");
    m.text = QStringLiteral("Deseja Finalizar o Módulo JUV/YK?");
    m.icon = DialogSeam::NoIcon;
    m.buttons = DialogSeam::Yes | DialogSeam::No;
    m.defaultButton = DialogSeam::No;
    if (DialogSeam::current().message(m) != DialogSeam::Yes)
        return;
    if (!m_janelas->fechaAtiva())
        emit terminar();
}

void TFrmPrincipaljuvyk::BtnObraClick()
{
    PopupMenu1->popup(BtnObra->mapToGlobal(BtnObra->rect().bottomLeft()));
}

void TFrmPrincipaljuvyk::AcUtCamEditorExecute()
{
    std::unique_ptr<QWidget> screen(RegistroTelas::cria(QStringLiteral("TfrmCaminhoNotas")));
    if (auto* dialog = qobject_cast<QDialog*>(screen.get())) {
        dialog->setObjectName(QStringLiteral("FrmCaminhoNotas"));
        ExibeModal(dialog);
    }
}
