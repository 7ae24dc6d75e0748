/*
 * Supplies everything that sets the list of price-registration minutes apart: its query, period
 * parameters, spreadsheet columns and printed layout. The constructor passes this definition to
 * PlanilhaLicitacao and adds nothing more. The parts are tied together by the query's column
 * aliases, so renaming one means changing both column lists as well.
 */
#include "statements/Ata.h"

// definicao() runs before the base is constructed, so it must not depend on any member of the
// object.
Ata::Ata(SqlConnection& conexao) : PlanilhaLicitacao(conexao, definicao()) {}

PlanilhaLicitacao::Definicao Ata::definicao()
{
    Definicao d;
    d.quadro = QStringLiteral("QUADRO 13");
    // SITUACAO takes the first case that holds. The subquery finds a row only if the bid has
    // entities in CADLIC_CARONA_ENTIDADE; otherwise it yields null, the comparison is not true and
    // the next case is tried. With no entity, MULT_ENTIDADE null and CARONA 'S', the result is
    // 'ÓRGÃO NÃO PARTICIPANTE'. The left joins give one row per entity and keep bids without any,
    // with EMPRESA_CADASTRADA null; the inner joins drop bids lacking a REGPRECO or modality row.
    d.sql = QStringLiteral("select distinct\r\n"
                           "L.CONTROLE_ATA_RP as NUMERO_ATA, L.DISCR as OBJETO_ATA,\r\n"
                           "RP.DTPRAZO as VIGENCIA,\r\n"
                           "case\r\n"
                           "  when ((select first 1 LCE.NUMLIC\r\n"
                           "         from CADLIC_CARONA_ENTIDADE LCE\r\n"
                           "         where LCE.NUMLIC = L.NUMLIC) = L.NUMLIC) then 'ÓRGÃO GERENCIADOR'\r\n"
                           "  when (coalesce(L.MULT_ENTIDADE, 'N') = 'S') then 'ÓRGÃO PARTICIPANTE'\r\n"
                           "  when ((coalesce(L.CARONA, 'N') = 'S') and (coalesce(L.MULT_ENTIDADE, 'N') = 'N')) then "
                           "'ÓRGÃO NÃO PARTICIPANTE'\r\n"
                           "  else 'ÓRGÃO GERENCIADOR'\r\n"
                           "end as SITUACAO,\r\n"
                           "coalesce(L.PROCLIC_ORGAO_CARONA, L.PROCLIC) as NUMERO_ATA_ORIGEM,\r\n"
                           "ML.DESCMODLEI, L.DISCR7 as TIPO_LICITACAO,\r\n"
                           "L.DISCR as OBJETO_ATA_LIC, F.NOMEFOR as EMPRESA_CADASTRADA\r\n"
                           "from CADLIC L\r\n"
                           "inner join CADLICITACAO LA on LA.NUMLIC = L.NUMLIC\r\n"
                           "inner join MODLICANO MLA on MLA.CODMOD = L.CODMOD and MLA.ANOMOD = L.ANOMOD\r\n"
                           "inner join MODLIC ML on ML.CODMOD = MLA.CODMOD\r\n"
                           "inner join REGPRECO RP on RP.NUMLIC = L.NUMLIC\r\n"
                           "left join CADLIC_CARONA_ENTIDADE LCE on LCE.NUMLIC = L.NUMLIC\r\n"
                           "left join DESFOR F on F.CODIF = LCE.CODIF\r\n"
                           "where (RP.DTPRAZO >= :dataini) and\r\n"
                           "      (RP.DTPRAZO <= :datafim)\r\n"
                           "\r\n"
                           "      and\r\n"
                           "      (coalesce(L.REGISTROPRECO, 'N') = 'S')");
    // These must match :dataini and :datafim in the query. Both limits are inclusive, so a DTPRAZO
    // on the last day is listed, and a null one is not.
    d.parametroInicio = QStringLiteral("dataini");
    d.parametroFim = QStringLiteral("datafim");
    d.planilha = QStringLiteral("ATAS DE REGISTRO");
    d.titulo = QStringLiteral("RELAÇÃO DAS ATAS DE REGISTRO DE PREÇOS VIGENTES NO EXERCÍCIO");
    d.arquivo = QStringLiteral("Atas.xlsx");
    const auto texto = Valor::Texto;
    // Each entry has a heading, a query alias and a value kind. The headings put group and column
    // on one line, as in "ATA DE REGISTRO DE PREÇO / NÚMERO", where the printed layout uses two
    // rows.
    d.colunas = {
        {QStringLiteral("ATA DE REGISTRO DE PREÇO / NÚMERO"), QStringLiteral("NUMERO_ATA"), texto},
        {QStringLiteral("ATA DE REGISTRO DE PREÇO / OBJETO"), QStringLiteral("OBJETO_ATA"), texto},
        {QStringLiteral("ATA DE REGISTRO DE PREÇO / VIGÊNCIA"), QStringLiteral("VIGENCIA"), texto},
        {QStringLiteral("ATA DE REGISTRO DE PREÇO / SITUAÇÃO"), QStringLiteral("SITUACAO"), texto},
        {QStringLiteral("LICITAÇÃO QUE ORIGINOU A ATA DE REGISTROS DE PREÇOS / NÚMERO"),
         QStringLiteral("NUMERO_ATA_ORIGEM"), texto},
        {QStringLiteral("LICITAÇÃO QUE ORIGINOU A ATA DE REGISTROS DE PREÇOS / MODALIDADE"),
         QStringLiteral("DESCMODLEI"), texto},
        {QStringLiteral("LICITAÇÃO QUE ORIGINOU A ATA DE REGISTROS DE PREÇOS / TIPO LICITAÇÃO"),
         QStringLiteral("TIPO_LICITACAO"), texto},
        {QStringLiteral("DESCRIÇÃO DO OBJETO DA ATA"), QStringLiteral("OBJETO_ATA_LIC"), texto},
        {QStringLiteral("EMPRESA CADASTRADA"), QStringLiteral("EMPRESA_CADASTRADA"), texto},
    };
    // The numbers are row, column, columns spanned and rows spanned. The top row covers 4 + 3 + 1
    // + 1 = 9 columns; the last two cells reach down over both rows, so row 1 fills only columns 0
    // to 6.
    d.cabecalhosRelatorio = {
        {0, 0, 4, 1, QStringLiteral("Atas de Registro de Preço")},
        {1, 0, 1, 1, QStringLiteral("Número")},
        {1, 1, 1, 1, QStringLiteral("Objeto")},
        {1, 2, 1, 1, QStringLiteral("Vigência")},
        {1, 3, 1, 1, QStringLiteral("Situação")},
        {0, 4, 3, 1, QStringLiteral("Licitação que originou a Arta de Registros de Preços")},
        {1, 4, 1, 1, QStringLiteral("Número")},
        {1, 5, 1, 1, QStringLiteral("Modalidade")},
        {1, 6, 1, 1, QStringLiteral("Tipo de Licitação")},
        {0, 7, 1, 2, QStringLiteral("Descrição do Objeto\nda Ata")},
        {0, 8, 1, 2, QStringLiteral("Empresa Cadastrada")},
    };
    // The order must follow the column numbers of the headings above: DESCMODLEI is the sixth
    // entry, column 5, and so falls under "Modalidade". The second figure is the column's width; a
    // new column needs a heading, an entry here and an alias in the query.
    d.colunasRelatorio = {
        {QStringLiteral("NUMERO_ATA"), 20},         {QStringLiteral("OBJETO_ATA"), 48},
        {QStringLiteral("VIGENCIA"), 18},           {QStringLiteral("SITUACAO"), 30},
        {QStringLiteral("NUMERO_ATA_ORIGEM"), 20},  {QStringLiteral("DESCMODLEI"), 30},
        {QStringLiteral("TIPO_LICITACAO"), 25},     {QStringLiteral("OBJETO_ATA_LIC"), 48},
        {QStringLiteral("EMPRESA_CADASTRADA"), 40},
    };
    return d;
}
