#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class ClientDataSet;

// The columns that place a stored row of an annex table in its period (month and year, bimester,
// layout, entity type...), declared once by the module: the engine writes them into every line it
// inserts and derives from them the condition that finds the period's rows, for the delete before
// storing, the test for a stored period and the lock that keeps two runs of one period apart. So the
// rows a run deletes are always the rows it stores.
class ChavePeriodo
{
public:
    // Rows whose `coluna` equals `valor`; a null value is stored null and found with IS NULL.
    ChavePeriodo& coluna(const QString& coluna, const QVariant& valor);
    // Like coluna(), but a stored null counts as `padrao`: COALESCE(coluna, padrao) = valor.
    ChavePeriodo& colunaComPadrao(const QString& coluna, const QVariant& valor, const QVariant& padrao);
    // A further condition, text of the program's own, that leaves rows of another origin out of the
    // period (rows typed in by another screen); it is not written into the lines.
    ChavePeriodo& exceto(const QString& condicao);

    // "MES = ? AND ANO = ? ..." with its values in order.
    QString condicao() const;
    QVariantList valores() const;
    // The period written out, "MES=12;ANO=2020;LAYOUT_STN=S": it names the period's lock.
    QString identificacao() const;
    // Writes the period's columns into the current row of `linhas` (in edit or insert state).
    void preenche(ClientDataSet& linhas) const;

private:
    struct Coluna
    {
        QString nome;
        QVariant valor;
        QVariant padrao; // invalid: no COALESCE
    };
    QVector<Coluna> m_colunas;
    QStringList m_excecoes;
};
