#pragma once

#include "export/xml/GeradorXml.h"

// The additional credits opened by decree in one month, by source of the credit (cancellation,
// excess revenue, financial surplus, credit operation): the supplementary, special and
// extraordinary credit documents. The three differ only in the kind, names and which
// appropriations count; a month without decrees gives a document with only its header and one
// line in the document's log.
class XmlCredito : public GeradorXml
{
    Q_OBJECT

public:
    enum Tipo { Suplementar, Especial, Extraordinario };

    XmlCredito(QObject* owner, SqlConnection& conexao, Tipo tipo);

    // Returns the document's file name ("creditos_suplementar.XML", "creditos_especiais.XML",
    // "creditos_extraordinarios.XML"). Throws ErroXml, before touching any file, when mes() is not
    // a month "01" to "12"; database errors end it and leave the earlier document as it was.
    QString geraCreditoXml();
    QString gera() override { return geraCreditoXml(); }

    Tipo tipo() const { return m_tipo; }

private:
    Tipo m_tipo;
};
