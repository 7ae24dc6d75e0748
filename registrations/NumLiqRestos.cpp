/*
 * Lists old liquidations so that their court number can be typed in, using the dataset inherited
 * from RelacaoAoSair. The constructor fixes the fields and the update key; the query waits for
 * show, because it depends on m_vAno. editNempgChange then narrows the loaded rows without a new
 * query.
 */
#include "registrations/NumLiqRestos.h"

#include "app/ConvertError.h"

#include <QDate>

NumLiqRestos::NumLiqRestos(SqlConnection& conexao) : RelacaoAoSair(conexao, QStringLiteral("NUMSUB_JUV"))
{
    m_cdsRestos.setUpdateTableName(QStringLiteral("VIEWLIQ"));
    m_cdsRestos.setKeyFields(QStringLiteral("PKEMP;NUMSUB"));
    m_cdsRestos.addField(QStringLiteral("PKEMP"), FieldType::Int32).setReadOnly(true);
    m_cdsRestos.addField(QStringLiteral("NUMSUB"), FieldType::Int32).setReadOnly(true);
    m_cdsRestos.addField(QStringLiteral("NUMSUB_JUV"), FieldType::String, 7);
    m_cdsRestos.addField(QStringLiteral("EMPRESA"), FieldType::Int32).setReadOnly(true);
    m_cdsRestos.addField(QStringLiteral("NEMPG"), FieldType::Int32).setReadOnly(true);
}

void NumLiqRestos::show()
{
    bool numero = false;
    const int ano = m_vAno.trimmed().toInt(&numero);
    // Checked before the dataset is closed, so a bad year leaves an open list as it was.
    if (!numero)
        throw ConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(m_vAno));
    m_cdsRestos.close();
    m_cdsRestos.setCommandText(QStringLiteral(
        "select    b.EMPRESA, d.NEMPG, v.NUMSUB, v.NUMSUB_JUV, v.pkemp   from viewliq v  inner join despes d on "
        "d.pkemp=v.pkemp  inner join desdis b on b.ficha = d.ficha  where    (v.datae <=  :DATA)    AND (B.BALCO "
        "LIKE '3211%' AND B.EXTRA='S')  order by b.EMPRESA, d.nempg, v.numsub"));
    // The last day of the year before: "2024" reads liquidations up to 31 December 2023.
    m_cdsRestos.setParam(QStringLiteral("DATA"), QDate(ano - 1, 12, 31));
    m_cdsRestos.setIndexFieldNames(QString());
    m_cdsRestos.open();
    m_cdsRestos.setIndexFieldNames(QStringLiteral("EMPRESA;NEMPG;NUMSUB"));
}

void NumLiqRestos::editNempgChange(const QString& texto)
{
    m_cdsRestos.setFiltered(false);
    if (texto.isEmpty())
        return;
    bool numero = false;
    const qint64 nempg = texto.toLongLong(&numero);
    // The values are captured by copy because the filter outlives this call. For "12a" numero is
    // false, so no row passes.
    m_cdsRestos.setFilter([numero, nempg](const ClientDataSet& cds) {
        const DataField& campo = cds.field(QStringLiteral("NEMPG"));
        return numero && !campo.isNull() && campo.asInteger() == nempg;
    });
    m_cdsRestos.setFiltered(true);
}
