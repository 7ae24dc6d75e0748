/*
 * Lists the entities with a dataset of its own instead of a data module. The query runs in the
 * constructor, so the rows are those present when the finder was made.
 */
#include "registrations/ui/TelaLocEmpresa.h"

TelaLocEmpresa::TelaLocEmpresa(SqlConnection& conexao, QWidget* parent)
    : TelaLocalizar(QStringLiteral("FrmLocEmpresa"), QStringLiteral("Pesquisa Entidades"),
                    QStringLiteral("Pesquisa Entidades"), QSize(483, 279), QStringLiteral("RzBitBtn2"),
                    QStringLiteral("RzBitBtn3"), parent)
{
    m_cdsLocEmpresa.setConnection(&conexao);
    // These names must match both the SELECT list below and the grid columns; a field added to one
    // belongs in all three.
    m_cdsLocEmpresa.addField(QStringLiteral("EMPRESA"), FieldType::Int32, 0, true);
    m_cdsLocEmpresa.addField(QStringLiteral("NOME"), FieldType::String, 80, true);
    m_cdsLocEmpresa.setCommandText(QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    m_cdsLocEmpresa.open();
    m_dbGrid1->setColumns({
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 48, true},
        {QStringLiteral("NOME"), QStringLiteral("Nome"), 384, true},
    });
    m_dbGrid1->setDataSet(&m_cdsLocEmpresa);
}

QString TelaLocEmpresa::codigo() const
{
    // The check comes first because an empty dataset has no current row to read; the caller then
    // gets a null QString.
    return m_cdsLocEmpresa.isEmpty() ? QString() : m_cdsLocEmpresa.field(QStringLiteral("EMPRESA")).asString();
}
