/*
 * Turns the rows of one stored statement into the blocks of the section, scanning the same dataset
 * again for each block that has data. Selections are predicates over the current row, read through
 * field references that follow the cursor. All scans share that cursor, so each starts again from
 * the first row, except the deposits loop, which continues from the match already found. Amounts
 * pass through as field texts, apart from the debt service, which is summed first.
 */
#include "export/xml/DividaFlutuante.h"

#include "export/xml/DemonstrativosRazao.h"
#include "export/xml/SecaoContasAnuais.h"
#include "platform/Decimal.h"

#include <functional>

namespace {

// The fields of the statement, found in any letter case.
struct Campos
{
    // References, not copies: one Campos serves every row, and it is valid only while the packet
    // holding the dataset lives.
    const DataField& grupo;
    const DataField& nome;
    const DataField& conta;
    const DataField& inicio;
    const DataField& inscrito;
    const DataField& pago;
};

using Selecao = std::function<bool(const Campos&)>;

// GRUPO as the number it holds, whatever the field's type; 0 when it holds none.
int grupo(const Campos& c)
{
    // " 2 " counts as 2, while a text such as "2.5" is no integer and gives 0, which no selection
    // accepts.
    return c.grupo.asString().trimmed().toInt();
}

Selecao restos(const QString& tipo)
{
    // tipo is captured by value because the selection outlives the argument. The whole name is
    // compared, so "PROCESSADOS" does not also pick "NÃO PROCESSADOS".
    return [tipo](const Campos& c) { return grupo(c) == 1 && c.nome.asString().toUpper() == tipo; };
}

Selecao contas(const char* prefixo)
{
    // Only the pointer is captured, so prefixo must outlive the selection, as a string literal
    // does. An account "212510300" counts under "21251".
    return
        [prefixo](const Campos& c) { return grupo(c) == 2 && c.conta.asString().startsWith(QLatin1String(prefixo)); };
}

const Selecao kDepositos = [](const Campos& c) { return grupo(c) == 3; };

// The movement of an item: the balance carried, the entries and the payments as FormataCampoXML
// writes money, and cancellations, which the statement does not keep, as zero.
void movimento(const SecaoContasAnuais& secao, const QString& inicio, const QString& inscrito, const QString& pago)
{
    secao.valor(QStringLiteral("saldoExercicioAnterior"), inicio);
    secao.valor(QStringLiteral("movimentoExercicioInscricao"), inscrito);
    secao.valor(QStringLiteral("movimentoExercicioPagamento"), pago);
    secao.folha(QStringLiteral("movimentoExercicioCancelamento"), QStringLiteral("0.00"));
}

void movimento(const SecaoContasAnuais& secao, const Campos& c)
{
    movimento(secao, c.inicio.asString(), c.inscrito.asString(), c.pago.asString());
}

// A block the statement never fills.
void nadaConsta(const SecaoContasAnuais& secao, const QString& bloco, const QString& item)
{
    secao.abre(bloco);
    secao.abre(item);
    secao.folha(QStringLiteral("descricao"), QStringLiteral("NADA CONSTA"));
    movimento(secao, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    secao.fecha();
    secao.fecha();
}

} // namespace

void DividaFlutuante::anexo17(const SecaoContasAnuais& secao)
{
    secao.abreSecao();
    LeitorPacote pacote = secao.pacote();
    // The section is already open here, so the justification stands inside it and the early return
    // has to close it.
    if (!pacote.carrega(DemonstrativosRazao::kDividaFlutuante)) {
        secao.justifica(QStringLiteral("NÃO CONTÉM RELATÓRIO"));
        secao.fecha();
        return;
    }

    ClientDataSet& dados = pacote.dados();
    const Campos c{dados.field(QStringLiteral("GRUPO")), dados.field(QStringLiteral("NOME2")),
                   dados.field(QStringLiteral("BALCO")), dados.field(QStringLiteral("INICIO")),
                   dados.field(QStringLiteral("INSCR")), dados.field(QStringLiteral("PAGO"))};
    // Moves to the first row of the selection in stored order; false at the end when there is none.
    const auto primeira = [&](const Selecao& selecao) {
        // On a match the cursor stays on that row, and the callers rely on this to write it
        // without searching again.
        for (dados.first(); !dados.eof(); dados.next())
            if (selecao(c))
                return true;
        return false;
    };

    secao.abre(secao.dados());

    secao.abre(QStringLiteral("restosPagarA17"));
    for (const auto& [elemento, tipo] : {std::pair{"restosPagarProcessadosA17", "PROCESSADOS"},
                                         std::pair{"restosPagarNaoProcessadosA17", "NÃO PROCESSADOS"}}) {
        // The type holds a non-ASCII letter and has to be decoded as UTF-8, unlike the plain
        // element names. A type without a row leaves out its own element, but the enclosing block
        // is still written.
        if (!primeira(restos(QString::fromUtf8(tipo))))
            continue;
        secao.abre(QLatin1String(elemento));
        secao.folha(QStringLiteral("exercicio"), secao.exercicio());
        movimento(secao, c);
        secao.fecha();
    }
    secao.fecha();

    secao.abre(QStringLiteral("servicoDividaPagarA17"));
    for (const auto& [elemento, prefixo] :
         {std::pair{"principalA17", "21251"}, std::pair{"jurosEncargosA17", "21261"}}) {
        // Summed exactly, as the amounts the statement keeps (four decimals).
        Decimal inicio(0, 4), inscrito(0, 4), pago(0, 4);
        const Selecao selecao = contas(prefixo);
        // Every matching row counts here, not just the first. Without a match the sums stay 0 and
        // the element is still written, unlike the unpaid commitments above.
        for (dados.first(); !dados.eof(); dados.next())
            if (selecao(c)) {
                // Each amount is brought to the scale of the sum before it is added, so 1.5 enters
                // as 1.5000.
                inicio = inicio + c.inicio.asDecimal().rescaled(4);
                inscrito = inscrito + c.inscrito.asDecimal().rescaled(4);
                pago = pago + c.pago.asDecimal().rescaled(4);
            }
        secao.abre(QLatin1String(elemento));
        // The sums go through textoCampo because movimento takes texts, as it does for amounts
        // read straight from a row.
        movimento(secao, SecaoContasAnuais::textoCampo(QVariant::fromValue(inicio)),
                  SecaoContasAnuais::textoCampo(QVariant::fromValue(inscrito)),
                  SecaoContasAnuais::textoCampo(QVariant::fromValue(pago)));
        secao.fecha();
    }
    secao.fecha();

    // The group is opened only once a deposit is known to exist. The loop then starts on that very
    // row without rewinding: groups 3, 2, 3 in stored order give two deposits.
    if (primeira(kDepositos)) {
        secao.abre(QStringLiteral("depositosA17"));
        for (; !dados.eof(); dados.next()) {
            if (!kDepositos(c))
                continue;
            secao.abre(QStringLiteral("depositoA17"));
            secao.folha(QStringLiteral("descricao"), c.nome.asString());
            movimento(secao, c);
            secao.fecha();
        }
        secao.fecha();
    }

    nadaConsta(secao, QStringLiteral("debitosTesourariaA17"), QStringLiteral("debitoTesourariaA17"));
    nadaConsta(secao, QStringLiteral("outrosA17"), QStringLiteral("outroA17"));

    // Closes the data group, then the section.
    secao.fecha();
    secao.fecha();
}
