/*
 * Builds the text and the bound values of commitment listings side by side. selecao() gives a
 * fixed head that ends in WHERE; condicao(), pagosAte() and aPagarEm() give tests that fit after
 * it; de() and ate() join head and test. The placeholders are positional, so the pieces must be
 * joined in the order in which their question marks stand in the text.
 */
#include "annexes/engine/ListagemEmpenhos.h"

namespace {

// `condicao` in parentheses, with the engine's sheet D and commitment E read on the listing's tables.
BoundSql escrita(const regras::Condicao& condicao, const QString& ficha, const QString& empenho)
{
    BoundSql s;
    // The parentheses keep an OR inside the condition from escaping the AND that callers write
    // before it. The call fills s.values while it writes the text, so both come out in the same
    // order.
    s.sql = QLatin1Char('(') +
            condicao.sql(
                [&](regras::Coluna c) { return regras::comApelidos(regras::expressaoDaColuna(c), ficha, empenho); },
                s.values) +
            QLatin1Char(')');
    return s;
}

} // namespace

QString ListagemEmpenhos::selecao()
{
    // The inner join requires the commitment's sheet; the left joins keep a commitment whose
    // descriptions are missing, with nulls in their place. NUMERO_DIVIDA pads the number to six
    // digits, so debt 42 of 2019 reads 000042/2019. The STN source is the sheet's, or the
    // commitment's where the sheet has none.
    return QStringLiteral(
        "SELECT DESPES.*, (SELECT Z.ID_AD_REQ FROM AD_REQUISICAO Z WHERE Z.PK_AD_REQ = DESPES.PK_AD_REQ) AS ID_AD_REQ, "
        "CADLICITACAO.NLICITACAO AS LICMOD, DESDIS.CODLO, DESDIS.CFPRO, DESDIS.PROJATIV, TABACAO.NOME AS ACAO, "
        "DESDIS.EXTRA, DESDIS.EMPRESA, DESFOR.NOME, DESFOR.ENDERECO AS ENDER, DESFOR.CEP, DESFOR.CIDADE AS CEPCI, "
        "DESFOR.INSMF, TABEMPRESA.NOME AS EMPRESANOME, DESDIS.FONGRUPO || '.' || DESDIS.FONCODIGO AS FONTE, "
        "TABCATEC.NOME AS NCATEC, FONGRUPO.FONGRUPODESC AS FONTE_NOME, "
        "CASE WHEN DESDIS.EXTRA = 'S' THEN EXTRA.NOME ELSE TABUNIDADE.NOME END AS NCODLO, FONRO.DESCRICAO AS NFONRO, "
        "VINGRUPO.DESCRICAO AS VINGRUPONOME, VINCODIGO.DESCRICAO AS VINCODIGONOME, "
        "LPAD(DIVIDA.NRDIV, 6, '0') || '/' || DIVIDA.ANO AS NUMERO_DIVIDA, MODLIC.CODMOD, MODLICANO.ANOMOD, "
        "MODLIC.DESCMODLEI, CADLIC.MODLIC AS SIGLAMOD, FONTE_STN.NOME AS FONTE_STN_NOME "
        "FROM DESPES "
        "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
        "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO "
        "LEFT JOIN EXTRA ON EXTRA.FICHA = DESDIS.FICHA "
        "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
        "LEFT JOIN TABCATEC ON TABCATEC.CATEC = DESPES.CATEC "
        "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
        "LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = DESDIS.FONGRUPO "
        "LEFT JOIN FONRO ON FONRO.FONRO = DESDIS.FONRO "
        "LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV "
        "LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = DESDIS.VINGRUPO "
        "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESDIS.VINGRUPO AND VINCODIGO.VINCODIGO = DESDIS.VINCODIGO "
        "LEFT JOIN DIVIDA ON DIVIDA.NRDIV = DESPES.NRDIV "
        "LEFT JOIN CADLICITACAO ON CADLICITACAO.NLICITACAO = DESPES.NUMLIC "
        "LEFT JOIN CADLIC ON CADLIC.NUMLIC = CADLICITACAO.NUMLIC "
        "LEFT JOIN MODLICANO ON MODLICANO.CODMOD = CADLIC.CODMOD AND MODLICANO.ANOMOD = CADLIC.ANOMOD "
        "LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD "
        "LEFT JOIN FONTE_STN ON FONTE_STN.FONTE_STN = COALESCE(DESDIS.FONTE_STN, DESPES.FONTE_STN) "
        "WHERE ");
}

BoundSql ListagemEmpenhos::condicao(const regras::Condicao& condicao)
{
    return escrita(condicao, QStringLiteral("DESDIS"), QStringLiteral("DESPES"));
}

// Testing with IN lists a commitment once however many payments it has. `ate` is bound ahead of
// the sheet condition's values because its question mark comes first.
BoundSql ListagemEmpenhos::pagosAte(const QDate& ate, const regras::Condicao& daFicha)
{
    // The payment's commitment and its sheet are the listed commitment's own, read apart (Y, D2) so
    // that the test stays inside the payments it chooses.
    return BoundSql{QStringLiteral("DESPES.PKEMP IN (SELECT V.PKEMP FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON "
                                   "Y.PKEMP = V.PKEMP INNER JOIN DESDIS D2 ON D2.FICHA = Y.FICHA WHERE V.DTLAN <= ? "
                                   "AND "),
                    {ate}} +
           escrita(daFicha, QStringLiteral("D2"), QStringLiteral("Y")) + QStringLiteral(")");
}

BoundSql ListagemEmpenhos::aPagarEm(const QDate& dia, const regras::Condicao& condicao)
{
    // The class name is needed: the parameter `condicao` hides the method. `dia` is the
    // procedure's argument and so the first value bound; a balance of exactly zero is left out.
    return BoundSql{QStringLiteral("DESPES.PKEMP IN (SELECT A.PKEMP FROM CALCULA_APAGAR(?) A WHERE A.APAGAR > 0) AND "),
                    {dia}} +
           ListagemEmpenhos::condicao(condicao);
}

BoundSql ListagemEmpenhos::de(const BoundSql& condicao)
{
    return selecao() + condicao;
}

BoundSql ListagemEmpenhos::ate(const QDate& ate, const QVector<BoundSql>& partes)
{
    // Each part becomes a whole SELECT with its own date test, so two parts bind `ate` twice, each
    // time just before that part's values.
    BoundSql s;
    for (const BoundSql& parte : partes) {
        if (!s.sql.isEmpty())
            s.sql += QStringLiteral(" UNION ALL ");
        // The part follows a bare AND, so one with an OR at its top level must bring its own
        // parentheses, as condicao() does.
        s += de(BoundSql{QStringLiteral("DESPES.DATAE <= ? AND "), {ate}} + parte);
    }
    return s;
}
