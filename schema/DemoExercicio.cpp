/*
 * Sets up the shared state of one exercise and classifies its amounts for the ledger. The
 * constructor fixes the year's factors and prepares the inserts that several steps use; the
 * classification methods build on one another, from cash to expense.
 */
#include "schema/DemoExercicio.h"

#include "platform/FbStatement.h"

#include <cmath>

using namespace DemoCatalogo;
using namespace DemoGeracao;

// A scale of zero or less counts as 1. Growth compounds from 2020: 2022 gives 1.04 squared,
// 1.0816, and 2019 gives about 0.96. The year enters the seed, so each exercise draws its own
// repeatable sequence. The opening is held by reference and must outlive this object. With a null
// database every prepared statement stays null, and Carga::insert then only counts.
DemoExercicio::DemoExercicio(FbDatabase* db, int ano, const DemoDatabase::Options& options, const Abertura& abertura)
    : carga(db), ano(ano), escala(options.scale > 0 ? options.scale : 1.0), crescimento(std::pow(1.04, ano - 2020)),
      abertura(abertura), sorteio(options.seed * 1000003ull + quint64(ano)), razao(std::make_shared<DemoRazao>())
{
    sql.receit = carga.prepare(
        QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC, HISTORICO, CONTA, CONTAD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    sql.despes = carga.prepare(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA, CATEC, CATEC_STN, CATEC_ANT, "
        "CODLO_ANT, CFPRO_ANT, FONTE_STN, COMPFR_STN, HISTORICO, ANO_RESTO, PKEMPR, FRG, FRC, FONRO) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    sql.viewliq = carga.prepare(QStringLiteral(
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VALOR, DOC, NUMSUB_JUV) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?)"));
    sql.rateio = carga.prepare(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CONTAD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    sql.nota = carga.prepare(QStringLiteral(
        "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, CHAVE_NOTA, NFE_CHAVE_ACESSO, DTATESTO, "
        "DATA_RECEBIMENTO_NF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // REAB_SALDO is fixed in the text, so callers bind six values for the seven columns.
    sql.desald = carga.prepare(QStringLiteral(
        "INSERT INTO DESALD (FICHA, DTLAN, VALOR, IE, REAB_SALDO, HISTORICO, DECRETO) VALUES (?, ?, ?, ?, 'N', ?, ?)"));
}

DemoRazao::Classificacao DemoExercicio::classeCaixa(Recurso r) const
{
    DemoRazao::Classificacao c;
    c.fonte = stn(r);
    c.complemento = complemento(fonte(r), ano);
    return c;
}

QString DemoExercicio::complementoDespesa(Recurso r, const QString& catec) const
{
    const bool beneficio = catec.startsWith(QLatin1String("3.1.90.01")) || catec.startsWith(QLatin1String("3.1.90.03"));
    if (ano >= 2022 && beneficio && (r == Recurso::Rpps || r == Recurso::RppsFinanceiro))
        return r == Recurso::Rpps ? QStringLiteral("1111") : QStringLiteral("2111");
    return complemento(fonte(r), ano);
}

DemoRazao::Classificacao DemoExercicio::classeDespesa(const Registro& r) const
{
    DemoRazao::Classificacao c = classeCaixa(r.recurso);
    // Replaces the complement classeCaixa set, which knows the source but not the expense
    // category.
    c.complemento = complementoDespesa(r.recurso, r.catec);
    c.catec = r.catec;
    c.fichaDes = r.ficha;
    // CFPRO has a separator after the function, so 10.301 gives function 10 and subfunction 301.
    c.funcao = r.cfpro.left(2);
    c.subfuncao = r.cfpro.mid(3, 3);
    return c;
}
