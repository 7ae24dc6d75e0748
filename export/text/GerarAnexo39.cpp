/*
 * Turns the annex-13 rows of the bimester into two record types, split by line code at
 * kUltimaLinhaDoAno. leLinhasA39 loads the rows with every amount of kColunasA39, and gera then
 * picks by name the amounts each record needs. Nothing is computed here: with no rows, gera warns,
 * logs and closes the file early. codigoLinhaA39 translates the codes of the first record type,
 * while the second type keeps the stored ones.
 */
#include "export/text/GerarAnexo39.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace {

const QString kTabelaA39 = QStringLiteral("ANEXO_RREO_13");
const int kUltimaLinhaDoAno = 11; // lines up to it are the exercise's; the later ones the next exercises'

// VALOR_ANO_1 to VALOR_ANO_9. Defined before kColunasA39 and kProjecao, which are built from it
// when the program starts, in the order of this source.
const QStringList kAnos = [] {
    QStringList c;
    for (int n = 1; n <= 9; ++n)
        c << QStringLiteral("VALOR_ANO_%1").arg(n);
    return c;
}();
// Every amount column a row carries, in the order the records take them.
const QStringList kColunasA39 = QStringList{QStringLiteral("DOT_EXERCICIO_ANT"), QStringLiteral("ACUMULADA"),
                                            QStringLiteral("PERIODO"), QStringLiteral("DOT_EXERCICIO_CORRENTE")} +
                                kAnos;

// 140 + 275 blanks + 10 for the sequence = 425, the length shared by all four layouts.
const LayoutRegistro kCabecalhoA39 = LayoutRegistro::cabecalho(QStringLiteral("A39_ cabeçalho"), 425, 275);
// Takes four values: the code and three amounts. The fields add up to 2 + 2 + 7 + 3 × 14 + 362 =
// 415, plus 10 for the sequence.
const LayoutRegistro kExercicio(QStringLiteral("A39_ exercício"), 425,
                                {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                                 {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                                 {QString(), 7, CampoLayout::Brancos},
                                 {QStringLiteral("DOT_EXERCICIO_ANT"), 14, CampoLayout::Valor},
                                 {QStringLiteral("ACUMULADA"), 14, CampoLayout::Valor},
                                 {QStringLiteral("PERIODO"), 14, CampoLayout::Valor},
                                 {QString(), 362, CampoLayout::Brancos}});
// Takes thirteen values: the code, the text and eleven amounts. The fields add up to 2 + 2 + 1 +
// 255 + 11 × 14 + 1 = 415, plus 10 for the sequence.
const LayoutRegistro kProjecao(QStringLiteral("A39_ projeção"), 425,
                               {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("2 ")},
                                {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                                {QString(), 1, CampoLayout::Brancos},
                                {QStringLiteral("DESCRICAO"), 255, CampoLayout::Texto},
                                {QStringLiteral("DOT_EXERCICIO_ANT"), 14, CampoLayout::Valor},
                                {QStringLiteral("DOT_EXERCICIO_CORRENTE"), 14, CampoLayout::Valor},
                                {kAnos.at(0), 14, CampoLayout::Valor},
                                {kAnos.at(1), 14, CampoLayout::Valor},
                                {kAnos.at(2), 14, CampoLayout::Valor},
                                {kAnos.at(3), 14, CampoLayout::Valor},
                                {kAnos.at(4), 14, CampoLayout::Valor},
                                {kAnos.at(5), 14, CampoLayout::Valor},
                                {kAnos.at(6), 14, CampoLayout::Valor},
                                {kAnos.at(7), 14, CampoLayout::Valor},
                                {kAnos.at(8), 14, CampoLayout::Valor},
                                {QString(), 1, CampoLayout::Brancos}});
const LayoutRegistro kRodapeA39 = LayoutRegistro::rodape(QStringLiteral("A39_ rodapé"), 425);

// One stored row; valor runs parallel to kColunasA39, with an empty optional where the column is
// null.
struct LinhaA39
{
    int codigo = 0;
    QString descricao;
    QVector<std::optional<double>> valor;
};

QVector<LinhaA39> leLinhasA39(FbDatabase& db, const QString& bimestre)
{
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT CODIGO, DESCRICAO, ") + kColunasA39.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ANEXO_RREO_13 WHERE BIMESTRE = ? AND CODIGO NOT IN (14,17,18) "
                                          "ORDER BY CODIGO"));
    st.execute({bimestre});
    QVector<LinhaA39> linhas;
    while (st.fetch()) {
        LinhaA39 l;
        l.codigo = st.value(0).toInt();
        l.descricao = st.value(1).toString();
        // The amounts start at result column 2, after CODIGO and DESCRICAO. Both arms need the
        // optional type for a null to stay apart from zero.
        for (int c = 0; c < kColunasA39.size(); ++c)
            l.valor << (st.isNull(c + 2) ? std::nullopt : std::optional<double>(st.value(c + 2).toDouble()));
        linhas << l;
    }
    return linhas;
}

} // namespace

const QString GerarAnexo39::kMsgSemAnexo13 =
    QStringLiteral("Por favor! Gere antes o ANEXO 13 do RREO no módulo LC101!");

std::unique_ptr<EscritorArquivo> GerarAnexo39::cria()
{
    return std::make_unique<GerarAnexo39>();
}

QVector<const LayoutRegistro*> GerarAnexo39::layouts() const
{
    return {&kCabecalhoA39, &kExercicio, &kProjecao, &kRodapeA39};
}

QString GerarAnexo39::codigoLinhaA39(int codigo)
{
    if (codigo >= 1 && codigo <= 8)
        return QString::number(codigo);
    switch (codigo) {
    case 9:
        return QStringLiteral("17");
    case 10:
        return QStringLiteral("9");
    case 11:
        return QStringLiteral("18");
    default:
        return QString();
    }
}

void GerarAnexo39::gera(ContextoEscritor& ctx)
{
    // The file is opened and gets its header before the rows are read, so it exists even when the
    // annex has none.
    ctx.abreArquivo(QStringLiteral("A39_"));
    ctx.escreveCabecalho(kCabecalhoA39);

    const QVector<LinhaA39> linhas = leLinhasA39(ctx.conexao(), QString::number(ctx.periodo().bimestre));
    if (linhas.isEmpty()) {
        // No module of this program fills annex 13: the user must produce it first.
        ctx.avisa(kMsgSemAnexo13);
        ctx.gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia, kTabelaA39);
        // This early return has to close the file itself, and it writes no footer.
        ctx.fechaArquivo();
        return;
    }

    for (const LinhaA39& l : linhas) {
        // Finds an amount by its column name and labels it, for example "PERIODO DA LINHA 5". The
        // name must be one of kColunasA39: indexOf gives -1 for any other, which is no valid
        // position in the vector.
        const auto valor = [&l](const QString& coluna) {
            return ValorCampo(l.valor.at(kColunasA39.indexOf(coluna)))
                .rotulo(QStringLiteral("%1 DA LINHA %2").arg(coluna).arg(l.codigo));
        };
        if (l.codigo <= kUltimaLinhaDoAno) {
            const QString codigo = codigoLinhaA39(l.codigo);
            // Reached by a code below 1, such as the 0 a null CODIGO is read as. The problem is
            // logged and the record is still written, with an empty code.
            if (codigo.isEmpty())
                ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida,
                                 QStringLiteral("CÓDIGO DA LINHA %1").arg(l.codigo));
            ctx.escreve(kExercicio, {codigo, valor(QStringLiteral("DOT_EXERCICIO_ANT")),
                                     valor(QStringLiteral("ACUMULADA")), valor(QStringLiteral("PERIODO"))});
        } else {
            // The values go in the order of kProjecao's fields, the nine years last; fixed and
            // blank fields take no value.
            QVector<ValorCampo> campos{QString::number(l.codigo), l.descricao,
                                       valor(QStringLiteral("DOT_EXERCICIO_ANT")),
                                       valor(QStringLiteral("DOT_EXERCICIO_CORRENTE"))};
            for (const QString& ano : kAnos)
                campos << valor(ano);
            ctx.escreve(kProjecao, campos);
        }
    }

    ctx.escreve(kRodapeA39, {});
    ctx.fechaArquivo();
}
