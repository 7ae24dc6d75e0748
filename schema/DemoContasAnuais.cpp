/*
 * Builds the demo's annual accounting statements and stores each as a data packet in XMLFORFILES,
 * with their explanatory notes in NOTA_EXPLICATIVA. The budget balance comes from SQL over the
 * exercise's records, which must already be in the database; the other statements are summed from
 * the ledgers in memory, the current one and the previous one if there is one. Leitura is the
 * common reader: it picks entries by entity and account prefix, and the builders turn its sums
 * into fields. Amounts stay in integer cents until a field is written. DemoContasAnuais::insere
 * runs every step in one transaction and returns the number of rows produced, packets included.
 */
#include "schema/DemoContasAnuais.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/Decimal.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoCatalogo.h"
#include "schema/DemoRazao.h"

#include <QDate>
#include <QHash>

#include <array>
#include <cmath>
#include <map>

namespace {

// A line of the budget balance filled from the exercise: a revenue class (its first two digits) or
// an expense group (the second digit of the nature).
struct LinhaBalanco
{
    // Written as LINHA_NUMERO. It is the statement's own line number, not the position in kLinhas,
    // hence the gaps.
    int numero;
    const char* descricao;
    // At most one of classe and grupo is set, and it is the key looked up in the query results. A
    // line with neither is a heading and gets no amounts.
    const char* classe;
    const char* grupo;
};

const LinhaBalanco kLinhas[] = {
    {1, "RECEITAS CORRENTES", nullptr, nullptr},
    {2, "Receita Tributária", "11", nullptr},
    {6, "Receita de Contribuições", "12", nullptr},
    {10, "Receita Patrimonial", "13", nullptr},
    {18, "Receita Agropecuária", "14", nullptr},
    {22, "Receita Industrial", "15", nullptr},
    {27, "Receita de Serviços", "16", nullptr},
    {28, "Transferências Correntes", "17", nullptr},
    {35, "Outras Receitas Correntes", "19", nullptr},
    {41, "RECEITAS DE CAPITAL", nullptr, nullptr},
    {42, "Operações de Crédito", "21", nullptr},
    {45, "Alienação de Bens", "22", nullptr},
    {48, "Amortização de Empréstimos", "23", nullptr},
    {49, "Transferências de Capital", "24", nullptr},
    {57, "Outras Receitas de Capital", "25", nullptr},
    {77, "DESPESAS CORRENTES", nullptr, nullptr},
    {78, "Pessoal e Encargos Sociais", nullptr, "1"},
    {79, "Juros e Encargos da Dívida", nullptr, "2"},
    {80, "Outras Despesas Correntes", nullptr, "3"},
    {81, "DESPESAS DE CAPITAL", nullptr, nullptr},
    {82, "Investimentos", nullptr, "4"},
    {83, "Inversões Financeiras", nullptr, "5"},
    {84, "Amortização da Dívida", nullptr, "6"},
    {85, "RESERVA DE CONTINGÊNCIA", nullptr, "9"},
};

// Estimated, updated and collected revenue of the year per class; appropriated, updated,
// committed, liquidated and paid expense per group.
const char kReceitas[] =
    "SELECT SUBSTRING(B.CODRE FROM 1 FOR 2), SUM(A.ORCADA_INICIAL), SUM(A.ORCADA_ATUAL), SUM(A.ATUAL) "
    "FROM RECEITA_NIVEL(?, ?) A INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' GROUP BY 1";
const char kDespesas[] =
    "SELECT SUBSTRING(B.CATEC FROM 3 FOR 1), SUM(A.DOTAC), SUM(A.DOTAC + A.ALTDO), SUM(A.EMPATUAL), "
    "SUM(A.LIQATUAL), SUM(A.PAGOATUAL) FROM DESPESA_NIVEL(?, ?) A "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' GROUP BY 1";

// The notes of the balance statements: origin, ledger document number, note number and text, as
// the notes screen copies them (cleaned: upper case, no accents).
struct Nota
{
    const char* origem;
    int numero;
    const char* texto;
};

// The number goes both to NUMERO and to NUMERONOTA. The second note of the balance sheet takes
// 114, so it does not share a number with note 14. The texts are plain ASCII, which is why insere
// can read them as Latin-1.
const Nota kNotas[] = {
    {"BL12", 12,
     "O BALANCO ORCAMENTARIO DEMONSTRA AS RECEITAS PREVISTAS E AS DESPESAS FIXADAS EM CONFRONTO COM AS "
     "REALIZADAS."},
    {"BL13", 13, "O BALANCO FINANCEIRO EVIDENCIA OS INGRESSOS E DISPENDIOS ORCAMENTARIOS E EXTRAORCAMENTARIOS."},
    {"BL14", 14, "O BALANCO PATRIMONIAL APRESENTA OS ATIVOS E PASSIVOS PELO VALOR DE AQUISICAO."},
    {"BL14C", 114, "O SUPERAVIT FINANCEIRO APURADO NO BALANCO PATRIMONIAL ESTA DEMONSTRADO POR FONTE DE RECURSOS."},
    {"BL15", 15, "A DEMONSTRACAO DAS VARIACOES PATRIMONIAIS REGISTRA AS VARIACOES AUMENTATIVAS E DIMINUTIVAS."},
    {"BL18", 18, "O DEMONSTRATIVO DOS FLUXOS DE CAIXA EVIDENCIA AS ENTRADAS E SAIDAS DE CAIXA DO EXERCICIO."},
};

// The statements the ledger module stores for the financial balance, the balance sheet and the
// patrimonial variations: their names, record types and amount columns, as that module writes them.
struct Demonstrativo
{
    const char* nome;
    // Separated by a space. Each type gets its own set of records in the packet, and valores
    // receives it to tell the records apart.
    const char* tipos;
    // Separated by spaces; each name becomes a currency field of the packet. The spelling must
    // match the key valores uses exactly: a key that differs from its field is not copied, and the
    // field shows 0 with no error.
    const char* campos;
};

const Demonstrativo kDemonstrativos[] = {
    {"BF_ANEXO13_INGR.XML", "10 30",
     "VL_RECORC_RECUR_ORDIN VL_RECORC_RECUR_VINC_EDU VL_RECORC_RECUR_VINC_SAU "
     "VL_RECORC_RECUR_VINC_RPPS VL_RECORC_RECUR_VINC_RGPS VL_RECORC_RECUR_VINC_SEG_SOC "
     "VL_RECORC_OUTRAS_DEST_RECUR VL_TRANSF_FINAN_EXEC_ORC VL_TRANSF_FINAN_IND_EXEC_ORC "
     "VL_TRANSF_FINAN_APORTES_RPPS VL_INSCRICAO_RPNP VL_INSCRICAO_RPP VL_DEPO_RESTIT_VINC "
     "VL_OUTROS_RECEB_EXTRAORC VL_SALDO_EX_ANT_CX_EQUI_CX VL_SALDO_EX_ANT_DP_REST_VINC"},
    {"BF_ANEXO13_DISP.XML", "20",
     "VL_DESORC_RECUR_ORDIN VL_DESORC_RECUR_VINC_EDU VL_DESORC_RECUR_VINC_SAU "
     "VL_DESORC_RECUR_VINC_RPPS VL_DESORC_RECUR_VINC_RGPS VL_DESORC_RECUR_VINC_SEG_SOC "
     "VL_DESORC_OUTRAS_DEST_RECUR VL_TRANSF_FINAN_EXEC_ORC VL_TRANSF_FINAN_IND_EXEC_ORC "
     "VL_TRANSF_FINAN_APORTES_RPPS VL_PAGTO_RPNP VL_PAGTO_RPP VL_PAGTO_DEPO_RESTIT_VINC "
     "VL_OUTROS_PAGTO_EXTRAORC VL_SALDO_EX_ATU_CX_EQ_CX VL_SALDO_EX_ATU_DP_REST_VINC"},
    {"BP_ANEXO14_AC.XML", "10",
     "ValorACCaixaEquivalentesCaixa ValorACCreditosCurtoPrazo ValorACCreditosTributariosRec "
     "ValorACClientes ValorACCreditosTransfReceber ValorACEmprestimosFinanciamen "
     "ValorACDividaAtivaTributaria ValorACDividaAtivaNaoTributa ValorACDemaisCredValCurtoPra "
     "ValorACInvestAplicTempCurtoP ValorACEstoques ValorACVPDPagasAntecipadamente "
     "ValorACAjustePerdasCredCurtoPr"},
    {"BP_ANEXO14_ANC.XML", "20",
     "ANCRLPCreditosLongoPrazo ANCRLPCreditosTributariosReceb ANCRLPClientes "
     "ANCRLPEmprestimosFinancConced ANCRLPDividaAtivaTributaria ANCRLPDividaAtivaNaoTributaria "
     "ANCRLPDemaisCredValLongoPrazo ANCRLPInvestAplicTempLongoPraz ANCRLPEstoques "
     "ANCRLPVPDPagasAntecipadamente ANCRLPAjustePerdasCredLongoPra ANCInvParticipacoesPermanentes "
     "ANCInvPartAvalMetodoEquivPatr ANCInvPartAvaliadasMetodoCusto ANCInvPropriedadesInvestimento "
     "ANCInvInvestimentosRPPSLongoPr ANCInvDemaisInvestimentosPerma ANCInvRedValorRecuInvestPerman "
     "ANCInvRedValorRecuPartPermanen ANCInvDepreAcumPropInvestiment ANCInvRedValorRecuPropInvestim "
     "ANCInvRedValorRecuInvestRPPS ANCImoBensMoveis ANCImoBensImoveis ANCImoDepreExaustAmortBensMove "
     "ANCImoRedValorRecuBensMoveis ANCImoDepreExaustAmortBensImov ANCImoRedValorRecuBensImoveis "
     "ANCIntSoftwares ANCIntMarcasDireitosPatenIndus ANCIntDireitosUsoImoveis ANCIntOutros "
     "ANCIntAmortizacaoAcumuladaSoft ANCIntReducaoValorRecuSoftware ANCIntAmortAcumMarcasPatenIndu "
     "ANCIntRedValorRecuMarcasPatInd ANCIntAmortAcumDireitosUsoImov ANCIntRedValorRecuDireiUsoImov "
     "ANCDiferido"},
    {"BP_ANEXO14_PC.XML", "30",
     "pCPessoalPagar pCBeneficiosPrevidenciariosPag pCBeneficiosAssistenciaisPagar "
     "pCEncargosSociaisPagar pCEmprestimosFinancCurtoPrazo pCFornecContasPagarCurtoPrazo "
     "pCObrigacoesFiscaisCurtoPrazo pCProvisoesCurtoPrazo pCProvisoesRiscostTrabCurtoPra "
     "pCProvisoesRiscosFiscaisCurtoP pCProvisoesRiscosCiveisCurtoPr pCProvRiscosDecorrContrPPPCurt "
     "pCOutrasProvisoesCurtoPrazo pCDemaisObrigacoesCurtoPrazo"},
    {"BP_ANEXO14_PNC.XML", "40",
     "pNCPessoalPagar pNCBeneficiosPrevidenciariosPag pNCBeneficiosAssistenciaisPagar "
     "pNCEncargosSociaisPagar pNCEmprestimosFinancLongoPrazo pNCFornecContasPagarLongoPrazo "
     "pNCObrigacoesFiscaisLongoPrazo pNCProvisoesLongoPrazo pNCProvisoesRiscosTrabLongoPraz "
     "pNCProvisoesMatematPrevLongoPra pNCProvisoesRiscosFiscaisLongoP "
     "pNCProvisoesRiscosCiveisLongoPr pNCProvRiscosDecorrContrPPPLong pNCOutrasProvisoesLongoPrazo "
     "pNCDemaisObrigacoesLongoPrazo pNCResultadoDiferido"},
    {"BP_ANEXO14_PATLIQ.XML", "50",
     "pLPatrimonioCapitalSocial pLAdiantamentoFuturoAumentoCap pLReservasCapital "
     "pLAjustesAvaliacaoPatriAumento pLReservasLucros pLDemaisReservas pLResultadosAcumulados "
     "pLAjustesExerciciosAnteriGanho pLAcoesCotasTesouraria pLAjustesAvaliacaoPatriDiminui "
     "pLAjustesExerciciosAnteriPerda"},
    {"BP_ANEXO14_BLOCOB.XML", "60",
     "ValorAtivoFinanceiro ValorAtivoPermanente ValorPassivoFinanceiro ValorPassivoPermanente"},
    {"BP_ANEXO14_BLOCOC.XML", "70",
     "CCAPAGarantiasContraGarantReceb CCAPADireiConvenOutrosInstConge CCAPADireitosContratuais "
     "CCAPAOutrosAtosPotenciaisAtivos CCAPPGarantiasContraGarantiasCo "
     "CCAPPObrigConvenOutrosInstConge CCAPPObrigacoesContratuais CCAPPOutrosAtosPotenciaisPassiv"},
    {"DVP_ANEXO15_AUMENT.XML", "10",
     "VPAImpostos VPATaxas VPAContribuicoesMelhoria VPAContribuicoesSociais "
     "VPAContribuiIntervDominioEcono VPAContribuiIluminacaoPublica VPAContribuiInteresseCategProfi "
     "VPAVendaMercadorias VPAVendaProdutos VPAExplorBensDireitPrestServic "
     "VPAJurosEncEmprestFinancConced VPAJurosEncargosMora VPAVariacoesMonetariasCambiais "
     "VPADescontosFinanceirosObtidos VPARemuDeposbancariosAplicFina VPAOutrasVariacoesPatAumenFina "
     "VPATransfRecebIntragovernament VPATransfRecebIntergovernament VPATransfRecebInstituicoesPriv "
     "VPATransfRecebInstitMultigover VPATransfRecebConsorciosPublic VPATransferenciasRecebidasExte "
     "VPAExecucaoOrcamentariaDelegad VPATransfRecebidaspessoasfisic VPAOutrasTransfDelegacoesReceb "
     "VPAReavaliacaoAtivos VPAGanhosAlienacao VPAGanhosIncorpAtivDescoNascim "
     "VPAGanhosDesincorporacaoPassiv VPAReversaoReducaoValorRecuper VPAvariacaoPatrAumentativaClas "
     "VPAResultadoPositivoParticipac VPAReversaoProvisoesAjustesPer VPADiversasVariacoesPatrAument"},
    {"DVP_ANEXO15_DIMINUT.XML", "20",
     "VPDRemumeracaoPessoal VPDEncargosPatronais VPDBeneficiosPessoal VPDOutrasPessoalEncargos "
     "VPDAposentadoriasReformas VPDPensoes VPDBeneficiosPrestacaoContinuad VPDBeneficiosEventuais "
     "VPDpoliticasPublicasTransfRenda VPDOutrosBenefPreviAssistenciai VPDUsoMaterialConsumo "
     "VPDServicos VPDDepreciAmortizacaoExaustao VPDJurosEncargEmpresFinanObtido VPDJurosEncargosMora "
     "VPDVariacoesMonetariasCambiais VPDDescontosFinanceirosConcedid VPDOutrasVariacPatrDiminuFinanc "
     "VPDTransfConcedidasIntragoverna VPDTransfConcedidasIntergoverna "
     "VPDTransfConcedidasInstituPriva VPDTransfConcedInstituMultigove "
     "VPDTransfConcedConsorciosPublic VPDTransferenciasConcedidasExte "
     "VPDExecucaoOrcamentariaDelegada VPDOutrasTransfDelegacoesConced "
     "VPDReavaliacaoReducaoValorRecup VPDPerdasAlienacao VPDPerdasInvoluntarias "
     "VPDIncorporacaoPassivos VPDDesincorporacaoAtivos VPDImpostosTaxasContribMelhoria "
     "VPDContribuicoes VPDCustosMercadoriasVendidas VPDCustosProdutosVendidos "
     "VPDCustosServicosPrestados VPDOutrasPremiacoes VPDOutrasResultadonegAtivoParti "
     "VPDOutrasIncentivos VPDOutrasSubvencoesEconomicas VPDOutrasParticipacoesContribui "
     "VPDOutrasConstituicaoProvisoes VPDDiversasVariacoesPatrDiminut"},
    {"DVP_ANEXO15_QUALIT.XML", "30",
     "VPQIncorporacaoAtivo VPQDesincorporacaoPassivo VPQIncorporacaoPassivo VPQDesincorporacaoAtivo"},
};

// One exercise's ledger as the statements read it, for one entity (0: all of them).
struct Leitura
{
    // Null when there is no ledger for the exercise. The sums then give 0, so the previous
    // exercise's columns are still written, as zeros.
    const DemoRazao* razao = nullptr;
    int ug = 0;
    // The exercise this ledger belongs to. recurso needs it because a source's code depends on the
    // year.
    int ano = 0;

    // Adds up what valor returns for the entries of the entity whose account begins with the
    // prefix. A short prefix takes in its whole branch: "218" also covers "2188" and "2189", so
    // adding sums of nested prefixes would count entries twice. Each call walks the whole ledger.
    template <typename F> qint64 soma(const QString& prefixo, F valor) const
    {
        if (!razao)
            return 0;
        qint64 s = 0;
        for (const DemoRazao::Lancamento& l : razao->lancamentos())
            if ((ug == 0 || l.chave.ug == ug) && l.chave.conta.startsWith(prefixo))
                s += valor(l);
        return s;
    }
    // Balance (debit less credit) at the end of the exercise, after the closing.
    qint64 saldo(const QString& p) const
    {
        // Opening, movements and closing together. A debit balance is positive and a credit
        // balance negative, so callers negate the result for liabilities, equity and the
        // credit-balance control accounts.
        return soma(p, [](const DemoRazao::Lancamento& l) { return l.debito - l.credito; });
    }
    // Debit less credit of the opening entries alone, with the same sign rule as saldo.
    qint64 abertura(const QString& p) const
    {
        return soma(p, [](const DemoRazao::Lancamento& l) {
            return l.chave.ie == DemoRazao::kAbertura ? l.debito - l.credito : 0;
        });
    }
    // The year's movements (neither the opening nor the closing).
    qint64 debitos(const QString& p) const
    {
        // Gross debits, not netted against the credits, for statements that show what came in and
        // what went out on separate lines.
        return soma(p, [](const DemoRazao::Lancamento& l) { return DemoRazao::movimento(l.chave.ie) ? l.debito : 0; });
    }
    qint64 creditos(const QString& p) const
    {
        return soma(p, [](const DemoRazao::Lancamento& l) { return DemoRazao::movimento(l.chave.ie) ? l.credito : 0; });
    }
    // The variation of the year before its closing into equity.
    qint64 variacao(const QString& p) const
    {
        // The closing entries must stay out. They move the balances of classes 3 and 4 into
        // equity, and counting them would cancel the very variation the statements show.
        return soma(p, [](const DemoRazao::Lancamento& l) {
            return DemoRazao::movimento(l.chave.ie) ? l.debito - l.credito : 0;
        });
    }
    // Finds the source whose code in this exercise equals stn and gives its kind of resource. The
    // first match wins, and a code that matches none counts as ordinary resources.
    DemoCatalogo::Recurso recurso(const QString& stn) const
    {
        for (const DemoCatalogo::Fonte& f : DemoCatalogo::fontes())
            if (DemoCatalogo::fonteStn(f, ano) == stn)
                return f.recurso;
        return DemoCatalogo::Recurso::Ordinario;
    }
};

// The financial balance's destination of a source's resources.
enum class Destino { Ordinarios, Educacao, Saude, Rpps, Outras };

// The groups follow the columns of the financial balance: both FUNDEB shares and the education
// salary count as education, SUS as health, the pension fund's administration fee as RPPS. A kind
// not listed falls under the other destinations, so a new one in DemoCatalogo needs a case here
// only if it has its own column.
Destino destino(DemoCatalogo::Recurso r)
{
    using R = DemoCatalogo::Recurso;
    switch (r) {
    case R::Ordinario:
        return Destino::Ordinarios;
    case R::Educacao:
    case R::Fundeb70:
    case R::Fundeb30:
    case R::SalarioEducacao:
        return Destino::Educacao;
    case R::Saude:
    case R::Sus:
        return Destino::Saude;
    case R::Rpps:
    case R::RppsFinanceiro:
    case R::TaxaAdministracao:
        return Destino::Rpps;
    default:
        return Destino::Outras;
    }
}

// Indexed by the numeric value of Destino, so the rows must keep the enum's order: Saude is 2 and
// finds the VINC_SAU fields. Column 0 names the revenue field and column 1 the expense field; the
// third entry is a null that porDestino is not asked for.
const char* const kCamposDestino[][3] = {
    {"VL_RECORC_RECUR_ORDIN", "VL_DESORC_RECUR_ORDIN", nullptr},
    {"VL_RECORC_RECUR_VINC_EDU", "VL_DESORC_RECUR_VINC_EDU", nullptr},
    {"VL_RECORC_RECUR_VINC_SAU", "VL_DESORC_RECUR_VINC_SAU", nullptr},
    {"VL_RECORC_RECUR_VINC_RPPS", "VL_DESORC_RECUR_VINC_RPPS", nullptr},
    {"VL_RECORC_OUTRAS_DEST_RECUR", "VL_DESORC_OUTRAS_DEST_RECUR", nullptr},
};

using Valores = QHash<QString, qint64>;

// The amounts of one record of a statement: record type `tipo` of the packet `nome`.
Valores valores(const QString& nome, const QString& tipo, const Leitura& r)
{
    // Holds only the fields the branches below set. The caller reads a missing one as 0, so the
    // columns this demo has no accounts for need no code here.
    Valores v;
    if (!r.razao)
        return v;
    // Spreads the year's movements of an account over the fields of its sources' destinations.
    // With credito true, credits add and debits subtract; with false, the reverse. A credit of 500
    // and a debit of 80 on a health source add 420 to VL_RECORC_RECUR_VINC_SAU when coluna is 0
    // and credito is true.
    const auto porDestino = [&](const char* conta, int coluna, bool credito, auto aceita) {
        for (const DemoRazao::Lancamento& l : r.razao->lancamentos()) {
            if (!DemoRazao::movimento(l.chave.ie) || (r.ug && l.chave.ug != r.ug) ||
                !l.chave.conta.startsWith(QLatin1String(conta)) || !aceita(l.chave))
                continue;
            const int d = int(destino(r.recurso(l.chave.c.fonte)));
            v[QLatin1String(kCamposDestino[d][coluna])] += credito ? l.credito - l.debito : l.debito - l.credito;
        }
    };
    // A revenue code beginning with 9 is a deduction. Record type 10 takes the others and type 30
    // takes these, so the two types split account 621200000 without overlap.
    const auto receita = [](const DemoRazao::Chave& k) { return !k.c.codre.startsWith(QLatin1Char('9')); };
    const auto deducao = [](const DemoRazao::Chave& k) { return k.c.codre.startsWith(QLatin1Char('9')); };
    const auto todas = [](const DemoRazao::Chave&) { return true; };

    if (nome == QLatin1String("BF_ANEXO13_INGR.XML") && tipo == QLatin1String("10")) {
        porDestino("621200000", 0, true, receita);
        // Transfers received between entities, credits less debits of the year, so a transfer
        // returned in the same year lowers the amount. The expenditure side does the same on 3511
        // with the signs turned round.
        v[QStringLiteral("VL_TRANSF_FINAN_EXEC_ORC")] =
            r.creditos(QStringLiteral("4511")) - r.debitos(QStringLiteral("4511"));
        v[QStringLiteral("VL_TRANSF_FINAN_APORTES_RPPS")] =
            r.creditos(QStringLiteral("4513")) - r.debitos(QStringLiteral("4513"));
        // The commitments the year leaves unpaid, not liquidated here and liquidated on the next
        // line. Both accounts hold credit balances, so the sign is turned to show them as positive
        // inflows.
        v[QStringLiteral("VL_INSCRICAO_RPNP")] = -r.saldo(QStringLiteral("6221301"));
        v[QStringLiteral("VL_INSCRICAO_RPP")] = -r.saldo(QStringLiteral("6221303"));
        // Gross credits of the withholdings account. The DISP packet shows its gross debits as
        // payments, so the two must stay separate and not be netted.
        v[QStringLiteral("VL_DEPO_RESTIT_VINC")] = r.creditos(QStringLiteral("218"));
        // Accounts 111 and 114 together are the cash of these statements. The same pair is used
        // for the closing cash, the financial assets, the surplus by source and the cash flows; a
        // change to one must reach the others.
        v[QStringLiteral("VL_SALDO_EX_ANT_CX_EQUI_CX")] =
            r.abertura(QStringLiteral("111")) + r.abertura(QStringLiteral("114"));
    } else if (nome == QLatin1String("BF_ANEXO13_INGR.XML") && tipo == QLatin1String("30")) {
        // The deductions, as positive amounts taken from the revenue of their destination.
        porDestino("621200000", 0, false, deducao);
    } else if (nome == QLatin1String("BF_ANEXO13_DISP.XML")) {
        // Committed: what left the available appropriations in the year, less the annulments (its
        // liquidation and payment move it within the committed accounts).
        porDestino("62213", 1, true, todas);
        // Transfers granted: the accounts are debited when the money goes out, so debits less
        // credits gives a positive outflow.
        v[QStringLiteral("VL_TRANSF_FINAN_EXEC_ORC")] =
            r.debitos(QStringLiteral("3511")) - r.creditos(QStringLiteral("3511"));
        v[QStringLiteral("VL_TRANSF_FINAN_APORTES_RPPS")] =
            r.debitos(QStringLiteral("3513")) - r.creditos(QStringLiteral("3513"));
        // What was paid in the year on earlier years' commitments, not liquidated and then
        // liquidated. The cancellations under 6319 and 6329 are not payments and appear only in
        // dividaFlutuante.
        v[QStringLiteral("VL_PAGTO_RPNP")] = r.creditos(QStringLiteral("6314"));
        v[QStringLiteral("VL_PAGTO_RPP")] = r.creditos(QStringLiteral("6322"));
        v[QStringLiteral("VL_PAGTO_DEPO_RESTIT_VINC")] = r.debitos(QStringLiteral("218"));
        v[QStringLiteral("VL_SALDO_EX_ATU_CX_EQ_CX")] = r.saldo(QStringLiteral("111")) + r.saldo(QStringLiteral("114"));
    } else if (nome == QLatin1String("BP_ANEXO14_AC.XML")) {
        // Assets have debit balances and go in with the sign saldo gives them.
        v[QStringLiteral("ValorACCaixaEquivalentesCaixa")] = r.saldo(QStringLiteral("111"));
        v[QStringLiteral("ValorACInvestAplicTempCurtoP")] = r.saldo(QStringLiteral("114"));
    } else if (nome == QLatin1String("BP_ANEXO14_ANC.XML")) {
        v[QStringLiteral("ANCImoBensMoveis")] = r.saldo(QStringLiteral("1231"));
        v[QStringLiteral("ANCImoBensImoveis")] = r.saldo(QStringLiteral("1232"));
        // Accumulated depreciation has a credit balance and is deliberately not negated: it comes
        // out negative and reduces the fixed assets it stands beside. With goods of 1,000 and
        // depreciation of 150, the two fields show 1000 and -150.
        v[QStringLiteral("ANCImoDepreExaustAmortBensMove")] = r.saldo(QStringLiteral("12381"));
    } else if (nome == QLatin1String("BP_ANEXO14_PC.XML")) {
        // Liabilities have credit balances, so each saldo is negated to show as a positive amount:
        // a balance of -800 is written as 800. The long-term liabilities and the equity below
        // follow the same rule.
        v[QStringLiteral("pCPessoalPagar")] = -r.saldo(QStringLiteral("2111"));
        v[QStringLiteral("pCEmprestimosFinancCurtoPrazo")] = -r.saldo(QStringLiteral("2121"));
        v[QStringLiteral("pCFornecContasPagarCurtoPrazo")] = -r.saldo(QStringLiteral("2131"));
        v[QStringLiteral("pCDemaisObrigacoesCurtoPrazo")] = -r.saldo(QStringLiteral("218"));
    } else if (nome == QLatin1String("BP_ANEXO14_PNC.XML")) {
        v[QStringLiteral("pNCPessoalPagar")] = -r.saldo(QStringLiteral("2211"));
        v[QStringLiteral("pNCEncargosSociaisPagar")] = -r.saldo(QStringLiteral("2214"));
        v[QStringLiteral("pNCObrigacoesFiscaisLongoPrazo")] = -r.saldo(QStringLiteral("224"));
        v[QStringLiteral("pNCEmprestimosFinancLongoPrazo")] = -r.saldo(QStringLiteral("2221"));
        v[QStringLiteral("pNCProvisoesMatematPrevLongoPra")] = -r.saldo(QStringLiteral("2272"));
    } else if (nome == QLatin1String("BP_ANEXO14_PATLIQ.XML")) {
        v[QStringLiteral("pLPatrimonioCapitalSocial")] = -r.saldo(QStringLiteral("231"));
        // saldo includes the closing entries, so the year's result is already part of this balance
        // once the closing has carried it into 237.
        v[QStringLiteral("pLResultadosAcumulados")] = -r.saldo(QStringLiteral("237"));
    } else if (nome == QLatin1String("BP_ANEXO14_BLOCOB.XML")) {
        // Lei 4.320's financial assets and liabilities: the cash, what is owed for liquidated
        // expense and withholdings, and the commitments still to liquidate.
        const qint64 ativoFinanceiro = r.saldo(QStringLiteral("111")) + r.saldo(QStringLiteral("114"));
        // Each term is a credit balance, hence the minus signs. Accounts 6221301 and 6311 are
        // budget control accounts outside class 2: they bring in the commitments not yet
        // liquidated, of this year and of earlier ones, which have no liability booked.
        const qint64 passivoFinanceiro = -r.saldo(QStringLiteral("211110100")) - r.saldo(QStringLiteral("2131")) -
                                         r.saldo(QStringLiteral("218")) - r.saldo(QStringLiteral("6221301")) -
                                         r.saldo(QStringLiteral("6311"));
        v[QStringLiteral("ValorAtivoFinanceiro")] = ativoFinanceiro;
        v[QStringLiteral("ValorAtivoPermanente")] = r.saldo(QStringLiteral("12"));
        v[QStringLiteral("ValorPassivoFinanceiro")] = passivoFinanceiro;
        // All of class 2 less its financial part and less equity (23). The balances added back are
        // negative, so adding removes them: with class 2 at -1000, 211110100 at -50, 2131 at -100,
        // 218 at -50 and 23 at -500, the result is 1000 - 50 - 100 - 50 - 500 = 300. The two
        // control accounts of passivoFinanceiro are not added back because they were not in class
        // 2 to begin with.
        v[QStringLiteral("ValorPassivoPermanente")] =
            -r.saldo(QStringLiteral("2")) + r.saldo(QStringLiteral("211110100")) + r.saldo(QStringLiteral("2131")) +
            r.saldo(QStringLiteral("218")) + r.saldo(QStringLiteral("23"));
    } else if (nome == QLatin1String("BP_ANEXO14_BLOCOC.XML")) {
        // The memorandum accounts: guarantees and counter-guarantees, the contracts still to run.
        v[QStringLiteral("CCAPAGarantiasContraGarantReceb")] = r.saldo(QStringLiteral("8111"));
        v[QStringLiteral("CCAPPGarantiasContraGarantiasCo")] = r.saldo(QStringLiteral("8121"));
        // The contracts' account carries a credit balance, unlike the two guarantee accounts
        // above, which are read as debit balances; hence the minus sign on this line alone.
        v[QStringLiteral("CCAPPObrigacoesContratuais")] = -r.saldo(QStringLiteral("8123"));
    } else if (nome == QLatin1String("DVP_ANEXO15_AUMENT.XML")) {
        // Increases are credited in class 4, so the variation is negated: credits of 900 and
        // debits of 100 give -800 and are shown as 800.
        const auto vpa = [&](const char* campo, const char* conta) {
            v[QLatin1String(campo)] += -r.variacao(QLatin1String(conta));
        };
        vpa("VPAImpostos", "411");
        vpa("VPATaxas", "412");
        vpa("VPAContribuicoesSociais", "421");
        vpa("VPAContribuiIluminacaoPublica", "424");
        vpa("VPAExplorBensDireitPrestServic", "433");
        vpa("VPARemuDeposbancariosAplicFina", "445");
        vpa("VPATransfRecebIntragovernament", "451");
        vpa("VPATransfRecebIntergovernament", "452");
        vpa("VPAReversaoProvisoesAjustesPer", "497");
        vpa("VPADiversasVariacoesPatrAument", "499");
    } else if (nome == QLatin1String("DVP_ANEXO15_DIMINUT.XML")) {
        // Decreases are debited in class 3, so the variation goes in with its own sign, unlike in
        // vpa.
        const auto vpd = [&](const char* campo, const char* conta) {
            v[QLatin1String(campo)] += r.variacao(QLatin1String(conta));
        };
        vpd("VPDRemumeracaoPessoal", "311");
        vpd("VPDDiversasVariacoesPatrDiminut", "319");
        vpd("VPDEncargosPatronais", "312");
        vpd("VPDAposentadoriasReformas", "321");
        vpd("VPDPensoes", "322");
        vpd("VPDUsoMaterialConsumo", "331");
        vpd("VPDServicos", "332");
        vpd("VPDDepreciAmortizacaoExaustao", "333");
        vpd("VPDJurosEncargEmpresFinanObtido", "344");
        vpd("VPDTransfConcedidasIntragoverna", "351");
        vpd("VPDTransfConcedidasIntergoverna", "352");
        vpd("VPDOutrasConstituicaoProvisoes", "397");
    } else if (nome == QLatin1String("DVP_ANEXO15_QUALIT.XML")) {
        // True for the accounts other than 123810100. The depreciation booked there is an
        // accounting loss of value and not goods entering or leaving, so its entries must not
        // count as assets incorporated or written off.
        const auto depreciacao = [](const DemoRazao::Chave& k) { return k.conta != QLatin1String("123810100"); };
        // Gross debits of the fixed assets in the year, with the credits going to
        // VPQDesincorporacaoAtivo. Opening balances are left out by movimento, otherwise the goods
        // of earlier years would appear as bought in this one.
        v[QStringLiteral("VPQIncorporacaoAtivo")] = r.soma(QStringLiteral("123"), [&](const DemoRazao::Lancamento& l) {
            return DemoRazao::movimento(l.chave.ie) && depreciacao(l.chave) ? l.debito : 0;
        });
        v[QStringLiteral("VPQDesincorporacaoAtivo")] =
            r.soma(QStringLiteral("123"), [&](const DemoRazao::Lancamento& l) {
                return DemoRazao::movimento(l.chave.ie) && depreciacao(l.chave) ? l.credito : 0;
            });
        // Credits on the long-term loan are new debt, and debits on its short-term part are debt
        // paid off.
        v[QStringLiteral("VPQIncorporacaoPassivo")] = r.creditos(QStringLiteral("2221"));
        v[QStringLiteral("VPQDesincorporacaoPassivo")] = r.debitos(QStringLiteral("2121"));
    }
    return v;
}

// Writes one packet as one row, named nome, inside the caller's transaction. It is a plain INSERT
// that replaces nothing, so each statement must be stored once per run. The builders add 1 to
// their row counts for this row.
void guardaPacote(FbTransaction& tr, const QString& nome, const ClientDataSet& cds)
{
    FbStatement guarda(tr, QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"));
    guarda.execute({nome, DataPacket::write(cds, true)});
}

// Applied only when a field is written: the sums before it are made on integer cents and stay
// exact. 12345 becomes 123.45.
double reais(qint64 centavos)
{
    return double(centavos) / 100.0;
}

// The statements of the consolidated entity ("0") and of each entity, for the exercise ("1") and
// the one before ("2").
qint64 guardaDemonstrativos(FbTransaction& tr, int ano, const DemoRazao& razao, const DemoRazao* anterior)
{
    // Starts with the records inside the packets; the rows of XMLFORFILES are added in the return.
    qint64 linhas = 0;
    for (const Demonstrativo& d : kDemonstrativos) {
        const QStringList campos = QString::fromLatin1(d.campos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ClientDataSet cds;
        // Two characters are enough for the keys: an entity from 0 to 3, a record type such as
        // "10" and an exercise of 1 or 2.
        for (const char* chave : {"ENTIDADE", "TIPO_REGISTRO", "EXERCICIO"})
            cds.addField(QLatin1String(chave), FieldType::String, 2);
        for (const QString& campo : campos)
            cds.addField(campo, FieldType::Currency);
        cds.createDataSet();
        const QString nome = QLatin1String(d.nome);
        // Each type yields eight records, four entities by two exercises, whether or not there are
        // amounts. BF_ANEXO13_INGR.XML has two types and so gets 16.
        for (const QString& tipo : QString::fromLatin1(d.tipos).split(QLatin1Char(' ')))
            for (int entidade : {0, 1, 2, 3})
                for (int exercicio : {1, 2}) {
                    // Entity 0 makes Leitura take every entity. The year goes along with the
                    // ledger because the previous exercise's source codes must be read by that
                    // year's table.
                    const Leitura leitura{exercicio == 1 ? &razao : anterior, entidade, exercicio == 1 ? ano : ano - 1};
                    const Valores v = valores(nome, tipo, leitura);
                    cds.append();
                    cds.field(QStringLiteral("ENTIDADE")).setString(QString::number(entidade));
                    cds.field(QStringLiteral("TIPO_REGISTRO")).setString(tipo);
                    cds.field(QStringLiteral("EXERCICIO")).setString(QString::number(exercicio));
                    // Every field is set, with 0 for those valores did not fill, so a record has
                    // no amount left null.
                    for (const QString& campo : campos)
                        cds.field(campo).setFloat(reais(v.value(campo)));
                    cds.post();
                    ++linhas;
                }
        guardaPacote(tr, nome, cds);
    }

    // The financial surplus of each source: its cash less what it owes.
    ClientDataSet fontes;
    fontes.addField(QStringLiteral("ENTIDADE"), FieldType::String, 2);
    fontes.addField(QStringLiteral("FONTE"), FieldType::String, 10);
    fontes.addField(QStringLiteral("Nome"), FieldType::String, 100);
    fontes.addField(QStringLiteral("Valorexercicioatual"), FieldType::Currency);
    fontes.addField(QStringLiteral("Valorexercicioanterior"), FieldType::Currency);
    fontes.createDataSet();
    for (int entidade : {0, 1, 2, 3}) {
        // Rebuilt for each entity and ordered by code, which fixes the order of the records. Each
        // item holds the name and the two exercises' surpluses, index 0 for the current one and 1
        // for the previous one.
        std::map<QString, std::pair<QString, std::array<qint64, 2>>> porFonte;
        for (int exercicio : {1, 2}) {
            const DemoRazao* r = exercicio == 1 ? &razao : anterior;
            const int a = exercicio == 1 ? ano : ano - 1;
            if (!r)
                continue;
            for (const DemoRazao::Lancamento& l : r->lancamentos()) {
                // Entries without a source are skipped because there is no line to show them on.
                if ((entidade && l.chave.ug != entidade) || l.chave.c.fonte.isEmpty())
                    continue;
                const QString& conta = l.chave.conta;
                const bool caixa = conta.startsWith(QLatin1String("111")) || conta.startsWith(QLatin1String("114"));
                // The same accounts as passivoFinanceiro in valores. Keep the two lists equal, or
                // the surplus by source stops agreeing with financial assets less financial
                // liabilities.
                const bool deve = conta == QLatin1String("211110100") || conta.startsWith(QLatin1String("2131")) ||
                                  conta.startsWith(QLatin1String("218")) ||
                                  conta.startsWith(QLatin1String("6221301")) || conta.startsWith(QLatin1String("6311"));
                if (!caixa && !deve)
                    continue;
                const Leitura leitura{r, entidade, a};
                const DemoCatalogo::Fonte& f = DemoCatalogo::fonte(leitura.recurso(l.chave.c.fonte));
                // Lines are keyed by the first four digits of the source code, so sources that
                // share them are added together.
                const QString codigo = DemoCatalogo::soDigitos(l.chave.c.fonte).left(4);
                auto& item = porFonte[codigo];
                // The current exercise's name wins; the previous one's is used only for a code
                // that had no name yet, such as a source that is no longer in use.
                if (exercicio == 1 || item.first.isEmpty())
                    item.first = DemoCatalogo::descricao(f, a);
                // Debit less credit does the subtraction by itself: cash has a debit balance and
                // the debts credit balances. Cash of 1000 and debts of -300 leave a surplus of
                // 700; a negative total is a deficit.
                item.second[size_t(exercicio - 1)] += l.debito - l.credito;
            }
        }
        for (const auto& [codigo, item] : porFonte) {
            fontes.append();
            fontes.field(QStringLiteral("ENTIDADE")).setString(QString::number(entidade));
            fontes.field(QStringLiteral("FONTE")).setString(codigo);
            fontes.field(QStringLiteral("Nome")).setString(item.first);
            fontes.field(QStringLiteral("Valorexercicioatual")).setFloat(reais(item.second[0]));
            fontes.field(QStringLiteral("Valorexercicioanterior")).setFloat(reais(item.second[1]));
            fontes.post();
            ++linhas;
        }
    }
    guardaPacote(tr, QStringLiteral("BPC_ANEXO14_FONTES.XML"), fontes);
    // Adds one XMLFORFILES row for each statement of kDemonstrativos and one for the sources'
    // packet.
    return linhas + int(sizeof(kDemonstrativos) / sizeof(kDemonstrativos[0])) + 1;
}

// The lines of the cash-flow statement, with what makes each of them.
struct LinhaFluxo
{
    int numero;
    const char* descricao;
};

const LinhaFluxo kFluxos[] = {
    {5, "Outros Ingressos Operacionais"},
    {10, "Outros Desembolsos Operacionais"},
    {14, "Alienação de Bens"},
    {15, "Amortização de Empréstimos e Financiamentos Concedidos"},
    {16, "Outros Ingressos de Investimentos"},
    {18, "Aquisição de Ativo Não Circulante"},
    {19, "Concessão de Empréstimos e Financiamentos"},
    {20, "Outros Desembolsos de Investimentos"},
    {24, "Operações de Crédito"},
    {25, "Integralização do Capital Social de Empresas Dependentes"},
    {26, "Transferências de Capital Recebidas"},
    {27, "Outros Ingressos de Financiamento"},
    {29, "Amortização / Refinanciamento da Dívida"},
    {30, "Outros Desembolsos de Financiamento"},
    {32, "Geração Líquida de Caixa e Equivalentes de Caixa"},
    {33, "Caixa e Equivalentes de Caixa Inicial"},
    {34, "Caixa e Equivalentes de Caixa Final"},
    {36, "Receita Tributária"},
    {37, "Receita de Contribuições"},
    {38, "Receita Patrimonial"},
    {39, "Receita Agropecuária"},
    {40, "Receita Industrial"},
    {41, "Receita de Serviços"},
    {42, "Remuneração das Disponibilidades"},
    {43, "Outras Receitas Derivadas e Originárias"},
    {47, "Intergovernamentais da União"},
    {48, "Intergovernamentais de Estados e Distrito Federal"},
    {49, "Intergovernamentais de Municípios"},
    {50, "Intragovernamentais"},
    {51, "Outras Transferências Recebidas"},
    {55, "Concedidas à União"},
    {56, "Concedidas a Estados e Distrito Federal"},
    {57, "Concedidas a Municípios"},
    {58, "Intragovernamentais Concedidas"},
    {59, "Outras Transferências Concedidas"},
    {61, "Legislativa"},
    {62, "Judiciária"},
    {63, "Essencial à Justiça"},
    {64, "Administração"},
    {65, "Defesa Nacional"},
    {66, "Segurança Pública"},
    {67, "Relações Exteriores"},
    {68, "Assistência Social"},
    {69, "Previdência Social"},
    {70, "Saúde"},
    {71, "Trabalho"},
    {72, "Educação"},
    {73, "Cultura"},
    {74, "Direitos da Cidadania"},
    {75, "Urbanismo"},
    {76, "Habitação"},
    {77, "Saneamento"},
    {78, "Gestão Ambiental"},
    {79, "Ciência e Tecnologia"},
    {80, "Agricultura"},
    {81, "Organização Agrária"},
    {82, "Indústria"},
    {83, "Comércio e Serviços"},
    {84, "Comunicações"},
    {85, "Energia"},
    {86, "Transporte"},
    {87, "Desporto e Lazer"},
    {88, "Encargos Especiais"},
    {90, "Juros e Correção Monetária da Dívida Interna"},
    {91, "Juros e Correção Monetária da Dívida Externa"},
    {92, "Outros Encargos da Dívida"},
};

// The cash flows of an exercise, line by line: the revenue collected by its class (a deduction
// with the class it reduces, the FUNDEB's as a transfer to the state's fund), the payments of the
// exercise's and of earlier commitments by function (interest, works and amortizations apart), the
// transfers between the entities and the withholdings received and paid over.
std::map<int, qint64> fluxos(const Leitura& r)
{
    // Sparse: a line with no movement has no entry, and fluxosCaixa writes it as 0.
    std::map<int, qint64> f;
    if (!r.razao)
        return f;
    // Gives the cash-flow line of a revenue code. The order of the tests matters, since the
    // narrower prefixes must be caught before the class they belong to.
    const auto linhaDaReceita = [&](const QString& codre) {
        QString c = codre;
        if (c.startsWith(QLatin1String("91")))
            c = c.mid(2);
        if (c.startsWith(QLatin1String("95")))
            return 56;
        const QString base = c.left(2);
        if (c.startsWith(QLatin1String("1321")))
            return 42;
        static const std::map<QString, int> classes = {{"11", 36}, {"12", 37}, {"13", 38}, {"14", 39},
                                                       {"15", 40}, {"16", 41}, {"19", 43}, {"21", 24},
                                                       {"22", 14}, {"24", 26}, {"72", 50}};
        if (base == QLatin1String("17")) {
            const QChar esfera = c.at(2);
            if (c.startsWith(QLatin1String("175")))
                return 51;
            return esfera == QLatin1Char('2') ? 48 : 47;
        }
        const auto it = classes.find(base);
        return it == classes.end() ? 43 : it->second;
    };
    for (const DemoRazao::Lancamento& l : r.razao->lancamentos()) {
        // Opening and closing entries are not cash flows of the year and would inflate the lines.
        if (!DemoRazao::movimento(l.chave.ie) || (r.ug && l.chave.ug != r.ug))
            continue;
        const QString& conta = l.chave.conta;
        if (conta == QLatin1String("621200000")) {
            const int linha = linhaDaReceita(l.chave.c.codre);
            f[linha] += linha == 56 ? l.debito - l.credito : l.credito - l.debito;
        } else if (conta == QLatin1String("622130400") || conta == QLatin1String("631400000") ||
                   conta == QLatin1String("632200000")) {
            // Payments of the year's commitments (622130400) and of earlier ones not liquidated
            // (631400000) and liquidated (632200000). A reversed payment is a debit and lowers the
            // line.
            const qint64 pago = l.credito - l.debito;
            const QString& catec = l.chave.c.catec;
            if (catec.startsWith(QLatin1String("3.2")))
                f[90] += pago;
            else if (catec.startsWith(QLatin1String("4.6")))
                f[29] += pago;
            else if (catec.startsWith(QLatin1String("4")))
                f[18] += pago;
            else
                f[60 + l.chave.c.funcao.toInt()] += pago;
        } else if (conta.startsWith(QLatin1String("451"))) {
            f[50] += l.credito - l.debito;
        } else if (conta.startsWith(QLatin1String("351"))) {
            f[58] += l.debito - l.credito;
        } else if (conta.startsWith(QLatin1String("218"))) {
            f[5] += l.credito;
            f[10] += l.debito;
        }
    }
    // The chamber's returned twelfths count on the side they went.
    const qint64 inicial = r.abertura(QStringLiteral("111")) + r.abertura(QStringLiteral("114"));
    const qint64 final = r.saldo(QStringLiteral("111")) + r.saldo(QStringLiteral("114"));
    f[32] = final - inicial;
    f[33] = inicial;
    f[34] = final;
    return f;
}

// Both exercises are computed first and written side by side, LINHA_VALOR1 for the current one and
// LINHA_VALOR2 for the previous one. Without a previous ledger fluxos returns an empty map and the
// second column is all zeros.
qint64 fluxosCaixa(FbTransaction& tr, const Leitura& atual, const Leitura& anterior)
{
    const std::map<int, qint64> a = fluxos(atual);
    const std::map<int, qint64> b = fluxos(anterior);
    ClientDataSet cds;
    cds.addField(QStringLiteral("LINHA_NUMERO"), FieldType::Int32);
    cds.addField(QStringLiteral("LINHA_DESCRICAO"), FieldType::String, 100);
    cds.addField(QStringLiteral("LINHA_VALOR1"), FieldType::Currency);
    cds.addField(QStringLiteral("LINHA_VALOR2"), FieldType::Currency);
    cds.createDataSet();
    const auto valor = [](const std::map<int, qint64>& m, int linha) {
        const auto it = m.find(linha);
        // find is used because the maps are const and operator[] would have to insert the missing
        // line.
        return it == m.end() ? 0.0 : reais(it->second);
    };
    for (const LinhaFluxo& l : kFluxos) {
        cds.append();
        cds.field(QStringLiteral("LINHA_NUMERO")).setInteger(l.numero);
        cds.field(QStringLiteral("LINHA_DESCRICAO")).setString(QString::fromUtf8(l.descricao));
        cds.field(QStringLiteral("LINHA_VALOR1")).setFloat(valor(a, l.numero));
        cds.field(QStringLiteral("LINHA_VALOR2")).setFloat(valor(b, l.numero));
        cds.post();
    }
    guardaPacote(tr, QStringLiteral("BG_ANEXO_18.XML"), cds);
    return cds.recordCount() + 1;
}

// The floating debt: the unpaid commitments (processed and not) and the short-term loan and the
// withholdings, each with what it owed on 1 January, what the year added and what it paid or
// cancelled.
qint64 dividaFlutuante(FbTransaction& tr, const Leitura& r)
{
    ClientDataSet cds;
    cds.addField(QStringLiteral("GRUPO"), FieldType::Int32);
    cds.addField(QStringLiteral("NOME2"), FieldType::String, 60);
    cds.addField(QStringLiteral("BALCO"), FieldType::String, 21);
    for (const char* campo : {"INICIO", "INSCR", "PAGO", "SALDO"})
        cds.addField(QLatin1String(campo), FieldType::Currency);
    cds.createDataSet();
    // SALDO is worked out here as inicio + inscr - pago, so the columns always close: 300 owed,
    // 120 added and 250 paid leave 170. All three must arrive as positive amounts.
    const auto linha = [&](int grupo, const char* nome, const char* balco, qint64 inicio, qint64 inscr, qint64 pago) {
        cds.append();
        cds.field(QStringLiteral("GRUPO")).setInteger(grupo);
        cds.field(QStringLiteral("NOME2")).setString(QString::fromUtf8(nome));
        cds.field(QStringLiteral("BALCO")).setString(QLatin1String(balco));
        cds.field(QStringLiteral("INICIO")).setFloat(reais(inicio));
        cds.field(QStringLiteral("INSCR")).setFloat(reais(inscr));
        cds.field(QStringLiteral("PAGO")).setFloat(reais(pago));
        cds.field(QStringLiteral("SALDO")).setFloat(reais(inicio + inscr - pago));
        cds.post();
    };
    // INICIO is the opening of earlier years' commitments and INSCR what this year leaves unpaid,
    // both credit balances and so negated. PAGO adds payments and cancellations, since both reduce
    // what is owed. The next call does the same for the commitments not liquidated.
    linha(1, "Processados", "", -r.abertura(QStringLiteral("6321")), -r.saldo(QStringLiteral("6221303")),
          r.creditos(QStringLiteral("6322")) + r.creditos(QStringLiteral("6329")));
    linha(1, "Não Processados", "", -r.abertura(QStringLiteral("6311")), -r.saldo(QStringLiteral("6221301")),
          r.creditos(QStringLiteral("6314")) + r.creditos(QStringLiteral("6319")));
    // The debt service: the loan's instalments of the next twelve months and the interest liquidated,
    // under the accounts the statement keeps for them.
    linha(2, "Amortização de Empréstimos Internos", "212510101", -r.abertura(QStringLiteral("2121")),
          r.creditos(QStringLiteral("2121")), r.debitos(QStringLiteral("2121")));
    // Account 2131 also holds what is owed to suppliers, so the interest is told apart by its
    // nature, 3.2.
    const auto juros = [](const DemoRazao::Chave& k) { return k.c.catec.startsWith(QLatin1String("3.2")); };
    // With true it adds the credits, the interest liquidated in the year; with false the debits,
    // the interest paid. The opening is passed as 0 on the line that uses it.
    const auto jurosNo = [&](bool credito) {
        return r.soma(QStringLiteral("2131"), [&](const DemoRazao::Lancamento& l) {
            return DemoRazao::movimento(l.chave.ie) && juros(l.chave) ? (credito ? l.credito : l.debito) : 0;
        });
    };
    linha(2, "Juros sobre Empréstimos Internos", "212610101", 0, jurosNo(true), jurosNo(false));
    // 2188 and 2189 are separate branches of 218, each with its own line, so nothing is counted
    // twice.
    linha(3, "Consignações", "218810100", -r.abertura(QStringLiteral("2188")), r.creditos(QStringLiteral("2188")),
          r.debitos(QStringLiteral("2188")));
    linha(3, "Depósitos e Cauções", "218910100", -r.abertura(QStringLiteral("2189")),
          r.creditos(QStringLiteral("2189")), r.debitos(QStringLiteral("2189")));
    guardaPacote(tr, QStringLiteral("BDF_ANEXO17.XML"), cds);
    return cds.recordCount() + 1;
}

// The changes in equity as the Anexo 19 screen stores them: the equity of the start of the
// previous exercise and the results of both exercises.
const char* const kColunasPatrimonio[] = {
    "SaldoInicialExercAnt",     "AjustesExercAntAnt",   "AumentoCapitalAnt",        "ResgateAcoesAnt",
    "JurosCapitalProprioAnt",   "ResultadoExercAnt",    "AjustesAvaliacaoPatAnt",   "ConstituicaoReservasAnt",
    "DividendosDistribuirAnt",  "AjustesExercAntAtual", "AumentoCapitalAtual",      "ResgateAcoesAtual",
    "JurosCapitalProprioAtual", "ResultadoExercAtual",  "AjustesAvaliacaoPatAtual", "ConstituicaoReservasAtual",
    "DividendosDistribuirAtual"};

qint64 mutacoesPatrimonio(FbTransaction& tr, const Leitura& atual, const Leitura& anterior)
{
    ClientDataSet cds;
    cds.addField(QStringLiteral("CAMPO"), FieldType::String, 30);
    cds.addField(QStringLiteral("DESCRICAO"), FieldType::String, 250);
    // The names are both the packet's fields and the keys used below; the suffixes Ant and Atual
    // mark the previous and the current exercise.
    for (const char* coluna : kColunasPatrimonio)
        cds.addField(QLatin1String(coluna), FieldType::Currency);
    cds.createDataSet();
    // The year's result, increases less decreases, before the closing. With class 3 at 450 in
    // debit and class 4 at -500, it is -(450 - 500) = 50, a surplus; a deficit comes out negative.
    const auto resultado = [](const Leitura& r) {
        return -(r.variacao(QStringLiteral("3")) + r.variacao(QStringLiteral("4")));
    };
    const struct
    {
        const char* campo;
        const char* descricao;
        // Null for the components the demo has no account for; their lines are still written, with
        // zeros.
        const char* conta;
    } linhas[] = {
        {"capitalSocialA19", "Patrimônio Social", "231"},
        {"adiantamentoAumentoCapitalA19", "Adiantamento para Futuro Aumento de Capital", nullptr},
        {"reservaCapitalA19", "Reserva de Capital", nullptr},
        {"ajustesAvaliacaoPatrimonialA19", "Ajustes de Avaliação Patrimonial", nullptr},
        {"reservasLucrosA19", "Reservas de Lucros", nullptr},
        {"demaisReservasA19", "Demais Reservas", nullptr},
        {"resultadosAcumuladosA19", "Resultados Acumulados", "237"},
        {"acoesTesourariaA19", "Ações e Cotas em Tesouraria", nullptr},
    };
    for (const auto& l : linhas) {
        cds.append();
        cds.field(QStringLiteral("CAMPO")).setString(QLatin1String(l.campo));
        cds.field(QStringLiteral("DESCRICAO")).setString(QString::fromUtf8(l.descricao));
        // Sets every column to 0 first, so those not computed below are stored as 0 and not as
        // null.
        for (const char* coluna : kColunasPatrimonio)
            cds.field(QLatin1String(coluna)).setFloat(0);
        if (l.conta) {
            const QString conta = QLatin1String(l.conta);
            const bool resultados = conta == QLatin1String("237");
            // Equity at the start of the previous exercise, negated because it is a credit
            // balance. It is 0 when there is no previous ledger.
            cds.field(QStringLiteral("SaldoInicialExercAnt")).setFloat(reais(-anterior.abertura(conta)));
            // Only the accumulated results line receives the two results; putting them on the
            // capital line as well would count them twice.
            if (resultados) {
                cds.field(QStringLiteral("ResultadoExercAnt")).setFloat(reais(resultado(anterior)));
                cds.field(QStringLiteral("ResultadoExercAtual")).setFloat(reais(resultado(atual)));
            }
        }
        cds.post();
    }
    guardaPacote(tr, QStringLiteral("ANEXO19_012_2016.XML"), cds);
    return cds.recordCount() + 1;
}

double real(const QVariant& valor)
{
    return valor.userType() == qMetaTypeId<Decimal>() ? valor.value<Decimal>().toDouble() : valor.toDouble();
}

// The amounts of a query's rows by their first column.
std::map<QString, QVariantList> porCodigo(FbTransaction& tr, const char* sql, const QVariantList& valores)
{
    std::map<QString, QVariantList> linhas;
    FbStatement st(tr, QString::fromLatin1(sql));
    st.execute(valores);
    while (st.fetch()) {
        QVariantList v;
        // Column 0 is the key, so the amounts start at column 1. For expense group "1" the list
        // holds the five sums, the appropriation at index 0. A repeated key would replace the
        // earlier row, which is why the queries group by it.
        for (int i = 1; i < st.columns().size(); ++i)
            v << st.value(i);
        linhas[st.value(0).toString()] = v;
    }
    return linhas;
}

} // namespace

// Stores the full set of statements for one exercise. razao is required, while anterior may be
// null and then gives zeros for the previous exercise. The result counts the RECTAB rows updated,
// the records inside the packets, the notes and the XMLFORFILES rows.
qint64 DemoContasAnuais::insere(FbDatabase& db, int ano, const DemoRazao& razao, const DemoRazao* anterior)
{
    TransactionGuard tr(db);
    qint64 linhas = 0;

    {
        // Points each revenue class to the lowest level-2 code that shares its first two
        // characters; N2 becomes null where there is none. There is no WHERE on the outer update,
        // so rowsAffected counts the whole of RECTAB, which must be filled before this runs.
        FbStatement n2(
            tr, QStringLiteral("UPDATE RECTAB R SET N2 = (SELECT FIRST 1 T.CODRE FROM RECTAB T WHERE T.NIVEL = 2 "
                               "AND T.CODRE STARTING WITH SUBSTRING(R.CODRE FROM 1 FOR 2) ORDER BY T.CODRE)"));
        n2.execute();
        linhas += n2.rowsAffected();
    }

    // The whole year, first and last day, bound to the two parameters of the procedures in both
    // queries.
    const QVariantList periodo = {QDate(ano, 1, 1), QDate(ano, 12, 31)};
    const std::map<QString, QVariantList> receitas = porCodigo(tr, kReceitas, periodo);
    const std::map<QString, QVariantList> despesas = porCodigo(tr, kDespesas, periodo);

    ClientDataSet balanco;
    balanco.addField(QStringLiteral("LINHA_NUMERO"), FieldType::Int32);
    balanco.addField(QStringLiteral("LINHA_DESCRICAO"), FieldType::String, 100);
    // Expense lines use all five columns; revenue lines have three amounts and leave the last two
    // unset.
    for (int n = 1; n <= 5; ++n)
        balanco.addField(QStringLiteral("LINHA_VALOR%1").arg(n), FieldType::Currency);
    balanco.createDataSet();
    for (const LinhaBalanco& l : kLinhas) {
        balanco.append();
        balanco.field(QStringLiteral("LINHA_NUMERO")).setInteger(l.numero);
        balanco.field(QStringLiteral("LINHA_DESCRICAO")).setString(QString::fromUtf8(l.descricao));
        // Stays empty for a heading, so the loop below sets none of its amounts. A class or group
        // with no records gets explicit zeros instead, which keeps "nothing happened" apart from
        // "does not apply".
        QVariantList valores;
        if (l.classe)
            valores =
                receitas.count(QLatin1String(l.classe)) ? receitas.at(QLatin1String(l.classe)) : QVariantList{0, 0, 0};
        else if (l.grupo)
            valores = despesas.count(QLatin1String(l.grupo)) ? despesas.at(QLatin1String(l.grupo))
                                                             : QVariantList{0, 0, 0, 0, 0};
        for (int n = 0; n < valores.size(); ++n)
            balanco.field(QStringLiteral("LINHA_VALOR%1").arg(n + 1)).setFloat(real(valores.at(n)));
        balanco.post();
        ++linhas;
    }
    guardaPacote(tr, QStringLiteral("BG_ANEXO_12.XML"), balanco);
    linhas += guardaDemonstrativos(tr, ano, razao, anterior);
    // Entity 0: the cash flows, the floating debt and the changes in equity are made for the
    // entities together, unlike the packets of guardaDemonstrativos.
    const Leitura atual{&razao, 0, ano};
    const Leitura antes{anterior, 0, ano - 1};
    linhas += fluxosCaixa(tr, atual, antes);
    linhas += dividaFlutuante(tr, atual);
    linhas += mutacoesPatrimonio(tr, atual, antes);

    // Prepared once and executed for each note. TIPO and CHAVE are the same for all of them;
    // NUMERO and ORIGEM tell them apart.
    FbStatement nota(tr, QStringLiteral("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, "
                                        "ORIGEM) VALUES (?, 1000, '1', ?, ?, ?)"));
    for (const Nota& n : kNotas) {
        nota.execute({n.numero, n.numero, QString::fromLatin1(n.texto), QString::fromLatin1(n.origem)});
        ++linhas;
    }

    // The only commit: if an earlier step throws, it is not reached.
    tr.commit();
    // The extra 1 is the XMLFORFILES row of BG_ANEXO_12.XML; the other builders have already
    // counted theirs.
    return linhas + 1;
}
