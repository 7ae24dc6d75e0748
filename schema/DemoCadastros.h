#pragma once

struct DemoExercicio;

// The registrations an exercise's database holds before any movement: the client, its entities,
// bodies and suppliers, the resource sources, the report parameters and the chart of accounts. Draws
// nothing from the random source and books nothing in the ledger.
//
// Feeds every figures reference through the identity they print and the codes they classify by:
// the headers of the court files and documents (CADCLI, TABEMPRESA, CADFUNDO), the bodies of RREO7
// (TABPODER, TABORGAO), the creditors of the people file and of RREO7 (DESFOR), the source columns of
// RREO8, RREO12 and RGF5 (FONCODIGO, FONTE_STN), the signers and notes of every printed annex
// (PARAMRELATORIO, LC101_NOTA, PARAMSTN), the targets of RREO6 and the guidelines-law document
// (LDO_META), and the ledger's accounts RREO6, the RGF annexes and statement 4 read (CONPLA_JUV,
// STN_SQL).
class DemoCadastros
{
public:
    // VERSAO, CADCLI, CONFIG_BRUX.
    static void cliente(DemoExercicio& ex);
    // TABEMPRESA (with the court identity), CADFUNDO, TABPODER, TABORGAO, DESFOR; sets
    // `chaves.fornecedores`, which the commitments draw their creditors from.
    static void entidadesEFornecedores(DemoExercicio& ex);
    // FONINDUSO, FONGRUPO, FONCODIGO, VINCODIGO, FONTE_STN.
    static void fontesDeRecursos(DemoExercicio& ex);
    // PARAMSTN, PARAMRELATORIO, PARAMORC, LDO_META (the primary and nominal targets), LC101_NOTA.
    static void parametros(DemoExercicio& ex);
    // CONPLA_JUV (the demo's chart under the exercise's codes) and STN_SQL (the ledger items of the
    // primary and nominal results).
    static void planoDeContas(DemoExercicio& ex);
};
