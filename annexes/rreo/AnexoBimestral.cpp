/*
 * Gives the bimonthly annexes their period: it takes dates and bimester from the request, keys the
 * rows by bimester, refuses an unusable period and fills the header that a print starts from.
 */
#include "annexes/rreo/AnexoBimestral.h"

#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"

// Members are built in declaration order: m_impressao takes m_dmSTN and m_relatorio, so it must
// stay declared after both.
AnexoBimestral::AnexoBimestral(const PedidoAnexo& pedido, const QString& tabela, const QStringList& colunasValores)
    // These annexes have no layouts: LAYOUT_STN stays empty.
    : AnnexModule(pedido, tabela, colunasValores, QString()), m_dataIni(pedido.periodo.inicio),
      m_dataFim(pedido.periodo.fim), m_bimestre(QString::number(pedido.periodo.bimestre)),
      m_bimestreReferencia(m_bimestre), m_dmSTN(std::make_unique<ParametrosStn>(conexao())),
      m_impressao(std::make_unique<ImpressaoAnexo>(conexao(), *m_dmSTN, m_relatorio))
{
}

// Defined here because the header only forward-declares ParametrosStn, and unique_ptr needs the
// whole type to delete it.
AnexoBimestral::~AnexoBimestral() = default;

ChavePeriodo AnexoBimestral::chavePeriodo() const
{
    return ChavePeriodo().coluna(QStringLiteral("BIMESTRE"), m_bimestre);
}

QString AnexoBimestral::recusaDoPeriodo(const QString& nomeAnexo) const
{
    static const QStringList bimestres{"1", "2", "3", "4", "5", "6"};
    if (!bimestres.contains(m_bimestre))
        return QStringLiteral("Bimestre inválido para o %1: \"%2\".").arg(nomeAnexo, m_bimestre);
    if (!m_dataFim.isValid())
        return QStringLiteral("O período do %1 não tem data final.").arg(nomeAnexo);
    return {};
}

ImpressaoAnexo::Cabecalho& AnexoBimestral::cabecalho(const QString& numeral)
{
    m_impressao->cabecalhoDoModulo(*this, numeral, m_bimestre);
    ImpressaoAnexo::Cabecalho& c = m_impressao->m_cabecalho;
    // Set after cabecalhoDoModulo().
    c.periodo = ImpressaoAnexo::periodoDoBimestre(m_bimestre.toInt(), ano(), m_bimestreReferencia);
    c.formataValores = true;
    return c;
}
