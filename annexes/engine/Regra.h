#pragma once

#include "platform/BoundSql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The rules of the annexes' lines, and what they are written with.
namespace regras {

// What a term of a line's rule sums, each row with the columns of the sheets (and commitment) it
// belongs to, which the rule's conditions test.
enum class Origem {
    PrevisaoReceita,    // RECDIS.TOTOR of each revenue sheet
    AlteracaoReceita,   // RECALP.VALOR by its sheet, whatever it deducts
    Arrecadacao,        // RECEIT.VAREC by its sheet, whatever it deducts
    PrevisaoDeducao,    // RECORC_DEDUCOES.VALOR: each sheet of the deduction code against the sheet it reduces
    AlteracaoDeducao,   // RECALP.VALOR of a deduction sheet against FICHA_DEDUZ, for the pairs with a forecast
    ArrecadacaoDeducao, // RECEIT.VAREC of a deduction sheet against FICHADEDUZ, for the pairs with a forecast
    Dotacao,            // DESDIS.DOTAC of each expense sheet
    AlteracaoDotacao,   // DESALD.VALOR by its sheet
    Empenho,            // DESPES.VADEM by the commitment and its sheet
    Liquidacao,         // VIEWLIQ.VADEM by the commitment it liquidates and its sheet
    Pagamento,          // RATEIO_PAGAMENTO.VALOR by the commitment it pays and its sheet
    SaldoAbertura,      // ORDCAI.CREDI - DEBIT of the opening entries by the bank account's detail

    // Each commitment a row of its own, with its sheet: its columns are grouped like the sheet's, so
    // that many commitments alike in what the rules test are summed once. DESPES.VADEM itself, dated
    // by DATAE.
    EmpenhoPorEmpenho,
    // VIEWLIQ.VADEM of each of those commitments.
    LiquidacaoPorEmpenho,
    // RATEIO_PAGAMENTO.VALOR of each of those commitments.
    PagamentoPorEmpenho,
    MovimentoCaixa, // ORDCAI.CREDI - DEBIT of every entry, whatever its date, by the bank account's detail
    Razao,          // CONDIA_JUV.CREDI - DEBIT of each ledger entry of an entity there is, whatever its date
    // VIEWLIQ.VADEM (RATEIO_PAGAMENTO.VALOR) by the commitment and its sheet, whatever the movement's
    // date, of the commitments dated before the year of the window's end.
    LiquidacaoRestos,
    PagamentoRestos,
    // VIEWLIQ.VADEM (RATEIO_PAGAMENTO.VALOR) by the commitment and its sheet, dated in the year of the
    // window's end, up to it.
    LiquidacaoNoAno,
    PagamentoNoAno,
    // Each liquidation a row of its own, with its commitment and sheet: VIEWLIQ.VADEM, dated by its
    // DATAE. Its rows are grouped like the commitments', by the columns of the sheet, the commitment
    // and the liquidation's month and year, so that the liquidations of every month of a window are
    // read once.
    LiquidacaoPorMovimento,
    // 1 for each commitment of EmpenhoPorEmpenho's rows: how many commitments a condition admits, for
    // a figure that is none, not zero, where there is no commitment.
    EmpenhoContado,
    // RECALP.VALOR by its sheet (of a deduction sheet against FICHA_DEDUZ, for the pairs with a
    // forecast), whatever its date: every update of the exercise.
    AlteracaoReceitaSemData,
    AlteracaoDeducaoSemData,
    // CONDIA_JUV.CREDI - DEBIT of every ledger entry, whatever its entity (EntidadeRazao null where
    // TABEMPRESA has none: a rule that wants the entries of an entity there is tests it) and its account
    // (ContaNoPlanoRazao null where CONPLA_JUV has none), dated (DATAE) up to the window's end where the
    // rule has one, whatever its date where it has none.
    LancamentoRazao,
    // The same entries once for each row of STN_SQL that maps their account to an item (AnexoStn,
    // ItemStn) for the exercise of CADCLI, typed ('U') or seeded ('S') and not to be subtracted: an
    // account mapped twice counts twice.
    LancamentoDoItem,
    // The rows of CALCULA_APAGAR at the rule's end (the unpaid commitments at that day, a row for each
    // commitment with something left), each with its commitment and the commitment's sheet: what is
    // left to pay (APAGAR), and of it what was liquidated (PROCESSADO) and what was not (NPROCESSADO).
    // The window is the procedure's date, not a bound on the rows: a rule on them needs an end.
    APagar,
    APagarProcessado,
    APagarNaoProcessado,
    // Each collection a row of its own (RECEIT.VAREC), with its sheet and the sheet it deducts from
    // (FICHADEDUZ; the deducted sheet's columns null where it has none) and the month and year of its
    // date (MesArrecadacao, AnoArrecadacao), whatever its year: the months of a window are read in one
    // reading, and a rule's window does not bound them.
    ArrecadacaoPorMovimento,
    // ORDCAI.CREDI - DEBIT of each cash-book entry dated (DTLAN) up to the window's end, by the bank
    // account's detail: the cash of a source at a day.
    MovimentoCaixaDatado,
    // RATEIO_PAGAMENTO.VALOR of each payment dated (DTLAN) up to the window's end, by the bank account's
    // detail it was paid from (CONTA and CONTAD), with the sheet of the commitment it pays: the
    // detail's columns choose the rows, the sheet's (and whether the payment has its order,
    // OrdemDoPagamento) are the payment's own. A payment from no detail counts for none.
    PagamentoPelaConta,
    // CONPLA_JUV_MES.CREDI - DEBIT: each row of the court chart's monthly ledger (an account's movement
    // in a month), whatever its account's place in the chart; and 1 for each such row, to count them.
    RazaoMensal,
    RazaoMensalContado,
    // The entries of LancamentoRazao and LancamentoDoItem whatever their date, in a rule with an end: the
    // balances carried over (the opening entries) beside those of the period, in one rule.
    LancamentoRazaoSemData,
    LancamentoDoItemSemData,
    // VIEWLIQ.VALOR by the commitment it liquidates and its sheet, dated by the liquidation (DATAE): the
    // liquidation's VALOR where Liquidacao sums its VADEM; a liquidation without a VALOR adds nothing.
    LiquidacaoValor,
    // RECEIT.VAREC of each collection booked against the sheet it reduces (FICHADEDUZ), with its own
    // sheet and the reduced one, dated (DTLAN) up to the window's end: every such collection, whether
    // or not the pair has a forecast (ArrecadacaoDeducao reads only the pairs that have one). A run
    // reads each term by its own statement, or from the collections it keeps grouped.
    ArrecadacaoPelaDeduzida,
    // The rows of the CONCILIA procedure at the rule's end (the bank statement's entries reconciled by
    // then and not yet posted to the cash book, by group of entry), each with its bank account: their
    // credits (ConciliacaoCredito) and their debits (ConciliacaoDebito). The window is the procedure's
    // date, not a bound on the rows: a rule on them needs an end. A run reads each term by its own
    // statement.
    ConciliacaoCredito,
    ConciliacaoDebito,
    // RATEIO_PAGAMENTO.VALOR of each payment dated (DTLAN) up to the window's end of a commitment whose
    // expense sheet names an extra-budget record (DESDIS.FICHA_EXTRA), once for every record of that
    // number (EXTRA.EXTRA), whatever its entity: with the record's account (ContaExtra), whether the
    // record is the sheet's entity's (ExtraDaEntidade), and the bank account the payment left from, by
    // its type (TipoConta) and by its detail's source (FonteConta, null where the payment names no
    // detail there is). A run reads each term by its own statement.
    PagamentoDaExtra,
    // RECEIT.VAREC of each collection dated (DTLAN) up to the window's end of a revenue sheet that names
    // an extra-budget record (RECDIS.FICHA_EXTRA), once for every record of that number, whatever its
    // entity: with the record's account and the bank account the collection entered, as above. A run
    // reads each term by its own statement.
    ArrecadacaoDaExtra,
    // RECEIT.VAREC of every collection dated (DTLAN) up to the window's end, with the account of the
    // extra-budget record of its sheet's number and entity, else the collection's own ledger account
    // (ContaDaArrecadacao), and the bank account it entered, as above. A run reads each term by its own
    // statement.
    ArrecadacaoPorConta,
    // ORDCAIBANCO.CREDI (ExtratoCredito) and DEBIT (ExtratoDebito) of the bank statement's entries
    // reconciled (DTCONCILIA) by the rule's end and not posted to the cash book by then (DTCONTABILIZADO
    // after it, or none), with the type of their bank account (TipoConta; an entry of an account there
    // is not counts for none). The window is that day, not a bound on a date: a rule on them needs an
    // end. A run reads each term by its own statement.
    ExtratoCredito,
    ExtratoDebito,
};

// The columns a condition can test. The revenue sheet is the one whose amount the row is (of a
// deduction, the deduction sheet); the reduced sheet is the one a deduction lowers.
enum class Coluna {
    CodigoReceita,   // RECDIS.CODRE
    FonteReceita,    // RECDIS.FONTE_STN
    ExtraReceita,    // RECDIS.EXTRA
    CodigoDeduzida,  // the reduced sheet's CODRE
    FonteDeduzida,   // its FONTE_STN
    ExtraDeduzida,   // its EXTRA
    ClasseDespesa,   // COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC): the sheet's federal class, else its own
    FonteDespesa,    // DESDIS.FONTE_STN
    ExtraDespesa,    // DESDIS.EXTRA
    EntidadeDespesa, // DESDIS.EMPRESA
    ClasseEmpenho,   // DESPES.CATEC_STN: the class the commitment carries

    // DESDIS.BALCO: the sheet's account (3211... for the commitments carried from earlier years).
    ContaDespesa,
    // TABEMPRESA.TIPO of the sheet's entity (8 an own pension scheme).
    TipoEntidadeDespesa,
    // COALESCE(DESPES.CATEC_STN, DESPES.CATEC_ANT): the commitment's federal class, else the class it
    // was carried with.
    ClasseRestos,
    // COALESCE(DESDIS.FONTE_STN, DESPES.FONTE_STN): the sheet's federal source, else the commitment's.
    FonteRestos,
    // DESCON_DETALHE.FONTE_STN: the source of a bank account's detail.
    FonteConta,
    // COALESCE(DESDIS.RPROC, 'N'): 'S' where the sheet's carried commitments are processed ones.
    ProcessadoDespesa,
    // The commitment's previous-year power (the first two characters of DESPES.CODLO_ANT) and body (the
    // first four), and its previous-year modality (characters 5 and 6 of DESPES.CATEC_ANT, 91 within
    // the budget).
    PoderAnterior,
    OrgaoAnterior,
    ModalidadeAnterior,
    // The year of DESPES.DATAE, and the sign of DESPES.VADEM (-1 a cancellation).
    AnoEmpenho,
    SinalEmpenho,

    // The complements of a source (COMPFR_STN) read a missing complement as an empty one, '': the
    // sources split by complement leave to the ordinary resources every complement but theirs, none
    // included.
    ComplementoDespesa, // COALESCE(DESDIS.COMPFR_STN, '')
    FonteEmpenho,       // DESPES.FONTE_STN: the source the commitment carries
    ComplementoEmpenho, // COALESCE(DESPES.COMPFR_STN, '')
    // The kind of an entity as the scopes of the fiscal-management annexes tell it: 'CAMARA' (the
    // entities of TIPO 2), 'CONSORCIO' (TIPO 11), 'OUTRA' (any other, an entity there is not, or no
    // entity while no entity is of TIPO 2), null otherwise: the value for which "IN (the entities of
    // TIPO 2)", "IN (those of TIPO 11)" and "NOT IN (those of TIPO 2)" are true, as SQL reads them.
    NaturezaEntidadeDespesa, // of DESDIS.EMPRESA
    ComplementoConta,        // COALESCE(DESCON_DETALHE.COMPFR_STN, '')
    ContaContabilConta,      // DESCON_DETALHE.BALCO_JUV: the ledger account of a bank account's detail
    NaturezaEntidadeConta,   // of the bank account's DESCON.EMPRESA
    FonteRazao,              // CONDIA_JUV.FONTE_STN
    ComplementoRazao,        // COALESCE(CONDIA_JUV.COMPFR_STN, '')
    ContaRazao,              // CONDIA_JUV.BALCO
    NaturezaEntidadeRazao,   // of CONDIA_JUV.UG

    // COALESCE(DESPES.CATEC_STN, DESPES.CATEC): the commitment's federal class, else its own; and
    // DESPES.CATEC, its own.
    ClasseDoEmpenho,
    ClassePropriaEmpenho,
    // The month the commitment was accrued in, as year * 100 + month of DESPES.DT_APURACAO: a window
    // starts on the first day of a month, so "accrued before the window" compares months.
    MesApuracao,
    // The month and the year of a liquidation's date (LiquidacaoPorMovimento).
    MesLiquidacao,
    AnoLiquidacao,
    SubfuncaoDespesa, // DESDIS.SUBFUNCAO
    ProgramaDespesa,  // DESDIS.CFPRO: function, subfunction, programme and action
    // 'S' where the commitment is of type 'RD' (DESPES.TPEM) or reinforces one (its PKEMPA), 'N'
    // otherwise: never null.
    EmpenhoRd,
    FuncaoDespesa, // DESDIS.FUNCAO
    // DESPES.CATEC_ANT: the class a commitment was carried with, and nothing else (no federal class
    // in its stead).
    ClasseAnteriorEmpenho,
    // TABEMPRESA.TIPO (8 an own pension scheme) and TIPO_PLANO_PREV (the scheme's plan, 'P' or 'F') of
    // the revenue sheet's entity; TIPO_PLANO_PREV of the expense sheet's.
    TipoEntidadeReceita,
    PlanoEntidadeReceita,
    PlanoEntidadeDespesa,
    ClassePropriaDespesa, // DESDIS.CATEC: the sheet's own class, whatever its federal one
    // TABEMPRESA.TIPO and TIPO_PLANO_PREV of a ledger entry's entity (CONDIA_JUV.UG), and the entry's
    // kind (CONDIA_JUV.IE: up to 32 the exercise's own, 34 the closing).
    TipoEntidadeRazao,
    PlanoEntidadeRazao,
    EventoRazao,
    // Of a ledger entry (LancamentoRazao, LancamentoDoItem): its entity as TABEMPRESA has it
    // (TABEMPRESA.EMPRESA, null where there is none), its account as the court's chart has it
    // (CONPLA_JUV.BALCO, null where there is none), its financial or permanent mark
    // (COALESCE(CONDIA_JUV.ISF, CONPLA_JUV.IDENTIFICADOR_SUP_FINAN)), the month of its date, its revenue
    // code (CONDIA_JUV.CODRE), its expense class without points (the federal one, else its own) and its
    // federal class as stored (CDCATEC_STN).
    EntidadeRazao,
    ContaNoPlanoRazao,
    SuperavitRazao,
    MesRazao,
    ReceitaRazao,
    ClasseRazao,
    ClasseStnRazao,
    // The STN_SQL row that maps the entry's account (LancamentoDoItem): its annex and item.
    AnexoStn,
    ItemStn,
    // DESDIS.TIPO_MSC, the ledger's mark of the sheet's source ('SD' health, 'ED' education, 'N'
    // none), and DESDIS.MODALIDADE, the modality the sheet is reported under.
    TipoMscDespesa,
    ModalidadeDespesa,
    // 'S' where the health and education spending leaves the commitment out: without a kind
    // (DESPES.TPEM null), of the payroll ('RD'), or referring to a payroll's commitment (its PKEMPA,
    // a null read as the key 0); 'N' otherwise: never null.
    EmpenhoForaDosMinimos,
    // The month of a collection's date (ArrecadacaoPorMovimento), 1 to 12.
    MesArrecadacao,
    // RECDIS.COMPFR_STN and RECDIS.TIPO of the revenue sheet and of the reduced sheet, as stored (null
    // where there is none).
    ComplementoReceita,
    TipoReceita,
    ComplementoDeduzida,
    TipoDeduzida,
    // The month of a forecast change's date (AlteracaoReceita) or of an appropriation change's
    // (AlteracaoDotacao), 1 to 12: a column of the change, not of its sheet.
    MesAlteracao,
    // DESDIS.FONCODIGO: the sheet's own source code, as stored.
    FonteCodigoDespesa,
    // DESDIS.FONRO: the numeric resource code of the sheet some state courts' layouts test.
    FonteRoDespesa,
    // DESDIS.TIPO_BRUX: the stage of education the sheet's spending is reported under ('CR' nursery,
    // 'PE' pre-school, 'EF', 'EM', 'ES' and 'EP' the fundamental, middle, higher and professional ones).
    EtapaDespesa,
    // DESDIS.FONGRUPO || FONCODIGO || VINGRUPO: the sheet's source group, source code and binding
    // group in one text (null where any of them is), as GO's court codes its resources.
    FamiliaFonteDespesa,
    // DESDIS.COMPFR_STN as stored: null where the sheet has no complement (ComplementoDespesa reads
    // that as an empty one).
    ComplementoGravadoDespesa,
    // DESDIS.ELEMENTO: the expense element the sheet is reported under ('01' retirements, '03'
    // pensions ...), as stored.
    ElementoDespesa,
    // DESPES.ANO_REF: the year the commitment is reported for, a text as stored.
    ReferenciaEmpenho,
    // DESPES.TIPO_MSC: the ledger's mark of the commitment's source ('ED' education, 'SD' health), as
    // stored (null where it has none).
    TipoMscEmpenho,
    // DESPES.CFPRO_ANT: the function, subfunction, programme and action a commitment was carried with,
    // as stored.
    ProgramaAnteriorEmpenho,
    // DESPES.TPEM: the commitment's kind ('OR', 'RD', 'AN' an annulment ...), as stored (null where it
    // has none).
    TipoEmpenho,
    // DESPES.ANO_RESTO: the year a carried commitment was carried from, a text as stored (null where the
    // commitment's own date tells it).
    AnoRestoEmpenho,
    // DESDIS.RPROC as stored: null where the sheet has no mark (ProcessadoDespesa reads that as 'N').
    ProcessadoGravadoDespesa,
    // Of the revenue sheet and of the reduced sheet, as stored: RECDIS.FONCODIGO (its own source code),
    // FONRO (the numeric resource code some state courts' layouts test), FONGRUPO (the source group),
    // VINGRUPO (the binding group) and VINGRUPO || VINCODIGO (group and binding code in one text, null
    // where either is, as the users' link lists name them).
    FonteCodigoReceita,
    FonteRoReceita,
    FonteGrupoReceita,
    VinculoGrupoReceita,
    VinculoReceita,
    FonteCodigoDeduzida,
    FonteRoDeduzida,
    FonteGrupoDeduzida,
    VinculoGrupoDeduzida,
    VinculoDeduzida,
    // Of a bank account's detail: DESCON_DETALHE.TIPO_MSC, the ledger's mark of its source ('ED'
    // education), as stored; DESCON_DETALHE.FONGRUPO || FONCODIGO || VINGRUPO, its source group, code and
    // binding group in one text (null where any of them is); and its account's entity, DESCON.EMPRESA as
    // stored.
    TipoMscConta,
    FamiliaFonteConta,
    EntidadeConta,
    // Of the revenue sheet: its entity, RECDIS.EMPRESA (never null, a key of TABEMPRESA), and that
    // entity's kind as NaturezaEntidadeDespesa tells it of an expense sheet's.
    EntidadeReceita,
    NaturezaEntidadeReceita,
    // DESDIS.VINGRUPO || VINCODIGO and DESPES.VINGRUPO || VINCODIGO: the expense sheet's and the
    // commitment's binding group and code in one text (null where either is), as the users' link lists
    // name them.
    VinculoDespesa,
    VinculoEmpenho,
    // Of a collection one by one (ArrecadacaoPorMovimento): its sheet's code without its points
    // (REPLACE(RECDIS.CODRE, '.', '')), and 'S' where the collection's pair of sheets (its sheet's
    // code and FICHADEDUZ) has a forecast in RECORC_DEDUCOES, however many, 'N' otherwise (no
    // FICHADEDUZ included): never null.
    CodigoSemPontosReceita,
    DeducaoPrevista,
    // Of a payment by the bank account it left from (PagamentoPelaConta): 'S' where its payment order
    // (RATEIO_PAGAMENTO.ORDPG) is a row of ORDPAG, 'N' otherwise (no order, or one there is not): never
    // null. A column of the payment, not of the account's detail.
    OrdemDoPagamento,
    // DESDIS.CODLO: the budget unit of the expense sheet, as stored.
    UnidadeDespesa,
    // Of a commitment (the origins whose rows are commitments or their movements): DESPES.CATEC || '.' ||
    // SUBDESDOBRO, its own class followed by its sub-item (null where either is), as stored; and the
    // court's code of its budget unit, TABUNIDADE.CODJUV of the unit COALESCE(DESPES.CODLO_ANT,
    // DESDIS.CODLO) (null where there is no such unit, or it has no code), as stored.
    ClasseSubdesdobroEmpenho,
    TribunalUnidadeEmpenho,
    // Of a ledger entry (LancamentoRazao, LancamentoDoItem), as stored: the function and subfunction
    // of the spending it records (CONDIA_JUV.CDFUNCAO, CDSUBFUNCAO) and the expense sheet it belongs
    // to (FICHA_DES, null for an entry of no sheet).
    FuncaoRazao,
    SubfuncaoRazao,
    FichaDespesaRazao,
    // Of a row of the monthly ledger (RazaoMensal), as stored: its account (CONPLA_JUV_MES.BALCO), its
    // month (MES, 1 to 12) and its account's type in the court's chart (CONPLA_JUV.TIPO, 'A' an
    // analytic account; null where the chart has no such account).
    ContaRazaoMensal,
    MesRazaoMensal,
    TipoContaRazaoMensal,
    // Of a commitment (the origins whose rows are commitments or their movements): COALESCE(DESPES.CATEC,
    // CATEC_ANT) || '.' || SUBDESDOBRO, its own class, else the one it was carried with, followed by its
    // sub-item (null where either is), as stored; the month of its date (DESPES.DATAE, 1 to 12), which of
    // a liquidation is its commitment's, not its own; and 'S' where something of it is left open,
    // VADEM - ANULA - SUBEMPENHADO above zero, 'N' where nothing is (null where ANULA or SUBEMPENHADO is).
    ClasseCompletaEmpenho,
    MesEmpenho,
    SaldoAbertoEmpenho,
    // Of a ledger entry (LancamentoRazao, LancamentoDoItem), as stored: its own class, with its points
    // (CONDIA_JUV.CDCATEC), and the month it is booked in (MES, which need not be its date's month;
    // null where it has none).
    ClassePropriaRazao,
    MesGravadoRazao,
    // Of a ledger entry (LancamentoRazao, LancamentoDoItem), as stored: the revenue code of its revenue
    // sheet (RECDIS.CODRE of FICHA_REC), and of its expense sheet (DESDIS of FICHA_DES) the federal class,
    // the federal class else its own (COALESCE(CATEC_STN, CATEC)), the function and the subfunction; null
    // for an entry of no such sheet, or of a sheet there is not.
    ReceitaDaFichaRazao,
    ClasseStnDaFichaRazao,
    ClasseDaFichaRazao,
    FuncaoDaFichaRazao,
    SubfuncaoDaFichaRazao,
    // Of an appropriation change (AlteracaoDotacao), columns of the change, not of its sheet: its kind as
    // stored (DESALD.IE: 1 to 5 the additional credits, 3 those opened from the previous exercise's
    // surplus; null where it has none), and 'S' where it is a credit reopened from the balance,
    // COALESCE(DESALD.REAB_SALDO, 'N'): never null.
    TipoAlteracaoDotacao,
    ReaberturaAlteracaoDotacao,
    // Of a bank account's detail: its source as the table of sources holds it (FONTE_STN.FONTE_STN of the
    // detail's FONTE_STN), null where that table has no such source.
    FonteCadastradaConta,
    // Of a row of the bank reconciliation (ConciliacaoCredito, ConciliacaoDebito): its group of entry
    // (CONCILIA's GRUPO, 1 to 4 the kinds of entry, 0 and 5 the totals), and the type of its bank account
    // ('FU' and 'FA' the FUNDEB's, 'QE' the salário-educação's; DESCON.TIPO), null where the account was
    // closed before the procedure's day (DATA_ENCERRA).
    GrupoConciliacao,
    TipoContaConciliacao,
    // The resource source as a state court's relation names it, the source's group, code and sub-code
    // written one after the other (FONGRUPO || FONCODIGO || FONRO; of a commitment its own, FRG || FRC ||
    // FONRO), null where any of them is, and the group, code and sub-code each on its own, as stored:
    // of the expense sheet (DESDIS; its code and sub-code are FonteCodigoDespesa and FonteRoDespesa), of
    // the commitment (DESPES), of a bank account's detail (DESCON_DETALHE) and of a ledger entry
    // (CONDIA_JUV). A rule's statement reads them; a run's grouped reading does not
    // (colunaSoDaConsulta).
    FonteTribunalDespesa,
    GrupoFonteDespesa,
    FonteTribunalEmpenho,
    GrupoFonteEmpenho,
    CodigoFonteEmpenho,
    RoFonteEmpenho,
    FonteTribunalConta,
    GrupoFonteConta,
    CodigoFonteConta,
    RoFonteConta,
    FonteTribunalRazao,
    GrupoFonteRazao,
    CodigoFonteRazao,
    RoFonteRazao,
    // Of a ledger entry (LancamentoRazao, LancamentoDoItem), as stored: the binding group of the
    // resource it records (CONDIA_JUV.VINGRUPO, null where it has none).
    VinculoGrupoRazao,
    // Of a commitment (the origins whose rows are commitments or their movements), as stored: its
    // binding group (DESPES.VINGRUPO), and its source group, else its sheet's
    // (COALESCE(DESPES.FRG, DESDIS.FONGRUPO)); null where there is none.
    VinculoGrupoEmpenho,
    GrupoFonteDoEmpenho,
    // Of a ledger entry (LancamentoRazao, LancamentoDoItem), as a state court's ledger codes them: the
    // revenue code it carries without its points (REPLACE(CONDIA_JUV.CODRE, '.', '')) and its expense
    // category as stored (CONDIA_JUV.CATEC); null where the entry has none.
    ReceitaSemPontosRazao,
    CategoriaRazao,
    // The year of a collection's date (ArrecadacaoPorMovimento): a collection dated in another year
    // than its database's exercise is one of its month still, and a line of one year's collections
    // tests this beside the month.
    AnoArrecadacao,
    // Of a payment or collection of an extra-budget record (PagamentoDaExtra, ArrecadacaoDaExtra): the
    // record's account in the court's chart (EXTRA.BALCO_JUV), and of a payment 'S' where the record is
    // of the expense sheet's entity (EXTRA.EMPRESA = DESDIS.EMPRESA), 'N' otherwise, a missing entity
    // included: never null.
    ContaExtra,
    ExtraDaEntidade,
    // Of a collection (ArrecadacaoPorConta): COALESCE(EXTRA.BALCO_JUV, RECEIT.BALCO_PATRIM), the account of
    // the extra-budget record of its sheet's number and entity, else its own.
    ContaDaArrecadacao,
    // Of the movements of a bank account (PagamentoDaExtra, ArrecadacaoDaExtra, ArrecadacaoPorConta,
    // ExtratoCredito, ExtratoDebito): the account's type (DESCON.TIPO: 'FU' and 'FA' the FUNDEB's, 'QE' the
    // salário-educação's), null where the movement names no account there is.
    TipoConta,
};
// How many columns there are (a table indexed by Coluna).
constexpr int kNumeroDeColunas = int(Coluna::TipoConta) + 1;

// Whether only a rule's statement reads `coluna`, not a run's grouped reading (ExecucaoAnexos refuses
// a term that tests it).
bool colunaSoDaConsulta(Coluna coluna);

// A text as "=" compares it: without its trailing blanks.
QStringView semBrancosFinais(const QString& texto);

// The longest a bound text is declared (marcaDeTexto).
constexpr int kMaiorTextoLigado = 8191;
// A mark for the text `valor` against a column, CAST(? AS VARCHAR(n)): n the first of a few fixed
// lengths that holds it (the longest for a longer one), so that statements that differ only in their
// values' lengths share one text.
QString marcaDeTexto(const QString& valor);

// A revenue sheet's columns, and those of the sheet a deduction reduces: the same columns of the same
// table, each the twin of the revenue column in its place.
const QVector<Coluna>& colunasDaReceita();
const QVector<Coluna>& colunasDaDeduzida();
// The columns of each origin's rows, and those of them that are the sheets' (that lead its reading).
QVector<Coluna> colunasDaOrigem(Origem origem);
QVector<Coluna> colunasDasFichas(Origem origem);
// Of the sheets' columns, those whose tests choose the rows a reading reads: all of them, but for the
// origins whose rows are the commitments, read for every commitment of the sheets chosen and grouped
// by the commitments' columns in memory.
QVector<Coluna> colunasDaAdmissao(Origem origem);
// The FROM of an origin's statement that tests `colunas`: its tables, and the join of any table a
// column reads beyond them (the sheet's entity).
QString tabelasDaLeitura(Origem origem, const QVector<Coluna>& colunas);
// The same for a reading of the sheets alone (DefinicaoOrigem::fichas).
QString fichasDaLeitura(const QString& fichas, const QVector<Coluna>& colunas);

// A condition over the columns of a row, as SQL reads it: a null column makes a test unknown, NOT of
// unknown stays unknown, and a row counts only where the whole condition is true.
class Condicao
{
public:
    // Every row.
    Condicao();

    // The column starts with one of `prefixos` and with none of `excecoes`, each read as LIKE reads
    // '<prefix>%': '_' stands for any one character and '%' for any run of characters, none included.
    // An empty prefix list admits every value that is not null.
    static Condicao prefixos(Coluna coluna, const QStringList& prefixos, const QStringList& excecoes = {});
    // The column, whole, matches one of `mascaras` as LIKE does: '_' stands for any one character, '%'
    // for any run of characters, every other character for itself, trailing blanks included.
    static Condicao mascaras(Coluna coluna, const QStringList& mascaras);
    // The column is one of `valores`.
    static Condicao em(Coluna coluna, const QStringList& valores);
    // The column is null (the one test a null column passes).
    static Condicao nulo(Coluna coluna);
    // The column, a whole number, is below `limite`.
    static Condicao menor(Coluna coluna, qint64 limite);
    // The column, a text, is at or below `limite` as the database orders texts: without their
    // trailing blanks, character by character by their codes, and a text that goes on past another
    // after it ('', '18' and '201 ' come before '2019', '9\t' after '9 '). `limite` is bound as a
    // value.
    static Condicao ateTexto(Coluna coluna, const QString& limite);
    // The row's expense sheet (D) has a commitment dated up to `ate` that `doEmpenho` admits, tested
    // over that commitment and the same sheet: never unknown (EXISTS). For the origins whose rows are
    // the commitments (EmpenhoPorEmpenho and its kin), so that a line may sum only the movements of
    // the sheets that have one of its commitments in the period. `doEmpenho` tests the commitment's and
    // the sheet's columns alone, and no such test of its own; a null `ate` is refused
    // (std::invalid_argument).
    static Condicao fichaComEmpenho(const Condicao& doEmpenho, const QDate& ate);
    static Condicao e(const QVector<Condicao>& partes);
    static Condicao ou(const QVector<Condicao>& partes);
    static Condicao nao(const Condicao& parte);

    bool sempre() const;
    // The columns it tests, each once, in the enumeration's order: of a test of the sheet's
    // commitments, the sheet's columns its condition tests (the sheet is the row's).
    QVector<Coluna> colunas() const;
    // The condition in SQL, each column as `expressao` gives it; its values are appended to `valores`.
    // A test of the sheet's commitments is an EXISTS over DESPES that reads the row's sheet as D.
    QString sql(const std::function<QString(Coluna)>& expressao, QVariantList& valores) const;
    // The value of a test of the sheet's commitments (fichaComEmpenho) on the row, which only a reading
    // that knows the row's sheet gives.
    using FichaComEmpenho = std::function<bool(const Condicao& teste)>;
    // Its value over a row whose columns `valor` gives (an invalid or null value is a null column):
    // true, false, or nothing for unknown. A test of the sheet's commitments asks `fichaComEmpenho`
    // (std::logic_error where there is none).
    std::optional<bool> avalia(const std::function<QVariant(Coluna)>& valor,
                               const FichaComEmpenho& fichaComEmpenho = {}) const;

    // Its tests of the sheet's commitments, each once (by chave()), as the tests themselves, in the
    // order they are met; and, of such a test, the condition on the commitment and its last day.
    QVector<Condicao> testesDasFichas() const;
    const Condicao& doEmpenho() const;
    QDate ateDoEmpenho() const;
    // The same for two conditions built apart (equal tests are not the same object).
    bool mesmoTeste(const Condicao& outra) const { return m_no == outra.m_no; }

    // The weakest condition over `colunas` alone that every row passing this one passes: the parts
    // that test other columns admit every row.
    Condicao sobre(const QVector<Coluna>& colunas) const;
    // This condition as `first AND second`, exactly: `first` the parts of its AND (nested ANDs
    // included) that test `colunas` alone, `second` the others. Either may be every row.
    std::pair<Condicao, Condicao> separa(const QVector<Coluna>& colunas) const;
    // The parts of this condition's AND, nested ANDs included: itself where it is no AND, none where
    // it admits every row.
    QVector<Condicao> partesDoE() const;
    // The parts of this condition's OR, nested ORs included: itself where it is no OR.
    QVector<Condicao> partesDoOu() const;

    // The same condition with every test of column `de` made on column `para` instead (a line's
    // condition on the commitment's class read on the sheet's class).
    Condicao comColuna(Coluna de, Coluna para) const;

    // A text that tells conditions apart: equal texts, equal conditions.
    QString chave() const;

    // Whether both are the same condition as written: the same tests of the same columns, with the same
    // values in the same order (a null text apart from an empty one), and the same parts in the same
    // order. Stricter than chave(), which reads the lists as sets: equal conditions write the same
    // statement text and bind the same values.
    bool operator==(const Condicao& outra) const;
    bool operator!=(const Condicao& outra) const { return !(*this == outra); }
    // A hash that equal conditions (==) share, worked out once per condition.
    size_t hash() const;

private:
    struct No;
    explicit Condicao(std::shared_ptr<const No> no);
    std::shared_ptr<const No> m_no;
};

// One term of a value: the amounts of `origem` whose row passes `condicao`, added or subtracted.
struct Parcela
{
    Origem origem = Origem::PrevisaoReceita;
    Condicao condicao;
    int sinal = 1;
    // The first day of the movements it sums (the bimester's, of a column "in the period"); null:
    // every movement up to the rule's end. Only for the origins counted up to the window's end.
    QDate desde{};
    // Of the unpaid commitments (APagar and its kin), the day the procedure is called for where it is
    // not the rule's end (the end of the year a commitment was carried from, say); null: the rule's end.
    QDate dia{};

    // The columns of the term's own rows whose values split its sum, one row of the rule's values for
    // each set of them (Regra::consultaPorChave); none: one sum. Each term of a rule that splits names
    // as many, in the same order.
    QVector<Coluna> chave{};

    // The procedure's day of a term of the unpaid commitments in a rule ending on `ate`.
    QDate diaDaChamada(const QDate& ate) const { return dia.isValid() ? dia : ate; }
    // Refuses (std::invalid_argument) a condition that tests, or a key that names, a column its origin's
    // rows do not have.
    void exigeColunasDaOrigem() const;
};

// A sum chosen group by group: the rows of the terms of `preferidas` and of `outras` split by the values
// of the columns `por` (which every term's origin has); of each group the sum of `preferidas` where it
// is not zero, that of `outras` otherwise (a group with no row of `preferidas` takes `outras`); the
// groups' sums added up. With no column in `por`, every row is one group. Where `comLinhas` has terms,
// a group takes `preferidas` where those terms have a row in it, whatever their sum, instead of where
// the sum of `preferidas` is not zero (a deduction only in the months that have a movement of another
// term). A choice is read by its own statement, never from a run's grouped movements.
struct EscolhaPorGrupo
{
    QVector<Coluna> por;
    QVector<Parcela> preferidas;
    QVector<Parcela> outras;
    QVector<Parcela> comLinhas = {};

    // The one-row, one-column (V) statement of the choice's sum over the movements up to `ate`.
    BoundSql consulta(const QDate& ate) const;
};

// One named value of a line: the sum of its terms and of its choices, less the sum of
// `descontoSePositivo` where that sum is above zero (a deduction that never adds to the value: a
// month's deduction that nets to a refund takes nothing off).
struct ValorRegra
{
    QString nome;
    QVector<Parcela> parcelas;
    QVector<Parcela> descontoSePositivo = {};
    QVector<EscolhaPorGrupo> escolhas = {};

    // Every term the value reads: its own and those of its deduction (its choices' are read apart). Const, so that a
    // loop over it reads the value's own list instead of copying it to write to it.
    const QVector<Parcela> todasAsParcelas() const
    {
        return descontoSePositivo.isEmpty() ? parcelas : parcelas + descontoSePositivo;
    }
};

// The revenue terms of a line whose sheets `receita` chooses and whose deductions (the deduction sheets
// against the sheets they reduce) `deducao` chooses: the updated forecast (forecast and changes, less
// the deductions'), and what was collected less what was deducted from it, from `desde` where given.
QVector<Parcela> previsaoAtualizada(const Condicao& receita, const Condicao& deducao);
QVector<Parcela> arrecadacao(const Condicao& receita, const Condicao& deducao, const QDate& desde = {});

// A line's rule: the values it gives, by name, and the window of the movements they sum (the
// forecasts and appropriations have no date: they always count). From it come both its statement
// and its value over the grouped movements of a run (ExecucaoAnexos).
struct Regra
{
    QVector<ValorRegra> valores;
    QDate ate; // the movements dated up to this day; null: every movement

    // The one-row statement that gives every value as a column of its name, in cents' precision
    // (NUMERIC(18,2)), 0 where nothing is summed. The terms of one origin, condition and day are
    // read together, once: they differ only in their first day and in the month or year of their
    // movements, each a sum of that one reading.
    BoundSql consulta() const;
    // The statement of one term: a one-row, one-column sum of its movements from its own first day
    // (desde) up to `ate`.
    static BoundSql consultaDaParcela(const Parcela& parcela, const QDate& ate);
    // The statement of a rule whose terms split their sums by their keys (Parcela::chave): a row for
    // each set of key values some term's rows have, ordered by them, with the keys as CHAVE1, CHAVE2 ...
    // and every value as a column of its name, in cents' precision, 0 where none of its terms has rows
    // of that key. The movements are joined to their sheets, so that a key is one of rows there are.
    // Refuses (std::invalid_argument) terms whose keys differ in number, and a value with a deduction.
    BoundSql consultaPorChave() const;
};

// Terms, values and rules are equal where every field is, their conditions as Condicao's == reads them
// and their names as written (a null name apart from an empty one): equal rules give the same statement
// and the same values. The hashes are those of equal ones alike.
bool operator==(const Parcela& a, const Parcela& b);
bool operator==(const EscolhaPorGrupo& a, const EscolhaPorGrupo& b);
bool operator==(const ValorRegra& a, const ValorRegra& b);
bool operator==(const Regra& a, const Regra& b);
inline bool operator!=(const Parcela& a, const Parcela& b)
{
    return !(a == b);
}
inline bool operator!=(const ValorRegra& a, const ValorRegra& b)
{
    return !(a == b);
}
inline bool operator!=(const Regra& a, const Regra& b)
{
    return !(a == b);
}
size_t qHash(const Condicao& condicao, size_t seed = 0);
size_t qHash(const Parcela& parcela, size_t seed = 0);
size_t qHash(const Regra& regra, size_t seed = 0);

// The execution of the budget's expense up to `ate`, as the annexes of the minimums in education and
// health total it: the initial and current appropriation of the sheets that pass `fichas`
// (DOT_INICIAL, DOT_ATUAL) and the committed, liquidated and paid amounts of the movements that pass
// `movimentos` (DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA). With `semFolha` the committed amount
// leaves out the payroll's commitments, those that refer to one and those without a kind; with
// `naoProcessada`, NPROCESSADA is that committed amount less the liquidated.
Regra execucaoDaDespesa(const QDate& ate, const Condicao& fichas, const Condicao& movimentos, bool semFolha,
                        bool naoProcessada);

// A ledger entry's (LancamentoRazao, LancamentoDoItem) entity is a row of TABEMPRESA; its account a row
// of the court's chart CONPLA_JUV.
Condicao entidadeDoLancamentoExiste();
Condicao contaDoLancamentoNoPlano();

// The tables, amount and date of an origin, for the statements and the grouped reading. An origin
// whose amounts are movements names the sheets they belong to apart from the movements' table, so
// that a reading can sum each sheet's movements on their own, through the link's index.
struct DefinicaoOrigem
{
    QString fichas; // FROM the sheets (or the pairs of sheets) with their joins
    // The movements' table and alias, with the joins they need; empty where the amount is the sheets'
    // own.
    QString movimentos;
    QString ligacao; // the condition that ties a movement to its sheets, and chooses the movements
    QString valor;   // the amount summed
    QString data;    // the date the window bounds, or empty
    // The window is the first day of its year alone, not every day up to its last: the cash book's
    // opening entries ("SALDO DE BALANCO") are dated the first day of the exercise.
    bool abertura = false;
    // Which days of the window the date counts (where not the opening day).
    enum class Janela {
        AteOFim,     // every day up to the window's end
        AntesDoAno,  // every day before the first of the end's year
        DoAnoAteOFim // the days of the end's year, up to the end
    };
    Janela janela = Janela::AteOFim;
    // The rows are those at the window's end (a procedure's, or a table's as of that day), the day bound
    // at every mark of `fichas` (the procedure's argument first): the window chooses no row.
    bool naData = false;
    // Each movement is joined to rows of other tables (a payment to its commitment and the commitment's
    // sheet), and the sheets' conditions admit few of the sheets: a sum of them is read only for the
    // sheets its terms admit, even in a reading of every sheet, which would otherwise join every
    // sheet's movements once for each condition on them.
    bool soDasAdmitidas = false;
    // A run does not group the origin's rows with other terms': each term is read by its own statement
    // (but where the run answers it from the collections it keeps grouped).
    bool lidaPelaConsulta = false;

    // FROM the sheets with their movements joined (an outer join, so that the sheets lead).
    QString de() const;
    // How many times the procedure's day is bound in `fichas` (none where the rows are not a
    // procedure's at a day).
    int marcasDoDia() const { return naData ? int(fichas.count(QLatin1Char('?'))) : 0; }
};
DefinicaoOrigem definicaoDaOrigem(Origem origem);
// A column in the statements of any origin that has it.
QString expressaoDaColuna(Coluna coluna);
// A column's expression `expressao` with the sheet D and the commitment E read under other names
// (`ficha`, `empenho`; an empty name keeps its alias).
QString comApelidos(QString expressao, const QString& ficha, const QString& empenho);
// The condition that bounds an origin's movements to the window ending on `ate`, its value appended to
// `valores`; empty for an origin without a date or a null `ate`.
QString janelaDaOrigem(Origem origem, const QDate& ate, QVariantList& valores);
// The same window from `desde` on (a null `desde`: the window above). Refuses (std::invalid_argument)
// a first day for an origin whose window is not every day up to its end.
QString janelaDaOrigem(Origem origem, const QDate& desde, const QDate& ate, QVariantList& valores);

} // namespace regras
