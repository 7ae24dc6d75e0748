#pragma once

#include "platform/DialogSeam.h"

#include <QString>

// A message box of the error translation: caption, text (lines joined with CR) and icon.
struct CaixaErro
{
    QString titulo = QStringLiteral("Atenção");
    QString texto;
    DialogSeam::Icon icone = DialogSeam::Information;
    // The connection seems lost ("UNABLE TO COMPLETE"): try to reconnect after the box.
    bool reconecta = false;

    static CaixaErro cria(const QString& texto, const QString& titulo = QStringLiteral("Atenção"),
                          DialogSeam::Icon icone = DialogSeam::Information);
    // Shows the box with an OK button through the dialog seam.
    void mostra() const;
};
