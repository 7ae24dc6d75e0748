#pragma once

#include "annexes/rreo/MontaAnexo4.h"

#include <QDate>
#include <QHash>
#include <QVariantMap>
#include <QVector>

#include <memory>
#include <optional>

class FbStatement;
class FbTransaction;

// Annex 4's movements of one database up to one day, read once and answering every line's statement
// of the run from memory: the row a line's statement (ConsultaAnexo4 of the forms Receita, Despesa,
// DespesaPorFicha, Aporte, AporteReceita and Direito) gives, to the cent.
//
// The sheets (RECDIS, DESDIS), their entities, the deductions and the sheets' updates and
// appropriation changes (few) are read whole, once; a line's pattern and plan condition pick its
// sheets among them, and only those sheets' collections, commitments, liquidations and payments are
// read, each sheet once, by its key. The ledger is read by the accounts' leading digits, each prefix
// once. So a run reads the movements of the scheme's sheets and accounts, not the whole tables, and
// prepares a handful of statements whatever the number of lines.
//
// It reads in the transaction it is given (the run's snapshot) and must not outlive it.
class LeituraAnexo4
{
public:
    // `data` is the last day whose movements count.
    LeituraAnexo4(FbTransaction& transacao, const QDate& data);
    ~LeituraAnexo4();
    LeituraAnexo4(const LeituraAnexo4&) = delete;
    LeituraAnexo4& operator=(const LeituraAnexo4&) = delete;

    const QDate& data() const { return m_data; }

    // The columns of the statement's one row by name (upper case): NUMERIC amounts as Decimal, the
    // expense appropriations of a statement with the breakdown as double, as the statement gives
    // them. Empty for the forms this reading does not answer (Sql, Nenhuma).
    QVariantMap linha(const ConsultaAnexo4& consulta);

    // The pattern language of the catalogue, as its statements apply it to a column: whether `valor`
    // (null: an invalid QVariant) satisfies `padrao`.
    static bool casa(const QString& padrao, const QVariant& valor);

private:
    struct Registro
    {
        QVariant fonte;
        QVariant tipo;
        QVariant plano;
        QVariant subfuncao;
    };
    struct FichaReceita
    {
        int ficha = 0;
        QVariant codre;
        bool orcamentaria = false; // EXTRA = 'N'
        Registro registro;
        qint64 totor = 0;
    };
    struct Deducao
    {
        int ficha = 0;         // the deduction sheet (9-code)
        int fichaDeduzida = 0; // the sheet it deducts
        qint64 valor = 0;
    };
    // A sheet's amounts: all of them, and those of a deducted sheet by it.
    struct PorDeduzida
    {
        qint64 total = 0;
        QHash<int, qint64> porDeduzida;

        void soma(const QVariant& deduzida, qint64 valor);
    };
    struct MovimentoReceita
    {
        PorDeduzida alteracao;   // every update of the sheet
        PorDeduzida arrecadacao; // every collection up to the day
    };
    struct FichaDespesa
    {
        int ficha = 0;
        QVariant catec;
        QVariant catecStn;
        bool orcamentaria = false;
        Registro registro;
        qint64 dotac = 0;
    };
    // The sheet's commitments by their own classification.
    struct Execucao
    {
        QVariant catec;
        QVariant catecStn;
        qint64 empenhos = 0; // commitments dated up to the day
        qint64 empenhado = 0;
        qint64 liquidado = 0;
        qint64 pago = 0;
    };
    struct MovimentoDespesa
    {
        qint64 alteracao = 0; // appropriation changes up to the day
        QVector<Execucao> execucao;
    };
    struct LinhaAuxiliar
    {
        QVariant catec;
        QVariant desdobro;
        QString plano;
        QVariant dotacao;
        QVariant alteracoes[6];
    };
    struct SaldoRazao
    {
        QString balco;
        Registro registro;
        bool ateEncerramento = false; // IE up to 32
        qint64 saldo = 0;             // debits less credits
    };

    static bool satisfaz(const CondicaoAnexo4& condicao, const Registro& registro);

    void carregaReceitas();
    const MovimentoReceita& movimentoReceita(int ficha);
    void carregaDespesas();
    const MovimentoDespesa& movimentoDespesa(int ficha);
    void carregaAuxiliar();
    void carregaRazao(const QString& padrao);
    Registro registroDaEmpresa(const QVariant& empresa, const QVariant& fonte, const QVariant& subfuncao) const;
    void carregaEmpresas();

    QVariantMap receita(const ConsultaAnexo4& c);
    QVariantMap aporteReceita(const ConsultaAnexo4& c);
    QVariantMap despesa(const ConsultaAnexo4& c);
    QVariantMap despesaAnterior(const ConsultaAnexo4& c);
    QVariantMap razao(const ConsultaAnexo4& c, bool credito);

    FbStatement& comando(std::unique_ptr<FbStatement>& st, const char* sql);

    FbTransaction& m_transacao;
    QDate m_data;

    bool m_empresasLidas = false;
    QHash<int, QPair<QVariant, QVariant>> m_empresas; // TIPO, TIPO_PLANO_PREV

    bool m_receitasLidas = false;
    QVector<FichaReceita> m_fichasReceita; // by FICHA
    QHash<int, int> m_indiceReceita;
    QVector<Deducao> m_deducoes;
    QHash<int, PorDeduzida> m_alteracoesReceita; // by FICHA
    QHash<int, MovimentoReceita> m_movimentosReceita;

    bool m_despesasLidas = false;
    QVector<FichaDespesa> m_fichasDespesa;  // by FICHA
    QHash<int, qint64> m_alteracoesDespesa; // up to the day, by FICHA
    QHash<int, MovimentoDespesa> m_movimentosDespesa;

    bool m_auxiliarLido = false;
    QVector<LinhaAuxiliar> m_auxiliar;

    QStringList m_prefixosRazao; // the account prefixes read
    QVector<SaldoRazao> m_razao;

    std::unique_ptr<FbStatement> m_arrecadacao;
    std::unique_ptr<FbStatement> m_empenhos;
    std::unique_ptr<FbStatement> m_liquidacoes;
    std::unique_ptr<FbStatement> m_pagamentos;
    std::unique_ptr<FbStatement> m_saldos;
};
