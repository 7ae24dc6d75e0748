/*
 * Keeps pairs in a list searched from the front, so add() may create duplicates and the first
 * match wins.
 */
#include "analytics/NameValueList.h"

int NameValueList::indexOf(const QString& name) const
{
    for (int i = 0; i < m_pairs.size(); ++i)
        if (m_pairs.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void NameValueList::setValue(const QString& name, const QString& value)
{
    const int i = indexOf(name);
    if (value.isEmpty()) {
        // Only the first match goes: a second pair of that name, made by add(), stays and is what
        // value() finds next.
        if (i >= 0)
            m_pairs.removeAt(i);
    } else if (i >= 0) {
        // The pair keeps its position and the spelling of its name.
        m_pairs[i].second = value;
    } else {
        m_pairs.append({name, value});
    }
}

void NameValueList::add(const QString& name, const QString& value)
{
    m_pairs.append({name, value});
}

QString NameValueList::value(const QString& name) const
{
    const int i = indexOf(name);
    return i >= 0 ? m_pairs.at(i).second : QString();
}
