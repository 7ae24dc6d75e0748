#pragma once

#include <QString>
#include <functional>

class QWidget;

// The screens of the other subsystems, by class name. The main window opens them only through this
// registry (the executable fills it at start), so the shell never links the screens it opens; an
// action whose screen is not registered stays disabled.
namespace RegistroTelas {

using Fabrica = std::function<QWidget*()>;

void registra(const QString& classe, Fabrica fabrica);
bool existe(const QString& classe);
// A new instance of the screen, or nullptr when the class is not registered. The caller owns it.
QWidget* cria(const QString& classe);

} // namespace RegistroTelas
