#pragma once

#include "annexes/engine/DespesasPorChave.h"
#include "platform/BoundSql.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <optional>

class FbTransaction;

// RGF annex 5's movements of one exercise, read once and answering the national statement of every
// line (MontaAnexoRgf5::consultaNacional) from memory: the row of DISP_CAIXA, RESTOS_LIQUIDADOS_*,
// RESTOS_EMPENHADOS_*, RESTOS_DEMAIS_OBRIG, RESTOS_INSU and RESTOS_CANCELADOS it gives, to the cent.
//
// The sheets, entities, bank-account details and the client rows are read whole; the cash book by
// bank-account detail; the commitments, their liquidations and their payments by commitment, each
// table walked once in the order of its commitment key (no sort, memory flat in the number of
// movements), kept summed by sheet, the commitment's source and whether it is of an earlier exercise;
// the ledger's 2188 and 8535 entries by entity and source. Each line then only evaluates its source
// condition over those groups. Given the run's groups of the expense movements (DespesasPorChave),
// it sums the commitments, liquidations and payments from them instead of walking the three tables.
//
// It reads in the transaction it is given (the run's snapshot) and must not outlive it, nor the
// groups it is given.
class LeituraRgf5
{
public:
    // Every commitment, liquidation and payment grouped (DespesasPorChave::agrupa of every month).
    struct Despesas
    {
        const QVector<DespesasPorChave::Grupo>* empenhos = nullptr;
        const QVector<DespesasPorChave::Grupo>* liquidacoes = nullptr;
        const QVector<DespesasPorChave::Grupo>* pagamentos = nullptr;
    };

    // `ano` the exercise; `tipoEntidade` "C", "E", "O" or any other letter (the chamber), as the
    // statements' entity condition takes it; `despesas` the groups to sum, when all three are given.
    LeituraRgf5(FbTransaction& transacao, int ano, const QString& tipoEntidade, const Despesas& despesas);
    ~LeituraRgf5();
    LeituraRgf5(const LeituraRgf5&) = delete;
    LeituraRgf5& operator=(const LeituraRgf5&) = delete;

    // The row of the line whose source condition is `fontes` (MontaAnexoRgf5::condicaoFontes, on
    // Y.FONTE_STN and Y.COMPFR_STN), NUMERIC amounts as Decimal; RESTOS_INSU 0 when `semInsuficiencia`. None when
    // the condition reads other columns or is outside what can be evaluated here: the line's
    // statement then answers.
    std::optional<QVariantMap> linha(const QString& fontes, bool semInsuficiencia);

    // The reading's statements over the movement tables of the exercise `ano`, by their positions:
    // the three walks in commitment order made when no groups are given (the commitments, their
    // liquidations and their payments), the cash book by bank-account detail, and the ledger's other
    // obligations and insufficiency.
    enum { DosEmpenhos, DasLiquidacoes, DosPagamentos, DoCaixa, DasDemaisObrigacoes, DaInsuficiencia };
    static QVector<BoundSql> movimentos(int ano);

private:
    // A source as the conditions read it.
    struct Fonte
    {
        QVariant stn;
        QVariant complemento;
    };
    struct Ficha
    {
        int empresa = 0;
        bool restos = false;    // BALCO LIKE '3211%' AND EXTRA = 'S'
        bool exercicio = false; // EXTRA = 'N'
        int fonte = 0;          // index into m_fontes
    };
    // The commitments of one sheet and source, of an earlier exercise or not, and their movements.
    struct Empenhos
    {
        int ficha = 0;
        int fonte = 0;
        bool anterior = false;   // committed in a year before the exercise
        qint64 empenhado = 0;    // dated up to 31 December
        qint64 liquidado = 0;    // every liquidation
        qint64 liquidadoAte = 0; // liquidations dated up to 31 December
        qint64 liquidadoAno = 0; // liquidations dated in the exercise
        qint64 pago = 0;         // every payment
        qint64 pagoAno = 0;      // payments dated in the exercise
    };
    // An amount by entity (null: none) and source.
    struct Saldo
    {
        QVariant empresa;
        int fonte = 0;
        qint64 valor = 0;
    };

    void carrega();
    void leEmpenhos();
    void somaEmpenhos();
    Empenhos* grupoEmpenhos(QHash<quint64, int>& grupos, int ficha, const QVariant& fonteStn, const QVariant& compfrStn,
                            bool anterior);
    int fonte(const QVariant& stn, const QVariant& complemento);
    bool entidade(const QVariant& empresa) const;

    FbTransaction& m_transacao;
    int m_ano;
    QString m_tipoEntidade;
    Despesas m_despesas;
    bool m_lida = false;

    qint64 m_clientes = 0; // the statements sum one row per CADCLI row
    QSet<int> m_empresas;
    QSet<int> m_camaras;    // TIPO 2
    QSet<int> m_consorcios; // TIPO 11
    QVector<Fonte> m_fontes;
    QHash<QString, int> m_indiceFontes;
    QHash<int, Ficha> m_fichas;
    QVector<Empenhos> m_empenhos;
    QVector<Saldo> m_caixa;
    QVector<Saldo> m_demaisObrigacoes; // 2188...
    QVector<Saldo> m_insuficiencia;    // 8535...
};
