#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

// The texts of a reading that keeps many rows, each kept once: a text met again is given as the copy
// kept first, which shares its characters. The rows a run keeps repeat a few codes (a sheet's
// function, a source, a classification) thousands of times.
class TextosUnicos
{
public:
    // `valor` as it is when it holds no text (a null included); else the same text, sharing its
    // characters with the first one given alike.
    QVariant unico(const QVariant& valor)
    {
        if (valor.typeId() != QMetaType::QString)
            return valor;
        const QString texto = valor.toString();
        if (texto.isNull())
            return valor;
        auto it = m_textos.constFind(texto);
        if (it == m_textos.cend())
            it = m_textos.insert(texto);
        return QVariant(*it);
    }

private:
    QSet<QString> m_textos;
};
