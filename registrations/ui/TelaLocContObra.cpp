/*
 * Fills the common finder frame with the works contracts and answers the code of the picked one.
 * LocContObra holds the dataset and the notion of the current row; this class chooses the columns
 * and connects the two. The list is prepared once, in the constructor, so a finder that is kept
 * does not reload it when shown again.
 */
#include "registrations/ui/TelaLocContObra.h"

#include "registrations/LocContObra.h"

TelaLocContObra::TelaLocContObra(SqlConnection& conexao, QWidget* parent)
    : TelaLocalizar(QStringLiteral("FrmLocContObra"), QStringLiteral("JUV - YK"),
                    QStringLiteral("Pesquisa Contrato de Obras"), QSize(794, 471), QStringLiteral("RzBitBtn1"),
                    QStringLiteral("RzBitBtn2"), parent),
      m_dmLocContObra(std::make_unique<LocContObra>(conexao))
{
    // The module is started before the grid is attached, so the grid meets a dataset that show()
    // has already prepared.
    m_dmLocContObra->show();
    // Columns given {} carry an empty title, and those without a number keep the default width of
    // the column type.
    m_dbGrid1->setColumns({
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("CODOBRA"), QStringLiteral("Cód. Obra")},
        {QStringLiteral("SERVICO"), QStringLiteral("Serviço")},
        {QStringLiteral("PROCLICIT"), QStringLiteral("ProcLic")},
        {QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
        {QStringLiteral("CNPJ"), {}},
        {QStringLiteral("NUMEROCONTRATO"), QStringLiteral("Num. Contrato"), 83},
        {QStringLiteral("VALORCONTRATO"), QStringLiteral("Val. Contrato"), 81},
        {QStringLiteral("EXECUTADOEXERCICIO"), QStringLiteral("Executado")},
        {QStringLiteral("AEXECUTAR"), QStringLiteral("A Executar")},
        {QStringLiteral("INICIOCONTRATO"), QStringLiteral("Inicio Contrato"), 87},
        {QStringLiteral("FIMCONTRATO"), QStringLiteral("Fim Contrato"), 79},
        {QStringLiteral("ART"), {}},
        {QStringLiteral("ISS"), {}},
        {QStringLiteral("CMA"), {}},
        {QStringLiteral("INSS"), {}},
        {QStringLiteral("FISCALCONTRATO"), QStringLiteral("Fiscal Contrato"), 225},
        {QStringLiteral("MES"), {}},
        {QStringLiteral("ANO"), {}},
    });
    m_dbGrid1->setDataSet(&m_dmLocContObra->cdsLocObra());
}

TelaLocContObra::~TelaLocContObra() = default;

QString TelaLocContObra::codigo() const
{
    return m_dmLocContObra->codigo();
}
