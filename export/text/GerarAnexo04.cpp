#include "export/text/GerarAnexo04.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/CourtTextFormat.h"
#include "export/text/LayoutRegistro.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/TransactionGuard.h"

#include <QHash>
#include <QVector>

namespace {

const QString kTabelaA04 = QStringLiteral("ANEXO_RREO_04");

CampoLayout tipo(const char* t)
{
    return {QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QLatin1String(t)};
}
CampoLayout plano()
{
    return {QStringLiteral("PLANO"), 1, CampoLayout::Texto};
}
CampoLayout codigo()
{
    return {QStringLiteral("LINHA"), 3, CampoLayout::Texto};
}
CampoLayout valor(const char* nome)
{
    return {QLatin1String(nome), 14, CampoLayout::Valor};
}
CampoLayout brancos(int n)
{
    return {QString(), n, CampoLayout::Brancos};
}

const LayoutRegistro kCabecalhoA04 = LayoutRegistro::cabecalho(QStringLiteral("A04_ cabeçalho"), 418, 268);
const LayoutRegistro kReceita(QStringLiteral("A04_ 1 receita"), 418,
                              {tipo("1 "), plano(), brancos(1), codigo(), brancos(4), valor("DOT_INICIAL"),
                               valor("DOT_ATUAL"), valor("ACUMULADA"), valor("ACUMULADA_ANT"), brancos(341)});
const LayoutRegistro kDespesa(QStringLiteral("A04_ 2 despesa"), 418,
                              {tipo("2 "), plano(), brancos(1), codigo(), brancos(4), valor("DOT_INICIAL"),
                               valor("DOT_ATUAL"), valor("DEMP_ACUMULADA"), valor("DEMP_ACUMULADA_ANT"),
                               valor("DLIQ_ACUMULADA"), valor("DLIQ_ACUMULADA_ANT"), valor("RP_NAO_PROCESSADO"),
                               valor("RP_NAO_PROCESSADO_ANT"), brancos(285)});
const LayoutRegistro kReserva(QStringLiteral("A04_ 3 resultados orçados e anteriores"), 418,
                              {tipo("3 "), codigo(), brancos(6), valor("DOT_INICIAL"), brancos(383)});
const LayoutRegistro kAporte(QStringLiteral("A04_ 4 aportes"), 418,
                             {tipo("4 "), plano(), brancos(1), codigo(), brancos(4), valor("ACUMULADA"), brancos(383)});
const LayoutRegistro kDireito(QStringLiteral("A04_ 5 bens e direitos"), 418,
                              {tipo("5 "), codigo(), brancos(6), valor("ACUMULADA"), valor("ACUMULADA_ANT"),
                               brancos(369)});
const LayoutRegistro kReceitaAdm(QStringLiteral("A04_ 6 receita da administração"), 418,
                                 {tipo("6 "), codigo(), brancos(6), valor("DOT_INICIAL"), valor("DOT_ATUAL"),
                                  valor("ACUMULADA"), valor("ACUMULADA_ANT"), brancos(341)});
const LayoutRegistro kDespesaAdm(QStringLiteral("A04_ 7 despesa da administração"), 418,
                                 {tipo("7 "), codigo(), brancos(6), valor("DOT_INICIAL"), valor("DOT_ATUAL"),
                                  valor("DEMP_ACUMULADA"), valor("DEMP_ACUMULADA_ANT"), valor("DLIQ_ACUMULADA"),
                                  valor("DLIQ_ACUMULADA_ANT"), valor("RP_NAO_PROCESSADO"),
                                  valor("RP_NAO_PROCESSADO_ANT"), brancos(285)});
const LayoutRegistro kRodapeA04 = LayoutRegistro::rodape(QStringLiteral("A04_ rodapé"), 418);

const QStringList kReceitaColunas{QStringLiteral("DOT_INICIAL"), QStringLiteral("DOT_ATUAL"),
                                  QStringLiteral("ACUMULADA"), QStringLiteral("ACUMULADA_ANT")};
const QStringList kDespesaColunas{QStringLiteral("DOT_INICIAL"),       QStringLiteral("DOT_ATUAL"),
                                  QStringLiteral("DEMP_ACUMULADA"),    QStringLiteral("DEMP_ACUMULADA_ANT"),
                                  QStringLiteral("DLIQ_ACUMULADA"),    QStringLiteral("DLIQ_ACUMULADA_ANT"),
                                  QStringLiteral("RP_NAO_PROCESSADO"), QStringLiteral("RP_NAO_PROCESSADO_ANT")};

// One section of the file: its rows and the record they become.
struct SecaoA04
{
    QString condicao; // the program's own text
    bool decrescente;
    const LayoutRegistro* layout;
    bool comPlano;
    QStringList colunas;
};

const QVector<SecaoA04>& secoes()
{
    static const QVector<SecaoA04> s{
        {QStringLiteral("TIPO_RELATORIO = 'RECEITA'"), false, &kReceita, true, kReceitaColunas},
        {QStringLiteral("TIPO_RELATORIO = 'DESPESA'"), false, &kDespesa, true, kDespesaColunas},
        {QStringLiteral("(TIPO_RELATORIO = 'RPPS_ORC' OR TIPO_RELATORIO = 'RPPS_ANT')"),
         true,
         &kReserva,
         false,
         {QStringLiteral("DOT_INICIAL")}},
        {QStringLiteral("TIPO_RELATORIO = 'APORTE'"), false, &kAporte, true, {QStringLiteral("ACUMULADA")}},
        {QStringLiteral("TIPO_RELATORIO = 'DIREITO_RPPS'"),
         false,
         &kDireito,
         false,
         {QStringLiteral("ACUMULADA"), QStringLiteral("ACUMULADA_ANT")}},
        {QStringLiteral("TIPO_RELATORIO = 'REC_ADM'"), false, &kReceitaAdm, false, kReceitaColunas},
        {QStringLiteral("TIPO_RELATORIO = 'DESP_ADM'"), false, &kDespesaAdm, false, kDespesaColunas},
    };
    return s;
}

// The computed national rows of the bimester: what the file is written from.
const char* const kDoBimestre = " FROM ANEXO_RREO_04 WHERE BIMESTRE = ? AND ANO IS NULL AND COALESCE(LAYOUT_STN,'S') "
                                "= 'S' ";

bool temLinhas(FbDatabase& db, const QString& bimestre)
{
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT FIRST 1 1") + QLatin1String(kDoBimestre));
    st.execute({bimestre});
    return st.fetch();
}

// The first amount of a section's row, after its section, plan, code and kind of line.
constexpr int kPrimeiroValor = 4;

// Whether the row's amounts from column `primeira` on, `colunas` of them, are all null or zero
// to the cent.
bool semValores(const FbStatement& st, int primeira, int colunas)
{
    for (int c = primeira; c < primeira + colunas; ++c)
        if (!st.isNull(c) && Money::cents(st.value(c)) != 0)
            return false;
    return true;
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo04::cria()
{
    return std::make_unique<GerarAnexo04>();
}

QVector<const LayoutRegistro*> GerarAnexo04::layouts() const
{
    return {&kCabecalhoA04, &kReceita,    &kDespesa,    &kReserva,  &kAporte,
            &kDireito,      &kReceitaAdm, &kDespesaAdm, &kRodapeA04};
}

QString GerarAnexo04::planoA04(const QString& tipoPlano)
{
    return tipoPlano == QLatin1String("P") ? QStringLiteral("1") : QStringLiteral("2");
}

std::optional<QString> GerarAnexo04::codigoLinhaA04(const QString& secao, const QString& tipoPlano, int c)
{
    const bool p = tipoPlano == QLatin1String("P");
    int court = 0;
    if (secao == QLatin1String("RECEITA")) {
        if (p)
            court = c >= 1 && c <= 19 ? c : (c >= 20 && c <= 33 ? c + 1 : 0);
        else if (c >= 1 && c <= 19)
            court = 100 + c;
        else if (c >= 20 && c <= 26)
            court = 101 + c;
        else if (c >= 28 && c <= 33)
            court = 100 + c;
    } else if (secao == QLatin1String("DESPESA")) {
        if (c >= 1 && c <= 13)
            court = (p ? 38 : 137) + c;
    } else if (secao == QLatin1String("DIREITO_RPPS")) {
        if (!p)
            return std::nullopt;
        if (c >= 1 && c <= 3)
            court = 57 + c;
    } else if (secao == QLatin1String("APORTE")) {
        if (p && c >= 1 && c <= 4)
            court = 53 + c;
        else if (!p && c >= 1 && c <= 2)
            court = 150 + c;
    } else if (secao == QLatin1String("RPPS_ORC") || secao == QLatin1String("RPPS_ANT")) {
        if (c == 1 || c == 2)
            court = 54 - c;
    } else if (secao == QLatin1String("REC_ADM")) {
        if (c == 1 || c == 2)
            court = 152 + c;
    } else if (secao == QLatin1String("DESP_ADM")) {
        if (c >= 1 && c <= 4)
            court = 154 + c;
    } else {
        return std::nullopt;
    }
    return formataTexto(QString::number(court), 3);
}

void GerarAnexo04::gera(ContextoEscritor& ctx)
{
    FbDatabase& db = ctx.conexao();
    const QString bimestre = QString::number(ctx.periodo().bimestre);
    ctx.abreArquivo(QStringLiteral("A04_"));
    ctx.escreveCabecalho(kCabecalhoA04);

    if (!temLinhas(db, bimestre) && ctx.garanteAnexo(Anexo::RreoAnexo4, kTabelaA04) && !temLinhas(db, bimestre)) {
        // Header and trailer alone would pass for an annex without lines: the log says the data is
        // missing.
        ctx.gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia, kTabelaA04);
    }

    for (const SecaoA04& secao : secoes()) {
        TransactionGuard tr(db);
        // Rows of one code come plan 'P' first, so the file does not depend on the database's order.
        FbStatement st(tr, QStringLiteral("SELECT TIPO_RELATORIO, TIPO_PLANO, CODIGO, FILTRO, ") +
                               secao.colunas.join(QStringLiteral(", ")) + QLatin1String(kDoBimestre) +
                               QStringLiteral("AND ") + secao.condicao + QStringLiteral(" ORDER BY CODIGO") +
                               (secao.decrescente ? QStringLiteral(" DESC") : QString()) +
                               QStringLiteral(", CASE WHEN TIPO_PLANO = 'P' THEN 0 ELSE 1 END"));
        st.execute({bimestre});
        while (st.fetch()) {
            const QString tipoRelatorio = st.value(0).toString().trimmed();
            const QString tipoPlano = st.value(1).toString().trimmed();
            const int n = st.isNull(2) ? 0 : st.value(2).toInt();
            const bool soma = !st.isNull(3) && st.value(3).toString().trimmed() == QLatin1String("SOMA");
            const std::optional<QString> linha = codigoLinhaA04(tipoRelatorio, tipoPlano, n);
            const bool semValor = semValores(st, kPrimeiroValor, secao.colunas.size());
            const QString problema =
                QStringLiteral("CÓDIGO DA LINHA %1 DE %2 DO PLANO %3")
                    .arg(st.isNull(2) ? QStringLiteral("NULO") : QString::number(n), tipoRelatorio, tipoPlano);
            // A line the section's codes do not list ("0") has no place in the court's layout: it is left
            // out. A total or result (a sum of the annex) is left out quietly, the lines it adds being in
            // the file; any other line with an amount is logged, so the amount is not lost silently.
            if (linha && linha->trimmed() == QLatin1String("0")) {
                if (!semValor && !soma)
                    ctx.gravaLogErro(secao.layout->registroNoLog(), CourtTextFile::InformacaoInvalida, problema);
                continue;
            }
            // A row the court has no code for and that carries no amount tells the court nothing: it is
            // left out, so a scheme whose other plan holds nothing writes its file without a log. One
            // with an amount keeps its blank code and the log line, so the amount is not lost silently.
            if (!linha && semValor)
                continue;
            if (!linha)
                ctx.gravaLogErro(secao.layout->registroNoLog(), CourtTextFile::InformacaoInvalida, problema);
            QVector<ValorCampo> valores;
            if (secao.comPlano)
                valores << planoA04(tipoPlano);
            valores << linha.value_or(QString());
            for (int c = 0; c < secao.colunas.size(); ++c) {
                const QVariant v =
                    st.isNull(kPrimeiroValor + c) ? QVariant() : QVariant(st.value(kPrimeiroValor + c).toDouble());
                valores << ValorCampo(v).rotulo(
                    QStringLiteral("%1 DA LINHA %2 DE %3").arg(secao.colunas.at(c)).arg(n).arg(tipoRelatorio));
            }
            ctx.escreve(*secao.layout, valores);
        }
    }

    ctx.escreve(kRodapeA04, {});
    ctx.fechaArquivo();
}
