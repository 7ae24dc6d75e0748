/*
 * Sets up the dataset inherited from RelacaoAoSair for the unit codes: only CODJUV is editable,
 * CODLO finds the row to update, and the index on CODLO gives the order the query leaves open.
 */
#include "registrations/NumCodLocal.h"

NumCodLocal::NumCodLocal(SqlConnection& conexao) : RelacaoAoSair(conexao, QStringLiteral("CODJUV"))
{
    m_cdsRestos.setCommandText(QStringLiteral("SELECT NOME, CODLO, CODJUV FROM TABUNIDADE"));
    m_cdsRestos.setUpdateTableName(QStringLiteral("TABUNIDADE"));
    m_cdsRestos.setKeyFields(QStringLiteral("CODLO"));
    m_cdsRestos.addField(QStringLiteral("NOME"), FieldType::String, 60).setReadOnly(true);
    m_cdsRestos.addField(QStringLiteral("CODLO"), FieldType::String, 10).setReadOnly(true);
    m_cdsRestos.addField(QStringLiteral("CODJUV"), FieldType::String, 20);
    m_cdsRestos.setIndexFieldNames(QStringLiteral("CODLO"));
}
