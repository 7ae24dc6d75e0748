#pragma once

#include "platform/ClientDataSet.h"

#include <QString>
#include <QVariantList>

class XmlDataPacketStore;

// Reads a statement stored as a client-dataset datapacket in the XML datapacket store (XMLFORFILES)
// by its file name, as the sections of the annual accounts do: the ledger module's balance
// statements ("BG_ANEXO_12.XML" ...) and the statements of resolution 012/2016. A packet is
// addressed with the exercise's data folder in front of its name, so that a copy waiting there is
// imported first, never with the bare name (which would look in the working folder). Fields are
// found in any letter case and read as their text in the Brazilian form.
class LeitorPacote
{
public:
    // Neither is owned; the store must outlive the reader. Without a store nothing is stored.
    LeitorPacote(XmlDataPacketStore* store, const QString& pastaDados);

    // Whether the packet is stored.
    bool existe(const QString& nome) const;
    // Empties the reader, then loads the stored packet, on its first row in stored order. False,
    // the reader left empty, when the packet is not stored. A malformed packet throws DataSetError
    // and also leaves the reader empty.
    bool carrega(const QString& nome);
    // No row: nothing loaded, or a packet without rows.
    bool vazio() const { return m_dados.isEmpty(); }

    // The rows in the order of these fields ("LINHA_NUMERO", "A;B"), on the first one.
    void ordena(const QString& campos);
    // Moves to the first row whose fields ("A;B") have these values (each converted to its field's
    // type); false, the row unchanged, when there is none.
    bool localiza(const QString& campos, const QVariantList& valores);
    // The text of a field of the current row ("" for null). Throws DataSetError for a field the
    // packet lacks.
    QString texto(const QString& campo) const;
    // The loaded rows, to walk them (first(), next(), eof()).
    ClientDataSet& dados() { return m_dados; }

private:
    XmlDataPacketStore* m_store;
    QString m_pastaDados;
    ClientDataSet m_dados;

    QString caminho(const QString& nome) const;
};
