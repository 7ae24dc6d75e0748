#include "TableSeed.h"

#include "TestDatabase.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QStringList>

namespace {

struct SharedPart
{
    const char* name;
    const char* table;
    std::vector<Columns> rows;
};

const std::vector<SharedPart>& sharedParts()
{
    static const std::vector<SharedPart> list = {
        {"client",
         "CADCLI",
         {{{QStringLiteral("CGC"), QStringLiteral("00.000.000/0001-00")},
           {QStringLiteral("CLNT1"), QStringLiteral("Prefeitura de Teste")},
           {QStringLiteral("MEXER"), QStringLiteral("2020")},
           {QStringLiteral("EST"), QStringLiteral("SP")},
           {QStringLiteral("EMPRESA"), 1}}}},
        {"townHall",
         "TABEMPRESA",
         {{{QStringLiteral("EMPRESA"), 1},
           {QStringLiteral("NOME"), QStringLiteral("Prefeitura")},
           {QStringLiteral("TIPO"), 1}}}},
        {"chamber",
         "TABEMPRESA",
         {{{QStringLiteral("EMPRESA"), 2},
           {QStringLiteral("NOME"), QStringLiteral("Câmara")},
           {QStringLiteral("TIPO"), 2}}}},
        {"pensionInstitute",
         "TABEMPRESA",
         {{{QStringLiteral("EMPRESA"), 2},
           {QStringLiteral("NOME"), QStringLiteral("Instituto")},
           {QStringLiteral("TIPO"), 8}}}},
        {"consortium",
         "TABEMPRESA",
         {{{QStringLiteral("EMPRESA"), 3},
           {QStringLiteral("NOME"), QStringLiteral("Consórcio")},
           {QStringLiteral("TIPO"), TableSeed::null}}}},
        {"powers",
         "TABPODER",
         {{{QStringLiteral("PODER"), QStringLiteral("01")},
           {QStringLiteral("NOME"), QStringLiteral("PODER LEGISLATIVO")}},
          {{QStringLiteral("PODER"), QStringLiteral("02")},
           {QStringLiteral("NOME"), QStringLiteral("PODER EXECUTIVO")}}}},
    };
    return list;
}

} // namespace

TableSeed::TableSeed(TestDatabase& base) : m_db(base.db()) {}

QStringList TableSeed::partNames()
{
    QStringList names;
    for (const SharedPart& part : sharedParts())
        names << QString::fromLatin1(part.name);
    return names;
}

TableSeed& TableSeed::part(const QString& name, const Columns& changes)
{
    for (const SharedPart& part : sharedParts()) {
        if (name != QLatin1String(part.name))
            continue;
        if (part.rows.size() > 1 && !changes.empty())
            throw FbError(QStringLiteral("A parte \"%1\" tem várias linhas e não aceita alterações.").arg(name));
        for (const Columns& defaults : part.rows)
            row(QString::fromLatin1(part.table), merged(defaults, changes));
        return *this;
    }
    throw FbError(QStringLiteral("Parte desconhecida: \"%1\" (conhecidas: %2).")
                      .arg(name, partNames().join(QStringLiteral(", "))));
}

Columns TableSeed::merged(Columns defaults, const Columns& changes)
{
    for (const auto& change : changes) {
        auto it = defaults.begin();
        while (it != defaults.end() && it->first.compare(change.first, Qt::CaseInsensitive) != 0)
            ++it;
        if (it == defaults.end())
            defaults.push_back(change);
        else
            it->second = change.second;
    }
    Columns kept;
    for (auto& column : defaults)
        if (column.second.isValid())
            kept.push_back(std::move(column));
    return kept;
}

TableSeed& TableSeed::row(const QString& table, const Columns& columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : merged({}, columns)) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    TransactionGuard guard(m_db);
    FbStatement st(guard, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    st.execute(values);
    guard.commit();
    return *this;
}

TableSeed& TableSeed::client(const Columns& changes)
{
    return part(QStringLiteral("client"), changes);
}

TableSeed& TableSeed::entity(int empresa, const QString& nome, const Columns& more)
{
    return row(QStringLiteral("TABEMPRESA"),
               merged({{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("NOME"), nome}}, more));
}

TableSeed& TableSeed::revenueSheet(int ficha, const QString& codre, const Columns& changes)
{
    return row(QStringLiteral("RECDIS"), merged({{QStringLiteral("FICHA"), ficha},
                                                 {QStringLiteral("EMPRESA"), 1},
                                                 {QStringLiteral("CODRE"), codre},
                                                 {QStringLiteral("TOTOR"), 0},
                                                 {QStringLiteral("EXTRA"), QStringLiteral("N")}},
                                                changes));
}

TableSeed& TableSeed::expenseSheet(int ficha, const Columns& changes)
{
    return row(QStringLiteral("DESDIS"), merged({{QStringLiteral("FICHA"), ficha},
                                                 {QStringLiteral("EMPRESA"), 1},
                                                 {QStringLiteral("DOTAC"), 0},
                                                 {QStringLiteral("EXTRA"), QStringLiteral("N")}},
                                                changes));
}

TableSeed& TableSeed::collection(int ficha, const QVariant& dia, const QVariant& valor, const Columns& more)
{
    return row(
        QStringLiteral("RECEIT"),
        merged({{QStringLiteral("FICHA"), ficha}, {QStringLiteral("DTLAN"), dia}, {QStringLiteral("VAREC"), valor}},
               more));
}

TableSeed& TableSeed::commitment(int pkemp, int ficha, const QVariant& dia, const QVariant& valor, const Columns& more)
{
    return row(QStringLiteral("DESPES"), merged({{QStringLiteral("PKEMP"), pkemp},
                                                 {QStringLiteral("FICHA"), ficha},
                                                 {QStringLiteral("DATAE"), dia},
                                                 {QStringLiteral("VADEM"), valor}},
                                                more));
}

TableSeed& TableSeed::liquidation(int pkemp, int numsub, const QVariant& dia, const QVariant& valor,
                                  const Columns& more)
{
    return row(QStringLiteral("VIEWLIQ"), merged({{QStringLiteral("PKEMP"), pkemp},
                                                  {QStringLiteral("NUMSUB"), numsub},
                                                  {QStringLiteral("DATAE"), dia},
                                                  {QStringLiteral("VADEM"), valor}},
                                                 more));
}
