#include "app/TrataErros.h"

#include <QCoreApplication>

QString TituloMensagem(TipoMensagem Tipo)
{
    switch (Tipo) {
    case TipoMensagem::Aviso:
        return QStringLiteral("Aviso");
    case TipoMensagem::Erro:
        return QStringLiteral("Erro");
    case TipoMensagem::Informacao:
        return QStringLiteral("Informação");
    case TipoMensagem::Confirmacao:
        return QStringLiteral("Confirmação");
    case TipoMensagem::Personalizado:
        break;
    }
    return QCoreApplication::applicationName();
}

namespace {

DialogSeam::Icon IconeMensagem(TipoMensagem Tipo)
{
    switch (Tipo) {
    case TipoMensagem::Aviso:
        return DialogSeam::Warning;
    case TipoMensagem::Erro:
        return DialogSeam::Critical;
    case TipoMensagem::Informacao:
        return DialogSeam::Information;
    case TipoMensagem::Confirmacao:
        return DialogSeam::Question;
    case TipoMensagem::Personalizado:
        break;
    }
    return DialogSeam::NoIcon;
}

} // namespace

void MostraMensagem(const QString& Texto, TipoMensagem Tipo, int Botoes)
{
    PerguntaMensagem(Texto, Tipo, Botoes, DialogSeam::NoButton);
}

DialogSeam::Button PerguntaMensagem(const QString& Texto, TipoMensagem Tipo, int Botoes, DialogSeam::Button BotaoPadrao)
{
    DialogSeam::Message m;
    m.caption = TituloMensagem(Tipo);
    m.text = Texto;
    m.icon = IconeMensagem(Tipo);
    m.buttons = Botoes;
    m.defaultButton = BotaoPadrao;
    return DialogSeam::current().message(m);
}

void CaixaAviso(const QString& Texto, unsigned char Tipo)
{
    static const char* const titulos[] = {"Atenção", "Erro", "Informação"};
    DialogSeam::Message m;
    m.caption = Tipo < 3 ? QString::fromUtf8(titulos[Tipo]) : QString();
    m.text = Texto;
    m.icon = DialogSeam::Warning;
    m.buttons = DialogSeam::Ok;
    DialogSeam::current().message(m);
}
