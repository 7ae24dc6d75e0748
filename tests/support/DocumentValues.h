#pragma once

#include <QDomElement>
#include <QMap>
#include <QString>

// The value elements below `element` of one exercise ("Atual" or "Anterior") of an annual-accounts
// document, summed by their name without "valor" and the exercise.
inline QMap<QString, double> documentValues(const QDomElement& element, const QString& exercise)
{
    QMap<QString, double> values;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.tagName();
        if (name.startsWith(QLatin1String("valor")) && name.endsWith(exercise))
            values[name.mid(5, name.size() - 5 - exercise.size())] += e.text().toDouble();
        const QMap<QString, double> below = documentValues(e, exercise);
        for (auto b = below.cbegin(); b != below.cend(); ++b)
            values[b.key()] += b.value();
    }
    return values;
}

// The financial balance of an annual-accounts document (its element anexo13) as an accountant adds it
// for one exercise: the receipts (the budget revenue less its deductions, and the other receipts) less
// the payments.
inline double receiptsLessPayments(const QDomElement& anexo13, const QString& exercise)
{
    const QDomElement data = anexo13.firstChildElement(QStringLiteral("anexoDados13"));
    double balance = 0;
    for (double v : documentValues(data.firstChildElement(QStringLiteral("blocoAIngressosA13")), exercise))
        balance += v;
    const QMap<QString, double> revenue = documentValues(data.firstChildElement(QStringLiteral("blocoBA13")), exercise);
    for (auto r = revenue.cbegin(); r != revenue.cend(); ++r)
        balance += r.key().startsWith(QLatin1String("Deducao")) ? -r.value() : r.value();
    for (double v : documentValues(data.firstChildElement(QStringLiteral("blocoADispendiosA13")), exercise))
        balance -= v;
    return balance;
}
