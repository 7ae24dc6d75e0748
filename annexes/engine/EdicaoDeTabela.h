#pragma once

#include "annexes/engine/Guardado.h"
#include "annexes/engine/LinhaAnexo.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <optional>
#include <utility>

// One change an edition makes to the rows of the edition it follows, by the row's code.
template <class T> struct Mudanca
{
    enum Acao {
        Troca,      // the row `codigo` takes `valor`
        InsereApos, // a new row `codigo` with `valor` right after the row `apos`
        Acrescenta, // a new row `codigo` with `valor` after the last row
        Retira,     // the row `codigo` leaves the table
        Desloca,    // the rows of codes `codigo` to `ate` take their code plus `passos`, in their places
    };
    Acao acao = Troca;
    int codigo = 0;
    T valor{};
    int apos = 0;
    int ate = 0;
    int passos = 0;

    static Mudanca troca(int codigo, T valor) { return {Troca, codigo, std::move(valor), 0}; }
    static Mudanca insereApos(int apos, int codigo, T valor) { return {InsereApos, codigo, std::move(valor), apos}; }
    static Mudanca acrescenta(int codigo, T valor) { return {Acrescenta, codigo, std::move(valor), 0}; }
    static Mudanca retira(int codigo) { return {Retira, codigo, T{}, 0}; }
    // A renumbering: "the lines from 85 on, two codes further" is desloca(85, 102, 2).
    static Mudanca desloca(int de, int ate, int passos) { return {Desloca, de, T{}, 0, ate, passos}; }
};

// A table of an annex's edition (its lines, the data of its statements) written the way the manuals
// change it: the first edition lists its rows, each later one names the edition it follows and what
// it changes ("2022 is 2021 with these codes"). Rows are keyed by a code unique in the table (a line's
// code); their order is the order they are listed and inserted in.
//
// An edition holds the address of the one it follows: both live as long as the program (constants at
// namespace scope of one source, defined in the order they follow each other).
template <class T> class EdicaoDeTabela
{
public:
    using Linha = std::pair<int, T>;

    // The first edition of a table: its rows in order.
    EdicaoDeTabela(std::initializer_list<Linha> linhas) : m_linhas(linhas) {}
    // A first edition whose rows are worked out from another table's (an annex's intra-budget lines,
    // copies of its main ones).
    explicit EdicaoDeTabela(const QVector<Linha>& linhas) : m_linhas(linhas) {}
    // The same, worked out from `origem`'s rows: its problems are origem's too, so that a walk of the
    // editions that reaches this table checks the one it was worked out from.
    EdicaoDeTabela(const QVector<Linha>& linhas, const EdicaoDeTabela& origem) : m_origem(&origem), m_linhas(linhas) {}
    // The edition that is `base` with `mudancas` applied in their order.
    EdicaoDeTabela(const EdicaoDeTabela& base, std::initializer_list<Mudanca<T>> mudancas)
        : m_base(&base), m_mudancas(mudancas)
    {
    }

    // Every row of the edition, in order. Worked out the first time it is asked for and kept: the
    // catalogues ask for their rows, or a row by its code, once for each line.
    QVector<Linha> linhas() const
    {
        return m_feitas.valor([this] {
            QVector<Linha> l = m_base ? m_base->linhas() : m_linhas;
            for (const Mudanca<T>& m : m_mudancas)
                aplica(l, m);
            return l;
        });
    }

    // The value of the row `codigo`, or nothing when the edition has no such row.
    std::optional<T> valor(int codigo) const
    {
        for (const Linha& l : linhas())
            if (l.first == codigo)
                return l.second;
        return std::nullopt;
    }

    // The changes of this edition and those it follows that do not fit the rows they are applied to:
    // a row changed or removed that is not there, a row inserted after one that is not there, a code
    // inserted twice. Empty for a sound table; the annex's tests ask it of every edition.
    QStringList problemas() const
    {
        QStringList p = m_base ? m_base->problemas() : m_origem ? m_origem->problemas() : QStringList();
        QVector<Linha> l = m_base ? m_base->linhas() : m_linhas;
        if (!m_base) {
            for (int i = 0; i < l.size(); ++i)
                if (posicao(l.mid(0, i), l.at(i).first) >= 0)
                    p << QStringLiteral("código %1 repetido").arg(l.at(i).first);
        }
        for (const Mudanca<T>& m : m_mudancas) {
            const bool existe = posicao(l, m.codigo) >= 0;
            switch (m.acao) {
            case Mudanca<T>::Troca:
            case Mudanca<T>::Retira:
                if (!existe)
                    p << QStringLiteral("código %1 não existe para mudar").arg(m.codigo);
                break;
            case Mudanca<T>::InsereApos:
                if (posicao(l, m.apos) < 0)
                    p << QStringLiteral("código %1 não existe para inserir %2 depois").arg(m.apos).arg(m.codigo);
                Q_FALLTHROUGH();
            case Mudanca<T>::Acrescenta:
                if (existe)
                    p << QStringLiteral("código %1 inserido de novo").arg(m.codigo);
                break;
            case Mudanca<T>::Desloca:
                if (const QString nao = deslocaNaoCabe(l, m); !nao.isEmpty())
                    p << nao;
                break;
            }
            aplica(l, m);
        }
        return p;
    }

private:
    static int posicao(const QVector<Linha>& l, int codigo)
    {
        for (int i = 0; i < l.size(); ++i)
            if (l.at(i).first == codigo)
                return i;
        return -1;
    }

    static bool deslocada(const Mudanca<T>& m, int codigo) { return codigo >= m.codigo && codigo <= m.ate; }

    // Why a renumbering does not fit the rows: no row to move, or a row moved onto the code of one
    // that stays. Empty where it fits.
    static QString deslocaNaoCabe(const QVector<Linha>& l, const Mudanca<T>& m)
    {
        bool alguma = false;
        for (const Linha& x : l) {
            if (!deslocada(m, x.first))
                continue;
            alguma = true;
            const int para = x.first + m.passos;
            const int i = posicao(l, para);
            if (i >= 0 && !deslocada(m, para))
                return QStringLiteral("código %1 deslocado para %2, que já existe").arg(x.first).arg(para);
        }
        if (!alguma)
            return QStringLiteral("nenhum código de %1 a %2 para deslocar").arg(m.codigo).arg(m.ate);
        return {};
    }

    // A change that does not fit (problemas) changes nothing.
    static void aplica(QVector<Linha>& l, const Mudanca<T>& m)
    {
        const int i = posicao(l, m.codigo);
        switch (m.acao) {
        case Mudanca<T>::Troca:
            if (i >= 0)
                l[i].second = m.valor;
            break;
        case Mudanca<T>::Retira:
            if (i >= 0)
                l.remove(i);
            break;
        case Mudanca<T>::InsereApos: {
            const int apos = posicao(l, m.apos);
            if (i < 0 && apos >= 0)
                l.insert(apos + 1, Linha(m.codigo, m.valor));
            break;
        }
        case Mudanca<T>::Acrescenta:
            if (i < 0)
                l.append(Linha(m.codigo, m.valor));
            break;
        case Mudanca<T>::Desloca:
            if (deslocaNaoCabe(l, m).isEmpty())
                for (Linha& x : l)
                    if (deslocada(m, x.first))
                        x.first += m.passos;
            break;
        }
    }

    const EdicaoDeTabela* m_base = nullptr;
    const EdicaoDeTabela* m_origem = nullptr;
    QVector<Linha> m_linhas;
    QVector<Mudanca<T>> m_mudancas;
    // The rows worked out (a copy of the table starts without them).
    Guardado<QVector<Linha>> m_feitas;
};

// Collects the problems of an annex's tables into `lista`, each named after its table:
// `de("kLinhas2022", kLinhas2022.problemas())`, what an annex's problemasDasEdicoes() lists. An annex
// that walks its table of editions names each table it reaches by the edition (`de(nome, tabela)`): a
// table shared by several editions is asked once, and none is left out by not being listed.
class ProblemasDasTabelas
{
public:
    explicit ProblemasDasTabelas(QStringList& lista) : m_lista(lista) {}
    void operator()(const char* tabela, const QStringList& problemas) const
    {
        (*this)(QLatin1String(tabela), problemas);
    }
    void operator()(const QString& tabela, const QStringList& problemas) const
    {
        for (const QString& x : problemas)
            m_lista << tabela + QStringLiteral(": ") + x;
    }
    // The problems of `tabela` (none for a null one), the first time it is met.
    template <class T> void operator()(const QString& nome, const EdicaoDeTabela<T>* tabela)
    {
        if (!tabela || m_vistas.contains(tabela))
            return;
        m_vistas << tabela;
        (*this)(nome, tabela->problemas());
    }

private:
    QStringList& m_lista;
    QVector<const void*> m_vistas;
};

// A line of a catalogue as its table lists it: everything but the code, which is the row's key.
struct LinhaDeclarada
{
    QVector<int> niveis;
    QString filtro;
    QString tipoImpressao;
    QString descricao;
    QString tipoRelatorio;
};

// The lines of an edition of a line table, each with its row's code and its text as `texto` gives it
// (a catalogue fills the year and the period into its captions there).
template <class Texto> QVector<LinhaAnexo> linhasDaEdicao(const EdicaoDeTabela<LinhaDeclarada>& edicao, Texto texto)
{
    QVector<LinhaAnexo> linhas;
    for (const auto& [codigo, d] : edicao.linhas()) {
        LinhaAnexo l;
        l.niveis = d.niveis;
        l.codigo = codigo;
        l.descricao = texto(d.descricao);
        l.filtro = d.filtro;
        l.tipoRelatorio = d.tipoRelatorio;
        l.tipoImpressao = d.tipoImpressao;
        linhas << l;
    }
    return linhas;
}
