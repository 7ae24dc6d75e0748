/*
 * Turns raw column values of commitments, liquidations and payments into the codes and fixed-width
 * texts of annex 14. The functions keep no state between calls and each result depends only on the
 * arguments and the constant tables here. Most are small mappings in which an unrecognised value
 * falls to a default code instead of failing. documentoFiscal is the exception in size: it settles
 * number, series, key and type together, and its steps depend on their order.
 */
#include "export/text/RegrasAnexo14.h"

#include "annexes/engine/VarianteAnexo.h"
#include "app/FuncoesTexto.h"
#include "export/text/CourtTextFormat.h"

namespace {

// The court's layout took effect for commitments after this day.
const QDate kInicioReciboAnexo38(2016, 8, 7);

// A null column becomes an empty text, so it adds nothing when joined with others and matches no
// code.
QString textoDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The width of a cancellation's budget unit, by the commitment's year.
const Edicao<int> kLarguraUnidadeA14[] = {
    {0, 2019, layouts::kTodos, 6},
    {2020, kSemFim, layouts::kTodos, 5},
};

} // namespace

QString RegrasAnexo14::tipoProcedimento(const QString& licit, const QString& tpem, const QString& carona)
{
    // A text naming two modalities takes the first of this list.
    static const struct
    {
        // Some entries are stems: "LEIL" and "ELETR" stop before the accented letter, so "LEILÃO"
        // and "LEILAO" both match.
        const char16_t* palavra;
        const char16_t* codigo;
    } palavras[] = {
        {u"CONCOR", u"1"},     {u"TOMADA", u"2"}, {u"CONVITE", u"3"},          {u"CONCURSO", u"4"},  {u"LEIL", u"5"},
        {u"PRESENCIAL", u"6"}, {u"ELETR", u"7"},  {u"INEXIGIBILIDADE", u"37"}, {u"DISPENSA", u"36"}, {u"OUTRO", u"42"},
    };
    QString codigo = QStringLiteral("0");
    // Upper case makes the search case-insensitive. "Dispensa/Inexigibilidade" contains two words
    // and gives 37, because that entry comes before the one for 36.
    const QString texto = licit.trimmed().toUpper();
    for (const auto& p : palavras) {
        if (texto.contains(QStringView(p.palavra))) {
            codigo = QString::fromUtf16(p.codigo);
            break;
        }
    }
    // The two flags override the modality found in the text, and the later one wins: "Pregão
    // Eletrônico" gives 7, with "AD" it becomes 39, and with "S" as well it ends as 34.
    if (tpem.trimmed() == QLatin1String("AD"))
        codigo = QStringLiteral("39");
    if (carona.trimmed() == QLatin1String("S"))
        codigo = QStringLiteral("34");
    return codigo;
}

bool RegrasAnexo14::exigeReciboAnexo38(const QDate& dataEmpenho, const QString& tipoProcedimento)
{
    // The comparison is strict: a commitment of 7 August 2016 is exempt and one of 8 August is
    // not. Codes 39 and 42 fall outside the limit, while "0", the code for no recognised modality,
    // falls inside it.
    return dataEmpenho.isValid() && dataEmpenho > kInicioReciboAnexo38 && tipoProcedimento.toInt() < 38;
}

QString RegrasAnexo14::tipoEmpenho(const QString& tpem)
{
    // The codes do not follow the order of the tests: "GL" is 2 and "ES" is 3. The match is
    // case-sensitive.
    const QString t = tpem.trimmed();
    if (t == QLatin1String("OR"))
        return QStringLiteral("1");
    if (t == QLatin1String("ES"))
        return QStringLiteral("3");
    if (t == QLatin1String("GL"))
        return QStringLiteral("2");
    return QStringLiteral("O");
}

QString RegrasAnexo14::tipoFornecedor(const QString& codtip)
{
    // The leading zero counts: "01" gives 1 and "02" gives 0, but a plain "1" falls to 9.
    const QString t = codtip.trimmed();
    if (t == QLatin1String("01"))
        return QStringLiteral("1");
    if (t == QLatin1String("02"))
        return QStringLiteral("0");
    return QStringLiteral("9");
}

QString RegrasAnexo14::unidadeAnulacao(const QString& codlo, int anoEmpenho)
{
    // The lookup result is dereferenced without a test, so the ranges in the table must cover the
    // years without a gap. A commitment of 2019 takes width 6, one of 2020 takes 5.
    return formataTextoDireita(codlo, *edicaoDe(VarianteAnexo::doAno(anoEmpenho), kLarguraUnidadeA14));
}

QString RegrasAnexo14::documentoLiquidacao(const QString& numsubJuv, const QVariant& pkemp, const QVariant& nempg,
                                           const QVariant& numsub)
{
    if (!numsubJuv.trimmed().isEmpty())
        return completaZeros(numsubJuv.trimmed(), 15);
    // The three parts are joined with no separator or padding: 123, 45 and 1 give "123451". This
    // form is used only when numsubJuv is blank.
    return (textoDe(pkemp) + textoDe(nempg) + textoDe(numsub)).trimmed();
}

bool RegrasAnexo14::liquidacaoSemNota(const QString& tipoNota)
{
    // The whole text must match, with no trimming or case folding here. "FOLHA DE PAGAMEN" is cut
    // at 16 characters and must stay so, as the full word would no longer match.
    static const QStringList tipos = {QStringLiteral("OUTROS"), QStringLiteral("CONTRATO"),
                                      QStringLiteral("BILHETE PASSAGEM"), QStringLiteral("FOLHA DE PAGAMEN"),
                                      QStringLiteral("DIÁRIA")};
    return tipos.contains(tipoNota);
}

QString RegrasAnexo14::tipoDocumentoSemNota(const QString& tipoNota)
{
    if (tipoNota == QLatin1String("FOLHA DE PAGAMEN"))
        return QStringLiteral("039");
    if (tipoNota == QLatin1String("BILHETE PASSAGEM"))
        return QStringLiteral("011");
    // Covers the other kinds of liquidacaoSemNota ("OUTROS", "CONTRATO", "DIÁRIA") and also any
    // text outside that list.
    return QStringLiteral("041");
}

RegrasAnexo14::DocumentoFiscal RegrasAnexo14::documentoFiscal(const QString& nota, const QString& serie,
                                                              const QString& nfe, const QString& nfeAnt,
                                                              const QString& doc)
{
    DocumentoFiscal d;
    // Points are removed before the cut, so they do not use up any of the nine rightmost
    // characters that are kept. The validity test then runs on the formatted number, the same text
    // that goes into the result.
    d.numero = formataValor(direita(removePontos(nota), 9), 9);
    d.numeroInvalido = temCaracterInvalido(d.numero);
    d.serie = formataTexto(serie.trimmed(), 3);
    // The digits of nfeAnt come first and nfe is the fallback. This choice holds only for a note
    // without a series, since the series branch below replaces the key with nfe.
    d.chave = soNumeros(nfeAnt);
    if (d.chave.isEmpty())
        d.chave = soNumeros(nfe);

    // An invoice with a series is an electronic one: its key is the newer column's, and a key of
    // 44 characters makes it an NF-e.
    if (!d.serie.trimmed().isEmpty()) {
        d.chave = formataValor(nfe.trimmed(), 44);
        if (d.chave.trimmed().size() == 44)
            d.tipo = QStringLiteral("030");
    }
    // Brings the key of a note without a series to the same width of 44; for one with a series the
    // formatting is simply applied again.
    d.chave = formataValor(d.chave, 44);

    // The liquidation's kind decides over the key; the tests are case-sensitive, as the kinds are
    // typed in upper case.
    if (doc.contains(QLatin1String("RECIBO")))
        d.tipo = QStringLiteral("038");
    else if (doc.contains(QLatin1String("BILHETE")))
        d.tipo = QStringLiteral("011");
    else if (doc.contains(QLatin1String("FOLHA")))
        d.tipo = QStringLiteral("039");
    else if (doc.contains(QLatin1String("OUTROS")) || doc.size() < 2 || doc.contains(QStringLiteral("DIÁRIA")) ||
             doc.contains(QLatin1String("CONTRATO")))
        d.tipo = QStringLiteral("041");
    // No rule reached it (no series, no recognised kind): another document, never the type of
    // whatever invoice happened to come before it.
    if (d.tipo.isEmpty())
        d.tipo = QStringLiteral("041");
    return d;
}

QString RegrasAnexo14::tipoDocumentoPagamento(const QVariant& tipoDocFinan)
{
    // The codes are crossed, not padded: 2 becomes 002 but 3 becomes 001. Anything else, null
    // included, gives 003.
    const QString t = textoDe(tipoDocFinan);
    if (t == QLatin1String("2"))
        return QStringLiteral("002");
    if (t == QLatin1String("3"))
        return QStringLiteral("001");
    return QStringLiteral("003");
}

QString RegrasAnexo14::codigoBanco(const QString& banco)
{
    // The test runs on the three-character form, so a formatted "000" becomes 999 and "001" is
    // returned unchanged.
    const QString codigo = formataTexto(banco.trimmed(), 3);
    return codigo == QLatin1String("000") ? QStringLiteral("999") : codigo;
}
