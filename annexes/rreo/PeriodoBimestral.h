#pragma once

#include <QDate>
#include <QString>

// The period a bimonthly annex module is created with, checked before its run: the bimester "1" ..
// "6" and the period's last day as "dd.mm.yyyy". The modules' statements are built from the date
// read here, never from the text they were given.
struct PeriodoBimestral
{
    QDate fim;
    QString recusa; // empty when both are valid; else the text the run is refused with

    // nomeAnexo names the annex in the refusal ("ANEXO VII").
    static PeriodoBimestral le(const QString& nomeAnexo, const QString& bimestre, const QString& dataFim);
};
