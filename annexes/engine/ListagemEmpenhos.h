#pragma once

#include <QString>

// The commitment listing the annexes offer beside their statements, so that a user can see which
// commitments a line counted: every column of DESPES followed by the descriptions of its budget
// record, unit, supplier, nature, action, sources, links, debt, bid and purchase request.
class ListagemEmpenhos
{
public:
    // "SELECT DESPES.*, ... FROM DESPES INNER JOIN DESDIS ... WHERE ": the annex appends its
    // condition on DESPES and DESDIS.
    static QString selecao();
};
