/*
 * Parses sum lists into signed line codes and writes their column totals into a target line of a
 * dataset. aplica takes its terms from termos and adds them all up before it edits the target, so
 * a target that is also a term contributes its old value. bemFormada ends codes by the same rule
 * as termos but rejects what termos skips.
 */
#include "annexes/engine/SomaDeLinhas.h"

#include "platform/ClientDataSet.h"
#include "platform/Money.h"

#include <vector>

namespace {

bool fimDeCodigo(QChar ch, LeituraSoma leitura)
{
    if (ch == QLatin1Char('+') || ch == QLatin1Char('-'))
        return true;
    return leitura == LeituraSoma::SoMais && (ch == QLatin1Char('*') || ch == QLatin1Char('/'));
}

} // namespace

QVector<SomaDeLinhas::Termo> SomaDeLinhas::termos(const QString& lista, LeituraSoma leitura)
{
    QVector<Termo> termos;
    QString digitos;
    for (const QChar ch : lista) {
        if (ch.isDigit()) {
            digitos.append(ch);
        } else if (fimDeCodigo(ch, leitura)) {
            const bool soma = ch == QLatin1Char('+');
            // Read SoMais, "22+23-42*" yields 22 alone; a sign with no digits before it yields no
            // term.
            if (!digitos.isEmpty() && (soma || leitura == LeituraSoma::Sinais))
                termos.append({digitos.toInt(), soma ? 1 : -1});
            digitos.clear();
        }
    }
    return termos;
}

bool SomaDeLinhas::bemFormada(const QString& lista, LeituraSoma leitura)
{
    bool temDigito = false;
    for (const QChar ch : lista) {
        if (ch.isDigit()) {
            temDigito = true;
        } else if (fimDeCodigo(ch, leitura) && temDigito) {
            temDigito = false;
        } else {
            return false;
        }
    }
    // Digits still pending mean a last code without its sign, so "22+23" fails.
    return !lista.isEmpty() && !temDigito;
}

void SomaDeLinhas::aplica(ClientDataSet& linhas, int alvo, const QString& lista, const QStringList& colunas,
                          const Escopo& escopo, LeituraSoma leitura)
{
    linhas.setFiltered(false);
    const DataField& codigo = linhas.field(QStringLiteral("CODIGO"));
    std::vector<DataField*> campos;
    for (const QString& c : colunas)
        campos.push_back(&linhas.field(c));
    const auto dentro = [&] { return !codigo.isNull() && (!escopo || escopo(linhas)); };

    std::vector<double> totais(campos.size(), 0.0);
    for (const Termo& t : termos(lista, leitura)) {
        // The lines are scanned once per term, so a code listed twice counts twice.
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            if (codigo.isNull() || codigo.asInteger() != t.codigo || !dentro())
                continue;
            for (size_t i = 0; i < campos.size(); ++i)
                totais[i] += t.sinal * campos[i]->asFloat();
        }
    }
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        if (codigo.isNull() || codigo.asInteger() != alvo || !dentro())
            continue;
        linhas.edit();
        for (size_t i = 0; i < campos.size(); ++i)
            campos[i]->setFloat(Money::round(totais[i], 2));
        linhas.post();
        return;
    }
}
