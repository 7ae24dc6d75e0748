#include "export/text/LeituraAnexo14.h"

#include "export/text/CourtTextFormat.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"

namespace {

const QString kRegistro = QStringLiteral("ANEXO 14");

QDate primeiroDia(const PeriodoGeracao& p)
{
    return QDate(p.ano.toInt(), p.mes.toInt(), 1);
}

} // namespace

LeituraAnexo14::LeituraAnexo14(ContextoEscritor& contexto, FbTransaction& transacao)
    : ctx(contexto), tr(transacao), inicio(primeiroDia(contexto.periodo())), fim(inicio.addMonths(1).addDays(-1))
{
}

FiltroSql LeituraAnexo14::filtro(const QString& desdis) const
{
    return ctx.filtro(desdis + QStringLiteral(".EMPRESA"), desdis + QStringLiteral(".FUNDO"));
}

QString LeituraAnexo14::naoEnviado(const QString& alias) const
{
    return ctx.escolhas().vRegeracao ? QStringLiteral(" AND ") + alias + QStringLiteral(".DTENVIO_JUV IS NULL ")
                                     : QString();
}

QString LeituraAnexo14::restosOuCorrentes(const QString& desdis)
{
    const QString b = desdis + QLatin1Char('.');
    return QStringLiteral(" AND ((") + b + QStringLiteral("BALCO LIKE '3211%' AND ") + b +
           QStringLiteral("EXTRA = 'S') OR (") + b + QStringLiteral("EXTRA = 'N')) ");
}

QString LeituraAnexo14::codlo(const QString& despes, const QString& desdis)
{
    const QString d = despes + QLatin1Char('.');
    const QString b = desdis + QLatin1Char('.');
    return QStringLiteral("CASE WHEN ") + b + QStringLiteral("EXTRA = 'N' THEN COALESCE(") + d +
           QStringLiteral("CODLO_ANT, SUBSTRING(") + b +
           QStringLiteral("CODLO FROM 1 FOR 5)) ELSE COALESCE(U.CODJUV, ") + d + QStringLiteral("CODLO_ANT) END");
}

const QHash<qint64, LeituraAnexo14::EmpenhoAlcancado>& LeituraAnexo14::alcancados()
{
    if (m_alcancados)
        return *m_alcancados;
    // The month's keys are narrowed to distinct ones first, so that each commitment is looked up
    // once and in the order of its key, wherever the month's movements point.
    FbStatement st(tr, QStringLiteral("SELECT D.PKEMP, K.PAGO, D.NEMPG, D.PROC, D.FICHA, D.CODIF, D.CODLO_ANT, "
                                      "D.PKEMPR FROM (SELECT U.PKEMP, MAX(U.PAGO) AS PAGO FROM ("
                                      "SELECT R.PKEMP, 1 AS PAGO FROM RATEIO_PAGAMENTO R WHERE R.DTLAN BETWEEN ? AND ? "
                                      "UNION ALL SELECT V.PKEMP, 0 FROM VIEWLIQ V WHERE V.DATAE BETWEEN ? AND ?) U "
                                      "GROUP BY U.PKEMP) K INNER JOIN DESPES D ON D.PKEMP = K.PKEMP"));
    st.execute({inicio, fim, inicio, fim});
    QHash<qint64, EmpenhoAlcancado> empenhos;
    while (st.fetch())
        empenhos.insert(st.value(0).toLongLong(), {st.value(2), st.value(3), st.value(4), st.value(5), st.value(6),
                                                   st.value(7), st.value(1).toInt() == 1});
    m_alcancados = std::move(empenhos);
    return *m_alcancados;
}

void LeituraAnexo14::loga(const QString& tag, const QString& mensagem, const QVariant& numero)
{
    // A commitment without a number still gets its entry.
    bool ok = false;
    const int n = numero.isNull() ? 0 : numero.toInt(&ok);
    ctx.gravaLogErro(kRegistro, ok ? n : 0, mensagem, tag);
}

QString LeituraAnexo14::data(const QVariant& valor, const QString& tag, const QString& elemento, const QVariant& numero)
{
    const QString d = data(valor);
    if (d.isEmpty())
        loga(tag, elemento, numero);
    return d;
}

QString LeituraAnexo14::data(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    QDate d;
    if (valor.metaType().id() == QMetaType::QDate)
        d = valor.toDate();
    else if (valor.metaType().id() == QMetaType::QDateTime)
        d = valor.toDateTime().date();
    if (!d.isValid())
        return QString();
    // Every element of the month has a date or two: written by hand, as the locale's formatter
    // would write them, for the years of four digits.
    const int ano = d.year();
    if (ano < 1 || ano > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    const int digitos[] = {ano / 1000, ano / 100 % 10, ano / 10 % 10, ano % 10, -1, d.month() / 10, d.month() % 10,
                           -1,         d.day() / 10,   d.day() % 10};
    QString texto(10, Qt::Uninitialized);
    for (int i = 0; i < 10; ++i)
        texto[i] = digitos[i] < 0 ? QLatin1Char('-') : QLatin1Char(char('0' + digitos[i]));
    return texto;
}

QString LeituraAnexo14::valor(const QVariant& valor)
{
    if (valor.isNull())
        return valorTexto(Decimal(0, 2));
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valorTexto(valor.value<Decimal>());
    // An integer or a floating-point column.
    return valorTexto(valor.toDouble());
}

QString LeituraAnexo14::texto(const QVariant& valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

QString LeituraAnexo14::texto(const FbStatement& st, const char* coluna)
{
    return texto(st.value(QString::fromLatin1(coluna)));
}

QString LeituraAnexo14::semBrancosAoFim(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

void folha(VuzXmlSaxBuilder& xml, const QString& nome, const QString& valor)
{
    xml.beginTag(nome).text(valor).endTag(nome);
}

void ListaAnexo14::item()
{
    if (!m_aberta)
        m_xml.beginTag(m_nome);
    m_aberta = true;
}

void ListaAnexo14::fecha()
{
    if (m_aberta)
        m_xml.endTag(m_nome);
    m_aberta = false;
}
