/*
 * Builds the budget-law document from the budget tables, annex by annex, in one transaction.
 * geraLoaXml creates Anexos and calls its methods in the order of the annex numbers; each adds its
 * elements below the shared root, runs its own queries and ends with one progress step. Annex 01
 * and the units of annex 09 gather amounts in arrays first, because a row may be absent, while the
 * rest is written as it is read. Annexes 06 to 09 are trees in which a statement runs again for
 * each row of the level above, with that row's key bound.
 */
#include "export/xml/XmlLoa.h"

#include "export/xml/OrcamentoXml.h"
#include "export/xml/PlanoXml.h"
#include "export/xml/XmlRemessaLoa.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"

#include <QDate>

#include <array>

namespace {

const auto texto = &PlanoXml::texto;
const auto valor = &PlanoXml::unidades;

using Valor = XmlAnexo01Tipo::Valor;

// The level-2 revenue classes of annex 01 and the amount each fills; the Fundeb deduction, kept
// negative in the books, is written with its sign turned. Other classes stay out of annex 01.
struct Classe
{
    const char* codigo;
    Valor valor;
    // Multiplied into the amount read: -2000 in class "95" becomes 2000.
    int sinal;
};

// Codes are compared whole, so "11" here cannot match group "1" of kDespesas01, and each table is
// searched only for the rows of its own query.
const Classe kReceitas01[] = {
    {"11", XmlAnexo01Tipo::ReceitaTributaria, 1},
    {"12", XmlAnexo01Tipo::ReceitadeContribuicoes, 1},
    {"13", XmlAnexo01Tipo::ReceitaPatrimonial, 1},
    {"14", XmlAnexo01Tipo::ReceitaAgropecuaria, 1},
    {"15", XmlAnexo01Tipo::ReceitaIndustrial, 1},
    {"16", XmlAnexo01Tipo::ReceitadeServicos, 1},
    {"17", XmlAnexo01Tipo::TransferenciasCorrentes, 1},
    {"19", XmlAnexo01Tipo::OutrasReceitasCorrentes, 1},
    {"95", XmlAnexo01Tipo::DeducaoTransferenciasFundeb, -1},
    {"21", XmlAnexo01Tipo::ReceitaOperacoesCredito, 1},
    {"22", XmlAnexo01Tipo::ReceitaAlienacaoBens, 1},
    {"23", XmlAnexo01Tipo::ReceitaAmortizacaoEmprestimos, 1},
    {"24", XmlAnexo01Tipo::TransferenciasCapital, 1},
    {"25", XmlAnexo01Tipo::OutrasReceitasCapital, 1},
};

// The expense groups of annex 01.
const Classe kDespesas01[] = {
    {"1", XmlAnexo01Tipo::DespesaPessoalEncargosSociais, 1}, {"2", XmlAnexo01Tipo::DespesaJurosEncargosDivida, 1},
    {"3", XmlAnexo01Tipo::OutrasDespesasCorrentes, 1},       {"4", XmlAnexo01Tipo::DespesaInvestimentos, 1},
    {"5", XmlAnexo01Tipo::DespesaInversoesFinanceiras, 1},   {"6", XmlAnexo01Tipo::DespesaAmortizacaoDivida, 1},
    {"9", XmlAnexo01Tipo::ReservaContingencia, 1},
};

// The initial estimate of the exercise by level-2 class, summed per two-character code: a class
// whose records the procedure names otherwise than RECTAB still has one row. The classes of
// RECTAB come in with 0, so that every class has its row.
const char kConsultaReceitas01[] =
    "WITH RECURSIVE TABELA AS ( "
    "SELECT SUBSTRING(A.CODRE FROM 1 FOR 2) AS CODRE, 0 AS ORCADO FROM RECTAB A WHERE A.NIVEL = 2 "
    "UNION ALL "
    "SELECT SUBSTRING(A.N2 FROM 1 FOR 2) AS CODRE, SUM(A.ORCADA_INICIAL) AS ORCADO FROM RECEITA_NIVEL(?, ?) A "
    "GROUP BY 1 "
    ") SELECT CODRE, SUM(ORCADO) AS ORCADO FROM TABELA GROUP BY 1 ";

const char kDespesas02[] = "SELECT REPLACE(CATEC, '.', '') AS CATEC, SUM(DOTAC) AS DOTAC FROM DESORC GROUP BY 1 ";
// Removes the dots and then cuts to ten characters: "1.7.2.1.01.02.00.00" becomes "1721010200".
// Codes that differ only after the tenth digit share one row, with their estimates added.
const char kReceitas02[] = "SELECT SUBSTRING(REPLACE(CODRE, '.', '') FROM 1 FOR 10) AS CODRE, SUM(TOTOR) AS TOTOR "
                           "FROM RECORC GROUP BY 1 ";

using Nivel = OrcamentoXml::Nivel;
using Divisao = OrcamentoXml::Divisao;
const auto chave = &OrcamentoXml::chave;
const auto codigoUnidade = &OrcamentoXml::codigoUnidade;

// Runs `st` with `valores` bound and hands each row to `linha`.
template <class Linha> void percorre(FbStatement& st, const QVariantList& valores, Linha&& linha)
{
    // The callback takes no argument: it reads the current row from the statement it captured,
    // which must therefore be the same `st`.
    OrcamentoXml::percorre(st, valores, std::forward<Linha>(linha));
}

// One run of the document's annexes on one transaction.
class Anexos
{
public:
    Anexos(XmlLoa& gerador, FbTransaction& tr, const XmlRemessaLoa& raiz, int ano)
        : m_gerador(gerador), m_tr(tr), m_raiz(raiz), m_ano(ano)
    {
    }

    void anexo01();
    void anexo02();
    void anexo06();
    // Annexes 07 and 08: function, subfunction and program with the program's two amounts.
    template <class Anexo, class Programa>
    void funcional(Anexo (XmlRemessaLoa::*secao)() const, const Divisao& divisao,
                   void (Programa::*valor1)(qint64) const, void (Programa::*valor2)(qint64) const);
    void anexo09();

private:
    // Every row of `consulta` sets the amount its code chooses in `tabela` (a later row of a code
    // replaces an earlier one).
    template <size_t N>
    void acumula(std::array<qint64, XmlAnexo01Tipo::kValores>& valores, const char* consulta,
                 const QVariantList& parametros, const char* codigo, const char* orcado, const Classe (&tabela)[N]);
    // Called once at the end of each annex, so a full run of geraLoaXml emits six steps.
    void passo() { emit m_gerador.onBar1(true, 0); }

    XmlLoa& m_gerador;
    FbTransaction& m_tr;
    const XmlRemessaLoa& m_raiz;
    const int m_ano;
};

template <size_t N>
void Anexos::acumula(std::array<qint64, XmlAnexo01Tipo::kValores>& valores, const char* consulta,
                     const QVariantList& parametros, const char* codigo, const char* orcado, const Classe (&tabela)[N])
{
    // Nothing is added up here, whatever the method's name suggests: a match assigns its slot, so
    // the query has to bring one total per code. A code without an entry changes nothing, and a
    // slot without a row keeps the value it had.
    FbStatement st(m_tr, QString::fromLatin1(consulta));
    percorre(st, parametros, [&] {
        const QString codigoDaLinha = texto(st, codigo);
        for (const Classe& c : tabela)
            if (codigoDaLinha == QLatin1String(c.codigo))
                valores[size_t(c.valor)] = c.sinal * valor(st, orcado);
    });
}

void Anexos::anexo01()
{
    // The braces zero the slots, and 0 is what an amount without a matching row is written as. The
    // revenue and expense tables name different slots, so the two calls below do not disturb each
    // other.
    std::array<qint64, XmlAnexo01Tipo::kValores> valores{};
    acumula(valores, kConsultaReceitas01, {QDate(m_ano, 1, 1), QDate(m_ano, 12, 31)}, "CODRE", "ORCADO", kReceitas01);
    acumula(valores, OrcamentoXml::kDespesasPorGrupo, {}, "GRUPO", "ORCADO", kDespesas01);
    // Refunds, other deductions and intra-budget revenue are not read: they go as 0.
    const XmlAnexo01Tipo anexo = m_raiz.anexo01();
    for (int v = 0; v < XmlAnexo01Tipo::kValores; ++v)
        anexo.setValor(Valor(v), valores[size_t(v)]);
    passo();
}

void Anexos::anexo02()
{
    FbStatement despesas(m_tr, QString::fromLatin1(kDespesas02));
    percorre(despesas, {}, [&] {
        const XmlDespesaA02Tipo despesa = m_raiz.anexo02().despesas().add();
        despesa.setCodigoDespesa(texto(despesas, "CATEC"));
        despesa.setValorDespesa(valor(despesas, "DOTAC"));
    });
    // Estimates are written without their sign: a deduction's negative one too.
    FbStatement receitas(m_tr, QString::fromLatin1(kReceitas02));
    percorre(receitas, {}, [&] {
        const XmlReceitaA02Tipo receita = m_raiz.anexo02().receitas().add();
        receita.setCodigoReceita(texto(receitas, "CODRE"));
        // The sign is dropped from the sum, not from its parts: 500 and -200 under one code give
        // 300.
        receita.setValorReceita(qAbs(valor(receitas, "TOTOR")));
    });
    passo();
}

// Six nested loops over six statements. An outer statement is still being read while the inner
// ones run, so each level needs its own: executing one again inside its own loop would lose the
// rows still to come. chave takes the key from the parent's current row, which is why it is called
// inside the parent's callback.
void Anexos::anexo06()
{
    FbStatement orgaos(m_tr, OrcamentoXml::consulta(Nivel::Orgaos));
    FbStatement unidades(m_tr, OrcamentoXml::consulta(Nivel::Unidades));
    FbStatement funcoes(m_tr, OrcamentoXml::consulta(Nivel::Funcoes));
    FbStatement subfuncoes(m_tr, OrcamentoXml::consulta(Nivel::Subfuncoes));
    FbStatement programas(m_tr, OrcamentoXml::consulta(Nivel::Programas));
    FbStatement acoes(m_tr, OrcamentoXml::consulta(Nivel::Acoes));

    percorre(orgaos, {}, [&] {
        const XmlOrgaoA06Tipo orgao = m_raiz.anexo06().itens().add();
        // PODER goes in front of the body's code, so "1" and "02" give "102". Annex 09 writes
        // ORGAO without that prefix.
        orgao.setCodigoOrgao(texto(orgaos, "PODER") + texto(orgaos, "ORGAO"));
        orgao.setNomeOrgao(texto(orgaos, "ORGAONOME"));
        percorre(unidades, chave(orgaos, Nivel::Orgaos), [&] {
            const XmlUnidadeA06Tipo unidade = orgao.unidades().add();
            unidade.setCodigoUnidadeGestora(codigoUnidade(unidades));
            unidade.setNomeUnidadeGestora(texto(unidades, "UNIDADENOME"));
            percorre(funcoes, chave(unidades, Nivel::Unidades), [&] {
                const XmlFuncaoA06Tipo funcao = unidade.funcoes().add();
                funcao.setCodigoFuncao(texto(funcoes, "FUNCAO"));
                percorre(subfuncoes, chave(funcoes, Nivel::Funcoes), [&] {
                    const XmlSubfuncaoA06Tipo subfuncao = funcao.subfuncoes().add();
                    subfuncao.setCodigoSubfuncao(texto(subfuncoes, "SUBFUNCAO"));
                    percorre(programas, chave(subfuncoes, Nivel::Subfuncoes), [&] {
                        const XmlProgramaA06Tipo programa = subfuncao.programas().add();
                        programa.setCodigoPrograma(texto(programas, "PROGRAMA"));
                        programa.setNomePrograma(texto(programas, "PROGRAMANOME"));
                        percorre(acoes, chave(programas, Nivel::Programas), [&] {
                            const XmlAcaoA06Tipo acao = programa.acoes().add();
                            acao.setCodigoAcao(texto(acoes, "PROJATIV"));
                            acao.setNomeAcao(texto(acoes, "PROJATIVNOME"));
                            // A project of kind '1'; any other action, one without a kind too,
                            // is an activity.
                            const qint64 dotacao = valor(acoes, "DOTAC");
                            // Both amounts are written and one of them is 0: an action of kind "1"
                            // with 5000 gives project 5000 and activity 0, one of kind "2" the
                            // reverse.
                            const bool projeto = texto(acoes, "TIPO") == QLatin1String("1");
                            acao.setValorProjeto(projeto ? dotacao : 0);
                            acao.setValorAtividade(projeto ? 0 : dotacao);
                        });
                    });
                });
            });
        });
    });
    passo();
}

// Serves two annexes with the same tree but different element types. Anexo is deduced from the
// section accessor and Programa from the setters, while divisao supplies the program query and its
// two column names. valor1 receives coluna1 and valor2 receives coluna2, so the setters must be
// passed in the order of the division's columns.
template <class Anexo, class Programa>
void Anexos::funcional(Anexo (XmlRemessaLoa::*secao)() const, const Divisao& divisao,
                       void (Programa::*valor1)(qint64) const, void (Programa::*valor2)(qint64) const)
{
    // Functions are read from DESORC across all bodies and units, so a function appears once
    // however many units use it.
    FbStatement funcoes(m_tr, QStringLiteral("SELECT DISTINCT A.FUNCAO FROM DESORC A "));
    FbStatement subfuncoes(m_tr, QStringLiteral("SELECT DISTINCT A.SUBFUNCAO FROM DESORC A WHERE A.FUNCAO = ? "));
    FbStatement programas(m_tr, OrcamentoXml::consultaDivisao(divisao));
    percorre(funcoes, {}, [&] {
        // Kept as a QVariant so that it is bound below with the type the database gave it; the
        // text form serves only the element.
        const QVariant codigoFuncao = funcoes.value(QStringLiteral("FUNCAO"));
        const auto funcao = (m_raiz.*secao)().itens().add();
        funcao.setCodigoFuncao(codigoFuncao.toString());
        percorre(subfuncoes, {codigoFuncao}, [&] {
            const QVariant codigoSubfuncao = subfuncoes.value(QStringLiteral("SUBFUNCAO"));
            const auto subfuncao = funcao.subfuncoes().add();
            subfuncao.setCodigoSubfuncao(codigoSubfuncao.toString());
            // The program query takes the pair twice, so four values are bound: function 10 with
            // subfunction 301 goes in as 10, 301, 10, 301.
            percorre(programas, {codigoFuncao, codigoSubfuncao, codigoFuncao, codigoSubfuncao}, [&] {
                const Programa programa = subfuncao.programas().add();
                programa.setCodigoPrograma(texto(programas, "PROGRAMA"));
                programa.setNomePrograma(texto(programas, "PROGRAMANOME"));
                (programa.*valor1)(valor(programas, divisao.coluna1));
                (programa.*valor2)(valor(programas, divisao.coluna2));
            });
        });
    });
    passo();
}

void Anexos::anexo09()
{
    // The bodies and units are read again: nothing of annex 06 is kept for this one.
    FbStatement orgaos(m_tr, OrcamentoXml::consulta(Nivel::Orgaos));
    FbStatement unidades(m_tr, OrcamentoXml::consulta(Nivel::Unidades));
    FbStatement funcoes(m_tr, OrcamentoXml::dotacaoPorFuncao());
    percorre(orgaos, {}, [&] {
        const XmlOrgaoA09Tipo orgao = m_raiz.anexo09().itens().add();
        orgao.setCodigoOrgao(texto(orgaos, "ORGAO"));
        orgao.setNomeOrgao(texto(orgaos, "ORGAONOME"));
        percorre(unidades, chave(orgaos, Nivel::Orgaos), [&] {
            const XmlUnidadeA09Tipo unidade = orgao.unidades().add();
            unidade.setCodigoUnidadeGestora(codigoUnidade(unidades));
            unidade.setNomeUnidadeGestora(texto(unidades, "UNIDADENOME"));
            // Every function amount is written, 0 where the unit has none; the functions without
            // an element are left out.
            std::array<qint64, XmlUnidadeA09Tipo::kFuncoes> valores{};
            // The array is new for each unit, so no amount of the previous unit remains where this
            // one has no row. It also lets the rows come in another order than the elements.
            percorre(funcoes, chave(unidades, Nivel::Unidades), [&] {
                // The sign must be tested before the conversion to size_t, which would turn a
                // negative result into a huge index.
                const int f = XmlUnidadeA09Tipo::funcaoDoCodigo(texto(funcoes, "FUNCAO"));
                if (f >= 0)
                    valores[size_t(f)] = valor(funcoes, "DOTAC");
            });
            for (int f = 0; f < XmlUnidadeA09Tipo::kFuncoes; ++f)
                unidade.setValorFuncao(f, valores[size_t(f)]);
        });
    });
    passo();
}

} // namespace

XmlLoa::XmlLoa(QObject* owner, SqlConnection& conexao) : GeradorXml(owner, conexao) {}

QString XmlLoa::geraLoaXml()
{
    return geraDocumento(
        CabecalhoRemessa::Loa, QStringLiteral("LOA.XML"), QStringLiteral("LOA"), [this](const XmlRemessa& remessa) {
            // anexos refers to both raiz and tr, so they are declared before it and outlive it;
            // the annexes read within the same transaction.
            const XmlRemessaLoa raiz(remessa.elemento());
            TransactionGuard tr(conexao().database());
            Anexos anexos(*this, tr, raiz, exercicio().trimmed().toInt());
            anexos.anexo01();
            anexos.anexo02();
            anexos.anexo06();
            // The setters follow the division's columns: for annex 07 the project amount comes
            // first and the activity amount second.
            anexos.funcional(&XmlRemessaLoa::anexo07, OrcamentoXml::kProjetosAtividades,
                             &XmlProgramaA07Tipo::setValorProjeto, &XmlProgramaA07Tipo::setValorAtividade);
            anexos.funcional(&XmlRemessaLoa::anexo08, OrcamentoXml::kOrdinariosVinculados,
                             &XmlProgramaA08Tipo::setValorOrdinario, &XmlProgramaA08Tipo::setValorVinculado);
            anexos.anexo09();
        });
}
