#include "annexes/rreo/MontaAnexo7.h"

#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <algorithm>
#include <map>
#include <tuple>

using namespace regras;

const QString MontaAnexo7::kExceto = QStringLiteral("EXCETO");
const QString MontaAnexo7::kIntra = QStringLiteral("INTRA");

namespace {

// A code as '=' compares it: trailing blanks do not count.
QString chave(const QString& codigo)
{
    return semBrancosFinais(codigo).toString();
}

} // namespace

MontaAnexo7::MontaAnexo7(const ContextoCatalogo& contexto, const QDate& dataFim)
    : CatalogoAnexo(contexto), m_dataFim(dataFim)
{
}

Condicao MontaAnexo7::fichasDosRestos()
{
    return Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")});
}

BoundSql MontaAnexo7::consultaDosOrgaos()
{
    // The bodies are taken once per entity before their names are looked up: the carried commitments
    // are many, their bodies few. A power whose name says it is the legislative one counts as such,
    // whatever its entity's kind.
    BoundSql c;
    c.values << QStringLiteral("%LEGIS%");
    const QString restos = fichasDosRestos().sql(expressaoDaColuna, c.values);
    c.sql = QStringLiteral("SELECT L.ORGAO, TP.NOME, T.NOME, CASE WHEN ((TB.TIPO = 2) OR (TP.NOME LIKE ?)) THEN 'L' "
                           "ELSE 'E' END FROM (SELECT DISTINCT D.EMPRESA, SUBSTRING(E.CODLO_ANT FROM 1 FOR 4) AS "
                           "ORGAO FROM DESDIS D INNER JOIN DESPES E ON E.FICHA = D.FICHA WHERE ") +
            restos +
            QStringLiteral(") L INNER JOIN TABPODER TP ON TP.PODER = SUBSTRING(L.ORGAO FROM 1 FOR 2) "
                           "INNER JOIN TABORGAO T ON T.PODER = SUBSTRING(L.ORGAO FROM 1 FOR 2) AND "
                           "T.ORGAO = SUBSTRING(L.ORGAO FROM 3 FOR 2) "
                           "INNER JOIN TABEMPRESA TB ON TB.EMPRESA = L.EMPRESA");
    return c;
}

void MontaAnexo7::lePoderesEOrgaos(FbTransaction& tr)
{
    // By power, body and kind of entity: a body whose sheets belong to entities of both kinds is
    // listed under each, and so is its power.
    std::map<std::tuple<QString, QString, QString>, LinhaRestos> orgaos;
    std::map<std::pair<QString, QString>, LinhaRestos> poderes;
    const BoundSql orgaosDosRestos = consultaDosOrgaos();
    FbStatement q(tr, orgaosDosRestos.sql);
    q.execute(orgaosDosRestos.values);
    while (q.fetch()) {
        const QString codigo = q.value(0).toString();
        const QString poder = codigo.left(2).trimmed();
        const QString orgao = codigo.trimmed();
        const QString tipo = q.value(3).toString();
        orgaos.try_emplace({chave(codigo.left(2)), chave(codigo), tipo},
                           LinhaRestos{kExceto, poder, orgao, q.value(2).toString(), tipo, codigo.left(2), codigo});
        poderes.try_emplace({chave(codigo.left(2)), tipo},
                            LinhaRestos{kExceto, poder, QString(), q.value(1).toString(), tipo, codigo.left(2), {}});
    }
    q.close();

    m_restos.clear();
    for (const auto& [k, l] : orgaos)
        m_restos << l;
    for (const auto& [k, l] : poderes)
        m_restos << l;
    for (const auto& [k, l] : poderes) {
        LinhaRestos intra = l;
        intra.modalidade = kIntra;
        m_restos << intra;
    }
    std::stable_sort(m_restos.begin(), m_restos.end(), [](const LinhaRestos& a, const LinhaRestos& b) {
        return std::make_tuple(chave(a.poder), chave(a.orgao), a.modalidade) <
               std::make_tuple(chave(b.poder), chave(b.orgao), b.modalidade);
    });
}

QVector<LinhaAnexo> MontaAnexo7::linhas(const QString& secao) const
{
    QVector<LinhaAnexo> todas;
    for (int i = 0; i < m_restos.size(); ++i) {
        const LinhaRestos& r = m_restos.at(i);
        LinhaAnexo l;
        l.codigo = i + 1;
        l.filtro = QStringLiteral("SQL");
        l.descricao = r.nome;
        l.tipoRelatorio = r.modalidade;
        todas << l;
    }
    return daSecao(todas, secao);
}

QVector<SomaAnexo> MontaAnexo7::somas(const QString& secao) const
{
    Q_UNUSED(secao);
    return {};
}

QStringList MontaAnexo7::nomesDosValores()
{
    return {QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES"),
            QStringLiteral("RESTOS_PROC_ANO_ANTERIOR"),
            QStringLiteral("PAGO_RESTOS_PROC"),
            QStringLiteral("CANCELADO_RESTOS_PROC"),
            QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES"),
            QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR"),
            QStringLiteral("LIQUIDADO_RESTOS_NPROC"),
            QStringLiteral("PAGO_RESTOS_NPROC"),
            QStringLiteral("CANCELADO_RESTOS_NPROC")};
}

std::optional<Regra> MontaAnexo7::regraDoTipo(int codigo, int tipo) const
{
    if (tipo != Restos || codigo < 1 || codigo > m_restos.size())
        return std::nullopt;
    return regra(m_restos.at(codigo - 1));
}

Regra MontaAnexo7::regra(const LinhaRestos& linha) const
{
    // The commitments of the unpaid commitments' sheets carried under the line's body (or power), by
    // their previous-year modality: 91 within the budget; any other, or none, outside it (so that a
    // commitment without a previous-year class counts once, outside).
    const Condicao poder = Condicao::em(Coluna::PoderAnterior, {linha.codigoPoder});
    const Condicao local = linha.codigoOrgao.isEmpty()
                               ? poder
                               : Condicao::e({Condicao::em(Coluna::OrgaoAnterior, {linha.codigoOrgao}), poder});
    const Condicao intra = Condicao::em(Coluna::ModalidadeAnterior, {QStringLiteral("91")});
    const Condicao modalidade = linha.modalidade == kIntra
                                    ? intra
                                    : Condicao::ou({Condicao::nao(intra), Condicao::nulo(Coluna::ModalidadeAnterior)});
    const Condicao daLinha = Condicao::e({fichasDosRestos(), local, modalidade});
    const Condicao processado = Condicao::em(Coluna::ProcessadoDespesa, {QStringLiteral("S")});

    // Inscribed before the last exercise, in it, and cancelled (the negative commitments, as a
    // positive amount); the window of every amount is the period's last day.
    const int anoAnterior = m_dataFim.year() - 1;
    const auto inscritos = [&](const Condicao& tipo) {
        return QVector<QVector<Parcela>>{
            {{Origem::EmpenhoPorEmpenho,
              Condicao::e({daLinha, tipo, Condicao::menor(Coluna::AnoEmpenho, anoAnterior)})}},
            {{Origem::EmpenhoPorEmpenho,
              Condicao::e({daLinha, tipo, Condicao::em(Coluna::AnoEmpenho, {QString::number(anoAnterior)})})}},
            {{Origem::EmpenhoPorEmpenho, Condicao::e({daLinha, tipo, Condicao::menor(Coluna::SinalEmpenho, 0)}), -1}},
        };
    };
    const QVector<QVector<Parcela>> proc = inscritos(processado);
    const Condicao naoProcessado = Condicao::nao(processado);
    const QVector<QVector<Parcela>> nproc = inscritos(naoProcessado);
    const QVector<QVector<Parcela>> parcelas{
        proc.at(0),
        proc.at(1),
        {{Origem::PagamentoPorEmpenho, Condicao::e({daLinha, processado})}},
        proc.at(2),
        nproc.at(0),
        nproc.at(1),
        {{Origem::LiquidacaoPorEmpenho, Condicao::e({daLinha, naoProcessado})}},
        {{Origem::PagamentoPorEmpenho, Condicao::e({daLinha, naoProcessado})}},
        nproc.at(2),
    };
    const QStringList nomes = nomesDosValores();
    Regra r;
    r.ate = m_dataFim;
    for (int i = 0; i < nomes.size(); ++i)
        r.valores << ValorRegra{nomes.at(i), parcelas.at(i)};
    return r;
}
