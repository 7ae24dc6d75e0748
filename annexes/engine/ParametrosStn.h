#pragma once

#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"

#include <QString>
#include <array>
#include <optional>

class FbDatabase;

// The fiscal-report parameters of one annex module: report signers (m_cdsParam over PARAMRELATORIO),
// budget parameters (m_cdsParamOrc over PARAMORC) and education parameters (m_cdsParamEdu over
// PARAMEDU). Every annex module creates its own on its own connection and frees it with itself;
// nothing is opened until a report prints.
class ParametrosStn
{
public:
    // One signer of PARAMRELATORIO (signer 3's CPF lives in the column CPF13).
    struct Assinante
    {
        bool assina = false; // ASSINAn = 'S'
        QString nome;
        QString cargo;
        QString cpf;
    };
    // The signers of one entity; an entity without a row has every flag off.
    struct Assinantes
    {
        int id = 0;
        bool encontrado = false;
        QString assinar577;
        std::array<Assinante, 6> assinante;
        bool assina(int n) const { return assinante[n - 1].assina; } // n = 1 .. 6
    };

    // Keeps the connection and binds the datasets to it; opens nothing.
    explicit ParametrosStn(FbDatabase& conn);
    ~ParametrosStn();
    ParametrosStn(const ParametrosStn&) = delete;
    ParametrosStn& operator=(const ParametrosStn&) = delete;

    FbDatabase& m_conexao;

private:
    SqlConnection m_conexaoDatasets; // declared before the datasets: it must outlive them

public:
    ClientDataSet m_cdsParam;    // "SELECT * FROM PARAMRELATORIO", updates by key (ID)
    ClientDataSet m_cdsParamOrc; // "select * from PARAMORC", updates by key
    ClientDataSet m_cdsParamEdu; // "SELECT * FROM PARAMEDU", written to PARAMEDU by RD
    ClientDataSet m_cdsDigAnt;   // DIGITA_ANTERIOR; kept empty, nothing reads it

    // Opens m_cdsParam when it holds no row, filters it to the entity ("id=" + entity) and reads its
    // signers. Database errors throw DataSetError.
    Assinantes assinantes(int empresa);
    // The signers of the row of `empresa`, or of the first row by ID when no entity is given, or
    // when `primeiraSeVazio` and no row has that ID (the fallback of RGF annexes 1 and 5).
    Assinantes assinantes(std::optional<int> empresa, bool primeiraSeVazio);

    // Posting and applying edits of the budget and education parameters: a refusal is explained
    // through the database-error translation, without a message of the dataset layer's own, and
    // the dataset stays as the refusal left it (still editing; refused rows still pending).
    // The posts answer whether they succeeded, the applies how many rows the database refused.
    bool cdsParamOrcPost() { return posta(m_cdsParamOrc); }
    bool cdsParamEduPost() { return posta(m_cdsParamEdu); }
    int cdsParamOrcApplyUpdates() { return aplica(m_cdsParamOrc); }
    int cdsParamEduApplyUpdates() { return aplica(m_cdsParamEdu); }

private:
    static bool posta(ClientDataSet& ds);
    static int aplica(ClientDataSet& ds);
};
