#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "platform/Report.h"

#include <QDate>
#include <memory>

class ParametrosStn;

// What the bimonthly RREO annexes without layouts (7, 9, 11) share on top of the engine: the period
// they are created with (the bimester's first and last day, the bimester "1" .. "6" that keys their
// rows, and the reference bimester the period caption prints), its check before a run, and the
// report with its fiscal-report parameters and header steps.
class AnexoBimestral : public AnnexModule
{
    Q_OBJECT

public:
    ~AnexoBimestral() override;

    const QString& bimestre() const { return m_bimestre; }
    // The report, as the last print laid it out.
    Report& relatorio() { return m_relatorio; }

protected:
    // The request's bimester: its first and last day (only the last enters the statements) and its
    // number, which keys the rows and is what the period caption prints. Throws as AnnexModule does.
    // The report is empty until the module lays it out.
    AnexoBimestral(const PedidoAnexo& pedido, const QString& tabela, const QStringList& colunasValores);

    // The rows of the bimester.
    ChavePeriodo chavePeriodo() const override;
    // Why the module cannot run for its period: a bimester other than "1" .. "6", or no last day;
    // empty when it can. nomeAnexo names the annex ("ANEXO VII - RREO").
    QString recusaDoPeriodo(const QString& nomeAnexo) const;
    // The header values of the print: the module's (ImpressaoAnexo::cabecalhoDoModulo with the
    // bimester as the note's period) and the amounts formatted by the divisor; the period caption
    // is the bimonthly one unless the annex sets its own after this.
    ImpressaoAnexo::Cabecalho& cabecalho(const QString& numeral);

    QDate m_dataIni;
    QDate m_dataFim;
    QString m_bimestre;
    QString m_bimestreReferencia;

    std::unique_ptr<ParametrosStn> m_dmSTN;
    Report m_relatorio;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
};
