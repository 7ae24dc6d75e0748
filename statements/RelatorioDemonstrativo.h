#pragma once

#include "platform/Decimal.h"
#include "platform/Report.h"
#include "platform/ReportDataSetRows.h"

#include <QHash>
#include <QString>

class ClientDataSet;
class SqlConnection;

// What the report modules of resolution 012/2016 share: the entity's name and exercise year from
// CADCLI, exact sums over a dataset, amount columns and labels in the house format
// ("#,0.00;-#,0.00", right-aligned) and the fonts of their layouts.
namespace RelatorioDemonstrativo {

// A dataset as a section's rows, its dates printed dd/mm/yyyy (a timestamp at midnight as its date).
class Linhas : public ReportDataSetRows
{
public:
    using ReportDataSetRows::ReportDataSetRows;
    QVariant value(int row, const QString& field) const override;
    // Fields printed with leading zeros to this many digits when their text is a number ("000").
    QHash<QString, int> m_zeros;
};
std::shared_ptr<Linhas> linhas(ClientDataSet& dados);

// CADCLI.CLNT1 and CADCLI.MEXER on the connection; empty without a CADCLI row.
QString nomeEntidade(SqlConnection& conexao);
QString exercicio(SqlConnection& conexao);

// The sum of a numeric field over the visible records, exact (a float field is taken at four
// decimals); NULL counts 0. An inactive dataset sums 0. The cursor goes back where it was.
Decimal soma(ClientDataSet& dados, const QString& campo);

// a × fator / b rounded half away from zero to four decimals; 0 when b is 0 (a percentage over a
// zero total prints 0,00).
Decimal razao(const Decimal& a, const Decimal& b, int fator);

// An amount as the layouts print it: "1.234,50", "-50,00"; NULL prints nothing.
QString quantia(const QVariant& valor);

ReportFont fonte(double pontos, bool negrito = false);
ReportColumn texto(const QString& campo, double largura, bool quebra = true);
ReportColumn valor(const QString& campo, double largura);
// The page header of a "QUADRO Nº n" (A4 landscape): the statement's number, the entity's name in
// the label nomeEnt (its caption "ENTIDADE" until printed) and the title, then the page number in the
// footer. Returns the header's height used, to which a caller may add heads.
double cabecalhoQuadro(Report& relatorio, const QString& quadro, const QString& titulo);

// A bold amount label that prints the sum of the field when it is laid out.
ReportElement& rotuloSoma(ReportBand& faixa, const QString& nome, const QRectF& area, ClientDataSet& dados,
                          const QString& campo, double pontos = 7);

} // namespace RelatorioDemonstrativo
