#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Report.h"
#include "statements/RelatorioDemonstrativo.h"

#include <QString>

class SqlConnection;

// What the model reports of resolution 012/2016 printed straight from the statement list share
// (Quadro 03, Modelos 05, 06, 07, 20, 21 and 22): a connection the list sets, one client dataset
// fed by one statement, one report with a bold title over a single section, and the print that runs
// the statement and hands the report to imprimeRelatorio (a blank report when there is no row).
// Creating a module opens nothing; database errors reach the caller.
class ModeloDemonstrativo
{
public:
    virtual ~ModeloDemonstrativo();
    ModeloDemonstrativo(const ModeloDemonstrativo&) = delete;
    ModeloDemonstrativo& operator=(const ModeloDemonstrativo&) = delete;

    SqlConnection* m_conexao = nullptr; // not owned; set before printing
    ClientDataSet m_cdsRel;
    Report m_rel;

    // The statement's text as it runs (the stored one, or the one built at run time).
    QString m_sql;

protected:
    // titulos: one or two bold title lines over the section.
    ModeloDemonstrativo(const QString& nomeRelatorio, const QStringList& titulos, QPageSize::PageSizeId papel,
                        QPageLayout::Orientation orientacao);

    ReportSection& secao() { return m_rel.sections.front(); }
    // The section's rows, to give a field its leading zeros.
    RelatorioDemonstrativo::Linhas& linhas() { return static_cast<RelatorioDemonstrativo::Linhas&>(*secao().rows); }
    // Closes the dataset, gives it the connection, the statement and the parameters, opens it and
    // prints.
    void executa(const QVariantList& parametros = {}, const QStringList& nomes = {});
};
