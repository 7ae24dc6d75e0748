#include "statements/RegistroImpressoes.h"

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
    impressao(contexto);
    return true;
}
