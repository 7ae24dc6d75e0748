/*
 * Keeps one message both as what() in UTF-8 and as QString.
 */
#include "platform/DataSetError.h"

DataSetError::DataSetError(const QString& text, QVector<long> gdsCodes)
    : std::runtime_error(text.toStdString()), m_text(text), m_gdsCodes(std::move(gdsCodes))
{
}
