#pragma once

#include "platform/ComandoTela.h"
#include "support/ScopedSeam.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

// The recorded screen of the registrations' tests. It logs every command as "KIND:COMMAND control
// [value]", keeps each control's enabled state and caption or text as a screen would (so PEGA_ENABLED
// answers what HABILITA or HABILITAR set, controls starting enabled, and PEGA_TEXTO what RENOMEIA,
// RENOMEAR, ATRIBUIR, LIMPAR or the test set) and runs the handler a test sets for a CLICK.
// Installs itself on construction and puts the previous backend back on destruction.
class TelaGravada final : public ComandoTela::Backend
{
public:
    TelaGravada() : m_instalada(*this) {}

    void executa(const QString& tipo, const QString& comando, QVariant& retorno, const QVariant& valor,
                 QObject* controle) override
    {
        const QString nome = controle->objectName();
        gravados << tipo + QLatin1Char(':') + comando + QLatin1Char(' ') + nome +
                        (valor.isValid() ? QLatin1Char(' ') + valor.toString() : QString());
        if (comando == QLatin1String("HABILITA") || comando == QLatin1String("HABILITAR"))
            habilitado[nome] = valor.toBool();
        else if (comando == QLatin1String("PEGA_ENABLED"))
            retorno = habilitado.value(nome, true);
        else if (comando == QLatin1String("RENOMEIA") || comando == QLatin1String("RENOMEAR") ||
                 comando == QLatin1String("ATRIBUIR"))
            texto[nome] = valor.toString();
        else if (comando == QLatin1String("LIMPAR"))
            texto[nome].clear();
        else if (comando == QLatin1String("PEGA_TEXTO"))
            retorno = texto.value(nome).trimmed();
        else if (comando == QLatin1String("CLICK") && cliques.contains(nome))
            cliques[nome]();
    }

    // A control of the screen: a plain object under the form's component name.
    QObject* controle(const QString& nome)
    {
        auto* c = new QObject(&m_controles);
        c->setObjectName(nome);
        return c;
    }

    QStringList gravados;
    QHash<QString, bool> habilitado;
    QHash<QString, QString> texto;
    QHash<QString, std::function<void()>> cliques;

private:
    QObject m_controles;
    ScopedSeam<ComandoTela::Backend> m_instalada;
};
