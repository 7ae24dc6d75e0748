#pragma once

#include <QDate>
#include <QString>

// Why a bimonthly annex module cannot run for the period it was created with: a bimester other than
// "1" .. "6", or no last day. Empty when both are valid. nomeAnexo names the annex ("ANEXO VII -
// RREO").
QString recusaPeriodoBimestral(const QString& nomeAnexo, const QString& bimestre, const QDate& dataFim);
