/*
 * Maps class names to factories in one table that is built on first use, so registering is
 * possible even during static initialisation.
 */
#include "app/ui/RegistroTelas.h"

#include <QHash>

namespace {

QHash<QString, RegistroTelas::Fabrica>& telas()
{
    static QHash<QString, RegistroTelas::Fabrica> map;
    return map;
}

} // namespace

void RegistroTelas::registra(const QString& classe, Fabrica fabrica)
{
    // Registering a name again replaces its earlier factory.
    telas().insert(classe, std::move(fabrica));
}

bool RegistroTelas::existe(const QString& classe)
{
    return telas().contains(classe);
}

QWidget* RegistroTelas::cria(const QString& classe)
{
    const auto it = telas().constFind(classe);
    return it == telas().constEnd() ? nullptr : it.value()();
}
