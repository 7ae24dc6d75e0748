#pragma once

#include "annexes/engine/SomaDeLinhas.h"

#include <QString>
#include <QVariantMap>
#include <QVector>

// One line of an annex as its catalogue declares it. The engine appends it to the module's line set
// with every value column at 0 and the module's period and layout.
struct LinhaAnexo
{
    QVector<int> niveis;   // NIVEL_1 onwards: the outline position the report orders by
    int codigo = 0;        // the code sums and statements refer to (not written where the table has no CODIGO)
    QString descricao;     // printed text; leading blanks indent it
    QString filtro;        // "SQL" from its statement, "SOMA" from its sum list, or a keyword the module fills
    QString tipoRelatorio; // section; empty leaves TIPO_RELATORIO null
    QString tipoImpressao; // print style; empty, or a table without TIPO_IMPRESSAO, leaves it alone
    QVariantMap extras;    // further columns of the table the line sets (annex 4's plan)
};

// A sum line of a catalogue: the line `alvo` of the section receives the signed sum of the lines of
// `lista` ("9+14-") of the same section, over `colunas` (empty: the module's value columns), the list
// read as `leitura` says.
struct SomaAnexo
{
    int alvo = 0;
    QString lista;
    QString tipoRelatorio; // empty: codes are looked up among every line of the pass
    QStringList colunas;
    LeituraSoma leitura = LeituraSoma::Sinais;
};
