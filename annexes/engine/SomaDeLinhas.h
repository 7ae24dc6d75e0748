#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class ClientDataSet;

// How a sum list is read. Sinais: "+" adds the code before it and "-" subtracts it. SoMais, the
// expense sums of the education annex: only a code followed by "+" adds; "-", "*" and "/" end a code
// that adds nothing.
enum class LeituraSoma { Sinais, SoMais };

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
    // code written without its sign does not count; codes compare as numbers ("01" is line 1). Any
    // other character is skipped. Read SoMais, the codes that add nothing are left out.
    static QVector<Termo> termos(const QString& lista, LeituraSoma leitura = LeituraSoma::Sinais);
    // Whether a catalogue's list holds only codes each followed by a sign of its reading ("+" and "-";
    // also "*" and "/" read SoMais): what the catalogues' tests check of every list, since the reading
    // skips anything else without a word.
    static bool bemFormada(const QString& lista, LeituraSoma leitura = LeituraSoma::Sinais);

    // Which lines a sum sees (a section, a pass); null: every line.
    using Escopo = std::function<bool(const ClientDataSet&)>;

    // Writes into the first line whose CODIGO is `alvo` the signed sum, column by column, of the lines
    // the list names, each total rounded to 2 decimals. A code without a line adds 0; a code carried by
    // two lines adds both; without a target line nothing is written. Only lines within `escopo` count,
    // as terms and as the target. The dataset's filter is cleared.
    static void aplica(ClientDataSet& linhas, int alvo, const QString& lista, const QStringList& colunas,
                       const Escopo& escopo = {}, LeituraSoma leitura = LeituraSoma::Sinais);
};
