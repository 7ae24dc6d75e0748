#include "export/text/GerarPessoas.h"

#include "app/FuncoesTexto.h"
#include "controls/CheckDigits.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "platform/DateText.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDate>

namespace {

const LayoutRegistro kCabecalhoPessoas(QStringLiteral("PES_ cabeçalho"), 418,
                                       {{QStringLiteral("TIPO"), 1, CampoLayout::Fixo, QStringLiteral("0")},
                                        {QStringLiteral("CODIGO_ARQUIVO"), 10, CampoLayout::Texto},
                                        {QStringLiteral("TIPO_ARQUIVO"), 1, CampoLayout::Texto},
                                        {QStringLiteral("DATA"), 10, CampoLayout::Texto},
                                        {QStringLiteral("HORA"), 8, CampoLayout::Texto},
                                        {QStringLiteral("COD_ORGAO"), 4, CampoLayout::Texto},
                                        {QStringLiteral("NOME_ORGAO"), 100, CampoLayout::Texto},
                                        {QString(), 274, CampoLayout::Brancos}});
// The document kind is "1" for a CNPJ, "0" for a CPF, a blank for a supplier of any other kind.
const LayoutRegistro kPessoa(QStringLiteral("PES_ pessoa"), 418,
                             {{QStringLiteral("TIPO"), 1, CampoLayout::Fixo, QStringLiteral("1")},
                              {QStringLiteral("TIPO_DOCUMENTO"), 1, CampoLayout::Texto},
                              {QStringLiteral("DOCUMENTO"), 14, CampoLayout::Texto},
                              {QStringLiteral("NOME"), 100, CampoLayout::Texto},
                              {QStringLiteral("ORDENADOR"), 1, CampoLayout::Texto},
                              {QString(), 291, CampoLayout::Brancos}});
const LayoutRegistro kRodapePessoas = LayoutRegistro::rodape(QStringLiteral("PES_ rodapé"), 418);

struct Pessoa
{
    QString doc; // as stored, masks included
    QString nome;
    QString tipo;     // "1" CNPJ, "0" CPF, empty for another supplier kind
    QString ordena;   // "1" authorising officer
    QString entidade; // the entity of a treasurer; empty for a supplier
};

// Suppliers, then the treasurers of the run's entity (of every entity for the consolidated one
// and in fund mode). A supplier is left out once blocked, unless the block came after the
// bimester within the exercise: it was still active in the period. The two parts are not merged:
// a treasurer who is also a supplier is listed once from each.
QVector<Pessoa> lePessoas(ContextoEscritor& ctx)
{
    const BoundSql filtro = ctx.filtro(QStringLiteral("A.EMPRESA"), QString(), QStringLiteral(" WHERE "));
    const QString sql =
        QStringLiteral("SELECT DISTINCT F.INSMF, F.NOMEFOR, "
                       "CASE F.CODTIP WHEN '01' THEN '1' WHEN '02' THEN '0' ELSE '' END, "
                       "CASE WHEN TRIM(COALESCE(P.CPF, U.CPF, V.CPF, '')) = '' THEN '0' ELSE '1' END, "
                       "CAST('' AS VARCHAR(11)) "
                       "FROM DESFOR F "
                       "LEFT JOIN ORDENPER P ON F.INSMF = P.CPF "
                       "LEFT JOIN TABAUTORIZADOR U ON F.INSMF = U.CPF "
                       "LEFT JOIN TABAUTORIZVALOR V ON F.INSMF = V.CPF "
                       "WHERE (F.BLOQ_OPCAO IS NULL OR F.BLOQ_OPCAO <> 'B' "
                       "OR (F.DATA_BLOQ > ? AND EXTRACT(YEAR FROM F.DATA_BLOQ) = ?)) "
                       "UNION ALL "
                       "SELECT DISTINCT A.CPF_TESOU, A.NOME_TESOU, '0', '1', CAST(A.EMPRESA AS VARCHAR(11)) "
                       "FROM TABEMPRESA A") +
        filtro.sql + QStringLiteral(" ORDER BY 1, 5, 2");

    QVariantList valores{ctx.periodo().fim, ctx.periodo().ano()};
    valores += filtro.values;

    TransactionGuard tr(ctx.conexao());
    FbStatement st(tr, sql);
    st.execute(valores);
    QVector<Pessoa> pessoas;
    while (st.fetch())
        pessoas.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString().trimmed(),
                        st.value(3).toString().trimmed(), st.value(4).toString().trimmed()});
    return pessoas;
}

// Problems of one person go to the log; its record is written all the same.
void confere(ContextoEscritor& ctx, const Pessoa& p)
{
    const QString registro = QStringLiteral("1");
    if (p.doc.trimmed().isEmpty()) {
        if (!p.entidade.isEmpty())
            ctx.gravaLogErro(registro, CourtTextFile::CampoVazio,
                             QStringLiteral("CPF do Tesoureiro da entidade: ") + p.entidade);
        else
            ctx.gravaLogErro(registro, CourtTextFile::CampoVazio, QStringLiteral("CNPJ/CPF"),
                             QStringLiteral("Fornecedor "));
    }
    const QString fornecedor = QStringLiteral("Fornecedor");
    if (p.tipo.isEmpty())
        ctx.gravaLogErro(registro, CourtTextFile::InformacaoInvalida,
                         QStringLiteral("Tipo do Fornecedor inválido: ") + p.nome.trimmed(), fornecedor);
    if (p.tipo == QLatin1String("0") && !validaCPF(p.doc))
        ctx.gravaLogErro(registro, CourtTextFile::InformacaoInvalida, QStringLiteral("CPF"), fornecedor);
    if (p.tipo == QLatin1String("1") && !validaCNPJ(p.doc))
        ctx.gravaLogErro(registro, CourtTextFile::InformacaoInvalida, QStringLiteral("CNPJ"), fornecedor);
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarPessoas::cria()
{
    return std::make_unique<GerarPessoas>();
}

QVector<const LayoutRegistro*> GerarPessoas::layouts() const
{
    return {&kCabecalhoPessoas, &kPessoa, &kRodapePessoas};
}

void GerarPessoas::gera(ContextoEscritor& ctx)
{
    const QVector<Pessoa> pessoas = lePessoas(ctx);

    const QString codigo = QStringLiteral("PES_") + ctx.periodo().anoBimestre();
    ctx.abreArquivoCodigo(codigo);
    ctx.totalDoArquivo(int(pessoas.size()) + 2);
    const QDateTime agora = ctx.agora();
    const IdentidadeCabecalho& id = ctx.identidade();
    ctx.escreve(kCabecalhoPessoas, {codigo, id.tipo, DateText::shown(agora.date()),
                                    agora.toString(QStringLiteral("HH:mm:ss")), id.codOrgao, id.nomeOrgao});

    for (const Pessoa& p : pessoas) {
        confere(ctx, p);
        ctx.escreve(kPessoa, {p.tipo, soNumeros(p.doc), p.nome, p.ordena});
    }

    ctx.escreve(kRodapePessoas, {});
    ctx.fechaArquivo();
}
