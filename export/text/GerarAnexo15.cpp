#include "export/text/GerarAnexo15.h"

#include "annexes/engine/VarianteAnexo.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace {

const QString kTabelaA15 = QStringLiteral("ANEXO_RGF_01");
const int kUltimaDespesa = 16; // lines up to it are expense lines, the later ones revenue and limits

const LayoutRegistro kCabecalhoA15 = LayoutRegistro::cabecalho(QStringLiteral("A15_ cabeçalho"), 219, 69);
const LayoutRegistro kDespesa(QStringLiteral("A15_ despesa"), 219,
                              {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                               {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                               {QString(), 7, CampoLayout::Brancos},
                               {QStringLiteral("MES1"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES2"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES3"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES4"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES5"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES6"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES7"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES8"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES9"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES10"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES11"), 14, CampoLayout::Valor},
                               {QStringLiteral("MES12"), 14, CampoLayout::Valor},
                               {QStringLiteral("TOTAL"), 14, CampoLayout::Valor},
                               {QStringLiteral("RNPROC"), 14, CampoLayout::Valor},
                               {QString(), 2, CampoLayout::Brancos}});
const LayoutRegistro kLimite(QStringLiteral("A15_ limite"), 219,
                             {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("2 ")},
                              {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                              {QString(), 7, CampoLayout::Brancos},
                              {QStringLiteral("VALOR"), 14, CampoLayout::Valor},
                              {QStringLiteral("PERC1"), 14, CampoLayout::Valor},
                              {QString(), 170, CampoLayout::Brancos}});
const LayoutRegistro kRodapeA15 = LayoutRegistro::rodape(QStringLiteral("A15_ rodapé"), 219);

// The columns of a stored line in the order of the records: MES1 .. MES12, TOTAL, RNPROC, VALOR, PERC1.
const QStringList kColunasA15 = [] {
    QStringList c;
    for (int n = 1; n <= 12; ++n)
        c << QStringLiteral("MES%1").arg(n);
    c << QStringLiteral("TOTAL") << QStringLiteral("RNPROC") << QStringLiteral("VALOR") << QStringLiteral("PERC1");
    return c;
}();

struct Linha
{
    int codigo = 0;
    std::optional<double> valor[16];
};

QVector<Linha> leLinhasA15(FbDatabase& db, const QString& tipo, const QString& ano, const QString& mes)
{
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT CODIGO, ") + kColunasA15.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ANEXO_RGF_01 WHERE TIPO_ENTIDADE = ? AND ANO = ? AND MES = ? "
                                          "AND LAYOUT_STN = 'S' AND CODIGO <> 0 ORDER BY CODIGO"));
    st.execute({tipo, ano, mes});
    QVector<Linha> linhas;
    while (st.fetch()) {
        Linha l;
        l.codigo = st.value(0).toInt();
        for (int c = 0; c < kColunasA15.size(); ++c)
            if (!st.isNull(c + 1))
                l.valor[c] = st.value(c + 1).toDouble();
        linhas << l;
    }
    return linhas;
}

// The years whose annex has line 25 (the expense not executed through the budget): it is already
// inside line 1 and the court has no code for it.
const Edicao<bool> kLinha25A15[] = {
    {2021, 2022, layouts::kTodos, true},
};

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo15::cria()
{
    return std::make_unique<GerarAnexo15>();
}

QVector<const LayoutRegistro*> GerarAnexo15::layouts() const
{
    return {&kCabecalhoA15, &kDespesa, &kLimite, &kRodapeA15};
}

QString GerarAnexo15::codigoLinhaA15(int codigo)
{
    if (codigo >= 1 && codigo <= 15)
        return QString::number(codigo);
    if (codigo >= 16 && codigo <= 24)
        return QString::number(codigo + 1);
    return QString();
}

void GerarAnexo15::gera(ContextoEscritor& ctx)
{
    const QString tipo = RegrasRgf::tipoEntidade(ctx);
    const QString mes = PeriodoAnexo::doisDigitos(ctx.periodo().ultimoMes());
    const QString ano = ctx.periodo().anoTexto();
    const bool* linha25 = edicaoDe(VarianteAnexo::doAno(ctx.periodo().ano()), kLinha25A15);
    const bool temLinha25 = linha25 && *linha25;

    ctx.abreArquivo(QStringLiteral("A15_"));
    ctx.escreveCabecalho(kCabecalhoA15);

    PedidoAnexo pedido;
    pedido.tipoEntidade = tipo;
    pedido.periodo.mes = mes.toInt();
    const QVector<Linha> linhas = RegrasRgf::leOuCalcula<QVector<Linha>>(
        ctx, Anexo::RgfAnexo1, kTabelaA15, pedido, [&] { return leLinhasA15(ctx.conexao(), tipo, ano, mes); });

    for (const Linha& l : linhas) {
        if (temLinha25 && l.codigo == 25)
            continue;
        const QString codigo = codigoLinhaA15(l.codigo);
        if (codigo.isEmpty())
            ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida,
                             QStringLiteral("CÓDIGO DA LINHA %1").arg(l.codigo));
        const auto valor = [&l](int c) {
            return ValorCampo(l.valor[c]).rotulo(QStringLiteral("%1 DA LINHA %2").arg(kColunasA15.at(c)).arg(l.codigo));
        };
        if (l.codigo <= kUltimaDespesa) {
            QVector<ValorCampo> campos{codigo};
            for (int c = 0; c < 14; ++c)
                campos << valor(c);
            ctx.escreve(kDespesa, campos);
        } else {
            ctx.escreve(kLimite, {codigo, valor(14), valor(15)});
        }
    }

    ctx.escreve(kRodapeA15, {});
    ctx.fechaArquivo();
}
