#pragma once

#include <QString>

// One element the streaming writer has opened and not yet closed.
struct VuzXmlSaxBuilderTagStackItem
{
    explicit VuzXmlSaxBuilderTagStackItem(const QString& tagName) : nome(tagName) {}

    QString nome;
    // A child element was opened inside it, text was written into it or a comment was put in it.
    bool comConteudo = false;
    // Text was written into it (an empty text too).
    bool tagValue = false;
};
