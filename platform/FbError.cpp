/*
 * Keeps the text twice: as UTF-8 for what(), unchanged for text().
 */
#include "platform/FbError.h"

FbError::FbError(const QString& text, QVector<long> gdsCodes, int sqlCode)
    : std::runtime_error(text.toStdString()), m_text(text), m_gdsCodes(std::move(gdsCodes)), m_sqlCode(sqlCode)
{
}
