/*
 * Keeps the court document as a DOM tree in memory and turns it into lines of text. The
 * constructor puts the XML declaration in first, the root is created by the first request and
 * handed back by later ones of the same name, and text is generated only when the lines are asked
 * for.
 */
#include "export/xml/DocumentoXml.h"

#include "export/xml/ErroXml.h"

namespace {

const int kIndentacao = 2;

} // namespace

DocumentoXml::DocumentoXml()
{
    m_dom.appendChild(m_dom.createProcessingInstruction(QStringLiteral("xml"),
                                                        QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\"")));
}

QDomElement DocumentoXml::elementoRaiz(const QString& nome)
{
    // Null until a root has been appended: the declaration is a processing instruction and does
    // not count as the document element.
    QDomElement raiz = m_dom.documentElement();
    if (raiz.isNull())
        return m_dom.appendChild(m_dom.createElement(nome)).toElement();
    if (raiz.tagName() != nome)
        throw ErroXml(QStringLiteral("O documento já tem o elemento raiz \"%1\"; \"%2\" não pode ser criado.")
                          .arg(raiz.tagName(), nome));
    return raiz;
}

QStringList DocumentoXml::linhas() const
{
    QStringList linhas = m_dom.toString(kIndentacao).split(QLatin1Char('\n'));
    // The text ends with a line break, which is not a line of its own.
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    return linhas;
}
