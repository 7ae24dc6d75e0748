/*
 * Describes the contracts sheet as data: one SQL query plus the layouts that turn its rows into an
 * Excel workbook and a printed report. The class adds no behaviour of its own; it fills a
 * Definicao and hands it to PlanilhaLicitacao. Query and layouts are tied together only by text,
 * since both column lists name the query's aliases. Renaming an alias therefore means changing the
 * SQL, the workbook columns and the report columns together.
 */
#include "statements/Contrato.h"

// definicao() is static, so it can run here before the base class is constructed; it must not come
// to depend on members of the object.
Contrato::Contrato(SqlConnection& conexao) : PlanilhaLicitacao(conexao, definicao()) {}

PlanilhaLicitacao::Definicao Contrato::definicao()
{
    Definicao d;
    d.quadro = QStringLiteral("QUADRO 12");
    // The inner joins leave out a contract without a bid or without a commitment, while the left
    // joins keep commitments with nothing liquidated or paid yet, giving sums of 0 and empty
    // dates. GROUP BY counts positions: 1 to 9 are codigo to DTPUBL_CONTRATO, and the four
    // aggregates follow, so a plain column added before them must extend that list. FONTE is part
    // of the group, so a contract whose commitments draw on two sources gives two rows, each with
    // the full VALOR_CONTRATO.
    d.sql = QStringLiteral("select distinct  c.codigo,\r\n"
                           "FC.FONINDUSO || '.' || FC.VINGRUPO || '.' || FC.VINCODIGO AS FONTE,\r\n"
                           "C.VALCON AS VALOR_CONTRATO,\r\n"
                           "DF.NOME AS NOME_CONTRATADO,\r\n"
                           "DF.INSMF AS DOC_CONTRATADO,\r\n"
                           "'' AS NOME_GESTOR,\r\n"
                           "C.CODIGO as NUMERO_CONTRATO,\r\n"
                           "C.DTASSI as DT_CELEBRACAO_CONTRATO,\r\n"
                           "C.DTPUBL as DTPUBL_CONTRATO,\r\n"
                           "\r\n"
                           "MAX(COALESCE(OP.DATAE, '')) AS DATA_PAGAMENTO,\r\n"
                           "MAX(COALESCE(V.DATAE, '')) AS DATA_LIQUIDADO,\r\n"
                           "\r\n"
                           "SUM(COALESCE(OP.VALOR,0)) AS VALOR_PAGO,\r\n"
                           "SUM(COALESCE(V.VADEM, 0)) AS VALOR_LIQUIDADO\r\n"
                           "\r\n"
                           "from CONTRATOS C\r\n"
                           "inner join CADLICITACAO LA on LA.NLICITACAO = C.NUMLIC\r\n"
                           "inner join CADLIC L on L.NUMLIC = LA.NUMLIC\r\n"
                           "inner join MODLICANO MLA on MLA.CODMOD = L.CODMOD and MLA.ANOMOD = L.ANOMOD\r\n"
                           "inner join MODLIC ML on ML.CODMOD = MLA.CODMOD\r\n"
                           "INNER JOIN DESPES DS ON DS.CONTRATO = C.CODIGO\r\n"
                           "INNER JOIN DESDIS FC ON FC.FICHA = DS.FICHA\r\n"
                           "INNER JOIN DESFOR DF ON DF.CODIF = C.CODIF\r\n"
                           "LEFT JOIN VIEWLIQ V ON V.PKEMP = DS.PKEMP\r\n"
                           "LEFT JOIN SUBORD SO ON SO.PKEMP = DS.PKEMP\r\n"
                           "LEFT JOIN ORDPAG OP ON OP.ORDPG = SO.ORDPG\r\n"
                           "\r\n"
                           "where (C.VIGENF >= :DATAINI) AND (C.VIGENF <= :DATAFIM)\r\n"
                           "\r\n"
                           "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
    // These must match the :DATAINI and :DATAFIM markers in the SQL, without the colon. Both
    // limits are inclusive and both test VIGENF, the end of validity; a contract that runs past
    // the final date is not selected.
    d.parametroInicio = QStringLiteral("DATAINI");
    d.parametroFim = QStringLiteral("DATAFIM");
    d.planilha = QStringLiteral("CONTRATOS");
    d.titulo = QStringLiteral("RELAÇÃO DE CONTRATOS VIGENTES NO EXERCÍCIO");
    d.arquivo = QStringLiteral("Contrato.xlsx");
    const auto texto = Valor::Texto;
    const auto quantia = Valor::Quantia;
    // For columns that the query has no field for; they pair it with a null field name, so the
    // heading stays in the workbook with nothing to fetch.
    const auto vazio = Valor::Vazio;
    // The dates of liquidation and payment come as text.
    const auto data = Valor::Data;
    // Each entry is heading, query alias and kind of value, in sheet order. The order differs from
    // the SELECT, which is harmless because fields are found by name: VALOR_LIQUIDADO is the last
    // field selected but the twelfth column here. NOME_GESTOR is a constant empty text in the
    // query.
    d.colunas = {
        {QStringLiteral("FONTE DE RECURSO"), QStringLiteral("FONTE"), texto},
        {QStringLiteral("VALOR DO CONTRATO"), QStringLiteral("VALOR_CONTRATO"), quantia},
        {QStringLiteral("CONTRATO / NOME"), QStringLiteral("NOME_CONTRATADO"), texto},
        {QStringLiteral("CONTRATO / CNPJ-CPF"), QStringLiteral("DOC_CONTRATADO"), texto},
        {QStringLiteral("NOME DO GESTOR"), QStringLiteral("NOME_GESTOR"), texto},
        {QStringLiteral("TERMOS ADITIVOS / NÚMERO"), QStringLiteral("NUMERO_CONTRATO"), texto},
        {QStringLiteral("TERMOS ADITIVOS / DATA DA CELEBRAÇÃO"), QStringLiteral("DT_CELEBRACAO_CONTRATO"), texto},
        {QStringLiteral("TERMOS ADITIVOS / DATA DA PUBLICAÇÃO"), QStringLiteral("DTPUBL_CONTRATO"), texto},
        {QStringLiteral("TERMOS ADITIVOS / OBJETO DO ADITIVO"), QString(), vazio},
        {QStringLiteral("TERMOS ADITIVOS / VALOR DO ADITIVO"), QString(), vazio},
        {QStringLiteral("TERMOS ADITIVOS / PRAZO"), QString(), vazio},
        {QStringLiteral("EXECUÇÃO DA DESPESA / VALOR LIQUIDADO"), QStringLiteral("VALOR_LIQUIDADO"), quantia},
        {QStringLiteral("EXECUÇÃO DA DESPESA / DATA LIQUIDAÇÃO"), QStringLiteral("DATA_LIQUIDADO"), data},
        {QStringLiteral("EXECUÇÃO DA DESPESA / VALOR PAGO"), QStringLiteral("VALOR_PAGO"), quantia},
        {QStringLiteral("EXECUÇÃO DA DESPESA / DATA PAHAMENTO"), QStringLiteral("DATA_PAGAMENTO"), data},
    };
    // Each cell is row, column, columns spanned, rows spanned and text, counted from 0.
    // "Contratado" at 0, 2 spans two columns and so covers "Nome" at column 2 and "CNPJ/CPF" at
    // column 3; "Execução da Despesa" starts at 11 with a span of 4 and covers 11 to 14. Headings
    // without subheadings span both rows. Moving a column means shifting the numbers of all the
    // cells after it.
    d.cabecalhosRelatorio = {
        {0, 0, 1, 2, QStringLiteral("Fonte de\nRecurso")},
        {0, 1, 1, 2, QStringLiteral("Valor do\nContrato")},
        {0, 2, 2, 1, QStringLiteral("Contratado")},
        {1, 2, 1, 1, QStringLiteral("Nome")},
        {1, 3, 1, 1, QStringLiteral("CNPJ/CPF")},
        {0, 4, 1, 2, QStringLiteral("Nome do\nGestor")},
        {0, 5, 1, 2, QStringLiteral("Número")},
        {0, 6, 2, 1, QStringLiteral("Termos Aditivos")},
        {1, 6, 1, 1, QStringLiteral("Data da Celebração")},
        {1, 7, 1, 1, QStringLiteral("Data Publicação")},
        {0, 8, 1, 2, QStringLiteral("Obj do Ad.")},
        {0, 9, 1, 2, QStringLiteral("Valor Ad.")},
        {0, 10, 1, 2, QStringLiteral("Prazo")},
        {0, 11, 4, 1, QStringLiteral("Execução da Despesa")},
        {1, 11, 1, 1, QStringLiteral("Valor Liquidado")},
        {1, 12, 1, 1, QStringLiteral("Data Liq.")},
        {1, 13, 1, 1, QStringLiteral("Valor Pago")},
        {1, 14, 1, 1, QStringLiteral("Data Pag.")},
    };
    // The manager and the three amendment columns print empty.
    d.colunasRelatorio = {
        {QStringLiteral("FONTE"), 20},
        {QStringLiteral("VALOR_CONTRATO"), 20, 2},
        {QStringLiteral("NOME_CONTRATADO"), 35},
        {QStringLiteral("DOC_CONTRATADO"), 22},
        {QString(), 15},
        {QStringLiteral("NUMERO_CONTRATO"), 14},
        {QStringLiteral("DT_CELEBRACAO_CONTRATO"), 18},
        {QStringLiteral("DTPUBL_CONTRATO"), 16},
        {QString(), 14},
        {QString(), 14},
        {QString(), 12},
        {QStringLiteral("VALOR_LIQUIDADO"), 20, 2},
        {QStringLiteral("DATA_LIQUIDADO"), 16},
        {QStringLiteral("VALOR_PAGO"), 20, 2},
        {QStringLiteral("DATA_PAGAMENTO"), 16},
    };
    return d;
}
