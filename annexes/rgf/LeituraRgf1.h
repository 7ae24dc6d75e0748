#pragma once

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
