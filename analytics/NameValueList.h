#pragma once

#include <QList>
#include <QPair>
#include <QString>

// An ordered list of name=value pairs: the shape in which a hit carries its query parameters and
// its event parameters. The order of a hit's query is the order in which its names were first set.
class NameValueList
{
public:
    using Pair = QPair<QString, QString>;

    // Replaces the value of the first pair whose name matches without regard to case, or appends a
    // new pair at the end. An empty value removes that pair instead (or adds nothing), so a
    // parameter with nothing to say is never sent.
    void setValue(const QString& name, const QString& value);
    // Appends the pair as given, also when the name is present already or the value is empty.
    void add(const QString& name, const QString& value);
    // The value of the first pair of that name (without regard to case); empty when absent.
    QString value(const QString& name) const;

    int count() const { return m_pairs.size(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const QList<Pair>& pairs() const { return m_pairs; }

private:
    int indexOf(const QString& name) const;

    QList<Pair> m_pairs;
};
