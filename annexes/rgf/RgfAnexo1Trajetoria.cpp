/*
 * Connects the annex 1 run to the separate trajectory computation. Each public entry first makes
 * sure the annex's preparation data is available, without running the annex's calculation. The
 * state is then copied into a Situacao, and a callback is added that looks up shares already
 * stored in ANEXO_RGF_01. A new TrajetoriaAnexo1 is built for each call and either executes or
 * imports.
 */
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rgf/TrajetoriaAnexo1.h"

#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

namespace {

TrajetoriaAnexo1 criaTrajetoria(RgfAnexo1& anexo, FbDatabase* anterior)
{
    const RgfAnexo1::Preparacao& p = anexo.preparacao();
    TrajetoriaAnexo1::Situacao s;
    s.ano = anexo.ano();
    s.mes = anexo.mes().toInt();
    s.escopo = anexo.tipoEntidade();
    s.layout = anexo.layoutStn();
    s.semestral = p.semestral;
    s.pib = p.pibTrajetoria;
    s.limite = p.lmtMax;
    FbDatabase& conexao = anexo.conexao();
    // The share of the adjusted revenue stored by this scope's computation of a month; a month that
    // cannot be read counts as not stored.
    auto participacao = [&anexo, &conexao](const QString& mes) -> std::optional<double> {
        const RgfAnexo1::Preparacao& prep = anexo.preparacao();
        // The values follow the order of the placeholders: month, the entity filter's own values,
        // layout, year, line code. A change to the SQL text has to be mirrored here.
        QVariantList valores{mes};
        valores += prep.filtroTipoEntidade.values;
        valores << anexo.layoutStn() << QString::number(anexo.ano()) << prep.dtpPerc.toInt();
        try {
            const std::optional<QVariant> v = SqlQuery::firstValue(
                conexao,
                QStringLiteral("SELECT PERC1 FROM ANEXO_RGF_01 WHERE TIPO_RELATORIO = 'RCL' AND MES = ?") +
                    prep.filtroTipoEntidade.sql + QStringLiteral(" AND LAYOUT_STN = ? AND ANO = ? AND CODIGO = ?"),
                valores);
            if (!v || v->isNull())
                return std::nullopt;
            return AnnexModule::paraDouble(*v);
        } catch (const FbError&) {
            return std::nullopt;
        }
    };
    return TrajetoriaAnexo1(conexao, anterior, s, participacao);
}

} // namespace

FbDatabase* RgfAnexo1::anteriorTrajetoria()
{
    return temAnoAnterior() ? &anterior() : nullptr;
}

bool RgfAnexo1::preparaSemCalculo()
{
    // A filled dtpPerc marks a preparation already done, so repeated calls don't prepare again. A
    // refusal from preparar() is tolerated as long as dtpPerc was filled before it.
    if (!m_prep.dtpPerc.isEmpty())
        return true;
    const QString recusa = preparar();
    return recusa.isEmpty() || !m_prep.dtpPerc.isEmpty();
}

bool RgfAnexo1::trajetoria()
{
    // A preparation that fails also answers true, so true doesn't prove that the trajectory ran.
    if (!preparaSemCalculo())
        return true;
    return criaTrajetoria(*this, anteriorTrajetoria()).executa();
}

bool RgfAnexo1::importaTrajetoria()
{
    if (!preparaSemCalculo())
        return true;
    return criaTrajetoria(*this, anteriorTrajetoria()).importa();
}

QString RgfAnexo1::prazoTrajetoria(int periodo)
{
    // The result is ignored: the deadline is computed with whatever pibTrajetoria then holds.
    preparaSemCalculo();
    return TrajetoriaAnexo1::prazo(periodo, ano(), m_prep.pibTrajetoria);
}
