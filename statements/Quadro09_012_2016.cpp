/*
 * Drives the screen and the printed statement of contributions to the general pension scheme, over
 * four stored packets. The work on the data is inherited from QuadroPrevidencia, which receives
 * the datasets in the constructor; the actions here add the state of the buttons around it. Block
 * A stands for the whole statement when show asks whether it exists. One bottom button serves both
 * to close and to cancel, so editar, gravar and cancelar must keep its caption in step with the
 * edit state.
 */
#include "statements/Quadro09_012_2016.h"

#include "app/TrataErros.h"

namespace {

const QString kBotao = QStringLiteral("BOTAO");
const QString kHabilitar = QStringLiteral("HABILITAR");
const QString kRenomear = QStringLiteral("RENOMEAR");

const ComandoTela::Pares kPares = {
    QStringLiteral("EDIT:PEGA_TEXTO"), QStringLiteral("EDIT:LIMPAR"),     QStringLiteral("DATE:PEGA_TEXTO"),
    QStringLiteral("DATE:LIMPAR"),     QStringLiteral("BOTAO:HABILITAR"), QStringLiteral("BOTAO:PEGA_ENABLED"),
    QStringLiteral("BOTAO:RENOMEAR"),  QStringLiteral("BOTAO:CLICK"),     QStringLiteral("LABEL:PEGA_TEXTO"),
};

} // namespace

Quadro09_012_2016::Quadro09_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados)
    : QuadroPrevidencia(conexao, store, pastaDados)
{
    // The datasets are built after the base constructor, hence the call in the body. Blocks C and
    // C2 are repeated at the end as the agreements and their payments.
    defineBlocos({{Pacote::Quadro9A, &m_cdsBlocoA},
                  {Pacote::Quadro9B, &m_cdsBlocoB},
                  {Pacote::Quadro9C, &m_cdsBlocoC},
                  {Pacote::Quadro9C2, &m_cdsBlocoC2}},
                 m_cdsBlocoC, m_cdsBlocoC2);
}

QVariant Quadro09_012_2016::comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                                        const QVariant& valor)
{
    QVariant retorno;
    ComandoTela::executa(kPares, tipo, comando, retorno, valor, controle);
    return retorno;
}

QuadroPrevidencia::Controles Quadro09_012_2016::controles() const
{
    const Tela& t = m_tela;
    // The order is that of Controles, not of Tela: edOrigem comes eighth and lblCod twelfth,
    // though Tela declares both later. The compiler cannot catch a swap, as all are QObject
    // pointers.
    return {t.edId,      t.edTermo,       t.edDataTermo, t.edContr,      t.edAcrecimos, t.edTotalParc,
            t.edIndice,  t.edOrigem,      t.edContrSeg,  t.edConfessado, t.edDataVenc,  t.lblCod,
            t.edParcela, t.edDataRepasse, t.edValor,     t.edSaldo};
}

void Quadro09_012_2016::show()
{
    comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, true);
    if (existe(Pacote::Quadro9A)) {
        // Disabled before the load, so "Incluir" is already off if recarrega throws.
        comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, false);
        recarrega();
    }
    comandoTela(kBotao, kHabilitar, m_tela.btnCancel, true);
}

void Quadro09_012_2016::incluir()
{
    carregarXml();
    // Must follow carregarXml: editar refuses to start while temDados is false.
    comandoTela(kBotao, QStringLiteral("CLICK"), m_tela.btnEditar);
}

bool Quadro09_012_2016::editar()
{
    if (!temDados()) {
        mostraMensagem(QStringLiteral("Não há Registros para Alterar!"), TipoMensagem::Informacao);
        return false;
    }
    editaBlocos();
    comandoTela(kBotao, kRenomear, m_tela.btnCancel, QStringLiteral("Cancelar"));
    return true;
}

void Quadro09_012_2016::gravar()
{
    // If this throws, the two commands below are skipped and the button still reads "Cancelar",
    // matching the edit that remains open.
    gravaBlocos();
    comandoTela(kBotao, kHabilitar, m_tela.btnCancel, true);
    comandoTela(kBotao, kRenomear, m_tela.btnCancel, QStringLiteral("Fechar"));
}

bool Quadro09_012_2016::cancelar()
{
    // The edit state is read from the "Alterar" button and not from a field of this class: enabled
    // means browsing, and nothing is changed.
    if (comandoTela(kBotao, QStringLiteral("PEGA_ENABLED"), m_tela.btnEditar).toBool())
        return false;
    comandoTela(kBotao, kHabilitar, m_tela.btnCancel, true);
    comandoTela(kBotao, kRenomear, m_tela.btnCancel, QStringLiteral("Fechar"));
    cancelaBlocos();
    return true;
}

bool Quadro09_012_2016::excluir()
{
    // No button is touched here; the result tells the caller whether the packets were removed.
    return excluiPacotes();
}

void Quadro09_012_2016::removerParcelamento()
{
    excluiParcelamentoAtual();
}

void Quadro09_012_2016::removerPagamento()
{
    excluiPagamentoAtual();
}

QString Quadro09_012_2016::tituloRelatorio() const
{
    return QStringLiteral("QUADRO Nº 09 - DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIÁRIAS AO REGIME "
                          "GERAL DE PREVIÊNCIA SOCIAL (RPPS)");
}

void Quadro09_012_2016::montaBlocos(Report& r)
{
    secaoMensal(r, QStringLiteral("BLOCO - A"), QStringLiteral("CONTRIBUIÇÃO DOS SEGURADOS (RGPS)"), m_cdsBlocoA,
                QStringLiteral("RETIDA"));
    secaoMensal(r, QStringLiteral("BLOCO - B"), QStringLiteral("CONTRIBUIÇÃO DO MUNICÍPIO (RGPS)"), m_cdsBlocoB,
                QStringLiteral("DEVIDA"));
    // The rows come from the agreement and payment datasets named in the constructor, so none is
    // passed.
    secoesParcelamentos(r, QStringLiteral("BLOCO - C"),
                        QStringLiteral("PARCELAMENTO DE DÍVIDA PREVIDENCIÁRIA - DEMONSTRATIVO DE RECOLHIMENTO (RGPS)"));
}
