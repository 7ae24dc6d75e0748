#pragma once

#include "annexes/engine/ServicoAnexos.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>

class ContextoEscritor;
class FbDatabase;
class LayoutRegistro;
class ValorCampo;

// What every writer of a fiscal-management (RGF) court file shares: the entity type its rows are
// kept under, the RGF period a bimester stands for, and the annex run when the table holds no row.
namespace RegrasRgf {

extern const QString kPerguntaSemestral; // "Deseja gerar o arquivo no período SEMESTRAL?"

// "E" executive, "L" legislative or "C" consolidated, from the client's name (CADCLI.CLNT1) and the
// entity item chosen on the screen ("0001 - PREFEITURA MUNICIPAL"). Case and accents are ignored,
// so "Câmara" is a chamber. A city hall's client gives "E" for the city hall's item and "C" for any
// other; a chamber gives "L"; anything else "E".
QString tipoEntidade(const QString& clnt1, const QString& entidade);
// The same for the run: CLNT1 of the exercise's CADCLI and the run's entity item.
QString tipoEntidade(ContextoEscritor& ctx);

// The RGF period a bimester stands for: four-monthly periods 1 to 3 (April, August, December) or
// six-monthly periods 1 and 2 (June, December).
struct PeriodoRgf
{
    QString semestral; // "S" six-monthly, "N" four-monthly
    int quadrimestre = 0;

    bool seisMeses() const { return semestral == QLatin1String("S"); }
    // The period's last month: 4, 8, 12 or 6, 12.
    int mesFinal() const { return quadrimestre * (seisMeses() ? 6 : 4); }
    // The period of exercise `ano` as an annex is asked for it: its last month, its first and last day.
    PeriodoAnexo periodoAnexo(int ano) const;
};

// Bimester 2 is the first four months, 3 the first half, 4 the second four months; the sixth asks
// whether the file is six-monthly (Yes: the second half; No: the third four months). Other
// bimesters hold no RGF period.
std::optional<PeriodoRgf> periodoDoBimestre(int bimestre, const std::function<bool()>& perguntaSemestral);
// The same for the run's bimester, the question asked through the dialog seam (once per call: each
// writer that runs asks it).
std::optional<PeriodoRgf> periodoDoBimestre(ContextoEscritor& ctx);

// One stored line of an RGF annex table as a court file reads it: its code and its amounts, in the
// order the statement lists them (empty where the column is null).
struct LinhaRgf
{
    int codigo = 0;
    QVector<std::optional<double>> valores;
};
// Runs `sql` (CODIGO first, then the amount columns) on its own transaction and reads every row.
QVector<LinhaRgf> leLinhas(FbDatabase& db, const QString& sql, const QVariantList& parametros);

// Reads the writer's rows; when there are none, makes sure the annex is stored for `pedido` (the
// run fills in its period and connections) and reads again. A module that refuses or fails is
// logged as an empty table (kind 2) on `tabela`, and the file is written with what there is.
template <typename Linhas>
Linhas leOuCalcula(ContextoEscritor& ctx, Anexo anexo, const QString& tabela, const PedidoAnexo& pedido,
                   const std::function<Linhas()>& le);

// The file of an RGF annex kept per period (A16_, A17_, A18_): asks for the bimester's period
// (no period: no file), opens prefix + year + bimester, writes the header, reads `colunas` of the
// national layout's rows of the period from `tabela` in code order (running `anexo` for the period
// when there are none, and again when an amount is empty: not computed when it ran), hands each row
// to `escreveLinha` and closes with the trailer.
void escreveArquivoDoPeriodo(ContextoEscritor& ctx, const QString& prefixo, Anexo anexo, const QString& tabela,
                             const QStringList& colunas, const LayoutRegistro& cabecalho, const LayoutRegistro& rodape,
                             const std::function<void(const LinhaRgf& linha)>& escreveLinha);
// The amounts of columns `de` .. `ate` of a row read for `colunas`, for a record of `layout`, each
// named "<coluna> DA LINHA <codigo>" in the error log. An empty amount (one the annex could not
// compute) is written as 0 and logged as an empty field (kind 1).
QVector<ValorCampo> valoresDaLinha(ContextoEscritor& ctx, const LayoutRegistro& layout, const LinhaRgf& linha,
                                   const QStringList& colunas, int de, int ate);

// The detail record of the debt files kept per period (A16_, A17_), `largura` characters: type "1 ",
// the line's code (2), 7 blanks, the amounts SALDO_ANTERIOR, QUAD_1, QUAD_2 and QUAD_3, blanks, the
// sequence.
LayoutRegistro linhaDeSaldos(const QString& nome, int largura);
// A16_ and A17_: the file of the period with one `linha` record per row of `tabela`, its four balance
// amounts (escreveArquivoDoPeriodo).
void escreveSaldosDoPeriodo(ContextoEscritor& ctx, const QString& prefixo, Anexo anexo, const QString& tabela,
                            const LayoutRegistro& cabecalho, const LayoutRegistro& linha, const LayoutRegistro& rodape);

} // namespace RegrasRgf

#include "export/text/ContextoEscritor.h"

template <typename Linhas>
Linhas RegrasRgf::leOuCalcula(ContextoEscritor& ctx, Anexo anexo, const QString& tabela, const PedidoAnexo& pedido,
                              const std::function<Linhas()>& le)
{
    Linhas linhas = le();
    if (linhas.isEmpty() && ctx.garanteAnexo(anexo, tabela, pedido))
        linhas = le();
    return linhas;
}
