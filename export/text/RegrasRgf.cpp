/*
 * Writes the text file of a fiscal-management annex for the period that a bimester closes. Control
 * runs from escreveSaldosDoPeriodo, which fixes four columns and a row writer, into
 * escreveArquivoDoPeriodo, which settles the period, opens the file, reads the stored rows, has
 * the annex run when they are absent or incomplete, and writes header, rows and trailer in that
 * order. Nothing is kept between calls: the connection, the choices and the open file belong to
 * the ContextoEscritor passed along.
 */
#include "export/text/RegrasRgf.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "platform/FbStatement.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <algorithm>

const QString RegrasRgf::kPerguntaSemestral = QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?");

namespace {

// Upper case without accents: "Câmara" reads "CAMARA".
QString semAcentos(const QString& texto)
{
    // Form D splits an accented letter into its base and a combining mark, so dropping the marks
    // leaves the base: "ç" becomes "c" plus a cedilla, and the cedilla goes.
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toUpper();
}

} // namespace

QString RegrasRgf::tipoEntidade(const QString& clnt1, const QString& entidade)
{
    const QString cliente = semAcentos(clnt1);
    // Tested before CAMARA, so a name holding both words counts as a city hall. With such a
    // client, "0001 - PREFEITURA MUNICIPAL" gives "E" and an item such as "0002 - FUNDO" gives
    // "C".
    if (cliente.contains(QLatin1String("PREFEITURA")) || cliente.contains(QLatin1String("PM")))
        return semAcentos(entidade).contains(QLatin1String("PREFEITURA")) ? QStringLiteral("E") : QStringLiteral("C");
    if (cliente.contains(QLatin1String("CAMARA")))
        return QStringLiteral("L");
    return QStringLiteral("E");
}

QString RegrasRgf::tipoEntidade(ContextoEscritor& ctx)
{
    // With no row in CADCLI the name becomes an empty text, which matches neither word and ends as
    // "E".
    const QString clnt1 =
        SqlQuery::firstValue(ctx.conexao(), QStringLiteral("SELECT CLNT1 FROM CADCLI")).value_or(QVariant()).toString();
    return tipoEntidade(clnt1, ctx.escolhas().vEntidade);
}

std::optional<RegrasRgf::PeriodoRgf> RegrasRgf::periodoDoBimestre(int bimestre,
                                                                  const std::function<bool()>& perguntaSemestral)
{
    switch (bimestre) {
    case 2:
        return PeriodoRgf{QStringLiteral("N"), 1};
    case 3:
        return PeriodoRgf{QStringLiteral("S"), 1};
    case 4:
        return PeriodoRgf{QStringLiteral("N"), 2};
    case 6:
        // The question is a callback so that it is put for bimester 6 alone, where December closes
        // both kinds of period: 2 x 6 and 3 x 4 are both month 12.
        if (perguntaSemestral())
            return PeriodoRgf{QStringLiteral("S"), 2};
        return PeriodoRgf{QStringLiteral("N"), 3};
    default:
        return std::nullopt;
    }
}

std::optional<RegrasRgf::PeriodoRgf> RegrasRgf::periodoDoBimestre(ContextoEscritor& ctx)
{
    return periodoDoBimestre(ctx.periodo().bimestre, [&ctx] { return ctx.confirma(kPerguntaSemestral); });
}

PeriodoAnexo RegrasRgf::PeriodoRgf::periodoAnexo(int ano) const
{
    PeriodoAnexo p;
    p.mes = mesFinal();
    // The second half-year gives 12 - 6 + 1 = 7, so 1 July; the first four-month period gives 4 -
    // 4 + 1 = 1, so 1 January.
    p.inicio = QDate(ano, mesFinal() - (seisMeses() ? 6 : 4) + 1, 1);
    // One month on and one day back finds the last day whatever the month's length, and for
    // December passes through 1 January of the next year.
    p.fim = QDate(ano, mesFinal(), 1).addMonths(1).addDays(-1);
    return p;
}

QVector<RegrasRgf::LinhaRgf> RegrasRgf::leLinhas(FbDatabase& db, const QString& sql, const QVariantList& parametros)
{
    TransactionGuard tr(db);
    FbStatement st(tr, sql);
    st.execute(parametros);
    QVector<LinhaRgf> linhas;
    while (st.fetch()) {
        LinhaRgf l;
        l.codigo = st.value(0).toInt();
        // Column 0 is the code, so the amount at index i of `valores` is column i + 1 of the
        // statement. A null stays an empty optional: turned into 0 it could no longer trigger the
        // new computation or the log entry.
        for (int c = 1; c < st.columns().size(); ++c)
            l.valores << (st.isNull(c) ? std::optional<double>() : std::optional<double>(st.value(c).toDouble()));
        linhas << l;
    }
    return linhas;
}

void RegrasRgf::escreveArquivoDoPeriodo(ContextoEscritor& ctx, const QString& prefixo, Anexo anexo,
                                        const QString& tabela, const QStringList& colunas,
                                        const LayoutRegistro& cabecalho, const LayoutRegistro& rodape,
                                        const std::function<void(const LinhaRgf& linha)>& escreveLinha)
{
    // Settled before the file is opened, so that bimesters 1 and 5 leave no empty file behind.
    const std::optional<PeriodoRgf> periodo = periodoDoBimestre(ctx);
    if (!periodo)
        return; // the bimester closes no RGF period: no file
    ctx.abreArquivo(prefixo);
    ctx.escreveCabecalho(cabecalho);

    PedidoAnexo pedido;
    pedido.periodo = periodo->periodoAnexo(ctx.periodo().ano());
    // Only the national layout's rows: the state courts' computation stores its own codes beside them.
    // The table and the columns are the writer's own constants; the period is bound.
    const QString sql =
        QStringLiteral("SELECT CODIGO, ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela +
        QStringLiteral(" WHERE SEMESTRAL = ? AND QUADRIMESTRE = ? AND LAYOUT_STN = 'S' ORDER BY CODIGO");
    // The period number is bound as text: bimester 4 binds "N" and "2".
    const QVariantList parametros{periodo->semestral, QString::number(periodo->quadrimestre)};
    QVector<LinhaRgf> linhas = leLinhas(ctx.conexao(), sql, parametros);
    // An empty amount is one the annex could not compute when it ran (the previous December's net
    // current revenue): that period is computed again rather than reused.
    const bool comVazio = std::any_of(linhas.cbegin(), linhas.cend(), [](const LinhaRgf& l) {
        return std::any_of(l.valores.cbegin(), l.valores.cend(), [](const auto& v) { return !v; });
    });
    // Both tests are needed, because any_of over an empty list is false and a table without rows
    // would pass as complete.
    if (linhas.isEmpty() || comVazio) {
        // Recomputation is forced just for rows with an empty amount; without rows it is enough
        // that the annex gets stored.
        pedido.recalcula = comVazio;
        // If the annex cannot be provided, the rows of the first read stay and their empty amounts
        // reach the file through `escreveLinha`.
        if (ctx.garanteAnexo(anexo, tabela, pedido))
            linhas = leLinhas(ctx.conexao(), sql, parametros);
    }
    for (const LinhaRgf& l : linhas)
        escreveLinha(l);

    // Written even when no row was found, so the file then holds a header and a trailer.
    ctx.escreve(rodape, {});
    ctx.fechaArquivo();
}

QVector<ValorCampo> RegrasRgf::valoresDaLinha(ContextoEscritor& ctx, const LayoutRegistro& layout,
                                              const LinhaRgf& linha, const QStringList& colunas, int de, int ate)
{
    QVector<ValorCampo> valores;
    for (int c = de; c <= ate; ++c) {
        const QString nome = QStringLiteral("%1 DA LINHA %2").arg(colunas.at(c)).arg(linha.codigo);
        // Not computed: written as 0, and the log says the amount is missing.
        if (!linha.valores.value(c))
            ctx.gravaLogErro(layout.registroNoLog(), CourtTextFile::CampoVazio, nome);
        valores << ValorCampo(linha.valores.value(c)).rotulo(nome);
    }
    return valores;
}

// The fields before the last filler take 2 + 2 + 7 + 4 x 14 = 67 characters. The filler of
// `largura` - 77 therefore leaves 10 for the sequence: at 100 it is 23 wide and the fields end at
// 90. `largura` must not be below 77.
LayoutRegistro RegrasRgf::linhaDeSaldos(const QString& nome, int largura)
{
    return LayoutRegistro(nome, largura,
                          {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                           {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                           {QString(), 7, CampoLayout::Brancos},
                           {QStringLiteral("SALDO_ANTERIOR"), 14, CampoLayout::Valor},
                           {QStringLiteral("QUAD_1"), 14, CampoLayout::Valor},
                           {QStringLiteral("QUAD_2"), 14, CampoLayout::Valor},
                           {QStringLiteral("QUAD_3"), 14, CampoLayout::Valor},
                           {QString(), largura - 77, CampoLayout::Brancos}});
}

void RegrasRgf::escreveSaldosDoPeriodo(ContextoEscritor& ctx, const QString& prefixo, Anexo anexo,
                                       const QString& tabela, const LayoutRegistro& cabecalho,
                                       const LayoutRegistro& linha, const LayoutRegistro& rodape)
{
    // The order must follow the amount fields of linhaDeSaldos, since values are matched to fields
    // by position.
    static const QStringList colunas{QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("QUAD_1"),
                                     QStringLiteral("QUAD_2"), QStringLiteral("QUAD_3")};
    escreveArquivoDoPeriodo(ctx, prefixo, anexo, tabela, colunas, cabecalho, rodape, [&](const LinhaRgf& l) {
        ctx.escreve(linha,
                    QVector<ValorCampo>{QString::number(l.codigo)} + valoresDaLinha(ctx, linha, l, colunas, 0, 3));
    });
}
