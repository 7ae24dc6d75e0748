#include "export/text/ExecucaoOrcamentaria.h"

#include "export/text/CourtTextFile.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"

QDate ExecucaoOrcamentaria::inicio(const PeriodoAnexo& periodo)
{
    return periodo.inicio;
}

QDate ExecucaoOrcamentaria::fim(const PeriodoAnexo& periodo)
{
    return periodo.fim;
}

QString ExecucaoOrcamentaria::fonte(const QString& foninduso, const QString& vingrupo, const QString& vincodigo)
{
    return foninduso + vingrupo + QLatin1Char('0') + vincodigo;
}

void ExecucaoOrcamentaria::confereFonte(ContextoEscritor& ctx, const QString& vingrupo, const QString& vincodigo)
{
    const QString campo = QStringLiteral("FONTE DE RECURSO JUV");
    const QString tag = QStringLiteral("FONTE DE RECURSO");
    if (vingrupo.trimmed().isEmpty())
        ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::CampoVazio, campo, tag);
    if (vincodigo.trimmed().size() < 3)
        ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida, campo, tag);
}

QVector<QStringList> ExecucaoOrcamentaria::linhas(FbTransaction& tr, const BoundSql& comando)
{
    FbStatement st(tr, comando.sql);
    st.execute(comando.values);
    QVector<QStringList> linhas;
    while (st.fetch()) {
        QStringList l;
        for (int c = 0; c < st.columns().size(); ++c)
            l << (st.isNull(c) ? QString() : st.value(c).toString());
        linhas << l;
    }
    return linhas;
}

Decimal ExecucaoOrcamentaria::quantia(const FbStatement& st, int coluna)
{
    return st.isNull(coluna) ? Decimal(0, 2) : st.value(coluna).value<Decimal>();
}
