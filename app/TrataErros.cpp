#include "app/TrataErros.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>

QString tituloMensagem(TipoMensagem tipo)
{
    switch (tipo) {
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

DialogSeam::Icon iconeMensagem(TipoMensagem tipo)
{
    switch (tipo) {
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

void mostraMensagem(const QString& texto, TipoMensagem tipo, int botoes)
{
    perguntaMensagem(texto, tipo, botoes, DialogSeam::NoButton);
}

DialogSeam::Button perguntaMensagem(const QString& texto, TipoMensagem tipo, int botoes, DialogSeam::Button botaoPadrao)
{
    DialogSeam::Message m;
    m.caption = tituloMensagem(tipo);
    m.text = texto;
    m.icon = iconeMensagem(tipo);
    m.buttons = botoes;
    m.defaultButton = botaoPadrao;
    return DialogSeam::current().message(m);
}

void caixaAviso(const QString& texto, unsigned char tipo)
{
    static const char* const titulos[] = {"Atenção", "Erro", "Informação"};
    DialogSeam::Message m;
    m.caption = tipo < 3 ? QString::fromUtf8(titulos[tipo]) : QString();
    m.text = texto;
    m.icon = DialogSeam::Warning;
    m.buttons = DialogSeam::Ok;
    DialogSeam::current().message(m);
}

void registraLog(const QString& texto)
{
    QString linha = texto;
    for (QChar& c : linha)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    // Through Qt's message handler, which writes it to standard error (and tests can expect it).
    qWarning().noquote() << QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + linha.simplified();
}
