/*
 * Holds the fixed table that ties a check box to its choice flag, its writer factory and its
 * period, and answers lookups on it. The table is built once, on the first call to ordemArquivos,
 * and then shared read-only. arquivoDaCaixa scans it for a box name and escritorExiste builds on
 * that scan, while escritoNoBimestre works on a single row and looks only at its period.
 */
#include "export/text/OrdemArquivos.h"

#include "export/text/GerarAnexo01Despesa.h"
#include "export/text/GerarAnexo01Receita.h"
#include "export/text/GerarAnexo03.h"
#include "export/text/GerarAnexo04.h"
#include "export/text/GerarAnexo06.h"
#include "export/text/GerarAnexo07.h"
#include "export/text/GerarAnexo08.h"
#include "export/text/GerarAnexo11.h"
#include "export/text/GerarAnexo12.h"
#include "export/text/GerarAnexo14.h"
#include "export/text/GerarAnexo15.h"
#include "export/text/GerarAnexo16.h"
#include "export/text/GerarAnexo17.h"
#include "export/text/GerarAnexo18.h"
#include "export/text/GerarAnexo19.h"
#include "export/text/GerarAnexo39.h"
#include "export/text/GerarAnexoLdo.h"
#include "export/text/GerarPessoas.h"

bool ArquivoDaOrdem::escritoNoBimestre(int bimestre) const
{
    // The cases have no default, so a compiler can warn when a new period is added without a rule
    // here. The first two periods ignore the bimester altogether, so the number is not
    // range-checked for them.
    switch (periodo) {
    case Periodo::Mensal:
    case Periodo::Bimestral:
        return true;
    case Periodo::BimestresRgf:
        // Bimester 2 closes April, 3 closes June, 4 closes August and 6 closes December. Bimesters
        // 1 and 5 close neither a four-month nor a six-month span, so they give false.
        return bimestre == 2 || bimestre == 3 || bimestre == 4 || bimestre == 6;
    case Periodo::Anual:
        return bimestre == 6;
    }
    // Reached only if the period holds a value outside the enumeration; such a row is then not
    // written.
    return false;
}

const std::vector<ArquivoDaOrdem>& ordemArquivos()
{
    using E = EscolhasGeracao;
    using P = ArquivoDaOrdem::Periodo;
    using T = ArquivoDaOrdem::Todos;
    static const std::vector<ArquivoDaOrdem> ordem = {
        {QStringLiteral("CkPessoas"), &E::ckPessoas, &GerarPessoas::cria, P::Bimestral, T::Bimestral},
        {QStringLiteral("CkAnexo36"), &E::ckAnexo36, &GerarAnexoLdo::cria<36>, P::Anual, T::Anual},
        {QStringLiteral("CkAnexo35"), &E::ckAnexo35, &GerarAnexoLdo::cria<35>, P::Anual, T::Anual},
        {QStringLiteral("CkAnexo33"), &E::ckAnexo33, &GerarAnexoLdo::cria<33>, P::Anual, T::Anual},
        {QStringLiteral("CkAnexo32"), &E::ckAnexo32, &GerarAnexoLdo::cria<32>, P::Anual, T::Anual},
        {QStringLiteral("CkAnexo31"), &E::ckAnexo31, &GerarAnexoLdo::cria<31>, P::Anual, T::Anual},
        {QStringLiteral("CkAnexo30"), &E::ckAnexo30, &GerarAnexoLdo::cria<30>, P::Anual, T::Anual},
        {QStringLiteral("CkAnexo29"), &E::ckAnexo29, &GerarAnexoLdo::cria<29>, P::Anual, T::Anual},
        {QStringLiteral("CkAnexo01Despesa"), &E::ckAnexo01Despesa, &GerarAnexo01Despesa::cria, P::Bimestral,
         T::Bimestral},
        {QStringLiteral("CkAnexo01Receita"), &E::ckAnexo01Receita, &GerarAnexo01Receita::cria, P::Bimestral,
         T::Bimestral},
        {QStringLiteral("CkAnexo03"), &E::ckAnexo03, &GerarAnexo03::cria, P::Bimestral, T::Bimestral},
        {QStringLiteral("CkAnexo04"), &E::ckAnexo04, &GerarAnexo04::cria, P::Bimestral, T::Bimestral},
        {QStringLiteral("CkAnexo06"), &E::ckAnexo06, &GerarAnexo06::cria, P::Bimestral, T::Bimestral},
        {QStringLiteral("CkAnexo07"), &E::ckAnexo07, &GerarAnexo07::cria, P::Bimestral, T::Bimestral},
        {QStringLiteral("CkAnexo08"), &E::ckAnexo08, &GerarAnexo08::cria, P::Bimestral, T::Nenhum},
        {QStringLiteral("CkAnexo11"), &E::ckAnexo11, &GerarAnexo11::cria, P::Bimestral, T::Bimestral},
        {QStringLiteral("CkAnexo12"), &E::ckAnexo12, &GerarAnexo12::cria, P::Bimestral, T::Bimestral},
        // The monthly pair, though on page "Mensal", is ticked by the bimonthly "Selecionar Todos".
        {QStringLiteral("CkAnexo14"), &E::ckAnexo14, &GerarAnexo14::cria, P::Mensal, T::Bimestral},
        {QStringLiteral("CkAnexo15"), &E::ckAnexo15, &GerarAnexo15::cria, P::Bimestral, T::Bimestral},
        {QStringLiteral("CkAnexo16"), &E::ckAnexo16, &GerarAnexo16::cria, P::BimestresRgf, T::Bimestral},
        {QStringLiteral("CkAnexo17"), &E::ckAnexo17, &GerarAnexo17::cria, P::BimestresRgf, T::Nenhum},
        {QStringLiteral("CkAnexo18"), &E::ckAnexo18, &GerarAnexo18::cria, P::BimestresRgf, T::Nenhum},
        {QStringLiteral("CkAnexo19"), &E::ckAnexo19, &GerarAnexo19::cria, P::Bimestral, T::Bimestral},
        {QStringLiteral("CkAnexo39"), &E::ckAnexo39, &GerarAnexo39::cria, P::Bimestral, T::Nenhum},
    };
    return ordem;
}

const ArquivoDaOrdem* arquivoDaCaixa(const QString& caixa)
{
    // The name must match exactly, case included. The returned address stays valid for the rest of
    // the run because the table is static and never modified.
    for (const ArquivoDaOrdem& a : ordemArquivos())
        if (a.caixa == caixa)
            return &a;
    return nullptr;
}

bool escritorExiste(const QString& caixa)
{
    const ArquivoDaOrdem* a = arquivoDaCaixa(caixa);
    // An unknown box and a row with a null factory both give false; the pointer is tested first
    // because the lookup may return nullptr.
    return a && a->fabrica != nullptr;
}
