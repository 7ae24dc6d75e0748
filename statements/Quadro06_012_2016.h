#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "platform/Report.h"

#include <QString>

class SqlConnection;
class XmlDataPacketStore;

// Quadro 6 of resolution 012/2016: revenues and expenses with the maintenance and development of
// education, in four blocks: A the tax revenues and transfers with the 25 % to apply, B the result
// of the FUNDEB, C its application in the pay of teaching staff, D the expenses counted against the
// limit. Most figures come from the RREO annex-8 datapacket that the family's ledger module stores
// ("RREO_ANEXO08.XML": LINHA_YK, SEQ, NOME, ACUMULADO); the rest from four statements on the
// commitments. Amounts are exact to four decimals; percentages are rounded to four.
class Quadro06_012_2016
{
public:
    // Not owned; they outlive the module. pastaDados is the exercise's data folder
    // (retornaCaminho("D")), ending with a separator.
    Quadro06_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados);
    Quadro06_012_2016(const Quadro06_012_2016&) = delete;
    Quadro06_012_2016& operator=(const Quadro06_012_2016&) = delete;

    // Without the annex-8 datapacket says so (kAviso, "AVISO") and prints nothing; otherwise fills
    // the four blocks and prints through imprimeRelatorio. Database and store errors reach the caller.
    void imprimir();
    // Sets the block-B result label from m_resultadoTransferenciaFundeb.
    void ppSummaryBand2BeforePrint();

    static const QString kAviso;
    static const QString kPacote; // "RREO_ANEXO08.XML"
    static const QString kSqlVadem;
    static const QString kSqlInfantil;
    static const QString kSqlFundamental;
    static const QString kSqlConvenios;

    ClientDataSet m_cdsXml;
    ClientDataSet m_cdsBlocoA;
    ClientDataSet m_cdsBlocoB;
    ClientDataSet m_cdsBlocoC;
    ClientDataSet m_cdsBlocoD;
    // RESULTADO_TRANSFERENCIA_FUNDEB: annex line 62 less line 54 (a missing line counts 0).
    Decimal m_resultadoTransferenciaFundeb;
    Report m_relatorio;

    // Row `codigo` of a block (0 when absent), for the tests and the layout.
    static Decimal valor(ClientDataSet& bloco, int codigo);

private:
    void montaBlocos();
    void montaRelatorio();
    void carregaPacote(ClientDataSet& cds);
    void defineValor(ClientDataSet& bloco, int codigo, const Decimal& valor);
    Decimal consulta(const QString& sql, const QString& campo);

    SqlConnection& m_conexao;
    XmlDataPacketStore& m_store;
    QString m_pastaDados;
};
