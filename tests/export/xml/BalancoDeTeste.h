#pragma once

#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"

#include <QList>
#include <QVariantList>

// Stores the budget balance "BG_ANEXO_12.XML" as the ledger module does: one row per line with its
// number (the first value), a description and up to five amounts, as money or, with `tipo` String,
// as text.
inline void guardaBalanco(XmlDataPacketStore& store, const QList<QVariantList>& linhas,
                          FieldType tipo = FieldType::Currency)
{
    ClientDataSet cds;
    cds.addField(QStringLiteral("LINHA_NUMERO"), FieldType::Int32);
    cds.addField(QStringLiteral("LINHA_DESCRICAO"), FieldType::String, 100);
    for (int n = 1; n <= 5; ++n)
        cds.addField(QStringLiteral("LINHA_VALOR%1").arg(n), tipo, tipo == FieldType::String ? 20 : 0);
    cds.createDataSet();
    for (const QVariantList& linha : linhas) {
        cds.append();
        cds.field(QStringLiteral("LINHA_NUMERO")).setValue(linha.value(0));
        cds.field(QStringLiteral("LINHA_DESCRICAO")).setString(QStringLiteral("Linha %1").arg(linha.value(0).toInt()));
        for (int n = 1; n < linha.size(); ++n)
            cds.field(QStringLiteral("LINHA_VALOR%1").arg(n)).setValue(linha.at(n));
        cds.post();
    }
    store.saveXmlDbVazio(cds, QStringLiteral("BG_ANEXO_12.XML"));
}
