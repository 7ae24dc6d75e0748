#include "app/ui/TelaPrincipal.h"

#include "app/Caminhos.h"
#include "app/Inicializacao.h"
#include "app/ModuloDados.h"
#include "app/Processos.h"
#include "app/TrataErros.h"
#include "app/TratadorExcecoes.h"
#include "app/ui/ControlesSuspensos.h"
#include "app/ui/JanelasMdi.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaAguardeVista.h"
#include "app/ui/TelaFundo.h"
#include "controls/ui/FocusColor.h"
#include "controls/ui/HintBalloon.h"
#include "platform/DialogSeam.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

TelaPrincipal* telaPrincipal = nullptr;

namespace {

const QString kCategoriaExportar = QStringLiteral("Exportar Arquivos");
const QString kCategoriaParametros = QStringLiteral("Parâmetros");

} // namespace

TelaPrincipal::TelaPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrincipaljuvyk"));
    telaPrincipal = this;
    // The window is maximised; without a window manager to do it, it still covers the work area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    m_acExpGerArq = acao("AcExpGerArq", kCategoriaExportar, QStringLiteral("Gerador Arq.    "));
    m_acExpGerarXML = acao("AcExpGerarXML", kCategoriaExportar, QStringLiteral("Gerador XML    "));
    m_acExpGerXLS = acao("AcExpGerXLS", kCategoriaExportar, QStringLiteral("Gerador XLS    "));
    m_acParEntidades = acao("AcParEntidades", kCategoriaParametros, QStringLiteral("Entidades            "));
    m_acParFundos = acao("AcParFundos", kCategoriaParametros, QStringLiteral("Fundos                 "));
    m_acParClassReceita = acao("AcParClassReceita", kCategoriaParametros, QStringLiteral("Classif. Receita"));
    m_acParClassDespesa = acao("AcParClassDespesa", kCategoriaParametros, QStringLiteral("Classif. Despesa"));
    m_acParFonRecurso = acao("AcParFonRecurso", kCategoriaParametros, QStringLiteral("Fonte Recurso"));
    m_acParCadObra = acao("AcParCadObra", kCategoriaParametros, QStringLiteral("01 - Cadastro da Obra"));
    m_acParContObra = acao("AcParContObra", kCategoriaParametros, QStringLiteral("02 - Contrato da Obra"));
    m_acParAcompObra = acao("AcParAcompObra", kCategoriaParametros, QStringLiteral("03 - Acompanhamento da Obra"));
    m_acParAditObra = acao("AcParAditObra", kCategoriaParametros, QStringLiteral("04 - Aditivos da Obra"));
    m_acParExpQULT = acao("AcParExpQULT", kCategoriaParametros, QStringLiteral("Exportação QULT"));
    m_acAnResolucao = acao("AcAnResolucao", QStringLiteral("Anexos"), QStringLiteral("Resol. 012/2016"));
    m_acQultConv = acao("AcQultConv", QStringLiteral("QULT"), QStringLiteral("Conversor"));
    m_acSair = acao("AcSair", QStringLiteral("Sair"), QStringLiteral("Sair"));
    m_acUtCamEditor = acao("AcUtCamEditor", QStringLiteral("Utilitários"), QStringLiteral("Caminho editor de Texto"));

    // Commands whose screens the program registers; without a screen an action stays disabled.
    const struct
    {
        QAction* action;
        const char* classe;
        bool mdi;
        const char* componente;
    } telas[] = {
        {m_acExpGerArq, "TFrmGerarArquivos", true, nullptr},
        {m_acExpGerarXML, "TFrmGeraXML", true, nullptr},
        {m_acExpGerXLS, "TFrmLicitacaoEnvioMes", true, nullptr},
        {m_acAnResolucao, "TFrmAnexos012_2016", true, nullptr},
        {m_acParEntidades, "TFrmEntidade", false, "FrmEntidade"},
        {m_acParFundos, "TFrmFundos", false, "FrmFundos"},
        {m_acParClassReceita, "Tfrmreceitajuv", false, "FrmReceitaJuv"},
        {m_acParClassDespesa, "TFrmTipoCatec", false, "FrmTipoCatec"},
        {m_acParFonRecurso, "Tfrmfonte", false, "FrmFonte"},
        {m_acParCadObra, "TFrmCadObra", false, "FrmCadObra"},
        {m_acParContObra, "TFrmContratoObra", false, "FrmContratoObra"},
        {m_acParAcompObra, "TFrmAcompObra", false, "FrmAcompObra"},
        {m_acParAditObra, "TFrmAditObra", false, "FrmAditObra"},
        {m_acQultConv, "TFrmConverteXLSaXML", false, "FrmConverteXLSaXML"},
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
    m_acParExpQULT->setEnabled(false);
    connect(m_acSair, &QAction::triggered, this, &TelaPrincipal::acSairExecute);
    connect(m_acUtCamEditor, &QAction::triggered, this, &TelaPrincipal::acUtCamEditorExecute);
    m_acUtCamEditor->setEnabled(RegistroTelas::existe(QStringLiteral("TfrmCaminhoNotas")));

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
    m_btnSair = new QToolButton(banner);
    m_btnSair->setObjectName(QStringLiteral("SpeedButton1"));
    m_btnSair->setText(QStringLiteral("Sair"));
    m_btnSair->setToolTip(QStringLiteral("Finalizar o Módulo JUV/YK"));
    connect(m_btnSair, &QToolButton::clicked, this, &TelaPrincipal::btnSairClick);
    bannerLayout->addWidget(m_btnSair);
    layout->addWidget(banner);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    m_barraGrupos = new QToolBox(central);
    m_barraGrupos->setObjectName(QStringLiteral("RzGroupBar1"));
    m_barraGrupos->setFixedWidth(170);
    body->addWidget(m_barraGrupos);
    m_area = new QMdiArea(central);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    body->addWidget(m_area, 1);
    layout->addLayout(body, 1);
    setCentralWidget(central);
    m_janelas = new JanelasMdi(m_area, this);

    m_menuObras = new QMenu(this);
    m_menuObras->setObjectName(QStringLiteral("PopupMenu1"));
    m_menuObras->addActions({m_acParCadObra, m_acParContObra, m_acParAcompObra, m_acParAditObra});

    m_grupoExportar = grupo("RzGroup2", kCategoriaExportar);
    botao(m_grupoExportar, "SmGeraTXT", m_acExpGerArq);
    botao(m_grupoExportar, "SpeedButton4", m_acExpGerarXML);
    botao(m_grupoExportar, "SpeedButton6", m_acExpGerXLS);
    m_grupoParametros = grupo("RzGroup1", kCategoriaParametros);
    m_btnEnt = botao(m_grupoParametros, "BTNENT", m_acParEntidades);
    botao(m_grupoParametros, "SpeedButton2", m_acParFundos);
    m_btnRec = botao(m_grupoParametros, "BTNREC", m_acParClassReceita);
    botao(m_grupoParametros, "btncatec", m_acParClassDespesa);
    botao(m_grupoParametros, "SpeedButton3", m_acParFonRecurso);
    m_btnObra = botao(m_grupoParametros, "BtnObra", nullptr, QStringLiteral("Cad. Obras"));
    connect(m_btnObra, &QToolButton::clicked, this, &TelaPrincipal::btnObraClick);
    botao(m_grupoParametros, "SpeedButton7", m_acUtCamEditor);
    m_grupoAnexos = grupo("RzGroup3", QStringLiteral("Anexos"));
    botao(m_grupoAnexos, "SpeedButton5", m_acAnResolucao);
    m_grupoQult = grupo("RzGrupoFerr", QStringLiteral("QULT"));
    botao(m_grupoQult, "BtnXml", m_acQultConv);
    m_grupoAjustes = grupo("RzGroup4", QStringLiteral("Ajustes Sistema"));
    QToolButton* liq = botao(m_grupoAjustes, "BtnNumLiqRestos", nullptr, QStringLiteral("Nº Liq. Restos"));
    QToolButton* local = botao(m_grupoAjustes, "SpeedButton8", nullptr, QStringLiteral("Código Local"));
    liq->setEnabled(RegistroTelas::existe(QStringLiteral("TfrmNumLiqRestos")));
    local->setEnabled(RegistroTelas::existe(QStringLiteral("TfrmNumCodLocal")));
    connect(liq, &QToolButton::clicked, this, [this] {
        abreModal(QStringLiteral("frmNumLiqRestos"), QStringLiteral("TfrmNumLiqRestos"),
                  [](QWidget* w) { w->setProperty("vAno", QString::number(anoExercicio)); });
    });
    connect(local, &QToolButton::clicked, this,
            [this] { abreModal(QStringLiteral("frmNumCodLocal"), QStringLiteral("TfrmNumCodLocal")); });
    // The bar is as wide as its widest group needs, so no group scrolls sideways whatever the font.
    int largura = m_barraGrupos->width();
    for (const auto& g : std::as_const(m_grupos))
        largura = qMax(largura, g.first->minimumSizeHint().width() + 2 * m_barraGrupos->frameWidth());
    m_barraGrupos->setFixedWidth(largura);
    mostraGrupo(m_grupoQult, false);
    mostraGrupo(m_grupoAjustes, false);

    montaMenu();
    montaBarraStatus();

    m_focusColor = new FocusColor(this);
    m_focusColor->setObjectName(QStringLiteral("EvFocusColor2"));
    m_focusColor->setColor(QColor(0xC0, 0xDC, 0xC0)); // money green
    QFont foco(QStringLiteral("MS Sans Serif"));
    foco.setPixelSize(11);
    m_focusColor->setFont(foco);
    m_hintBalloon = new HintBalloon(this);
    m_hintBalloon->setObjectName(QStringLiteral("EvHintBalloon1"));
    QFont balao(QStringLiteral("Tahoma"));
    balao.setPixelSize(11);
    m_hintBalloon->setFont(balao);

    // formCreate may put the build's date in the caption: this default must not overwrite it.
    setWindowTitle(QStringLiteral("BRUX - Módulo STN"));
    formCreate();
}

void TelaPrincipal::formCreate()
{
    if (!moduloDados) {
        try {
            new ModuloDados(QCoreApplication::instance());
        } catch (...) {
            // Shown when the window first shows, as every start-up failure is: by then a termination
            // request can close the box.
            m_falhaNaCriacao = std::current_exception();
        }
    }
    const QString marca = QCoreApplication::applicationDirPath() + QStringLiteral("/juvyk8.exe");
    if (QFileInfo::exists(marca))
        setWindowTitle(QStringLiteral("BRUX 8.0 - MODULO JUV - YK - Atualizado dia ") +
                       QFileInfo(marca).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                       QStringLiteral(" - Versão: ") + versaoExe());
    m_vr->setText(QStringLiteral("Versão: ") + versaoExe());
}

void TelaPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_mostrada || !m_iniciaAoMostrar)
        return;
    m_mostrada = true;
    formShow();
}

void TelaPrincipal::formShow()
{
    setWindowTitle(QStringLiteral("BRUX - Módulo STN (vrs.") + versaoExe() + QLatin1Char(')'));
    if (m_falhaNaCriacao) {
        mostraFalhaNaPartida(m_falhaNaCriacao);
        emit terminar();
        return;
    }

    std::unique_ptr<TelaAguardeVista> aguarde;
    Inicializacao inicio;
    inicio.m_mostraAguarde = [&aguarde, this](const QString& texto) {
        aguarde = std::make_unique<TelaAguardeVista>(this);
        telaAguardeVista = aguarde.get();
        aguarde->setWindowTitle(texto);
        aguarde->show();
        QApplication::processEvents();
    };
    inicio.m_fechaAguarde = [&aguarde] {
        telaAguardeVista = nullptr;
        aguarde.reset();
    };
    inicio.m_clienteLido = [this](const Inicializacao::Resultado& lido) {
        if (lido.modoOculto) {
            mostraGrupo(m_grupoQult, true);
            m_itemQult->setVisible(true);
        }
        mostraGrupo(m_grupoAjustes, lido.ajustesSistema);
        m_vsCliente->setText(lido.cliente);
    };
    Inicializacao::Resultado r;
    try {
        r = inicio.executa(QCoreApplication::arguments());
    } catch (...) {
        // A start-up that stopped halfway would leave a window without its exercise or its client.
        mostraFalhaNaPartida(std::current_exception());
    }
    if (!r.concluida) {
        emit terminar();
        return;
    }
    // The application's title names the program in plain message boxes; it is kept out of the display
    // name, which the platform would append to every window's caption.
    QCoreApplication::setApplicationName(tituloPrograma());
}

TelaPrincipal::~TelaPrincipal()
{
    // Other copies of the program left running end with this one (never in terminal-services mode).
    if (m_mostrada) {
        // A settings file that can no longer be read must not end the program here by an exception;
        // it is then taken for terminal-services mode, where no other copy is ended.
        bool ts = true;
        try {
            ts = terminalServices();
        } catch (const std::exception&) {
        }
        finalizaProcesso(QStringLiteral("JUVYK8_2020.EXE"), ts);
        finalizaProcesso(QStringLiteral("juvyk8_2020"), ts);
    }
    if (telaPrincipal == this)
        telaPrincipal = nullptr;
}

QAction* TelaPrincipal::acao(const char* name, const QString& category, const QString& caption)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("category", category);
    return action;
}

QWidget* TelaPrincipal::grupo(const char* name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addStretch();
    m_barraGrupos->addItem(page, caption);
    m_grupos.append({page, caption});
    return page;
}

QToolButton* TelaPrincipal::botao(QWidget* group, const char* name, QAction* action, const QString& caption)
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

void TelaPrincipal::mostraGrupo(QWidget* group, bool visible)
{
    const int current = m_barraGrupos->indexOf(group);
    if (visible == (current >= 0))
        return;
    if (!visible) {
        m_barraGrupos->removeItem(current);
        group->hide();
        return;
    }
    // Put the group back at its place among the groups that are showing.
    int position = 0;
    for (const auto& g : m_grupos) {
        if (g.first == group)
            break;
        if (m_barraGrupos->indexOf(g.first) >= 0)
            ++position;
    }
    for (const auto& g : m_grupos)
        if (g.first == group)
            m_barraGrupos->insertItem(position, group, g.second);
}

bool TelaPrincipal::grupoVisivel(QWidget* group) const
{
    return m_barraGrupos->indexOf(group) >= 0;
}

void TelaPrincipal::montaMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* exportar = bar->addMenu(kCategoriaExportar);
    exportar->addActions({m_acExpGerArq, m_acExpGerarXML, m_acExpGerXLS});
    QMenu* parametros = bar->addMenu(kCategoriaParametros);
    parametros->addActions(
        {m_acParEntidades, m_acParFundos, m_acParClassReceita, m_acParClassDespesa, m_acParFonRecurso});
    QMenu* obras = parametros->addMenu(QStringLiteral("Cadastro de Obras"));
    obras->addActions({m_acParCadObra, m_acParContObra, m_acParAcompObra, m_acParAditObra});
    parametros->addAction(m_acParExpQULT);
    QMenu* anexos = bar->addMenu(QStringLiteral("Anexos"));
    anexos->addAction(m_acAnResolucao);
    m_itemQult = bar->addAction(QStringLiteral("Qult"));
    m_itemQult->setObjectName(QStringLiteral("Qult1"));
    connect(m_itemQult, &QAction::triggered, m_acQultConv, &QAction::trigger);
    // The item follows its command: it must not look usable while the converter is not there.
    m_itemQult->setEnabled(m_acQultConv->isEnabled());
    connect(m_acQultConv, &QAction::enabledChanged, m_itemQult, &QAction::setEnabled);
    m_itemQult->setVisible(false);
    bar->addAction(m_acSair);
}

void TelaPrincipal::montaBarraStatus()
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
    m_letreiroStatus = pane("RzMarqueeStatus1", m_textoLetreiro, 2);
    m_letreiroStatus->setMinimumWidth(220);
    m_vr = pane("vr", QString(), 0);
    m_exerc = pane("Exerc", QString(), 0);
    m_relogioStatus = pane("RzClockStatus1", QString(), 0);
    m_stLayout = pane("StLayout", QStringLiteral("Layout Versão 2020"), 0);
    m_vsCliente = pane("VsCliente", QString(), 3);

    m_relogio = new QTimer(this);
    m_relogio->setInterval(100);
    connect(m_relogio, &QTimer::timeout, this, &TelaPrincipal::atualizaRelogio);
    m_relogio->start();
    atualizaRelogio();
    m_letreiro = new QTimer(this);
    m_letreiro->setInterval(50);
    connect(m_letreiro, &QTimer::timeout, this, &TelaPrincipal::rolaLetreiro);
    m_letreiro->start();
}

void TelaPrincipal::atualizaRelogio()
{
    m_relogioStatus->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss")));
}

void TelaPrincipal::rolaLetreiro()
{
    m_posLetreiro = (m_posLetreiro + 1) % m_textoLetreiro.size();
    m_letreiroStatus->setText(m_textoLetreiro.mid(m_posLetreiro) + m_textoLetreiro.left(m_posLetreiro));
}

void TelaPrincipal::abreMdi(const QString& classe)
{
    QWidget* screen = RegistroTelas::cria(classe);
    if (screen)
        m_janelas->abre(screen);
}

void TelaPrincipal::abreModal(const QString& componente, const QString& classe,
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

void TelaPrincipal::encerra()
{
    if (moduloDados)
        moduloDados->desfazTransacoes();
    emit terminar();
}

void TelaPrincipal::terminaPorSinal()
{
    solicitaTerminacao();
    const auto fechaDialogos = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->isModal())
                continue;
            if (auto* dialogo = qobject_cast<QDialog*>(w))
                dialogo->reject();
            else
                w->close();
        }
    };
    fechaDialogos();
    auto* vigia = new QTimer(this);
    vigia->setInterval(100);
    connect(vigia, &QTimer::timeout, this, fechaDialogos);
    vigia->start();
    // A run still on the stack reads and writes through the connections encerra rolls back: it ends at
    // its next file first.
    if (m_execucoes > 0) {
        m_encerraNoFim = true;
        return;
    }
    encerra();
}

void TelaPrincipal::closeEvent(QCloseEvent* event)
{
    if (m_execucoes == 0) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The window stays until the run it holds has stopped; the program then ends.
    event->ignore();
    terminaPorSinal();
}

void TelaPrincipal::acSairExecute()
{
    if (perguntaMensagem(QStringLiteral("Deseja sair do Gerador?"), TipoMensagem::Confirmacao,
                         DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes) == DialogSeam::Yes)
        encerra();
}

void TelaPrincipal::suspendeComandos(ControlesSuspensos& suspensos)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_btnEnt, m_btnRec, m_btnObra, m_barraGrupos, menuBar(), m_btnSair})
        suspensos.suspende(w);
    ++m_execucoes;
    suspensos.aoDevolver([janela = QPointer<TelaPrincipal>(this)] {
        if (!janela || --janela->m_execucoes > 0 || !janela->m_encerraNoFim)
            return;
        janela->m_encerraNoFim = false;
        janela->encerra();
    });
}

void TelaPrincipal::btnSairClick()
{
    DialogSeam::Message m;
    m.caption = QStringLiteral("Atenção");
    m.text = QStringLiteral("Deseja Finalizar o Módulo JUV/YK?");
    m.icon = DialogSeam::NoIcon;
    m.buttons = DialogSeam::Yes | DialogSeam::No;
    m.defaultButton = DialogSeam::No;
    if (DialogSeam::current().message(m) != DialogSeam::Yes)
        return;
    if (m_janelas->fechaAtiva() == JanelasMdi::Fechamento::Nenhuma)
        encerra();
}

void TelaPrincipal::btnObraClick()
{
    m_menuObras->popup(m_btnObra->mapToGlobal(m_btnObra->rect().bottomLeft()));
}

void TelaPrincipal::acUtCamEditorExecute()
{
    std::unique_ptr<QWidget> screen(RegistroTelas::cria(QStringLiteral("TfrmCaminhoNotas")));
    if (auto* dialog = qobject_cast<QDialog*>(screen.get())) {
        dialog->setObjectName(QStringLiteral("FrmCaminhoNotas"));
        exibeModal(dialog);
    }
}
