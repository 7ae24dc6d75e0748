#include "schema/DemoAnexo8.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/SqlList.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoCatalogo.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

namespace {

using DemoCatalogo::Recurso;

// What the town booked that the packet shows, each figure from the rows the generator wrote for it.
enum class FiguraEnsino {
    IptuPrincipal,     // the tax and its restitutions
    IptuAcessorios,    // its fines, interest and tax debt
    ItbiPrincipal,     // the tax and its restitutions
    ItbiAcessorios,    // none: the town books no fines or debt of ITBI
    IssPrincipal,      // the tax and its restitutions
    IssAcessorios,     // its fines, interest and tax debt
    Irrf,              // income tax withheld
    Fpm,               // the three quotas of the municipalities' fund, before FUNDEB's share
    Icms,              // before FUNDEB's share, as the transfers below
    IcmsDesoneracao,   // the transfer of the LC 87/1996
    Ipi,               // the quota of the IPI on exports
    Itr,               // the quota of the rural land tax
    Ipva,              // the quota of the motor-vehicle tax
    DestinadoAoFundeb, // every deduction of the transfers for FUNDEB
    FpmAoFundeb,       // the deduction of the FPM's monthly quota
    RecebidoDoFundeb,  // the FUNDEB's transfers to the town
    SemReceita,        // the Union's complement and the FUNDEB's investment income: the town books none
    Fundeb70Infantil,  // committed on the professionals' FUNDEB share, nursery and pre-school
    Fundeb70Fundamental,
    Fundeb30Infantil, // committed on the FUNDEB's other share
    Fundeb30Fundamental,
    ImpostosInfantil, // committed on the taxes kept for education
    ImpostosFundamental,
    SuperavitAplicado, // the FUNDEB surplus spent: the demo reports none
    SemCaixa,          // the year's unpaid commitments of education its cash leaves uncovered
    RestosCancelados,  // carried commitments of education and FUNDEB cancelled in the year
};

using F = FiguraEnsino;

// One line of the packet: the sum of the figures it names.
struct LinhaAnexo8
{
    int linha;
    int seq;
    const char* nome;
    std::initializer_list<FiguraEnsino> figuras;
};

// The revenue of the national layout of 2019 and 2020.
const LinhaAnexo8 kReceitasAte2020[] = {
    {3, 3, "IPTU", {F::IptuPrincipal}},
    {4, 4, "Multas, juros de mora, dívida ativa e outros encargos do IPTU", {F::IptuAcessorios}},
    {9, 9, "ITBI", {F::ItbiPrincipal}},
    {10, 10, "Multas, juros de mora, dívida ativa e outros encargos do ITBI", {F::ItbiAcessorios}},
    {15, 15, "ISS", {F::IssPrincipal}},
    {16, 16, "Multas, juros de mora, dívida ativa e outros encargos do ISS", {F::IssAcessorios}},
    {21, 21, "IRRF", {F::Irrf}},
    {33, 33, "Cota-parte do FPM", {F::Fpm}},
    {36, 36, "Cota-parte do ICMS", {F::Icms}},
    {37, 37, "ICMS - desoneração", {F::IcmsDesoneracao}},
    {38, 38, "Cota-parte do IPI-exportação", {F::Ipi}},
    {39, 39, "Cota-parte do ITR", {F::Itr}},
    {40, 40, "Cota-parte do IPVA", {F::Ipva}},
    {52, 49, "RECEITAS DESTINADAS AO FUNDEB", {F::DestinadoAoFundeb}},
    {54, 51, "Transferências ao FUNDEB", {F::DestinadoAoFundeb}},
    {55, 52, "Cota-parte do FPM destinada ao FUNDEB", {F::FpmAoFundeb}},
    {61, 58, "RECEITAS RECEBIDAS DO FUNDEB", {F::RecebidoDoFundeb}},
    {62, 59, "Transferências de recursos do FUNDEB", {F::RecebidoDoFundeb}},
    {63, 60, "Complementação da União ao FUNDEB", {F::SemReceita}},
    {64, 61, "Receita de aplicação financeira do FUNDEB", {F::SemReceita}},
};

// The revenue of the national layout of 2021 on: the taxes with their fines and debt.
const LinhaAnexo8 kReceitasDesde2021[] = {
    {3, 3, "IPTU", {F::IptuPrincipal, F::IptuAcessorios}},
    {9, 9, "ITBI", {F::ItbiPrincipal, F::ItbiAcessorios}},
    {15, 15, "ISS", {F::IssPrincipal, F::IssAcessorios}},
    {21, 21, "IRRF", {F::Irrf}},
    {33, 33, "Cota-parte do FPM", {F::Fpm}},
    {36, 36, "Cota-parte do ICMS", {F::Icms}},
    {38, 38, "Cota-parte do IPI-exportação", {F::Ipi}},
    {39, 39, "Cota-parte do ITR", {F::Itr}},
    {40, 40, "Cota-parte do IPVA", {F::Ipva}},
    {52, 49, "RECEITAS DESTINADAS AO FUNDEB", {F::DestinadoAoFundeb}},
    {54, 51, "Transferências ao FUNDEB", {F::DestinadoAoFundeb}},
    {61, 58, "RECEITAS RECEBIDAS DO FUNDEB", {F::RecebidoDoFundeb}},
    {62, 59, "Transferências de recursos do FUNDEB", {F::RecebidoDoFundeb}},
    {63, 60, "Complementação da União ao FUNDEB", {F::SemReceita}},
    {64, 61, "Receita de aplicação financeira do FUNDEB", {F::SemReceita}},
};

// The spending of every layout, by stage and resource.
const LinhaAnexo8 kDespesas[] = {
    {68, 68, "PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO", {F::Fundeb70Infantil, F::Fundeb70Fundamental}},
    {69, 69, "Com educação infantil", {F::Fundeb70Infantil}},
    {70, 70, "Com ensino fundamental", {F::Fundeb70Fundamental}},
    {82, 82, "Educação infantil", {F::Fundeb70Infantil, F::Fundeb30Infantil, F::ImpostosInfantil}},
    {83, 83, "Despesas custeadas com recursos do FUNDEB", {F::Fundeb70Infantil, F::Fundeb30Infantil}},
    {84, 84, "Despesas custeadas com outros recursos de impostos", {F::ImpostosInfantil}},
    {85, 85, "Ensino fundamental", {F::Fundeb70Fundamental, F::Fundeb30Fundamental, F::ImpostosFundamental}},
    {86, 86, "Despesas custeadas com recursos do FUNDEB", {F::Fundeb70Fundamental, F::Fundeb30Fundamental}},
    {87, 87, "Despesas custeadas com outros recursos de impostos", {F::ImpostosFundamental}},
};

// What the spending for the limit counts beyond the stages, from 2021 on.
const LinhaAnexo8 kOutrasDesde2021[] = {
    {91, 91, "Outras despesas com ações típicas de MDE", {F::SuperavitAplicado}},
};

// The unpaid commitments of every layout.
const LinhaAnexo8 kRestos[] = {
    {98, 98, "Restos a pagar não processados inscritos sem disponibilidade", {F::SemCaixa}},
    {99, 99, "Cancelamento de restos a pagar processados", {F::RestosCancelados}},
};

// The catalogue's revenue sheets of each figure, by their code of 2019 to 2021.
using Folhas = std::vector<const char*>;

const std::map<FiguraEnsino, Folhas> kFolhas = {
    {F::IptuPrincipal, {"1118.01.1.1.00.00"}},
    {F::IptuAcessorios, {"1118.01.1.2.00.00", "1118.01.1.3.00.00", "1118.01.1.4.00.00"}},
    {F::ItbiPrincipal, {"1118.01.4.1.00.00"}},
    {F::ItbiAcessorios, {}},
    {F::IssPrincipal, {"1118.02.3.1.00.00"}},
    {F::IssAcessorios, {"1118.02.3.2.00.00", "1118.02.3.3.00.00", "1118.02.3.4.00.00"}},
    {F::Irrf, {"1113.03.1.1.00.00"}},
    {F::Fpm, {"1718.01.2.1.00.00", "1718.01.3.1.00.00", "1718.01.4.1.00.00"}},
    {F::Icms, {"1728.01.1.1.00.00"}},
    {F::IcmsDesoneracao, {"1718.06.1.1.00.00"}},
    {F::Ipi, {"1728.01.3.1.00.00"}},
    {F::Itr, {"1718.01.5.1.00.00"}},
    {F::Ipva, {"1728.01.2.1.00.00"}},
    {F::RecebidoDoFundeb, {"1758.01.1.1.00.00"}},
};

// The commitments of a stage (its subfunction) on a resource.
struct Empenhos
{
    const char* subfuncao;
    Recurso recurso;
};

const std::map<FiguraEnsino, Empenhos> kEmpenhos = {
    {F::Fundeb70Infantil, {"365", Recurso::Fundeb70}}, {F::Fundeb70Fundamental, {"361", Recurso::Fundeb70}},
    {F::Fundeb30Infantil, {"365", Recurso::Fundeb30}}, {F::Fundeb30Fundamental, {"361", Recurso::Fundeb30}},
    {F::ImpostosInfantil, {"365", Recurso::Educacao}}, {F::ImpostosFundamental, {"361", Recurso::Educacao}},
};

qint64 centavos(SqlQuery& q)
{
    return q.next() && !q.value(0).isNull() ? Money::cents(q.value(0)) : 0;
}

// The figures of one exercise, read from what the generator booked in its database.
class FigurasDoExercicio
{
public:
    FigurasDoExercicio(FbDatabase& db, int ano) : m_db(db), m_ano(ano), m_fim(ano, 12, 31) {}

    qint64 valor(FiguraEnsino f) const
    {
        switch (f) {
        case F::DestinadoAoFundeb:
            return -deducoesDoFundeb(nullptr);
        case F::FpmAoFundeb:
            return -deducoesDoFundeb("1718.01.2.1.00.00");
        case F::SemReceita:
        case F::SuperavitAplicado:
            return 0;
        case F::SemCaixa:
            return semCaixa();
        case F::RestosCancelados:
            return restosCancelados();
        default:
            break;
        }
        if (const auto e = kEmpenhos.find(f); e != kEmpenhos.end())
            return empenhado(e->second);
        return arrecadado(kFolhas.at(f));
    }

private:
    QString codigoDoAno(const DemoCatalogo::Receita& r) const { return DemoCatalogo::codigo(r, m_ano); }

    // The sheets' collections with the restitutions booked against them; the FUNDEB's deductions
    // are the transfers' share, not a restitution.
    qint64 arrecadado(const Folhas& folhas) const
    {
        QVariantList codigos;
        for (const DemoCatalogo::Receita& r : DemoCatalogo::receitas()) {
            const char* propria = DemoCatalogo::ehDeducao(r) ? r.deduz : r.codigo;
            if (DemoCatalogo::ehFundeb(r) || codigos.contains(codigoDoAno(r)))
                continue;
            for (const char* c : folhas)
                if (qstrcmp(propria, c) == 0) {
                    codigos << codigoDoAno(r);
                    break;
                }
        }
        if (codigos.isEmpty())
            return 0;
        SqlQuery q(m_db,
                   QStringLiteral("SELECT SUM(Z.VAREC) FROM RECEIT Z JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                                  "Y.EXTRA = 'N' AND Z.DTLAN <= ? AND Y.CODRE IN (%1)")
                       .arg(SqlList::marks(int(codigos.size()))),
                   QVariantList{m_fim} + codigos);
        return centavos(q);
    }

    // The collections (negative) of the deductions for FUNDEB, of every transfer or of one.
    qint64 deducoesDoFundeb(const char* transferencia) const
    {
        QVariantList codigos;
        for (const DemoCatalogo::Receita& r : DemoCatalogo::receitas())
            if (DemoCatalogo::ehFundeb(r) && (!transferencia || qstrcmp(r.deduz, transferencia) == 0))
                codigos << codigoDoAno(r);
        SqlQuery q(m_db,
                   QStringLiteral("SELECT SUM(Z.VAREC) FROM RECEIT Z JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                                  "Y.EXTRA = 'N' AND Z.DTLAN <= ? AND Y.CODRE IN (%1)")
                       .arg(SqlList::marks(int(codigos.size()))),
                   QVariantList{m_fim} + codigos);
        return centavos(q);
    }

    // Committed in the exercise, annulments deducted, on the year's own appropriations.
    qint64 empenhado(const Empenhos& e) const
    {
        SqlQuery q(
            m_db,
            QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE "
                           "D.EXTRA = 'N' AND D.FUNCAO = '12' AND D.SUBFUNCAO = ? AND D.FONCODIGO = ? AND "
                           "E.DATAE <= ?"),
            {QString::fromLatin1(e.subfuncao), QString::fromLatin1(DemoCatalogo::fonte(e.recurso).codigo), m_fim});
        return centavos(q);
    }

    static QVariantList fontes(std::initializer_list<Recurso> recursos)
    {
        QVariantList l;
        for (Recurso r : recursos)
            l << QString::fromLatin1(DemoCatalogo::fonte(r).codigo);
        return l;
    }

    // The annulments in the exercise of the commitments carried into it on education's taxes and on
    // the FUNDEB.
    qint64 restosCancelados() const
    {
        const QVariantList f = fontes({Recurso::Educacao, Recurso::Fundeb70, Recurso::Fundeb30});
        SqlQuery q(m_db,
                   QStringLiteral("SELECT -SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE "
                                  "D.EXTRA = 'S' AND E.VADEM < 0 AND E.DATAE <= ? AND D.FONCODIGO IN (%1)")
                       .arg(SqlList::marks(int(f.size()))),
                   QVariantList{m_fim} + f);
        return centavos(q);
    }

    // What the year's commitments left unpaid on 31 December beyond the cash of their resources
    // then: up to 2020 those of education's taxes, from 2021 those of the FUNDEB; never below 0 nor
    // above the unpaid amount.
    qint64 semCaixa() const
    {
        const QVariantList f =
            m_ano <= 2020 ? fontes({Recurso::Educacao}) : fontes({Recurso::Fundeb70, Recurso::Fundeb30});
        const QString marcas = SqlList::marks(int(f.size()));
        SqlQuery empenhado(m_db,
                           QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                          "WHERE D.EXTRA = 'N' AND E.DATAE <= ? AND D.FONCODIGO IN (%1)")
                               .arg(marcas),
                           QVariantList{m_fim} + f);
        SqlQuery pago(m_db,
                      QStringLiteral("SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.PKEMP = P.PKEMP "
                                     "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND P.DTLAN <= ? AND "
                                     "D.FONCODIGO IN (%1)")
                          .arg(marcas),
                      QVariantList{m_fim} + f);
        QVariantList stn;
        for (const QVariant& codigo : f)
            stn << DemoCatalogo::fonteStn(*DemoCatalogo::fontePorCodigo(codigo.toString()), m_ano);
        SqlQuery caixa(m_db,
                       QStringLiteral("SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O JOIN DESCON_DETALHE D ON "
                                      "D.CONTA = O.CONTA AND D.CONTAD = O.CONTAD WHERE O.DTLAN <= ? AND "
                                      "D.FONTE_STN IN (%1)")
                           .arg(SqlList::marks(int(stn.size()))),
                       QVariantList{m_fim} + stn);
        const qint64 aPagar = centavos(empenhado) - centavos(pago);
        return std::clamp<qint64>(aPagar - centavos(caixa), 0, std::max<qint64>(aPagar, 0));
    }

    FbDatabase& m_db;
    const int m_ano;
    const QDate m_fim;
};

double reais(qint64 centavos)
{
    return double(centavos) / 100.0;
}

} // namespace

qint64 DemoAnexo8::insere(FbDatabase& db, int ano)
{
    if (ano < 2019 || ano > 2022)
        return 0;
    const FigurasDoExercicio figuras(db, ano);
    ClientDataSet cds;
    cds.addField(QStringLiteral("LINHA_YK"), FieldType::Int32);
    cds.addField(QStringLiteral("SEQ"), FieldType::Int32);
    cds.addField(QStringLiteral("NOME"), FieldType::String, 250);
    cds.addField(QStringLiteral("ACUMULADO"), FieldType::Currency);
    cds.createDataSet();
    const auto poe = [&](const LinhaAnexo8& l) {
        qint64 s = 0;
        for (FiguraEnsino f : l.figuras)
            s += figuras.valor(f);
        cds.append();
        cds.field(QStringLiteral("LINHA_YK")).setInteger(l.linha);
        cds.field(QStringLiteral("SEQ")).setInteger(l.seq);
        cds.field(QStringLiteral("NOME")).setString(QString::fromUtf8(l.nome));
        cds.field(QStringLiteral("ACUMULADO")).setFloat(reais(s));
        cds.post();
    };
    const auto poeTodas = [&](const auto& linhas) {
        for (const LinhaAnexo8& l : linhas)
            poe(l);
    };
    if (ano >= 2021)
        poeTodas(kReceitasDesde2021);
    else
        poeTodas(kReceitasAte2020);
    poeTodas(kDespesas);
    if (ano >= 2021)
        poeTodas(kOutrasDesde2021);
    poeTodas(kRestos);

    TransactionGuard tr(db);
    FbStatement guarda(tr, QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"));
    guarda.execute({QStringLiteral("RREO_ANEXO08.XML"), DataPacket::write(cds, true)});
    tr.commit();
    return cds.recordCount() + 1;
}
