#include "annexes/rreo/AnexoBimestral.h"

#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"

AnexoBimestral::AnexoBimestral(QObject* owner, FbDatabase& conn, const QString& tabela,
                               const QStringList& colunasValores, const QDate& dataIni, const QDate& dataFim,
                               const QString& bimestre, const QString& bimestreReferencia, const OpcoesAnexo& opcoes)
    // These annexes have no layouts: LAYOUT_STN stays empty.
    : AnnexModule(owner, conn, tabela, colunasValores, QString(), opcoes), m_dataIni(dataIni), m_dataFim(dataFim),
      m_bimestre(bimestre), m_bimestreReferencia(bimestreReferencia), m_dmSTN(std::make_unique<ParametrosStn>(conn)),
      m_impressao(std::make_unique<ImpressaoAnexo>(conn, *m_dmSTN, m_relatorio))
{
}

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
    c.periodo = ImpressaoAnexo::periodoDoBimestre(m_bimestre.toInt(), ano(), m_bimestreReferencia);
    c.formataValores = true;
    return c;
}
