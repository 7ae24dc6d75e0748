#pragma once

#include <QString>
#include <stdexcept>

// A failure of the XML writers and of the court documents: a writer call out of order, a file that
// cannot be written, an entity without its court code. The text is the message the user sees.
class ErroXml : public std::runtime_error
{
public:
    explicit ErroXml(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};
