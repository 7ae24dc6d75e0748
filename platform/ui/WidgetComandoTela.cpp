#include "platform/ui/WidgetComandoTela.h"

#include "platform/RtfText.h"
#include "platform/ui/DbGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QString shownText(QObject* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return e->displayText();
    if (auto* l = qobject_cast<QLabel*>(control))
        return l->text();
    if (auto* c = qobject_cast<QComboBox*>(control))
        return c->currentText();
    // Date edits and other controls of our own expose their shown text as "text".
    return control->property("text").toString();
}

void setText(QObject* control, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setText(text);
        l->repaint();
    } else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else
        control->setProperty("text", text);
}

int selectedIndex(QObject* control)
{
    if (auto* c = qobject_cast<QComboBox*>(control))
        return c->currentIndex();
    if (auto* l = qobject_cast<QListWidget*>(control))
        return l->currentRow();
    if (auto* v = qobject_cast<QAbstractItemView*>(control))
        return v->currentIndex().isValid() ? v->currentIndex().row() : -1;
    return -1;
}

// 1 gives the editing set, any other value the browsing set of whole read-only rows.
void setGridOptions(QAbstractItemView* grid, bool editing)
{
    if (auto* dbGrid = qobject_cast<DbGrid*>(grid)) {
        dbGrid->setOptions(editing ? DbGrid::editingOptions() : DbGrid::browseOptions());
        return;
    }
    grid->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(editing ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    grid->setTabKeyNavigation(true);
    if (auto* table = qobject_cast<QTableView*>(grid)) {
        table->setShowGrid(true);
        table->horizontalHeader()->setVisible(true);
        table->verticalHeader()->setVisible(true);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    }
}

// A bar whose maximum is 0 is drawn by Qt as a busy animation; an empty bar is shown as 0 of 1,
// with the maximum the commands count on kept beside it.
const char* const kBarMaximum = "barMaximum";

int barMaximum(const QProgressBar* bar)
{
    const QVariant kept = bar->property(kBarMaximum);
    return kept.isValid() ? kept.toInt() : bar->maximum();
}

void setBarMaximum(QProgressBar* bar, int maximum)
{
    bar->setProperty(kBarMaximum, maximum);
    bar->setMaximum(qMax(1, maximum));
}

} // namespace

void WidgetComandoTela::executa(const QString& tipo, const QString& comando, QVariant& retorno, const QVariant& valor,
                                QObject* controle)
{
    auto* widget = qobject_cast<QWidget*>(controle);

    if (comando == QLatin1String("PEGA_TEXTO")) {
        retorno = shownText(controle).trimmed();
    } else if (comando == QLatin1String("ATRIBUI") || comando == QLatin1String("ATRIBUIR") ||
               comando == QLatin1String("RENOMEIA") || comando == QLatin1String("RENOMEAR")) {
        setText(controle, valor.toString());
    } else if (comando == QLatin1String("LIMPAR") || comando == QLatin1String("LIMPA")) {
        setText(controle, QString());
    } else if (comando == QLatin1String("FOCO")) {
        if (widget)
            widget->setFocus();
    } else if (comando == QLatin1String("HABILITA") || comando == QLatin1String("HABILITAR")) {
        if (widget)
            widget->setEnabled(valor.toBool());
    } else if (comando == QLatin1String("PEGA_ENABLED")) {
        retorno = widget ? widget->isEnabled() : false;
    } else if (comando == QLatin1String("CLICK")) {
        // The button's handler runs also when the button is disabled (click() would ignore it).
        if (auto* b = qobject_cast<QAbstractButton*>(controle)) {
            if (b->isEnabled())
                b->click();
            else
                emit b->clicked(b->isChecked());
        }
    } else if (comando == QLatin1String("PEGA_INDEX")) {
        retorno = selectedIndex(controle);
    } else if (comando == QLatin1String("MUDAR")) {
        if (auto* c = qobject_cast<QComboBox*>(controle))
            c->setCurrentIndex(valor.toInt());
    } else if (comando == QLatin1String("PEGA_CHECK")) {
        if (auto* b = qobject_cast<QAbstractButton*>(controle))
            retorno = b->isChecked();
    } else if (tipo == QLatin1String("RICHEDIT")) {
        auto* editor = qobject_cast<QTextEdit*>(controle);
        if (!editor)
            return;
        if (comando == QLatin1String("CARREGA")) {
            // The value holds a document's bytes: rich text is shown as its plain text.
            QString texto = RtfText::toPlainText(valor.toByteArray());
            texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            editor->setPlainText(texto);
        } else if (comando == QLatin1String("TRANSFERE")) {
            // As a rich-text edit gives its text: CR LF between paragraphs, every other character kept.
            QString texto = editor->document()->toRawText();
            texto.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
            texto.replace(QChar::LineSeparator, QLatin1String("\r\n"));
            retorno = texto;
        }
    } else if (tipo == QLatin1String("BARRA")) {
        auto* bar = qobject_cast<QProgressBar*>(controle);
        if (!bar)
            return;
        if (comando == QLatin1String("INC"))
            bar->setValue(bar->value() < bar->minimum() ? bar->minimum() + 1 : bar->value() + 1);
        else if (comando == QLatin1String("INC_MAX"))
            setBarMaximum(bar, barMaximum(bar) + 1);
        else if (comando == QLatin1String("MAX")) {
            setBarMaximum(bar, valor.toInt());
            bar->setValue(0);
        } else if (comando == QLatin1String("ZERAR")) {
            setBarMaximum(bar, 0);
            bar->setValue(0);
        } else if (comando == QLatin1String("ZERAR_P"))
            bar->setValue(0);
    } else if (tipo == QLatin1String("GRID") && comando == QLatin1String("OPTIONS")) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(controle))
            setGridOptions(grid, valor.toInt() == 1);
    }
}
