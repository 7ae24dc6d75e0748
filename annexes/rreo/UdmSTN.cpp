/*
 * Attaches client datasets to the tables PARAMRELATORIO, PARAMORC and PARAMEDU on one connection
 * and reads an entity's report signers from the first. The constructor only sets commands, keys
 * and fields; signer rows are fetched when assinantes is first called, and stay in cdsPARAM under
 * a filter that later calls replace. Saving goes in two steps, posta for the record being edited
 * and then aplica for the pending changes. Both hand error texts to trataErroBanco and return a
 * result the caller has to check.
 */
#include "annexes/rreo/UdmSTN.h"

#include "app/uAppException.h"
#include "platform/DataSetError.h"
#include "platform/FbDatabase.h"

namespace {

// One row of a field table, so that the constructor can declare a long list of fields in a loop.
struct Campo
{
    const char* nome;
    FieldType tipo;
    int tamanho;
    bool obrigatorio;
    // Matters for the Bcd fields PERCE and PORCENTO, which pair tamanho 2 with precisao 15; the
    // other rows leave it 0.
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

// The connection is kept by reference and must outlive this object, because the datasets go on
// using it.
TdmSTN::TdmSTN(FbDatabase& Conn) : _Conexao(Conn), m_conexao(Conn)
{
    cdsPARAM.setConnection(&m_conexao);
    cdsPARAM.setCommandText(QStringLiteral("SELECT * FROM PARAMRELATORIO"));
    cdsPARAM.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    cdsPARAM.addField(QStringLiteral("ID"), FieldType::Int32, 0, true);
    cdsPARAM.addField(QStringLiteral("ASSINAR577"), FieldType::String, 1);
    for (int n = 1; n <= 6; ++n) {
        const QString i = QString::number(n);
        cdsPARAM.addField(QStringLiteral("CARGO") + i, FieldType::String, 80);
        cdsPARAM.addField(QStringLiteral("NOME") + i, FieldType::String, 80);
        cdsPARAM.addField(QStringLiteral("ASSINA") + i, FieldType::String, 1);
        // The array counts from 0 and the signers from 1: signer 3 takes kCpf[2], which is CPF13.
        // Signer 5's column is declared 14 wide, the others 18.
        cdsPARAM.addField(QString::fromLatin1(kCpf[n - 1]), FieldType::String, n == 5 ? 14 : 18);
    }

    cdsParamOrc.setConnection(&m_conexao);
    cdsParamOrc.setCommandText(QStringLiteral("select * from PARAMORC"));
    cdsParamOrc.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    for (const Campo& c : kParamOrc)
        cdsParamOrc.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho, c.obrigatorio, c.precisao);

    cdsParamEdu.setConnection(&m_conexao);
    cdsParamEdu.setCommandText(QStringLiteral("SELECT * FROM PARAMEDU"));
    cdsParamEdu.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    cdsParamEdu.setUpdateTableName(QStringLiteral("PARAMEDU"));
    cdsParamEdu.setKeyFields(QStringLiteral("RD"));

    // Has no connection or command: it is a dataset held in memory, so it must be created here
    // before it can take rows.
    cdsDigAnt.addField(QStringLiteral("DIGITA_ANTERIOR"), FieldType::Int32);
    cdsDigAnt.createDataSet();
}

TdmSTN::~TdmSTN() = default;

TdmSTN::Assinantes TdmSTN::assinantes(int empresa)
{
    // The filter of the previous call is still on, so isEmpty speaks of that call's entity. If
    // entity 5 had no row, the next call for any entity reads the table again.
    if (!cdsPARAM.isActive() || cdsPARAM.isEmpty()) {
        cdsPARAM.setFiltered(false);
        cdsPARAM.close();
        cdsPARAM.open();
    }
    // The entity is captured by value because the filter stays in the dataset after this call
    // returns. A row with a null ID is left out, even when empresa is 0.
    cdsPARAM.setFilter([empresa](const ClientDataSet& ds) {
        const DataField& id = ds.field(QStringLiteral("ID"));
        return !id.isNull() && id.asInteger() == empresa;
    });
    cdsPARAM.setFiltered(true);
    cdsPARAM.first();

    Assinantes a;
    a.id = empresa;
    if (cdsPARAM.isEmpty())
        return a;
    a.encontrado = true;
    a.assinar577 = cdsPARAM.field(QStringLiteral("ASSINAR577")).asString();
    for (int n = 0; n < 6; ++n) {
        const QString i = QString::number(n + 1);
        Assinante& s = a.assinante[n];
        // Only an exact upper-case S counts as signing.
        s.assina = cdsPARAM.field(QStringLiteral("ASSINA") + i).asString() == QLatin1String("S");
        s.nome = cdsPARAM.field(QStringLiteral("NOME") + i).asString();
        s.cargo = cdsPARAM.field(QStringLiteral("CARGO") + i).asString();
        s.cpf = cdsPARAM.field(QString::fromLatin1(kCpf[n])).asString();
    }
    return a;
}

// Gives false when the dataset refuses the record, after reporting why. Only DataSetError is
// caught; other exceptions reach the caller.
bool TdmSTN::posta(ClientDataSet& ds)
{
    try {
        ds.post();
        return true;
    } catch (const DataSetError& e) {
        trataErroBanco(e.text());
        return false;
    }
}

// Gives the number of refused rows, so 0 means success. The limit of -1 lets the remaining rows be
// tried after a refusal, and each collected error is then reported.
int TdmSTN::aplica(ClientDataSet& ds)
{
    const int recusadas = ds.applyUpdates(-1);
    for (const ClientDataSet::UpdateError& erro : ds.updateErrors())
        trataErroBanco(erro.message);
    return recusadas;
}
