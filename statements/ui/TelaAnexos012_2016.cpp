/*
 * Shows the statements as a list and passes each click to the module m_anexos. The row index ties
 * it all together: rows are created in the order of Anexos012_2016::itens(), and the same index
 * goes to the module's estado and clica. The constructor gives the module two callbacks, one to
 * open a screen by class name and one to show the wait form, so the module reaches the interface
 * through them. After a click has been handled, the icons of the whole list are drawn again from
 * the module's states.
 */
#include "statements/ui/TelaAnexos012_2016.h"

#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaAguardeVista.h"
#include "platform/DialogSeam.h"
#include "registrations/ui/TelaCadastro.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The row's small image (a report page), with the state image (a tick) in front of it once the row
// was handled; the separator row has neither.
QIcon imagemLinha(bool imagem, int estado)
{
    // The 36 pixels hold two 16-pixel images with a gap of 4: the tick at 0 and the page at 20. A
    // row without a tick keeps that space empty, so the pages stay aligned.
    QPixmap pixmap(36, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (estado == 0)
        p.drawPixmap(0, 0, QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    if (imagem)
        p.drawPixmap(20, 0, QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    return QIcon(pixmap);
}

// Shows the please-wait form as the report modules expect it, in the process-wide telaAguardeVista.
QObject* mostraAguarde()
{
    // The form has no parent and nothing here deletes it, so ending it is left to whoever receives
    // the returned pointer.
    auto* aguarde = new TelaAguardeVista(nullptr);
    telaAguardeVista = aguarde;
    // A newer wait form may have taken over the global pointer by then, so it is cleared only if
    // it still names this one. The captured pointer is only compared, as the form is already being
    // destroyed when the signal arrives.
    QObject::connect(aguarde, &QObject::destroyed, [aguarde] {
        if (telaAguardeVista == aguarde)
            telaAguardeVista = nullptr;
    });
    aguarde->show();
    aguarde->setWindowTitle(QStringLiteral("Gerando relatório.... "));
    // repaint() draws at once, whereas update() would wait for an event loop that may not run
    // while the report is prepared.
    aguarde->m_imagemFundo->repaint();
    return aguarde;
}

} // namespace

TelaAnexos012_2016::TelaAnexos012_2016(const ContextoAnexos012_2016& contexto, QWidget* parent)
    : TrackedForm(parent), m_anexos(contexto)
{
    setObjectName(QStringLiteral("FrmAnexos012_2016"));
    setWindowTitle(QStringLiteral("Demonstrativos da Resolução 012/2016"));
    // An unknown class name gives false and opens nothing. Otherwise the result is true however
    // the screen was closed, and the unique_ptr frees the screen once the modal call returns.
    m_anexos.abreTela = [](const QString& classe) {
        std::unique_ptr<QWidget> tela(RegistroTelas::cria(classe));
        if (!tela)
            return false;
        DialogSeam::current().execModal(tela.get());
        return true;
    };
    m_anexos.mostraAguarde = mostraAguarde;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pnTitulo = TelaCadastro::criaTitulo(QStringLiteral("  Demonstrativos da Resolução 012/2016"), this);
    layout->addWidget(m_pnTitulo);

    m_lstMensais = new QTreeWidget(this);
    m_lstMensais->setObjectName(QStringLiteral("lstMensais"));
    m_lstMensais->setColumnCount(2);
    m_lstMensais->setHeaderLabels({QStringLiteral("DEMONSTRATIVO"), QStringLiteral("DESCRIÇÃO DO DEMONSTRATIVO")});
    m_lstMensais->header()->setSectionsClickable(false);
    m_lstMensais->header()->setSectionsMovable(false);
    m_lstMensais->header()->setStretchLastSection(false);
    m_lstMensais->setColumnWidth(0, 150);
    m_lstMensais->setColumnWidth(1, 600);
    m_lstMensais->setRootIsDecorated(false);
    m_lstMensais->setItemsExpandable(false);
    m_lstMensais->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstMensais->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstMensais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstMensais->setMouseTracking(true);
    m_lstMensais->viewport()->setCursor(Qt::PointingHandCursor);
    m_lstMensais->setIconSize(QSize(36, 16));
    m_lstMensais->setFont(QFont(QStringLiteral("Courier New")));
    // Rows must keep the order of itens(), because their position is used as the item index;
    // sorting the list would break that link.
    for (const Anexos012_2016::Item& i : Anexos012_2016::itens()) {
        auto* item = new QTreeWidgetItem(m_lstMensais, {i.demonstrativo, i.descricao});
        item->setData(0, kEstadoRole, -1);
    }
    mostraEstados();
    m_lstMensais->viewport()->installEventFilter(this);
    // clicked is emitted only for a valid row, which is why the empty area needs the event filter.
    connect(m_lstMensais, &QTreeWidget::clicked, this, &TelaAnexos012_2016::lstMensaisClick);
    layout->addWidget(m_lstMensais, 1);

    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(6, 6, 6, 6);
    rodape->addStretch();
    m_fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    m_fechar->setObjectName(QStringLiteral("fechar"));
    m_fechar->setAutoDefault(false);
    rodape->addWidget(m_fechar);
    layout->addLayout(rodape);
    connect(m_fechar, &QPushButton::clicked, this, &TelaAnexos012_2016::fecharClick);
}

// Refreshes every row, not just the clicked one, from the module's current states. A row with an
// action and state 0 gets tick and page, one with state -1 only the page, and one whose action is
// Nada no page.
void TelaAnexos012_2016::mostraEstados()
{
    for (int i = 0; i < m_lstMensais->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_lstMensais->topLevelItem(i);
        const int estado = m_anexos.estado(i);
        item->setData(0, kEstadoRole, estado);
        item->setIcon(0, imagemLinha(Anexos012_2016::itens().at(i).acao != Anexos012_2016::Acao::Nada, estado));
    }
}

void TelaAnexos012_2016::lstMensaisClick()
{
    const QList<QTreeWidgetItem*> selecionados = m_lstMensais->selectedItems();
    // With no row selected the index is -1, and the module is still called with it.
    const int indice = selecionados.isEmpty() ? -1 : m_lstMensais->indexOfTopLevelItem(selecionados.first());
    m_anexos.clica(indice);
    mostraEstados();
}

void TelaAnexos012_2016::fecharClick()
{
    close();
}

bool TelaAnexos012_2016::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the empty area of the list counts too, with nothing selected; a click on a row
    // arrives through the list's clicked signal.
    if (watched == m_lstMensais->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The filter sits on the viewport because that is where the mouse events arrive, and their
        // positions are already in the coordinates indexAt expects.
        const auto* clique = static_cast<QMouseEvent*>(event);
        if (clique->button() == Qt::LeftButton && !m_lstMensais->indexAt(clique->position().toPoint()).isValid()) {
            // The selection has to be cleared before the handler runs, since the handler reads it:
            // otherwise the previously selected row would be run again instead of passing -1.
            m_lstMensais->clearSelection();
            m_lstMensais->setCurrentItem(nullptr);
            lstMensaisClick();
        }
    }
    return TrackedForm::eventFilter(watched, event);
}

void TelaAnexos012_2016::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc goes through the button, so it takes the same path as a mouse click and has no
        // effect while the button is disabled.
        m_fechar->click();
        return;
    }
    TrackedForm::keyPressEvent(event);
}
