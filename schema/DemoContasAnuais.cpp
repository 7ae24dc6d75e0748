#include "schema/DemoContasAnuais.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>
#include <QHash>

#include <map>

namespace {

// A line of the budget balance filled from the exercise: a revenue class (its first two digits) or
// an expense group (the second digit of the nature).
struct LinhaBalanco
{
    int numero;
    const char* descricao;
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
    const char* tipos;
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

// A demo amount of a column: made from its positions so that every column differs, the previous
// exercise about a tenth below the current, another entity about half.
Decimal quantia(int demonstrativo, int campo, int entidade, int exercicio)
{
    const qint64 base = (qint64(demonstrativo + 3) * 7919 + qint64(campo + 1) * 104729) % 9000000 + 100000;
    qint64 centavos = base * (exercicio == 1 ? 100 : 91) / (entidade == 0 ? 1 : 2);
    return Decimal(centavos, 2);
}

// The resource sources of the balance sheet's surplus, each entity's.
struct Fonte
{
    const char* codigo;
    const char* nome;
};

const Fonte kFontes[] = {
    {"1500", "Recursos não Vinculados de Impostos"},
    {"1540", "Transferências do FUNDEB - Impostos e Transferências de Impostos"},
    {"1600", "Transferências Fundo a Fundo de Recursos do SUS"},
    {"1802", "Recursos Vinculados ao RPPS - Plano Previdenciário"},
};

void guardaPacote(FbTransaction& tr, const QString& nome, const ClientDataSet& cds)
{
    FbStatement guarda(tr, QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"));
    guarda.execute({nome, DataPacket::write(cds, true)});
}

// Rows of the consolidated entity ("0") and of the city hall ("1"), current and previous exercise,
// the accumulated depreciation of movable goods negative, as the ledger keeps it.
qint64 guardaDemonstrativos(FbTransaction& tr)
{
    qint64 linhas = 0;
    int n = 0;
    for (const Demonstrativo& d : kDemonstrativos) {
        const QStringList campos = QString::fromLatin1(d.campos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ClientDataSet cds;
        for (const char* chave : {"ENTIDADE", "TIPO_REGISTRO", "EXERCICIO"})
            cds.addField(QLatin1String(chave), FieldType::String, 2);
        for (const QString& campo : campos)
            cds.addField(campo, FieldType::Currency);
        cds.createDataSet();
        for (const QString& tipo : QString::fromLatin1(d.tipos).split(QLatin1Char(' ')))
            for (int entidade : {0, 1})
                for (int exercicio : {1, 2}) {
                    cds.append();
                    cds.field(QStringLiteral("ENTIDADE")).setString(QString::number(entidade));
                    cds.field(QStringLiteral("TIPO_REGISTRO")).setString(tipo);
                    cds.field(QStringLiteral("EXERCICIO")).setString(QString::number(exercicio));
                    for (int c = 0; c < campos.size(); ++c) {
                        Decimal v = quantia(n + tipo.toInt(), c, entidade, exercicio);
                        if (campos.at(c) == QLatin1String("ANCImoDepreExaustAmortBensMove"))
                            v = -v;
                        cds.field(campos.at(c)).setFloat(v.toDouble());
                    }
                    cds.post();
                    ++linhas;
                }
        guardaPacote(tr, QLatin1String(d.nome), cds);
        ++n;
    }

    ClientDataSet fontes;
    fontes.addField(QStringLiteral("ENTIDADE"), FieldType::String, 2);
    fontes.addField(QStringLiteral("FONTE"), FieldType::String, 10);
    fontes.addField(QStringLiteral("Nome"), FieldType::String, 100);
    fontes.addField(QStringLiteral("Valorexercicioatual"), FieldType::Currency);
    fontes.addField(QStringLiteral("Valorexercicioanterior"), FieldType::Currency);
    fontes.createDataSet();
    for (int entidade : {1, 0}) {
        int f = 0;
        for (const Fonte& fonte : kFontes) {
            fontes.append();
            fontes.field(QStringLiteral("ENTIDADE")).setString(QString::number(entidade));
            fontes.field(QStringLiteral("FONTE")).setString(QLatin1String(fonte.codigo));
            fontes.field(QStringLiteral("Nome")).setString(QString::fromUtf8(fonte.nome));
            fontes.field(QStringLiteral("Valorexercicioatual")).setFloat(quantia(20, f, entidade, 1).toDouble());
            fontes.field(QStringLiteral("Valorexercicioanterior")).setFloat(quantia(20, f, entidade, 2).toDouble());
            fontes.post();
            ++linhas;
            ++f;
        }
    }
    guardaPacote(tr, QStringLiteral("BPC_ANEXO14_FONTES.XML"), fontes);
    return linhas + n + 1;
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
        for (int i = 1; i < st.columns().size(); ++i)
            v << st.value(i);
        linhas[st.value(0).toString()] = v;
    }
    return linhas;
}

} // namespace

qint64 DemoContasAnuais::insere(FbDatabase& db, int ano)
{
    FbTransaction tr(db);
    tr.start();
    qint64 linhas = 0;

    {
        FbStatement n2(
            tr, QStringLiteral("UPDATE RECTAB R SET N2 = (SELECT FIRST 1 T.CODRE FROM RECTAB T WHERE T.NIVEL = 2 "
                               "AND T.CODRE STARTING WITH SUBSTRING(R.CODRE FROM 1 FOR 2) ORDER BY T.CODRE)"));
        n2.execute();
        linhas += n2.rowsAffected();
    }

    const QVariantList periodo = {QDate(ano, 1, 1), QDate(ano, 12, 31)};
    const std::map<QString, QVariantList> receitas = porCodigo(tr, kReceitas, periodo);
    const std::map<QString, QVariantList> despesas = porCodigo(tr, kDespesas, periodo);

    ClientDataSet balanco;
    balanco.addField(QStringLiteral("LINHA_NUMERO"), FieldType::Int32);
    balanco.addField(QStringLiteral("LINHA_DESCRICAO"), FieldType::String, 100);
    for (int n = 1; n <= 5; ++n)
        balanco.addField(QStringLiteral("LINHA_VALOR%1").arg(n), FieldType::Currency);
    balanco.createDataSet();
    for (const LinhaBalanco& l : kLinhas) {
        balanco.append();
        balanco.field(QStringLiteral("LINHA_NUMERO")).setInteger(l.numero);
        balanco.field(QStringLiteral("LINHA_DESCRICAO")).setString(QString::fromUtf8(l.descricao));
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
    linhas += guardaDemonstrativos(tr);

    FbStatement nota(tr, QStringLiteral("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, "
                                        "ORIGEM) VALUES (?, 1000, '1', ?, ?, ?)"));
    for (const Nota& n : kNotas) {
        nota.execute({n.numero, n.numero, QString::fromLatin1(n.texto), QString::fromLatin1(n.origem)});
        ++linhas;
    }

    tr.commit();
    return linhas + 1;
}
