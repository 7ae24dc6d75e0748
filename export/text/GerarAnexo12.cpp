#include "export/text/GerarAnexo12.h"

#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rreo/RreoAnexo12.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QStringList>
#include <QVector>

#include <limits>

namespace {

const QString kTabelaA12 = QStringLiteral("ANEXO_RREO_12");

// The header of this file alone starts with "00", so its fields sit one position further.
const LayoutRegistro kCabecalhoA12 = LayoutRegistro::cabecalho(QStringLiteral("A12_ cabeçalho"), 161, 10, "00");

// Record type, line code, six blanks, `n` amounts and the blanks that fill 179 characters.
#define A12_DETALHE(tipo, ...)                                                                                         \
    LayoutRegistro(QStringLiteral("A12_ detalhe " tipo), 179,                                                          \
                   {{QStringLiteral("TIPO"), 3, CampoLayout::Fixo, QStringLiteral(tipo " ")},                          \
                    {QStringLiteral("CODIGO"), 3, CampoLayout::Texto},                                                 \
                    {QString(), 6, CampoLayout::Brancos},                                                              \
                    __VA_ARGS__})

CampoLayout valor(const char* nome)
{
    return {QString::fromLatin1(nome), 14, CampoLayout::Valor};
}

CampoLayout brancos(int largura)
{
    return {QString(), largura, CampoLayout::Brancos};
}

struct TipoRegistro
{
    LayoutRegistro layout;
    QStringList colunas;
    int ate; // the last code of the range; the range starts after the previous type's
};

QStringList colunas(const LayoutRegistro& layout)
{
    QStringList c;
    for (const CampoLayout& campo : layout.campos())
        if (campo.tipo == CampoLayout::Valor)
            c << campo.nome;
    return c;
}

const QVector<TipoRegistro>& tipos()
{
    static const LayoutRegistro receita =
        A12_DETALHE("01", valor("DOT_INICIAL"), valor("DOT_ATUAL"), valor("ACUMULADA"), brancos(115));
    static const LayoutRegistro despesa =
        A12_DETALHE("02", valor("DOT_INICIAL"), valor("DOT_ATUAL"), valor("DEMP_ACUMULADA"), valor("DLIQ_ACUMULADA"),
                    valor("DPAG_ACUMULADA"), valor("RP_NAO_PROCESSADO"), brancos(73));
    static const LayoutRegistro apuracao = A12_DETALHE("03", valor("DEMP_ACUMULADA"), valor("DLIQ_ACUMULADA"),
                                                       valor("DPAG_ACUMULADA"), valor("VALOR"), brancos(101));
    static const LayoutRegistro controle =
        A12_DETALHE("04", valor("DOT_INICIAL"), valor("DEMP_ACUMULADA"), valor("DLIQ_ACUMULADA"),
                    valor("DPAG_ACUMULADA"), valor("VALOR"), brancos(87));
    // PARCELA fills the five columns of the years of the execution of unpaid commitments.
    static const LayoutRegistro restos = A12_DETALHE(
        "05", valor("INSCRITOS"), valor("CANCELADOS"), valor("PAGOS"), valor("APAGAR"), valor("PARCELA"),
        valor("PARCELA"), valor("PARCELA"), valor("PARCELA"), valor("PARCELA"), valor("PERC1"), brancos(17));
    static const LayoutRegistro compensar =
        A12_DETALHE("06", valor("DOT_INICIAL"), valor("DEMP_ACUMULADA"), valor("DLIQ_ACUMULADA"),
                    valor("DPAG_ACUMULADA"), valor("VALOR"), brancos(87));
    static const LayoutRegistro adicionais =
        A12_DETALHE("07", valor("DOT_INICIAL"), valor("DOT_ATUAL"), valor("ACUMULADA"), brancos(115));
    static const LayoutRegistro naoComputadas =
        A12_DETALHE("08", valor("DOT_INICIAL"), valor("DOT_ATUAL"), valor("DEMP_ACUMULADA"), valor("DLIQ_ACUMULADA"),
                    valor("DPAG_ACUMULADA"), valor("RP_NAO_PROCESSADO"), brancos(73));
    static const LayoutRegistro totais =
        A12_DETALHE("09", valor("DOT_INICIAL"), valor("DOT_ATUAL"), valor("DEMP_ACUMULADA"), valor("DLIQ_ACUMULADA"),
                    valor("DPAG_ACUMULADA"), valor("RP_NAO_PROCESSADO"), brancos(73));
    static const QVector<TipoRegistro> t = {
        {receita, colunas(receita), 21},       {despesa, colunas(despesa), 43},
        {apuracao, colunas(apuracao), 53},     {controle, colunas(controle), 57},
        {restos, colunas(restos), 65},         {compensar, colunas(compensar), 69},
        {adicionais, colunas(adicionais), 76}, {naoComputadas, colunas(naoComputadas), 98},
        {totais, colunas(totais), 108},
    };
    return t;
}

const LayoutRegistro kRodapeA12 = LayoutRegistro::rodape(QStringLiteral("A12_ rodapé"), 179, "99");

// The national layout's rows: the state layouts' share their codes.
const char kDoPeriodo[] = "FROM ANEXO_RREO_12 WHERE BIMESTRE = ? AND LAYOUT_STN = 'S' ";

// Whether the bimester has computed rows, as the annex module itself sees it: the typed execution
// of unpaid commitments alone is no computed annex.
bool calculado(FbDatabase& db, const QString& bimestre)
{
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT FIRST 1 1 ") + QLatin1String(kDoPeriodo) + QStringLiteral("AND ") +
                           RreoAnexo12::kSemExecucaoRestos);
    st.execute({bimestre});
    return st.fetch();
}

// The years whose annex has no execution of unpaid commitments by year: rows of that kind are none
// of its lines.
const Edicao<bool> kSemExecucaoRestosA12[] = {
    {0, 2019, layouts::kTodos, true},
};

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo12::cria()
{
    return std::make_unique<GerarAnexo12>();
}

QVector<const LayoutRegistro*> GerarAnexo12::layouts() const
{
    QVector<const LayoutRegistro*> l{&kCabecalhoA12};
    for (const TipoRegistro& t : tipos())
        l << &t.layout;
    l << &kRodapeA12;
    return l;
}

void GerarAnexo12::gera(ContextoEscritor& ctx)
{
    // The annex keeps its bimester as one digit.
    const QString bimestre = QString::number(ctx.periodo().bimestre);

    ctx.abreArquivo(QStringLiteral("A12_"));
    ctx.escreveCabecalho(kCabecalhoA12);

    if (!calculado(ctx.conexao(), bimestre) && ctx.garanteAnexo(Anexo::RreoAnexo12, kTabelaA12) &&
        !calculado(ctx.conexao(), bimestre))
        // Header and trailer alone would pass for an annex without lines.
        ctx.gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia, kTabelaA12);

    const bool* semRestos = edicaoDe(VarianteAnexo::doAno(ctx.periodo().ano()), kSemExecucaoRestosA12);
    const QString proprias = semRestos && *semRestos
                                 ? QStringLiteral("AND ") + RreoAnexo12::kSemExecucaoRestos + QLatin1Char(' ')
                                 : QString();
    int desde = std::numeric_limits<int>::min();
    for (const TipoRegistro& t : tipos()) {
        TransactionGuard tr(ctx.conexao());
        FbStatement st(tr, QStringLiteral("SELECT CODIGO, ") + t.colunas.join(QStringLiteral(", ")) + QLatin1Char(' ') +
                               QLatin1String(kDoPeriodo) + proprias +
                               QStringLiteral("AND CODIGO > ? AND CODIGO <= ? ORDER BY CODIGO"));
        st.execute({bimestre, desde, t.ate});
        while (st.fetch()) {
            const QString codigo = st.value(0).toString();
            QVector<ValorCampo> valores{codigo};
            for (int i = 0; i < t.colunas.size(); ++i)
                valores << ValorCampo(st.value(i + 1)).rotulo(t.colunas.at(i) + QStringLiteral(" DA LINHA ") + codigo);
            ctx.escreve(t.layout, valores);
        }
        desde = t.ate;
    }

    ctx.escreve(kRodapeA12, {});
    ctx.fechaArquivo();
}
