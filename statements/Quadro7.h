#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "platform/Report.h"

#include <QString>
#include <QStringList>
#include <QVector>

class SqlConnection;
class XmlDataPacketStore;

// Quadro 7 of resolution 012/2016, the revenue and expense on public health actions and services:
// block A sums the exercise's tax revenue and constitutional transfers, block B the own health
// expense that counts for the minimum of 15 % of block A, and the report ends with the percentage
// applied and the surplus or deficit against 15 %. Items 5 to 7 of block B leave out the expense of
// the categories the user lists per exercise on the Quadro 7 screen (the stored packet
// "JUVYK_QUADRO7_" + year + ".XML").
//
// Block A reads the revenue as the health annex of the RREO (annex 12, national layout, the
// client's state) reads it for the exercise: its items split that annex's base of taxes and
// transfers, each collection in one item, so that the total (I) is the annex's base. Block B keeps
// its own measure of the expense: every source of function 10 committed in the exercise, plus the
// earlier years' unpaid commitments liquidated in it, less its items 3 to 9; the annex counts the own
// resources alone.
//
// Each block gives exactly one row per item, whatever the revenue titles and categories the
// database holds. Amounts are exact sums of the NUMERIC columns.
class Quadro7
{
public:
    struct Linha
    {
        int ordem = 0;
        QString descricao;
        Decimal valor;
    };

    struct Resultado
    {
        QVector<Linha> blocoA; // the twelve revenue items
        QVector<Linha> blocoB; // the nine expense items, each with its own sign (1 and 2 add, 3 to 9 deduct)
        Decimal impostosTotal; // (I)
        Decimal impostos15;    // 15 % of (I), to the tenth of a cent
        Decimal item10;        // (=) own-resource expense: items 1 and 2 less items 3 to 9
        Decimal item11;        // the percentage applied, to two decimals; 0 without block A revenue
        QString item12;        // "DÉFICIT -2,50%", "SUPERÁVIT +0,00%"; empty without block A revenue
    };

    // The category code of an item without a list: it matches no category.
    static const QString kSemCategoria;

    // The connection and store must outlive the module; pastaDados is the exercise's data folder
    // (retornaCaminho("D"), ending with a separator).
    Quadro7(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados);
    Quadro7(const Quadro7&) = delete;
    Quadro7& operator=(const Quadro7&) = delete;

    // The stored category list of block B item `item` for the exercise `ano`, in row order (a code
    // listed twice comes twice); {kSemCategoria} when the packet is not stored or holds no row of
    // the item.
    QStringList categorias(int item, const QString& ano);

    // Both blocks for the exercise of CADCLI.MEXER, from 1 January to 31 December: the base (I) is
    // impostosTotal, the expense item10, the percentage item11. Throws std::runtime_error, with the
    // message for the user, for an exercise the health annex has no edition of.
    Resultado calcula();
    // Computes and prints the report.
    void imprimir();

    // "SUPERÁVIT +0,00%" for 15, "DÉFICIT -2,50%" for 12.5 (two decimals, Brazilian separators).
    static QString textoAplicacao(const Decimal& percentual);

    ClientDataSet m_cdsQuadro7A; // ORDEM, DESCRICAO, VALOR: the rows of the last print
    ClientDataSet m_cdsQuadro7B; // ORDEM, DESCRICAO, VALOR, VALOR_NEGATIVO
    Report m_relQuadro7;

private:
    QVector<Linha> blocoA(const QDate& ini, const QDate& fim, const QString& uf);
    QVector<Linha> blocoB(const QDate& ini, const QDate& fim, const QString& ano);
    void montaRelatorio();

    SqlConnection& m_conexao;
    XmlDataPacketStore& m_store;
    QString m_pastaDados;
    Resultado m_resultado;
};
