#pragma once

#include "export/xml/GeradorXml.h"

// The budget-guidelines law document ("LDO.XML", kind 2): the programs marked for the LDO with
// their goals and actions, the fiscal risks, and the law's demonstratives kept by the planning
// module (fiscal goals, net equity, asset disposal, the own pension scheme, revenue waivers and the
// expense margin). Programs missing and risks without their measure or amount are logged in
// "log_erro_LDO.dat"; the document still gets a value in each case.
//
// Amounts are written as whole numbers of currency units (FormatoXml::unidades). The tables that
// hold several exercises (ANO) are read for the exercise's year.
class XmlLdo : public GeradorXml
{
    Q_OBJECT

public:
    XmlLdo(QObject* owner, SqlConnection& conexao);

    // Whether the imported risk and pension tables have their structure: 0 when they do, 11 when
    // LDO_RISCOS lacks its row of code 10, otherwise 7 when LDO_RPPS lacks its row of code 51.
    int verificaLdo();

    // Returns "LDO.XML". Database errors end it (the earlier document is then left as it was).
    QString geraLdoXml();
    QString gera() override { return geraLdoXml(); }
};
