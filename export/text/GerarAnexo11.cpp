#include "export/text/GerarAnexo11.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "platform/SqlQuery.h"

#include <QVector>

namespace {

const QString kTabelaA11 = QStringLiteral("ANEXO_RREO_08");

const LayoutRegistro kCabecalhoA11 = LayoutRegistro::cabecalho(QStringLiteral("A11_ cabeçalho"), 169, 19);
const LayoutRegistro kDetalheA11(QStringLiteral("A11_ detalhe"), 169,
                                 {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                                  {QStringLiteral("CODIGO"), 3, CampoLayout::Texto},
                                  {QString(), 6, CampoLayout::Brancos},
                                  {QStringLiteral("VALOR1"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR2"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR3"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR4"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR5"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR6"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR7"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR8"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR9"), 14, CampoLayout::Valor},
                                  {QStringLiteral("VALOR10"), 14, CampoLayout::Valor},
                                  {QString(), 8, CampoLayout::Brancos}});
const LayoutRegistro kRodapeA11 = LayoutRegistro::rodape(QStringLiteral("A11_ rodapé"), 169);

const char* const kColunasA11[] = {"DOT_INICIAL",       "DOT_ATUAL",      "ACUMULADA",       "PERC1", "DEMP_ACUMULADA",
                                   "RP_NAO_PROCESSADO", "DLIQ_ACUMULADA", "PERC2",           "VALOR", "SALDO_BIMESTRE",
                                   "CANCELADO_EXER",    "FUNDEB",         "SALARIO_EDUCACAO"};

struct LinhaAnexo8
{
    int codigo = 0;
    QMap<QString, QVariant> valores;
};

QVector<LinhaAnexo8> leLinhasA11(FbDatabase& db, const QString& bimestre)
{
    QString colunas;
    for (const char* c : kColunasA11)
        colunas += QStringLiteral(", ") + QLatin1String(c);
    SqlQuery q(db,
               QStringLiteral("SELECT CODIGO") + colunas +
                   QStringLiteral(" FROM ANEXO_RREO_08 WHERE BIMESTRE = ? AND LAYOUT_STN = 'S' ORDER BY CODIGO"),
               {bimestre});
    QVector<LinhaAnexo8> linhas;
    while (q.next()) {
        LinhaAnexo8 l;
        l.codigo = q.value(0).toInt();
        for (const char* c : kColunasA11)
            l.valores.insert(QLatin1String(c), q.value(QLatin1String(c)));
        linhas << l;
    }
    return linhas;
}

// The ten amount fields of a line by its range of codes; an empty name is a zero field.
QStringList camposDaLinha(int codigo)
{
    const QString z;
    if (codigo <= 49)
        return {"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA", z, "PERC1", z, z, z, z, z};
    if ((codigo >= 50 && codigo <= 56) || (codigo >= 70 && codigo <= 84) || (codigo >= 94 && codigo <= 99))
        return {"DOT_INICIAL",
                "DOT_ATUAL",
                "DEMP_ACUMULADA",
                "RP_NAO_PROCESSADO",
                "PERC1",
                "DLIQ_ACUMULADA",
                "PERC2",
                z,
                z,
                z};
    if ((codigo >= 57 && codigo <= 67) || (codigo >= 85 && codigo <= 93))
        return {z, z, z, z, z, z, z, z, "VALOR", z};
    if (codigo == 68 || codigo == 69)
        return {z, z, "VALOR", z, z, z, z, z, z, z};
    if (codigo >= 100 && codigo <= 102)
        return {z, z, "SALDO_BIMESTRE", z, z, z, z, "CANCELADO_EXER", z, z};
    return {z, z, z, z, z, z, z, z, "FUNDEB", "SALARIO_EDUCACAO"};
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo11::cria()
{
    return std::make_unique<GerarAnexo11>();
}

QVector<const LayoutRegistro*> GerarAnexo11::layouts() const
{
    return {&kCabecalhoA11, &kDetalheA11, &kRodapeA11};
}

QString GerarAnexo11::codigoLinhaA11(int codigo)
{
    return codigo >= 1 && codigo <= 115 ? QString::number(codigo) : QString();
}

void GerarAnexo11::gera(ContextoEscritor& ctx)
{
    // The annex keeps its bimester as one digit.
    const QString bimestre = QString::number(ctx.periodo().bimestre);

    ctx.abreArquivo(QStringLiteral("A11_"));
    ctx.escreveCabecalho(kCabecalhoA11);

    QVector<LinhaAnexo8> linhas = leLinhasA11(ctx.conexao(), bimestre);
    if (linhas.isEmpty() && ctx.garanteAnexo(Anexo::RreoAnexo8, kTabelaA11)) {
        linhas = leLinhasA11(ctx.conexao(), bimestre);
        // Header and trailer alone would pass for an annex without lines.
        if (linhas.isEmpty())
            ctx.gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia, kTabelaA11);
    }

    for (const LinhaAnexo8& l : linhas) {
        const QString codigo = codigoLinhaA11(l.codigo);
        // A line the court has no code for is written with the field blank, never another line's code.
        if (codigo.isEmpty())
            ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida,
                             QStringLiteral("CODIGO %1 sem código de linha do tribunal").arg(l.codigo));
        QVector<ValorCampo> campos{codigo};
        const QString daLinha = QStringLiteral(" DA LINHA ") + QString::number(l.codigo);
        for (const QString& coluna : camposDaLinha(l.codigo)) {
            if (coluna.isEmpty())
                campos << ValorCampo(0.0);
            else
                campos << ValorCampo(l.valores.value(coluna)).rotulo(coluna + daLinha);
        }
        ctx.escreve(kDetalheA11, campos);
    }

    ctx.escreve(kRodapeA11, {});
    ctx.fechaArquivo();
}
