/*
 * Prepares client datasets over PARAMRELATORIO, PARAMORC and PARAMEDU and a fourth held in memory,
 * and reads the report signers from the first. The constructor only configures the three database
 * ones; assinantes() opens its dataset when needed and leaves it filtered and positioned for the
 * next call. posta() and aplica() store changes in whichever dataset they are given and pass the
 * error messages to trataErroBanco().
 */
#include "annexes/engine/ParametrosStn.h"

#include "app/ErrosBanco.h"
#include "platform/DataSetError.h"
#include "platform/FbDatabase.h"

namespace {

// One row of a field table, its members handed to addField() in this order. The size is 0 for
// types declared without one, and the precision is set only for Bcd.
struct Campo
{
    const char* nome;
    FieldType tipo;
    int tamanho;
    bool obrigatorio;
    int precisao;
};

// PARAMORC's fields as the module declares them, in order.
const Campo kParamOrc[] = {
    {"DIA", FieldType::String, 2, true, 0},
    {"LEI", FieldType::String, 8, false, 0},
    {"DECABERTURA", FieldType::String, 8, false, 0},
    {"DATAABERTURA", FieldType::SqlTimeStamp, 0, false, 0},
    {"DECDESEMBOLSO", FieldType::String, 8, false, 0},
    {"DATADESEMBOLSO", FieldType::SqlTimeStamp, 0, false, 0},
    {"ARTIGO", FieldType::String, 8, false, 0},
    {"DTLEI", FieldType::SqlTimeStamp, 0, false, 0},
    {"PERCE", FieldType::Bcd, 2, false, 15},
    {"PORCENTO", FieldType::Bcd, 2, false, 15},
    {"ORG", FieldType::FixedChar, 1, false, 0},
    {"UNIDADE", FieldType::FixedChar, 1, false, 0},
    {"PROGRAMA", FieldType::FixedChar, 1, false, 0},
    {"DOTACAO", FieldType::String, 1, false, 0},
    {"EXECUCAO", FieldType::String, 1, false, 0},
    {"INDICE", FieldType::Float, 0, true, 0},
    {"TAMORGAO", FieldType::Int32, 0, false, 0},
    {"DTPUBLICACAO", FieldType::Date, 0, false, 0},
    {"DTVIGENCIA", FieldType::Date, 0, false, 0},
    {"LEI_LDO", FieldType::String, 20, false, 0},
    {"LEI_PPA", FieldType::String, 20, false, 0},
    {"DTPUBLICACAO_LDO", FieldType::Date, 0, false, 0},
    {"DTVIGENCIA_LDO", FieldType::Date, 0, false, 0},
    {"DTPUBLICACAO_PPA", FieldType::Date, 0, false, 0},
    {"DTVIGENCIA_PPA", FieldType::Date, 0, false, 0},
    {"TIPOLOA", FieldType::Int32, 0, false, 0},
    {"TIPOLDO", FieldType::Int32, 0, false, 0},
    {"TIPOPPA", FieldType::Int32, 0, false, 0},
    {"VINGRUPO_SUS", FieldType::String, 3, false, 0},
    {"VINCODIGO_SUS", FieldType::String, 3, false, 0},
    {"STN_ANX16_TIPO", FieldType::String, 1, false, 0},
    {"IMPRIMEVINC", FieldType::String, 1, false, 0},
    {"INTEGRA_LDO", FieldType::String, 1, false, 0},
    {"EMPENHADOSTN", FieldType::String, 1, false, 0},
    {"ANX_DP_ELEMENTO_34", FieldType::String, 1, false, 0},
    {"EXPORTLRF", FieldType::String, 1, false, 0},
    {"EMPENHADOSPR", FieldType::String, 1, false, 0},
};

// Signer 3's CPF is kept in CPF13.
const char* const kCpf[6] = {"CPF1", "CPF2", "CPF13", "CPF4", "CPF5", "CPF6"};

} // namespace

ParametrosStn::ParametrosStn(FbDatabase& conn) : m_conexao(conn), m_conexaoDatasets(conn)
{
    m_cdsParam.setConnection(&m_conexaoDatasets);
    m_cdsParam.setCommandText(QStringLiteral("SELECT * FROM PARAMRELATORIO"));
    m_cdsParam.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    m_cdsParam.addField(QStringLiteral("ID"), FieldType::Int32, 0, true);
    m_cdsParam.addField(QStringLiteral("ASSINAR577"), FieldType::String, 1);
    // The CPF field's name comes from kCpf because the third breaks the numbering; the array
    // starts at 0, hence n - 1. The fifth CPF is declared shorter than the others.
    for (int n = 1; n <= 6; ++n) {
        const QString i = QString::number(n);
        m_cdsParam.addField(QStringLiteral("CARGO") + i, FieldType::String, 80);
        m_cdsParam.addField(QStringLiteral("NOME") + i, FieldType::String, 80);
        m_cdsParam.addField(QStringLiteral("ASSINA") + i, FieldType::String, 1);
        m_cdsParam.addField(QString::fromLatin1(kCpf[n - 1]), FieldType::String, n == 5 ? 14 : 18);
    }

    m_cdsParamOrc.setConnection(&m_conexaoDatasets);
    m_cdsParamOrc.setCommandText(QStringLiteral("select * from PARAMORC"));
    m_cdsParamOrc.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    for (const Campo& c : kParamOrc)
        m_cdsParamOrc.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho, c.obrigatorio, c.precisao);

    // Declares no fields here, unlike the two above, and names its update table and key
    // explicitly.
    m_cdsParamEdu.setConnection(&m_conexaoDatasets);
    m_cdsParamEdu.setCommandText(QStringLiteral("SELECT * FROM PARAMEDU"));
    m_cdsParamEdu.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    m_cdsParamEdu.setUpdateTableName(QStringLiteral("PARAMEDU"));
    m_cdsParamEdu.setKeyFields(QStringLiteral("RD"));

    // Has neither connection nor command: createDataSet() makes it usable from the declared
    // fields, which must therefore come first.
    m_cdsDigAnt.addField(QStringLiteral("DIGITA_ANTERIOR"), FieldType::Int32);
    m_cdsDigAnt.createDataSet();
}

ParametrosStn::~ParametrosStn() = default;

ParametrosStn::Assinantes ParametrosStn::assinantes(int empresa)
{
    // No fallback: a company without a record gives `encontrado` false, with the requested number
    // in `id`.
    return assinantes(std::optional<int>(empresa), false);
}

// Without `empresa` the record with the lowest ID answers. With records 2 and 5, asking for 7
// gives record 2 when `primeiraSeVazio` is set, and otherwise `encontrado` false with `id` 7.
ParametrosStn::Assinantes ParametrosStn::assinantes(std::optional<int> empresa, bool primeiraSeVazio)
{
    // Records already loaded are reused. isEmpty() counts under the filter the previous call left,
    // so after a search that found nothing the table is read again, with that filter switched off
    // first.
    if (!m_cdsParam.isActive() || m_cdsParam.isEmpty()) {
        m_cdsParam.setFiltered(false);
        m_cdsParam.close();
        m_cdsParam.open();
    }
    // Ordering by ID is what makes first() land on the lowest one.
    m_cdsParam.setIndexFieldNames(QStringLiteral("ID"));
    const auto filtra = [this](std::optional<int> id) {
        if (id) {
            // `id` is captured by value because the dataset keeps the filter after this call has
            // returned.
            m_cdsParam.setFilter([id](const ClientDataSet& ds) {
                const DataField& campo = ds.field(QStringLiteral("ID"));
                return !campo.isNull() && campo.asInteger() == *id;
            });
        }
        // Without an id the filter is switched off, which shows every record; a predicate set
        // earlier stays but does not act.
        m_cdsParam.setFiltered(id.has_value());
        m_cdsParam.first();
    };
    filtra(empresa);
    if (empresa && m_cdsParam.isEmpty() && primeiraSeVazio)
        filtra(std::nullopt);

    Assinantes a;
    a.id = empresa.value_or(0);
    if (m_cdsParam.isEmpty())
        return a;
    a.encontrado = true;
    // Taken from the record, since the fallback may have chosen another than the one asked for.
    a.id = int(m_cdsParam.field(QStringLiteral("ID")).asInteger());
    a.assinar577 = m_cdsParam.field(QStringLiteral("ASSINAR577")).asString();
    for (int n = 0; n < 6; ++n) {
        const QString i = QString::number(n + 1);
        Assinante& s = a.assinante[n];
        // Anything but exactly "S" counts as not signing.
        s.assina = m_cdsParam.field(QStringLiteral("ASSINA") + i).asString() == QLatin1String("S");
        s.nome = m_cdsParam.field(QStringLiteral("NOME") + i).asString();
        s.cargo = m_cdsParam.field(QStringLiteral("CARGO") + i).asString();
        s.cpf = m_cdsParam.field(QString::fromLatin1(kCpf[n])).asString();
    }
    return a;
}

bool ParametrosStn::posta(ClientDataSet& ds)
{
    // Only DataSetError becomes a message and false; any other exception goes on to the caller.
    try {
        ds.post();
        return true;
    } catch (const DataSetError& e) {
        trataErroBanco(e.text());
        return false;
    }
}

int ParametrosStn::aplica(ClientDataSet& ds)
{
    // Every update error gets its own message, so one call may report several. The count is
    // returned as applyUpdates() gave it, and the caller has to look at it to learn of refusals.
    const int recusadas = ds.applyUpdates(-1);
    for (const ClientDataSet::UpdateError& erro : ds.updateErrors())
        trataErroBanco(erro.message);
    return recusadas;
}
