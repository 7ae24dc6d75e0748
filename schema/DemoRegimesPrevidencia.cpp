#include "schema/DemoRegimesPrevidencia.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/SqlList.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoCatalogo.h"
#include "schema/DemoGeracao.h"
#include "statements/PacotesDemonstrativos.h"

#include <QByteArray>
#include <QDate>

#include <array>
#include <cmath>

namespace {

namespace PD = PacotesDemonstrativos;
using PD::Pacote;

// The rates of the municipal pension law (percentages): the servants', and the municipality's normal
// and additional contributions on the same payroll.
constexpr double kAliquotaServidor = 14.0;
constexpr double kAliquotaNormal = 16.5;
constexpr double kAliquotaAdicional = 4.2;
// The share the general scheme withholds from the payments the demo subjects to it.
constexpr double kAliquotaRgps = 11.0;

void guarda(FbTransaction& tr, Pacote pacote, const ClientDataSet& cds, int ano)
{
    FbStatement st(tr, QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"));
    st.execute({PD::nomeArquivo(pacote, QString::number(ano)).toUpper(), DataPacket::write(cds, true)});
}

// One row of `valores`, in the packet's field order (an invalid value leaves its field empty).
void linha(ClientDataSet& cds, const QVariantList& valores)
{
    cds.append();
    for (int i = 0; i < valores.size(); ++i)
        if (valores.at(i).isValid())
            cds.fieldAt(i).setValue(valores.at(i));
    cds.post();
}

double reais(qint64 centavos)
{
    return double(centavos) / 100.0;
}

// A month of a monthly block, in cents: the payroll the rate applies to, what was withheld or due,
// what the books hold, what was transferred in the exercise and the day of the last transfer (none:
// nothing transferred).
struct Mes
{
    qint64 base = 0;
    qint64 parte = 0;
    qint64 contabilizada = 0;
    qint64 recolhida = 0;
    QDate repasse;
};
// January to December and the thirteenth salary, as the screen lists them.
using Meses = std::array<Mes, 13>;

// The month's contribution is due on the 20th of the next month (December's in January), the
// thirteenth salary's on 20 December.
QDate vencimento(int ano, int mes)
{
    return mes <= 11 ? QDate(ano, mes + 1, 20) : mes == 12 ? QDate(ano + 1, 1, 20) : QDate(ano, 12, 20);
}

// The payroll each month's amount withheld or due is `aliquota` percent of.
Meses comBase(Meses meses, double aliquota)
{
    for (Mes& m : meses)
        m.base = std::llround(double(m.parte) * 100.0 / aliquota);
    return meses;
}

// The thirteen months of a block as the user types them: the amounts, the due date, and the day the
// month's contribution was transferred (its due date when the exercise transferred none of it).
void mensal(FbTransaction& tr, Pacote pacote, int ano, const Meses& meses)
{
    ClientDataSet cds;
    PD::criaTabela(cds, pacote);
    PD::semeia(cds, pacote);
    int m = 1;
    for (cds.first(); !cds.eof(); cds.next(), ++m) {
        const Mes& mes = meses.at(size_t(m - 1));
        const QDate vence = vencimento(ano, m);
        cds.edit();
        cds.fieldAt(1).setValue(reais(mes.base));
        cds.fieldAt(2).setValue(reais(mes.parte));
        cds.fieldAt(3).setValue(reais(mes.contabilizada));
        cds.fieldAt(4).setValue(0.0);
        cds.fieldAt(5).setValue(reais(mes.recolhida));
        cds.fieldAt(6).setValue(vence);
        cds.fieldAt(7).setValue(mes.repasse.isValid() ? mes.repasse : vence);
        cds.post();
    }
    guarda(tr, pacote, cds, ano);
}

// Rows of `sql` (its values bound) as month (1 to 12), amount and date, added into `meses` by `soma`.
template <typename F> void porMes(FbTransaction& tr, const QString& sql, const QVariantList& valores, F soma)
{
    FbStatement st(tr, sql);
    st.execute(valores);
    while (st.fetch()) {
        const int mes = st.value(0).toInt();
        if (mes >= 1 && mes <= 12)
            soma(mes, Money::cents(st.value(1)), st.value(2).toDate());
    }
}

// The servants' contributions the pension fund collected, month by month: withheld from the payroll,
// booked and paid over to the fund in the month.
Meses servidores(FbTransaction& tr)
{
    // The fund's sheets of the servants' contributions, by their place in the catalogue (FICHA).
    QVariantList fichas;
    const QList<DemoCatalogo::Receita>& receitas = DemoCatalogo::receitas();
    for (int i = 0; i < receitas.size(); ++i)
        if (receitas.at(i).entidade == 3 && !receitas.at(i).intra &&
            QByteArray(receitas.at(i).codigo).startsWith("1218.01"))
            fichas << i + 1;
    Meses meses;
    porMes(tr,
           QStringLiteral("SELECT EXTRACT(MONTH FROM DTLAN), SUM(VAREC), MAX(DTLAN) FROM RECEIT WHERE FICHA IN (%1) "
                          "GROUP BY 1")
               .arg(SqlList::marks(int(fichas.size()))),
           fichas, [&](int mes, qint64 valor, const QDate& dia) {
               Mes& m = meses.at(size_t(mes - 1));
               m.parte = m.contabilizada = m.recolhida = valor;
               m.repasse = dia;
           });
    return meses;
}

// The municipality's employer contributions to the fund, by the month of the payroll they are due on:
// committed, and what of it the exercise liquidated and paid (what is liquidated or paid after 31
// December is the next exercise's).
Meses patronais(FbTransaction& tr)
{
    const QString daFolha = QStringLiteral("INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND "
                                           "D.CATEC STARTING WITH '3.1.91.13' GROUP BY 1");
    const QString doEmpenho = QStringLiteral("INNER JOIN DESPES E ON E.PKEMP = X.PKEMP ") + daFolha;
    Meses meses;
    porMes(tr,
           QStringLiteral("SELECT EXTRACT(MONTH FROM E.DATAE), SUM(E.VADEM), CAST(NULL AS DATE) FROM DESPES E ") +
               daFolha,
           {}, [&](int mes, qint64 valor, const QDate&) { meses.at(size_t(mes - 1)).parte += valor; });
    porMes(tr,
           QStringLiteral("SELECT EXTRACT(MONTH FROM E.DATAE), SUM(X.VADEM), CAST(NULL AS DATE) FROM VIEWLIQ X ") +
               doEmpenho,
           {}, [&](int mes, qint64 valor, const QDate&) { meses.at(size_t(mes - 1)).contabilizada += valor; });
    porMes(tr,
           QStringLiteral("SELECT EXTRACT(MONTH FROM E.DATAE), SUM(X.VALOR), MAX(X.DTLAN) FROM RATEIO_PAGAMENTO X ") +
               doEmpenho,
           {}, [&](int mes, qint64 valor, const QDate& dia) {
               Mes& m = meses.at(size_t(mes - 1));
               m.recolhida += valor;
               m.repasse = dia;
           });
    return meses;
}

// The share of each amount of `meses` at `aliquota` of `total` percent, to the cent; the other share
// is the rest, so the two add up to the amount.
Meses parte(const Meses& meses, double aliquota, double total, bool resto)
{
    Meses p = meses;
    const auto divide = [&](qint64 valor) {
        const qint64 primeira = std::llround(double(valor) * aliquota / total);
        return resto ? valor - primeira : primeira;
    };
    for (Mes& m : p) {
        m.parte = divide(m.parte);
        m.contabilizada = divide(m.contabilizada);
        m.recolhida = divide(m.recolhida);
    }
    return p;
}

// The contributions of the insured to the general scheme, withheld from the payments month by month
// and paid over in the next month, on the due date: December's in January, after the exercise.
Meses segurados(FbTransaction& tr)
{
    Meses meses;
    porMes(tr,
           QStringLiteral("SELECT EXTRACT(MONTH FROM R.DTLAN), SUM(R.VAREC), CAST(NULL AS DATE) FROM RECEIT R INNER "
                          "JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.EXTRA = 'S' AND D.CODRE STARTING WITH "
                          "'2188.13' GROUP BY 1"),
           {}, [&](int mes, qint64 valor, const QDate&) {
               Mes& m = meses.at(size_t(mes - 1));
               m.parte = m.contabilizada = valor;
               m.recolhida = mes < 12 ? valor : 0;
           });
    return meses;
}

// The fund's cover of the financial plan's shortfall: the transfers the fund received in the exercise,
// one a month at most, on the day the ledger books them.
void cobertura(FbTransaction& tr, int ano)
{
    ClientDataSet cds;
    PD::criaTabela(cds, Pacote::Quadro8E);
    FbStatement st(tr, QStringLiteral("SELECT MES, SUM(CREDI - DEBIT), MAX(DATAE) FROM CONDIA_JUV WHERE UG = 3 AND "
                                      "BALCO = '451320101' AND IE > 3 AND IE <= 32 GROUP BY MES HAVING "
                                      "SUM(CREDI - DEBIT) <> 0 ORDER BY MES"));
    st.execute();
    while (st.fetch())
        // VALOR, DATAREPASSE
        linha(cds, {reais(Money::cents(st.value(1))), st.value(2).toDate()});
    guarda(tr, Pacote::Quadro8E, cds, ano);
}

// The instalment plan of contributions owed to the general scheme (the ledger's 221430101): the
// agreement as signed, and the year's instalments with the debt left after each, numbered from the
// plan's first month.
void parcelamentoInss(FbTransaction& tr, int ano, double escala)
{
    using namespace DemoGeracao;
    const qint64 confessado = cents(kParcelamentoInss * escala * std::pow(1.04, kInicioParcelamentoInss - 2020));
    ClientDataSet acordos;
    PD::criaTabela(acordos, Pacote::Quadro9C);
    // ID, TERMO, DATATERMO, CONTR_ENTE, ACRESCIMOS, TOTAL_PARCELAS, INDICE, ORIGEM_DIVIDA,
    // CONTR_SEGURADOS, TOTAL_CONFESSADO, VENC_PARCELA
    linha(acordos,
          {1, QStringLiteral("2016.0042"), QDate(kInicioParcelamentoInss - 1, 12, 12), reais(confessado * 7 / 10),
           reais(confessado / 10), kParcelasInss, 1.5, QStringLiteral("Contribuições ao regime geral de 2012 a 2015"),
           reais(confessado - confessado * 7 / 10 - confessado / 10), reais(confessado),
           QDate(kInicioParcelamentoInss, 1, 10)});
    guarda(tr, Pacote::Quadro9C, acordos, ano);

    FbStatement abertura(tr, QStringLiteral("SELECT COALESCE(SUM(CREDI - DEBIT), 0) FROM CONDIA_JUV WHERE "
                                            "BALCO = '221430101' AND IE <= 3"));
    abertura.execute();
    qint64 saldo = abertura.fetch() ? Money::cents(abertura.value(0)) : 0;
    abertura.close();
    ClientDataSet pagamentos;
    PD::criaTabela(pagamentos, Pacote::Quadro9C2);
    FbStatement st(tr, QStringLiteral("SELECT C.MES, SUM(C.DEBIT - C.CREDI), MAX((SELECT MAX(R.DTLAN) FROM "
                                      "RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP WHERE E.FICHA = "
                                      "C.FICHA_DES AND EXTRACT(MONTH FROM R.DTLAN) = C.MES)), MAX(C.DATAE) FROM "
                                      "CONDIA_JUV C WHERE C.BALCO = '221430101' AND C.IE > 3 AND C.IE <= 32 GROUP BY "
                                      "C.MES HAVING SUM(C.DEBIT - C.CREDI) <> 0 ORDER BY C.MES"));
    st.execute();
    while (st.fetch()) {
        const int mes = st.value(0).toInt();
        const qint64 valor = Money::cents(st.value(1));
        saldo -= valor;
        const QDate dia = st.value(2).isNull() ? st.value(3).toDate() : st.value(2).toDate();
        // ID_BLOCOD, PARCELA, DATAREPASSE, VALOR, SALDO
        linha(pagamentos, {1, (ano - kInicioParcelamentoInss) * 12 + mes, dia, reais(valor), reais(saldo)});
    }
    guarda(tr, Pacote::Quadro9C2, pagamentos, ano);
}

} // namespace

qint64 DemoRegimesPrevidencia::insere(FbDatabase& db, int ano, double escala)
{
    TransactionGuard tr(db);
    qint64 pacotes = 0;

    ClientDataSet geral;
    PD::criaTabela(geral, Pacote::Quadro8);
    // LEI, DTLEI, AL_Ativos, AL_INATIVOS, AL_PENSIONI, CONTR_NORMAL, CONTR_ADICIONAL, DTREPASSE
    linha(geral, {QStringLiteral("1.250/2009"), QDate(2009, 6, 15), kAliquotaServidor, kAliquotaServidor,
                  kAliquotaServidor, kAliquotaNormal, kAliquotaAdicional, QDate(ano, 1, 20)});
    guarda(tr, Pacote::Quadro8, geral, ano);
    mensal(tr, Pacote::Quadro8A, ano, comBase(servidores(tr), kAliquotaServidor));
    // The books hold the municipality's contribution whole; the law's two rates on one payroll split
    // it into the normal and the additional one.
    const double aliquotaPatronal = kAliquotaNormal + kAliquotaAdicional;
    const Meses patronal = comBase(patronais(tr), aliquotaPatronal);
    mensal(tr, Pacote::Quadro8B, ano, parte(patronal, kAliquotaNormal, aliquotaPatronal, false));
    mensal(tr, Pacote::Quadro8C, ano, parte(patronal, kAliquotaNormal, aliquotaPatronal, true));
    cobertura(tr, ano);
    pacotes += 5;

    // The municipality pays no employer contribution to the general scheme: block B stays as the
    // screen first stores it, the thirteen months at zero.
    mensal(tr, Pacote::Quadro9A, ano, comBase(segurados(tr), kAliquotaRgps));
    mensal(tr, Pacote::Quadro9B, ano, Meses{});
    parcelamentoInss(tr, ano, escala);
    pacotes += 4;

    ClientDataSet filtros;
    PD::criaTabela(filtros, Pacote::Quadro7);
    FbStatement nome(tr, QStringLiteral("SELECT NOME FROM TABCATEC WHERE CATEC = ?"));
    PD::semeiaQuadro7(filtros, QString::number(ano), [&nome](const QString& catec) {
        nome.execute({catec});
        const QString n = nome.fetch() ? nome.value(0).toString() : QString();
        nome.close();
        return n;
    });
    guarda(tr, Pacote::Quadro7, filtros, ano);
    ++pacotes;

    tr.commit();
    return pacotes;
}
