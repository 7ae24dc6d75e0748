/*
 * Writes the budget balance by walking one fixed table twice. The first walk over blocos() gathers
 * which statement lines are wanted and which amounts each takes; the rows of the packet are then
 * filtered through that and kept by line number. The second walk writes the elements in table
 * order, so the order of the rows never decides the order of the document. Reading ends before the
 * data element is opened, and a packet that fails to load or has no rows leads to the
 * justification instead.
 */
#include "export/xml/BalancoOrcamentario.h"

#include "export/xml/DemonstrativosRazao.h"
#include "export/xml/SecaoContasAnuais.h"

#include <QHash>

#include <array>
#include <vector>

namespace {

// A value element of a line: the suffix of its name and the n of the field LINHA_VALORn it takes.
struct Coluna
{
    // Appended last to the element name: "ReceitaTributaria" with "PI" gives
    // valorReceitaTributariaPI.
    const char* sufixo;
    // Also the index into Valores, used without a range check, so it has to stay within 1 to 5.
    int campo;
};
using Colunas = std::vector<Coluna>;

const Colunas kPrevisao = {{"PI", 1}, {"PA", 2}, {"RR", 3}};
// Leaves out the PI element but keeps the field numbers: PA still comes from LINHA_VALOR2, not
// from the first field.
const Colunas kSemInicial = {{"PA", 2}, {"RR", 3}};
const Colunas kDotacao = {{"DI", 1}, {"DA", 2}, {"DE", 3}, {"DL", 4}, {"DP", 5}};
// Not interchangeable with the next list: P is field 4 here but field 3 there, because the
// processed lines have no L and the later amounts move up by one.
const Colunas kNaoProcessados = {{"IEA", 1}, {"IDEA", 2}, {"L", 3}, {"P", 4}, {"C", 5}};
const Colunas kProcessados = {{"IEA", 1}, {"IDEA", 2}, {"P", 3}, {"C", 4}};

// A line of a block: its nota element is "nota" + nome, its value elements "valor" + nome + the
// suffix of each column, taken from the statement's line `linha`. A heading or total has no line
// and no value elements.
struct Linha
{
    // Used for both element names, so changing it renames the nota element and all the value
    // elements of the line.
    const char* nome;
    // Key of the amounts read from the packet; 0 keeps a heading or total out of the reading.
    int linha;
    // Points to one of the constant lists above and owns nothing. It is null exactly where linha
    // is 0: the reading tests the number, the writing tests this pointer.
    const Colunas* colunas;
};

struct Bloco
{
    const char* elemento;
    std::vector<Linha> linhas;
};

// The court's spellings, "Transferecias" and "reabertura" among them.
const std::vector<Bloco>& blocos()
{
    // Built on the first call and kept. The sequence of blocks and lines here is the sequence of
    // the document; gaps in the numbers, such as 11 to 17, are statement lines that are not
    // copied.
    static const std::vector<Bloco> b = {
        {"blocoAReceitasA12",
         {
             {"ReceitaCorrente", 0, nullptr},
             {"ReceitaTributaria", 2, &kPrevisao},
             {"ReceitaContribuicao", 6, &kPrevisao},
             {"ReceitaPatrimonial", 10, &kPrevisao},
             {"ReceitaAgropecuaria", 18, &kPrevisao},
             {"ReceitaIndustrial", 22, &kPrevisao},
             {"ReceitaServicos", 27, &kPrevisao},
             {"TransfereciasCorrentes", 28, &kPrevisao},
             {"OutrasReceitasCorrentes", 35, &kPrevisao},
             {"ReceitaCapital", 0, nullptr},
             {"ReceitaOperacaoCredito", 42, &kPrevisao},
             {"ReceitaAlienacaoBens", 45, &kPrevisao},
             {"ReceitaAmortizacoesEmprestimos", 48, &kPrevisao},
             {"TransfereciasCapital", 49, &kPrevisao},
             {"OutrasReceitasCapital", 57, &kPrevisao},
             {"ArrecadadosExerciciosAnteriores", 62, &kSemInicial},
             {"SubTotalReceitas", 0, nullptr},
             {"TotalOperacaoCredito", 0, nullptr},
             {"OperacoesCreditoInternas", 0, nullptr},
             {"OperacoesCreditoInternasMobiliaria", 65, &kPrevisao},
             {"OperacoesCreditoInternasContratual", 67, &kPrevisao},
             {"OperacoesCreditoExternas", 0, nullptr},
             {"OperacoesCreditoExternasMobiliaria", 69, &kPrevisao},
             {"OperacoesCreditoExternasContratual", 70, &kPrevisao},
             {"SubtotalRefinanciamentoReceita", 0, nullptr},
             {"Deficit", 0, nullptr},
             {"TotalReceitas", 0, nullptr},
             {"SaldoExerciciosAnteriores", 0, nullptr},
             {"SuperavitFinanceiro", 75, &kSemInicial},
             {"reaberturaCreditosAdicionais", 76, &kSemInicial},
         }},
        {"blocoADespesasA12",
         {
             {"DespesasCorrentes", 0, nullptr},
             {"PessoalEncargosSociais", 78, &kDotacao},
             {"JurosEncargosDivida", 79, &kDotacao},
             {"OutrasDespesasCorrentes", 80, &kDotacao},
             {"DespesasCapital", 0, nullptr},
             {"Investimentos", 82, &kDotacao},
             {"InversoesFinanceiras", 83, &kDotacao},
             {"AmortizacaoDivida", 84, &kDotacao},
             {"ReservaContingencia", 85, &kDotacao},
             {"ReservaRPPS", 86, &kDotacao},
             {"SubTotalDespesas", 0, nullptr},
             {"TotalAmortizacaoDivida", 0, nullptr},
             {"TotalAmortizacaoDividaInterna", 0, nullptr},
             {"AmortizacaoDividaInternaMobiliaria", 90, &kDotacao},
             {"AmortizacaoDividaInternaOutrasDividas", 91, &kDotacao},
             {"TotalAmortizacaoDividaExterna", 0, nullptr},
             {"AmortizacaoDividaExternaMobiliaria", 93, &kDotacao},
             {"AmortizacaoDividaExternaOutrasDividas", 94, &kDotacao},
             {"SubTotalRefinanciamentoDespesa", 0, nullptr},
             {"Superavit", 0, nullptr},
             {"TotalDespesas", 0, nullptr},
         }},
        {"blocoBA12",
         {
             {"DespesasCorrentesNP", 0, nullptr},
             {"PessoalEncargosSociaisNP", 99, &kNaoProcessados},
             {"JurosEncargosDividaNP", 100, &kNaoProcessados},
             {"OutrasDespesasCorrentesNP", 101, &kNaoProcessados},
             {"DespesasCapitalNP", 0, nullptr},
             {"InvestimentosNP", 103, &kNaoProcessados},
             {"InversoesFinanceirasNP", 104, &kNaoProcessados},
             {"AmortizacaoDividaNP", 105, &kNaoProcessados},
             {"TotalNP", 0, nullptr},
         }},
        {"blocoCA12",
         {
             {"DespesasCorrentesP", 0, nullptr},
             {"PessoalEncargosSociaisP", 108, &kProcessados},
             {"JurosEncargosDividaP", 109, &kProcessados},
             {"OutrasDespesasCorrentesP", 110, &kProcessados},
             {"DespesasCapitalP", 0, nullptr},
             {"InvestimentosP", 112, &kProcessados},
             {"InversoesFinanceirasP", 113, &kProcessados},
             {"AmortizacaoDividaP", 114, &kProcessados},
             {"TotalP", 0, nullptr},
         }},
    };
    return b;
}

// The texts of LINHA_VALOR1 to LINHA_VALOR5 of a line (index 0 unused).
using Valores = std::array<QString, 6>;

} // namespace

// Each path closes what it opened: the early exit closes the section alone, the full one closes
// the data element and then the section.
void BalancoOrcamentario::anexo12(const SecaoContasAnuais& secao)
{
    secao.abreSecao();
    LeitorPacote pacote = secao.pacote();
    // The test for rows comes second because it only makes sense once the packet has loaded.
    if (!pacote.carrega(DemonstrativosRazao::kBalancoOrcamentario) || pacote.vazio()) {
        secao.justifica(QStringLiteral("Informação Inexistente."));
        secao.fecha();
        return;
    }

    // The columns each line of the blocks takes; a later row of a line replaces an earlier one.
    QHash<int, const Colunas*> lidas;
    for (const Bloco& b : blocos())
        for (const Linha& l : b.linhas)
            if (l.linha > 0)
                lidas.insert(l.linha, l.colunas);
    QHash<int, Valores> valores;
    pacote.ordena(QStringLiteral("LINHA_NUMERO"));
    ClientDataSet& dados = pacote.dados();
    // Taken once before the loop; asInteger is asked again on each row and follows the cursor.
    const DataField& numero = dados.field(QStringLiteral("LINHA_NUMERO"));
    for (dados.first(); !dados.eof(); dados.next()) {
        const int linha = int(numero.asInteger());
        // A line number outside the table, such as 11, yields a null pointer and its row is
        // skipped.
        const Colunas* colunas = lidas.value(linha);
        if (!colunas)
            continue;
        // Creates six empty texts on the first row of a line. The reference is used before another
        // insertion could move the entry.
        Valores& v = valores[linha];
        // Row 108 takes LINHA_VALOR1 to LINHA_VALOR4; the third becomes
        // valorPessoalEncargosSociaisPP.
        for (const Coluna& c : *colunas)
            v[size_t(c.campo)] = pacote.texto(QStringLiteral("LINHA_VALOR%1").arg(c.campo));
    }

    int nota = secao.numeroNota(QStringLiteral("BL12"));
    if (nota == 0)
        nota = 1;

    secao.abre(secao.dados());
    for (const Bloco& b : blocos()) {
        secao.abre(QLatin1String(b.elemento));
        for (const Linha& l : b.linhas) {
            const QString nome = QLatin1String(l.nome);
            // Written before the column test, so headings and totals get their reference too.
            secao.nota(QStringLiteral("nota") + nome, nota);
            if (!l.colunas)
                continue;
            // A line that had no row gives six empty texts here, so its elements are still written
            // and the block keeps its full shape.
            const Valores v = valores.value(l.linha);
            for (const Coluna& c : *l.colunas)
                secao.valor(QStringLiteral("valor") + nome + QLatin1String(c.sufixo), v[size_t(c.campo)]);
        }
        secao.fecha();
    }
    secao.fecha();
    secao.fecha();
}
