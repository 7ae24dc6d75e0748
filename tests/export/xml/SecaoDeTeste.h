#pragma once

#include "ContasDeTeste.h"

#include "app/XmlDataPacketStore.h"
#include "export/xml/SecaoContasAnuais.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "export/xml/XmlContasAnuais.h"
#include "platform/ClientDataSet.h"
#include "platform/TransactionGuard.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

// One section of the annual accounts run on its own, as the document runs it, on the generator of a
// Contas: its text without indentation, and its element once parsed. Events and problems reach the
// Contas as in a whole run.
struct SecaoIsolada
{
    QString texto;
    QDomDocument doc;

    SecaoIsolada(Contas& c, void (*escreve)(const SecaoContasAnuais&), const QString& elemento)
    {
        TransactionGuard tr(c.base.db());
        VuzXmlSaxBuilder xml(c.documento());
        escreve(SecaoContasAnuais(c.gerador, xml, tr, elemento));
        texto = xml.texto();
        doc.setContent(texto);
    }

    QDomElement raiz() const { return doc.documentElement(); }
};

// The element names of the document's sections that have a writer, in document order.
inline QStringList secoesEscritas()
{
    QStringList nomes;
    for (const XmlContasAnuais::Secao& s : XmlContasAnuais::secoes())
        if (s.escreve)
            nomes << QLatin1String(s.elemento);
    return nomes;
}

// A stored statement of any shape: fields (name, type, string width) and rows of values in field
// order (a row may be shorter: the rest is null). Stored even without rows.
struct CampoPacote
{
    QString nome;
    FieldType tipo;
    int tamanho = 0;
};

inline void guardaPacote(XmlDataPacketStore& store, const QString& nome, const QList<CampoPacote>& campos,
                         const QList<QVariantList>& linhas)
{
    ClientDataSet cds;
    for (const CampoPacote& c : campos)
        cds.addField(c.nome, c.tipo, c.tamanho);
    cds.createDataSet();
    for (const QVariantList& l : linhas) {
        cds.append();
        for (int i = 0; i < l.size(); ++i)
            if (!l.at(i).isNull())
                cds.fieldAt(i).setValue(l.at(i));
        cds.post();
    }
    store.saveXmlDbVazio(cds, nome);
}

// The leaves below `e` as "path=text", the path relative to `e` with "#n" on the n-th of a repeated
// name, in document order; an element without children and text as "path=".
inline QStringList folhas(const QDomElement& e, const QString& prefixo = QString())
{
    QStringList r;
    QHash<QString, int> vistos;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        const int n = ++vistos[f.tagName()];
        const QString caminho = prefixo + f.tagName() + (n > 1 ? QStringLiteral("#%1").arg(n) : QString());
        if (f.firstChildElement().isNull())
            r << caminho + QLatin1Char('=') + f.text();
        else
            r << folhas(f, caminho + QLatin1Char('/'));
    }
    return r;
}
