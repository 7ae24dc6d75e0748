#pragma once

#include "export/xml/GeradorXml.h"

#include <QDomDocument>
#include <QFile>
#include <QStringList>
#include <QTest>

// What the tests of the court documents read and write around a generator.

// The bytes of a file; empty when it cannot be read.
inline QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The parsed document; its elements are valid while it lives.
inline QDomDocument analisa(const QByteArray& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc;
}

// The tag names of the child elements, in order.
inline QStringList filhos(const QDomElement& e)
{
    QStringList nomes;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        nomes << f.tagName();
    return nomes;
}

// The element at a path below `e`: tag names joined by "/", each the first of its name or, as
// "name#n", the n-th (from 1); a null element when there is none.
inline QDomElement em(QDomElement e, const QString& caminho)
{
    for (const QString& passo : caminho.split(QLatin1Char('/'))) {
        const QString nome = passo.section(QLatin1Char('#'), 0, 0);
        int n = passo.contains(QLatin1Char('#')) ? passo.section(QLatin1Char('#'), 1).toInt() : 1;
        e = e.firstChildElement(nome);
        while (--n > 0 && !e.isNull())
            e = e.nextSiblingElement(nome);
    }
    return e;
}

// Keeps each problem the generator reports as one line "arquiv|reg|campo|nomearq|tabela|seq|erro".
inline void guardaErros(GeradorXml& gerador, QStringList& erros)
{
    QObject::connect(
        &gerador, &GeradorXml::onErro,
        [&erros](const QString& arquiv, const QString& reg, const QString& campo, const QString& nomearq,
                 const QString& tabela, int seq, int erro) {
            erros << QStringList{arquiv, reg, campo, nomearq, tabela, QString::number(seq), QString::number(erro)}.join(
                QLatin1Char('|'));
        });
}
