#include "app/funcoes.h"

#include "app/EConvertError.h"
#include "platform/Decimal.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <cmath>

bool SimNaoParaBool(const QString& Texto)
{
    return Texto == QLatin1String("S");
}

QString BoolParaSimNao(bool Valor)
{
    return Valor ? QStringLiteral("S") : QStringLiteral("N");
}

QString MaiusculasAscii(const QString& Texto)
{
    QString r = Texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

QString MontaFiltroLike(const QString& Campo, const QString& Lista)
{
    QStringList termos;
    for (const QString& parte : Lista.split(QLatin1Char(';'))) {
        const QString item = MaiusculasAscii(parte.trimmed());
        if (item.isEmpty())
            continue;
        QString literal = item + QLatin1Char('%');
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        termos << QLatin1String(" (") + Campo + QLatin1String(" like '") + literal + QLatin1String("')");
    }
    return termos.join(QLatin1String(" OR ")).trimmed();
}

QString RemoveAcentos(const QString& Texto)
{
    // Pairs of (accented letters, replacement); an empty replacement drops the character.
    static const struct
    {
        const char16_t* de;
        const char16_t* para;
    } trocas[] = {
        {u"áâãàäå", u"a"}, {u"ÁÂÃÀÄÅ", u"A"}, {u"éêèë", u"e"},  {u"ÉÊÈË", u"E"}, {u"íîìï", u"i"},
        {u"ÍÎÌÏ", u"I"},   {u"óôõòö", u"o"},  {u"ÓÔÕÒÖ", u"O"}, {u"úûùü", u"u"}, {u"ÚÛÙÜ", u"U"},
        {u"ç", u"c"},      {u"Ç", u"C"},      {u"ñ", u"n"},     {u"Ñ", u"N"},    {u"ýÿ", u"y"},
        {u"Ý", u"Y"},      {u"ªº°", u" "},    {u"&", u"S"},     {u"´", u""},
    };
    QString r;
    r.reserve(Texto.size());
    for (QChar c : Texto) {
        bool trocado = false;
        for (const auto& t : trocas) {
            if (QStringView(t.de).contains(c)) {
                r += QStringView(t.para);
                trocado = true;
                break;
            }
        }
        if (!trocado)
            r += c;
    }
    return r;
}

QString VirgulaParaPonto(const QString& Texto)
{
    return QString(Texto).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString LimpaTextoArquivo(const QString& Texto)
{
    QString r = Texto;
    for (QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(u'\''), QChar(u'"'), QChar(u'\\'), QChar(u'/')})
        r.replace(c, QLatin1Char(' '));
    r.remove(QLatin1Char('-'));
    r.replace(QLatin1Char('%'), QLatin1String(" PORCENTO "));
    r.replace(QChar(u'²'), QLatin1String(" QUADRADO "));
    return MaiusculasAscii(RemoveAcentos(r)).trimmed();
}

QString RemovePontos(const QString& Texto)
{
    return QString(Texto).remove(QLatin1Char('.'));
}

int UltimoDiaMes(unsigned short Mes, unsigned short Ano)
{
    const QDate primeiro(Ano, Mes, 1);
    if (!primeiro.isValid())
        throw EConvertError(QStringLiteral("Mês ou ano inválido: %1/%2").arg(Mes).arg(Ano));
    return primeiro.daysInMonth();
}

bool AnoBissexto(int Ano)
{
    return Ano % 4 == 0 && !(Ano % 100 == 0 && Ano % 400 != 0);
}

QString AjustaTexto(const QString& Texto, int Tamanho)
{
    QString r = Texto.trimmed();
    r.replace(QLatin1Char('\''), QLatin1Char(' '));
    if (r.size() >= Tamanho)
        r.truncate(qMax(0, Tamanho));
    r.remove(QLatin1String("#$D#$A"));
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

QString RepeteCaractere(int Quantidade, QChar Caractere)
{
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString Direita(const QString& Texto, int N)
{
    return Texto.size() <= N ? Texto : Texto.right(qMax(0, N));
}

QString ZeroEsquerda(qint64 Numero, int Tamanho)
{
    const QString digitos = QString::number(Numero);
    return Direita(RepeteCaractere(Tamanho - int(digitos.size()), QLatin1Char('0')) + digitos, Tamanho);
}

QString VersaoExe(const QString& Prefixo)
{
    QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return QString();
    while (partes.size() < 4)
        partes << QStringLiteral("0");
    const QString versao = partes.mid(0, 4).join(QLatin1Char('.'));
    if (Prefixo.trimmed().isEmpty())
        return versao;
    return Prefixo + QLatin1String(" (") + versao + QLatin1Char(')');
}

QString SoNumeros(const QString& Texto)
{
    QString r;
    for (QChar c : Texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString RemoveQuebraLinha(const QString& Texto)
{
    QString r = Texto;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

int ContaLinhasArquivo(const QString& NomeArquivo)
{
    QFile f(NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(NomeArquivo, f.errorString()).toStdString());
    qint64 quebras = 0;
    char ultimo = '\n';
    QByteArray bloco;
    while (!(bloco = f.read(1 << 16)).isEmpty()) {
        quebras += bloco.count('\n');
        ultimo = bloco.back();
    }
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("Erro ao ler o arquivo %1: %2").arg(NomeArquivo, f.errorString()).toStdString());
    // A last line without its line break still counts; the first line never does.
    const qint64 linhas = quebras + (ultimo != '\n' ? 1 : 0);
    return int(qMax<qint64>(0, linhas - 1));
}

QString CompletaEspacos(const QString& Texto, int Tamanho)
{
    return Texto + RepeteCaractere(Tamanho - int(Texto.size()), QLatin1Char(' '));
}

QString CompletaZeros(const QString& Texto, int Tamanho)
{
    return RepeteCaractere(Tamanho - int(Texto.size()), QLatin1Char('0')) + Texto;
}

QString FloatToStrBR(double Valor)
{
    return QString::number(Valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

double StrToFloatBR(const QString& Texto)
{
    QString t = Texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        throw EConvertError(QLatin1Char('\'') + Texto + QLatin1String("' is not a valid floating point value"));
    return v;
}

double Arredonda(double Valor, int Casas)
{
    bool cabe = false;
    const Decimal arredondado = Decimal::fromDouble(Valor, qBound(0, Casas, 15), &cabe);
    // A value too large for 18 digits at this scale has no such decimals to round.
    return cabe ? arredondado.toDouble() : Valor;
}

QVariant IIF(bool Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso)
{
    return Condicao ? SeVerdadeiro : SeFalso;
}

namespace {

QDate LeDataBR(const QString& Texto)
{
    const QString t = Texto.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid()) {
            if (d.year() < 1950 && QLatin1String(formato).endsWith(QLatin1String("/yy")))
                d = d.addYears(100);
            return d;
        }
    }
    throw EConvertError(QLatin1Char('\'') + Texto + QLatin1String("' is not a valid date"));
}

QString ValorXML(const QString& Valor, int Tamanho)
{
    double v = Valor.trimmed().isEmpty() ? 0.0 : StrToFloatBR(Valor);
    if (v < 0)
        v = 0.0;
    return CompletaZeros(QString::number(Arredonda(v, 2), 'f', 2), Tamanho);
}

QString SemAcentoLatin1(const QString& Texto)
{
    QString r = Texto;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= 0xC0 && u <= 0xC4)
            c = QLatin1Char('A');
        else if (u == 0xC7)
            c = QLatin1Char('C');
        else if (u >= 0xC8 && u <= 0xCB)
            c = QLatin1Char('E');
        else if (u >= 0xCC && u <= 0xCF)
            c = QLatin1Char('I');
        else if (u == 0xD1)
            c = QLatin1Char('N');
        else if (u >= 0xD2 && u <= 0xD6)
            c = QLatin1Char('O');
        else if (u >= 0xD9 && u <= 0xDC)
            c = QLatin1Char('U');
        else if (u >= 0xE0 && u <= 0xE4)
            c = QLatin1Char('a');
        else if (u == 0xE7)
            c = QLatin1Char('c');
        else if (u >= 0xE8 && u <= 0xEB)
            c = QLatin1Char('e');
        else if (u >= 0xEC && u <= 0xEF)
            c = QLatin1Char('i');
        else if (u == 0xF1)
            c = QLatin1Char('n');
        else if (u >= 0xF2 && u <= 0xF6)
            c = QLatin1Char('o');
        else if (u >= 0xF9 && u <= 0xFC)
            c = QLatin1Char('u');
    }
    return r;
}

QString AjustaLargura(const QString& Texto, int Tamanho)
{
    return CompletaEspacos(Texto, Tamanho).left(qMax(0, Tamanho));
}

} // namespace

QString FormataCampoXML(const QString& Tipo, int Tamanho, const QString& Valor)
{
    QString r = Valor;
    if (Tipo == QLatin1String("I") || Tipo == QLatin1String("N") || Tipo == QLatin1String("P")) {
        r.remove(QLatin1String("  "));
        for (QChar c : {u' ', u'.', u'/', u'x', u'X', u'-'})
            r.remove(c);
        r = CompletaZeros(r.left(qMax(0, Tamanho)), Tamanho);
        if (Tipo == QLatin1String("P") && r == QLatin1String("0"))
            r = QStringLiteral("1");
    } else if (Tipo == QLatin1String("D-")) {
        r = Valor.trimmed().isEmpty() ? QStringLiteral("2017-12-31") : LeDataBR(Valor).toString(u"yyyy-MM-dd");
    } else if (Tipo == QLatin1String("D")) {
        r = Valor.trimmed().isEmpty() ? QStringLiteral("20171231") : LeDataBR(Valor).toString(u"yyyyMMdd");
    } else if (Tipo == QLatin1String("C")) {
        for (QChar c : {u'\n', u'\r', u'&'})
            r.replace(c, QLatin1Char(' '));
        r.replace(QLatin1Char('\\'), QLatin1Char('/'));
        r = AjustaLargura(SemAcentoLatin1(r), Tamanho);
    } else if (Tipo == QLatin1String("NDIR")) {
        r.remove(QLatin1Char('.'));
        r.remove(QLatin1Char(','));
        while (r.trimmed().size() < Tamanho)
            r += QLatin1Char('0');
    } else if (Tipo == QLatin1String("S")) {
        r = AjustaLargura(r, Tamanho);
    } else if (Tipo == QLatin1String("V")) {
        r = ValorXML(r, Tamanho);
    } else if (Tipo == QLatin1String("V_P")) {
        r = ValorXML(r.remove(QLatin1Char('-')), Tamanho);
    } else if (Tipo == QLatin1String("V5")) {
        r.replace(QLatin1Char(','), QLatin1Char('.'));
        const qsizetype ponto = r.indexOf(QLatin1Char('.'));
        if (ponto >= 0)
            r = CompletaZeros(r.left(ponto), 10) + QLatin1Char('.') + r.mid(ponto + 1).left(5);
        else
            r = CompletaZeros(r, 10) + QLatin1String(".00000");
    }
    return r;
}
