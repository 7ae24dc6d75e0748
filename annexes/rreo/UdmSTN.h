#pragma once

#include <QString>
#include <array>
#include <vector>

class FbDatabase;

// The fiscal-report parameters of one annex module: report signers (PARAMRELATORIO), budget
// parameters (PARAMORC) and education parameters (PARAMEDU). Every annex module creates its own
// on its own connection and frees it with itself; nothing is read until a report prints.
class TdmSTN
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

    // Keeps the connection; opens nothing.
    explicit TdmSTN(FbDatabase& Conn);
    ~TdmSTN();
    TdmSTN(const TdmSTN&) = delete;
    TdmSTN& operator=(const TdmSTN&) = delete;

    FbDatabase& conexao() const { return m_conexao; }

    // The signer rows are read the first time (and again only while none was found); then the
    // entity's row is picked, as the annex headers filter the signer dataset by "id=" + entity.
    // Database errors throw FbError.
    Assinantes assinantes(int empresa);

private:
    struct Linha;
    FbDatabase& m_conexao;
    std::vector<Assinantes> m_param; // cdsPARAM's rows once opened
    bool m_aberto = false;
};
