#include "export/text/GerarAnexo07.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlQuery.h"

#include <QVector>

namespace {

const QString kTabelaA07 = QStringLiteral("ANEXO_RREO_07");

// The amounts in the court's order: cancelled before paid, unlike the table's columns.
const char* const kValores[] = {
    "RESTOS_PROC_ANOS_ANTERIORES", "RESTOS_PROC_ANO_ANTERIOR", "RESTOS_PROC_CANCELADOS",
    "RESTOS_PROC_PAGOS",           "RESTOS_PROC_SALDO",        "RESTOS_NPROC_ANOS_ANTERIORES",
    "RESTOS_NPROC_ANO_ANTERIOR",   "RESTOS_NPROC_LIQUIDADOS",  "RESTOS_NPROC_CANCELADOS",
    "RESTOS_NPROC_PAGOS",          "RESTOS_NPROC_SALDO",       "RESTOS_SALDO_TOTAL",
};

const LayoutRegistro kCabecalhoA07 = LayoutRegistro::cabecalho(QStringLiteral("A07_ cabeçalho"), 418, 268);
const LayoutRegistro kDetalheA07(QStringLiteral("A07_ detalhe"), 418,
                                 {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                                  {QStringLiteral("TIPO_ENTIDADE"), 1, CampoLayout::Texto},
                                  {QString(), 1, CampoLayout::Brancos},
                                  {QStringLiteral("SEQUENCIA"), 14, CampoLayout::Texto},
                                  {QStringLiteral("DESCRICAO"), 50, CampoLayout::Texto},
                                  {QLatin1String(kValores[0]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[1]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[2]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[3]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[4]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[5]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[6]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[7]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[8]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[9]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[10]), 14, CampoLayout::Valor},
                                  {QLatin1String(kValores[11]), 14, CampoLayout::Valor},
                                  {QString(), 172, CampoLayout::Brancos}});
const LayoutRegistro kRodapeA07 = LayoutRegistro::rodape(QStringLiteral("A07_ rodapé"), 418);

struct Orgao
{
    QString tipoEntidade;
    QString descricao;
    QVariant valores[std::size(kValores)];
};

// The bodies of the bimester (the rows of NIVEL_3 other than 0), in the annex's order.
QVector<Orgao> leOrgaos(FbDatabase& db, const QString& bimestre)
{
    QString colunas;
    for (const char* v : kValores)
        colunas += QStringLiteral(", ") + QLatin1String(v);
    SqlQuery q(db,
               QStringLiteral("SELECT TIPO_ENTIDADE, DESCRICAO") + colunas +
                   QStringLiteral(" FROM ANEXO_RREO_07 WHERE BIMESTRE = ? AND NIVEL_3 <> 0 "
                                  "ORDER BY NIVEL_1, NIVEL_2, NIVEL_3"),
               {bimestre});
    QVector<Orgao> orgaos;
    while (q.next()) {
        Orgao o;
        o.tipoEntidade = q.text(QStringLiteral("TIPO_ENTIDADE"));
        o.descricao = q.value(QStringLiteral("DESCRICAO")).toString();
        for (size_t i = 0; i < std::size(kValores); ++i)
            o.valores[i] = q.value(QLatin1String(kValores[i]));
        orgaos << o;
    }
    return orgaos;
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo07::cria()
{
    return std::make_unique<GerarAnexo07>();
}

QVector<const LayoutRegistro*> GerarAnexo07::layouts() const
{
    return {&kCabecalhoA07, &kDetalheA07, &kRodapeA07};
}

QString GerarAnexo07::tipoEntidadeA07(const QString& tipoEntidade)
{
    if (tipoEntidade.isEmpty() || tipoEntidade == QLatin1String("E"))
        return QStringLiteral("1");
    if (tipoEntidade == QLatin1String("L"))
        return QStringLiteral("2");
    if (tipoEntidade == QLatin1String("I"))
        return QStringLiteral("5");
    return QStringLiteral("3");
}

void GerarAnexo07::gera(ContextoEscritor& ctx)
{
    // The table keeps the bimester as "1" .. "6".
    const QString bimestre = QString::number(ctx.periodo().bimestre);

    ctx.abreArquivo(QStringLiteral("A07_"));
    ctx.escreveCabecalho(kCabecalhoA07);

    // A bimester without carried commitments has no body: its file is header and trailer, and the
    // stored annex (its section lines at 0) keeps the annex from being computed again.
    QVector<Orgao> orgaos = leOrgaos(ctx.conexao(), bimestre);
    if (orgaos.isEmpty() && ctx.garanteAnexo(Anexo::RreoAnexo7, kTabelaA07))
        orgaos = leOrgaos(ctx.conexao(), bimestre);

    for (const Orgao& o : orgaos) {
        QVector<ValorCampo> campos{tipoEntidadeA07(o.tipoEntidade),
                                   QString::number(ctx.sequencia()).rightJustified(10, QLatin1Char('0')), o.descricao};
        for (const QVariant& v : o.valores)
            campos << ValorCampo(v);
        ctx.escreve(kDetalheA07, campos);
    }

    ctx.escreve(kRodapeA07, {});
    ctx.fechaArquivo();
}
