#include "export/xml/FormatoXml.h"

#include "export/xml/ErroXml.h"
#include "platform/Money.h"

QString FormatoXml::dinheiro(const Decimal& valor)
{
    return valor.rescaled(2).toString();
}

QString FormatoXml::dinheiro(double valor)
{
    bool ok = false;
    const Decimal centavos = Money::toCents(valor, &ok);
    if (!ok)
        throw ErroXml(QStringLiteral("Valor inválido para o documento XML: %1").arg(valor));
    return dinheiro(centavos);
}

QString FormatoXml::data(const QDate& valor)
{
    return valor.isValid() ? valor.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

qint64 FormatoXml::unidades(const Decimal& valor)
{
    qint64 escala = 1;
    for (int i = 0; i < valor.scale(); ++i)
        escala *= 10;
    const qint64 inteiros = valor.scaled() / escala;
    const qint64 resto = valor.scaled() % escala;
    const qint64 sinal = valor.scaled() < 0 ? -1 : 1;
    // Twice the remainder against the scale, without overflowing: resto and escala - resto.
    const qint64 falta = escala - sinal * resto;
    if (sinal * resto > falta || (sinal * resto == falta && inteiros % 2 != 0))
        return inteiros + sinal;
    return inteiros;
}

qint64 FormatoXml::unidades(const QVariant& valor)
{
    if (valor.isNull())
        return 0;
    if (valor.userType() == qMetaTypeId<Decimal>())
        return unidades(valor.value<Decimal>());
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return valor.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double: {
        bool ok = false;
        const Decimal decimal = Money::toDecimal(valor.toDouble(), 4, &ok);
        if (ok)
            return unidades(decimal);
        break;
    }
    default:
        break;
    }
    throw ErroXml(QStringLiteral("Valor inválido para o documento XML: %1").arg(valor.toString()));
}
