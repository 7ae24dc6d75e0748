#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

class FbDatabase;
class TestDatabase;

// The values of one row, column by column in the order given. A column given an invalid QVariant
// (`TableSeed::omit`) is left out of the statement, so that the schema's default, or NULL, applies.
using Columns = std::vector<std::pair<QString, QVariant>>;

// Seeds the tables the tests share: the client row, the entities, the revenue and expense sheets of
// the budget and the movements on them. Each call inserts one row with its values bound, in a
// transaction of its own that it commits. The rows start from the defaults each call names; a test
// overrides a column by name, leaves one out with `omit`, or adds one the defaults do not name.
// Column names come from the test's own text, never from data.
class TableSeed
{
public:
    explicit TableSeed(FbDatabase& db) : m_db(db) {}
    explicit TableSeed(TestDatabase& base);

    // The value that leaves a column out of the row.
    static inline const QVariant omit = QVariant();
    // The value that stores NULL in a column, whatever default the schema gives it.
    static inline const QVariant null = QVariant(QMetaType::fromType<QString>());

    // CADCLI: CGC '00.000.000/0001-00', CLNT1 'Prefeitura de Teste', MEXER '2020' (the year, as
    // text), EST 'SP', EMPRESA 1.
    TableSeed& client(const Columns& changes = {});
    // TABEMPRESA: the entity `empresa` named `nome`, with the columns given (TIPO, codes...).
    TableSeed& entity(int empresa, const QString& nome, const Columns& more = {});
    // RECDIS: revenue sheet `ficha` of nature `codre`: EMPRESA 1, TOTOR 0, EXTRA 'N'.
    TableSeed& revenueSheet(int ficha, const QString& codre, const Columns& changes = {});
    // DESDIS: expense sheet `ficha`: EMPRESA 1, DOTAC 0, EXTRA 'N'.
    TableSeed& expenseSheet(int ficha, const Columns& changes = {});
    // RECEIT: a collection of `valor` on revenue sheet `ficha` on `dia`.
    TableSeed& collection(int ficha, const QVariant& dia, const QVariant& valor, const Columns& more = {});
    // DESPES: commitment `pkemp` of `valor` on expense sheet `ficha` on `dia`.
    TableSeed& commitment(int pkemp, int ficha, const QVariant& dia, const QVariant& valor, const Columns& more = {});
    // VIEWLIQ: liquidation `numsub` of `valor` of commitment `pkemp` on `dia`.
    TableSeed& liquidation(int pkemp, int numsub, const QVariant& dia, const QVariant& valor, const Columns& more = {});
    // Any other row: exactly the columns given.
    TableSeed& row(const QString& table, const Columns& columns);

    // The shared rows fixtures start from, by name, with `changes` applied as `merged` does:
    //   client            CADCLI, as client() seeds it
    //   townHall          TABEMPRESA 1 'Prefeitura', TIPO 1
    //   chamber           TABEMPRESA 2 'Câmara', TIPO 2
    //   pensionInstitute  TABEMPRESA 2 'Instituto', TIPO 8
    //   consortium        TABEMPRESA 3 'Consórcio', TIPO NULL
    //   powers            TABPODER '01' 'PODER LEGISLATIVO' and '02' 'PODER EXECUTIVO' (takes no changes)
    // Throws FbError for a name not in the list, or changes to a part of several rows.
    TableSeed& part(const QString& name, const Columns& changes = {});
    static QStringList partNames();

    // `defaults` with `changes` applied: a column named in both takes the change in its place, one
    // only in `changes` is added at the end, and the omitted ones are dropped.
    static Columns merged(Columns defaults, const Columns& changes);

private:
    FbDatabase& m_db;
};
