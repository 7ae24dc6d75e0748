#include "export/xml/BalancoFinanceiro.h"

#include "app/ConvertError.h"
#include "export/xml/SecaoContasAnuais.h"
#include "platform/DataField.h"
#include "platform/Decimal.h"

namespace {

using namespace Linhas;

const QString kIngressos = QStringLiteral("10");
const QString kDispendios = QStringLiteral("20");
const QString kDeducoes = QStringLiteral("30");

// A line of budget revenue: the revenue and its deduction of the current exercise, then of the
// previous one, all of one field.
LinhaBloco receitaDeducao(const QString& nota, const QStringList& valores, const QString& campo)
{
    LinhaBloco l;
    l.nota = nota;
    l.campo = campo;
    l.valores = {{valores.at(0), Registro::atual(kIngressos)},
                 {valores.at(1), Registro::atual(kDeducoes)},
                 {valores.at(2), Registro::anterior(kIngressos)},
                 {valores.at(3), Registro::anterior(kDeducoes)}};
    return l;
}

// The statements carry the revenue and the expense of other destinations of resources, but the
// layout's payments have no element for that expense: both stay out, so that the receipts and the
// payments the document shows differ by the net of other destinations alone, not by the expense.
const QString kOutrasReceitas = QStringLiteral("VL_RECORC_OUTRAS_DEST_RECUR");
const QString kOutrasDespesas = QStringLiteral("VL_DESORC_OUTRAS_DEST_RECUR");

// Revenue of other destinations and its deductions: a list of one item that no field feeds.
LinhaBloco outrasDestinacoes()
{
    LinhaBloco l = receitaDeducao(QStringLiteral("notaIngressosOutraDestinacaoRecursos"),
                                  {QStringLiteral("valorIngressosOutraDestinacaoRecursosAtual"),
                                   QStringLiteral("valorDeducaoIngressosOutraDestinacaoRecursosAtual"),
                                   QStringLiteral("valorIngressosOutraDestinacaoRecursosAnterior"),
                                   QStringLiteral("valorDeducaoIngressosOutraDestinacaoRecursosAnterior")},
                                  QString());
    l.lista = {QStringLiteral("ingressosOutrasDestinacoesRecursos"),
               QStringLiteral("ingressosOutraDestinacaoRecursos")};
    l.nome = QStringLiteral("nomeIngressosOutraDestinacaoRecursos");
    return l;
}

// A field's text as an amount of four decimals ("1234,5678"), the precision the ledger keeps.
QString quatroCasas(const QString& texto)
{
    bool ok = false;
    const Decimal d = Decimal::fromString(texto.trimmed(), &ok);
    if (!ok)
        throw ConvertError(QLatin1Char('\'') + texto + QLatin1String("' is not a valid floating point value"));
    return DataField::formatDecimal(d.rescaled(4), QLatin1Char(','));
}

} // namespace

const Blocos& BalancoFinanceiro::blocos()
{
    static const Blocos b = {
        {QStringLiteral("blocoAIngressosA13"),
         {
             titulo(QStringLiteral("notaReceitaOrcamentaria")),
             titulo(QStringLiteral("notaReceitaOrcamentariaVinculada")),
             titulo(QStringLiteral("notaReceitaOrcamentariaVinculadosEducacao")),
             titulo(QStringLiteral("notaReceitaOrcamentariaVinculadosSaude")),
             titulo(QStringLiteral("notaReceitaOrcamentariaVinculadosRPPS")),
             titulo(QStringLiteral("notaReceitaOrcamentariaVinculadosRGPS")),
             titulo(QStringLiteral("notaReceitaOrcamentariaVinculadosSeguridadeSocial")),
             titulo(QStringLiteral("notaReceitaOrcamentariaVinculadosOutras")),
             titulo(QStringLiteral("notaTransferenciasRecebidas")),
             item(QStringLiteral("notaTransferenciasRecebidasExecucaoOrcamentaria"),
                  QStringLiteral("valorTransferenciasRecebidasExecucaoOrcamentariaAtual"),
                  QStringLiteral("valorTransferenciasRecebidasExecucaoOrcamentariaAnterior"),
                  QStringLiteral("VL_TRANSF_FINAN_EXEC_ORC"), kIngressos),
             item(QStringLiteral("notaTransferenciasRecebidasIndependentesExecucaoOrcamentaria"),
                  QStringLiteral("valorTransferenciasRecebidasIndependentesExecucaoOrcamentariaAtual"),
                  QStringLiteral("valorTransferenciasRecebidasIndependentesExecucaoOrcamentariaAnterior"),
                  QStringLiteral("VL_TRANSF_FINAN_IND_EXEC_ORC"), kIngressos),
             item(QStringLiteral("notaTransferenciasRecebidasAportesRPPS"),
                  QStringLiteral("valorTransferenciasRecebidasAportesRPPSAtual"),
                  QStringLiteral("valorTransferenciasRecebidasAportesRPPSAnterior"),
                  QStringLiteral("VL_TRANSF_FINAN_APORTES_RPPS"), kIngressos),
             item(QStringLiteral("notaTransferenciasRecebidasAportesRGPS"),
                  QStringLiteral("valorTransferenciasRecebidasAportesRGPSAtual"),
                  QStringLiteral("valorTransferenciasRecebidasAportesRGPSAnterior"), QString(), kIngressos),
             titulo(QStringLiteral("notaRecebimentosExtraorcamentarios")),
             item(QStringLiteral("notaRecebimentosInscricaoRestosPagarNaoProcessados"),
                  QStringLiteral("valorRecebimentosInscricaoRestosPagarNaoProcessadosAtual"),
                  QStringLiteral("valorRecebimentosInscricaoRestosPagarNaoProcessadosAnterior"),
                  QStringLiteral("VL_INSCRICAO_RPNP"), kIngressos),
             item(QStringLiteral("notaRecebimentosInscricaoRestosPagarProcessados"),
                  QStringLiteral("valorRecebimentosInscricaoRestosPagarProcessadosAtual"),
                  QStringLiteral("valorRecebimentosInscricaoRestosPagarProcessadosAnterior"),
                  QStringLiteral("VL_INSCRICAO_RPP"), kIngressos),
             item(QStringLiteral("notaRecebimentosDepositosRestituiveisValoresVinculados"),
                  QStringLiteral("valorRecebimentosDepositosRestituiveisValoresVinculadosAtual"),
                  QStringLiteral("valorRecebimentosDepositosRestituiveisValoresVinculadosAnterior"),
                  QStringLiteral("VL_DEPO_RESTIT_VINC"), kIngressos),
             item(QStringLiteral("notaRecebimentosOutrosPagamentosExtraorcamentarios"),
                  QStringLiteral("valorRecebimentosOutrosPagamentosExtraorcamentariosAtual"),
                  QStringLiteral("valorRecebimentosOutrosPagamentosExtraorcamentariosAnterior"),
                  QStringLiteral("VL_OUTROS_RECEB_EXTRAORC"), kIngressos),
             titulo(QStringLiteral("notaSaldoExercicioAnterior")),
             item(QStringLiteral("notaSaldoExercicioAnteriorCaixaEquivalentesCaixa"),
                  QStringLiteral("valorSaldoExercicioAnteriorCaixaEquivalentesCaixaAtual"),
                  QStringLiteral("valorSaldoExercicioAnteriorCaixaEquivalentesCaixaAnterior"),
                  QStringLiteral("VL_SALDO_EX_ANT_CX_EQUI_CX"), kIngressos),
             item(QStringLiteral("notaSaldoExercicioAnteriorDepositosRestituiveisValoresVinculados"),
                  QStringLiteral("valorSaldoExercicioAnteriorDepositosRestituiveisValoresVinculadosAtual"),
                  QStringLiteral("valorSaldoExercicioAnteriorDepositosRestituiveisValoresVinculadosAnterior"),
                  QStringLiteral("VL_SALDO_EX_ANT_DP_REST_VINC"), kIngressos),
             titulo(QStringLiteral("notaTotalIngresso")),
         }},
        {QStringLiteral("blocoADispendiosA13"),
         {
             titulo(QStringLiteral("notaDespesaOrcamentaria")),
             item(QStringLiteral("notaDespesaOrcamentariaOrdinaria"),
                  QStringLiteral("valorDespesaOrcamentariaOrdinariaAtual"),
                  QStringLiteral("valorDespesaOrcamentariaOrdinariaAnterior"), QStringLiteral("VL_DESORC_RECUR_ORDIN"),
                  kDispendios),
             titulo(QStringLiteral("notaDespesaOrcamentariaVincula")),
             item(QStringLiteral("notaDespesaOrcamentariaVinculadosEducacao"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosEducacaoAtual"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosEducacaoAnterior"),
                  QStringLiteral("VL_DESORC_RECUR_VINC_EDU"), kDispendios),
             item(QStringLiteral("notaDespesaOrcamentariaVinculadosSaude"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosSaudeAtual"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosSaudeAnterior"),
                  QStringLiteral("VL_DESORC_RECUR_VINC_SAU"), kDispendios),
             item(QStringLiteral("notaDespesaOrcamentariaVinculadosRPPS"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosRPPSAtual"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosRPPSAnterior"),
                  QStringLiteral("VL_DESORC_RECUR_VINC_RPPS"), kDispendios),
             item(QStringLiteral("notaDespesaOrcamentariaVinculadosRGPS"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosRGPSAtual"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosRGPSAnterior"),
                  QStringLiteral("VL_DESORC_RECUR_VINC_RGPS"), kDispendios),
             item(QStringLiteral("notaDespesaOrcamentariaVinculadosSeguridadeSocial"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosSeguridadeSocialAtual"),
                  QStringLiteral("valorDespesaOrcamentariaVinculadosSeguridadeSocialAnterior"),
                  QStringLiteral("VL_DESORC_RECUR_VINC_SEG_SOC"), kDispendios),
             titulo(QStringLiteral("notaDespesaOrcamentariaVinculadosOutras")),
             titulo(QStringLiteral("notaTransferenciasConcedidas")),
             item(QStringLiteral("notaTransferenciasConcedidasExecucaoOrcamentaria"),
                  QStringLiteral("valorTransferenciasConcedidasExecucaoOrcamentariaAtual"),
                  QStringLiteral("valorTransferenciasConcedidasExecucaoOrcamentariaAnterior"),
                  QStringLiteral("VL_TRANSF_FINAN_EXEC_ORC"), kDispendios),
             item(QStringLiteral("notaTransferenciasConcedidasIndependentesExecucaoOrcamentaria"),
                  QStringLiteral("valorTransferenciasConcedidasIndependentesExecucaoOrcamentariaAtual"),
                  QStringLiteral("valorTransferenciasConcedidasIndependentesExecucaoOrcamentariaAnterior"),
                  QStringLiteral("VL_TRANSF_FINAN_IND_EXEC_ORC"), kDispendios),
             item(QStringLiteral("notaTransferenciasConcedidasAportesRGPS"),
                  QStringLiteral("valorTransferenciasConcedidasAportesRGPSAtual"),
                  QStringLiteral("valorTransferenciasConcedidasAportesRGPSAnterior"), QString(), kDispendios),
             item(QStringLiteral("notaTransferenciasConcedidasAportesRPPS"),
                  QStringLiteral("valorTransferenciasConcedidasAportesRPPSAtual"),
                  QStringLiteral("valorTransferenciasConcedidasAportesRPPSAnterior"),
                  QStringLiteral("VL_TRANSF_FINAN_APORTES_RPPS"), kDispendios),
             titulo(QStringLiteral("notaPagamentosExtraorcamentarios")),
             item(QStringLiteral("notaPagamentosRestosPagarNaoProcessados"),
                  QStringLiteral("valorPagamentosRestosPagarNaoProcessadosAtual"),
                  QStringLiteral("valorPagamentosRestosPagarNaoProcessadosAnterior"), QStringLiteral("VL_PAGTO_RPNP"),
                  kDispendios),
             item(QStringLiteral("notaPagamentosRestosPagarProcessados"),
                  QStringLiteral("valorPagamentosRestosPagarProcessadosAtual"),
                  QStringLiteral("valorPagamentosRestosPagarProcessadosAnterior"), QStringLiteral("VL_PAGTO_RPP"),
                  kDispendios),
             item(QStringLiteral("notaPagamentosDepositosRestituiveisValoresVinculados"),
                  QStringLiteral("valorPagamentosDepositosRestituiveisValoresVinculadosAtual"),
                  QStringLiteral("valorPagamentosDepositosRestituiveisValoresVinculadosAnterior"),
                  QStringLiteral("VL_PAGTO_DEPO_RESTIT_VINC"), kDispendios),
             item(QStringLiteral("notaPagamentosOutrosPagamentosExtraorcamentarios"),
                  QStringLiteral("valorPagamentosOutrosPagamentosExtraorcamentariosAtual"),
                  QStringLiteral("valorPagamentosOutrosPagamentosExtraorcamentariosAnterior"),
                  QStringLiteral("VL_OUTROS_PAGTO_EXTRAORC"), kDispendios),
             titulo(QStringLiteral("notaSaldoExercicioSeguinte")),
             item(QStringLiteral("notaSaldoExercicioSeguinteCaixaEquivalentesCaixa"),
                  QStringLiteral("valorSaldoExercicioSeguinteCaixaEquivalentesCaixaAtual"),
                  QStringLiteral("valorSaldoExercicioSeguinteCaixaEquivalentesCaixaAnterior"),
                  QStringLiteral("VL_SALDO_EX_ATU_CX_EQ_CX"), kDispendios),
             item(QStringLiteral("notaSaldoExercicioSeguinteDepositosRestituiveisValoresVinculados"),
                  QStringLiteral("valorSaldoExercicioSeguinteDepositosRestituiveisValoresVinculadosAtual"),
                  QStringLiteral("valorSaldoExercicioSeguinteDepositosRestituiveisValoresVinculadosAnterior"),
                  QStringLiteral("VL_SALDO_EX_ATU_DP_REST_VINC"), kDispendios),
             titulo(QStringLiteral("notaTotalDispendios")),
         }},
        {QStringLiteral("blocoBA13"),
         {
             receitaDeducao(QStringLiteral("notaDeducaoReceitaOrcamentariaOrdinaria"),
                            {QStringLiteral("valorReceitaOrcamentariaOrdinariaAtual"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaOrdinariaAtual"),
                             QStringLiteral("valorReceitaOrcamentariaOrdinariaAnterior"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaOrdinariaAnterior")},
                            QStringLiteral("VL_RECORC_RECUR_ORDIN")),
             titulo(QStringLiteral("notaDeducaoReceitaOrcamentariaVinculados")),
             receitaDeducao(QStringLiteral("notaDeducaoReceitaOrcamentariaVinculadosEducacao"),
                            {QStringLiteral("valorReceitaOrcamentariaVinculadosEducacaoAtual"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosEducacaoAtual"),
                             QStringLiteral("valorReceitaOrcamentariaVinculadosEducacaoAnterior"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosEducacaoAnterior")},
                            QStringLiteral("VL_RECORC_RECUR_VINC_EDU")),
             receitaDeducao(QStringLiteral("notaDeducaoReceitaOrcamentariaVinculadosSaude"),
                            {QStringLiteral("valorReceitaOrcamentariaVinculadosSaudeAtual"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosSaudeAtual"),
                             QStringLiteral("valorReceitaOrcamentariaVinculadosSaudeAnterior"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosSaudeAnterior")},
                            QStringLiteral("VL_RECORC_RECUR_VINC_SAU")),
             receitaDeducao(QStringLiteral("notaDeducaoReceitaOrcamentariaVinculadosRPPS"),
                            {QStringLiteral("valorReceitaOrcamentariaVinculadosRPPSAtual"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosRPPSAtual"),
                             QStringLiteral("valorReceitaOrcamentariaVinculadosRPPSAnterior"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosRPPSAnterior")},
                            QStringLiteral("VL_RECORC_RECUR_VINC_RPPS")),
             receitaDeducao(QStringLiteral("notaDeducaoReceitaOrcamentariaVinculadosRGPS"),
                            {QStringLiteral("valorReceitaOrcamentariaVinculadosRGPSAtual"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosRGPSAtual"),
                             QStringLiteral("valorReceitaOrcamentariaVinculadosRGPSAnterior"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosRGPSAnterior")},
                            QStringLiteral("VL_RECORC_RECUR_VINC_RGPS")),
             receitaDeducao(QStringLiteral("notaDeducaoReceitaOrcamentariaVinculadosSeguridadeSocial"),
                            {QStringLiteral("valorReceitaOrcamentariaVinculadosSeguridadeSocialAtual"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosSeguridadeSocialAtual"),
                             QStringLiteral("valorReceitaOrcamentariaVinculadosSeguridadeSocialAnterior"),
                             QStringLiteral("valorDeducaoReceitaOrcamentariaVinculadosSeguridadeSocialAnterior")},
                            QStringLiteral("VL_RECORC_RECUR_VINC_SEG_SOC")),
             titulo(QStringLiteral("notaDeducaoReceitaOrcamentariaVinculadosOutras")),
             outrasDestinacoes(),
             titulo(QStringLiteral("notaTotalDeducaoReceitaOrcamentaria")),
         }},
    };
    return b;
}

void BalancoFinanceiro::anexo13(const SecaoContasAnuais& secao)
{
    secao.abreSecao();
    LeitorPacote pacote = secao.pacote();
    if (!pacote.existe(DemonstrativosRazao::kIngressos) || !pacote.existe(DemonstrativosRazao::kDispendios)) {
        secao.justifica(QStringLiteral("sEM DADOS PARA EXIBIR."));
        secao.fecha();
        return;
    }

    RegistrosDemonstrativo registros;
    const auto le = [&](const QString& tipo, const QStringList& alem) {
        for (const Registro& r : {Registro::atual(tipo), Registro::anterior(tipo)})
            registros.le(pacote, r, camposDe(blocos(), r) << alem);
    };
    // The fields of other destinations are read though no element shows them: a statement without
    // them is refused like one without any other.
    pacote.carrega(DemonstrativosRazao::kIngressos);
    le(kIngressos, {kOutrasReceitas});
    le(kDeducoes, {kOutrasReceitas});
    pacote.carrega(DemonstrativosRazao::kDispendios);
    le(kDispendios, {kOutrasDespesas});

    const int nota = secao.numeroNota(QStringLiteral("BL13"));
    secao.abre(secao.dados());
    escreveBlocos(secao, blocos(), registros, nota, quatroCasas);
    secao.fecha();
    secao.fecha();
}
