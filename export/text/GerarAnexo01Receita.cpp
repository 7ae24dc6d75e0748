#include "export/text/GerarAnexo01Receita.h"

#include "app/FuncoesTexto.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/ExecucaoOrcamentaria.h"
#include "export/text/LayoutRegistro.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QVector>

#include <array>

namespace {

using E = ExecucaoOrcamentaria;

const int kComprimentoReceita = 419;
const int kCodigo = 9;

const LayoutRegistro kCabecalhoReceita =
    LayoutRegistro::cabecalho(QStringLiteral("A1R_ cabeçalho"), kComprimentoReceita, 269);
const LayoutRegistro kFonte(QStringLiteral("A1R_ fonte"), kComprimentoReceita,
                            {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                             {QStringLiteral("FONTE"), 8, CampoLayout::Texto},
                             {QString(), 399, CampoLayout::Brancos}});
// 318 characters with a code of nine digits; a longer code moves what follows to the right.
const LayoutRegistro kReceita(QStringLiteral("A1R_ receita"), 318,
                              {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("2 ")},
                               {QStringLiteral("RECEITA"), kCodigo, CampoLayout::Bruto},
                               {QStringLiteral("PREV_INICIAL"), 14, CampoLayout::Valor},
                               {QStringLiteral("PREV_ATUAL"), 14, CampoLayout::Valor},
                               {QStringLiteral("REALIZ_BIM"), 14, CampoLayout::Valor},
                               {QStringLiteral("REALIZ_EXERC"), 14, CampoLayout::Valor},
                               {QString(), 1, CampoLayout::Brancos},
                               {QStringLiteral("FONTE"), 8, CampoLayout::Texto},
                               {QString(), 2, CampoLayout::Brancos},
                               {QStringLiteral("TIPOOPERACAO"), 2, CampoLayout::Texto},
                               {QString(), 228, CampoLayout::Brancos}});
const LayoutRegistro kRodapeReceita = LayoutRegistro::rodape(QStringLiteral("A1R_ rodapé"), kComprimentoReceita);

const QString kDeducao = QStringLiteral("95");

struct Fonte
{
    QString foninduso, vingrupo, vincodigo;
};

struct LinhaReceita
{
    QString operacao, codJuv, foninduso, vingrupo, vincodigo;
    std::array<Decimal, 4> valores; // PREV_INICIAL, PREV_ATUAL, REALIZ_BIM, REALIZ_EXERC
};

QString texto(const FbStatement& st, int coluna)
{
    return st.isNull(coluna) ? QString() : st.value(coluna).toString();
}

Decimal magnitude(const Decimal& d)
{
    return d < Decimal(0, 2) ? -d : d;
}

// The sources of every revenue record of the entity or fund.
QVector<Fonte> leFontes(FbTransaction& tr, BoundSql filtro)
{
    // The condition is compared in upper case here: a fund typed in lower case finds its records.
    for (QVariant& v : filtro.values)
        if (v.metaType() == QMetaType::fromType<QString>())
            v = v.toString().toUpper();
    BoundSql sql;
    sql += QStringLiteral("SELECT DISTINCT B.FONINDUSO, VG.VINGRUPO, VG.VINCODIGO FROM RECDIS B "
                          "LEFT JOIN VINCODIGO VG ON VG.VINGRUPO = B.VINGRUPO AND VG.VINCODIGO = B.VINCODIGO");
    sql += filtro;
    sql += QStringLiteral(" ORDER BY 1, 2, 3");

    QVector<Fonte> fontes;
    for (const QStringList& l : E::linhas(tr, sql))
        fontes << Fonte{l[0], l[1], l[2]};
    return fontes;
}

// The revenue rows: the revenues proper grouped by court code and source from RECEITA_NIVEL, the
// deduction records out; then the deductions grouped by the code they are reported under and the
// source of the record they deduct, with the forecast updates and the entries their deduction records
// booked against the records of that code and source.
// Gross revenue less the deductions is then the revenue realised.
QVector<LinhaReceita> leReceitas(FbTransaction& tr, const PeriodoAnexo& periodo, const BoundSql& filtroB,
                                 const BoundSql& filtroY, const BoundSql& ondeB)
{
    const QDate inicio = E::inicio(periodo);
    const QDate fim = E::fim(periodo);
    const QVariantList meses{periodo.primeiroMes(), periodo.ultimoMes()};

    BoundSql sql{QStringLiteral("SELECT '90' AS TIPOOPERACAO, C.COD_JUV, B.FONINDUSO, VG.VINGRUPO, VG.VINCODIGO, "
                                "CAST(SUM(A.ORCADA_INICIAL) AS NUMERIC(18,2)) AS PREV_INICIAL, "
                                "CAST(SUM(A.ORCADA_ATUAL) AS NUMERIC(18,2)) AS PREV_ATUAL, "
                                "CAST(SUM(A.MES) AS NUMERIC(18,2)) AS REALIZ_BIM, "
                                "CAST(SUM(A.ATUAL) AS NUMERIC(18,2)) AS REALIZ_EXERC, "
                                "CAST(NULL AS VARCHAR(30)) AS CODRE "
                                "FROM RECEITA_NIVEL(?, ?) A "
                                "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                "INNER JOIN RECTAB C ON C.CODRE = B.CODRE "
                                "LEFT JOIN VINCODIGO VG ON VG.VINGRUPO = B.VINGRUPO AND VG.VINCODIGO = B.VINCODIGO "
                                "WHERE (B.EXTRA = 'N')"),
                 {inicio, fim}};
    sql += filtroB;
    // A record whose code RECORC_DEDUCOES names as a deduction, whatever digits it begins with
    // (restitutions 91..., FUNDEB 95... or 97...), is no revenue proper: its movements are reported
    // with the deductions.
    sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM RECORC_DEDUCOES V WHERE V.CODRE_REF = B.CODRE) "
                          "GROUP BY 1, 2, 3, 4, 5");

    // What the deduction records (X) of each deduction (W) reported under the code booked against the
    // record it deducts (Y), from `tabela` (its amount `valor`, the deducted record in `deduz`): the
    // movements of a deduction code and a record once, however many times that pair is listed, and
    // only those of the records of the row's source (B's, with its link as VINCODIGO knows it), so a
    // code deducted on records of several sources splits its movements between its rows.
    const auto deduzidos = [&](const QString& tabela, const QString& valor, const QString& deduz) {
        sql += QStringLiteral("COALESCE((SELECT SUM(Z.%1) FROM RECORC_DEDUCOES W INNER JOIN RECDIS Y ON "
                              "Y.FICHA = W.FICHA INNER JOIN RECDIS X ON X.CODRE = W.CODRE_REF INNER JOIN %2 "
                              "Z ON Z.FICHA = X.FICHA AND Z.%3 = Y.FICHA WHERE W.CODRE = C.CODRE AND "
                              "Y.FONINDUSO IS NOT DISTINCT FROM B.FONINDUSO AND (Y.VINGRUPO = VG.VINGRUPO AND "
                              "Y.VINCODIGO = VG.VINCODIGO OR VG.VINGRUPO IS NULL AND NOT EXISTS (SELECT 1 FROM "
                              "VINCODIGO YG WHERE YG.VINGRUPO = Y.VINGRUPO AND YG.VINCODIGO = Y.VINCODIGO)) "
                              "AND NOT EXISTS (SELECT 1 FROM RECORC_DEDUCOES P WHERE P.FICHA = W.FICHA AND "
                              "P.CODRE_REF = W.CODRE_REF AND P.PK_RECORC_DEDUCOES < W.PK_RECORC_DEDUCOES)")
                   .arg(valor, tabela, deduz);
        sql += filtroY;
    };
    // The entries' dates are tested on the rows found ("+ 0"), not through the date index, which
    // would mark the whole year's collections for every code.
    const auto entradas = [&](const QString& condicao, const QVariantList& valores) {
        deduzidos(QStringLiteral("RECEIT"), QStringLiteral("VAREC"), QStringLiteral("FICHADEDUZ"));
        sql += BoundSql{QStringLiteral(" AND ") + condicao + QStringLiteral("), 0)"), valores};
    };
    sql += QStringLiteral(" UNION ALL SELECT '95', D.COD_JUV, B.FONINDUSO, VG.VINGRUPO, VG.VINCODIGO, "
                          "CAST(SUM(C.VALOR) AS NUMERIC(18,2)), CAST(SUM(C.VALOR) + ");
    deduzidos(QStringLiteral("RECALP"), QStringLiteral("VALOR"), QStringLiteral("FICHA_DEDUZ"));
    sql += BoundSql{QStringLiteral(" AND Z.DTLAN <= ?), 0) AS NUMERIC(18,2)), CAST("), {fim}};
    entradas(QStringLiteral("EXTRACT(MONTH FROM Z.DTLAN) IN (?, ?)"), meses);
    sql += QStringLiteral(" AS NUMERIC(18,2)), CAST(");
    entradas(QStringLiteral("Z.DTLAN + 0 <= ?"), {fim});
    sql += QStringLiteral(" AS NUMERIC(18,2)), C.CODRE "
                          "FROM RECORC_DEDUCOES C "
                          "INNER JOIN RECDIS B ON B.FICHA = C.FICHA "
                          "INNER JOIN RECTAB D ON D.CODRE = C.CODRE "
                          "LEFT JOIN VINCODIGO VG ON VG.VINGRUPO = B.VINGRUPO AND VG.VINCODIGO = B.VINCODIGO");
    sql += ondeB;
    sql += QStringLiteral(" GROUP BY 1, C.CODRE, D.COD_JUV, B.FONINDUSO, VG.VINGRUPO, VG.VINCODIGO "
                          "ORDER BY 1, 2, 3, 4, 5, 10");

    FbStatement st(tr, sql.sql);
    st.execute(sql.values);
    QVector<LinhaReceita> linhas;
    while (st.fetch()) {
        LinhaReceita l{texto(st, 0), texto(st, 1), texto(st, 2), texto(st, 3), texto(st, 4), {}};
        for (int c = 0; c < 4; ++c)
            l.valores[size_t(c)] = E::quantia(st, 5 + c);
        linhas << l;
    }
    return linhas;
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo01Receita::cria()
{
    return std::make_unique<GerarAnexo01Receita>();
}

QVector<const LayoutRegistro*> GerarAnexo01Receita::layouts() const
{
    return {&kCabecalhoReceita, &kFonte, &kReceita, &kRodapeReceita};
}

QString GerarAnexo01Receita::codigoReceita(const QString& codJuv)
{
    return completaEspacos(soNumeros(codJuv), kCodigo);
}

void GerarAnexo01Receita::gera(ContextoEscritor& ctx)
{
    ctx.abreArquivo(QStringLiteral("A1R_"));

    TransactionGuard tr(ctx.conexao(), TransactionGuard::readSnapshot());
    const QString b = QStringLiteral("B.EMPRESA");
    const QString bFundo = QStringLiteral("B.FUNDO");
    const QVector<LinhaReceita> linhas = leReceitas(tr, ctx.periodo(), ctx.filtro(b, bFundo),
                                                    ctx.filtro(QStringLiteral("Y.EMPRESA"), QStringLiteral("Y.FUNDO")),
                                                    ctx.filtro(b, bFundo, QStringLiteral(" WHERE ")));
    const QVector<Fonte> fontes = leFontes(tr, ctx.filtro(b, bFundo, QStringLiteral(" WHERE ")));
    tr.commit();

    ctx.totalDoArquivo(int(linhas.size() + fontes.size()) + 2);
    ctx.escreveCabecalho(kCabecalhoReceita);

    for (const Fonte& f : fontes) {
        E::confereFonte(ctx, f.vingrupo, f.vincodigo);
        ctx.escreve(kFonte, {E::fonte(f.foninduso, f.vingrupo, f.vincodigo)});
        ctx.atualiza();
    }

    for (const LinhaReceita& l : linhas) {
        const QString digitos = soNumeros(l.codJuv).trimmed();
        const QString tag = QStringLiteral("CLASSIFICAÇÃO DA RECEITA");
        if (digitos.isEmpty())
            ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::CampoVazio, QStringLiteral("RECEITA JUV"), tag);
        else if (digitos.size() > kCodigo)
            ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida, QStringLiteral("RECEITA JUV"),
                             tag);
        // Deductions go as magnitudes; a revenue keeps its sign, as every court amount does.
        const bool deducao = l.operacao == kDeducao;
        QVector<ValorCampo> valores{codigoReceita(l.codJuv)};
        for (const Decimal& v : l.valores)
            valores << (deducao ? magnitude(v) : v);
        valores << E::fonte(l.foninduso, l.vingrupo, l.vincodigo) << l.operacao;
        ctx.escreve(kReceita, valores);
    }

    ctx.escreve(kRodapeReceita, {});
    ctx.fechaArquivo();
}
