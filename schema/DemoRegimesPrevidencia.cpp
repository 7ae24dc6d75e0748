#include "schema/DemoRegimesPrevidencia.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "statements/PacotesDemonstrativos.h"

#include <QDate>

namespace {

namespace PD = PacotesDemonstrativos;
using PD::Pacote;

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

// The thirteen months of a monthly block: a base growing month by month, the rate's share withheld
// or due, booked and paid over by the 20th of the next month (the thirteenth salary in December).
void mensal(FbTransaction& tr, Pacote pacote, int ano, double base, double aliquota)
{
    ClientDataSet cds;
    PD::criaTabela(cds, pacote);
    PD::semeia(cds, pacote);
    int m = 1;
    for (cds.first(); !cds.eof(); cds.next(), ++m) {
        const double valor = base + 1000.0 * m;
        const double parte = qRound(valor * aliquota) / 100.0;
        const QDate vencimento = m <= 11 ? QDate(ano, m + 1, 20) : QDate(ano, 12, 20);
        cds.edit();
        cds.fieldAt(1).setValue(valor);
        cds.fieldAt(2).setValue(parte);
        cds.fieldAt(3).setValue(parte);
        cds.fieldAt(4).setValue(0.0);
        cds.fieldAt(5).setValue(parte);
        cds.fieldAt(6).setValue(vencimento);
        cds.fieldAt(7).setValue(vencimento.addDays(-2));
        cds.post();
    }
    guarda(tr, pacote, cds, ano);
}

// An agreement (ID 1) of the given term and origin, and its payments of the year, one a month from
// `primeiroMes`, the balance falling with each.
void acordo(FbTransaction& tr, Pacote acordos, Pacote pagamentos, int ano, const QString& termo, const QString& origem,
            double parcela, int parcelas, int primeiroMes)
{
    ClientDataSet a;
    PD::criaTabela(a, acordos);
    const double total = parcela * parcelas;
    // ID, TERMO, DATATERMO, CONTR_ENTE, ACRESCIMOS, TOTAL_PARCELAS, INDICE, ORIGEM_DIVIDA,
    // CONTR_SEGURADOS, TOTAL_CONFESSADO, VENC_PARCELA
    linha(a, {1, termo, QDate(ano - 3, 4, 10), total * 0.7, total * 0.1, parcelas, 1.5, origem, total * 0.2, total,
              QDate(ano - 3, 5, 10)});
    guarda(tr, acordos, a, ano);

    ClientDataSet p;
    PD::criaTabela(p, pagamentos);
    double saldo = total - parcela * (24 + primeiroMes - 1);
    for (int m = primeiroMes; m <= 12; ++m) {
        saldo -= parcela;
        // ID_BLOCOD, PARCELA, DATAREPASSE, VALOR, SALDO
        linha(p, {1, 24 + m, QDate(ano, m, 10), parcela, saldo});
    }
    guarda(tr, pagamentos, p, ano);
}

} // namespace

qint64 DemoRegimesPrevidencia::insere(FbDatabase& db, int ano)
{
    TransactionGuard tr(db);
    qint64 pacotes = 0;

    ClientDataSet geral;
    PD::criaTabela(geral, Pacote::Quadro8);
    // LEI, DTLEI, AL_Ativos, AL_INATIVOS, AL_PENSIONI, CONTR_NORMAL, CONTR_ADICIONAL, DTREPASSE
    linha(geral, {QStringLiteral("1.250/2009"), QDate(2009, 6, 15), 14.0, 14.0, 14.0, 16.5, 4.2, QDate(ano, 1, 20)});
    guarda(tr, Pacote::Quadro8, geral, ano);
    mensal(tr, Pacote::Quadro8A, ano, 180000.0, 14.0);
    mensal(tr, Pacote::Quadro8B, ano, 180000.0, 16.5);
    mensal(tr, Pacote::Quadro8C, ano, 180000.0, 4.2);
    acordo(tr, Pacote::Quadro8D, Pacote::Quadro8D2, ano, QStringLiteral("015/2017"),
           QStringLiteral("Contribuições patronais de 2015 e 2016"), 4250.0, 60, 1);
    ClientDataSet cobertura;
    PD::criaTabela(cobertura, Pacote::Quadro8E);
    linha(cobertura, {25000.0, QDate(ano, 9, 30)});
    guarda(tr, Pacote::Quadro8E, cobertura, ano);
    pacotes += 7;

    mensal(tr, Pacote::Quadro9A, ano, 95000.0, 11.0);
    mensal(tr, Pacote::Quadro9B, ano, 95000.0, 20.0);
    acordo(tr, Pacote::Quadro9C, Pacote::Quadro9C2, ano, QStringLiteral("2017.0042"),
           QStringLiteral("Contribuições ao regime geral de 2014"), 1830.0, 60, 7);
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
