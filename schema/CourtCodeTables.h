#pragma once

#include <QString>

// The audit court's code tables of the demo installation: revenue and expense classifications,
// functions, subfunctions and retention types, each a client-dataset datapacket with the text
// fields Codigo (20) and Descricao (250, the description after one blank), as the court
// publishes them for the table-definition folder. The rows are a small invented extract.
class CourtCodeTables
{
public:
    // Writes JUVYK_RECEITAS_2020.XML, JUVYK_DESPESAS_2018.XML, JUVYK_FUNCAO_2016.XML,
    // JUVYK_SUBFUNCAO_2016.XML and JUVYK_RETENCAO_2016.XML into `folder` (which must exist).
    // Returns false with `error` set when a file cannot be written; no file is left half written.
    static bool write(const QString& folder, QString* error);

    // The datapacket text of one table: rows are pairs of code and description.
    static QByteArray datapacket(const QList<QPair<QString, QString>>& rows);
};
