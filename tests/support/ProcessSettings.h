#pragma once

#include <QByteArray>
#include <QLocale>

#include <functional>
#include <utility>
#include <vector>

// Undoes, when it goes, what a test changed of the settings the whole process shares: environment
// variables, the default locale, process-wide variables and anything else handed an undo step. The
// changes are undone last first, so two changes of one setting end with the value before both, and
// a test that fails half-way leaves nothing behind for the next.
class ProcessSettings
{
public:
    ProcessSettings() = default;
    ~ProcessSettings()
    {
        for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo)
            (*undo)();
    }
    ProcessSettings(const ProcessSettings&) = delete;
    ProcessSettings& operator=(const ProcessSettings&) = delete;

    void setEnvironment(const char* name, const QByteArray& value)
    {
        keepEnvironment(name);
        qputenv(name, value);
    }
    void unsetEnvironment(const char* name)
    {
        keepEnvironment(name);
        qunsetenv(name);
    }
    void setDefaultLocale(const QLocale& locale)
    {
        undoWith([previous = QLocale()] { QLocale::setDefault(previous); });
        QLocale::setDefault(locale);
    }
    // A process-wide variable of the program (anoExercicio, say).
    template <class T, class U> void set(T& variable, U&& value)
    {
        undoWith([&variable, previous = variable] { variable = previous; });
        variable = std::forward<U>(value);
    }
    // Runs `undo` when the settings go, before the undo steps given earlier.
    void undoWith(std::function<void()> undo) { m_undo.push_back(std::move(undo)); }

private:
    void keepEnvironment(const char* name)
    {
        if (qEnvironmentVariableIsSet(name))
            undoWith([name, previous = qgetenv(name)] { qputenv(name, previous); });
        else
            undoWith([name] { qunsetenv(name); });
    }

    std::vector<std::function<void()>> m_undo;
};
