#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class ClientDataSet;

// The sum lists of the annex catalogues: "22+23-42-" is line 22 plus line 23 minus line 42.
class SomaDeLinhas
{
public:
    // One term: a line code and its sign (+1 or -1).
    struct Termo
    {
        int codigo = 0;
        int sinal = 1;
        friend bool operator==(const Termo& a, const Termo& b) { return a.codigo == b.codigo && a.sinal == b.sinal; }
    };

    // A code in digits followed by its sign, repeated. Digits after the last sign are ignored, so a last
    // code written without its sign does not count; codes compare as numbers ("01" is line 1).
    static QVector<Termo> termos(const QString& lista);

    // Which lines a sum sees (a section, a pass); null: every line.
    using Escopo = std::function<bool(const ClientDataSet&)>;

    // Writes into the first line whose CODIGO is `alvo` the signed sum, column by column, of the lines
    // the list names, each total rounded to 2 decimals. A code without a line adds 0; a code carried by
    // two lines adds both; without a target line nothing is written. Only lines within `escopo` count,
    // as terms and as the target. The dataset's filter is cleared.
    static void aplica(ClientDataSet& linhas, int alvo, const QString& lista, const QStringList& colunas,
                       const Escopo& escopo = {});
};
