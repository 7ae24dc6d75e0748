/*
 * Copies a stored statement into a grid of eight line elements with seventeen amounts each. Two
 * fixed tables drive it: the line keys serve both as search values and as element names, and the
 * column table pairs each output element with its source field. The section is opened first, then
 * the packet is loaded, its fields are resolved, and the lines are written in table order.
 */
#include "export/xml/MutacoesPatrimonio.h"

#include "export/xml/SecaoContasAnuais.h"

const std::vector<QString>& MutacoesPatrimonio::linhas()
{
    static const std::vector<QString> l = {
        QStringLiteral("capitalSocialA19"),        QStringLiteral("adiantamentoAumentoCapitalA19"),
        QStringLiteral("reservaCapitalA19"),       QStringLiteral("ajustesAvaliacaoPatrimonialA19"),
        QStringLiteral("reservasLucrosA19"),       QStringLiteral("demaisReservasA19"),
        QStringLiteral("resultadosAcumuladosA19"), QStringLiteral("acoesTesourariaA19"),
    };
    return l;
}

const std::vector<MutacoesPatrimonio::Coluna>& MutacoesPatrimonio::colunas()
{
    // The order here is the order of output, and anexo19 relies on the position: entry i of this
    // table and entry i of its field list belong together.
    static const std::vector<Coluna> c = {
        {"saldoInicialExercicioAnterior", "SaldoInicialExercAnt"},
        {"ajustesExerciciosAnterioresAnterior", "AjustesExercAntAnt"},
        {"aumentoCapitalAnterior", "AumentoCapitalAnt"},
        {"resgateAcoesAnterior", "ResgateAcoesAnt"},
        {"jurosCapitalProprioAnterior", "JurosCapitalProprioAnt"},
        {"resultadoExercicioAnterior", "ResultadoExercAnt"},
        {"ajustesAvaliacaoPatrimonialAnterior", "AjustesAvaliacaoPatAnt"},
        {"constituicaoReservasAnterior", "ConstituicaoReservasAnt"},
        {"dividendosDistribuirAnterior", "DividendosDistribuirAnt"},
        {"ajustesExerciciosAnterioresAtual", "AjustesExercAntAtual"},
        {"aumentoCapitalAtual", "AumentoCapitalAtual"},
        {"resgateAcoesAtual", "ResgateAcoesAtual"},
        {"jurosCapitalProprioAtual", "JurosCapitalProprioAtual"},
        {"resultadoExercicioAtual", "ResultadoExercAtual"},
        {"ajustesAvaliacaoPatrimonialAtual", "AjustesAvaliacaoPatAtual"},
        {"constituicaoReservasAtual", "ConstituicaoReservasAtual"},
        {"dividendosDistribuirAtual", "DividendosDistribuirAtual"},
    };
    return c;
}

void MutacoesPatrimonio::anexo19(const SecaoContasAnuais& secao)
{
    secao.abreSecao();
    LeitorPacote pacote = secao.pacote();
    // The section is already open here, so this path writes the justification inside it and closes
    // just that one element.
    if (!pacote.carrega(kAnexo19)) {
        secao.justifica(QStringLiteral("NÃO CONTÉM RELATÓRIO"));
        secao.fecha();
        return;
    }

    // Every field is looked up before anything is written: a packet without one ends the document.
    std::vector<const DataField*> campos;
    // The pointers refer to the fields of the reader's dataset, so asString() gives the value of
    // the row localiza last moved to. They depend on pacote staying loaded until the last line is
    // written.
    for (const Coluna& c : colunas())
        campos.push_back(&pacote.dados().field(QLatin1String(c.campo)));

    secao.abre(secao.dados());
    for (const QString& linha : linhas()) {
        // A line the packet lacks is zero, never the amounts of the row the reader stands on.
        const bool achada = pacote.localiza(QStringLiteral("CAMPO"), {linha});
        secao.abre(linha);
        // A missing line still gets all its elements, each passed an empty text in place of an
        // amount.
        for (size_t i = 0; i < campos.size(); ++i)
            secao.valor(QLatin1String(colunas()[i].elemento), achada ? campos[i]->asString() : QString());
        secao.fecha();
    }
    // These two calls close the data element and then the section.
    secao.fecha();
    secao.fecha();
}
