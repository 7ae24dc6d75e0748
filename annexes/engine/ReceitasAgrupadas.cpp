#include "annexes/engine/ReceitasAgrupadas.h"

#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <ibase.h>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// A group: the sheet, the deducted sheet, the year and the month; a null sheet or deducted sheet
// is a key of its own, as in a GROUP BY.
struct Chave
{
    qint32 ficha = 0;
    qint32 deduz = 0;
    qint32 anoMes = 0; // year * 16 + month, shifted by two bits for the null sheets
    bool operator==(const Chave& o) const { return ficha == o.ficha && deduz == o.deduz && anoMes == o.anoMes; }
};

struct HashChave
{
    size_t operator()(const Chave& c) const
    {
        quint64 h = (quint64(quint32(c.ficha)) << 32 | quint32(c.deduz)) * 0x9E3779B97F4A7C15ull;
        h ^= quint64(quint32(c.anoMes)) * 0xC2B2AE3D27D4EB4Full;
        return size_t(h ^ (h >> 29));
    }
};

// The group's sum in the amount's own scale; no amount read yet, or only nulls: null.
struct Soma
{
    qint64 valor = 0;
    bool temValor = false;
};

using Grupos = std::unordered_map<Chave, Soma, HashChave>;

constexpr int kSemFicha = 1;
constexpr int kSemDeduz = 2;

// The year and month of a Julian day, the last one asked kept: the runs of a month mostly come
// one after another.
class MesDoDia
{
public:
    int anoMes(qint64 dia)
    {
        if (dia != m_dia) {
            int a = 0;
            int m = 0;
            QDate::fromJulianDay(dia).getDate(&a, &m, nullptr);
            m_dia = dia;
            m_anoMes = a * 16 + m;
        }
        return m_anoMes;
    }

private:
    qint64 m_dia = std::numeric_limits<qint64>::min();
    int m_anoMes = 0;
};

// The group of the current row of `leitura`, whose first two columns are FICHA and FICHADEDUZ, in the
// month `anoMes` (year * 16 + month).
Soma& grupoDaLinha(const FbStatement& leitura, int anoMes, Grupos& grupos)
{
    qint64 ficha = 0;
    qint64 deduz = 0;
    int nulos = 0;
    if (!leitura.integer(0, ficha)) {
        ficha = 0;
        nulos |= kSemFicha;
    }
    if (!leitura.integer(1, deduz)) {
        deduz = 0;
        nulos |= kSemDeduz;
    }
    return grupos[Chave{qint32(ficha), qint32(deduz), anoMes << 2 | nulos}];
}

// One collection, read into F, D, T and V, against the two open runs: run 1 of sheet F1, days
// I1 .. E1, sum S1, and run 2, the same of the deductions of D2. A collection that continues a run
// adds to its sum (a null amount adds nothing, and a run of nulls sums to null); one that does not
// closes the open run of its kind (`fecha1`, `fecha2`, when there is one) and begins another. The
// usual collection costs a single test: each statement of the block costs the engine about as
// much as fetching the collection does.
QString passoDoTrecho(const QString& fecha1, const QString& fecha2)
{
    return QStringLiteral("IF (D IS NULL AND F = F1 AND T BETWEEN I1 AND E1) THEN S1 = COALESCE(S1 + V, S1, V); "
                          "ELSE IF (D = D2 AND F = F2 AND T BETWEEN I2 AND E2) THEN S2 = COALESCE(S2 + V, S2, V); "
                          "ELSE IF (T IS NOT NULL) THEN BEGIN IF (D IS NULL) THEN BEGIN "
                          "IF (I1 IS NOT NULL) THEN BEGIN ") +
           fecha1 +
           QStringLiteral(" END F1 = F; I1 = T - EXTRACT(DAY FROM T) + 1; E1 = DATEADD(1 MONTH TO I1) - 1; S1 = V; END "
                          "ELSE BEGIN IF (I2 IS NOT NULL) THEN BEGIN ") +
           fecha2 +
           QStringLiteral(" END F2 = F; D2 = D; I2 = T - EXTRACT(DAY FROM T) + 1; E2 = DATEADD(1 MONTH TO I2) - 1; "
                          "S2 = V; END END ");
}

// The collections that `onde` selects (a WHERE clause on RECEIT R over the block's parameters, as
// `parametros` declares them, after the sample's TRECHOS and LIMITE), read inside the engine in their
// stored order: a run of collections of one sheet, deducted sheet and month comes out as one row,
// dated on the first day of the month, with their sum (null when every amount is null). Two runs
// are open at a time, one of collections without a deducted sheet and one of deductions, as a
// collection and its deduction are stored one after the other. Collections without a date are left
// out, as every month filter leaves them. Crossing into the program costs far more per row than the
// reading does, and the runs are a small fraction of the collections; the program adds up the runs
// of a group whatever their order.
// The sample is read first, apart, so that the reading of every collection counts none: when the
// TRECHOS-th run of the first LIMITE collections closes before the LIMITE-th collection, the block
// gives only a row with ESPALHADAS = 1 (the collections are stored too scattered); TRECHOS or LIMITE
// below one takes no sample.
QString emTrechos(const QString& parametros, const QString& onde)
{
    const QString leitura = QStringLiteral("R.FICHA, R.FICHADEDUZ, R.DTLAN, R.VAREC FROM RECEIT R ") + onde +
                            QStringLiteral(" INTO :F, :D, :T, :V DO BEGIN ");
    const QString conta =
        QStringLiteral("K = K + 1; IF (K = TRECHOS AND N < LIMITE) THEN BEGIN ESPALHADAS = 1; SUSPEND; EXIT; END");
    const QString escreve1 = QStringLiteral("FICHA = F1; FICHADEDUZ = NULL; DTLAN = I1; VAREC = S1; SUSPEND;");
    const QString escreve2 = QStringLiteral("FICHA = F2; FICHADEDUZ = D2; DTLAN = I2; VAREC = S2; SUSPEND;");
    return QStringLiteral("EXECUTE BLOCK (TRECHOS BIGINT = ?, LIMITE BIGINT = ?") +
           (parametros.isEmpty() ? QString() : QStringLiteral(", ") + parametros) +
           QStringLiteral(
               ") RETURNS (FICHA TYPE OF COLUMN RECEIT.FICHA, FICHADEDUZ TYPE OF COLUMN RECEIT.FICHADEDUZ, DTLAN DATE, "
               "VAREC TYPE OF COLUMN RECEIT.VAREC, ESPALHADAS SMALLINT) AS DECLARE N BIGINT = 0; DECLARE K BIGINT = 0; "
               "DECLARE F TYPE OF COLUMN RECEIT.FICHA; DECLARE D TYPE OF COLUMN RECEIT.FICHADEDUZ; DECLARE T DATE; "
               "DECLARE V TYPE OF COLUMN RECEIT.VAREC; "
               "DECLARE F1 TYPE OF COLUMN RECEIT.FICHA; DECLARE I1 DATE; DECLARE E1 DATE; "
               "DECLARE S1 TYPE OF COLUMN RECEIT.VAREC; "
               "DECLARE F2 TYPE OF COLUMN RECEIT.FICHA; DECLARE D2 TYPE OF COLUMN RECEIT.FICHADEDUZ; "
               "DECLARE I2 DATE; DECLARE E2 DATE; DECLARE S2 TYPE OF COLUMN RECEIT.VAREC; "
               "BEGIN IF (TRECHOS > 0 AND LIMITE > 0) THEN BEGIN FOR SELECT FIRST (:LIMITE) ") +
           leitura + QStringLiteral("N = N + 1; ") + passoDoTrecho(conta, conta) +
           QStringLiteral("IF (K >= TRECHOS) THEN LEAVE; END "
                          // The collections ended within the sample: their open runs close too.
                          "IF (N < LIMITE AND I1 IS NOT NULL) THEN BEGIN ") +
           conta + QStringLiteral(" END IF (N < LIMITE AND I2 IS NOT NULL) THEN BEGIN ") + conta +
           QStringLiteral(
               " END F1 = NULL; I1 = NULL; E1 = NULL; S1 = NULL; F2 = NULL; D2 = NULL; I2 = NULL; E2 = NULL; "
               "S2 = NULL; END FOR SELECT ") +
           leitura + passoDoTrecho(escreve1, escreve2) + QStringLiteral("END IF (I1 IS NOT NULL) THEN BEGIN ") +
           escreve1 + QStringLiteral(" END IF (I2 IS NOT NULL) THEN BEGIN ") + escreve2 + QStringLiteral(" END END");
}

// Adds the rows of `leitura` (FICHA, FICHADEDUZ, a day of the month, VAREC, whether the sample gave
// up) to their groups, in whole units of VAREC's scale, which it sets. Gives up (false) when the
// sample shows the collections stored too scattered for it (`amostra`).
bool agrupa(FbStatement& leitura, const QVariantList& valores, const ReceitasAgrupadas::Amostra& amostra,
            Grupos& grupos, int& escala)
{
    qint64 limite = 0;
    if (__builtin_mul_overflow(amostra.trechos, amostra.linhasPorTrecho, &limite))
        limite = std::numeric_limits<qint64>::max();
    leitura.execute(QVariantList{amostra.trechos, limite} + valores);
    escala = leitura.columns().at(3).scale;
    MesDoDia mes;
    qint64 dia = 0;
    qint64 valor = 0;
    while (leitura.fetch()) {
        if (!leitura.isNull(4)) {
            leitura.close();
            return false;
        }
        // A collection without a date has no month: no month filter lets it through.
        if (!leitura.julianDay(2, dia))
            continue;
        Soma& s = grupoDaLinha(leitura, mes.anoMes(dia), grupos);
        if (!leitura.integer(3, valor))
            continue;
        if (__builtin_add_overflow(s.valor, valor, &s.valor))
            throw FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                         "-numeric value is out of range (SUM(VAREC))"),
                          {isc_arith_except, isc_numeric_out_of_range}, -802);
        s.temValor = true;
    }
    return true;
}

// The conditions on RECEIT that choose the collections of months primeiroMes .. ultimoMes, of
// whatever year they are dated, for a statement that sorts them, each with its values: most of the
// year (or no year to take dates from) by the month alone; a few months through the date index for
// the exercise `ano`, then those of another year by their month.
std::vector<std::pair<QString, QVariantList>> ondeOrdenadas(int ano, int primeiroMes, int ultimoMes)
{
    if (ultimoMes - primeiroMes >= 6 || !QDate(ano, 1, 1).isValid())
        return {{QStringLiteral("EXTRACT(MONTH FROM DTLAN) BETWEEN ? AND ?"), {primeiroMes, ultimoMes}}};
    return {{QStringLiteral("DTLAN BETWEEN ? AND ?"),
             {QDate(ano, primeiroMes, 1), QDate(ano, ultimoMes, 1).addMonths(1).addDays(-1)}},
            {QStringLiteral("(DTLAN < ? OR DTLAN > ?) AND EXTRACT(MONTH FROM DTLAN) BETWEEN ? AND ?"),
             {QDate(ano, 1, 1), QDate(ano, 12, 31), primeiroMes, ultimoMes}}};
}

// The same groups summed by the database itself, sorting the collections: the fallback for
// collections stored too scattered for the reading by runs.
void porOrdenacao(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes)
{
    const QString insere =
        QStringLiteral("INSERT INTO ANEXO_RECEITA_MES (FICHA, FICHADEDUZ, ANO, MES, VAREC) SELECT FICHA, FICHADEDUZ, "
                       "EXTRACT(YEAR FROM DTLAN), EXTRACT(MONTH FROM DTLAN), SUM(VAREC) FROM RECEIT WHERE ");
    for (const auto& [onde, valores] : ondeOrdenadas(ano, primeiroMes, ultimoMes))
        FbStatement(tr, insere + onde + QStringLiteral(" GROUP BY 1, 2, 3, 4")).execute(valores);
}

// The same sorted groups read into `grupos`, in whole units of VAREC's scale, which it sets.
void agrupaPorOrdenacao(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes, Grupos& grupos, int& escala)
{
    for (const auto& [onde, valores] : ondeOrdenadas(ano, primeiroMes, ultimoMes)) {
        FbStatement st(tr, QStringLiteral("SELECT FICHA, FICHADEDUZ, EXTRACT(YEAR FROM DTLAN), "
                                          "EXTRACT(MONTH FROM DTLAN), SUM(VAREC) FROM RECEIT WHERE ") +
                               onde + QStringLiteral(" GROUP BY 1, 2, 3, 4"));
        st.execute(valores);
        escala = st.columns().at(4).scale;
        qint64 a = 0, m = 0, valor = 0;
        while (st.fetch()) {
            if (!st.integer(2, a) || !st.integer(3, m))
                continue;
            Soma& s = grupoDaLinha(st, int(a * 16 + m), grupos);
            if (st.integer(4, valor)) {
                s.valor = valor;
                s.temValor = true;
            }
        }
    }
}

// Reads into `grupos` by runs the collections of months primeiroMes .. ultimoMes, of whatever year
// they are dated (as preenche() tells), setting `escala`; false, with `grupos` left as read so far,
// when the sample shows them stored too scattered for it.
bool agrupaEmTrechos(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes,
                     const ReceitasAgrupadas::Amostra& amostra, Grupos& grupos, int& escala)
{
    const QString meses = QStringLiteral("M1 INTEGER = ?, M2 INTEGER = ?");
    const QString doMes = QStringLiteral("EXTRACT(MONTH FROM R.DTLAN) BETWEEN :M1 AND :M2");
    if (ultimoMes - primeiroMes >= 6 || !QDate(ano, 1, 1).isValid()) {
        // Most of the year (or no year to take dates from): one pass over the collections costs less
        // than their date index; the whole year needs no filter at all.
        if (primeiroMes <= 1 && ultimoMes >= 12) {
            FbStatement todas(tr, emTrechos({}, {}));
            return agrupa(todas, {}, amostra, grupos, escala);
        }
        FbStatement doPeriodo(tr, emTrechos(meses, QStringLiteral("WHERE ") + doMes));
        return agrupa(doPeriodo, {primeiroMes, ultimoMes}, amostra, grupos, escala);
    }
    // A few months: those of the exercise through the date index, then the collections dated in
    // another year (none, as a rule), which the line statements count by their month too.
    FbStatement doAno(tr, emTrechos(QStringLiteral("INICIO DATE = ?, TERMINO DATE = ?"),
                                    QStringLiteral("WHERE R.DTLAN BETWEEN :INICIO AND :TERMINO")));
    if (!agrupa(doAno, {QDate(ano, primeiroMes, 1), QDate(ano, ultimoMes, 1).addMonths(1).addDays(-1)}, amostra, grupos,
                escala))
        return false;
    FbStatement foraDoAno(tr,
                          emTrechos(QStringLiteral("INICIO DATE = ?, TERMINO DATE = ?, ") + meses,
                                    QStringLiteral("WHERE (R.DTLAN < :INICIO OR R.DTLAN > :TERMINO) AND ") + doMes));
    int escalaFora = 0;
    return agrupa(foraDoAno, {QDate(ano, 1, 1), QDate(ano, 12, 31), primeiroMes, ultimoMes}, amostra, grupos,
                  escalaFora);
}

using Ordenados = std::vector<std::pair<Chave, Soma>>;

// In the order of their keys, as the GROUP BY writes them: a sheet's rows share pages.
Ordenados ordena(const Grupos& grupos)
{
    Ordenados ordenados(grupos.begin(), grupos.end());
    std::sort(ordenados.begin(), ordenados.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.ficha, a.first.deduz, a.first.anoMes) <
               std::tie(b.first.ficha, b.first.deduz, b.first.anoMes);
    });
    return ordenados;
}

// The groups as todas() and dosMeses() hand them.
std::unique_ptr<ReceitasAgrupadas::Agrupadas> paraAgrupadas(const Ordenados& ordenados, int escala)
{
    auto a = std::make_unique<ReceitasAgrupadas::Agrupadas>();
    a->escala = escala;
    a->grupos.reserve(ordenados.size());
    for (const auto& [chave, soma] : ordenados) {
        const int anoMes = chave.anoMes >> 2;
        a->grupos.push_back({chave.ficha, chave.deduz, bool(chave.anoMes & kSemFicha), bool(chave.anoMes & kSemDeduz),
                             anoMes / 16, anoMes % 16, soma.valor, soma.temValor});
    }
    return a;
}

// Writes the groups of months primeiroMes .. ultimoMes, of whatever year, through `insere`.
void escreve(FbStatement& insere, const ReceitasAgrupadas::Agrupadas& agrupadas, int primeiroMes, int ultimoMes)
{
    QVariantList linha(5);
    for (const ReceitasAgrupadas::Grupo& g : agrupadas.grupos) {
        if (g.mes < primeiroMes || g.mes > ultimoMes)
            continue;
        linha[0] = g.semFicha ? QVariant() : QVariant(g.ficha);
        linha[1] = g.semDeduz ? QVariant() : QVariant(g.fichaDeduz);
        linha[2] = g.ano;
        linha[3] = g.mes;
        linha[4] = g.temValor ? QVariant::fromValue(Decimal(g.valor, agrupadas.escala)) : QVariant();
        insere.execute(linha);
    }
}

} // namespace

std::unique_ptr<ReceitasAgrupadas::Agrupadas> ReceitasAgrupadas::todas(FbTransaction& tr, const Amostra& amostra)
{
    Grupos grupos;
    grupos.reserve(8192);
    int escala = 0;
    try {
        FbStatement leitura(tr, emTrechos({}, {}));
        if (!agrupa(leitura, {}, amostra, grupos, escala))
            return nullptr;
    } catch (const FbError&) {
        // Read as without them, which fails the same way if it must.
        return nullptr;
    }
    return paraAgrupadas(ordena(grupos), escala);
}

std::unique_ptr<ReceitasAgrupadas::Agrupadas> ReceitasAgrupadas::dosMeses(FbTransaction& tr, int ano, int primeiroMes,
                                                                          int ultimoMes)
{
    return dosMeses(tr, ano, primeiroMes, ultimoMes, Amostra());
}

std::unique_ptr<ReceitasAgrupadas::Agrupadas> ReceitasAgrupadas::dosMeses(FbTransaction& tr, int ano, int primeiroMes,
                                                                          int ultimoMes, const Amostra& amostra)
{
    Grupos grupos;
    grupos.reserve(8192);
    int escala = 0;
    bool emTrechosBasta = false;
    try {
        emTrechosBasta = agrupaEmTrechos(tr, ano, primeiroMes, ultimoMes, amostra, grupos, escala);
    } catch (const FbError&) {
        // Sorted instead, which fails the same way if it must.
    }
    if (!emTrechosBasta) {
        grupos.clear();
        agrupaPorOrdenacao(tr, ano, primeiroMes, ultimoMes, grupos, escala);
    }
    return paraAgrupadas(ordena(grupos), escala);
}

void ReceitasAgrupadas::preenche(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes)
{
    preenche(tr, ano, primeiroMes, ultimoMes, Amostra());
}

void ReceitasAgrupadas::preenche(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes, const Amostra& amostra)
{
    // Prepared first: a database of an older schema fails here, before the collections are read.
    FbStatement insere(tr, QStringLiteral("INSERT INTO ANEXO_RECEITA_MES (FICHA, FICHADEDUZ, ANO, MES, VAREC) "
                                          "VALUES (?, ?, ?, ?, ?)"));
    Grupos grupos;
    grupos.reserve(8192);
    int escala = 0;
    if (!agrupaEmTrechos(tr, ano, primeiroMes, ultimoMes, amostra, grupos, escala)) {
        // Nothing written yet: the groups read so far are dropped and the database sorts them all.
        porOrdenacao(tr, ano, primeiroMes, ultimoMes);
        return;
    }
    escreve(insere, *paraAgrupadas(ordena(grupos), escala), 1, 12);
}

void ReceitasAgrupadas::preenche(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes,
                                 const std::function<const Agrupadas*()>& guardadas)
{
    if (1 <= primeiroMes && primeiroMes <= ultimoMes && ultimoMes <= 12) {
        // Prepared first, as without them: a database of an older schema fails before anything is read.
        FbStatement insere(tr, QStringLiteral("INSERT INTO ANEXO_RECEITA_MES (FICHA, FICHADEDUZ, ANO, MES, VAREC) "
                                              "VALUES (?, ?, ?, ?, ?)"));
        if (const Agrupadas* a = guardadas ? guardadas() : nullptr) {
            escreve(insere, *a, primeiroMes, ultimoMes);
            return;
        }
    }
    preenche(tr, ano, primeiroMes, ultimoMes);
}
