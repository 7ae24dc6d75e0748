#pragma once

#include "annexes/engine/DespesasPorChave.h"
#include "annexes/rgf/MontaAnexoRgf1.h"

#include <QMap>

#include <memory>
#include <optional>

class FbTransaction;

// What an RGF annex 1 statement reads: the liquidations (B the commitment), the liquidations of the
// unpaid commitments (Z the commitment) and the commitments (A), each with the kind's condition, its
// month, year and amount. The national lines and the state layouts write their statements over one
// of the two readings below.
struct LeituraRgf1
{
    const char* liquidacoes;
    const char* tipoLiquidacoes;
    const char* mes;
    const char* valor;
    const char* liquidacoesZ;
    const char* tipoLiquidacoesZ;
    const char* valorLiquidacoesZ;
    const char* anoZ;
    const char* anoEmpenhoZ;
    const char* empenhos;
    const char* tipoEmpenhos;
    const char* valorEmpenhos;
    const char* anoEmpenhos;
};

// The movements themselves.
inline const LeituraRgf1 kLeituraMovimentos{"VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP",
                                            "",
                                            "EXTRACT(MONTH FROM A.DATAE)",
                                            "A.VADEM",
                                            "VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP",
                                            "",
                                            "V.VADEM",
                                            "EXTRACT(YEAR FROM V.DATAE)",
                                            "EXTRACT(YEAR FROM Z.DATAE)",
                                            "DESPES A",
                                            "",
                                            "A.VADEM",
                                            "EXTRACT(YEAR FROM A.DATAE)"};

// The run's grouped movements: a row stands for the movements of a kind that share the commitment's
// classification, sources and accrual month, the commitment's year and the movement's year and
// month, which are all the statements tell apart.
inline const LeituraRgf1 kLeituraAgrupada{
    "ANEXO_DESPESA_MES B", "B.TIPO = 'L' AND ", "B.MES", "B.VALOR",       "ANEXO_DESPESA_MES Z",
    "Z.TIPO = 'L' AND ",   "Z.VALOR",           "Z.ANO", "Z.ANO_EMPENHO", "ANEXO_DESPESA_MES A",
    "A.TIPO = 'E' AND ",   "A.VALOR",           "A.ANO"};

// The run's grouped liquidations and commitments of one database (the rows of ANEXO_DESPESA_MES, as
// the engine groups them in memory), with the sheets (DESDIS) and entities (TABEMPRESA) they join,
// read once, answering the expense statement of every line in memory to the cent: a run of the
// annex then reads the movements once per database whatever the number of lines.
//
// A part's condition is evaluated by CondicaoSql once per sheet and classification of the movements
// it may take; the entity subqueries of the statements ("C.EMPRESA IN (select Z.EMPRESA from
// TABEMPRESA Z where Z.TIPO = 2)") are read as the kind of the sheet's entity, which the statement
// joins. A condition outside that, or a column the grouped rows do not keep, leaves the line to its
// statement.
class LeituraDespesaRgf1
{
public:
    // Takes the grouped liquidations and commitments (none for a null) and reads the sheets and the
    // entities in `transacao`.
    LeituraDespesaRgf1(FbTransaction& transacao, const QVector<DespesasPorChave::Grupo>* liquidacoes,
                       const QVector<DespesasPorChave::Grupo>* empenhos);
    ~LeituraDespesaRgf1();
    LeituraDespesaRgf1(const LeituraDespesaRgf1&) = delete;
    LeituraDespesaRgf1& operator=(const LeituraDespesaRgf1&) = delete;

    // The statement's rows: each month's sum in cents (a month without liquidations has no row) and
    // the unpaid commitments' row, absent when null (no commitment of the year).
    struct Resultado
    {
        QMap<int, qint64> meses;
        std::optional<qint64> restos;
    };
    // Nothing when a part is outside what the reading evaluates: the line then runs its statement.
    std::optional<Resultado> responde(const DespesaAgrupadaRgf1& despesa) const;

    struct Dados;

private:
    std::unique_ptr<Dados> m_dados;
};
