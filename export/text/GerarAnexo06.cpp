#include "export/text/GerarAnexo06.h"

#include "annexes/rreo/RreoAnexo6.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/CourtTextFormat.h"
#include "export/text/LayoutRegistro.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QHash>
#include <QVector>
#include <optional>

namespace {

const QString kTabelaA06 = QStringLiteral("ANEXO_RREO_06");

CampoLayout tipo(const char* t)
{
    return {QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QLatin1String(t)};
}
CampoLayout codigo()
{
    return {QStringLiteral("LINHA"), 2, CampoLayout::Texto};
}
CampoLayout valor(const char* nome)
{
    return {QLatin1String(nome), 14, CampoLayout::Valor};
}
CampoLayout brancos(int n)
{
    return {QString(), n, CampoLayout::Brancos};
}

const LayoutRegistro kCabecalhoA06 = LayoutRegistro::cabecalho(QStringLiteral("A06_ cabeçalho"), 418, 268);
const LayoutRegistro kReceita(QStringLiteral("A06_ 01 receita"), 418,
                              {tipo("01"), codigo(), valor("DOT_ATUAL"), valor("PERIODO"), brancos(376)});
const LayoutRegistro kDespesa(QStringLiteral("A06_ 02 despesa"), 418,
                              {tipo("02"),
                               codigo(),
                               valor("DOT_ATUAL"),
                               {QString(), 35, CampoLayout::Fixo, QString(35, QLatin1Char('0'))},
                               valor("DEMP_ACUMULADA"),
                               valor("DLIQ_ACUMULADA"),
                               valor("DPAG_ACUMULADA"),
                               valor("RP_PROCESSADO_PAGO"),
                               valor("RP_NAO_PROCESSADO_LIQUIDADO"),
                               valor("RP_NAO_PROCESSADO_PAGOS"),
                               brancos(271)});
const LayoutRegistro kMetaPrimaria(QStringLiteral("A06_ 03 meta primária"), 418,
                                   {tipo("03"), codigo(), valor("VALOR"), brancos(390)});
const LayoutRegistro kJuros(QStringLiteral("A06_ 04 juros"), 418,
                            {tipo("04"), codigo(), valor("SALDO_BIM"), brancos(390)});
const LayoutRegistro kMetaNominal(QStringLiteral("A06_ 05 meta nominal"), 418,
                                  {tipo("05"), codigo(), valor("VALOR"), brancos(390)});
const LayoutRegistro kDivida(QStringLiteral("A06_ 06 dívida"), 418,
                             {tipo("06"), codigo(), valor("SALDO_ANT"), valor("SALDO_BIM"), brancos(376)});
const LayoutRegistro kAjuste(QStringLiteral("A06_ 07 ajuste"), 418,
                             {tipo("07"), codigo(), valor("SALDO_BIM"), brancos(390)});
const LayoutRegistro kInformacao(QStringLiteral("A06_ 08 informações"), 418,
                                 {tipo("08"), codigo(), valor("SALDO_ANT"), brancos(390)});
const LayoutRegistro kRodapeA06 = LayoutRegistro::rodape(QStringLiteral("A06_ rodapé"), 418, QStringLiteral("10"));

// A stored line: its code and its amounts by column (a NULL amount is invalid and written as zero).
struct Linha
{
    std::optional<int> codigo;
    QHash<QString, QVariant> valores;

    ValorCampo operator[](const char* coluna) const
    {
        const QString nome = QLatin1String(coluna);
        return ValorCampo(valores.value(nome))
            .rotulo(QStringLiteral("%1 DA LINHA %2").arg(nome).arg(codigo.value_or(0)));
    }
};

// The bimester's national rows in code order.
QVector<Linha> leLinhasA06(FbDatabase& db, int bimestre)
{
    const QStringList colunas = RreoAnexo6::colunasValores();
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT CODIGO, ") + colunas.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ANEXO_RREO_06 WHERE BIMESTRE = ? AND LAYOUT_STN = 'S' ORDER BY "
                                          "CODIGO"));
    st.execute({QString::number(bimestre)});
    QVector<Linha> linhas;
    while (st.fetch()) {
        Linha l;
        if (!st.isNull(0))
            l.codigo = st.value(0).toInt();
        for (int c = 0; c < colunas.size(); ++c)
            if (!st.isNull(c + 1))
                l.valores.insert(colunas.at(c), st.value(c + 1).toDouble());
        linhas << l;
    }
    return linhas;
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo06::cria()
{
    return std::make_unique<GerarAnexo06>();
}

QVector<const LayoutRegistro*> GerarAnexo06::layouts() const
{
    return {&kCabecalhoA06, &kReceita, &kDespesa, &kMetaPrimaria, &kJuros,
            &kMetaNominal,  &kDivida,  &kAjuste,  &kInformacao,   &kRodapeA06};
}

QString GerarAnexo06::codigoLinhaA06(int codigo)
{
    int court = 0;
    if (codigo >= 1 && codigo <= 5)
        court = codigo;
    else if (codigo >= 6 && codigo <= 13)
        court = codigo + 3;
    else if (codigo >= 14 && codigo <= 43)
        court = codigo + 4;
    else if (codigo >= 44 && codigo <= 77)
        court = codigo + 7;
    else if (codigo >= 78 && codigo <= 82)
        court = codigo + 8;
    return court ? formataTexto(QString::number(court), 2) : QString();
}

void GerarAnexo06::gera(ContextoEscritor& ctx)
{
    const int bimestre = ctx.periodo().bimestre;
    ctx.abreArquivo(QStringLiteral("A06_"));
    ctx.escreveCabecalho(kCabecalhoA06);

    QVector<Linha> linhas = leLinhasA06(ctx.conexao(), bimestre);
    if (linhas.isEmpty() && ctx.garanteAnexo(Anexo::RreoAnexo6, kTabelaA06)) {
        linhas = leLinhasA06(ctx.conexao(), bimestre);
        // Header and trailer alone would pass for an annex without lines: the log says the data
        // is missing.
        if (linhas.isEmpty())
            ctx.gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia, kTabelaA06);
    }

    for (const Linha& l : linhas) {
        const int n = l.codigo.value_or(0);
        const LayoutRegistro* layout = nullptr;
        if (n <= 39)
            layout = &kReceita;
        else if (n <= 55)
            layout = &kDespesa;
        else if (n == 57)
            layout = &kMetaPrimaria;
        else if (n >= 58 && n <= 60)
            layout = &kJuros;
        else if (n == 61)
            layout = &kMetaNominal;
        else if (n >= 62 && n <= 69)
            layout = &kDivida;
        else if (n >= 70 && n <= 77)
            layout = &kAjuste;
        else if (n >= 78 && n <= 81)
            layout = &kInformacao;
        if (!layout) {
            // The primary result above the line and the lines the court does not take.
            ctx.pulaSequencia();
            ctx.passo();
            continue;
        }

        const QString codigo = codigoLinhaA06(n);
        if (codigo.isEmpty())
            ctx.gravaLogErro(
                layout->registroNoLog(), CourtTextFile::InformacaoInvalida,
                QStringLiteral("CÓDIGO DA LINHA %1").arg(l.codigo ? QString::number(n) : QStringLiteral("NULO")));
        QVector<ValorCampo> valores{codigo};
        if (layout == &kReceita)
            valores << l["DOT_ATUAL"] << l["PERIODO"];
        else if (layout == &kDespesa)
            valores << l["DOT_ATUAL"] << l["DEMP_ACUMULADA"] << l["DLIQ_ACUMULADA"] << l["DPAG_ACUMULADA"]
                    << l["RP_PROCESSADO_PAGO"] << l["RP_NAO_PROCESSADO_LIQUIDADO"] << l["RP_NAO_PROCESSADO_PAGOS"];
        else if (layout == &kMetaPrimaria || layout == &kMetaNominal)
            valores << l["VALOR"];
        else if (layout == &kJuros || layout == &kAjuste)
            valores << l["SALDO_BIM"];
        else if (layout == &kDivida)
            valores << l["SALDO_ANT"] << l["SALDO_BIM"];
        else
            valores << l["SALDO_ANT"];
        ctx.escreve(*layout, valores);
    }

    ctx.escreve(kRodapeA06, {});
    ctx.fechaArquivo();
}
