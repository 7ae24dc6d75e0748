#pragma once

#include "annexes/engine/CondicaoSql.h"

#include <QDate>
#include <QHash>
#include <QVariantMap>
#include <QVector>

#include <map>
#include <optional>

class FbTransaction;

// Annex 1's budget items and movements of one bimester, read once and answering every national and
// RO line's statement from memory: the row the line's statement gives (MontaAnexo1::consultaDoTipo), to
// the cent.
//
// The items (RECDIS, DESDIS) and the deductions' forecasts (RECORC_DEDUCOES) are read whole; the
// forecast updates, collections, appropriation changes, commitments, liquidations and payments each
// in one pass, summed by item (and deducted item, or commitment classification) in the bimester and
// up to its end. A line's conditions (MontaAnexo1::condicaoDaLinha) are then evaluated on each item
// and classification (CondicaoSql) instead of by a statement: a run prepares six statements whatever
// the number of lines.
//
// The commitments leave out those of type "RD" and those pointing to one, as the statements do. It
// reads in the transaction it is given (the run's snapshot) and must not outlive it.
class LeituraAnexo1
{
public:
    // `inicio` and `fim`: the bimester's first and last day.
    LeituraAnexo1(FbTransaction& transacao, const QDate& inicio, const QDate& fim);

    // The revenue statement's row (VLPREVISTO, VLATUALIZADO, VLPERIODO, VLACUMULADO, as Decimal; null
    // when no item takes part) of a line whose conditions are `linha` and `deducao`; nothing when a
    // condition is outside what CondicaoSql evaluates (the caller runs the statement).
    std::optional<QVariantMap> receita(const QString& linha, const QString& deducao);
    // The expense statement's row (DOT_INICIAL, DOT_ATUAL, DEMP_BIM, DEMP_ACUMULADA, DLIQ_BIM,
    // DLIQ_ACUMULADA, DPAG_ACUMULADA and, when asked, NPROCESSADA) of a line whose condition is
    // `filtro`; nothing as receita.
    std::optional<QVariantMap> despesa(const QString& filtro, bool comNaoProcessado);
    // Whether receita (tipo 1) or despesa (2) answers a line with these conditions: they are in
    // CondicaoSql's language and read only the columns the reading has.
    static bool responde(const QString& linha, const QString& deducao, int tipo);

private:
    // Amounts in cents: in the bimester and up to its end.
    struct Soma
    {
        qint64 periodo = 0;
        qint64 acumulado = 0;
        Soma& operator+=(const Soma& b)
        {
            periodo += b.periodo;
            acumulado += b.acumulado;
            return *this;
        }
    };
    struct FichaReceita
    {
        int ficha = 0;
        QVariant codre;
        qint64 totor = 0;
        qint64 alteracao = 0; // every update up to the end, deducted or not
        Soma arrecadacao;     // every collection, deducted or not
    };
    // A deduction item and the item it reduces, as RECORC_DEDUCOES links them.
    struct Deducao
    {
        int ficha = 0; // the deduction item, budgetary
        int fichaDeduzida = 0;
        QVariant codre;
        QVariant codreDeduzida;
        qint64 valor = 0;
        qint64 alteracao = 0;
        Soma arrecadacao;
    };
    // A commitment classification's stages on one item.
    struct Execucao
    {
        QVariant catecStn;
        Soma empenhado;
        Soma liquidado;
        qint64 pago = 0;
    };
    struct FichaDespesa
    {
        QVariant catec; // COALESCE(CATEC_STN, CATEC)
        QVariant subfuncao;
        QVariant cfpro;
        qint64 dotac = 0;
        qint64 alteracao = 0;
        QVector<Execucao> execucao;
    };

    const CondicaoSql& condicao(const QString& texto);
    void leReceitas();
    void leDespesas();
    Execucao& execucao(FichaDespesa& f, const QVariant& catecStn);

    FbTransaction& m_transacao;
    QDate m_inicio;
    QDate m_fim;
    bool m_receitasLidas = false;
    bool m_despesasLidas = false;
    QVector<FichaReceita> m_fichasReceita; // budgetary items only
    QVector<Deducao> m_deducoes;
    QVector<FichaDespesa> m_fichasDespesa;      // budgetary items only
    std::map<QString, CondicaoSql> m_condicoes; // each text parsed once
};
