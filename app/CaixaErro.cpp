/*
 * Builds an error box from its texts and icon, leaving reconecta false, and shows it through the
 * current dialog seam.
 */
#include "app/CaixaErro.h"

CaixaErro CaixaErro::cria(const QString& texto, const QString& titulo, DialogSeam::Icon icone)
{
    CaixaErro c;
    c.titulo = titulo;
    c.texto = texto;
    c.icone = icone;
    return c;
}

void CaixaErro::mostra() const
{
    DialogSeam::Message m;
    m.caption = titulo;
    m.text = texto;
    m.icon = icone;
    m.buttons = DialogSeam::Ok;
    DialogSeam::current().message(m);
}
