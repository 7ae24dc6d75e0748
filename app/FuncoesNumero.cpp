/*
 * Converts numbers to and from text with fixed rules.
 */
#include "app/FuncoesNumero.h"

#include "app/ConvertError.h"
#include "app/FuncoesTexto.h"
#include "platform/Decimal.h"

#include <QLocale>
#include <cmath>

QString zeroEsquerda(qint64 numero, int tamanho)
{
    const QString digitos = QString::number(numero);
    // Width 3: 7 gains two zeros; 12345 gains none and is cut to "345".
    return direita(repeteCaractere(tamanho - int(digitos.size()), QLatin1Char('0')) + digitos, tamanho);
}

QString floatToStrBR(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

double strToFloatBR(const QString& texto)
{
    QString t = texto.trimmed();
    // Points are thousands marks only beside a comma: "1.234,56" gives 1234.56, but "1.234" gives
    // 1.234.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        throw ConvertError(QLatin1Char('\'') + texto + QLatin1String("' is not a valid floating point value"));
    return v;
}

QVariant iif(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}
