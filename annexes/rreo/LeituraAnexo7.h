#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>

class FbTransaction;

// One power or body row of annex 7 as its statement gives it: the section ("EXCETO" or "INTRA"),
// the power and the body codes without blanks around them (the body empty on a power row), the name, the kind of entity
// ("L" or "E") and the nine amounts as NUMERIC values, in the order of the stored columns: processed ones inscribed
// before the last exercise and in it, paid, cancelled; unprocessed ones inscribed before the last exercise and in it,
// liquidated, paid, cancelled.
struct LinhaRestos
{
    QString modalidade;
    QString poder;
    QString orgao;
    QString nome;
    QString tipo;
    std::array<QVariant, 9> valores;
};

// The carried commitments of one database up to one day, read once: the commitments of the unpaid
// commitments' sheets (BALCO 3211...) walked by sheet, each with its liquidations and payments up to
// the day reached by its key, summed by sheet, previous-year body and intra-budget modality in one
// statement; the powers, bodies and entities read whole. The rows equal, to the cent and in order,
// those of RreoAnexo7::consultaRestos for the same day.
//
// It reads in the transaction it is given (the run's snapshot).
class LeituraAnexo7
{
public:
    // `data` is the last day whose movements count; the inscribed amounts split at its year.
    LeituraAnexo7(FbTransaction& transacao, const QDate& data);

    QVector<LinhaRestos> linhas();

    // The statement that sums the carried commitments (its parameters: the year before the day's,
    // twice, and the day, three times).
    static QString consulta();

private:
    FbTransaction& m_transacao;
    QDate m_data;
};
