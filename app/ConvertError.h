#pragma once

#include <QString>
#include <stdexcept>

// A text that cannot be read as the number or date a routine expects. The exception handler
// shows it as invalid input typed by the user.
class ConvertError : public std::runtime_error
{
public:
    explicit ConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};
