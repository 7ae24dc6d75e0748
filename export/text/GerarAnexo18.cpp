/*
 * Writes each annex-4 row as one of three record types chosen from its line code.
 * RegrasRgf::escreveArquivoDoPeriodo receives the table, the columns, the header and the footer,
 * and calls back with a row; the callback picks the layout and the pair of columns that belong
 * together. tipoRegistro is the one place where the code ranges are decided.
 */
#include "export/text/GerarAnexo18.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"

namespace {

// The order matters: gera picks columns by position, 0 and 1 for the period and the year, 2 and 3
// for the verification.
const QString kTabelaA18 = QStringLiteral("ANEXO_RGF_04");
const QStringList kColunasA18{QStringLiteral("NO_QUAD"), QStringLiteral("ATE_QUAD"), QStringLiteral("VALOR"),
                              QStringLiteral("PERC_RCL")};

// The three record types differ only in their mark and in the names of their two amounts. The
// fields add up to 2 + 2 + 6 + 14 + 14 + 114 = 152, and the sequence takes the other 10 of the
// 162.
LayoutRegistro registro(const QString& tipo, const QString& primeira, const QString& segunda)
{
    return LayoutRegistro(QStringLiteral("A18_ tipo %1").arg(tipo.trimmed()), 162,
                          {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, tipo},
                           {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                           {QString(), 6, CampoLayout::Brancos},
                           {primeira, 14, CampoLayout::Valor},
                           {segunda, 14, CampoLayout::Valor},
                           {QString(), 114, CampoLayout::Brancos}});
}

const LayoutRegistro kCabecalhoA18 = LayoutRegistro::cabecalho(QStringLiteral("A18_ cabeçalho"), 162, 12);
const LayoutRegistro kOperacoes = registro(QStringLiteral("1 "), QStringLiteral("NO_QUAD"), QStringLiteral("ATE_QUAD"));
const LayoutRegistro kApuracao = registro(QStringLiteral("2 "), QStringLiteral("VALOR"), QStringLiteral("PERC_RCL"));
const LayoutRegistro kOutras = registro(QStringLiteral("3 "), QStringLiteral("NO_QUAD"), QStringLiteral("ATE_QUAD"));
const LayoutRegistro kRodapeA18 = LayoutRegistro::rodape(QStringLiteral("A18_ rodapé"), 162);

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo18::cria()
{
    return std::make_unique<GerarAnexo18>();
}

QVector<const LayoutRegistro*> GerarAnexo18::layouts() const
{
    return {&kCabecalhoA18, &kOperacoes, &kApuracao, &kOutras, &kRodapeA18};
}

QString GerarAnexo18::tipoRegistro(int codigo)
{
    if (codigo <= 17)
        return QStringLiteral("1 ");
    if (codigo <= 26)
        return QStringLiteral("2 ");
    return QStringLiteral("3 ");
}

void GerarAnexo18::gera(ContextoEscritor& ctx)
{
    RegrasRgf::escreveArquivoDoPeriodo(
        ctx, QStringLiteral("A18_"), Anexo::RgfAnexo4, kTabelaA18, kColunasA18, kCabecalhoA18, kRodapeA18,
        [&ctx](const RegrasRgf::LinhaRgf& l) {
            // The verification writes its amount and share; the other sections the period's and the year's.
            const QString tipo = tipoRegistro(l.codigo);
            const bool apuracao = tipo == QLatin1String("2 ");
            const LayoutRegistro& layout = tipo == QLatin1String("1 ") ? kOperacoes : (apuracao ? kApuracao : kOutras);
            // Code 17 gives type "1 " and columns 0 and 1; code 18 gives type "2 " and columns 2
            // and 3; code 27 is back to 0 and 1.
            const int primeira = apuracao ? 2 : 0;
            ctx.escreve(layout, QVector<ValorCampo>{QString::number(l.codigo)} +
                                    RegrasRgf::valoresDaLinha(ctx, layout, l, kColunasA18, primeira, primeira + 1));
        });
}
