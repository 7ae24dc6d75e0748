/*
 * Provides the frame, the shared control builders and the closing rules of the relation screens. A
 * derived class fills corpo(), connects m_btnSair and overrides formShow() and podeFecharJanela().
 * The please-wait window is owned here but also published through the global telaAguardeVista, so
 * the two pointers have to be kept in step.
 */
#include "registrations/ui/TelaRelacao.h"

#include "app/ui/TelaAguardeVista.h"
#include "registrations/ui/GradeRelacao.h"
#include "registrations/ui/TelaCadastro.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TelaRelacao::TelaRelacao(const QString& nome, const QString& titulo, const QSize& tamanho, const QString& nomeSair,
                         const QString& textoSair, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nome);
    // Titles may come with leading spaces, which indent them in the panel; the window caption
    // drops them.
    setWindowTitle(titulo.trimmed());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(tamanho);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TelaCadastro::criaTitulo(titulo, this));
    m_corpo = new QVBoxLayout;
    m_corpo->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(m_corpo, 1);

    auto* rodape = new QFrame(this);
    rodape->setObjectName(QStringLiteral("PnBotoes"));
    auto* botoes = new QHBoxLayout(rodape);
    botoes->addStretch();
    // The button is not connected here. Each screen gives it its own handler, and without one
    // neither the button nor Esc would do anything.
    m_btnSair = TelaCadastro::criaBotao(nomeSair, textoSair, rodape);
    botoes->addWidget(m_btnSair);
    layout->addWidget(rodape);
}

// The global is cleared only if it points to this screen's window; otherwise it would dangle, or a
// window set by another screen would be lost.
TelaRelacao::~TelaRelacao()
{
    if (telaAguardeVista == m_aguarde.get())
        telaAguardeVista = nullptr;
}

// Both hooks capture this screen, so they must not be called after it is destroyed.
Relacao::TelaAguarde TelaRelacao::telaAguarde()
{
    Relacao::TelaAguarde tela;
    tela.cria = [this](const QString& legenda) {
        // A second call without destroi() in between deletes the previous window; the global is
        // then moved to the new one below.
        m_aguarde = std::make_unique<TelaAguardeVista>(this);
        m_aguarde->m_progresso->setMaximum(1);
        if (!legenda.isEmpty())
            m_aguarde->setCaptionText(legenda);
        telaAguardeVista = m_aguarde.get();
        m_aguarde->show();
    };
    tela.destroi = [this] {
        // The global is cleared before the window is deleted, so it never points to a dead object.
        // Calling this with no window open does nothing.
        if (telaAguardeVista == m_aguarde.get())
            telaAguardeVista = nullptr;
        m_aguarde.reset();
    };
    return tela;
}

// The grid comes back without a dataset; the caller attaches one with setDataSet().
GradeRelacao* TelaRelacao::grade(const QString& nome, const QString& campoJuv, const QVector<DbGridColumn>& colunas,
                                 QWidget* parent)
{
    auto* g = new GradeRelacao(campoJuv, parent);
    g->setObjectName(nome);
    g->setColumns(colunas);
    return g;
}

void TelaRelacao::menuLimpar(GradeRelacao* grade, const QString& nomeCampo, const std::function<void()>& campo,
                             const std::function<void()>& todos)
{
    auto* limparCampo = new QAction(QStringLiteral("Limpar Apenas Este Campo"), grade);
    limparCampo->setObjectName(nomeCampo);
    auto* separador = new QAction(grade);
    separador->setSeparator(true);
    auto* limparTodos = new QAction(QStringLiteral("LIMPAR TODOS "), grade);
    limparTodos->setObjectName(QStringLiteral("LimparTodos1"));
    // With ActionsContextMenu, Qt builds the pop-up from the widget's own actions in the order
    // they are added, so no QMenu is needed.
    grade->addActions({limparCampo, separador, limparTodos});
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(limparCampo, &QAction::triggered, grade, campo);
    connect(limparTodos, &QAction::triggered, grade, todos);
}

QPlainTextEdit* TelaRelacao::memo(const QString& nome, const QString& texto, QWidget* parent)
{
    auto* m = new QPlainTextEdit(texto, parent);
    m->setObjectName(nome);
    m->setReadOnly(true);
    // Tab stops are eight digits apart, so descriptions after a tab line up as long as the codes
    // are narrower than that. With digits 6 pixels wide, the stop falls at 48.
    m->setTabStopDistance(m->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
    QPalette cores = m->palette();
    cores.setColor(QPalette::Base, cores.color(QPalette::ToolTipBase));
    m->setPalette(cores);
    return m;
}

QLabel* TelaRelacao::rotuloLayout(const QString& nome, const QString& texto, const QString& caminho, QWidget* parent)
{
    // The "#" is only a placeholder that makes the text a link; the real path travels in the
    // lambda. Escaping keeps characters such as & or < in the text from being read as markup.
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto.toHtmlEscaped()), parent);
    l->setObjectName(nome);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(l, &QLabel::linkActivated, l, [caminho] { Relacao::abreLayout(caminho); });
    return l;
}

void TelaRelacao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored, and must not run formShow() again.
    if (!event->spontaneous())
        formShow();
}

// Ignoring the event is what keeps the window open. Exits through done() do not pass here, so
// their handlers must ask for themselves.
void TelaRelacao::closeEvent(QCloseEvent* event)
{
    if (podeFecharJanela())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TelaRelacao::keyPressEvent(QKeyEvent* event)
{
    // Esc presses the exit button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Esc would call reject() and hide the screen without asking
        // about pending data; the click takes the same path as the exit button.
        m_btnSair->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
