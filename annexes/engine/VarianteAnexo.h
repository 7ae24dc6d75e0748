#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <iterator>

struct ContextoCatalogo;

// The variant of an annex a run builds: the exercise year and the layout, national or a state
// court's. Every choice an annex makes by year, layout or state is one lookup of this value in a
// table of editions (edicaoDe), never a comparison of its own.
struct VarianteAnexo
{
    int ano = 0;
    QString uf{}; // the state whose court's layout is built; empty: the national layout
    // The form of the state court's layout as the parameters keep it: "N", or "X" (a second form
    // some courts keep); empty for the national layout.
    QString forma{};

    static VarianteAnexo de(const ContextoCatalogo& contexto);
    // `layout` as the parameters keep it: "S" is the national layout, anything else the state's.
    static VarianteAnexo de(int ano, const QString& layout, const QString& uf);
    // The national layout of a year: for the choices that go by the year alone.
    static VarianteAnexo doAno(int ano)
    {
        VarianteAnexo v;
        v.ano = ano;
        return v;
    }

    // The state the municipality is in, whatever layout the run builds: for what a state's court asks
    // of its municipalities in every layout (a state's older revenue codes in the national statement,
    // a switch its court keeps). A table looks it up by the state's rows ("RS"); no form is named.
    static VarianteAnexo doEstado(int ano, const QString& uf)
    {
        VarianteAnexo v;
        v.ano = ano;
        v.uf = uf.trimmed().toUpper();
        return v;
    }

    // Neither a state nor a state court's form named: the national layout.
    bool nacional() const { return uf.isEmpty() && forma.isEmpty(); }
};

// The layouts an edition covers: every layout, the national one, every state court's, one state
// court's (its two letters, "SP"), one form of it ("SP/X") or one form of every state court's
// ("E/X").
namespace layouts {
inline constexpr const char* kTodos = "*";
inline constexpr const char* kNacional = "N";
inline constexpr const char* kEstaduais = "E";
} // namespace layouts

// The years an edition covers: from `de` to `ate`, both included.
inline constexpr int kSemFim = 9999;

// One edition of a table: what the runs of the years [de, ate] in `layout` build.
template <class T> struct Edicao
{
    int de = 0;
    int ate = kSemFim;
    const char* layout = layouts::kTodos;
    T valor{};

    bool cobre(const VarianteAnexo& v) const
    {
        if (v.ano < de || v.ano > ate)
            return false;
        const QLatin1String l(layout);
        if (l == QLatin1String(layouts::kTodos))
            return true;
        if (l == QLatin1String(layouts::kNacional))
            return v.nacional();
        if (l == QLatin1String(layouts::kEstaduais))
            return !v.nacional();
        if (v.nacional())
            return false;
        const char* barra = std::strchr(layout, '/');
        if (!barra)
            return v.uf == l;
        const QLatin1String estado(layout, barra);
        if (estado != QLatin1String(layouts::kEstaduais) && v.uf != estado)
            return false;
        return v.forma == QLatin1String(barra + 1);
    }

    // "2021 a 2022 RO", "2022 SP": the years and layout it covers, as a message names it.
    QString nome() const
    {
        const QString anos = ate == de        ? QString::number(de)
                             : ate == kSemFim ? QStringLiteral("%1 em diante").arg(de)
                                              : QStringLiteral("%1 a %2").arg(de).arg(ate);
        return anos + QLatin1Char(' ') + QLatin1String(layout);
    }
};

// The value of the first edition of `tabela` that covers `v`, or null when none does: a table lists
// the particular editions before the general ones.
template <class Tabela>
auto edicaoDe(const VarianteAnexo& v, const Tabela& tabela) -> decltype(&std::begin(tabela)->valor)
{
    for (const auto& e : tabela) {
        if (e.cobre(v))
            return &e.valor;
    }
    return nullptr;
}

// The variants a table of editions builds: one for each year and layout of its rows. A row from year 0
// counts from the first year any row starts at, a row without an end up to its first year (or the
// last year any row ends at). A state court's row builds that state's form "N" ("SP"), or the form
// it names ("SP/X"); a row of every state court's ("E") builds the form of a state named "E", which
// only rows of every state court's cover.
template <class Tabela> QVector<VarianteAnexo> variantesDasEdicoes(const Tabela& edicoes)
{
    int primeiro = kSemFim;
    int ultimo = 0;
    for (const auto& e : edicoes) {
        if (e.de > 0)
            primeiro = std::min(primeiro, e.de);
        ultimo = std::max(ultimo, e.ate == kSemFim ? e.de : e.ate);
    }
    QVector<VarianteAnexo> variantes;
    for (const auto& e : edicoes) {
        const QString layout = QLatin1String(e.layout);
        VarianteAnexo v;
        if (layout != QLatin1String(layouts::kTodos) && layout != QLatin1String(layouts::kNacional)) {
            const qsizetype barra = layout.indexOf(QLatin1Char('/'));
            v.uf = barra < 0 ? layout : layout.left(barra);
            v.forma = barra < 0 ? QStringLiteral("N") : layout.mid(barra + 1);
        }
        const int ate = e.ate == kSemFim ? std::max(e.de, ultimo) : e.ate;
        for (int ano = std::max(e.de, primeiro); ano <= ate; ++ano) {
            v.ano = ano;
            variantes << v;
        }
    }
    return variantes;
}

// The variants of `variantes` that no row of `tabela` covers, each as a problem of the table named
// `nome` ("kListagens: nenhuma linha para 2023 (nacional)"): a table read by year or layout beside an
// annex's table of editions, which a new edition could otherwise leave behind unnoticed.
template <class Tabela>
QStringList variantesSemLinha(const QString& nome, const QVector<VarianteAnexo>& variantes, const Tabela& tabela)
{
    QStringList p;
    for (const VarianteAnexo& v : variantes) {
        if (edicaoDe(v, tabela))
            continue;
        const QString layout = v.nacional()
                                   ? QStringLiteral("nacional")
                                   : v.uf + (v.forma == QLatin1String("N") ? QString() : QLatin1Char('/') + v.forma);
        const QString problema = QStringLiteral("%1: nenhuma linha para %2 (%3)").arg(nome).arg(v.ano).arg(layout);
        if (!p.contains(problema))
            p << problema;
    }
    return p;
}
