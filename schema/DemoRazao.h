#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <vector>

class FbDatabase;

// The demo's ledger of one exercise, kept in memory as the generator books its movements: every
// entry has a debit and a credit of the same amount (one of them may be left out only by an opening
// entry, which the opening of the other side balances), summed per entity, account, month, kind of
// entry and classification, the way it goes into CONDIA_JUV. The statements of the annual accounts
// are read from it, so they hold together by construction.
//
// Kinds of entry (IE), as the ledger module keeps them: up to 3 the opening of 1 January (month 0),
// 10 the cancellations, other kinds up to 32 the movements of the months, 33 the closing of the result
// into equity on 31 December.
class DemoRazao
{
public:
    static constexpr int kAbertura = 1;
    static constexpr int kCancelamento = 10; // of unpaid commitments and of obligations
    static constexpr int kMovimento = 20;
    static constexpr int kEncerramento = 33;
    // Whether an entry moves the account in the year (neither the opening nor the closing).
    static bool movimento(int ie) { return ie > 3 && ie <= 32; }

    struct Classificacao
    {
        QString codre;
        QString catec;
        QString fonte;       // FONTE_STN
        QString complemento; // COMPFR_STN
        int fichaRec = 0;
        int fichaDes = 0;
        QString funcao;
        QString subfuncao;
    };

    struct Chave
    {
        int ug = 0;
        QString conta;
        int mes = 0;
        int ie = 10;
        Classificacao c;
    };

    struct Lancamento
    {
        Chave chave;
        qint64 debito = 0;
        qint64 credito = 0;
    };

    // Books `valor` cents on the debit of one account and the credit of the other, of entity `ug`
    // in `mes` (0: the opening). A negative amount swaps the sides; zero books nothing. A null
    // account leaves that side out (only opening entries do).
    void lanca(int ug, const char* debito, const char* credito, int mes, int ie, qint64 valor, const Classificacao& c);
    void lanca(int ug, const char* debito, const char* credito, int mes, int ie, qint64 valor)
    {
        lanca(ug, debito, credito, mes, ie, valor, Classificacao());
    }
    // The same between two entities' accounts with a classification each (an amount moved between
    // sources of the cash, say).
    void lancaEntre(int ugDebito, const char* debito, const Classificacao& cDebito, int ugCredito, const char* credito,
                    const Classificacao& cCredito, int mes, int ie, qint64 valor);

    const std::vector<Lancamento>& lancamentos() const { return m_lancamentos; }

    // Debit less credit of the accounts that begin with `prefixo`, of entity `ug` (0: every entity),
    // over the entries `filtro` accepts (every one when empty).
    qint64 saldo(const QString& prefixo, int ug = 0, const std::function<bool(const Chave&)>& filtro = {}) const;
    // The same per source of the cash (FONTE_STN) of the accounts.
    std::map<QString, qint64> saldoPorFonte(const QString& prefixo, int ug = 0) const;

    // Closes the result of every entity (classes 3 and 4) into its accumulated result on 31 December.
    void encerra();

    // The balances of the balance-sheet and memorandum accounts (classes 1, 2, 7 and 8) after the
    // closing, per entity, account and source: the opening entries of the next exercise.
    struct Saldo
    {
        int ug;
        QString conta;
        QString fonte;
        qint64 valor; // debit less credit
    };
    std::vector<Saldo> saldosFinais() const;

    // Titles of the demo's accounts (digits only).
    static const std::vector<std::pair<const char*, const char*>>& plano();

private:
    std::vector<Lancamento> m_lancamentos;
    QHash<QString, size_t> m_indice;
};
