#pragma once

#include "platform/ProcessSeam.h"

#include <QSet>
#include <QString>
#include <QVariant>

class QObject;

// The screen-command protocol. A data module never names its screen's form class: the form hands
// it references to its controls (the data module's `Tela` record) and the data module reads and
// changes them only through this dispatcher, with a control kind ("EDIT", "MASKEDIT", "DATE",
// "LABEL", "BOTAO", "COMBO", "CHECKBOX", "LIST", "RICHEDIT", "BARRA", "GRID") and a command word.
// Each data module names the pairs it speaks; any other pair changes nothing and leaves `retorno`
// as it was. The program installs the widget backend; tests drive data modules with a recording one.
class ComandoTela
{
public:
    // "KIND:COMMAND" pairs, for example {"BOTAO:HABILITA", "GRID:OPTIONS"}.
    using Pares = QSet<QString>;

    // The program installs the widget backend (Backend::install); until then one that does nothing.
    class Backend : public ProcessSeam<Backend>
    {
    public:
        virtual ~Backend() = default;
        virtual void executa(const QString& tipo, const QString& comando, QVariant& retorno, const QVariant& valor,
                             QObject* controle) = 0;
    };

    // Runs the pair on `controle` when `pares` holds it. A null control for a known pair throws
    // std::logic_error: a screen that left a reference empty fails on its first use.
    static void executa(const Pares& pares, const QString& tipo, const QString& comando, QVariant& retorno,
                        const QVariant& valor, QObject* controle);
};

template <> ComandoTela::Backend& ProcessSeam<ComandoTela::Backend>::fallback();
