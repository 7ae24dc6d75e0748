#pragma once

#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"
#include "registrations/TelaGravada.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <memory>

// What the tests of the pension statements and Anexo 19 share: a fresh exercise 2020 with its
// entity, the packet store over it, the message seam and the recorded screen.
struct AmbientePrevidencia
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    XmlDataPacketStore store{conexao};
    RecordingDialogSeam seam;
    TelaGravada tela;

    AmbientePrevidencia()
    {
        TableSeed(base).client(
            {{"CGC", "1"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}, {"EMPRESA", TableSeed::omit}});
    }

    QString pasta() { return base.folder().path() + "/"; }

    // The stored names, in order.
    QStringList guardados()
    {
        const QVariant lista = base.scalar(
            "SELECT LIST(NOMEARQUIVO, ' ') FROM (SELECT NOMEARQUIVO FROM XMLFORFILES ORDER BY NOMEARQUIVO)");
        return lista.toString().split(' ', Qt::SkipEmptyParts);
    }

    // The stored packet read into a dataset of its own (empty and inactive when not stored).
    std::unique_ptr<ClientDataSet> pacote(const QString& nome)
    {
        auto cds = std::make_unique<ClientDataSet>();
        store.loadXmlDb(*cds, pasta() + nome);
        return cds;
    }

    // The stored bytes of every packet, to tell whether a failed write changed any.
    QStringList conteudo()
    {
        QStringList todos;
        for (const QString& nome : guardados())
            todos << nome + "=" +
                         base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?", {nome})
                             .toByteArray()
                             .toBase64();
        return todos;
    }

    // Refuses to store the named packet from now on, as a failing database would.
    void recusa(const QString& nome)
    {
        base.exec("CREATE EXCEPTION E_TESTE_RECUSA 'gravação recusada'");
        base.exec(QString("CREATE TRIGGER T_TESTE_RECUSA FOR XMLFORFILES BEFORE INSERT OR UPDATE AS BEGIN "
                          "IF (NEW.NOMEARQUIVO = '%1') THEN EXCEPTION E_TESTE_RECUSA; END")
                      .arg(nome));
    }
};
