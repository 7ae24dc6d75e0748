#include "export/text/GerarAnexo08.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QVector>

namespace {

const QString kTabelaA08 = QStringLiteral("ANEXO_RREO_09");

const LayoutRegistro kCabecalhoA08 = LayoutRegistro::cabecalho(QStringLiteral("A08_ cabeçalho"), 160, 10);
const LayoutRegistro kDetalheA08(QStringLiteral("A08_ detalhe"), 160,
                                 {{QStringLiteral("TIPO"), 3, CampoLayout::Fixo, QStringLiteral("1  ")},
                                  {QStringLiteral("CODIGO"), 1, CampoLayout::Texto},
                                  {QString(), 7, CampoLayout::Brancos},
                                  {QStringLiteral("DOT_ATUAL"), 14, CampoLayout::Valor},
                                  {QStringLiteral("EXECUTADA"), 14, CampoLayout::Valor},
                                  {QStringLiteral("SALDO_NAO"), 14, CampoLayout::Valor},
                                  {QString(), 97, CampoLayout::Brancos}});
const LayoutRegistro kRodapeA08 = LayoutRegistro::rodape(QStringLiteral("A08_ rodapé"), 160);

struct LinhaAnexo9
{
    QVariant codigo;
    QVariant dotAtual;
    QVariant executada; // realised revenue on line 1, committed expense on the others
    QVariant saldoNao;
};

QVector<LinhaAnexo9> leLinhasA08(FbDatabase& db, const QString& bimestre)
{
    TransactionGuard tr(db);
    FbStatement st(tr,
                   QStringLiteral("SELECT CODIGO, DOT_ATUAL, ACUMULADA, DEMP_ACUMULADA, SALDO_NAO FROM ANEXO_RREO_09 "
                                  "WHERE BIMESTRE = ? ORDER BY CODIGO"));
    st.execute({bimestre});
    QVector<LinhaAnexo9> linhas;
    while (st.fetch()) {
        const bool receita = st.value(0).toInt() == 1;
        linhas.append({st.value(0), st.value(1), receita ? st.value(2) : st.value(3), st.value(4)});
    }
    return linhas;
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo08::cria()
{
    return std::make_unique<GerarAnexo08>();
}

QVector<const LayoutRegistro*> GerarAnexo08::layouts() const
{
    return {&kCabecalhoA08, &kDetalheA08, &kRodapeA08};
}

void GerarAnexo08::gera(ContextoEscritor& ctx)
{
    // The annex keeps its bimester as one digit.
    const QString bimestre = QString::number(ctx.periodo().bimestre);

    ctx.abreArquivo(QStringLiteral("A08_"));
    ctx.escreveCabecalho(kCabecalhoA08);

    QVector<LinhaAnexo9> linhas = leLinhasA08(ctx.conexao(), bimestre);
    if (linhas.isEmpty() && ctx.garanteAnexo(Anexo::RreoAnexo9, kTabelaA08)) {
        linhas = leLinhasA08(ctx.conexao(), bimestre);
        // Header and trailer alone would pass for an annex without lines.
        if (linhas.isEmpty())
            ctx.gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia, kTabelaA08);
    }

    for (const LinhaAnexo9& l : linhas) {
        const QString linha = QStringLiteral(" DA LINHA ") + l.codigo.toString();
        ctx.escreve(kDetalheA08,
                    {l.codigo.toString(), ValorCampo(l.dotAtual).rotulo(QStringLiteral("DOT_ATUAL") + linha),
                     ValorCampo(l.executada).rotulo(QStringLiteral("EXECUTADA") + linha),
                     ValorCampo(l.saldoNao).rotulo(QStringLiteral("SALDO_NAO") + linha)});
    }

    ctx.escreve(kRodapeA08, {});
    ctx.fechaArquivo();
}
