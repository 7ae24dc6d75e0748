/*
 * Writes the cash flow section from a fixed table of blocks, filled with the amounts of the stored
 * packet. The table returned by blocos() decides which elements appear and in what order. anexo18
 * collects the line numbers the table uses, reads the packet once into a map by line and then
 * walks the table to write, so the order of the packet's rows does not affect the order of the
 * elements. The data element is opened only after all rows have been read.
 */
#include "export/xml/FluxosCaixa.h"

#include "app/FuncoesTexto.h"
#include "export/xml/DemonstrativosRazao.h"
#include "export/xml/SecaoContasAnuais.h"

#include <QHash>

#include <utility>

namespace {

using FluxosCaixa::Item;
using FluxosCaixa::Valores;

Item titulo(const char* nome)
{
    return {nome, 0, Valores::Nenhum};
}

Item linha(const char* nome, int numero)
{
    // The number is matched against LINHA_NUMERO, and both amounts come from that one row.
    return {nome, numero, Valores::Dois};
}

} // namespace

// The court's spellings, "Tranferencias" among them.
const std::vector<FluxosCaixa::Bloco>& FluxosCaixa::blocos()
{
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // position of an entry sets its place in the document, whatever its line number: blocoEA18
    // comes last although its lines start at 5. Numbers left out, such as 52 to 54 between two
    // entries of blocoBA18, are rows the reading loop passes over. Each line number occurs once;
    // if one were repeated with another Valores, the later entry would decide how its row is read.
    static const std::vector<Bloco> b = {
        {"blocoAA18",
         {
             linha("ReceitaTributaria", 36),
             linha("ReceitaContribuicoes", 37),
             linha("ReceitaPatrimonial", 38),
             linha("ReceitaAgropecuaria", 39),
             linha("ReceitaIndustrial", 40),
             linha("ReceitaServicos", 41),
             linha("RemuneracaoDisponibilidades", 42),
             linha("OutrasReceitasDerivadasOriginarias", 43),
             titulo("TotalReceitas"),
         }},
        {"blocoBA18",
         {
             titulo("TransferenciasRecebidas"),
             titulo("TransferenciasRecebidasIntergovernamentais"),
             linha("TransferenciasRecebidasIntergovernamentaisUniao", 47),
             linha("TransferenciasRecebidasIntergovernamentaisEstadosDF", 48),
             linha("TransferenciasRecebidasIntergovernamentaisMunicipios", 49),
             linha("TransferenciasRecebidasIntragovernamentais", 50),
             linha("TransferenciasRecebidasOutras", 51),
             titulo("TransferenciasConcedidas"),
             titulo("TransferenciasConcedidasIntergovernamentais"),
             linha("TransferenciasConcedidasIntergovernamentaisUniao", 55),
             linha("TransferenciasConcedidasIntergovernamentaisEstadosDF", 56),
             linha("TransferenciasConcedidasIntergovernamentaisMunicipios", 57),
             linha("TransferenciasConcedidasIntragovernamentais", 58),
             linha("TransferenciasConcedidasOutras", 59),
         }},
        {"blocoCA18",
         {
             linha("DesembolsosPessoalDemaisLegislativa", 61),
             linha("DesembolsosPessoalDemaisJudiciaria", 62),
             linha("DesembolsosPessoalDemaisEssencialJustica", 63),
             linha("DesembolsosPessoalDemaisAdministracao", 64),
             linha("DesembolsosPessoalDemaisDefesaNacional", 65),
             linha("DesembolsosPessoalDemaisSegurancaPublica", 66),
             linha("DesembolsosPessoalDemaisRelacoesExteriores", 67),
             linha("DesembolsosPessoalDemaisAssistenciaSocial", 68),
             linha("DesembolsosPessoalDemaisPrevidenciaSocial", 69),
             linha("DesembolsosPessoalDemaisSaude", 70),
             linha("DesembolsosPessoalDemaisTrabalho", 71),
             linha("DesembolsosPessoalDemaisEducacao", 72),
             linha("DesembolsosPessoalDemaisCultura", 73),
             linha("DesembolsosPessoalDemaisDireitosCidadania", 74),
             linha("DesembolsosPessoalDemaisUrbanismo", 75),
             linha("DesembolsosPessoalDemaisHabitacao", 76),
             linha("DesembolsosPessoalDemaisSaneamento", 77),
             linha("DesembolsosPessoalDemaisGestaoAmbiental", 78),
             linha("DesembolsosPessoalDemaisCienciaTecnologia", 79),
             linha("DesembolsosPessoalDemaisAgricultura", 80),
             linha("DesembolsosPessoalDemaisOrganizacaoAgraria", 81),
             linha("DesembolsosPessoalDemaisIndustria", 82),
             linha("DesembolsosPessoalDemaisComercioServicos", 83),
             linha("DesembolsosPessoalDemaisComunicacoes", 84),
             linha("DesembolsosPessoalDemaisEnergia", 85),
             linha("DesembolsosPessoalDemaisTransporte", 86),
             linha("DesembolsosPessoalDemaisDesportoLazer", 87),
             linha("DesembolsosPessoalDemaisEncargosEspeciais", 88),
             titulo("TotalDesembolsoFuncao"),
         }},
        {"blocoDA18",
         {
             linha("JurosCorrecaoMonetariaDividaInterna", 90),
             linha("JurosCorrecaoMonetariaDividaExterna", 91),
             linha("OutrosEncargosDivida", 92),
             titulo("TotalJurosEncargos"),
         }},
        {"blocoEA18",
         {
             titulo("FluxoCaixaOperacionais"),
             titulo("IngressoFluxoCaixaOperacionais"),
             titulo("ReceitasDerivadasOriginarias"),
             titulo("TranferenciasCorrentesRecebidas"),
             linha("OutrosIngressosOperacionais", 5),
             titulo("DesembolsoFluxoCaixaOperacionais"),
             titulo("PessoalDemaisDespesas"),
             titulo("JurosEncargosDivida"),
             titulo("DesembolsoTransferenciasConcedidas"),
             linha("OutrosDesembolsosOperacionais", 10),
             titulo("FluxoCaixaInvestimento"),
             titulo("IngressoFluxoCaixaInvestimento"),
             linha("FluxosCaixaInvestimentoIngressosAlienacaoBens", 14),
             linha("FluxosCaixaInvestimentoIngressosAmortizacao", 15),
             linha("FluxosCaixaInvestimentoIngressosOutros", 16),
             titulo("DesembolsoFluxoCaixaInvestimento"),
             linha("FluxosCaixaInvestimentoDesembolsosAquisicaoAtivo", 18),
             linha("FluxosCaixaInvestimentoDesembolsosConcessaoEmprestimos", 19),
             linha("FluxosCaixaInvestimentoDesembolsosOutros", 20),
             titulo("FluxoCaixaFinanciamento"),
             titulo("IngressoFluxoCaixaFinanciamento"),
             linha("FluxosCaixaFinanciamentoIngressosOperacoesCredito", 24),
             linha("FluxosCaixaFinanciamentoIngressosIntegralizacaoCapital", 25),
             linha("FluxosCaixaFinanciamentoIngressosTransferenciasCapital", 26),
             linha("FluxosCaixaFinanciamentoIngressosOutros", 27),
             titulo("DesembolsoFluxoCaixaFinanciamento"),
             linha("FluxosCaixaFinanciamentoDesembolsosAmortizacao", 29),
             linha("FluxosCaixaFinanciamentoDesembolsosOutros", 30),
             titulo("GeracaoLiquidaCaixa"),
             {"CaixaEquivalentesCaixaInicial", 33, Valores::SoAnterior},
             titulo("CaixaEquivalentesCaixaFinal"),
         }},
    };
    return b;
}

void FluxosCaixa::anexo18(const SecaoContasAnuais& secao)
{
    // Opened before the packet is loaded, so that the justification has a section to stand in; the
    // early return closes this one element.
    secao.abreSecao();
    LeitorPacote pacote = secao.pacote();
    if (!pacote.carrega(DemonstrativosRazao::kFluxosCaixa)) {
        secao.justifica(QStringLiteral("NÃO CONTÉM RELATÓRIO"));
        secao.fecha();
        return;
    }

    // The amounts of the lines the blocks use, already as the document writes money; a later row of a
    // line replaces an earlier one, rows of other lines are passed over.
    QHash<int, Valores> usadas;
    // Maps each line number in use to its way of being written, which the reading loop needs in
    // order to know whether the second amount matters.
    for (const Bloco& b : blocos())
        for (const Item& i : b.itens)
            if (i.linha > 0)
                usadas.insert(i.linha, i.valores);
    QHash<int, std::pair<QString, QString>> valores;
    ClientDataSet& dados = pacote.dados();
    // The three references are taken once and read the current row as dados.next() moves on.
    const DataField& numero = dados.field(QStringLiteral("LINHA_NUMERO"));
    const DataField& atual = dados.field(QStringLiteral("LINHA_VALOR1"));
    const DataField& anterior = dados.field(QStringLiteral("LINHA_VALOR2"));
    for (dados.first(); !dados.eof(); dados.next()) {
        const int linha = int(numero.asInteger());
        // Looked up without inserting, so a row of an unused line leaves both maps unchanged.
        const auto usada = usadas.constFind(linha);
        if (usada == usadas.cend())
            continue;
        valores[linha] = {formataCampoXML(QStringLiteral("V"), 0, atual.asString()),
                          *usada == Valores::SoAnterior ? QString()
                                                        : formataCampoXML(QStringLiteral("V"), 0, anterior.asString())};
    }

    // One call serves the items of all five blocks; inside the loop it would run again for each of
    // them.
    const int nota = secao.numeroNota(QStringLiteral("BL18"));
    // Made by the same formatter as the amounts, so a line missing from the packet looks like one
    // whose amount is empty.
    const QString zero = formataCampoXML(QStringLiteral("V"), 0, QString());

    secao.abre(secao.dados());
    for (const Bloco& b : blocos()) {
        secao.abre(QLatin1String(b.elemento));
        for (const Item& i : b.itens) {
            // The element names are put together from this one: ReceitaTributaria gives
            // notaReceitaTributaria, valorReceitaTributariaAtual and
            // valorReceitaTributariaAnterior. Changing a name in the table therefore renames all
            // the elements of its item.
            const QString nome = QLatin1String(i.nome);
            secao.nota(QStringLiteral("nota") + nome, nota);
            const auto v = valores.constFind(i.linha);
            const QString valor1 = v == valores.cend() ? zero : v->first;
            switch (i.valores) {
            case Valores::Nenhum:
                break;
            case Valores::Dois:
                secao.folha(QStringLiteral("valor") + nome + QStringLiteral("Atual"), valor1);
                secao.folha(QStringLiteral("valor") + nome + QStringLiteral("Anterior"),
                            v == valores.cend() ? zero : v->second);
                break;
            case Valores::SoAnterior:
                // Takes the first amount although the element is named Anterior: for this kind of
                // item the packet's figure is in LINHA_VALOR1, and the second text was left empty
                // on reading.
                secao.folha(QStringLiteral("valor") + nome + QStringLiteral("Anterior"), valor1);
                break;
            }
        }
        // Closes the block; the two calls after the loop close the data element and the section.
        secao.fecha();
    }
    secao.fecha();
    secao.fecha();
}
