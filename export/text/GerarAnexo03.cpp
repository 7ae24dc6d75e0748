#include "export/text/GerarAnexo03.h"

#include "export/text/CourtTextFormat.h"
#include "export/text/GerarArquivos.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QVector>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

const int kColunas = 13; // MES1 .. MES12, DOT_ATUAL
const int kFiller = 10;
const int kTamanhoCabecalho = 160;

struct LinhaAnexo
{
    int codigo = 0;
    std::optional<double> valor[kColunas];
};

QString nomeColuna(int c)
{
    return c < 12 ? QStringLiteral("MES%1").arg(c + 1) : QStringLiteral("DOT_ATUAL");
}

QVector<LinhaAnexo> leLinhas(FbDatabase& db, const QString& mes, const QString& ano)
{
    QString colunas;
    for (int c = 0; c < kColunas; ++c)
        colunas += QStringLiteral(", ") + nomeColuna(c);
    FbTransaction tr(db);
    FbStatement st(tr, QStringLiteral("SELECT CODIGO") + colunas +
                           QStringLiteral(" FROM ANEXO_RREO_03 WHERE MES = ? AND LAYOUT_STN = 'S' AND ANO = ? "
                                          "ORDER BY CODIGO"));
    st.execute({mes, ano});
    QVector<LinhaAnexo> linhas;
    while (st.fetch()) {
        LinhaAnexo l;
        l.codigo = st.value(0).toInt();
        for (int c = 0; c < kColunas; ++c)
            if (!st.isNull(c + 1))
                l.valor[c] = st.value(c + 1).toDouble();
        linhas << l;
    }
    return linhas;
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo03::cria()
{
    return std::make_unique<GerarAnexo03>();
}

QString GerarAnexo03::codigoLinhaA03(int codigo)
{
    static const char* const codigos[] = {
        "1   ", "11  ", "1104", "1105", "1106", "1107", "1108", "12  ", "13  ", "1301", "1302",
        "14  ", "15  ", "16  ", "17  ", "1702", "1703", "1704", "1705", "1706", "1707", "1708",
        "1709", "18  ", "2   ", "22  ", "23  ", "24  ", "3   ", "4   ", "5   ", "6   ", "7   ",
    };
    if (codigo < 1 || codigo > int(std::size(codigos)))
        return QString();
    return QString::fromLatin1(codigos[codigo - 1]);
}

void GerarAnexo03::gera(GerarArquivos& dm)
{
    const QString mes = QString::number(2 * dm.m_vBim.toInt()).rightJustified(2, QLatin1Char('0'));

    dm.abreArquivo(QStringLiteral("A03_"));
    dm.escreveRegistro(dm.cabecalho(kFiller));

    QVector<LinhaAnexo> linhas = leLinhas(dm.conexao(), mes, dm.m_vAno);
    if (linhas.isEmpty() && dm.m_calculaAnexo3(mes))
        linhas = leLinhas(dm.conexao(), mes, dm.m_vAno);

    if (linhas.isEmpty()) {
        // Header and trailer alone would pass for an empty annex: the log says the data is missing.
        dm.gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia, QStringLiteral("ANEXO_RREO_03"));
    } else {
        const LinhaAnexo* periodos = nullptr;
        for (const LinhaAnexo& l : linhas)
            if (l.codigo == 0)
                periodos = &l;

        for (int c = 0; c < kColunas; ++c) {
            const QString coluna = nomeColuna(c);
            QString periodo;
            if (c == kColunas - 1) {
                periodo = QStringLiteral("PA") + dm.m_vBim;
            } else if (periodos && periodos->valor[c]) {
                periodo = QString::number(std::llround(*periodos->valor[c])).rightJustified(6, QLatin1Char('0'));
            } else {
                dm.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida,
                                QStringLiteral("PERÍODO DA COLUNA ") + coluna);
            }

            for (const LinhaAnexo& l : linhas) {
                if (l.codigo == 0)
                    continue;
                const QString codigo = codigoLinhaA03(l.codigo);
                if (codigo.isEmpty())
                    dm.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida,
                                    QStringLiteral("CÓDIGO DA LINHA %1").arg(l.codigo));
                const QString campo = QStringLiteral("%1 DA LINHA %2").arg(coluna).arg(l.codigo);
                const QString registro = QStringLiteral("1 ") + formataTexto(codigo, 4) + formataTexto(periodo, 6) +
                                         QString(13, QLatin1Char(' ')) +
                                         dm.valor(l.valor[c].value_or(0.0), QStringLiteral("1"), campo) +
                                         QString(141, QLatin1Char(' '));
                dm.escreveRegistro(registro);
                dm.passoArquivo();
            }
        }
    }

    dm.escreveRegistro(CourtTextFile::rodape(QStringLiteral("9"), kTamanhoCabecalho));
    dm.fechaArquivo();
}
