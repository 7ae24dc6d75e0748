/*
 * Copies the balance sheet into its section from a table of lines that serves both reading and
 * writing. The helpers h, i, menos and semNota build the lines, and blocos() holds them. For each
 * statement of pacotes(), anexo14 asks the table which columns belong to that record type and
 * gathers them for both years in one set of records. Only when all the statements have been read
 * does it open the data element, write the blocks and let fontes add the list of resource sources.
 * One packet reader is used throughout and is reloaded for each statement.
 */
#include "export/xml/BalancoPatrimonial.h"

#include "export/xml/SecaoContasAnuais.h"

namespace {

namespace D = DemonstrativosRazao;

// Goes with each report of a missing statement, to say which statement of the ledger module the
// message is about.
const QString kReg = QStringLiteral("Módulo Diário Razão >> 14 - Balanço Patrimonial.");
// Shared by the five statements of block A, so the report doesn't tell which of the five was
// missing.
const QString kGerar14 = QStringLiteral(" Gerar o anexo 14 no módulo Diário!");
// Used for two statements, that of block C and that of the resource sources.
const QString kGerar14C = QStringLiteral(" Gerar o anexo 14-C no módulo Diário!");

// The record types of the statements.
const char* const kAC = "10";
// A type code ties an item of blocos() to the statement of pacotes() that carries the same code.
// An item with a code that no statement carries would never have its column read.
const char* const kANC = "20";
const char* const kPC = "30";
const char* const kPNC = "40";
const char* const kPATLIQ = "50";
// Assets and liabilities of block B share this one type, so their columns are told apart by name
// alone.
const char* const kBLOCOB = "60";
const char* const kBLOCOC = "70";

// A heading X: notaX alone.
LinhaBloco h(const char* x)
{
    // Without values or a column the line adds nothing to what camposDe collects, so a heading
    // never causes a read.
    return Linhas::titulo(QStringLiteral("nota") + QLatin1String(x));
}

// An item X: notaX, valorXAtual and valorXAnterior of a column of the statement of that type (none:
// the amount zero in both years).
LinhaBloco i(const char* x, const char* coluna, const char* tipo)
{
    // With "ACEstoques", "ValorACEstoques" and type "10", the line gets notaACEstoques, then
    // valorACEstoquesAtual and valorACEstoquesAnterior, both from that one column but from the
    // records of different years.
    const QString nome = QLatin1String(x);
    // A null column or type turns into an empty text. An empty column is skipped by camposDe and
    // gives an empty value in escreveBlocos, which is how ACAtivoNaoCirculanteMantidoParaVenda
    // gets its elements without a source.
    return Linhas::item(QStringLiteral("nota") + nome, QStringLiteral("valor") + nome + QStringLiteral("Atual"),
                        QStringLiteral("valor") + nome + QStringLiteral("Anterior"), QLatin1String(coluna),
                        QLatin1String(tipo));
}

// A reducing item X: the court's "(-)" element takes the magnitude of the account.
LinhaBloco menos(const char* x, const char* coluna, const char* tipo)
{
    LinhaBloco l = i(x, coluna, tipo);
    // Only marks the line; the sign is taken off when the block is written. A ledger text of
    // "-150.00" goes out as 150.00, and a text without a minus is left as it is.
    l.redutora = true;
    return l;
}

// An item whose values follow the heading before it, without a nota element of its own.
LinhaBloco semNota(const char* x, const char* coluna, const char* tipo)
{
    LinhaBloco l = i(x, coluna, tipo);
    // An empty nota makes escreveBlocos write no nota element for the line, while the value
    // elements keep the names built from x.
    l.nota.clear();
    return l;
}

} // namespace

// The same table tells anexo14 which columns to read and escreveBlocos what to write, so a line
// added here is read and written without other changes, as long as its type is one of those in
// pacotes().
const Blocos& BalancoPatrimonial::blocos()
{
    // Built on the first call and then shared. The position of a line is its position in the
    // document, so lines can't be regrouped freely. The element name and the column are given
    // separately because the columns are shortened, each in its own way:
    // PCProvisoesRiscosDecorrentesContratosPPPCurtoPrazo reads pCProvRiscosDecorrContrPPPCurt. A
    // column must therefore be copied from the statement, not derived from the element.
    static const Blocos b = {
        {QStringLiteral("blocoAA14"),
         {
             h("A"),
             h("AC"),
             i("ACCaixaEquivalentesCaixa", "ValorACCaixaEquivalentesCaixa", kAC),
             i("ACCreditosCurtoPrazo", "ValorACCreditosCurtoPrazo", kAC),
             i("ACCreditosTributariosReceber", "ValorACCreditosTributariosRec", kAC),
             i("ACClientes", "ValorACClientes", kAC),
             i("ACCreditosTransferenciasReceber", "ValorACCreditosTransfReceber", kAC),
             i("ACEmprestimosFinanciamentosConcedidos", "ValorACEmprestimosFinanciamen", kAC),
             i("ACDividaAtivaTributaria", "ValorACDividaAtivaTributaria", kAC),
             i("ACDividaAtivaNaoTributaria", "ValorACDividaAtivaNaoTributa", kAC),
             i("ACDemaisCreditosValoresCurtoPrazo", "ValorACDemaisCredValCurtoPra", kAC),
             i("ACInvestimentosAplicacoesTemporariasCurtoPrazo", "ValorACInvestAplicTempCurtoP", kAC),
             i("ACEstoques", "ValorACEstoques", kAC),
             i("ACVPDPagasAntecipadamente", "ValorACVPDPagasAntecipadamente", kAC),
             i("ACAtivoNaoCirculanteMantidoParaVenda", nullptr, nullptr),
             menos("ACAjustePerdasCreditosCurtoPrazo", "ValorACAjustePerdasCredCurtoPr", kAC),
             h("ANC"),
             h("ANCRLP"),
             i("ANCRLPCreditosLongoPrazo", "ANCRLPCreditosLongoPrazo", kANC),
             i("ANCRLPCreditosTributariosReceber", "ANCRLPCreditosTributariosReceb", kANC),
             i("ANCRLPClientes", "ANCRLPClientes", kANC),
             i("ANCRLPEmprestimosFinanciamentosConcedidos", "ANCRLPEmprestimosFinancConced", kANC),
             i("ANCRLPDividaAtivaTributaria", "ANCRLPDividaAtivaTributaria", kANC),
             i("ANCRLPDividaAtivaNaoTributaria", "ANCRLPDividaAtivaNaoTributaria", kANC),
             i("ANCRLPDemaisCreditosValoresLongoPrazo", "ANCRLPDemaisCredValLongoPrazo", kANC),
             i("ANCRLPInvestimentosAplicacoesTemporariasLongoPrazo", "ANCRLPInvestAplicTempLongoPraz", kANC),
             i("ANCRLPEstoques", "ANCRLPEstoques", kANC),
             i("ANCRLPVPDPagasAntecipadamente", "ANCRLPVPDPagasAntecipadamente", kANC),
             menos("ANCRLPAjustePerdasCreditosLongoPrazo", "ANCRLPAjustePerdasCredLongoPra", kANC),
             h("ANCInv"),
             i("ANCInvParticipacoesPermanentes", "ANCInvParticipacoesPermanentes", kANC),
             i("ANCInvParticipacoesAvaliadasMetodoEquivalenciaPatrimonial", "ANCInvPartAvalMetodoEquivPatr", kANC),
             i("ANCInvParticipacoesAvaliadasMetodoCusto", "ANCInvPartAvaliadasMetodoCusto", kANC),
             i("ANCInvPropriedadesInvestimento", "ANCInvPropriedadesInvestimento", kANC),
             i("ANCInvInvestimentosRPPSLongoPrazo", "ANCInvInvestimentosRPPSLongoPr", kANC),
             i("ANCInvDemaisInvestimentosPermanentes", "ANCInvDemaisInvestimentosPerma", kANC),
             menos("ANCInvReducaoValorRecuperavelInvestimentosPermanentes", "ANCInvRedValorRecuInvestPerman", kANC),
             menos("ANCInvReducaoValorRecuperavelParticipacoesPermanentes", "ANCInvRedValorRecuPartPermanen", kANC),
             menos("ANCInvDepreciacaoAcumuladaPropriedadesInvestimento", "ANCInvDepreAcumPropInvestiment", kANC),
             menos("ANCInvReducaoValorRecuperavelPropriedadesInvestimento", "ANCInvRedValorRecuPropInvestim", kANC),
             menos("ANCInvReducaoValorRecuperavelInvestimentosRPPS", "ANCInvRedValorRecuInvestRPPS", kANC),
             h("ANCImo"),
             i("ANCImoBensMoveis", "ANCImoBensMoveis", kANC),
             i("ANCImoBensImoveis", "ANCImoBensImoveis", kANC),
             menos("ANCImoDepreciacaoExaustaoAmortizacaoBensMoveis", "ANCImoDepreExaustAmortBensMove", kANC),
             menos("ANCImoReducaoValorRecuperavelBensMoveis", "ANCImoRedValorRecuBensMoveis", kANC),
             menos("ANCImoDepreciacaoExaustaoAmortizacaoBensImoveis", "ANCImoDepreExaustAmortBensImov", kANC),
             menos("ANCImoReducaoValorRecuperavelBensImoveis", "ANCImoRedValorRecuBensImoveis", kANC),
             h("ANCInt"),
             i("ANCIntSoftwares", "ANCIntSoftwares", kANC),
             i("ANCIntMarcasDireitosPatentesIndustriais", "ANCIntMarcasDireitosPatenIndus", kANC),
             i("ANCIntDireitosUsoImoveis", "ANCIntDireitosUsoImoveis", kANC),
             i("ANCIntOutros", "ANCIntOutros", kANC),
             menos("ANCIntAmortizacaoAcumuladaSoftwares", "ANCIntAmortizacaoAcumuladaSoft", kANC),
             menos("ANCIntReducaoValorRecuperavelSoftwares", "ANCIntReducaoValorRecuSoftware", kANC),
             menos("ANCIntAmortizacaoAcumuladaMarcasDireitosPatentesIndustriais", "ANCIntAmortAcumMarcasPatenIndu",
                   kANC),
             menos("ANCIntReducaoValorRecuperavelMarcasDireitosPatentesIndustriais", "ANCIntRedValorRecuMarcasPatInd",
                   kANC),
             menos("ANCIntAmortizacaoAcumuladaDireitosUsoImoveis", "ANCIntAmortAcumDireitosUsoImov", kANC),
             menos("ANCIntReducaoValorRecuperavelDireitosUsoImoveis", "ANCIntRedValorRecuDireiUsoImov", kANC),
             i("ANCDiferido", "ANCDiferido", kANC),
             h("PPL"),
             h("PC"),
             h("PCObrigacoestTrabalhistaPrevidenciariasAssistenciaisPagarCurtoPrazo"),
             i("PCPessoalPagar", "pCPessoalPagar", kPC),
             i("PCBeneficiosPrevidenciariosPagar", "pCBeneficiosPrevidenciariosPag", kPC),
             i("PCBeneficiosAssistenciaisPagar", "pCBeneficiosAssistenciaisPagar", kPC),
             i("PCEncargosSociaisPagar", "pCEncargosSociaisPagar", kPC),
             i("PCEmprestimosFinanciamentosCurtoPrazo", "pCEmprestimosFinancCurtoPrazo", kPC),
             i("PCFornecedoresContasPagarCurtoPrazo", "pCFornecContasPagarCurtoPrazo", kPC),
             i("PCObrigacoesFiscaisCurtoPrazo", "pCObrigacoesFiscaisCurtoPrazo", kPC),
             i("PCProvisoesCurtoPrazo", "pCProvisoesCurtoPrazo", kPC),
             i("PCProvisoesRiscostTrabalhistaCurtoPrazo", "pCProvisoesRiscostTrabCurtoPra", kPC),
             i("PCProvisoesRiscosFiscaisCurtoPrazo", "pCProvisoesRiscosFiscaisCurtoP", kPC),
             i("PCProvisoesRiscosCiveisCurtoPrazo", "pCProvisoesRiscosCiveisCurtoPr", kPC),
             i("PCProvisoesRiscosDecorrentesContratosPPPCurtoPrazo", "pCProvRiscosDecorrContrPPPCurt", kPC),
             i("PCOutrasProvisoesCurtoPrazo", "pCOutrasProvisoesCurtoPrazo", kPC),
             i("PCDemaisObrigacoesCurtoPrazo", "pCDemaisObrigacoesCurtoPrazo", kPC),
             h("PNC"),
             h("PNCObrigacoestTrabalhistaPrevidenciariasAssistenciaisPagarLongoPrazo"),
             i("PNCPessoalPagar", "pNCPessoalPagar", kPNC),
             i("PNCBeneficiosPrevidenciariosPagar", "pNCBeneficiosPrevidenciariosPag", kPNC),
             i("PNCBeneficiosAssistenciaisPagar", "pNCBeneficiosAssistenciaisPagar", kPNC),
             i("PNCEncargosSociaisPagar", "pNCEncargosSociaisPagar", kPNC),
             i("PNCEmprestimosFinanciamentosLongoPrazo", "pNCEmprestimosFinancLongoPrazo", kPNC),
             i("PNCFornecedoresContasPagarLongoPrazo", "pNCFornecContasPagarLongoPrazo", kPNC),
             i("PNCObrigacoesFiscaisLongoPrazo", "pNCObrigacoesFiscaisLongoPrazo", kPNC),
             i("PNCProvisoesLongoPrazo", "pNCProvisoesLongoPrazo", kPNC),
             i("PNCProvisoesRiscostTrabalhistaLongoPrazo", "pNCProvisoesRiscosTrabLongoPraz", kPNC),
             i("PNCProvisoesMatematicasPrevidenciariasLongoPrazo", "pNCProvisoesMatematPrevLongoPra", kPNC),
             i("PNCProvisoesRiscosFiscaisLongoPrazo", "pNCProvisoesRiscosFiscaisLongoP", kPNC),
             i("PNCProvisoesRiscosCiveisLongoPrazo", "pNCProvisoesRiscosCiveisLongoPr", kPNC),
             i("PNCProvisoesRiscosDecorrentesContratosPPPLongoPrazo", "pNCProvRiscosDecorrContrPPPLong", kPNC),
             i("PNCOutrasProvisoesLongoPrazo", "pNCOutrasProvisoesLongoPrazo", kPNC),
             i("PNCDemaisObrigacoesLongoPrazo", "pNCDemaisObrigacoesLongoPrazo", kPNC),
             i("PNCResultadoDiferido", "pNCResultadoDiferido", kPNC),
             h("PL"),
             i("PLPatrimonioCapitalSocial", "pLPatrimonioCapitalSocial", kPATLIQ),
             i("PLAdiantamentoFuturoAumentoCapital", "pLAdiantamentoFuturoAumentoCap", kPATLIQ),
             i("PLReservasCapital", "pLReservasCapital", kPATLIQ),
             i("PLAjustesAvaliacaoPatrimonialAumento", "pLAjustesAvaliacaoPatriAumento", kPATLIQ),
             i("PLReservasLucros", "pLReservasLucros", kPATLIQ),
             i("PLDemaisReservas", "pLDemaisReservas", kPATLIQ),
             i("PLResultadosAcumulados", "pLResultadosAcumulados", kPATLIQ),
             i("PLAjustesExerciciosAnterioresGanho", "pLAjustesExerciciosAnteriGanho", kPATLIQ),
             menos("PLAcoesCotasTesouraria", "pLAcoesCotasTesouraria", kPATLIQ),
             menos("PLAjustesAvaliacaoPatrimonialDiminuicao", "pLAjustesAvaliacaoPatriDiminui", kPATLIQ),
             menos("PLAjustesExerciciosAnterioresPerda", "pLAjustesExerciciosAnteriPerda", kPATLIQ),
         }},
        {QStringLiteral("blocoBA14"),
         {
             h("Ativo"),
             i("AtivoFinanceiro", "ValorAtivoFinanceiro", kBLOCOB),
             i("AtivoPermanente", "ValorAtivoPermanente", kBLOCOB),
             h("Passivo"),
             semNota("PassivoFinanceiro", "ValorPassivoFinanceiro", kBLOCOB),
             i("PassivoPermanente", "ValorPassivoPermanente", kBLOCOB),
             h("SaldoPatrimonial"),
         }},
        {QStringLiteral("blocoCA14"),
         {
             h("CCAPA"),
             i("CCAPAGarantiasContraGarantiasRecebidas", "CCAPAGarantiasContraGarantReceb", kBLOCOC),
             i("CCAPADireitosConveniadosOutrosInstrumentosCongeneres", "CCAPADireiConvenOutrosInstConge", kBLOCOC),
             i("CCAPADireitosContratuais", "CCAPADireitosContratuais", kBLOCOC),
             i("CCAPAOutrosAtosPotenciaisAtivos", "CCAPAOutrosAtosPotenciaisAtivos", kBLOCOC),
             h("CCAPP"),
             i("CCAPPGarantiasContraGarantiasConcedidas", "CCAPPGarantiasContraGarantiasCo", kBLOCOC),
             i("CCAPPObrigacoesConveniadasOutrosInstrumentosCongeneres", "CCAPPObrigConvenOutrosInstConge", kBLOCOC),
             i("CCAPPObrigacoesContratuais", "CCAPPObrigacoesContratuais", kBLOCOC),
             i("CCAPPOutrosAtosPotenciaisPassivos", "CCAPPOutrosAtosPotenciaisPassiv", kBLOCOC),
         }},
    };
    return b;
}

// Pairs each statement with the type its records carry and with the text of the report if it can't
// be loaded. anexo14 stops at the first one that fails, so the order also decides which missing
// statement is reported when several are.
const std::vector<BalancoPatrimonial::Pacote>& BalancoPatrimonial::pacotes()
{
    // The type codes are the constants the items of blocos() use, so the two lists stay in step
    // when a code changes.
    static const std::vector<Pacote> p = {
        {D::kAtivoCirculante, QLatin1String(kAC), kGerar14},
        {D::kAtivoNaoCirculante, QLatin1String(kANC), kGerar14},
        {D::kPassivoCirculante, QLatin1String(kPC), kGerar14},
        {D::kPassivoNaoCirculante, QLatin1String(kPNC), kGerar14},
        {D::kPatrimonioLiquido, QLatin1String(kPATLIQ), kGerar14},
        {D::kBlocoB, QLatin1String(kBLOCOB), QStringLiteral(" Gerar o anexo 14-B no módulo Diário!")},
        {D::kBlocoC, QLatin1String(kBLOCOC), kGerar14C},
    };
    return p;
}

namespace {

// The financial surplus or deficit of each resource source, every entity's.
void fontes(const SecaoContasAnuais& secao, LeitorPacote& pacote)
{
    // The test comes before any element is opened, so a return here leaves the blocks already
    // written and the nesting of the caller intact.
    if (!pacote.carrega(D::kFontes)) {
        secao.reporta(kReg, kGerar14C);
        return;
    }
    // A source code that occurs in two entities stays as two entries, one in the group of each
    // entity; nothing is added up.
    pacote.ordena(QStringLiteral("ENTIDADE;FONTE"));
    // Opened once the packet has loaded, before the rows are looked at, so a packet without rows
    // gives an empty list.
    secao.abre(QStringLiteral("fontesRecursosA14"));
    ClientDataSet& dados = pacote.dados();
    for (dados.first(); !dados.eof(); dados.next()) {
        secao.abre(QStringLiteral("fonteRecursosA14"));
        // Code and name go out as plain text through folha, while the two amounts below go through
        // valor, which writes them as money.
        secao.folha(QStringLiteral("codigoFonte"), pacote.texto(QStringLiteral("Fonte")));
        secao.folha(QStringLiteral("nomeFonte"), pacote.texto(QStringLiteral("Nome")));
        // Unlike the reducing lines of the blocks, no minus is removed here, since the sign tells
        // a deficit from a surplus.
        secao.valor(QStringLiteral("valorexercicioatual"), pacote.texto(QStringLiteral("Valorexercicioatual")));
        secao.valor(QStringLiteral("valorexercicioanterior"), pacote.texto(QStringLiteral("Valorexercicioanterior")));
        secao.fecha();
    }
    secao.fecha();
}

} // namespace

// Works in two phases, reading and then writing. Any early return happens while the section is the
// only open element, so a single close is enough there and no half-written block can remain.
void BalancoPatrimonial::anexo14(const SecaoContasAnuais& secao)
{
    secao.abreSecao();
    LeitorPacote pacote = secao.pacote();
    // Asks only whether the net-equity statement exists. It is loaded later in its turn with the
    // others, and its absence counts as a balance sheet that has no data, not as a missing part to
    // be reported.
    if (!pacote.existe(D::kPatrimonioLiquido)) {
        // The note's number stands here while it is still unread.
        secao.justifica(QStringLiteral("0"));
        secao.fecha();
        return;
    }

    // Holds the fields of all the statements at once. It is needed because the blocks mix record
    // types and the reader keeps only the statement loaded last.
    RegistrosDemonstrativo registros;
    for (const Pacote& p : pacotes()) {
        if (!pacote.carrega(p.nome)) {
            // Reports this statement alone and gives up; the ones after it are not tried.
            secao.reporta(kReg, p.campo);
            secao.fecha();
            return;
        }
        // Two records per statement, one for each year. camposDe picks just the columns of that
        // type, so the statement of type "10" is asked for the current assets columns and no
        // others.
        for (const Registro& r : {Registro::atual(p.tipo), Registro::anterior(p.tipo)})
            registros.le(pacote, r, camposDe(blocos(), r));
    }

    // Looked up after the reading, so a section that ends early never asks for the note. The one
    // number serves the nota elements of all three blocks.
    const int nota = secao.numeroNota(QStringLiteral("BL14"));
    secao.abre(secao.dados());
    // No text conversion is passed, so the amounts go on as the ledger wrote them, apart from the
    // minus of the reducing lines.
    escreveBlocos(secao, blocos(), registros, nota);
    // Reloads the same reader, which is possible because the values of the blocks are already out
    // of it. The list belongs inside the data element, so it has to be written before the two
    // closes.
    fontes(secao, pacote);
    secao.fecha();
    secao.fecha();
}
