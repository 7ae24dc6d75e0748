#pragma once

#include "annexes/engine/Regra.h"

#include <QSet>
#include <QVariantMap>

#include <map>
#include <tuple>

class FbDatabase;
class FbTransaction;

// One run of annexes: whoever runs them (the court-file generator for every annex of its files, a
// module run alone for itself) creates one and hands it down in the request. It holds the movements
// its rules read, grouped by the database by the columns the rules test, within their window, and
// only those the rules admit: one reading per database, origin and window, shared by every annex of
// the run whose terms it covers. A rule's value comes from the readings; a term no reading covers
// runs its own statement.
class ExecucaoAnexos
{
public:
    // Reads, in `tr` (a snapshot of `db`), the grouped movements the terms of `regras` need that no
    // reading of the run covers yet: for each origin and window, one statement that groups the rows
    // passing any of the terms' conditions by every column they test.
    void prepara(FbDatabase& db, FbTransaction& tr, const QVector<regras::Regra>& regras);
    // The values of `regra` by name in upper case, each a NUMERIC(18,2) (Decimal) as its statement
    // gives it: from the readings of `db` where they cover a term, else from the term's statement in
    // `tr`.
    QVariantMap valores(FbDatabase& db, FbTransaction& tr, const regras::Regra& regra);
    // How many statements the run has read movements with (readings and terms read alone).
    int leituras() const { return m_leituras; }

private:
    struct Agrupada
    {
        QVector<regras::Coluna> colunas; // the columns of each row, in this order
        bool todas = false;              // read every row of the origin and window
        QSet<QString> admitidas;         // else the conditions (chave()) whose rows it read
        QVector<QVector<QVariant>> linhas;
        QVector<qint64> centavos; // each row's sum
        bool cobre(const regras::Parcela& parcela) const;
    };
    using Chave = std::tuple<FbDatabase*, int, QDate>;
    Chave chave(FbDatabase& db, const regras::Parcela& parcela, const QDate& ate) const;
    qint64 soma(const Agrupada& a, const regras::Parcela& parcela) const;

    std::map<Chave, QVector<Agrupada>> m_agrupadas;
    int m_leituras = 0;
};
