#pragma once

#include <QString>
#include <QVector>

class ClientDataSet;
class RreoAnexo3;

// One line of the net-current-revenue statement as the catalogue declares it.
struct Anexo3Linha
{
    int nivel1 = 0;
    int nivel2 = 0;
    int nivel3 = 0;
    int codigo = 0;
    QString descricao;
    QString filtro;        // "SQL", "SOMA" or "MES"
    QString tipoImpressao; // "1" .. "6"
};

// A sum line: the line `alvo` receives the signed sum of the lines of `lista` ("1+25-").
struct Anexo3Soma
{
    int alvo = 0;
    QString lista;
};

// Context the calculating module sets in its preparation, right before it calls the catalogue.
// One annex-3 calculation runs at a time.
extern RreoAnexo3* rreoAnexo3Ativo;
extern ClientDataSet* cdsAnexo3Ativo;
extern QString layoutAtivo; // "S" national; anything else selects the state-court variant of ufAtivo
extern QString ufAtivo;
extern int anoAtivo;
extern QString filtroContribuicaoServidor;
extern QString irrfRo;
extern QString pacsRo;
extern QString pacsReDespRo;
extern QString filtroVinculoPacsRO;
extern QString filtroVinculoPI;
extern QString filtroVinculoPIAnterior;

// The exclusion of the servants' pension contributions from the contributions line.
extern const char* const kFiltroContribuicaoServidorPadrao;

// Line catalogue of the net-current-revenue statement: which lines an exercise year, layout and
// state have, the statement that yields each calculated line and the sum lists.
class MontaAnexo3
{
public:
    // Pure catalogue data, independent of the unit context.
    static QVector<Anexo3Linha> linhas(int ano, const QString& layout, const QString& uf);
    static QVector<Anexo3Soma> somas(int ano, const QString& layout, const QString& uf);

    // The complete SELECT for one calculated line, built from the unit context. filtroAnoAtual is
    // true when it runs on the current exercise's database; filtroAno is "<=" (current months,
    // mesReferencia the reference month) or ">=" (previous exercise's months, mesReferencia the month
    // after the reference month without leading zero). Empty when the context has no statements.
    static QString getFiltro(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                             const QString& mesReferencia);
    // Appends the context's lines to cdsAnexo3Ativo through insereLinhas.
    static void setLinhasRelatorio();
    // Evaluates the context's sum lists over cdsAnexo3Ativo, in order.
    static void setSomaLinhas();
    // Detail statement of the receipts of one month that the net current revenue counts.
    static QString retornaRclFiltro(const QString& mes);

    // Whether the context's year, layout and state have statements (some state variants list
    // lines for a year whose statements were never written).
    static bool temConsultas(int ano, const QString& layout, const QString& uf);
};

// Month codes of the window ending in mesReferencia of ano: element 0 is MES1, element 11 is the
// reference month; each is the month without leading zero followed by the four-digit year.
QVector<int> codigosMesesJanela(int mesReferencia, int ano);

// Appends one catalogue line to cdsAnexo3Ativo with the running module's period.
void insereLinhas(int nivel1, int nivel2, int nivel3, int codigo, const QString& descricao, const QString& filtro,
                  const QString& tipoImpressao);
// Sum of lines over the fourteen value columns of cdsAnexo3Ativo.
void fazSoma(const QString& codigoSoma, const QString& codigoSql);
