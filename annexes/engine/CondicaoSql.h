#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <memory>

// A line's condition as the catalogue writes it into a WHERE clause ("AND (Y.CODRE LIKE '111%')",
// "Y.CATEC_STN LIKE '4.6%' AND NOT (... AND COALESCE(D.SUBFUNCAO, '') IN ('841', '842'))"),
// evaluated in memory over one row's columns the way Firebird evaluates it: LIKE with '%' and '_',
// '=' and '<>' ignoring trailing blanks, IN, COALESCE, NOT, AND, OR and parentheses, under SQL's
// three-valued logic (a null makes a comparison unknown, and a row passes only when the whole is
// true). A leading AND is part of how the catalogue joins conditions and is skipped; an empty
// condition takes every row.
//
// Anything outside that language makes the text invalid (valida() false): the caller then runs the
// statement itself rather than guess.
class CondicaoSql
{
public:
    explicit CondicaoSql(const QString& texto);
    ~CondicaoSql();
    CondicaoSql(CondicaoSql&&) noexcept;
    CondicaoSql& operator=(CondicaoSql&&) noexcept;

    bool valida() const { return m_valida; }
    // The columns the condition reads, upper case as written with their alias ("Y.CODRE").
    const QStringList& colunas() const { return m_colunas; }

    // A column's value by its upper-case name (an invalid or null QVariant for null).
    using Coluna = std::function<QVariant(const QString& nome)>;
    // Whether the row passes: the condition is true (not false, not unknown). False when invalid.
    bool satisfaz(const Coluna& coluna) const;

    // LIKE with '%' (any run) and '_' (one character), without escapes, over the value as stored.
    static bool like(QStringView valor, QStringView mascara);
    // Text as '=' compares it: trailing blanks do not count (regras::semBrancosFinais).
    static QStringView semBrancos(const QString& s);

    struct No;

private:
    std::unique_ptr<No> m_raiz;
    QStringList m_colunas;
    bool m_valida = false;
};
