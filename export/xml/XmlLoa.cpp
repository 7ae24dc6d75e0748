#include "export/xml/XmlLoa.h"

#include "export/xml/PlanoXml.h"
#include "export/xml/XmlRemessaLoa.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"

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
    int sinal;
};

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

const char kConsultaDespesas01[] =
    "WITH RECURSIVE TABELA AS ( "
    "SELECT B.GRUPO, B.NOME, 0 AS ORCADO FROM TABGRUPO B "
    "UNION ALL "
    "SELECT B.GRUPO, D.NOME, SUM(DOTAC) AS ORCADO FROM DESORC B INNER JOIN TABGRUPO D ON D.GRUPO = B.GRUPO "
    "GROUP BY 1, 2 "
    ") SELECT GRUPO, NOME, SUM(ORCADO) AS ORCADO FROM TABELA GROUP BY 1, 2 ";

const char kDespesas02[] = "SELECT REPLACE(CATEC, '.', '') AS CATEC, SUM(DOTAC) AS DOTAC FROM DESORC GROUP BY 1 ";
const char kReceitas02[] = "SELECT SUBSTRING(REPLACE(CODRE, '.', '') FROM 1 FOR 10) AS CODRE, SUM(TOTOR) AS TOTOR "
                           "FROM RECORC GROUP BY 1 ";

// The codes that lead from a body down to an action: each level's statement takes the codes of
// the item above it, its first n.
const char* const kChave[] = {"PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA"};

// " WHERE A.PODER = ? AND A.ORGAO = ? ": the appropriations of an item whose key has n codes.
QString doItem(int n)
{
    QString onde;
    for (int i = 0; i < n; ++i)
        onde += (i == 0 ? QStringLiteral(" WHERE A.") : QStringLiteral(" AND A.")) + QLatin1String(kChave[i]) +
                QStringLiteral(" = ?");
    return onde + QLatin1Char(' ');
}

// The first n codes of the key of the current row.
QVariantList chave(const FbStatement& st, int n)
{
    QVariantList valores;
    for (int i = 0; i < n; ++i)
        valores << st.value(QLatin1String(kChave[i]));
    return valores;
}

const QString kOrgaos = QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, B.NOME AS ORGAONOME FROM DESORC A "
                                       "INNER JOIN TABORGAO B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO ");
const QString kUnidades = QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, B.NOME AS UNIDADENOME "
                                         "FROM DESORC A INNER JOIN TABUNIDADE B ON B.PODER = A.PODER "
                                         "AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE") +
                          doItem(2);

// The programs of one function and subfunction with their amount split in two by the kind of
// their action (annex 07) or of their resource (annex 08): the first column takes the
// appropriations that meet `condicao1`, the second those that meet `condicao2`.
struct Divisao
{
    const char* juncao;
    const char* coluna1;
    const char* condicao1;
    const char* coluna2;
    const char* condicao2;
};

// Projects are the actions of kind '1'; every other action, one without a kind too, is an activity.
const Divisao kDivisao07{"INNER JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV", "VALORPROJETO", "C.TIPO = '1'",
                         "VALORATIVIDADE", "(C.TIPO <> '1' OR C.TIPO IS NULL)"};
// Ordinary resources are the links of kind 'R' or without a kind; any other kind, an empty one
// too, is earmarked.
const Divisao kDivisao08{"INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO",
                         "VALORORDINARIO", "(C.TIPO = 'R' OR C.TIPO IS NULL)", "VALORVINCULADO", "C.TIPO <> 'R'"};

QString consultaDivisao(const Divisao& d)
{
    const QString c1 = QLatin1String(d.coluna1);
    const QString c2 = QLatin1String(d.coluna2);
    const auto ramo = [&](const QString& valores, const char* condicao) {
        return QStringLiteral("SELECT A.PROGRAMA, B.NOME AS PROGRAMANOME, ") + valores +
               QStringLiteral(" FROM DESORC A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA ") +
               QLatin1String(d.juncao) + QStringLiteral(" WHERE ") + QLatin1String(condicao) +
               QStringLiteral(" AND A.FUNCAO = ? AND A.SUBFUNCAO = ? GROUP BY 1, 2 ");
    };
    return QStringLiteral("WITH RECURSIVE TABELA AS ( ") +
           ramo(QStringLiteral("SUM(A.DOTAC) AS %1, 0 AS %2").arg(c1, c2), d.condicao1) + QStringLiteral("UNION ALL ") +
           ramo(QStringLiteral("0 AS %1, SUM(A.DOTAC) AS %2").arg(c1, c2), d.condicao2) +
           QStringLiteral(") SELECT PROGRAMA, PROGRAMANOME, SUM(%1) AS %1, SUM(%2) AS %2 FROM TABELA GROUP BY 1, 2 ")
               .arg(c1, c2);
}

// Runs `st` with `valores` bound and hands each row to `linha`, then closes the cursor.
template <class Linha> void percorre(FbStatement& st, const QVariantList& valores, Linha&& linha)
{
    st.execute(valores);
    while (st.fetch())
        linha();
    st.close();
}

// The power, body and unit codes of the current row run together.
QString codigoUnidade(const FbStatement& st)
{
    return texto(st, "PODER") + texto(st, "ORGAO") + texto(st, "UNIDADE");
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
    std::array<qint64, XmlAnexo01Tipo::kValores> valores{};
    acumula(valores, kConsultaReceitas01, {QDate(m_ano, 1, 1), QDate(m_ano, 12, 31)}, "CODRE", "ORCADO", kReceitas01);
    acumula(valores, kConsultaDespesas01, {}, "GRUPO", "ORCADO", kDespesas01);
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
        receita.setValorReceita(qAbs(valor(receitas, "TOTOR")));
    });
    passo();
}

void Anexos::anexo06()
{
    FbStatement orgaos(m_tr, kOrgaos);
    FbStatement unidades(m_tr, kUnidades);
    FbStatement funcoes(m_tr, QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO FROM DESORC A") +
                                  doItem(3));
    FbStatement subfuncoes(
        m_tr,
        QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO FROM DESORC A") + doItem(4));
    FbStatement programas(m_tr, QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, "
                                               "A.PROGRAMA, B.NOME AS PROGRAMANOME FROM DESORC A "
                                               "INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA") +
                                    doItem(5));
    FbStatement acoes(m_tr, QStringLiteral("SELECT B.TIPO, A.PROJATIV, B.NOME AS PROJATIVNOME, SUM(DOTAC) AS DOTAC "
                                           "FROM DESORC A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV") +
                                doItem(6) + QStringLiteral("GROUP BY 1, 2, 3 "));

    percorre(orgaos, {}, [&] {
        const XmlOrgaoA06Tipo orgao = m_raiz.anexo06().itens().add();
        orgao.setCodigoOrgao(texto(orgaos, "PODER") + texto(orgaos, "ORGAO"));
        orgao.setNomeOrgao(texto(orgaos, "ORGAONOME"));
        percorre(unidades, chave(orgaos, 2), [&] {
            const XmlUnidadeA06Tipo unidade = orgao.unidades().add();
            unidade.setCodigoUnidadeGestora(codigoUnidade(unidades));
            unidade.setNomeUnidadeGestora(texto(unidades, "UNIDADENOME"));
            percorre(funcoes, chave(unidades, 3), [&] {
                const XmlFuncaoA06Tipo funcao = unidade.funcoes().add();
                funcao.setCodigoFuncao(texto(funcoes, "FUNCAO"));
                percorre(subfuncoes, chave(funcoes, 4), [&] {
                    const XmlSubfuncaoA06Tipo subfuncao = funcao.subfuncoes().add();
                    subfuncao.setCodigoSubfuncao(texto(subfuncoes, "SUBFUNCAO"));
                    percorre(programas, chave(subfuncoes, 5), [&] {
                        const XmlProgramaA06Tipo programa = subfuncao.programas().add();
                        programa.setCodigoPrograma(texto(programas, "PROGRAMA"));
                        programa.setNomePrograma(texto(programas, "PROGRAMANOME"));
                        percorre(acoes, chave(programas, 6), [&] {
                            const XmlAcaoA06Tipo acao = programa.acoes().add();
                            acao.setCodigoAcao(texto(acoes, "PROJATIV"));
                            acao.setNomeAcao(texto(acoes, "PROJATIVNOME"));
                            // A project of kind '1'; any other action, one without a kind too,
                            // is an activity.
                            const qint64 dotacao = valor(acoes, "DOTAC");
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

template <class Anexo, class Programa>
void Anexos::funcional(Anexo (XmlRemessaLoa::*secao)() const, const Divisao& divisao,
                       void (Programa::*valor1)(qint64) const, void (Programa::*valor2)(qint64) const)
{
    FbStatement funcoes(m_tr, QStringLiteral("SELECT DISTINCT A.FUNCAO FROM DESORC A "));
    FbStatement subfuncoes(m_tr, QStringLiteral("SELECT DISTINCT A.SUBFUNCAO FROM DESORC A WHERE A.FUNCAO = ? "));
    FbStatement programas(m_tr, consultaDivisao(divisao));
    percorre(funcoes, {}, [&] {
        const QVariant codigoFuncao = funcoes.value(QStringLiteral("FUNCAO"));
        const auto funcao = (m_raiz.*secao)().itens().add();
        funcao.setCodigoFuncao(codigoFuncao.toString());
        percorre(subfuncoes, {codigoFuncao}, [&] {
            const QVariant codigoSubfuncao = subfuncoes.value(QStringLiteral("SUBFUNCAO"));
            const auto subfuncao = funcao.subfuncoes().add();
            subfuncao.setCodigoSubfuncao(codigoSubfuncao.toString());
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
    FbStatement orgaos(m_tr, kOrgaos);
    FbStatement unidades(m_tr, kUnidades);
    FbStatement funcoes(m_tr, QStringLiteral("SELECT A.FUNCAO, SUM(A.DOTAC) AS DOTAC FROM DESORC A") + doItem(3) +
                                  QStringLiteral("GROUP BY 1 "));
    percorre(orgaos, {}, [&] {
        const XmlOrgaoA09Tipo orgao = m_raiz.anexo09().itens().add();
        orgao.setCodigoOrgao(texto(orgaos, "ORGAO"));
        orgao.setNomeOrgao(texto(orgaos, "ORGAONOME"));
        percorre(unidades, chave(orgaos, 2), [&] {
            const XmlUnidadeA09Tipo unidade = orgao.unidades().add();
            unidade.setCodigoUnidadeGestora(codigoUnidade(unidades));
            unidade.setNomeUnidadeGestora(texto(unidades, "UNIDADENOME"));
            // Every function amount is written, 0 where the unit has none; the functions without
            // an element are left out.
            std::array<qint64, XmlUnidadeA09Tipo::kFuncoes> valores{};
            percorre(funcoes, chave(unidades, 3), [&] {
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
            const XmlRemessaLoa raiz(remessa.elemento());
            FbTransaction tr(conexao().database());
            Anexos anexos(*this, tr, raiz, exercicio().trimmed().toInt());
            anexos.anexo01();
            anexos.anexo02();
            anexos.anexo06();
            anexos.funcional(&XmlRemessaLoa::anexo07, kDivisao07, &XmlProgramaA07Tipo::setValorProjeto,
                             &XmlProgramaA07Tipo::setValorAtividade);
            anexos.funcional(&XmlRemessaLoa::anexo08, kDivisao08, &XmlProgramaA08Tipo::setValorOrdinario,
                             &XmlProgramaA08Tipo::setValorVinculado);
            anexos.anexo09();
        });
}
