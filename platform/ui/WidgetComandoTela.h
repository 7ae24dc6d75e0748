#pragma once

#include "platform/ComandoTela.h"

// The screen-command backend over Qt widgets: line edits (plain and masked), date edits, labels,
// buttons, combo boxes, check boxes, lists, rich-text editors, progress bars and grids (item views).
// "RICHEDIT" "CARREGA" takes a document's bytes (rich text or plain text, see RtfText) and shows its
// text; "TRANSFERE" gives the text back with CR LF between paragraphs.
class WidgetComandoTela final : public ComandoTela::Backend
{
public:
    void executa(const QString& tipo, const QString& comando, QVariant& retorno, const QVariant& valor,
                 QObject* controle) override;
};
