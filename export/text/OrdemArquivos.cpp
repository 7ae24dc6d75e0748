#include "export/text/OrdemArquivos.h"

#include "export/text/GerarAnexo03.h"

const std::vector<ArquivoDaOrdem>& OrdemArquivos()
{
    using E = TEscolhasGeracao;
    static const std::vector<ArquivoDaOrdem> ordem = {
        {QStringLiteral("CkPessoas"), &E::CkPessoas, nullptr, false},
        {QStringLiteral("CkAnexo36"), &E::CkAnexo36, nullptr, false},
        {QStringLiteral("CkAnexo35"), &E::CkAnexo35, nullptr, false},
        {QStringLiteral("CkAnexo33"), &E::CkAnexo33, nullptr, false},
        {QStringLiteral("CkAnexo32"), &E::CkAnexo32, nullptr, false},
        {QStringLiteral("CkAnexo31"), &E::CkAnexo31, nullptr, false},
        {QStringLiteral("CkAnexo30"), &E::CkAnexo30, nullptr, false},
        {QStringLiteral("CkAnexo29"), &E::CkAnexo29, nullptr, false},
        {QStringLiteral("CkAnexo01Despesa"), &E::CkAnexo01Despesa, nullptr, false},
        {QStringLiteral("CkAnexo01Receita"), &E::CkAnexo01Receita, nullptr, false},
        {QStringLiteral("CkAnexo03"), &E::CkAnexo03, &GerarAnexo03::cria, false},
        {QStringLiteral("CkAnexo04"), &E::CkAnexo04, nullptr, false},
        {QStringLiteral("CkAnexo06"), &E::CkAnexo06, nullptr, false},
        {QStringLiteral("CkAnexo07"), &E::CkAnexo07, nullptr, false},
        {QStringLiteral("CkAnexo08"), &E::CkAnexo08, nullptr, false},
        {QStringLiteral("CkAnexo11"), &E::CkAnexo11, nullptr, false},
        {QStringLiteral("CkAnexo12"), &E::CkAnexo12, nullptr, false},
        {QStringLiteral("CkAnexo14"), &E::CkAnexo14, nullptr, false},
        {QStringLiteral("CkAnexo15"), &E::CkAnexo15, nullptr, false},
        {QStringLiteral("CkAnexo16"), &E::CkAnexo16, nullptr, true},
        {QStringLiteral("CkAnexo17"), &E::CkAnexo17, nullptr, true},
        {QStringLiteral("CkAnexo18"), &E::CkAnexo18, nullptr, true},
        {QStringLiteral("CkAnexo19"), &E::CkAnexo19, nullptr, false},
        {QStringLiteral("CkAnexo39"), &E::CkAnexo39, nullptr, false},
    };
    return ordem;
}

bool EscritorExiste(const QString& caixa)
{
    for (const ArquivoDaOrdem& a : OrdemArquivos())
        if (a.caixa == caixa)
            return a.fabrica != nullptr;
    return false;
}
