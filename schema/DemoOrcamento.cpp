#include "schema/DemoOrcamento.h"

#include "platform/FbStatement.h"
#include "schema/DemoExercicio.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <map>

using namespace DemoCatalogo;
using namespace DemoGeracao;

void DemoOrcamento::planeja(DemoExercicio& ex)
{
    const QList<Receita>& sheets = receitas();
    const QList<Despesa>& items = despesas();
    ex.unidades = std::max(1, int(std::lround(std::sqrt(ex.escala))));
    ex.previsao.assign(size_t(sheets.size()), 0);
    ex.dotacoes.assign(size_t(items.size()), 0);

    std::vector<double> base(size_t(items.size()));
    for (int k = 0; k < items.size(); ++k)
        base[size_t(k)] = ex.valor(items.at(k).anual);
    const auto patronalBase = [&](int plano) {
        double s = 0;
        for (int k = 0; k < items.size(); ++k)
            if (items.at(k).patronal == plano)
                s += base[size_t(k)];
        return s;
    };

    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        if (ehDeducao(r) || r.intra)
            continue;
        // Forecasts are round thousands, as a budget law writes them.
        ex.previsao[size_t(i)] = cents(std::round(ex.valor(r.anual) / 1000.0) * 1000.0);
    }
    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        if (r.intra)
            ex.previsao[size_t(i)] = cents(std::round(patronalBase(r.intra) / 1000.0) * 1000.0);
        else if (ehDeducao(r))
            ex.previsao[size_t(i)] =
                -cents(std::round(double(ex.previsao[size_t(indiceReceita(r.deduz))]) * r.taxa / 100000.0) * 1000.0);
    }
    std::map<Recurso, double> revenue;
    for (int i = 0; i < sheets.size(); ++i)
        revenue[sheets.at(i).recurso] += double(ex.previsao[size_t(i)]) / 100.0;

    // A third of the ordinary resources' financial surplus of the year before (its cash less what it
    // still owes) opens a credit for public works.
    qint64 surplus = 0;
    const auto cash = ex.abertura.caixa.find(detalheDe(Recurso::Ordinario));
    if (cash != ex.abertura.caixa.end())
        surplus = cash->second;
    for (const Resto& r : ex.abertura.restos)
        if (r.entidade == 1 && r.recurso == Recurso::Ordinario)
            surplus -= r.processado + r.naoProcessado;
    ex.creditoSuperavit = std::max<qint64>(0, surplus / 3);

    std::map<Recurso, double> spent;
    double treasury = 0;
    for (int k = 0; k < items.size(); ++k) {
        const Despesa& d = items.at(k);
        if (d.tipo == Tipo::Reserva && d.recurso == Recurso::Rpps)
            continue;
        spent[d.recurso] += base[size_t(k)];
        if (doTesouro(d.recurso))
            treasury += base[size_t(k)];
    }
    const double cover = std::max(0.0, spent[Recurso::RppsFinanceiro] - revenue[Recurso::RppsFinanceiro]);
    for (int k = 0; k < items.size(); ++k) {
        const Despesa& d = items.at(k);
        double factor = 1.0;
        if (doTesouro(d.recurso))
            factor = (revenue[Recurso::Ordinario] - cover) / treasury;
        else if (vinculadaComReceita(d.recurso))
            factor = (doFundeb(d.recurso) ? 1.0 : 0.97) * revenue[d.recurso] / spent[d.recurso];
        double value = base[size_t(k)] * factor;
        // The pension fund's reserve holds what the year's revenue leaves after the benefits.
        if (d.tipo == Tipo::Reserva && d.recurso == Recurso::Rpps)
            value = std::max(0.0, revenue[Recurso::Rpps] - spent[Recurso::Rpps]);
        ex.dotacoes[size_t(k)] = cents(std::round(value / 100.0) * 100.0);
    }
}

void DemoOrcamento::receita(DemoExercicio& ex)
{
    FbStatement* recorc = ex.carga.prepare(
        QStringLiteral("INSERT INTO RECORC (CODRE, NOMRE, FONGRUPO, FONCODIGO, VALOR) VALUES (?, ?, '1', ?, ?)"));
    FbStatement* recdis = ex.carga.prepare(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOMRE, TOTOR, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
        "VINGRUPO, VINCODIGO, FONTE_STN, COMPFR_STN) VALUES (?, ?, ?, ?, ?, 'N', '0', '1', ?, ?, '100', ?, ?, ?)"));
    FbStatement* deducoes =
        ex.carga.prepare(QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR) VALUES (?, ?, ?)"));
    FbStatement* recalp =
        ex.carga.prepare(QStringLiteral("INSERT INTO RECALP (FICHA, DTLAN, VALOR, HISTORICO) VALUES (?, ?, ?, ?)"));

    // Records: FICHA is the position in the catalogue, so deductions find their base. The budget law
    // lists each code once, with the sum of its sheets.
    const QList<Receita>& sheets = receitas();
    std::map<QString, std::pair<Receita, qint64>> law;
    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        const Fonte& f = fonte(r.recurso);
        const QString code = codigo(r, ex.ano);
        ex.carga.insert(recdis, {i + 1, r.entidade, code, u(r.nome), money(ex.previsao[size_t(i)]), u(f.codigo),
                                 QString::fromLatin1(f.codigo).toInt(), u(f.codigo), ex.stn(r.recurso),
                                 r.complemento ? QVariant(u(r.complemento)) : QVariant()});
        auto& entry = law[code];
        if (entry.second == 0)
            entry.first = r;
        entry.second += ex.previsao[size_t(i)];
        if (ehDeducao(r))
            ex.carga.insert(deducoes, {code, indiceReceita(r.deduz) + 1, money(ex.previsao[size_t(i)])});
    }
    for (const auto& [code, entry] : law)
        ex.carga.insert(recorc, {code, u(entry.first.nome), u(fonte(entry.first.recurso).codigo), money(entry.second)});

    // Forecast updates in the middle of the year.
    const struct
    {
        const char* code;
        double share;
        int month;
    } updates[] = {{"1118.02.3.1.00.00", 0.04, 6},
                   {"1728.01.1.1.00.00", -0.03, 9},
                   {"1718.01.2.1.00.00", 0.02, 5},
                   {"1718.03.1.1.00.00", 0.10, 8}};
    for (const auto& up : updates) {
        const int i = indiceReceita(up.code);
        const qint64 value = qint64(std::llround(double(ex.previsao[size_t(i)]) * up.share));
        ex.carga.insert(recalp, {i + 1, ex.data(up.month, 15), money(value), u("Atualização da previsão da receita")});
        const Receita& r = sheets.at(i);
        DemoRazao::Classificacao c = ex.classeCaixa(r.recurso);
        c.codre = soDigitos(codigo(r, ex.ano));
        c.fichaRec = i + 1;
        ex.razao->lanca(r.entidade, "521210100", "621100000", up.month, kMovimento, value, c);
    }

    // Opening entries of the forecast.
    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        const qint64 f = ex.previsao[size_t(i)];
        DemoRazao::Classificacao c = ex.classeCaixa(r.recurso);
        c.codre = soDigitos(codigo(r, ex.ano));
        c.fichaRec = i + 1;
        if (f > 0)
            ex.razao->lanca(r.entidade, "521110000", "621100000", 0, kAbertura, f, c);
        else
            ex.razao->lanca(r.entidade, "621100000", "521120000", 0, kAbertura, -f, c);
    }
}

void DemoOrcamento::despesa(DemoExercicio& ex)
{
    FbStatement* desdis = ex.carga.prepare(QString::fromLatin1(kDesdisInsert));
    FbStatement* desorc = ex.carga.prepare(QStringLiteral("INSERT INTO DESORC (EMPRESA, CODLO, CFPRO, CATEC, FONGRUPO, "
                                                          "FONCODIGO, DOTAC) VALUES (?, ?, ?, ?, '1', ?, ?)"));

    const QList<Despesa>& items = despesas();
    const auto insertRecord = [&](const Registro& r, const QString& credito) {
        const Despesa& d = *r.item;
        const Fonte& f = fonte(r.recurso);
        const QString funcao = r.cfpro.left(2);
        const QString subfuncao = r.cfpro.mid(3, 3);
        ex.carga.insert(desdis, {r.ficha,
                                 r.entidade,
                                 r.codlo,
                                 r.cfpro,
                                 funcao,
                                 subfuncao,
                                 r.cfpro.mid(7, 4),
                                 r.cfpro.mid(12, 4),
                                 r.catec,
                                 r.catec,
                                 money(r.dotacao),
                                 u("N"),
                                 QVariant(),
                                 QVariant(),
                                 u(f.codigo),
                                 QString::fromLatin1(f.codigo).toInt(),
                                 u(f.codigo),
                                 ex.stn(r.recurso),
                                 orNull(ex.complementoDespesa(r.recurso, r.catec)),
                                 d.etapa ? QVariant(u(d.etapa)) : QVariant(),
                                 f.tipoMsc ? QVariant(u(f.tipoMsc)) : QVariant(),
                                 orNull(credito)});
        if (credito.isEmpty())
            ex.carga.insert(desorc, {r.entidade, r.codlo, r.cfpro, r.catec, u(f.codigo), money(r.dotacao)});
        ex.razao->lanca(r.entidade, "522110100", "622110000", 0, kAbertura, r.dotacao, ex.classeDespesa(r));
    };

    // A larger city has more units under each body; amounts per movement stay alike.
    for (int unit = 1; unit <= ex.unidades; ++unit) {
        for (int k = 0; k < items.size(); ++k) {
            const Despesa& item = items.at(k);
            Registro record;
            record.ficha = ++ex.chaves.ficha;
            record.item = &item;
            record.entidade = item.entidade;
            record.codlo = u(item.orgao) + QStringLiteral("%1").arg(unit, 3, 10, QLatin1Char('0'));
            record.cfpro = u(item.funcao) + QLatin1Char('.') + u(item.subfuncao) + QLatin1Char('.') + u(item.programa) +
                           QLatin1Char('.') + u(item.acao);
            record.catec = u(item.catec);
            record.recurso = item.recurso;
            record.dotacao = ex.dotacoes[size_t(k)] / ex.unidades / 100 * 100;
            insertRecord(record, QString());
            ex.registros.push_back(record);
        }
    }

    // Appropriation changes: part of the contingency reserve moves to the schools' purchases (decree
    // 2), the previous exercise's surplus opens a credit for public works (decree 1), and the reserve
    // opens a special credit (a specialty clinic, decree 3) and an extraordinary one (floods, decree
    // 4), each on an appropriation of its own.
    int schools = -1;
    for (int k = 0; k < items.size(); ++k)
        if (qstrcmp(items.at(k).orgao, "0203") == 0 && qstrcmp(items.at(k).catec, "3.3.90.30") == 0 &&
            items.at(k).recurso == Recurso::Educacao)
            schools = k;
    const auto change = [&](Registro& record, QDate when, qint64 value, int ie, const QString& history, int decree) {
        ex.carga.insert(ex.sql.desald, {record.ficha, when, money(value), ie, history, decree});
        record.creditos += value;
        const DemoRazao::Classificacao c = ex.classeDespesa(record);
        if (ie == 3)
            ex.razao->lanca(record.entidade, "522130100", "622110000", when.month(), kMovimento, value, c);
        else if (value > 0)
            ex.razao->lanca(record.entidade, "522120100", "622110000", when.month(), kMovimento, value, c);
        else
            ex.razao->lanca(record.entidade, "622110000", "522190100", when.month(), kMovimento, -value, c);
    };
    const size_t perUnit = size_t(items.size());
    const size_t regular = ex.registros.size();
    std::vector<Registro> opened;
    for (size_t i = 0; i < regular; ++i) {
        const Despesa& item = *ex.registros[i].item;
        if (item.tipo == Tipo::Reserva && item.entidade == 1) {
            Registro& reserve = ex.registros[i];
            const qint64 moved = reserve.dotacao * 3 / 10;
            Registro& target = ex.registros[i - i % perUnit + size_t(schools)];
            change(reserve, ex.data(4, 10), -moved, 1, u("Anulação para crédito suplementar"), 2);
            change(target, ex.data(4, 10), moved, 1, u("Crédito suplementar por anulação da reserva"), 2);

            const struct
            {
                const char* credito;
                int decree;
                QDate when;
                const char* codlo;
                const char* cfpro;
                const char* catec;
                const char* history;
            } credits[] = {{"ES", 3, ex.data(3, 16), "0204", "10.302.0004.1007", "4.4.90.51",
                            "Crédito especial por anulação da reserva"},
                           {"EX", 4, ex.data(3, 19), "0201", "06.182.0005.2011", "3.3.90.30",
                            "Crédito extraordinário por anulação da reserva"}};
            const qint64 part = reserve.dotacao / 20 / 100 * 100;
            for (const auto& cr : credits) {
                Registro credit;
                credit.ficha = ++ex.chaves.ficha;
                credit.item = &item;
                credit.entidade = 1;
                credit.codlo = u(cr.codlo) + reserve.codlo.right(3);
                credit.cfpro = u(cr.cfpro);
                credit.catec = u(cr.catec);
                credit.recurso = Recurso::Ordinario;
                insertRecord(credit, u(cr.credito));
                change(reserve, cr.when, -part, 1, u("Anulação da reserva de contingência"), cr.decree);
                change(credit, cr.when, part, 1, u(cr.history), cr.decree);
                opened.push_back(credit);
            }
        }
        if (item.tipo == Tipo::Capital && qstrcmp(item.orgao, "0201") == 0 && item.recurso == Recurso::Ordinario)
            change(ex.registros[i], ex.data(3, 20), ex.creditoSuperavit / ex.unidades / 100 * 100, 3,
                   u("Crédito suplementar por superávit financeiro"), 1);
    }
    // The records are in place before any payment points at them.
    ex.registros.insert(ex.registros.end(), opened.begin(), opened.end());
    ex.registrosDoOrcamento = regular;
}
