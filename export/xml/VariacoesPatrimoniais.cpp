/*
 * Writes annex 15 of the annual accounts from three stored statements: increases, decreases and
 * qualitative variations. One constant table, blocos(), describes the lines and serves twice: it
 * tells the loading loop which fields to read from each statement, and it tells escreveBlocos what
 * to write with the values gathered. The record type on an item ("10", "20" or "30") is what ties
 * a line to its statement. anexo15 runs in a fixed order: open the section, check the store, load
 * the statements, fetch the note's number, write the blocks, close. Without the qualitative
 * statement the annex stays an empty element.
 */
#include "export/xml/VariacoesPatrimoniais.h"

#include "export/xml/SecaoContasAnuais.h"

namespace {

using namespace Linhas;
namespace D = DemonstrativosRazao;

// Record type of the increases' lines. D::kAumentativas has the same name but another role: it
// names the stored statement to load, while this constant goes into the items and into Registro.
// anexo15 pairs the two, so an item marked with this type takes its amounts from that statement.
// The D:: prefix is all that tells them apart where both are used.
const QString kAumentativas = QStringLiteral("10");
// Record type of the decreases' lines, paired in anexo15 with D::kDiminutivas. An item given the
// wrong type would have its field looked for among another statement's records: VPDPensoes marked
// "10" would be asked of the increases.
const QString kDiminutivas = QStringLiteral("20");
// Record type of the four lines of blocoBA15. Its namesake D::kQualitativas has a further part in
// anexo15, where the presence of that statement decides whether the annex gets any content.
const QString kQualitativas = QStringLiteral("30");

// The interest on loans and financing granted cites the budget balance's note, whatever the notes hold.
LinhaBloco notaDoze(LinhaBloco l)
{
    // `l` is a copy made by the by-value parameter, so the fixed number lands only on the line
    // that is wrapped in the table, and the other items stay as item() made them. The wrapped line
    // is notaVPAJurosEncargosEmprestimosFinanciamentosConcedidos; its counterpart among the
    // decreases, on loans obtained, is not wrapped and has no fixed note from here. The number is
    // set while the table is built, so it is the same in every run.
    l.notaFixa = 12;
    return l;
}

} // namespace

// clang-format off
const Blocos& VariacoesPatrimoniais::blocos()
{
    // Each item gives, in this order, the note element, the element of the current amount, the
    // element of the previous amount, the stored field and the record type. The stored field can't
    // be derived from the element names, because long ones are shortened:
    // notaVPATransferenciasRecebidasExterior goes with VPATransferenciasRecebidasExte. A new line
    // therefore needs the field's name exactly as the statement stores it. A titulo or vazia line
    // names a note element only and has neither field nor type; the titles stand ahead of the
    // items they head. Block names carry the suffix "A15" written out.
    static const Blocos b = {
        {QStringLiteral("blocoAA15"), {
            titulo(QStringLiteral("notaVPA")),
            titulo(QStringLiteral("notaVPAITCM")),
            item(QStringLiteral("notaVPAImpostos"), QStringLiteral("valorVPAImpostosAtual"), QStringLiteral("valorVPAImpostosAnterior"), QStringLiteral("VPAImpostos"), kAumentativas),
            item(QStringLiteral("notaVPATaxas"), QStringLiteral("valorVPATaxasAtual"), QStringLiteral("valorVPATaxasAnterior"), QStringLiteral("VPATaxas"), kAumentativas),
            item(QStringLiteral("notaVPAContribuicoesMelhoria"), QStringLiteral("valorVPAContribuicoesMelhoriaAtual"), QStringLiteral("valorVPAContribuicoesMelhoriaAnterior"), QStringLiteral("VPAContribuicoesMelhoria"), kAumentativas),
            titulo(QStringLiteral("notaVPAContribuicoes")),
            item(QStringLiteral("notaVPAContribuicoesSociais"), QStringLiteral("valorVPAContribuicoesSociaisAtual"), QStringLiteral("valorVPAContribuicoesSociaisAnterior"), QStringLiteral("VPAContribuicoesSociais"), kAumentativas),
            item(QStringLiteral("notaVPAContribuicoesIntervencaoDominioEconomico"), QStringLiteral("valorVPAContribuicoesIntervencaoDominioEconomicoAtual"), QStringLiteral("valorVPAContribuicoesIntervencaoDominioEconomicoAnterior"), QStringLiteral("VPAContribuiIntervDominioEcono"), kAumentativas),
            item(QStringLiteral("notaVPAContribuicaoIluminacaoPublica"), QStringLiteral("valorVPAContribuicaoIluminacaoPublicaAtual"), QStringLiteral("valorVPAContribuicaoIluminacaoPublicaAnterior"), QStringLiteral("VPAContribuiIluminacaoPublica"), kAumentativas),
            item(QStringLiteral("notaVPAContribuicoesInteresseCategoriasProfissionais"), QStringLiteral("valorVPAContribuicoesInteresseCategoriasProfissionaisAtual"), QStringLiteral("valorVPAContribuicoesInteresseCategoriasProfissionaisAnterior"), QStringLiteral("VPAContribuiInteresseCategProfi"), kAumentativas),
            titulo(QStringLiteral("notaVPAevbsd")),
            item(QStringLiteral("notaVPAVendaMercadorias"), QStringLiteral("valorVPAVendaMercadoriasAtual"), QStringLiteral("valorVPAVendaMercadoriasAnterior"), QStringLiteral("VPAVendaMercadorias"), kAumentativas),
            item(QStringLiteral("notaVPAVendaProdutos"), QStringLiteral("valorVPAVendaProdutosAtual"), QStringLiteral("valorVPAVendaProdutosAnterior"), QStringLiteral("VPAVendaProdutos"), kAumentativas),
            item(QStringLiteral("notaVPAExploracaoBensDireitosPrestacaoServicos"), QStringLiteral("valorVPAExploracaoBensDireitosPrestacaoServicosAtual"), QStringLiteral("valorVPAExploracaoBensDireitosPrestacaoServicosAnterior"), QStringLiteral("VPAExplorBensDireitPrestServic"), kAumentativas),
            titulo(QStringLiteral("notaVPAf")),
            notaDoze(item(QStringLiteral("notaVPAJurosEncargosEmprestimosFinanciamentosConcedidos"), QStringLiteral("valorVPAJurosEncargosEmprestimosFinanciamentosConcedidosAtual"), QStringLiteral("valorVPAJurosEncargosEmprestimosFinanciamentosConcedidosAnterior"), QStringLiteral("VPAJurosEncEmprestFinancConced"), kAumentativas)),
            item(QStringLiteral("notaVPAJurosEncargosMora"), QStringLiteral("valorVPAJurosEncargosMoraAtual"), QStringLiteral("valorVPAJurosEncargosMoraAnterior"), QStringLiteral("VPAJurosEncargosMora"), kAumentativas),
            item(QStringLiteral("notaVPAVariacoesMonetariasCambiais"), QStringLiteral("valorVPAVariacoesMonetariasCambiaisAtual"), QStringLiteral("valorVPAVariacoesMonetariasCambiaisAnterior"), QStringLiteral("VPAVariacoesMonetariasCambiais"), kAumentativas),
            item(QStringLiteral("notaVPADescontosFinanceirosObtidos"), QStringLiteral("valorVPADescontosFinanceirosObtidosAtual"), QStringLiteral("valorVPADescontosFinanceirosObtidosAnterior"), QStringLiteral("VPADescontosFinanceirosObtidos"), kAumentativas),
            item(QStringLiteral("notaVPARemuneracaoDepositosbancariosAplicacoesFinanceiras"), QStringLiteral("valorVPARemuneracaoDepositosbancariosAplicacoesFinanceirasAtual"), QStringLiteral("valorVPARemuneracaoDepositosbancariosAplicacoesFinanceirasAnterior"), QStringLiteral("VPARemuDeposbancariosAplicFina"), kAumentativas),
            item(QStringLiteral("notaVPAOutrasVariacoesPatrimoniaisAumentativasFinanceiras"), QStringLiteral("valorVPAOutrasVariacoesPatrimoniaisAumentativasFinanceirasAtual"), QStringLiteral("valorVPAOutrasVariacoesPatrimoniaisAumentativasFinanceirasAnterior"), QStringLiteral("VPAOutrasVariacoesPatAumenFina"), kAumentativas),
            titulo(QStringLiteral("notaVPATransferenciasRecebidas")),
            item(QStringLiteral("notaVPATransferenciasRecebidasIntragovernamentais"), QStringLiteral("valorVPATransferenciasRecebidasIntragovernamentaisAtual"), QStringLiteral("valorVPATransferenciasRecebidasIntragovernamentaisAnterior"), QStringLiteral("VPATransfRecebIntragovernament"), kAumentativas),
            item(QStringLiteral("notaVPATransferenciasRecebidasIntergovernamentais"), QStringLiteral("valorVPATransferenciasRecebidasIntergovernamentaisAtual"), QStringLiteral("valorVPATransferenciasRecebidasIntergovernamentaisAnterior"), QStringLiteral("VPATransfRecebIntergovernament"), kAumentativas),
            item(QStringLiteral("notaVPATransferenciasRecebidasInstituicoesPrivadas"), QStringLiteral("valorVPATransferenciasRecebidasInstituicoesPrivadasAtual"), QStringLiteral("valorVPATransferenciasRecebidasInstituicoesPrivadasAnterior"), QStringLiteral("VPATransfRecebInstituicoesPriv"), kAumentativas),
            item(QStringLiteral("notaVPATransferenciasRecebidasInstituicoesMultigovernamentais"), QStringLiteral("valorVPATransferenciasRecebidasInstituicoesMultigovernamentaisAtual"), QStringLiteral("valorVPATransferenciasRecebidasInstituicoesMultigovernamentaisAnterior"), QStringLiteral("VPATransfRecebInstitMultigover"), kAumentativas),
            item(QStringLiteral("notaVPATransferenciasRecebidasConsorciosPublicos"), QStringLiteral("valorVPATransferenciasRecebidasConsorciosPublicosAtual"), QStringLiteral("valorVPATransferenciasRecebidasConsorciosPublicosAnterior"), QStringLiteral("VPATransfRecebConsorciosPublic"), kAumentativas),
            item(QStringLiteral("notaVPATransferenciasRecebidasExterior"), QStringLiteral("valorVPATransferenciasRecebidasExteriorAtual"), QStringLiteral("valorVPATransferenciasRecebidasExteriorAnterior"), QStringLiteral("VPATransferenciasRecebidasExte"), kAumentativas),
            item(QStringLiteral("notaVPAExecucaoOrcamentariaDelegada"), QStringLiteral("valorVPAExecucaoOrcamentariaDelegadaAtual"), QStringLiteral("valorVPAExecucaoOrcamentariaDelegadaAnterior"), QStringLiteral("VPAExecucaoOrcamentariaDelegad"), kAumentativas),
            item(QStringLiteral("notaVPATransferenciasRecebidaspessoasfisicas"), QStringLiteral("valorVPATransferenciasRecebidaspessoasfisicasAtual"), QStringLiteral("valorVPATransferenciasRecebidaspessoasfisicasAnterior"), QStringLiteral("VPATransfRecebidaspessoasfisic"), kAumentativas),
            item(QStringLiteral("notaVPAOutrasTransferenciasDelegacoesRecebidas"), QStringLiteral("valorVPAOutrasTransferenciasDelegacoesRecebidasAtual"), QStringLiteral("valorVPAOutrasTransferenciasDelegacoesRecebidasAnterior"), QStringLiteral("VPAOutrasTransfDelegacoesReceb"), kAumentativas),
            titulo(QStringLiteral("notaVPAValorizacao")),
            item(QStringLiteral("notaVPAReavaliacaoAtivos"), QStringLiteral("valorVPAReavaliacaoAtivosAtual"), QStringLiteral("valorVPAReavaliacaoAtivosAnterior"), QStringLiteral("VPAReavaliacaoAtivos"), kAumentativas),
            item(QStringLiteral("notaVPAGanhosAlienacao"), QStringLiteral("valorVPAGanhosAlienacaoAtual"), QStringLiteral("valorVPAGanhosAlienacaoAnterior"), QStringLiteral("VPAGanhosAlienacao"), kAumentativas),
            item(QStringLiteral("notaVPAGanhosIncorporacaoAtivosDescobertasNascimentos"), QStringLiteral("valorVPAGanhosIncorporacaoAtivosDescobertasNascimentosAtual"), QStringLiteral("valorVPAGanhosIncorporacaoAtivosDescobertasNascimentosAnterior"), QStringLiteral("VPAGanhosIncorpAtivDescoNascim"), kAumentativas),
            item(QStringLiteral("notaVPAGanhosDesincorporacaoPassivos"), QStringLiteral("valorVPAGanhosDesincorporacaoPassivosAtual"), QStringLiteral("valorVPAGanhosDesincorporacaoPassivosAnterior"), QStringLiteral("VPAGanhosDesincorporacaoPassiv"), kAumentativas),
            item(QStringLiteral("notaVPAReversaoReducaoValorRecuperavel"), QStringLiteral("valorVPAReversaoReducaoValorRecuperavelAtual"), QStringLiteral("valorVPAReversaoReducaoValorRecuperavelAnterior"), QStringLiteral("VPAReversaoReducaoValorRecuper"), kAumentativas),
            titulo(QStringLiteral("notaVPAOutras")),
            item(QStringLiteral("notaVPAvariacaoPatrimonialAumentativaClassificar"), QStringLiteral("valorVPAvariacaoPatrimonialAumentativaClassificarAtual"), QStringLiteral("valorVPAvariacaoPatrimonialAumentativaClassificarAnterior"), QStringLiteral("VPAvariacaoPatrAumentativaClas"), kAumentativas),
            item(QStringLiteral("notaVPAResultadoPositivoParticipacoes"), QStringLiteral("valorVPAResultadoPositivoParticipacoesAtual"), QStringLiteral("valorVPAResultadoPositivoParticipacoesAnterior"), QStringLiteral("VPAResultadoPositivoParticipac"), kAumentativas),
            item(QStringLiteral("notaVPAReversaoProvisoesAjustesPerdas"), QStringLiteral("valorVPAReversaoProvisoesAjustesPerdasAtual"), QStringLiteral("valorVPAReversaoProvisoesAjustesPerdasAnterior"), QStringLiteral("VPAReversaoProvisoesAjustesPer"), kAumentativas),
            item(QStringLiteral("notaVPADiversasVariacoesPatrimoniaisAumentativas"), QStringLiteral("valorVPADiversasVariacoesPatrimoniaisAumentativasAtual"), QStringLiteral("valorVPADiversasVariacoesPatrimoniaisAumentativasAnterior"), QStringLiteral("VPADiversasVariacoesPatrAument"), kAumentativas),
            titulo(QStringLiteral("notaVPD")),
            titulo(QStringLiteral("notaVPDPessoal")),
            item(QStringLiteral("notaVPDRemumeracaoPessoal"), QStringLiteral("valorVPDRemumeracaoPessoalAtual"), QStringLiteral("valorVPDRemumeracaoPessoalAnterior"), QStringLiteral("VPDRemumeracaoPessoal"), kDiminutivas),
            item(QStringLiteral("notaVPDEncargosPatronais"), QStringLiteral("valorVPDEncargosPatronaisAtual"), QStringLiteral("valorVPDEncargosPatronaisAnterior"), QStringLiteral("VPDEncargosPatronais"), kDiminutivas),
            item(QStringLiteral("notaVPDBeneficiosPessoal"), QStringLiteral("valorVPDBeneficiosPessoalAtual"), QStringLiteral("valorVPDBeneficiosPessoalAnterior"), QStringLiteral("VPDBeneficiosPessoal"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrasPessoalEncargos"), QStringLiteral("valorVPDOutrasPessoalEncargosAtual"), QStringLiteral("valorVPDOutrasPessoalEncargosAnterior"), QStringLiteral("VPDOutrasPessoalEncargos"), kDiminutivas),
            titulo(QStringLiteral("notaVPDBeneficios")),
            item(QStringLiteral("notaVPDAposentadoriasReformas"), QStringLiteral("valorVPDAposentadoriasReformasAtual"), QStringLiteral("valorVPDAposentadoriasReformasAnterior"), QStringLiteral("VPDAposentadoriasReformas"), kDiminutivas),
            item(QStringLiteral("notaVPDPensoes"), QStringLiteral("valorVPDPensoesAtual"), QStringLiteral("valorVPDPensoesAnterior"), QStringLiteral("VPDPensoes"), kDiminutivas),
            item(QStringLiteral("notaVPDBeneficiosPrestacaoContinuada"), QStringLiteral("valorVPDBeneficiosPrestacaoContinuadaAtual"), QStringLiteral("valorVPDBeneficiosPrestacaoContinuadaAnterior"), QStringLiteral("VPDBeneficiosPrestacaoContinuad"), kDiminutivas),
            item(QStringLiteral("notaVPDBeneficiosEventuais"), QStringLiteral("valorVPDBeneficiosEventuaisAtual"), QStringLiteral("valorVPDBeneficiosEventuaisAnterior"), QStringLiteral("VPDBeneficiosEventuais"), kDiminutivas),
            item(QStringLiteral("notaVPDpoliticasPublicasTransferenciaRenda"), QStringLiteral("valorVPDpoliticasPublicasTransferenciaRendaAtual"), QStringLiteral("valorVPDpoliticasPublicasTransferenciaRendaAnterior"), QStringLiteral("VPDpoliticasPublicasTransfRenda"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrosBeneficiosPrevidenciariosAssistenciais"), QStringLiteral("valorVPDOutrosBeneficiosPrevidenciariosAssistenciaisAtual"), QStringLiteral("valorVPDOutrosBeneficiosPrevidenciariosAssistenciaisAnterior"), QStringLiteral("VPDOutrosBenefPreviAssistenciai"), kDiminutivas),
            titulo(QStringLiteral("notaVPDUso")),
            item(QStringLiteral("notaVPDUsoMaterialConsumo"), QStringLiteral("valorVPDUsoMaterialConsumoAtual"), QStringLiteral("valorVPDUsoMaterialConsumoAnterior"), QStringLiteral("VPDUsoMaterialConsumo"), kDiminutivas),
            item(QStringLiteral("notaVPDServicos"), QStringLiteral("valorVPDServicosAtual"), QStringLiteral("valorVPDServicosAnterior"), QStringLiteral("VPDServicos"), kDiminutivas),
            item(QStringLiteral("notaVPDDepreciacaoAmortizacaoexaustao"), QStringLiteral("valorVPDDepreciacaoAmortizacaoExaustaoAtual"), QStringLiteral("valorVPDDepreciacaoAmortizacaoExaustaoAnterior"), QStringLiteral("VPDDepreciAmortizacaoExaustao"), kDiminutivas),
            titulo(QStringLiteral("notaVPDFinanceiras")),
            item(QStringLiteral("notaVPDJurosEncargosEmprestimosFinanciamentosObtidos"), QStringLiteral("valorVPDJurosEncargosEmprestimosFinanciamentosObtidosAtual"), QStringLiteral("valorVPDJurosEncargosEmprestimosFinanciamentosObtidosAnterior"), QStringLiteral("VPDJurosEncargEmpresFinanObtido"), kDiminutivas),
            item(QStringLiteral("notaVPDJurosEncargosMora"), QStringLiteral("valorVPDJurosEncargosMoraAtual"), QStringLiteral("valorVPDJurosEncargosMoraAnterior"), QStringLiteral("VPDJurosEncargosMora"), kDiminutivas),
            item(QStringLiteral("notaVPDVariacoesMonetariasCambiais"), QStringLiteral("valorVPDVariacoesMonetariasCambiaisAtual"), QStringLiteral("valorVPDVariacoesMonetariasCambiaisAnterior"), QStringLiteral("VPDVariacoesMonetariasCambiais"), kDiminutivas),
            item(QStringLiteral("notaVPDDescontosFinanceirosConcedidos"), QStringLiteral("valorVPDDescontosFinanceirosConcedidosAtual"), QStringLiteral("valorVPDDescontosFinanceirosConcedidosAnterior"), QStringLiteral("VPDDescontosFinanceirosConcedid"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrasVariacoesPatrimoniaisDiminutivasFinanceiras"), QStringLiteral("valorVPDOutrasVariacoesPatrimoniaisDiminutivasFinanceirasAtual"), QStringLiteral("valorVPDOutrasVariacoesPatrimoniaisDiminutivasFinanceirasAnterior"), QStringLiteral("VPDOutrasVariacPatrDiminuFinanc"), kDiminutivas),
            titulo(QStringLiteral("notaVPDTransferenciasConcedidas")),
            item(QStringLiteral("notaVPDTransferenciasConcedidasIntragovernamentais"), QStringLiteral("valorVPDTransferenciasConcedidasIntragovernamentaisAtual"), QStringLiteral("valorVPDTransferenciasConcedidasIntragovernamentaisAnterior"), QStringLiteral("VPDTransfConcedidasIntragoverna"), kDiminutivas),
            item(QStringLiteral("notaVPDTransferenciasConcedidasIntergovernamentais"), QStringLiteral("valorVPDTransferenciasConcedidasIntergovernamentaisAtual"), QStringLiteral("valorVPDTransferenciasConcedidasIntergovernamentaisAnterior"), QStringLiteral("VPDTransfConcedidasIntergoverna"), kDiminutivas),
            item(QStringLiteral("notaVPDTransferenciasConcedidasInstituicoesPrivadas"), QStringLiteral("valorVPDTransferenciasConcedidasInstituicoesPrivadasAtual"), QStringLiteral("valorVPDTransferenciasConcedidasInstituicoesPrivadasAnterior"), QStringLiteral("VPDTransfConcedidasInstituPriva"), kDiminutivas),
            item(QStringLiteral("notaVPDTransferenciasConcedidasInstituicoesMultigovernamentais"), QStringLiteral("valorVPDTransferenciasConcedidasInstituicoesMultigovernamentaisAtual"), QStringLiteral("valorVPDTransferenciasConcedidasInstituicoesMultigovernamentaisAnterior"), QStringLiteral("VPDTransfConcedInstituMultigove"), kDiminutivas),
            item(QStringLiteral("notaVPDTransferenciasConcedidasConsorciosPublicos"), QStringLiteral("valorVPDTransferenciasConcedidasConsorciosPublicosAtual"), QStringLiteral("valorVPDTransferenciasConcedidasConsorciosPublicosAnterior"), QStringLiteral("VPDTransfConcedConsorciosPublic"), kDiminutivas),
            item(QStringLiteral("notaVPDTransferenciasConcedidasExterior"), QStringLiteral("valorVPDTransferenciasConcedidasExteriorAtual"), QStringLiteral("valorVPDTransferenciasConcedidasExteriorAnterior"), QStringLiteral("VPDTransferenciasConcedidasExte"), kDiminutivas),
            item(QStringLiteral("notaVPDExecucaoOrcamentariaDelegada"), QStringLiteral("valorVPDExecucaoOrcamentariaDelegadaAtual"), QStringLiteral("valorVPDExecucaoOrcamentariaDelegadaAnterior"), QStringLiteral("VPDExecucaoOrcamentariaDelegada"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrasTransferenciasDelegacoesConcedidas"), QStringLiteral("valorVPDOutrasTransferenciasDelegacoesConcedidasAtual"), QStringLiteral("valorVPDOutrasTransferenciasDelegacoesConcedidasAnterior"), QStringLiteral("VPDOutrasTransfDelegacoesConced"), kDiminutivas),
            titulo(QStringLiteral("notaVPDDesvalorizacao")),
            item(QStringLiteral("notaVPDReavaliacaoReducaoValorRecuperavel"), QStringLiteral("valorVPDReavaliacaoReducaoValorRecuperavelAtual"), QStringLiteral("valorVPDReavaliacaoReducaoValorRecuperavelAnterior"), QStringLiteral("VPDReavaliacaoReducaoValorRecup"), kDiminutivas),
            item(QStringLiteral("notaVPDPerdasAlienacao"), QStringLiteral("valorVPDPerdasAlienacaoAtual"), QStringLiteral("valorVPDPerdasAlienacaoAnterior"), QStringLiteral("VPDPerdasAlienacao"), kDiminutivas),
            item(QStringLiteral("notaVPDPerdasInvoluntarias"), QStringLiteral("valorVPDPerdasInvoluntariasAtual"), QStringLiteral("valorVPDPerdasInvoluntariasAnterior"), QStringLiteral("VPDPerdasInvoluntarias"), kDiminutivas),
            item(QStringLiteral("notaVPDIncorporacaoPassivos"), QStringLiteral("valorVPDIncorporacaoPassivosAtual"), QStringLiteral("valorVPDIncorporacaoPassivosAnterior"), QStringLiteral("VPDIncorporacaoPassivos"), kDiminutivas),
            item(QStringLiteral("notaVPDDesincorporacaoAtivos"), QStringLiteral("valorVPDDesincorporacaoAtivosAtual"), QStringLiteral("valorVPDDesincorporacaoAtivosAnterior"), QStringLiteral("VPDDesincorporacaoAtivos"), kDiminutivas),
            titulo(QStringLiteral("notaVPDTributarias")),
            item(QStringLiteral("notaVPDImpostosTaxasContribuicoesMelhoria"), QStringLiteral("valorVPDImpostosTaxasContribuicoesMelhoriaAtual"), QStringLiteral("valorVPDImpostosTaxasContribuicoesMelhoriaAnterior"), QStringLiteral("VPDImpostosTaxasContribMelhoria"), kDiminutivas),
            item(QStringLiteral("notaVPDContribuicoes"), QStringLiteral("valorVPDContribuicoesAtual"), QStringLiteral("valorVPDContribuicoesAnterior"), QStringLiteral("VPDContribuicoes"), kDiminutivas),
            titulo(QStringLiteral("notaVPDCustosMercadoriasProdutosServicos")),
            item(QStringLiteral("notaVPDCustosMercadoriasVendidas"), QStringLiteral("valorVPDCustosMercadoriasVendidasAtual"), QStringLiteral("valorVPDCustosMercadoriasVendidasAnterior"), QStringLiteral("VPDCustosMercadoriasVendidas"), kDiminutivas),
            item(QStringLiteral("notaVPDCustosProdutosVendidos"), QStringLiteral("valorVPDCustosProdutosVendidosAtual"), QStringLiteral("valorVPDCustosProdutosVendidosAnterior"), QStringLiteral("VPDCustosProdutosVendidos"), kDiminutivas),
            item(QStringLiteral("notaVPDCustosServicosPrestados"), QStringLiteral("valorVPDCustosServicosPrestadosAtual"), QStringLiteral("valorVPDCustosServicosPrestadosAnterior"), QStringLiteral("VPDCustosServicosPrestados"), kDiminutivas),
            titulo(QStringLiteral("notaVPDOutras")),
            item(QStringLiteral("notaVPDOutrasPremiacoes"), QStringLiteral("valorVPDOutrasPremiacoesAtual"), QStringLiteral("valorVPDOutrasPremiacoesAnterior"), QStringLiteral("VPDOutrasPremiacoes"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrasResultadonegAtivoParticipacoes"), QStringLiteral("valorVPDOutrasResultadonegAtivoParticipacoesAtual"), QStringLiteral("valorVPDOutrasResultadonegAtivoParticipacoesAnterior"), QStringLiteral("VPDOutrasResultadonegAtivoParti"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrasIncentivos"), QStringLiteral("valorVPDOutrasIncentivosAtual"), QStringLiteral("valorVPDOutrasIncentivosAnterior"), QStringLiteral("VPDOutrasIncentivos"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrasSubvencoesEconomicas"), QStringLiteral("valorVPDOutrasSubvencoesEconomicasAtual"), QStringLiteral("valorVPDOutrasSubvencoesEconomicasAnterior"), QStringLiteral("VPDOutrasSubvencoesEconomicas"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrasParticipacoesContribuicoes"), QStringLiteral("valorVPDOutrasParticipacoesContribuicoesAtual"), QStringLiteral("valorVPDOutrasParticipacoesContribuicoesAnterior"), QStringLiteral("VPDOutrasParticipacoesContribui"), kDiminutivas),
            item(QStringLiteral("notaVPDOutrasConstituicaoProvisoes"), QStringLiteral("valorVPDOutrasConstituicaoProvisoesAtual"), QStringLiteral("valorVPDOutrasConstituicaoProvisoesAnterior"), QStringLiteral("VPDOutrasConstituicaoProvisoes"), kDiminutivas),
            item(QStringLiteral("notaVPDDiversasVariacoesPatrimoniaisDiminutivas"), QStringLiteral("valorVPDDiversasVariacoesPatrimoniaisDiminutivasAtual"), QStringLiteral("valorVPDDiversasVariacoesPatrimoniaisDiminutivasAnterior"), QStringLiteral("VPDDiversasVariacoesPatrDiminut"), kDiminutivas),
            titulo(QStringLiteral("notaResultadoPatrimonial")),
        }},
        {QStringLiteral("blocoBA15"), {
            item(QStringLiteral("notaVPQIncorporacaoAtivo"), QStringLiteral("valorVPQIncorporacaoAtivoAtual"), QStringLiteral("valorVPQIncorporacaoAtivoAnterior"), QStringLiteral("VPQIncorporacaoAtivo"), kQualitativas),
            item(QStringLiteral("notaVPQDesincorporacaoPassivo"), QStringLiteral("valorVPQDesincorporacaoPassivoAtual"), QStringLiteral("valorVPQDesincorporacaoPassivoAnterior"), QStringLiteral("VPQDesincorporacaoPassivo"), kQualitativas),
            item(QStringLiteral("notaVPQIncorporacaoPassivo"), QStringLiteral("valorVPQIncorporacaoPassivoAtual"), QStringLiteral("valorVPQIncorporacaoPassivoAnterior"), QStringLiteral("VPQIncorporacaoPassivo"), kQualitativas),
            item(QStringLiteral("notaVPQDesincorporacaoAtivo"), QStringLiteral("valorVPQDesincorporacaoAtivoAtual"), QStringLiteral("valorVPQDesincorporacaoAtivoAnterior"), QStringLiteral("VPQDesincorporacaoAtivo"), kQualitativas),
        }},
        {QStringLiteral("blocoCA15"), {
            vazia(QStringLiteral("notaAA15")),
            vazia(QStringLiteral("notaBA15")),
            vazia(QStringLiteral("notaCA15")),
            vazia(QStringLiteral("notaDA15")),
            vazia(QStringLiteral("notaEA15")),
        }},
    };
    // The table is built on the first call, which C++ guards against concurrent first calls, and
    // lives until the program ends, so the reference stays valid for callers. anexo15 asks for it
    // up to seven times, once for each of two records of three statements and once to write; after
    // the first call these cost no rebuilding. It holds no value of any run, only names, types and
    // the fixed note, and must stay that way because documents share it.
    return b;
}
// clang-format on

void VariacoesPatrimoniais::anexo15(const SecaoContasAnuais& secao)
{
    // Opened before the store is looked at, so that the annex's element stands in the document
    // even when there is nothing to put in it. From here on each way out has to close it, as the
    // section closes what it opened.
    secao.abreSecao();
    // One reader serves the whole annex. It is empty until it loads a packet and then takes the
    // statements one after the other, so what a statement holds has to be moved into `registros`
    // before the next one is loaded.
    LeitorPacote pacote = secao.pacote();
    // The qualitative statement alone decides whether the annex has content. If only the increases
    // and decreases are stored, the annex is left empty and this method reports nothing. If only
    // the qualitative one is stored, the annex is written in full, and the loop below reports the
    // two that are missing.
    if (!pacote.existe(D::kQualitativas)) {
        // Only the section's element is open on this path, so one fecha is enough; the normal end
        // needs two because the data element has been opened as well.
        secao.fecha();
        // Leaving here also skips numeroNota, which reports a missing note by itself. An annex
        // without data thus adds no complaint to the log about a note that nothing would cite.
        return;
    }

    // Each statement is loaded into an emptied reader: a missing one leaves its lines at zero and
    // never lets another statement's rows stand in for it.
    RegistrosDemonstrativo registros;
    // The first member of each pair is the name the statement is stored under, the second the
    // record type its lines carry; both must speak of the same statement. The braces form an
    // initializer list, for which the language requires all three pairs to have one and the same
    // type, so the D:: constants can't change type one at a time. The list lives until the loop
    // ends, which makes binding `nome` and `tipo` by reference sound.
    for (const auto& [nome, tipo] :
         {std::pair{D::kAumentativas, kAumentativas}, std::pair{D::kDiminutivas, kDiminutivas},
          std::pair{D::kQualitativas, kQualitativas}}) {
        // The qualitative statement is tested here again although existe has already found it:
        // existe only answered whether it is stored, and its rows are still to be loaded like the
        // others'.
        if (!pacote.carrega(nome)) {
            // The log entry gets the menu path of the note of origin 'BL15' as its place and the
            // instruction to generate annex 15 as its text. It doesn't say which statement is
            // missing, so two missing statements give two entries with the same wording. The
            // report doesn't stop the document, but the generator remembers that there was a
            // problem.
            secao.reporta(SecaoContasAnuais::menuDaNota(QStringLiteral("BL15")),
                          QStringLiteral(" Gerar o anexo 15 no módulo Diário!"));
            // Goes on to the next statement instead of leaving the method, so the statements that
            // are stored still reach the annex. For example, with the increases missing, the
            // records of types "20" and "30" are still read and their lines keep their amounts.
            continue;
        }
        // Each statement is read twice, for its current and its previous record, which feed the
        // elements ending in "Atual" and "Anterior". With all three statements loaded that makes
        // six reads: current and previous of "10", of "20" and of "30". camposDe takes the fields
        // to ask for from the table itself, so an item added there needs no change in this loop.
        // Both reads have to happen before the next turn, when the reader is given another
        // statement.
        for (const Registro& r : {Registro::atual(tipo), Registro::anterior(tipo)})
            registros.le(pacote, r, camposDe(blocos(), r));
    }

    // Fetched once for the whole annex and handed to the writer, rather than looked up line by
    // line. When the note is missing, numeroNota reports it and returns 0, and the annex is still
    // written with that number. Coming after the loop, this report follows those of the missing
    // statements in the log. The line with a fixed note has its own number, 12, whatever is found
    // here.
    const int nota = secao.numeroNota(QStringLiteral("BL15"));
    // The name comes from the element the section was made with: "anexo15" gives "anexoDados15".
    // The block names in the table have their suffix written out and don't follow the section, so
    // this method only fits a section made for annex 15.
    secao.abre(secao.dados());
    // The table passed here must be the one the loop read with: a line written from another table
    // could ask `registros` for a field that was never fetched. The two fecha calls that follow
    // count on the data element being the innermost one open again when this returns.
    escreveBlocos(secao, blocos(), registros, nota);
    // Closes the data element. fecha takes no name and closes whatever is innermost, so the calls
    // have to match the openings in number and in reverse order.
    secao.fecha();
    // Closes the section's own element, opened by abreSecao at the start. One call fewer would
    // leave the annex open, and the next section would be written inside it; one more would close
    // an element that belongs to the caller.
    secao.fecha();
}
