/*
 * Collects period columns through chained calls and turns the one list into a WHERE text, its
 * bound values, a readable name and the fields of a row. The declaration order shows in the text,
 * the values and the name, so condicao and valores must walk m_colunas alike.
 */
#include "annexes/engine/ChavePeriodo.h"

#include "platform/ClientDataSet.h"

ChavePeriodo& ChavePeriodo::coluna(const QString& coluna, const QVariant& valor)
{
    m_colunas.append({coluna, valor, QVariant()});
    return *this;
}

ChavePeriodo& ChavePeriodo::colunaComPadrao(const QString& coluna, const QVariant& valor, const QVariant& padrao)
{
    m_colunas.append({coluna, valor, padrao});
    return *this;
}

ChavePeriodo& ChavePeriodo::exceto(const QString& condicao)
{
    m_excecoes.append(condicao);
    return *this;
}

QString ChavePeriodo::condicao() const
{
    QStringList partes;
    for (const Coluna& c : m_colunas) {
        if (c.valor.isNull())
            partes << c.nome + QStringLiteral(" IS NULL");
        else if (c.padrao.isValid())
            partes << QStringLiteral("COALESCE(%1, ?) = ?").arg(c.nome);
        else
            partes << c.nome + QStringLiteral(" = ?");
    }
    for (const QString& e : m_excecoes)
        partes << QLatin1Char('(') + e + QLatin1Char(')');
    return partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" AND "));
}

// The values must match the marks of condicao one for one: none for a null column, two for one
// with a default, the default first. MES 12 and LAYOUT_STN 'S' with default 'N' give "MES = ? AND
// COALESCE(LAYOUT_STN, ?) = ?" and 12, N, S.
QVariantList ChavePeriodo::valores() const
{
    QVariantList v;
    for (const Coluna& c : m_colunas) {
        if (c.valor.isNull())
            continue;
        if (c.padrao.isValid())
            v << c.padrao;
        v << c.valor;
    }
    return v;
}

QString ChavePeriodo::identificacao() const
{
    QStringList partes;
    for (const Coluna& c : m_colunas)
        partes << c.nome + QLatin1Char('=') + (c.valor.isNull() ? QStringLiteral("NULL") : c.valor.toString());
    return partes.join(QLatin1Char(';'));
}

void ChavePeriodo::preenche(ClientDataSet& linhas) const
{
    for (const Coluna& c : m_colunas)
        linhas.field(c.nome).setValue(c.valor);
}
