#pragma once

#include <QString>
#include <QVector>
#include <stdexcept>

// A failure of the dataset layer: a field that does not exist, a value that does not convert to
// the field's type, a required field left empty, a malformed datapacket, a database error met
// while opening or applying. The text is the Portuguese message the user sees; when the cause was
// a database error its GDS codes travel along so that the error translation can key on them.
class DataSetError : public std::runtime_error
{
public:
    explicit DataSetError(const QString& text, QVector<long> gdsCodes = {});

    const QString& text() const { return m_text; }
    const QVector<long>& gdsCodes() const { return m_gdsCodes; }
    bool hasGdsCode(long code) const { return m_gdsCodes.contains(code); }

private:
    QString m_text;
    QVector<long> m_gdsCodes;
};

// A refusal already explained to the user (a check that showed its own message): it stops the
// operation under way and nothing shows it again. Its text is empty.
class AbortError : public DataSetError
{
public:
    AbortError() : DataSetError(QString()) {}
};
