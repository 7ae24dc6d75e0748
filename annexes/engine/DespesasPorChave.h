#pragma once

#include <QDate>
#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QSharedData>
#include <QString>
#include <QVariant>
#include <QVector>

#include <initializer_list>
#include <memory>
#include <vector>

class FbStatement;
class FbTransaction;

// The walk of a database's expense movements the annexes' rules read (ExecucaoAnexos): the
// commitments (DESPES), their liquidations (VIEWLIQ) and payments (RATEIO_PAGAMENTO), each table read
// in one statement without a sort or a join, instead of a GROUP BY over the movements joined to their
// commitments, which Firebird can only do by sorting every movement.
//
// Each commitment is reduced to its class (its sheet and the columns of its own a rule can test),
// shared by the commitments alike in them, and found again by its key (PKEMP) without a join; each
// movement is summed, in whole cents, by its commitment's class, payroll marks and its own year and
// month.
//
// It reads in the transaction it is given (the run's snapshot) and must not outlive it. Every
// failure throws FbError, a table or column the database lacks with the server's codes for it.
class DespesasPorChave
{
public:
    // The kinds of movement: the commitments themselves, their liquidations and their payments.
    enum class Tipo { Empenhos, Liquidacoes, Pagamentos };

    // A text of a commitment's class, as stored: its number in the walk's texts (PorClasse::texto), each
    // text kept there once, or -1 for a null. The classes are many (tens of thousands in a large
    // database) and repeat a few codes, so each holds a number where a QVariant would take 32 bytes.
    struct Texto
    {
        qint32 numero = -1;
    };
    // What the commitments alike in their sheet and columns share: the sheet, the texts as stored (a
    // null for a null), the first day of the accrual month (invalid for none) and the commitment's year
    // (-1 for none).
    struct ClasseDoEmpenho : QSharedData
    {
        int ficha = 0;
        Texto catec;
        Texto catecStn;
        Texto fonteStn;
        Texto compfrStn;
        Texto catecAnt;
        QDate apuracao;
        int anoEmpenho = -1;
        // The first four characters of CODLO_ANT (the earlier exercise's body) and the sign of VADEM
        // (-1, 0, 1; kSemSinal for a null).
        Texto orgaoAnt;
        int sinal = 0;
        // ANO_REF, the year the commitment is reported for, as stored (kept apart like the body).
        Texto anoRef;
        // Read only by a walk that asks for them (porClasse's kColunasDoResto), kept apart like the
        // body: TIPO_MSC, the ledger's mark of the commitment's source, as stored.
        Texto tipoMsc;
        // CFPRO_ANT, the programme the commitment was carried with, as stored (kept apart likewise).
        Texto cfproAnt;
        // TPEM, the commitment's kind, as stored (kept apart likewise).
        Texto tpem;
        // ANO_RESTO, the year a carried commitment was carried from, as stored (kept apart likewise).
        Texto anoResto;
        // VINGRUPO || VINCODIGO, the commitment's binding group and code in one text (null where either
        // is), as stored (kept apart likewise).
        Texto vinculo;
        // CODLO_ANT whole, the budget unit a carried commitment came from, and SUBDESDOBRO, the
        // commitment's sub-item, as stored (kept apart likewise).
        Texto codloAnt;
        Texto subdesdobro;
        // VINGRUPO, the commitment's binding group, and FRG, its source group, as stored (kept apart
        // likewise).
        Texto vinculoGrupo;
        Texto grupoFonte;
        // Read only by a walk that asks for them (kMesESaldo), kept apart: the month of DATAE (-1 for
        // none), and whether something of the commitment is left open, VADEM - ANULA - SUBEMPENHADO
        // above zero ('S', 'N', null where any of them is).
        int mesEmpenho = -1;
        Texto saldoAberto;
    };
    // The texts of a walk's classes, each once, by their number.
    class Textos
    {
    public:
        // The number of `valor` (not null), kept on its first use.
        qint32 numero(const QVariant& valor);
        const QVariant& valor(Texto t) const;

    private:
        std::vector<QVariant> m_valores;
        QHash<QString, qint32> m_numeros; // the texts', by their characters
        QHash<QString, qint32> m_outros;  // other values', by their type and text
    };
    static constexpr int kSemSinal = 2;

    // The sets of a commitment's own columns a walk keeps apart beyond those every walk keeps, each
    // only for rules that test it (more classes): those of the carried commitments (TIPO_MSC,
    // CFPRO_ANT, TPEM, ANO_RESTO, binding, CODLO_ANT, SUBDESDOBRO, binding group and source group), and
    // the commitment's month and open balance.
    enum Colunas : unsigned { kColunasDoResto = 1, kMesESaldo = 2 };

    explicit DespesasPorChave(FbTransaction& transacao);
    ~DespesasPorChave();
    DespesasPorChave(const DespesasPorChave&) = delete;
    DespesasPorChave& operator=(const DespesasPorChave&) = delete;

    // Every commitment's movements as the annexes' rules read them. Each commitment is reduced to its
    // rules' class: its sheet and every column of its own a rule can test, the texts as stored
    // (trailing blanks told apart, since a prefix or a mask may reach them). The movements of each
    // kind are summed by their commitment's class, its payroll mark (the commitment is of type 'RD'
    // or reinforces one: TPEM = 'RD' as SQL compares it, a null TPEM or PKEMPA matching nothing) and
    // the movement's year and month (of a commitment its own date), with how many there were.
    struct SomaDaClasse
    {
        qint64 centavos = 0;
        qint64 quantos = 0;
        int classe = 0;
        qint16 ano = -1;
        qint8 mes = -1;
        bool rd = false;
        bool fora = false; // left out of the health and education spending (EmpenhoForaDosMinimos)
    };
    struct Empenhos;
    struct PorClasse
    {
        std::vector<QExplicitlySharedDataPointer<ClasseDoEmpenho>> classes;
        QVector<SomaDaClasse> somas[3];       // by Tipo
        bool lidos[3] = {true, false, false}; // the kinds summed: the commitments' own always
        // Of each kind summed, the last day of the movements read (null: every movement, those without
        // a date too). Of the commitments' own, the last day of the commitments read by their date: the
        // sums hold besides those dated later that a movement read belongs to, read by their key, each
        // in its own month.
        QDate ate[3];
        // The commitments the classes came from, kept while a kind is left to sum (somaPorClasse).
        std::shared_ptr<Empenhos> empenhos;
        // The sets of the commitment's columns the classes carry (Colunas).
        unsigned colunas = 0;
        // The classes' texts, shared with the reading that made them.
        std::shared_ptr<Textos> textos;

        // A text of one of the classes as stored (a null QVariant for a null).
        const QVariant& texto(Texto t) const;
    };
    // Reads the commitments dated up to `empenhosAte` (null: every one) unless read already, and the
    // liquidations and payments `tipos` names, each table whole in one statement; the commitments' own
    // sums are always made. A commitment read names, by PKEMPA, the commitment it reinforces: where that
    // one was not read, whether it is the payroll's is asked by its key. The classes also keep apart,
    // and carry, the sets of `colunas` (Colunas).
    PorClasse porClasse(std::initializer_list<Tipo> tipos = {Tipo::Liquidacoes, Tipo::Pagamentos},
                        const QDate& empenhosAte = QDate(), unsigned colunas = 0);
    // What `antes` holds, read again with the classes carrying the sets of `colunas` besides its own:
    // the commitments dated up to its day and those it read by their key, and the movements of each
    // kind it summed up to its day for that kind. `antes` is let go before the reading.
    PorClasse comColunas(PorClasse antes, unsigned colunas);
    // Sums into `p` (made by porClasse on a reading of the same database) the movements of `tipo` dated
    // up to `ate` (null: every movement, those without a date too) that it lacks, read in this reading's
    // transaction: only those after the last day it read, where it read some; nothing when it has them
    // already. Of the commitments (Tipo::Empenhos), those dated up to `ate` it lacks. A liquidation or
    // payment whose commitment `p` lacks has it read by its key; a movement of no commitment joins
    // nothing, as in the statements.
    void somaPorClasse(PorClasse& p, Tipo tipo, const QDate& ate = QDate());
    // Whether `p` holds every movement of `tipo` dated up to `ate` (null: every movement).
    static bool tem(const PorClasse& p, Tipo tipo, const QDate& ate);

private:
    // Reads the commitments dated up to `ate` (null: every one) that are not read yet; the classes keep
    // the sets of `colunas` (a reading without one of them is left for one with them all).
    void leEmpenhos(const QDate& ate = QDate(), unsigned colunas = 0);
    // The statement of the movements of `tipo` (not commitments) `onde` (a condition on the date column,
    // %1 in it) chooses, executed.
    std::unique_ptr<FbStatement> movimentos(Tipo tipo, const QString& onde, const QVariantList& valores);

    FbTransaction& m_transacao;
    std::shared_ptr<Empenhos> m_empenhos;
};
