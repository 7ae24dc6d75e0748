#include "export/text/OrdemArquivos.h"

#include "export/text/GerarAnexo03.h"

const std::vector<ArquivoDaOrdem>& ordemArquivos()
{
    using E = EscolhasGeracao;
    static const std::vector<ArquivoDaOrdem> ordem = {
        {QStringLiteral("CkPessoas"), &E::ckPessoas, nullptr, false},
        {QStringLiteral("CkAnexo36"), &E::ckAnexo36, nullptr, false},
        {QStringLiteral("CkAnexo35"), &E::ckAnexo35, nullptr, false},
        {QStringLiteral("CkAnexo33"), &E::ckAnexo33, nullptr, false},
        {QStringLiteral("CkAnexo32"), &E::ckAnexo32, nullptr, false},
        {QStringLiteral("CkAnexo31"), &E::ckAnexo31, nullptr, false},
        {QStringLiteral("CkAnexo30"), &E::ckAnexo30, nullptr, false},
        {QStringLiteral("CkAnexo29"), &E::ckAnexo29, nullptr, false},
        {QStringLiteral("CkAnexo01Despesa"), &E::ckAnexo01Despesa, nullptr, false},
        {QStringLiteral("CkAnexo01Receita"), &E::ckAnexo01Receita, nullptr, false},
        {QStringLiteral("CkAnexo03"), &E::ckAnexo03, &GerarAnexo03::cria, false},
        {QStringLiteral("CkAnexo04"), &E::ckAnexo04, nullptr, false},
        {QStringLiteral("CkAnexo06"), &E::ckAnexo06, nullptr, false},
        {QStringLiteral("CkAnexo07"), &E::ckAnexo07, nullptr, false},
        {QStringLiteral("CkAnexo08"), &E::ckAnexo08, nullptr, false},
        {QStringLiteral("CkAnexo11"), &E::ckAnexo11, nullptr, false},
        {QStringLiteral("CkAnexo12"), &E::ckAnexo12, nullptr, false},
        {QStringLiteral("CkAnexo14"), &E::ckAnexo14, nullptr, false},
        {QStringLiteral("CkAnexo15"), &E::ckAnexo15, nullptr, false},
        {QStringLiteral("CkAnexo16"), &E::ckAnexo16, nullptr, true},
        {QStringLiteral("CkAnexo17"), &E::ckAnexo17, nullptr, true},
        {QStringLiteral("CkAnexo18"), &E::ckAnexo18, nullptr, true},
        {QStringLiteral("CkAnexo19"), &E::ckAnexo19, nullptr, false},
        {QStringLiteral("CkAnexo39"), &E::ckAnexo39, nullptr, false},
    };
    return ordem;
}

bool escritorExiste(const QString& caixa)
{
    for (const ArquivoDaOrdem& a : ordemArquivos())
        if (a.caixa == caixa)
            return a.fabrica != nullptr;
    return false;
}
