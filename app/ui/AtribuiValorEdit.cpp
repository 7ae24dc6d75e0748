#include "app/ui/AtribuiValorEdit.h"

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kDigitosSignificativos = 20;
// A validator without a limit of its own (Qt's default) counts as this many decimals.
constexpr int kMaisDecimais = 18;

// The name Qt Designer gives its application: widgets it lays out run inside it.
bool noEditorDeFormularios()
{
    return QCoreApplication::applicationName() == QLatin1String("Designer");
}

// Adds one unit in the last place of a string of decimal digits; false when it carries out of the
// first digit.
bool somaUm(QString& digitos)
{
    for (int i = int(digitos.size()) - 1; i >= 0; --i) {
        if (digitos[i] != QLatin1Char('9')) {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return true;
        }
        digitos[i] = QLatin1Char('0');
    }
    return false;
}

QString textoFixo(long double valor, int decimais)
{
    if (!std::isfinite(valor))
        return QString();
    // The value's 20 significant digits and its decimal exponent: d.ddd...e±x.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kDigitosSignificativos - 1, valor);
    const QString texto = QString::fromLatin1(buffer);
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    const int e = texto.indexOf(QLatin1Char('e'));
    QString digitos = texto.mid(negativo ? 1 : 0, e - (negativo ? 1 : 0)).remove(QLatin1Char('.'));
    const int expoente = texto.mid(e + 1).toInt();
    const QString sinal = negativo ? QStringLiteral("-") : QString();
    if (expoente >= kDigitosSignificativos) {
        while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0')))
            digitos.chop(1);
        const QString mantissa = digitos.size() > 1 ? digitos.left(1) + QLatin1Char(',') + digitos.mid(1) : digitos;
        return sinal + mantissa + QStringLiteral("E+") + QString::number(expoente);
    }
    // Whole and fraction digits, the positions beyond the 20 significant digits as zeros.
    QString inteiros;
    QString fracao;
    if (expoente < 0) {
        inteiros = QStringLiteral("0");
        fracao = QString(-expoente - 1, QLatin1Char('0')) + digitos;
    } else {
        inteiros = digitos.left(expoente + 1);
        fracao = digitos.mid(expoente + 1);
    }
    if (fracao.size() > decimais) {
        const bool sobe = fracao.at(decimais) >= QLatin1Char('5');
        fracao.truncate(decimais);
        if (sobe) {
            QString tudo = inteiros + fracao;
            if (!somaUm(tudo))
                tudo.prepend(QLatin1Char('1'));
            inteiros = tudo.left(tudo.size() - decimais);
            fracao = tudo.right(decimais);
        }
    }
    fracao = fracao.leftJustified(decimais, QLatin1Char('0'));
    const bool zero = QString(inteiros + fracao).count(QLatin1Char('0')) == inteiros.size() + fracao.size();
    return (zero ? QString() : sinal) + inteiros + (decimais > 0 ? QLatin1Char(',') + fracao : QString());
}

} // namespace

void atribuiValorEdit(QLineEdit& edit, long double valor)
{
    if (noEditorDeFormularios() && valor == 0) {
        edit.setText(edit.objectName());
    } else {
        const auto* validador = qobject_cast<const QDoubleValidator*>(edit.validator());
        edit.setText(textoFixo(valor, validador ? std::clamp(validador->decimals(), 0, kMaisDecimais) : 0));
        if (edit.hasFocus())
            edit.selectAll();
    }
    edit.update();
}
