#pragma once

#include "SecaoDeTeste.h"

#include "platform/ClientDataSet.h"
#include "statements/PacotesDemonstrativos.h"
#include "support/TableSeed.h"

#include <QList>
#include <QVariantMap>

// The annual accounts of an empty exercise 2020: the entity alone.
inline void soEntidade(Contas& c)
{
    TableSeed(c.base)
        .client({{"CGC", "0"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}})
        .entity(1, "Prefeitura", {{"CODJUVYK", 9901}, {"CPF_ADMIN1", "111.444.777-35"}});
}

// Stores a statement packet as its screen does: its declared fields, then one row per map (a field
// a row leaves out stays without value), or the rows the screen starts the block with when `linhas`
// is empty and `semeia` is set.
inline void guardaBloco(XmlDataPacketStore& store, PacotesDemonstrativos::Pacote pacote,
                        const QList<QVariantMap>& linhas, bool semeia = false)
{
    ClientDataSet cds;
    PacotesDemonstrativos::criaTabela(cds, pacote);
    if (semeia)
        PacotesDemonstrativos::semeia(cds, pacote);
    for (const QVariantMap& linha : linhas) {
        cds.append();
        for (auto it = linha.cbegin(); it != linha.cend(); ++it)
            cds.field(it.key()).setValue(it.value());
        cds.post();
    }
    store.saveXmlDbVazio(cds, PacotesDemonstrativos::nomeArquivo(pacote));
}
