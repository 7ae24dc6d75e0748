#pragma once

#include "annexes/engine/MemoriaDaExecucao.h"

#include <QDate>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <QTypeInfo>
#include <QVariant>
#include <QVector>

#include <initializer_list>
#include <memory>
#include <vector>

class FbStatement;
class FbTransaction;

// The grouped expense movements of ANEXO_DESPESA_MES computed in the program instead of by a
// GROUP BY of ten columns, which Firebird can only do by sorting every movement joined to its
// commitment.
//
// The commitments (DESPES) are read once per reading, in one pass without a sort; each is reduced
// to its class (the sheet and the columns of its own that the groups keep), shared by the
// commitments alike in them, and found again by its key (PKEMP) without a join. The movements of a
// kind are then read in one pass each, and every one is added into the group of its commitment's
// class and its own year and month, in whole cents. The groups are those the GROUP BY gives:
// amounts to the cent, nulls kept, texts told apart as Firebird tells them (without trailing
// blanks). grava() writes them into the table for the statements that read it.
//
// It reads in the transaction it is given (the run's snapshot) and must not outlive it. Every
// failure throws FbError, a table or column the database lacks with the server's codes for it.
class DespesasPorChave
{
public:
    // The kinds of movement, as ANEXO_DESPESA_MES's TIPO: 'E' commitments, 'L' liquidations,
    // 'P' payments.
    enum class Tipo { Empenhos, Liquidacoes, Pagamentos };

    // What the groups of the commitments alike in their sheet and columns share: the sheet, the
    // texts (a null QVariant for a null), the first day of the accrual month (invalid for none) and
    // the commitment's year (-1 for none).
    struct ClasseDoEmpenho : QSharedData
    {
        int ficha = 0;
        QVariant catec;
        QVariant catecStn;
        QVariant fonteStn;
        QVariant compfrStn;
        QVariant catecAnt;
        QDate apuracao;
        int anoEmpenho = -1;
        // Kept apart only by the classes the annexes' rules read (porClasse()); a group's class has the
        // first commitment's: the first four characters of CODLO_ANT (the earlier exercise's body) and
        // the sign of VADEM (-1, 0, 1; kSemSinal for a null).
        QVariant orgaoAnt;
        int sinal = 0;
        // ANO_REF, the year the commitment is reported for, as stored (kept apart like the body).
        QVariant anoRef;
        // Read only by a walk that asks for them (porClasse's comColunasDoResto), kept apart like the
        // body: TIPO_MSC, the ledger's mark of the commitment's source, as stored.
        QVariant tipoMsc;
        // CFPRO_ANT, the programme the commitment was carried with, as stored (kept apart likewise).
        QVariant cfproAnt;
        // TPEM, the commitment's kind, as stored (kept apart likewise).
        QVariant tpem;
        // ANO_RESTO, the year a carried commitment was carried from, as stored (kept apart likewise).
        QVariant anoResto;
    };
    static constexpr int kSemSinal = 2;

    // One row of ANEXO_DESPESA_MES: its commitments' class, shared by every group of the class (a run
    // keeps hundreds of thousands of groups), and the movements' year and month (-1 each for no date),
    // kind and sum. The accessors read the class, which every group agrupa() gives has.
    struct Grupo
    {
        QExplicitlySharedDataPointer<ClasseDoEmpenho> classe;
        qint64 centavos = 0;
        int ano = -1;
        qint8 mes = -1;
        char tpemRd = 0; // 'S' or 'N' on commitments, 0 (null) on the other kinds

        int ficha() const { return classe->ficha; }
        const QVariant& catec() const { return classe->catec; }
        const QVariant& catecStn() const { return classe->catecStn; }
        const QVariant& fonteStn() const { return classe->fonteStn; }
        const QVariant& compfrStn() const { return classe->compfrStn; }
        const QVariant& catecAnt() const { return classe->catecAnt; }
        QDate apuracao() const { return classe->apuracao; }
        int anoEmpenho() const { return classe->anoEmpenho; }
    };

    explicit DespesasPorChave(FbTransaction& transacao);
    ~DespesasPorChave();
    DespesasPorChave(const DespesasPorChave&) = delete;
    DespesasPorChave& operator=(const DespesasPorChave&) = delete;

    // The groups of the movements of `tipo` dated in months primeiroMes .. ultimoMes of any year,
    // or in the year anoInteiro (0: none); every movement when the months are 1 .. 12. In no
    // particular order. While a Memoria is alive, the first call for a database file and kind groups
    // every movement of the kind and keeps the groups; every call then takes those of its months
    // from the memory, reading nothing.
    QVector<Grupo> agrupa(Tipo tipo, int primeiroMes = 1, int ultimoMes = 12, int anoInteiro = 0);
    // Whether a group of a movement dated in `ano`/`mes` (-1 each for no date) is one of those
    // agrupa(tipo, primeiroMes, ultimoMes, anoInteiro) gives.
    static bool noRecorte(int ano, int mes, int primeiroMes, int ultimoMes, int anoInteiro);
    // Inserts `grupos` into ANEXO_DESPESA_MES as rows of `tipo`, in the reading transaction.
    void grava(Tipo tipo, const QVector<Grupo>& grupos);
    // Throws, as grava() would, when the database has no ANEXO_DESPESA_MES with every column the
    // groups fill; writes nothing.
    void confereTabela();
    // Forgets the commitments read for the groups (one row kept for every commitment of the
    // database): for a caller that groups no other kind. A later agrupa() reads them again.
    void esqueceEmpenhos();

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
        // sums hold besides those dated later that a movement read or a reinforcement named, read by
        // their key, each in its own month.
        QDate ate[3];
        // The commitments the classes came from, kept while a kind is left to sum (somaPorClasse).
        std::shared_ptr<Empenhos> empenhos;
        // Whether the classes carry TIPO_MSC, CFPRO_ANT, TPEM and ANO_RESTO.
        bool comColunasDoResto = false;
    };
    // Reads the commitments dated up to `empenhosAte` (null: every one) unless read already, and the
    // liquidations and payments `tipos` names, each table whole in one statement; the commitments' own
    // sums are always made. A commitment read names, by PKEMPA, the commitment it reinforces: where that
    // one was not read, whether it is the payroll's is asked by its key. With `comColunasDoResto`, the
    // classes also keep apart, and carry, the commitment's TIPO_MSC, CFPRO_ANT, TPEM and ANO_RESTO (more classes:
    // only for rules that test them).
    PorClasse porClasse(std::initializer_list<Tipo> tipos = {Tipo::Liquidacoes, Tipo::Pagamentos},
                        const QDate& empenhosAte = QDate(), bool comColunasDoResto = false);
    // What `antes` holds, read again with the classes carrying TIPO_MSC, CFPRO_ANT, TPEM and ANO_RESTO: the
    // commitments dated up to its day and those it read by their key, and the movements of each kind it
    // summed up to its day for that kind.
    PorClasse comColunasDoResto(const PorClasse& antes);
    // Sums into `p` (made by porClasse on a reading of the same database) the movements of `tipo` dated
    // up to `ate` (null: every movement, those without a date too) that it lacks, read in this reading's
    // transaction: only those after the last day it read, where it read some; nothing when it has them
    // already. Of the commitments (Tipo::Empenhos), those dated up to `ate` it lacks. A liquidation or
    // payment whose commitment `p` lacks has it read by its key; a movement of no commitment joins
    // nothing, as in the statements.
    void somaPorClasse(PorClasse& p, Tipo tipo, const QDate& ate = QDate());
    // Whether `p` holds every movement of `tipo` dated up to `ate` (null: every movement).
    static bool tem(const PorClasse& p, Tipo tipo, const QDate& ate);

    // While one is alive in the calling thread (one run of the court files), the annexes of the run
    // share one grouping of each database's expense movements instead of each grouping them again
    // (agrupa), and so see the movements as the first grouping of a kind found them. It keeps the
    // groups, not the movements. Scopes nest; the innermost is used. Not copyable; ends the memory
    // when destroyed.
    struct Bases;
    using Memoria = MemoriaDaExecucao<Bases>;

private:
    QVector<Grupo> agrupaLendo(Tipo tipo, int primeiroMes, int ultimoMes, int anoInteiro);
    // Reads the commitments dated up to `ate` (null: every one) that are not read yet; with
    // `comColunasDoResto`, the classes keep TIPO_MSC, CFPRO_ANT, TPEM and ANO_RESTO (a reading without them is
    // left for one with them).
    void leEmpenhos(const QDate& ate = QDate(), bool comColunasDoResto = false);
    // The statement of the movements of `tipo` (not commitments) in the cut, executed.
    std::unique_ptr<FbStatement> movimentos(Tipo tipo, int primeiroMes, int ultimoMes, int anoInteiro);
    // The same, of the movements `onde` (a condition on the date column, %1 in it) chooses.
    std::unique_ptr<FbStatement> movimentos(Tipo tipo, const QString& onde, const QVariantList& valores);

    FbTransaction& m_transacao;
    std::shared_ptr<Empenhos> m_empenhos;
};

// Moved as bytes when a list of groups grows, as its members are.
Q_DECLARE_TYPEINFO(DespesasPorChave::Grupo, Q_RELOCATABLE_TYPE);

extern template class MemoriaDaExecucao<DespesasPorChave::Bases>;
