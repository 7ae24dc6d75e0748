#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ReceitasAgrupadas.h"
#include "annexes/rreo/MontaAnexo6.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class CondicaoSql;
class FbTransaction;

// Annex 6's revenue and expense movements of one database up to one day, read once and answering
// every revenue and expense line statement of the national and RO layouts from memory: the row the
// line's statement (MontaAnexo6::consultaDoTipo, kinds 1 and 2) gives, to the cent.
//
// The revenue and expense sheets and the forecast deductions are read whole; the collections and
// forecast updates summed by sheet and deducted sheet, the commitments by sheet and classification,
// the liquidations and payments by their commitment's sheet and classifications (of the year and of
// the earlier one), each table in one statement whatever the number of lines. The ledger lines keep
// their statements.
//
// Inside a run of the court files, when `data` is the last day of its month, the collections,
// commitments, liquidations and payments may come from the run's groups of them (Agrupados) instead,
// summed up to that month rather than read again.
//
// It reads in the transaction it is given (the run's snapshot) and must not outlive it.
class LeituraAnexo6
{
public:
    // Where the run keeps its movements grouped by month; a source left empty, or one that hands
    // nothing, leaves those movements to the reading's own statement.
    struct Agrupados
    {
        // The grouped collections of the reading's database (ReceitasAgrupadas::emMemoria).
        std::function<const ReceitasAgrupadas::Agrupadas*()> receitas;
        // The module's grouped expense movements of a kind (AnnexModule::despesasEmMemoria).
        std::function<const QVector<DespesasPorChave::Grupo>*(AnnexModule::Despesa)> despesas;
    };

    // `data` is the last day whose movements count.
    LeituraAnexo6(FbTransaction& transacao, const QDate& data, Agrupados agrupados = {});
    ~LeituraAnexo6();
    LeituraAnexo6(const LeituraAnexo6&) = delete;
    LeituraAnexo6& operator=(const LeituraAnexo6&) = delete;

    // VLATUALIZADO and VLPERIODO of the revenue line taking `condicao`, NUMERIC amounts as Decimal.
    QVariantMap receita(const MontaAnexo6::CondicaoReceita& condicao);
    // DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA, PAGO_RESTOS_PROC,
    // LIQUIDADO_RESTOS_NPROC and PAGO_RESTOS_NPROC of the expense line of category condition
    // `categoria` (MontaAnexo6::condicaoDespesa); none when the condition names what this reading
    // does not hold, and the line's statement then answers.
    std::optional<QVariantMap> despesa(const QString& categoria);

private:
    struct FichaReceita
    {
        QString codre;
        bool orcamentaria = false; // EXTRA = 'N'
        qint64 totor = 0;
    };
    struct FichaDespesa
    {
        QVariant classificacao; // COALESCE(CATEC_STN, CATEC)
        QVariant funcao;
        QVariant subfuncao;
        bool orcamentaria = false;
        bool restos = false;     // BALCO LIKE '3211%'
        bool processado = false; // COALESCE(RPROC, 'N') = 'S'
        qint64 dotac = 0;
        qint64 alteracao = 0; // DESALD up to the day
    };
    // The movements up to the day of the commitments of one sheet and classifications (of the year
    // and of the earlier one).
    struct Movimento
    {
        int ficha = 0;
        QVariant catecStn;
        QVariant catecAnt;
        qint64 empenhado = 0;
        qint64 liquidado = 0;
        qint64 pago = 0;
    };
    using Par = QPair<int, int>; // sheet, deducted sheet (0: none)

    void carregaReceitas();
    bool arrecadacaoEmMemoria();
    void carregaDespesas();
    bool movimentosEmMemoria();

    FbTransaction& m_transacao;
    QDate m_data;
    Agrupados m_agrupados;

    bool m_receitasLidas = false;
    QHash<int, FichaReceita> m_fichasReceita;
    QHash<QString, QVector<QPair<int, qint64>>> m_deducoes; // CODRE_REF: deducted sheet, forecast
    QHash<int, qint64> m_alteracao;                         // every forecast update of the sheet
    QHash<int, qint64> m_arrecadacao;                       // every collection of the sheet
    QHash<Par, qint64> m_alteracaoDeduzida;
    QHash<Par, qint64> m_arrecadacaoDeduzida;

    bool m_despesasLidas = false;
    QHash<int, FichaDespesa> m_fichasDespesa;
    QVector<Movimento> m_movimentos;
};
