/*
 * Builds the definition of a spreadsheet and printed report on bid processes, which
 * PlanilhaLicitacao receives when the object is constructed. One query feeds both outputs. The
 * sheet columns and the report columns pick its results by alias, while the report heads are laid
 * over the report columns by position. An alias changed in the select therefore has to change in
 * both column lists, and a column added or moved also shifts the head positions.
 */
#include "statements/ProcessoLic.h"

// definicao() runs before the base class is constructed, to supply its argument. It has to stay
// static and must not depend on any state of the object.
ProcessoLic::ProcessoLic(SqlConnection& conexao) : PlanilhaLicitacao(conexao, definicao()) {}

PlanilhaLicitacao::Definicao ProcessoLic::definicao()
{
    Definicao d;
    d.quadro = QStringLiteral("QUADRO 11");
    // The joins decide how many rows a process takes. PROLICS gives one row per participant of the
    // process's latest session, and the winner joins on that participant's CODIF, so the winner's
    // name and tax number are filled only on the winner's own row. With three participants, one
    // winner and two commitments in DESPES, the process takes 3 x 2 = 6 rows, its own values
    // repeated on each. The left joins keep processes without participants, winner, commitment or
    // contract, while "distinct" folds rows that are equal in all the selected columns.
    d.sql =
        QStringLiteral("select distinct\r\n"
                       "L.PROCESSO, L.PROCLIC, L.DATAE as DTABERTURA_LIC, L.DTHOM,\r\n"
                       "ML.DESCMODLEI, L.DISCR7 as TIPO_LICITACAO,\r\n"
                       "L.DISCR as DESC_OBJETOLIC, L.VALOR as VALOR_ORCADO, LS.REPRESENTANTE as NOME_PARTICIPANTES,\r\n"
                       "FV.NOMEFOR as NOME_VENCEDORLIC, FV.INSMF as CNPJCPF_VENCEDORLIC,\r\n"
                       "L.VALOR1 as VALOR_ADJUDICADO,\r\n"
                       "case\r\n"
                       "  when L.COMP = '0' then 'EM ANDAMENTO'\r\n"
                       "  when L.COMP = '1' then 'EM ANDAMENTO'\r\n"
                       "  when L.COMP = '2' then 'EM ANDAMENTO'\r\n"
                       "  when L.COMP = '3' then 'CONCLUIDA'\r\n"
                       "  when L.COMP = '4' then 'ANULADA'\r\n"
                       "  when L.COMP = '5' then 'DESERTA'\r\n"
                       "  when L.COMP = '6' then 'FRACASSADA'\r\n"
                       "  when L.COMP = '7' then 'REVOGADA'\r\n"
                       "  when L.COMP = '8' then 'ADIADA'\r\n"
                       "  else ''\r\n"
                       "end as SITUACAO,\r\n"
                       "E.NEMPG as NUMERO_NOTA_EMP, E.DATAE as DATA_EMISSAO_EMP,\r\n"
                       "C.CODIGO as NUMERO_CONTRATO, C.DTASSI as DATA_CELEBRACAO_CONTRATO\r\n"
                       "\r\n"
                       "from CADLIC L\r\n"
                       "inner join CADLICITACAO LA on LA.NUMLIC = L.NUMLIC\r\n"
                       "inner join MODLICANO MLA on MLA.CODMOD = L.CODMOD and MLA.ANOMOD = L.ANOMOD\r\n"
                       "inner join MODLIC ML on ML.CODMOD = MLA.CODMOD\r\n"
                       "left join PROLICS LS on LS.NUMLIC = L.NUMLIC and LS.SESSAO = (select max(S.SESSAO)\r\n"
                       "                                                              from CADLIC_SESSAO S\r\n"
                       "                                                              where S.NUMLIC = L.NUMLIC)\r\n"
                       "left join CADPRO_FINAL LF on LF.NUMLIC = LS.NUMLIC and LF.ULT_SESSAO = LS.SESSAO and LF.CODIF "
                       "= LS.CODIF and (coalesce(LF.STATUS, 'C') = 'C') and LF.SUBEM = 1\r\n"
                       "left join DESFOR FV on FV.CODIF = LF.CODIF\r\n"
                       "left join DESPES E on E.NUMLIC = LA.NLICITACAO\r\n"
                       "left join CONTRATOS C on C.CODIGO = E.CONTRATO\r\n"
                       "where L.datae >= :dataini and L.datae <= :datafim");
    // These names must match the :dataini and :datafim placeholders in the query. Both comparisons
    // include their bound, so a process dated exactly on the first or last day of the period is
    // listed.
    d.parametroInicio = QStringLiteral("dataini");
    d.parametroFim = QStringLiteral("datafim");
    d.planilha = QStringLiteral("PROCESSOS LICITATÓRIOS");
    d.titulo = QStringLiteral("MAPA DEMONSTRATIVO CONSOLIDADO DOS PROCESSOS LICITATÓRIOS ");
    d.arquivo = QStringLiteral("ProcessosLicitatorios.xlsx");
    const auto texto = Valor::Texto;
    const auto quantia = Valor::Quantia;
    // Each entry gives the heading, the query alias and the kind of value. The sheet has a single
    // row of headings, so a group is written into the text, as in "LICITAÇÃO / MODALIDADE", where
    // the report uses two levels of heads.
    d.colunas = {
        {QStringLiteral("Nº DO PROCESSO ADMINISTRATIVO"), QStringLiteral("PROCESSO"), texto},
        {QStringLiteral("Nº DO PROCESSO LICITATÓRIO"), QStringLiteral("PROCLIC"), texto},
        {QStringLiteral("DATA DE ABERTURA DO CERTAME"), QStringLiteral("DTABERTURA_LIC"), texto},
        {QStringLiteral("DATA DA HOMOLOGAÇÃO DA LICITAÇÃO"), QStringLiteral("DTHOM"), texto},
        {QStringLiteral("LICITAÇÃO / MODALIDADE"), QStringLiteral("DESCMODLEI"), texto},
        {QStringLiteral("LICITAÇÃO / TIPO DE LICITAÇÃO"), QStringLiteral("TIPO_LICITACAO"), texto},
        {QStringLiteral("DESCRIÇÃO DO OBJETO"), QStringLiteral("DESC_OBJETOLIC"), texto},
        {QStringLiteral("VALOR ORÇADO"), QStringLiteral("VALOR_ORCADO"), quantia},
        {QStringLiteral("NOME DOS PARTICIPANTES"), QStringLiteral("NOME_PARTICIPANTES"), texto},
        {QStringLiteral("LICITANTE VENCEDOR / NOME"), QStringLiteral("NOME_VENCEDORLIC"), texto},
        {QStringLiteral("LICITANTE VENCEDOR / CNPJ-CPF"), QStringLiteral("CNPJCPF_VENCEDORLIC"), texto},
        {QStringLiteral("VALOR ADJUDICADO"), QStringLiteral("VALOR_ADJUDICADO"), quantia},
        {QStringLiteral("SITUAÇÃO"), QStringLiteral("SITUACAO"), texto},
        {QStringLiteral("EMPENHO / Nº DA NOTA"), QStringLiteral("NUMERO_NOTA_EMP"), texto},
        {QStringLiteral("EMPENHO / DATA DE EMISSÃO"), QStringLiteral("DATA_EMISSAO_EMP"), texto},
        {QStringLiteral("CONTRATO DECORRENTE DA LICITAÇÃO / NÚMERO"), QStringLiteral("NUMERO_CONTRATO"), texto},
        {QStringLiteral("CONTRATO DECORRENTE DA LICITAÇÃO / DATA DE CELEBRAÇÃO"),
         QStringLiteral("DATA_CELEBRACAO_CONTRATO"), texto},
    };
    // The numbers are row, column, columns spanned and rows spanned. {0, 4, 2, 1} puts "Licitação"
    // over columns 4 and 5, whose own heads sit in row 1, and {0, 0, 1, 2} makes an ungrouped head
    // fill both rows. Columns count from 0 to 16 in the order of colunasRelatorio.
    d.cabecalhosRelatorio = {
        {0, 0, 1, 2, QStringLiteral("Nº do Processo\nAdministrativo")},
        {0, 1, 1, 2, QStringLiteral("Nº do Processo\nLicitatório")},
        {0, 2, 1, 2, QStringLiteral("Data de Abertura\ndo Certame")},
        {0, 3, 1, 2, QStringLiteral("Data da Homologação\nda Licitação")},
        {0, 4, 2, 1, QStringLiteral("Licitação")},
        {1, 4, 1, 1, QStringLiteral("Modalidade")},
        {1, 5, 1, 1, QStringLiteral("Tipo de Licitação")},
        {0, 6, 1, 2, QStringLiteral("Descrição do\nobjeto")},
        {0, 7, 1, 2, QStringLiteral("Valor Orçado")},
        {0, 8, 1, 2, QStringLiteral("Nome dos\nParticipantes")},
        {0, 9, 2, 1, QStringLiteral("Licitante Vencedor")},
        {1, 9, 1, 1, QStringLiteral("Nome")},
        {1, 10, 1, 1, QStringLiteral("CNPJ/CPF")},
        {0, 11, 1, 2, QStringLiteral("Valor\nAdjudicado")},
        {0, 12, 1, 2, QStringLiteral("Situação")},
        {0, 13, 2, 1, QStringLiteral("Empenho")},
        {1, 13, 1, 1, QStringLiteral("Nº da Nota")},
        {1, 14, 1, 1, QStringLiteral("Data de Emissão")},
        {0, 15, 2, 1, QStringLiteral("Contrato decorrente da licitação")},
        {1, 15, 1, 1, QStringLiteral("Número")},
        {1, 16, 1, 1, QStringLiteral("Data da celebração")},
    };
    // The same seventeen aliases as in colunas, in the same order, each with its width. The widths
    // add up to 284, so widening one column widens the whole table unless another gives way.
    d.colunasRelatorio = {
        {QStringLiteral("PROCESSO"), 18},
        {QStringLiteral("PROCLIC"), 13},
        {QStringLiteral("DTABERTURA_LIC"), 14},
        {QStringLiteral("DTHOM"), 16},
        {QStringLiteral("DESCMODLEI"), 20},
        {QStringLiteral("TIPO_LICITACAO"), 14},
        {QStringLiteral("DESC_OBJETOLIC"), 28},
        {QStringLiteral("VALOR_ORCADO"), 17, 2},
        {QStringLiteral("NOME_PARTICIPANTES"), 18},
        {QStringLiteral("NOME_VENCEDORLIC"), 20},
        {QStringLiteral("CNPJCPF_VENCEDORLIC"), 22},
        {QStringLiteral("VALOR_ADJUDICADO"), 17, 2},
        {QStringLiteral("SITUACAO"), 18},
        {QStringLiteral("NUMERO_NOTA_EMP"), 10},
        {QStringLiteral("DATA_EMISSAO_EMP"), 14},
        {QStringLiteral("NUMERO_CONTRATO"), 12},
        {QStringLiteral("DATA_CELEBRACAO_CONTRATO"), 13},
    };
    return d;
}
