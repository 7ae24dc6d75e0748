#pragma once

#include "export/xml/GeradorXml.h"

// The PPA document ("PPA.XML", kind 1): every program of the multi-year plan marked for it, with
// its objective, public, period, the plan's goals for the exercise as indicators and its actions.
// Actions whose function or subfunction the court does not know are written as they are and
// logged in "log_erro_PPA.dat"; so are programs without the plan's dates.
class XmlPpa : public GeradorXml
{
    Q_OBJECT

public:
    XmlPpa(QObject* owner, SqlConnection& conexao);

    // Returns "PPA.XML". Database errors end it (the earlier document is then left as it was).
    QString geraPpaXml();
    QString gera() override { return geraPpaXml(); }

    // Whether the court's tables hold the code (compared without surrounding blanks; an empty
    // code is never valid).
    static bool funcaoValida(const QString& funcao);
    static bool subfuncaoValida(const QString& subfuncao);
};
