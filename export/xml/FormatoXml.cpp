#include "export/xml/FormatoXml.h"

#include "export/xml/ErroXml.h"

QString FormatoXml::dinheiro(const Decimal& valor)
{
    return valor.rescaled(2).toString();
}

QString FormatoXml::dinheiro(double valor)
{
    bool ok = false;
    const Decimal centavos = Decimal::fromDouble(valor, 2, &ok);
    if (!ok)
        throw ErroXml(QStringLiteral("Valor inválido para o documento XML: %1").arg(valor));
    return dinheiro(centavos);
}

QString FormatoXml::data(const QDate& valor)
{
    return valor.isValid() ? valor.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
