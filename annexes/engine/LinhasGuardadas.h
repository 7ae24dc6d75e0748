#pragma once

#include <QVariant>
#include <QtGlobal>

#include <vector>

class FbStatement;

// The rows of a statement's result kept for a while after the statement is gone, in typed columns
// instead of a QVariant for each value: whole numbers, NUMERIC/DECIMAL as their scaled integers, dates
// as Julian days, each with a null flag, and texts (and any other type) as an index into the column's
// distinct values, a text met again sharing the first one's. The values handed out are those
// FbStatement::value() gave, types and nulls included; an amount keeps its scale, so it is exact.
class LinhasGuardadas
{
public:
    LinhasGuardadas() = default;
    // Every row `q` has still to give: `q` is executed and its rows not yet fetched; it is read to
    // its end. Throws FbError when fetching fails.
    explicit LinhasGuardadas(FbStatement& q);

    int linhas() const { return m_linhas; }
    int colunas() const { return int(m_colunas.size()); }
    // The value of a row's column as the statement gave it; an invalid QVariant for a null.
    QVariant valor(int linha, int coluna) const;

private:
    struct Coluna
    {
        enum class Tipo { Inteiro, Longo, Decimal, Data, Distintos };
        Tipo tipo = Tipo::Distintos;
        int escala = 0;
        // By row: the number, scaled integer or Julian day, or the index into `distintos`.
        std::vector<qint64> numeros;
        std::vector<bool> nulos;
        QVariantList distintos;
    };
    std::vector<Coluna> m_colunas;
    int m_linhas = 0;
};
