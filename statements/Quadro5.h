#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "platform/Report.h"

#include <array>

class SqlConnection;

// Quadro 5 of resolution 012/2016: additional credits. Block A the supplementary credits by decree,
// block B the special and extraordinary credits by law and decree, block C the movement of the
// budget allocation (seven items, item 7 the final budget 1 + 2 + 6, the annulments of item 6
// being negative). A decree is shown by its published number (DECRETONUM), the number Modelo 22 and
// the credit documents print for the same act; CADDECRETO's key (DECRETO) is the program's own and
// names no act.
//
// The datasets are also read by the annual-accounts document (it creates the module, sets
// m_conexao and opens them): their names, statements and fields stay as they are. Creating the
// module opens nothing.
class Quadro5
{
public:
    Quadro5();
    Quadro5(const Quadro5&) = delete;
    Quadro5& operator=(const Quadro5&) = delete;

    // The database connection (moduloDados->m_conexao), set before imprimir; not owned.
    SqlConnection* m_conexao = nullptr;

    // Runs the three statements on m_conexao, titles block A with the budget law of PARAMORC and
    // prints the report through imprimeRelatorio. The module prints once. Database errors reach
    // the caller.
    void imprimir();
    // Fills block C's seven values from m_cdsQuadro5C (all 0 when it holds no row); runs each time
    // the block's title band prints.
    void titleBand3BeforePrint();

    static const QString kSqlQuadro5A;
    static const QString kSqlQuadro5B;
    static const QString kSqlQuadro5C;
    // The seven item labels of block C, as printed.
    static const std::array<QString, 7> kItens;

    ClientDataSet m_cdsQuadro5A;
    ClientDataSet m_cdsQuadro5B;
    ClientDataSet m_cdsQuadro5C;
    Report m_relQuadro5;
    std::array<Decimal, 7> m_varItem;

private:
    void montaRelatorio();
};
