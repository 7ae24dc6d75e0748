#pragma once

#include <QString>
#include <QVector>
#include <stdexcept>

// "Database already opened with engine instance, incompatible with current": a file another
// process of this machine holds open with the embedded engine.
inline constexpr long kGdsAbertoPorOutroProcesso = 335545107;

// A failure reported by Firebird: the GDS codes of the status vector (335544xxx), the SQLCODE
// and the formatted text the client library gives. Every call of the access layer that fails
// throws one; an error while fetching is never taken for the end of the data.
class FbError : public std::runtime_error
{
public:
    FbError(const QString& text, QVector<long> gdsCodes = {}, int sqlCode = 0);

    const QString& text() const { return m_text; }
    const QVector<long>& gdsCodes() const { return m_gdsCodes; }
    bool hasGdsCode(long code) const { return m_gdsCodes.contains(code); }
    int sqlCode() const { return m_sqlCode; }

private:
    QString m_text;
    QVector<long> m_gdsCodes;
    int m_sqlCode = 0;
};
