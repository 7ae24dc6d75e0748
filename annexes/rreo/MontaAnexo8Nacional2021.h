#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rreo/MontaAnexo8.h"

#include <QString>
#include <QVector>

// What one edition of the catalogue chooses.
struct EdicaoAnexo8Nacional2021
{
    bool codigos2022 = false; // the source and revenue codes of 2022
    bool rs = false;          // the client of RS: some of 2021's revenue codes and its own cash sets
};

// Line catalogue of the education annex (RREO annex 8) in the national layout ("S") of 2021 and
// 2022, after the FUNDEB reform: one list of 108 lines (133 with the consortium group, which only a
// debug context has), thirteen sum blocks and, for each line filled from the database, its
// statement by kind. The statements of 2022 follow the new source and revenue codes; a client in RS
// keeps some of the 2021 revenue codes and its own cash sets. Any other year or layout has nothing:
// disponivel() is false.
class MontaAnexo8Nacional2021 : public CatalogoAnexo
{
public:
    // Statement kinds of consultaDoTipo, as the fill rules of 2021 ask for them.
    enum Tipo {
        Receita = 1,           // RECEITA_IMPOSTOS, RECEITA_FUNDEB, RECEITA_ADICIONAIS
        Despesa = 2,           // DESPESA_REC_FUNDEB, DESPESA_FUNDEB, TIPICAS_MDE, DESPESAS_RECEITAS, TOTAL_GERAL
        Restos = 3,            // RESTOS
        Disponibilidade = 4,   // DISPONIBILIDADE
        RecursosRecebidos = 5, // RECURSOS_RECEBIDOS
        IndicadorFundeb = 6,   // INDICADOR_FUNDEB_25
        DespesaEducacao = 7    // DESPESA_EDUCACAO (debug context only)
    };

    // `dataFim` is the period's last day as 'dd.mm.yyyy'; `bimestre` "1" .. "6"; `pecas` the pieces
    // the module prepared (the unprocessed column, the personnel condition, the bank-account filters).
    MontaAnexo8Nacional2021(const ContextoCatalogo& contexto, const QString& dataFim, const QString& bimestre,
                            const MontaAnexo8::Pecas& pecas);

    bool disponivel() const override;
    // Lines 1 to 108; with the context's debug switch also 109 to 133. With a section, its lines.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Every sum block in order (13 only in a debug context); a section gives nothing.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // Sum block `bloco` (1 .. 13; 13 only in a debug context); another number gives nothing.
    QVector<SomaAnexo> somasDoBloco(int bloco) const;

    // The complete SELECT of the line for its kind, the period's dates bound; empty for a kind, year or
    // layout without one and for lines the cash and first-months routines have no statement for.
    BoundSql consultaLigada(int codigoLinha, int codigoTipoRelatorio) const override;

    // The listing of the commitments behind an education figure (`linha` 1 .. 7) up to `dataFim`
    // ('dd.mm.yyyy'), by the year of that date (2019 to 2021, or 2022). Kept for auditing by hand:
    // nothing in the program runs it.
    static BoundSql retornaEnsinoFiltro(int linha, const QString& dataFim);

    // Whether the context is the 2022 client of RS, whose revenue and cash statements differ.
    bool rs2022() const;

private:
    BoundSql filtroReceita(int codigo) const;
    BoundSql filtroDespesa(int codigo, int tipo) const;
    BoundSql filtroRestos(int codigo) const;
    BoundSql filtroRecursosRecebidos(int codigo) const;
    BoundSql filtroIndicadorFundeb(int codigo) const;
    BoundSql filtroDisponibilidade(int codigo) const;
    BoundSql p() const;           // the period's end, bound
    BoundSql inicioDoAno() const; // 1 January of the period's year, bound

    QDate m_fim;
    QString m_bimestre;
    MontaAnexo8::Pecas m_pecas;
    const EdicaoAnexo8Nacional2021* m_edicao;
};
