#include "annexes/rgf/EmendasRgf1.h"

#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rgf/MontaAnexoRgf1.h"

namespace {

using regras::Coluna;
using regras::Condicao;

// A sheet whose collections are an amendment's receipts: its revenue code under `codigo` and, where
// given, its complement (COMPFR_STN) under `complemento`, its binding group (VINGRUPO) under
// `vinculo`, its own source code (FONCODIGO) one of `fontes` (separated by blanks); with
// `doOrcamento`, a sheet of the budget (EXTRA 'N').
struct FichaDeEmenda
{
    const char* codigo = nullptr;
    const char* complemento = "";
    const char* vinculo = "";
    const char* fontes = "";
    bool doOrcamento = false;
};

// The receipts of one kind of amendment: the collections of a sheet like either of `fichas` (the
// second may be none) and, with `pelaDeduzida`, those booked as deductions of such a sheet
// (FICHADEDUZ).
struct ReceitaDeEmenda
{
    FichaDeEmenda fichas[2];
    bool pelaDeduzida = false;
};

const ReceitaDeEmenda kTransferencias2019{{{"1718.08"}}, true};
const ReceitaDeEmenda kComplemento3110{{{"171", "3110"}}, true};
const ReceitaDeEmenda kComplemento3120{{{"171", "3120"}}, true};
const ReceitaDeEmenda kVinculo800Sp{{{"1", "", "800", "", true}}, false};
const ReceitaDeEmenda kVinculo900Sp{{{"1", "", "900"}}, false};
const ReceitaDeEmenda kFontesGo{{{"171", "", "", "80 81"}, {"172", "", "", "36 37"}}, true};
const ReceitaDeEmenda kFonte82Go{{{"171", "", "", "82"}}, true};

// Each edition's receipts of the individual and of the bench amendments, on the exercise's database
// (atual) and on the previous exercise's.
struct EmendasDaEdicao
{
    const ReceitaDeEmenda* individualAtual;
    const ReceitaDeEmenda* individualAnterior;
    const ReceitaDeEmenda* bancadaAtual;
    const ReceitaDeEmenda* bancadaAnterior;
};
const Edicao<EmendasDaEdicao> kEmendasRgf1[] = {
    {2019, 2019, layouts::kTodos, {&kTransferencias2019, &kTransferencias2019, &kComplemento3120, &kComplemento3120}},
    {2020, 2020, layouts::kTodos, {&kComplemento3110, &kTransferencias2019, &kComplemento3120, &kComplemento3120}},
    {2021, 2021, "SP", {&kVinculo800Sp, &kVinculo800Sp, &kComplemento3120, &kComplemento3120}},
    {2022, 2022, "SP", {&kVinculo800Sp, &kVinculo800Sp, &kVinculo900Sp, &kComplemento3120}},
    {2022, 2022, "GO", {&kFontesGo, &kFontesGo, &kFonte82Go, &kComplemento3120}},
    {0, kSemFim, layouts::kTodos, {&kComplemento3110, &kComplemento3110, &kComplemento3120, &kComplemento3120}},
};

// The sheet `f` on the collection's own sheet, or on the sheet it deducts from (`deduzida`).
Condicao daFicha(const FichaDeEmenda& f, bool deduzida)
{
    const auto coluna = [deduzida](Coluna receita, Coluna daDeduzida) { return deduzida ? daDeduzida : receita; };
    QVector<Condicao> partes{
        Condicao::prefixos(coluna(Coluna::CodigoReceita, Coluna::CodigoDeduzida), {QString::fromLatin1(f.codigo)})};
    if (*f.complemento)
        partes << Condicao::prefixos(coluna(Coluna::ComplementoReceita, Coluna::ComplementoDeduzida),
                                     {QString::fromLatin1(f.complemento)});
    if (*f.vinculo)
        partes << Condicao::prefixos(coluna(Coluna::VinculoGrupoReceita, Coluna::VinculoGrupoDeduzida),
                                     {QString::fromLatin1(f.vinculo)});
    if (*f.fontes)
        partes << Condicao::em(coluna(Coluna::FonteCodigoReceita, Coluna::FonteCodigoDeduzida),
                               QString::fromLatin1(f.fontes).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    if (f.doOrcamento)
        partes << Condicao::em(coluna(Coluna::ExtraReceita, Coluna::ExtraDeduzida), {QStringLiteral("N")});
    return Condicao::e(partes);
}

Condicao condicao(const ReceitaDeEmenda& r)
{
    QVector<Condicao> alternativas;
    for (const bool deduzida : {false, true}) {
        if (deduzida && !r.pelaDeduzida)
            break;
        for (const FichaDeEmenda& f : r.fichas)
            if (f.codigo)
                alternativas << daFicha(f, deduzida);
    }
    return alternativas.size() == 1 ? alternativas.first() : Condicao::ou(alternativas);
}

} // namespace

std::optional<regras::Regra> EmendasRgf1::regra(const VarianteAnexo& variante, bool bancada, bool atual, int mes)
{
    const EmendasDaEdicao* edicao = edicaoDe(variante, kEmendasRgf1);
    if (!edicao)
        return std::nullopt;
    const ReceitaDeEmenda& receita = bancada ? (atual ? *edicao->bancadaAtual : *edicao->bancadaAnterior)
                                             : (atual ? *edicao->individualAtual : *edicao->individualAnterior);
    const Condicao doAno =
        Condicao::e({condicao(receita),
                     Condicao::em(Coluna::AnoArrecadacao, {QString::number(atual ? variante.ano : variante.ano - 1)})});
    regras::Regra r;
    for (const int m : MontaAnexoRgf1::mesesDaRegra(atual, mes))
        r.valores.append({MontaAnexoRgf1::valorDoMes(m),
                          {{regras::Origem::ArrecadacaoPorMovimento,
                            Condicao::e({doAno, Condicao::em(Coluna::MesArrecadacao, {QString::number(m)})})}}});
    return r;
}
