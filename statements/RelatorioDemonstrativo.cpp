/*
 * Supplies the pieces from which report modules build their pages: CADCLI texts, dataset rows
 * formatted for printing, exact sums and ratios, and ready-made fonts, columns and headers. The
 * arithmetic stays in Decimal and integers, and values become text only at the end, through
 * quantia or a column's two decimals. The helpers keep no state between calls; rotuloSoma leaves a
 * callback in the report that reads its dataset later, at print time.
 */
#include "statements/RelatorioDemonstrativo.h"

#include "platform/ClientDataSet.h"
#include "platform/Money.h"

#include <QDateTime>

namespace RelatorioDemonstrativo {

namespace {

// The column name goes into the SQL text as it is, so callers pass fixed names, never typed text.
// The value comes from the row the cursor stands on after opening.
QString colunaCadcli(SqlConnection& conexao, const QString& coluna)
{
    ClientDataSet cadcli;
    cadcli.setConnection(&conexao);
    cadcli.setCommandText(QStringLiteral("SELECT %1 FROM CADCLI").arg(coluna));
    cadcli.open();
    return cadcli.isEmpty() ? QString() : cadcli.field(coluna).asString();
}

} // namespace

QVariant Linhas::value(int row, const QString& field) const
{
    const QVariant v = ReportDataSetRows::value(row, field);
    // The lookup uses the upper-cased field name, so keys of m_zeros must be upper case. With a
    // width of 3, "7" prints as "007" and "1234" stays whole; negative or non-numeric text falls
    // through to the switch.
    const auto zeros = m_zeros.constFind(field.toUpper());
    if (zeros != m_zeros.constEnd() && v.isValid()) {
        bool numero = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&numero);
        if (numero && n >= 0)
            return QStringLiteral("%1").arg(n, *zeros, 10, QLatin1Char('0'));
    }
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return v;
    }
}

std::shared_ptr<Linhas> linhas(ClientDataSet& dados)
{
    return std::make_shared<Linhas>(dados);
}

QString nomeEntidade(SqlConnection& conexao)
{
    return colunaCadcli(conexao, QStringLiteral("CLNT1"));
}

QString exercicio(SqlConnection& conexao)
{
    return colunaCadcli(conexao, QStringLiteral("MEXER")).trimmed();
}

Decimal soma(ClientDataSet& dados, const QString& campo)
{
    Decimal total;
    if (!dados.isActive() || dados.isEmpty())
        return total;
    const DataField& f = dados.field(campo);
    // Record positions count from 1, so the last one equals recordCount.
    for (int i = 1; i <= dados.recordCount(); ++i) {
        const QVariant v = dados.valueAt(i, f);
        if (!v.isValid() || v.isNull())
            continue;
        bool ok = true;
        Decimal d;
        if (v.userType() == qMetaTypeId<Decimal>())
            d = v.value<Decimal>();
        else
            d = Money::toDecimal(v.toDouble(&ok), 4, &ok);
        if (ok)
            total = total + d;
    }
    return total;
}

Decimal razao(const Decimal& a, const Decimal& b, int fator)
{
    const Decimal x = a.rescaled(4);
    const Decimal y = b.rescaled(4);
    if (y.isZero())
        return Decimal(0, 4);
    // The two scales of four cancel out, and the 10000 gives the quotient its four decimals. For 2
    // / 3 with fator 100: 20000 × 100 × 10000 / 30000 leaves 666666 with remainder 20000, rounded
    // up to 66.6667. The product can exceed 64 bits, hence __int128.
    __int128 num = static_cast<__int128>(x.scaled()) * fator * 10000;
    const __int128 den = y.scaled();
    const bool negativo = (num < 0) != (den < 0);
    if (num < 0)
        num = -num;
    const __int128 d = den < 0 ? -den : den;
    __int128 q = num / d;
    // The half test works on absolute values and the sign returns afterwards, which rounds
    // negatives away from zero too.
    if ((num % d) * 2 >= d)
        ++q;
    return Decimal(static_cast<std::int64_t>(negativo ? -q : q), 4);
}

QString quantia(const QVariant& valor)
{
    return Report::formatNumber(valor, 2);
}

ReportFont fonte(double pontos, bool negrito)
{
    ReportFont f;
    f.pointSize = pontos;
    f.bold = negrito;
    return f;
}

ReportColumn texto(const QString& campo, double largura, bool quebra)
{
    ReportColumn c;
    c.field = campo;
    c.width = largura;
    c.wrap = quebra;
    return c;
}

ReportColumn valor(const QString& campo, double largura)
{
    ReportColumn c;
    c.field = campo;
    c.width = largura;
    c.decimals = 2;
    c.align = ReportAlign::Right;
    return c;
}

double cabecalhoQuadro(Report& relatorio, const QString& quadro, const QString& titulo)
{
    Report& r = relatorio;
    r.title = quadro;
    r.orientation = QPageLayout::Landscape;
    // Read after the orientation is set, because this width centres the labels and places the page
    // number.
    const double w = r.printableWidthMm();
    const ReportFont f = fonte(9, true);
    r.pageHeader.height = 16;
    r.pageHeader.addLabel(QStringLiteral("ppQuadro"), QRectF(0, 0, 60, 5), quadro, f);
    r.pageHeader.addLabel(QStringLiteral("nomeEnt"), QRectF(0, 5, w, 5), QStringLiteral("ENTIDADE"), f,
                          ReportAlign::Center);
    r.pageHeader.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 10, w, 5), titulo, f, ReportAlign::Center);
    r.pageFooter.height = 5;
    r.pageFooter.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w - 40, 1, 40, 3.5)).align =
        ReportAlign::Right;
    return 16;
}

ReportElement& rotuloSoma(ReportBand& faixa, const QString& nome, const QRectF& area, ClientDataSet& dados,
                          const QString& campo, double pontos)
{
    ReportElement& e = faixa.addLabel(nome, area, QString(), fonte(pontos, true), ReportAlign::Right);
    ClientDataSet* origem = &dados;
    // The callback holds a pointer to the dataset, which must outlive the report's printing; the
    // sum follows the records visible at that moment.
    e.onPrint = [origem, campo](ReportElement& el) { el.text = quantia(QVariant::fromValue(soma(*origem, campo))); };
    return e;
}

} // namespace RelatorioDemonstrativo
