#include "statements/RegistroImpressoes.h"

#include "platform/EventPump.h"

#include <QHash>

namespace {

QHash<QString, RegistroImpressoes::Impressao>& impressoes()
{
    static QHash<QString, RegistroImpressoes::Impressao> map;
    return map;
}

} // namespace

void RegistroImpressoes::registra(const QString& modulo, Impressao impressao)
{
    impressoes().insert(modulo, std::move(impressao));
}

void RegistroImpressoes::remove(const QString& modulo)
{
    impressoes().remove(modulo);
}

bool RegistroImpressoes::existe(const QString& modulo)
{
    return impressoes().contains(modulo);
}

bool RegistroImpressoes::imprime(const QString& modulo, const Contexto& contexto)
{
    const auto it = impressoes().constFind(modulo);
    if (it == impressoes().constEnd())
        return false;
    // A copy: the entry may register others while it runs.
    const Impressao impressao = it.value();
    // A statement reads the exercise for seconds before its preview: the windows answer meanwhile,
    // and the list takes no click until the preview is up.
    const EventPump::Scope bomba(EventPump::processWindowEvents);
    impressao(contexto);
    return true;
}
