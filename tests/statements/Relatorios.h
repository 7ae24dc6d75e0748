#pragma once

#include "platform/ClientDataSet.h"
#include "platform/DataField.h"
#include "platform/SqlConnection.h"
#include "support/LayoutViewer.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <memory>

// What the tests of the report modules share: the database of statements/fixtures/relatorios.sql
// with its connection, and reading a dataset or a laid-out report.
struct BaseRelatorios
{
    std::unique_ptr<TestDatabase> base;
    std::unique_ptr<SqlConnection> conexao;

    void abre(bool comDados = true)
    {
        base = std::make_unique<TestDatabase>();
        if (comDados)
            base->loadFixture(QStringLiteral("statements/fixtures/relatorios.sql"));
        conexao = std::make_unique<SqlConnection>(base->db());
    }
    void fecha()
    {
        conexao.reset();
        base.reset();
    }
};

// Every row of the dataset as "field=value|field=value" over the given fields, amounts as the
// report prints them with two decimals.
inline QStringList linhas(ClientDataSet& cds, const QStringList& campos)
{
    QStringList saida;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList linha;
        for (const QString& c : campos) {
            const DataField& f = cds.field(c);
            const bool numero = f.dataType() == FieldType::Float || f.dataType() == FieldType::Currency ||
                                f.dataType() == FieldType::Bcd || f.dataType() == FieldType::FmtBcd;
            linha << (numero ? Report::formatNumber(f.value(), 2) : f.asString().trimmed());
        }
        saida << linha.join(QLatin1Char('|'));
    }
    return saida;
}

// The declared fields of a dataset, "NAME:type:size", in order.
inline QStringList campos(const ClientDataSet& cds)
{
    QStringList saida;
    for (int i = 0; i < cds.fieldCount(); ++i) {
        const DataField& f = cds.fieldAt(i);
        saida << QStringLiteral("%1:%2:%3").arg(f.fieldName()).arg(int(f.dataType())).arg(f.size());
    }
    return saida;
}
