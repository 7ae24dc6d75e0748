/*
 * Copies a statement's rows into typed vectors, one set for each column, and rebuilds a QVariant
 * when asked. The constructor picks each column's storage kind from its declared type, then
 * fetches to the end; valor() undoes the encoding by that same kind. The three switches over types
 * and kinds must therefore change together.
 */
#include "annexes/engine/LinhasGuardadas.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"

#include <QDate>
#include <QHash>

LinhasGuardadas::LinhasGuardadas(FbStatement& q)
{
    const QVector<FbColumn>& colunas = q.columns();
    m_colunas.resize(size_t(colunas.size()));
    for (int c = 0; c < colunas.size(); ++c) {
        Coluna& coluna = m_colunas[size_t(c)];
        switch (colunas[c].type) {
        case FbColumn::SmallInt:
        case FbColumn::Integer:
            coluna.tipo = Coluna::Tipo::Inteiro;
            break;
        case FbColumn::BigInt:
            coluna.tipo = Coluna::Tipo::Longo;
            break;
        case FbColumn::Numeric:
            coluna.tipo = Coluna::Tipo::Decimal;
            coluna.escala = colunas[c].scale;
            break;
        case FbColumn::Date:
            coluna.tipo = Coluna::Tipo::Data;
            break;
        default:
            coluna.tipo = Coluna::Tipo::Distintos;
            break;
        }
    }
    // The texts met so far by column: most repeat (a classification, a name).
    std::vector<QHash<QString, int>> textos(m_colunas.size());
    // A null still gets its entry in both vectors, so a row number indexes either of them.
    while (q.fetch()) {
        for (size_t c = 0; c < m_colunas.size(); ++c) {
            Coluna& coluna = m_colunas[c];
            qint64 numero = 0;
            bool nulo = false;
            switch (coluna.tipo) {
            case Coluna::Tipo::Inteiro:
            case Coluna::Tipo::Longo:
            case Coluna::Tipo::Decimal:
                nulo = !q.integer(int(c), numero);
                break;
            case Coluna::Tipo::Data:
                nulo = !q.julianDay(int(c), numero);
                break;
            case Coluna::Tipo::Distintos: {
                nulo = q.isNull(int(c));
                // Leaves only the inner switch: the null is recorded below and nothing enters
                // `distintos`.
                if (nulo)
                    break;
                const QVariant v = q.value(int(c));
                if (v.typeId() == QMetaType::QString) {
                    // Only strings are looked up; another type is appended for each row, repeated
                    // or not. The texts A, B, A store the indexes 0, 1, 0 and keep two values.
                    const auto achado = textos[c].constFind(v.toString());
                    if (achado != textos[c].constEnd()) {
                        numero = achado.value();
                        break;
                    }
                    // The size before the append is the index the new text is about to take.
                    textos[c].insert(v.toString(), int(coluna.distintos.size()));
                }
                numero = coluna.distintos.size();
                coluna.distintos.append(v);
                break;
            }
            }
            coluna.numeros.push_back(nulo ? 0 : numero);
            coluna.nulos.push_back(nulo);
        }
        ++m_linhas;
    }
    // No row is added after this, so the spare capacity left by growth is given back.
    for (Coluna& coluna : m_colunas) {
        coluna.numeros.shrink_to_fit();
        coluna.nulos.shrink_to_fit();
        coluna.distintos.squeeze();
    }
}

QVariant LinhasGuardadas::valor(int linha, int coluna) const
{
    const Coluna& c = m_colunas[size_t(coluna)];
    // The null flag comes first: the 0 stored for a null is also a real amount and a real index.
    if (c.nulos[size_t(linha)])
        return QVariant();
    const qint64 numero = c.numeros[size_t(linha)];
    switch (c.tipo) {
    case Coluna::Tipo::Inteiro:
        return QVariant(int(numero));
    case Coluna::Tipo::Longo:
        return QVariant(numero);
    case Coluna::Tipo::Decimal:
        return QVariant::fromValue(Decimal(numero, c.escala));
    case Coluna::Tipo::Data:
        return QDate::fromJulianDay(numero);
    case Coluna::Tipo::Distintos:
        break;
    }
    // Reached by Distintos alone, where the number is a position in the list and not a value.
    return c.distintos[qsizetype(numero)];
}
