#pragma once

#include "export/xml/DemonstrativosRazao.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

class SecaoContasAnuais;

// The blocks of the balance statements of the annual accounts (financial balance, balance sheet,
// patrimonial variations) as data: each block a list of lines in document order, each line its nota
// element and the value elements that copy one field of the ledger module's records. One routine
// writes them all.

// A value element and the record (type and exercise) whose field it copies.
struct ValorBloco
{
    QString elemento;
    Registro registro;
};

// A line of a block. A heading or a total has a nota element alone; an item adds its values, all of
// the line's field (none: the amount zero whatever the records hold). An item may lack its nota
// element: its values then follow the line before.
struct LinhaBloco
{
    QString nota;
    QString campo;
    QVector<ValorBloco> valores;
    // The number the nota element always carries, whatever the notes hold; 0: the section's.
    int notaFixa = 0;
    // The nota element is written with an empty text and no number.
    bool vazia = false;
    // A reducing account (accumulated depreciation, an allowance for losses, a "(-)" line of equity):
    // the ledger keeps it with the sign that takes it from its group, negative; the court's "(-)"
    // element takes its magnitude.
    bool redutora = false;
    // A line that stands as the one item of a list: the list, its item and the element that names
    // the item (written "0.00", as no record names it) before the nota element.
    QStringList lista;
    QString nome;
};

struct BlocoDemonstrativo
{
    QString elemento;
    QVector<LinhaBloco> linhas;
};
using Blocos = std::vector<BlocoDemonstrativo>;

namespace Linhas {

// A heading or total: its nota element alone.
LinhaBloco titulo(const QString& nota);
// An item of the current and previous exercise of one record type.
LinhaBloco item(const QString& nota, const QString& atual, const QString& anterior, const QString& campo,
                const QString& tipo);
// The nota element written with an empty text.
LinhaBloco vazia(const QString& elemento);

} // namespace Linhas

// The fields the blocks read from a record, in the order of their first use.
QStringList camposDe(const Blocos& blocos, const Registro& registro);

// Writes the blocks, each line's nota element with `numeroNota` (or its fixed number). A value is
// FormataCampoXML "V" of the field's text as `texto` turns it (unchanged by default), a reducing
// line's without its sign.
void escreveBlocos(const SecaoContasAnuais& secao, const Blocos& blocos, const RegistrosDemonstrativo& registros,
                   int numeroNota, const std::function<QString(const QString&)>& texto = {});
