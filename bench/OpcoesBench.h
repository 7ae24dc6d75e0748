#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <vector>

// One option a benchmark takes: its name with the dashes ("--runs"), and what follows it. A switch
// takes no value; a number is checked against its bounds, so that a mistyped value stops the
// benchmark instead of changing what it measures.
struct OpcaoBench
{
    enum Tipo { Chave, Texto, Inteiro, Real };
    QString nome;
    Tipo tipo = Chave;
    double minimo = std::numeric_limits<double>::lowest();
    double maximo = std::numeric_limits<double>::max();
    // How the value is shown in the list of options ("N", "F", "<caixa>").
    QString valor = {};
};

// What a benchmark's command line said: the one argument that is no option (the folder), when given, the switches given
// and the values of the options given (the last one when an option was repeated). `erro` is empty when the whole line
// was understood; otherwise it says what was not, and nothing else is to be used.
struct OpcoesLidas
{
    QString argumento;
    QSet<QString> chaves;
    QHash<QString, QString> valores;
    QString erro;

    bool tem(const QString& nome) const { return chaves.contains(nome) || valores.contains(nome); }
    QString valor(const QString& nome, const QString& padrao = {}) const { return valores.value(nome, padrao); }
};

// The values a numeric option takes, as the refusal of another one says them: "de 1 a 6", "a partir de 1".
inline QString faixa(const OpcaoBench& o)
{
    const QString tipo = o.tipo == OpcaoBench::Inteiro ? QStringLiteral("um inteiro") : QStringLiteral("um número");
    const bool comMinimo = o.minimo > std::numeric_limits<double>::lowest();
    const bool comMaximo = o.maximo < std::numeric_limits<double>::max();
    if (comMinimo && comMaximo)
        return tipo + QStringLiteral(" de %1 a %2").arg(o.minimo).arg(o.maximo);
    if (comMinimo)
        return tipo + QStringLiteral(" a partir de %1").arg(o.minimo);
    return tipo;
}

// The options of `aceitas`, as the usage line shows them: "--scale F --runs N --plans".
inline QString listaDeOpcoes(const std::vector<OpcaoBench>& aceitas)
{
    QStringList partes;
    for (const OpcaoBench& o : aceitas)
        partes << (o.tipo == OpcaoBench::Chave ? o.nome : o.nome + QLatin1Char(' ') + o.valor);
    return partes.join(QLatin1Char(' '));
}

// Reads `args` (the program's arguments after its name) against the options the benchmark takes.
// An option that takes a value is given as "--opt value" or "--opt=value"; a switch as "--opt". At
// most one argument that is no option (a benchmark's folder). Anything else (an unknown option, a switch given
// a value, an option without its value, a value that is no number of the option's range, a second
// folder) fills `erro` with what is wrong.
inline OpcoesLidas leOpcoes(const QStringList& args, const std::vector<OpcaoBench>& aceitas)
{
    OpcoesLidas lidas;
    const auto falha = [&lidas](const QString& erro) {
        lidas.erro = erro;
        return lidas;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            if (!lidas.argumento.isEmpty())
                return falha(QStringLiteral("argumento a mais: \"%1\" (já há \"%2\")").arg(a, lidas.argumento));
            lidas.argumento = a;
            continue;
        }
        const qsizetype igual = a.indexOf(QLatin1Char('='));
        const QString nome = igual < 0 ? a : a.left(igual);
        const auto opcao =
            std::find_if(aceitas.cbegin(), aceitas.cend(), [&nome](const OpcaoBench& o) { return o.nome == nome; });
        if (opcao == aceitas.cend())
            return falha(QStringLiteral("opção desconhecida: \"%1\"").arg(a));
        if (opcao->tipo == OpcaoBench::Chave) {
            if (igual >= 0)
                return falha(QStringLiteral("a opção %1 não leva valor: \"%2\"").arg(nome, a));
            lidas.chaves.insert(nome);
            continue;
        }
        QString valor;
        if (igual >= 0)
            valor = a.mid(igual + 1);
        else if (i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1String("--")))
            valor = args.at(++i);
        if (valor.isEmpty())
            return falha(QStringLiteral("a opção %1 precisa de um valor (%1 %2 ou %1=%2)").arg(nome, opcao->valor));
        if (opcao->tipo != OpcaoBench::Texto) {
            bool ok = false;
            const double numero =
                opcao->tipo == OpcaoBench::Inteiro ? double(valor.toLongLong(&ok)) : valor.toDouble(&ok);
            if (!ok || numero < opcao->minimo || numero > opcao->maximo)
                return falha(QStringLiteral("valor inválido para %1: \"%2\" (%3)").arg(nome, valor, faixa(*opcao)));
        }
        lidas.valores.insert(nome, valor);
    }
    return lidas;
}
