#include "annexes/rreo/LeituraAnexo7.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/CondicaoSql.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// A code as '=' compares it: trailing blanks do not count.
QString chave(const QString& codigo)
{
    return CondicaoSql::semBrancos(codigo).toString();
}

// The amounts of the commitments of one body or power and modality, by kind of sheet (0 unprocessed,
// 1 processed).
struct Somas
{
    std::array<qint64, 2> anosAnteriores{};
    std::array<qint64, 2> anoAnterior{};
    std::array<qint64, 2> cancelado{}; // the negative commitments up to the day, as booked (below zero)
    std::array<qint64, 2> liquidado{};
    std::array<qint64, 2> pago{};
};

// A power or body met among the carried commitments of an entity that exists: its codes without the
// blanks around them (as the statement's rows give them) and its names.
struct Encontrado
{
    QString poder;
    QString orgao;
    QString nomePoder;
    QString nomeOrgao;
};

} // namespace

QString LeituraAnexo7::consulta()
{
    return QStringLiteral("SELECT Y.EMPRESA, IIF(COALESCE(Y.RPROC, 'N') = 'S', 1, 0), SUBSTRING(Z.CODLO_ANT "
                          "FROM 1 FOR 4), IIF(SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) = '91', 1, 0), "
                          "SUM(IIF(EXTRACT(YEAR FROM Z.DATAE) < ?, Z.VADEM, 0)), SUM(IIF(EXTRACT(YEAR FROM "
                          "Z.DATAE) = ?, Z.VADEM, 0)), SUM(IIF((Z.DATAE <= ?) AND (Z.VADEM < 0), Z.VADEM, 0)), "
                          "SUM((SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = Z.PKEMP AND V.DATAE + 0 <= "
                          "?)), SUM((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V WHERE V.PKEMP = Z.PKEMP AND "
                          "V.DTLAN + 0 <= ?)) FROM DESDIS Y INNER JOIN DESPES Z ON Z.FICHA = Y.FICHA WHERE "
                          "Y.BALCO LIKE '3211%' GROUP BY 1, 2, 3, 4");
}

LeituraAnexo7::LeituraAnexo7(FbTransaction& transacao, const QDate& data) : m_transacao(transacao), m_data(data) {}

QVector<LinhaRestos> LeituraAnexo7::linhas()
{
    QHash<QString, QString> poderes;                // power: name
    QHash<QPair<QString, QString>, QString> orgaos; // power, body: name
    QHash<int, QVariant> tiposEntidade;             // entity: TIPO
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT PODER, NOME FROM TABPODER"));
        q.execute();
        while (q.fetch())
            poderes.insert(chave(q.value(0).toString()), q.value(1).toString());
        q.close();
    }
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT PODER, ORGAO, NOME FROM TABORGAO"));
        q.execute();
        while (q.fetch())
            orgaos.insert({chave(q.value(0).toString()), chave(q.value(1).toString())}, q.value(2).toString());
        q.close();
    }
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT EMPRESA, TIPO FROM TABEMPRESA"));
        q.execute();
        while (q.fetch())
            tiposEntidade.insert(q.value(0).toInt(), q.value(1));
        q.close();
    }

    // One walk of the unpaid commitments' sheets and their commitments, each commitment's
    // liquidations and payments reached by its key (the date kept off the date indexes, which
    // Firebird would otherwise combine with the key and walk every earlier movement per key); only
    // the groups are sorted.
    QHash<QPair<QString, int>, Somas> porOrgao; // body, intra-budget
    QHash<QPair<QString, int>, Somas> porPoder; // power, intra-budget
    // Power, body and kind of entity: the powers and bodies the annex lists.
    std::map<std::tuple<QString, QString, QString>, Encontrado> encontrados;
    FbStatement q(m_transacao, consulta());
    const int anoAnterior = m_data.year() - 1;
    q.execute({anoAnterior, anoAnterior, m_data, m_data, m_data});
    while (q.fetch()) {
        // A commitment without a previous-year local code belongs to no power.
        if (AnnexModule::nulo(q.value(2)))
            continue;
        const int processado = q.value(1).toInt();
        const QString codigo = q.value(2).toString();
        const int intra = q.value(3).toInt();
        const QString poder = chave(codigo.left(2));
        const QString orgao = chave(codigo);
        const auto acumula = [&](Somas& s) {
            s.anosAnteriores[processado] += Money::cents(q.value(4));
            s.anoAnterior[processado] += Money::cents(q.value(5));
            s.cancelado[processado] += Money::cents(q.value(6));
            s.liquidado[processado] += Money::cents(q.value(7));
            s.pago[processado] += Money::cents(q.value(8));
        };
        acumula(porOrgao[{orgao, intra}]);
        acumula(porPoder[{poder, intra}]);

        // Listed when its power, its body and its sheet's entity exist.
        const auto nomePoder = poderes.constFind(poder);
        const auto nomeOrgao = orgaos.constFind({poder, chave(codigo.mid(2, 2))});
        const auto entidade =
            AnnexModule::nulo(q.value(0)) ? tiposEntidade.constEnd() : tiposEntidade.constFind(q.value(0).toInt());
        if (nomePoder == poderes.constEnd() || nomeOrgao == orgaos.constEnd() || entidade == tiposEntidade.constEnd())
            continue;
        const bool legislativo =
            (!AnnexModule::nulo(*entidade) && entidade->toInt() == 2) || CondicaoSql::like(*nomePoder, u"%LEGIS%");
        encontrados.try_emplace({poder, orgao, legislativo ? QStringLiteral("L") : QStringLiteral("E")},
                                Encontrado{codigo.left(2).trimmed(), codigo.trimmed(), *nomePoder, *nomeOrgao});
    }
    q.close();

    const auto linha = [](const QString& modalidade, const QString& poder, const QString& orgao, const QString& nome,
                          const QString& tipo, const Somas& s) {
        LinhaRestos l{modalidade, poder, orgao, nome, tipo, {}};
        const qint64 centavos[] = {s.anosAnteriores[1], s.anoAnterior[1],    s.pago[1],
                                   -s.cancelado[1],     s.anosAnteriores[0], s.anoAnterior[0],
                                   s.liquidado[0],      s.pago[0],           -s.cancelado[0]};
        for (size_t i = 0; i < l.valores.size(); ++i)
            l.valores[i] = AnnexModule::decimal(centavos[i]);
        return l;
    };
    const QString exceto = QStringLiteral("EXCETO");
    const QString intra = QStringLiteral("INTRA");
    QVector<LinhaRestos> linhas;
    // Section 1 by body; sections 1 and 2 by power and kind of entity.
    std::map<QPair<QString, QString>, const Encontrado*> poderesListados;
    for (const auto& [k, e] : encontrados) {
        const auto& [poder, orgao, tipo] = k;
        linhas << linha(exceto, e.poder, e.orgao, e.nomeOrgao, tipo, porOrgao.value({orgao, 0}));
        poderesListados.try_emplace({poder, tipo}, &e);
    }
    for (const auto& [k, e] : poderesListados)
        linhas << linha(exceto, e->poder, QString(), e->nomePoder, k.second, porPoder.value({k.first, 0}));
    for (const auto& [k, e] : poderesListados)
        linhas << linha(intra, e->poder, QString(), e->nomePoder, k.second, porPoder.value({k.first, 1}));
    // Within a power: its power rows first ("EXCETO" before "INTRA"), then its bodies.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaRestos& a, const LinhaRestos& b) {
        return std::make_tuple(chave(a.poder), chave(a.orgao), a.modalidade) <
               std::make_tuple(chave(b.poder), chave(b.orgao), b.modalidade);
    });
    return linhas;
}
