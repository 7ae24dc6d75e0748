/*
 * Builds the budget-guidelines document in one transaction, section by section, from the planning
 * tables. geraLdoXml hands geraDocumento a callback that wraps the output element, opens the
 * transaction and runs the four steps of Anexos in the order of the section numbers, sharing one
 * generator, transaction and root. Programs, risks, pension projections and waivers are written
 * row by row as lists; the other demonstratives are fixed grids, zeroed first and then overwritten
 * by the rows whose codes they know. verificaLdo stands apart and only looks for two marker rows.
 */
#include "export/xml/XmlLdo.h"

#include "export/xml/FormatoXml.h"
#include "export/xml/PlanoXml.h"
#include "export/xml/XmlRemessaLdo.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"

#include <vector>

namespace {

const auto texto = &PlanoXml::texto;
const auto dinheiro = &PlanoXml::dinheiro;
const auto unidades = &PlanoXml::unidades;

const QString kArquiv = QStringLiteral("LDO_XML");
const QString kLog = QStringLiteral("LDO");

const char kProgramas[] = "SELECT DISTINCT A.PROGRAMA, C.NOME FROM PPA_PROGRAMA A "
                          "INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA WHERE A.LDO = 'S' "
                          "UNION "
                          "SELECT DISTINCT A.PROGRAMA, C.NOME FROM PPA_PROGRAMA A "
                          "INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA WHERE A.LDO = 'S' ";

// The fragment kMetasDoPrograma follows the select list directly, so it has to bring the FROM
// clause and the aliases A and C used here. The program code is bound in the final condition,
// which lets programas01 run one statement again for each program.
QString consultaMetas()
{
    return QStringLiteral("SELECT A.DESCRICAO, ") + PlanoXml::valorDoExercicio("A.ANO") +
           QStringLiteral(" AS ESTIMADO ") + QLatin1String(PlanoXml::kMetasDoPrograma) +
           QStringLiteral("WHERE C.PROGRAMA = ? ");
}

QString consultaAcoes()
{
    return QStringLiteral("SELECT A.PROJATIV, D.NOME AS PROJATIVNOME, ") + PlanoXml::valorDoExercicio("A.META") +
           QStringLiteral(" AS META ") + QLatin1String(PlanoXml::kAcoesDoPrograma) +
           QStringLiteral("WHERE C.PROGRAMA = ? ");
}

// A projection of LDOINDCORR: the index (IPCA, PIB, RCL) and the years after the exercise are bound.
const char kProjecao[] = "SELECT A.VALOR FROM LDOINDCORR A WHERE A.IDENT = ? "
                         "AND A.ANO = CAST((SELECT MEXER FROM CADCLI) AS INTEGER) + ?";

// ANO is the exercise the projection belongs to and EXER the year projected, so one exercise can
// yield several rows, in year order. Null amounts come as 0. The year is taken from CADCLI inside
// the query, while the fixed annexes bind the exercise held in m_ano.
const char kProjecaoRpps[] = "SELECT EXER, COALESCE(REPRE,0) AS REPRE, COALESCE(DEPRE,0) AS DEPRE FROM LDO_PROJECAO "
                             "WHERE ANO = (SELECT MEXER FROM CADCLI) ORDER BY EXER";

const char kRenuncias[] = "SELECT * FROM LDO_RENUNCIA WHERE TRIM(TRIBUTO) <> '' AND TRIBUTO IS NOT NULL AND ANO = ?";

// A fixed annex: its rows (the exercise's year bound when the table holds several) and the columns
// that feed a family's elements, in the grid's suffix order.
struct AnexoFixo
{
    const char* consulta;
    // True when the query has a placeholder for the year: fixo binds m_ano exactly then, so flag
    // and SQL must change together.
    bool porAno;
    // Needs at least one column per suffix of the grid: fixo reads them with at(), which throws
    // when the list is shorter.
    std::vector<const char*> colunas;
};

const AnexoFixo kMetasAnuais03{"SELECT * FROM LDO_META WHERE ANO = ? ORDER BY COD", true, {"VCRRA", "VCRRB", "VCRRC"}};
const AnexoFixo kMetasComparadas05{"SELECT * FROM LDO_COMPARADA WHERE ANO = ? ORDER BY COD",
                                   true,
                                   {"VANO1", "VANO2", "VANO3", "VANO4", "VANO5", "VANO6"}};
const AnexoFixo kEvolucaoPL06{
    "SELECT * FROM LDO_PATRIMONIO WHERE ANO = ? ORDER BY COD", true, {"VANO1", "VANO2", "VANO3"}};
const AnexoFixo kAlienacaoAtivo07{
    "SELECT * FROM LDO_ALIENACAO WHERE ANO = ? ORDER BY COD", true, {"VANO1", "VANO2", "VANO3"}};
// The columns run backwards here, so the grid's first suffix takes VANO3 and its third VANO1. The
// query has no year placeholder, hence the false.
const AnexoFixo kReceitasDespesasPrevidenciarias08{
    "SELECT * FROM LDO_RPPS ORDER BY COD", false, {"VANO3", "VANO2", "VANO1"}};
const AnexoFixo kMargemExpansaoDespesas11{"SELECT * FROM LDO_MARGEM WHERE ANO = ?", true, {"VANO1"}};

// A rate in percent as a fraction, exactly, with at least two decimals: 3.75 -> "0.0375", 4 ->
// "0.04".
QString fracao(const QVariant& percentual)
{
    Decimal valor = percentual.userType() == qMetaTypeId<Decimal>() ? percentual.value<Decimal>()
                                                                    : Decimal::fromInt(percentual.toLongLong());
    // Two places are added below, so capping the scale at 16 keeps the result within 18 decimals.
    if (valor.scale() > 16)
        valor = valor.rescaled(16);
    // Dividing by 100 only moves the point: 12.50 is 1250 with scale 2, and 1250 with scale 4 is
    // 0.1250, so this step rounds nothing.
    QString fracao = Decimal(valor.scaled(), valor.scale() + 2).toString();
    // Trailing zeros go while more than two decimals remain: "0.1250" becomes "0.125", but "0.10"
    // stays, because the point and its two digits are exactly 3 characters.
    while (fracao.endsWith(QLatin1Char('0')) && fracao.size() - fracao.indexOf(QLatin1Char('.')) > 3)
        fracao.chop(1);
    return fracao;
}

struct Programa
{
    QString codigo, nome;
};

// One run of the document's sections on one transaction.
class Anexos
{
public:
    // Generator, transaction and root are kept by reference and must outlive this object; the year
    // is copied, without surrounding blanks, because it is bound to the ANO comparisons.
    Anexos(XmlLdo& gerador, FbTransaction& tr, const XmlRemessaLdo& raiz)
        : m_gerador(gerador), m_tr(tr), m_raiz(raiz), m_ano(gerador.exercicio().trimmed())
    {
    }

    void programas01();
    void riscos02();
    void metas03a07();
    void previdencia08a11();

private:
    template <class Lista, class Item>
    void riscos(const char* consulta, const Lista& (XmlRiscosFiscaisProvidencias02Tipo::*lista)() const,
                void (Item::*descreve)(const QString&) const);
    void fixo(const SecaoGradeXml& secao, const AnexoFixo& anexo);
    // Reports through the generator's signal and returns normally, so the caller goes on and
    // decides what to write instead.
    void erro(const QString& reg, const QString& campo, const QString& tabela, int tipo)
    {
        emit m_gerador.onErro(kArquiv, reg, campo, kLog, tabela, 0, tipo);
    }

    XmlLdo& m_gerador;
    FbTransaction& m_tr;
    const XmlRemessaLdo& m_raiz;
    const QString m_ano;
};

void Anexos::programas01()
{
    // The programs are read whole first: the bar's total is their number.
    std::vector<Programa> programas;
    FbStatement lista(m_tr, QString::fromLatin1(kProgramas));
    lista.execute();
    while (lista.fetch())
        programas.push_back({texto(lista, "PROGRAMA"), texto(lista, "NOME")});
    lista.close();
    emit m_gerador.onBar1(false, int(programas.size()));
    // Without programs only this section is skipped: geraLdoXml still goes on with the risks and
    // the demonstratives.
    if (programas.empty()) {
        erro(QString(), QStringLiteral(" NÃO EXISTEM DADOS DE LDO PARA SEREM GERADOS."),
             QStringLiteral("PROGRAMAS DA LDO"), 1);
        return;
    }

    // Created once and run again for each program; a result is closed before the same statement is
    // executed for the next one.
    FbStatement metas(m_tr, consultaMetas());
    FbStatement acoes(m_tr, consultaAcoes());
    for (const Programa& p : programas) {
        const XmlPrograma01Tipo programa = m_raiz.programas01().add();
        programa.setCodigoPrograma(p.codigo);
        programa.setNomePrograma(p.nome);

        metas.execute({p.codigo});
        bool temMeta = false;
        while (metas.fetch()) {
            temMeta = true;
            const XmlIndicador01Tipo indicador = programa.indicadoresPrograma01().indicadores01().add();
            indicador.setNomeIndicador(texto(metas, "DESCRICAO"));
            indicador.setValorEstimadoIndicador(dinheiro(metas, "ESTIMADO"));
        }
        metas.close();
        // A program without goals gets an empty justification in place of the indicators. This is
        // known only after the fetch loop, hence the flag.
        if (!temMeta)
            programa.indicadoresPrograma01().setJustificativaAusenciaIndicador(QString());

        acoes.execute({p.codigo});
        while (acoes.fetch()) {
            const XmlAcao01Tipo acao = programa.acoes01().add();
            acao.setCodigoAcao(texto(acoes, "PROJATIV"));
            acao.setNomeAcao(texto(acoes, "PROJATIVNOME"));
            acao.setValorMeta(dinheiro(acoes, "META"));
        }
        acoes.close();
        emit m_gerador.onBar1(true, 0);
    }
}

// Both calls use one template: the member pointers choose the list to add to and the setter of the
// description, and the element type is deduced from that setter. Rows with codes 8 and 9, or
// outside 2 to 13, belong to neither list.
void Anexos::riscos02()
{
    // Contingent liabilities first, then the other risks; a run without rows writes nothing.
    riscos("SELECT * FROM LDO_RISCOS WHERE (COD >= 2 AND COD <= 7) ",
           &XmlRiscosFiscaisProvidencias02Tipo::passivosContingentes02,
           &XmlPassivoContingente02Tipo::setDescricaoPassivoContingente);
    riscos("SELECT * FROM LDO_RISCOS WHERE (COD >= 10 AND COD <= 13) ",
           &XmlRiscosFiscaisProvidencias02Tipo::demaisRiscosFiscaisPassivos02,
           &XmlOutroRiscoFiscalPassivo02Tipo::setDescricaoOutroRiscoFiscalPassivo);
}

template <class Lista, class Item>
void Anexos::riscos(const char* consulta, const Lista& (XmlRiscosFiscaisProvidencias02Tipo::*lista)() const,
                    void (Item::*descreve)(const QString&) const)
{
    FbStatement st(m_tr, QString::fromLatin1(consulta));
    st.execute();
    // The first row is fetched before the group is added, so a range without rows leaves no empty
    // element. That row is already current, which is why the loop below tests at its end.
    if (!st.fetch())
        return;
    const auto riscos = (m_raiz.riscosFiscaisProvidencias02().*lista)().add();
    const QString tabela = QStringLiteral("LDO/DIGIT. ANEXOS/RISCOS FISCAIS");
    do {
        const Item item = riscos.add();
        const QString risco = texto(st, "DESC1");
        (item.*descreve)(risco);

        const XmlProvidenciaSimples02Tipo providencia = item.providencias02().providenciaSimples02();
        const QString reg = QStringLiteral(" Risco Fiscal: \"") + risco + QLatin1Char('"');
        const QString medida = texto(st, "DESC2");
        // A text of blanks counts as missing and is replaced by a fixed phrase, so the element is
        // filled in both cases.
        if (!medida.trimmed().isEmpty()) {
            providencia.setDescricaoProvidencia(medida);
        } else {
            erro(reg, QStringLiteral(" DESCRIÇÃO DA PROVIDÊNCIA NÃO INFORMADA."), tabela, 1);
            providencia.setDescricaoProvidencia(QStringLiteral("Não Informado!"));
        }
        const qint64 valor = unidades(st, "VANO2");
        // Zero and negative amounts alike are logged and written as 0: a stored -50 does not reach
        // the document.
        if (valor > 0) {
            providencia.setValor(valor);
        } else {
            erro(reg, QStringLiteral(" O VALOR DEVE SER MAIOR QUE ZERO."), tabela, 0);
            providencia.setValor(0);
        }
    } while (st.fetch());
}

// Copies an annex's rows into its grid: COD selects the family, and suffix s takes the column at
// position s, so for kEvolucaoPL06 suffix 1 is filled from VANO2. Families without a row are not
// touched, so the caller has to zero the grid beforehand.
void Anexos::fixo(const SecaoGradeXml& secao, const AnexoFixo& anexo)
{
    const GradeXml& grade = secao.grade();
    FbStatement st(m_tr, QString::fromLatin1(anexo.consulta));
    st.execute(anexo.porAno ? QVariantList{m_ano} : QVariantList{});
    while (st.fetch()) {
        // Codes the annex does not list are skipped; a later row of a code wins.
        const int familia = grade.familiaDoCodigo(st.value(QStringLiteral("COD")).toInt());
        if (familia < 0)
            continue;
        for (int s = 0; s < grade.sufixos().size(); ++s)
            secao.setValor(familia, s, unidades(st, anexo.colunas.at(size_t(s))));
    }
}

void Anexos::metas03a07()
{
    // The nine projections of the exercise and the two years after it: inflation as a fraction,
    // GDP and net current revenue as they are.
    const XmlMetasAnuais03Tipo metas03 = m_raiz.metasAnuais03();
    const GradeXml& grade03 = metas03.grade();
    // One statement serves nine runs, three indices by the offsets 0, 1 and 2. With MEXER at 2024,
    // offset 2 reads the row of 2026.
    FbStatement projecao(m_tr, QString::fromLatin1(kProjecao));
    const char* const indices[] = {"IPCA", "PIB", "RCL"};
    for (int familia = 0; familia < 3; ++familia)
        for (int ano = 0; ano < 3; ++ano) {
            projecao.execute({QString::fromLatin1(indices[familia]), ano});
            const bool tem = projecao.fetch();
            const QVariant valor = tem ? projecao.value(0) : QVariant();
            // Closed here because the next pass executes the same statement; the value was taken
            // out first.
            projecao.close();
            // A missing inflation rate is written as "0.00", the same text fracao gives for 0.
            if (familia == 0)
                metas03.setTexto(grade03.nome(familia, ano), tem ? fracao(valor) : QStringLiteral("0.00"));
            else
                metas03.setValor(familia, ano, FormatoXml::unidades(valor));
        }
    // The 3 is the number of families the projections have just filled. The call comes before fixo
    // so that zeros cannot replace the amounts read from LDO_META.
    metas03.zera(3);
    fixo(metas03, kMetasAnuais03);

    m_raiz.metasExerciciosAnteriores04().zera();

    const XmlMetasComparadas05Tipo metas05 = m_raiz.metasComparadas05();
    metas05.zera();
    fixo(metas05, kMetasComparadas05);

    const XmlEvolucaoPL06Tipo evolucao06 = m_raiz.evolucaoPL06();
    evolucao06.zera();
    fixo(evolucao06, kEvolucaoPL06);

    const XmlAlienacaoAtivo07Tipo alienacao07 = m_raiz.alienacaoAtivo07();
    alienacao07.zera();
    fixo(alienacao07, kAlienacaoAtivo07);
}

// Grids (08 and 11) are zeroed even when their tables are empty, while the lists (09 and 10) are
// reached only inside the fetch loops.
void Anexos::previdencia08a11()
{
    const XmlReceitasDespesasPrevidenciarias08Tipo previdencia08 = m_raiz.receitasDespesasPrevidenciarias08();
    previdencia08.zera();
    fixo(previdencia08, kReceitasDespesasPrevidenciarias08);

    // Sections 09 and 10 exist only with a row.
    FbStatement projecoes(m_tr, QString::fromLatin1(kProjecaoRpps));
    projecoes.execute();
    while (projecoes.fetch()) {
        const XmlProjecaoExercicioRPPS09Tipo projecao = m_raiz.projecaoRPPS09().add();
        projecao.setExercicio(projecoes.value(QStringLiteral("EXER")).toUInt());
        projecao.setValorReceitasPrevidenciarias(unidades(projecoes, "REPRE"));
        projecao.setValorDespesasPrevidenciarias(unidades(projecoes, "DEPRE"));
    }
    projecoes.close();

    FbStatement renuncias(m_tr, QString::fromLatin1(kRenuncias));
    renuncias.execute({m_ano});
    while (renuncias.fetch()) {
        const XmlRenunciaReceita10Tipo renuncia = m_raiz.renunciaReceitas10().add();
        renuncia.setTributo(texto(renuncias, "TRIBUTO"));
        renuncia.setModalidade(texto(renuncias, "MODALIDADE"));
        renuncia.setBeneficiarios(texto(renuncias, "SETOR"));
        renuncia.setValorAnoReferencia(unidades(renuncias, "VANO1"));
        renuncia.setValorAnoReferencia_1(unidades(renuncias, "VANO2"));
        renuncia.setValorAnoReferencia_2(unidades(renuncias, "VANO3"));
        renuncia.setCompensacao(texto(renuncias, "COMPE"));
    }
    renuncias.close();

    const XmlMargemExpansaoDespesas11Tipo margem11 = m_raiz.margemExpansaoDespesas11();
    margem11.zera();
    fixo(margem11, kMargemExpansaoDespesas11);
}

} // namespace

XmlLdo::XmlLdo(QObject* owner, SqlConnection& conexao) : GeradorXml(owner, conexao) {}

int XmlLdo::verificaLdo()
{
    TransactionGuard tr(conexao().database());
    // The order decides the answer: with both rows missing the result is 11, and 7 means that the
    // risk row was found.
    for (const auto& [consulta, resultado] : {std::pair{"SELECT * FROM LDO_RISCOS WHERE COD = '10' ", 11},
                                              std::pair{"SELECT * FROM LDO_RPPS WHERE COD = '51' ", 7}}) {
        FbStatement st(tr, QString::fromLatin1(consulta));
        st.execute();
        if (!st.fetch())
            return resultado;
    }
    return 0;
}

QString XmlLdo::geraLdoXml()
{
    return geraDocumento(CabecalhoRemessa::Ldo, QStringLiteral("LDO.XML"), kLog, [this](const XmlRemessa& remessa) {
        // Anexos refers to both raiz and tr, so they are declared before it: locals are destroyed
        // in reverse order and it goes first.
        const XmlRemessaLdo raiz(remessa.elemento());
        TransactionGuard tr(conexao().database());
        Anexos anexos(*this, tr, raiz);
        anexos.programas01();
        anexos.riscos02();
        anexos.metas03a07();
        anexos.previdencia08a11();
    });
}
