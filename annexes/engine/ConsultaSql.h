#pragma once

#include <QString>
#include <QVariantList>

// A statement and the values bound to its parameters, in their order: nothing read from the data
// or typed by a user is ever part of the text.
struct ConsultaSql
{
    QString sql;
    QVariantList valores;
};
