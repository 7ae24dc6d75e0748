#pragma once

#include "export/xml/ColecaoXml.h"
#include "export/xml/XmlRemessa.h"

// The typed elements of the court's LOA schema, in the shape of the other bindings: leaves read
// and written through accessors named after them, child types reached (and created on first
// touch) through getters, repeated items appended with add() or placed with insert(). Every amount
// is a whole number of currency units in a signed 64-bit leaf; codes and names are text, so a
// code keeps its leading zeros.
//
// The classification levels come back from annex to annex under the annex's suffix ("funcoesA06",
// "funcoesA07", "funcoesA08"): one template per level serves them all, and each level names its
// item and its collection once. The fixed runs of amounts (annex 01, the functions of a unit in
// annex 09) are tables.

// The element names the levels are built from.
struct NomesLoa
{
    static constexpr char kA02[] = "A02";
    static constexpr char kA06[] = "A06";
    static constexpr char kA07[] = "A07";
    static constexpr char kA08[] = "A08";
    static constexpr char kA09[] = "A09";
    static constexpr char kDespesa[] = "despesa";
    static constexpr char kDespesas[] = "despesas";
    static constexpr char kReceita[] = "receita";
    static constexpr char kReceitas[] = "receitas";
    static constexpr char kOrgao[] = "orgao";
    static constexpr char kOrgaos[] = "orgaos";
    static constexpr char kUnidade[] = "unidade";
    static constexpr char kUnidades[] = "unidades";
    static constexpr char kFuncao[] = "funcao";
    static constexpr char kFuncoes[] = "funcoes";
    static constexpr char kSubfuncao[] = "subfuncao";
    static constexpr char kSubfuncoes[] = "subfuncoes";
    static constexpr char kPrograma[] = "programa";
    static constexpr char kProgramas[] = "programas";
    static constexpr char kAcao[] = "acao";
    static constexpr char kAcoes[] = "acoes";
};

template <class Item> class ColecaoLoa;

// An element that holds collections of levels.
class ElementoLoa : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;

protected:
    // The collection of items `Item` among the children, created at the end on first touch.
    template <class Item> ColecaoLoa<Item> colecao() const { return filho<ColecaoLoa<Item>>(Item::tagColecao()); }
};

// An item of a level: its element is `Item` + the annex's suffix ("orgaoA06"), its collection's
// `Colecao` + the suffix ("orgaosA06").
template <const char* Item, const char* Colecao, const char* Sufixo> class ItemLoa : public ElementoLoa
{
public:
    using ElementoLoa::ElementoLoa;
    static QString tag() { return QLatin1String(Item) + QLatin1String(Sufixo); }
    static QString tagColecao() { return QLatin1String(Colecao) + QLatin1String(Sufixo); }
};

// A collection of the items of one level.
template <class Item> class ColecaoLoa : public ColecaoXml<Item>
{
public:
    explicit ColecaoLoa(const QDomElement& e) : ColecaoXml<Item>(e, Item::tag()) {}
};

// ---------------------------------------------------------------- anexo01

// Revenue and expense by category: 24 amounts, once each, in this order.
class XmlAnexo01Tipo : public ElementoXml
{
public:
    enum Valor {
        ReceitaTributaria,
        ReceitadeContribuicoes,
        ReceitaPatrimonial,
        ReceitaAgropecuaria,
        ReceitaIndustrial,
        ReceitadeServicos,
        TransferenciasCorrentes,
        OutrasReceitasCorrentes,
        DeducaoRestituicoes,
        DeducaoTransferenciasFundeb,
        OutrasDeducoes,
        DespesaPessoalEncargosSociais,
        DespesaJurosEncargosDivida,
        OutrasDespesasCorrentes,
        ReceitaOperacoesCredito,
        ReceitaAlienacaoBens,
        ReceitaAmortizacaoEmprestimos,
        TransferenciasCapital,
        OutrasReceitasCapital,
        ReceitasIntraorcamentarias,
        DespesaInvestimentos,
        DespesaInversoesFinanceiras,
        DespesaAmortizacaoDivida,
        ReservaContingencia,
    };
    static constexpr int kValores = ReservaContingencia + 1;

    // The element of an amount ("receitaTributaria").
    static QString nomeDoValor(Valor valor);

    using ElementoXml::ElementoXml;
    qint64 valor(Valor v) const { return int64(nomeDoValor(v)); }
    void setValor(Valor v, qint64 valor) const { setInt64(nomeDoValor(v), valor); }
};

// ---------------------------------------------------------------- anexo02

class XmlDespesaA02Tipo : public ItemLoa<NomesLoa::kDespesa, NomesLoa::kDespesas, NomesLoa::kA02>
{
public:
    using ItemLoa::ItemLoa;
    QString codigoDespesa() const { return texto(QStringLiteral("codigoDespesa")); }
    qint64 valorDespesa() const { return int64(QStringLiteral("valorDespesa")); }
    void setCodigoDespesa(const QString& v) const { setTexto(QStringLiteral("codigoDespesa"), v); }
    void setValorDespesa(qint64 v) const { setInt64(QStringLiteral("valorDespesa"), v); }
};

class XmlReceitaA02Tipo : public ItemLoa<NomesLoa::kReceita, NomesLoa::kReceitas, NomesLoa::kA02>
{
public:
    using ItemLoa::ItemLoa;
    QString codigoReceita() const { return texto(QStringLiteral("codigoReceita")); }
    qint64 valorReceita() const { return int64(QStringLiteral("valorReceita")); }
    void setCodigoReceita(const QString& v) const { setTexto(QStringLiteral("codigoReceita"), v); }
    void setValorReceita(qint64 v) const { setInt64(QStringLiteral("valorReceita"), v); }
};

using XmlDespesasA02Tipo = ColecaoLoa<XmlDespesaA02Tipo>;
using XmlReceitasA02Tipo = ColecaoLoa<XmlReceitaA02Tipo>;

// Revenue and expense by code.
class XmlAnexo02Tipo : public ElementoLoa
{
public:
    using ElementoLoa::ElementoLoa;
    XmlDespesasA02Tipo despesas() const { return colecao<XmlDespesaA02Tipo>(); }
    XmlReceitasA02Tipo receitas() const { return colecao<XmlReceitaA02Tipo>(); }
};

// ---------------------------------------------------------------- levels shared by annexes 06 to 09

// A program: code and name; each annex adds its own children.
template <const char* Sufixo>
class XmlProgramaLoaTipo : public ItemLoa<NomesLoa::kPrograma, NomesLoa::kProgramas, Sufixo>
{
public:
    using ItemLoa<NomesLoa::kPrograma, NomesLoa::kProgramas, Sufixo>::ItemLoa;
    QString codigoPrograma() const { return this->texto(QStringLiteral("codigoPrograma")); }
    QString nomePrograma() const { return this->texto(QStringLiteral("nomePrograma")); }
    void setCodigoPrograma(const QString& v) const { this->setTexto(QStringLiteral("codigoPrograma"), v); }
    void setNomePrograma(const QString& v) const { this->setTexto(QStringLiteral("nomePrograma"), v); }
};

// A subfunction with the programs `Programa` of its annex.
template <const char* Sufixo, class Programa>
class XmlSubfuncaoLoaTipo : public ItemLoa<NomesLoa::kSubfuncao, NomesLoa::kSubfuncoes, Sufixo>
{
public:
    using ItemLoa<NomesLoa::kSubfuncao, NomesLoa::kSubfuncoes, Sufixo>::ItemLoa;
    QString codigoSubfuncao() const { return this->texto(QStringLiteral("codigoSubfuncao")); }
    ColecaoLoa<Programa> programas() const { return this->template colecao<Programa>(); }
    void setCodigoSubfuncao(const QString& v) const { this->setTexto(QStringLiteral("codigoSubfuncao"), v); }
};

// A function with its subfunctions `Subfuncao`.
template <const char* Sufixo, class Subfuncao>
class XmlFuncaoLoaTipo : public ItemLoa<NomesLoa::kFuncao, NomesLoa::kFuncoes, Sufixo>
{
public:
    using ItemLoa<NomesLoa::kFuncao, NomesLoa::kFuncoes, Sufixo>::ItemLoa;
    QString codigoFuncao() const { return this->texto(QStringLiteral("codigoFuncao")); }
    ColecaoLoa<Subfuncao> subfuncoes() const { return this->template colecao<Subfuncao>(); }
    void setCodigoFuncao(const QString& v) const { this->setTexto(QStringLiteral("codigoFuncao"), v); }
};

// A budget unit: power, body and unit codes run together, and its name; each annex adds its own
// children.
template <const char* Sufixo> class XmlUnidadeLoaTipo : public ItemLoa<NomesLoa::kUnidade, NomesLoa::kUnidades, Sufixo>
{
public:
    using ItemLoa<NomesLoa::kUnidade, NomesLoa::kUnidades, Sufixo>::ItemLoa;
    QString codigoUnidadeGestora() const { return this->texto(QStringLiteral("codigoUnidadeGestora")); }
    QString nomeUnidadeGestora() const { return this->texto(QStringLiteral("nomeUnidadeGestora")); }
    void setCodigoUnidadeGestora(const QString& v) const { this->setTexto(QStringLiteral("codigoUnidadeGestora"), v); }
    void setNomeUnidadeGestora(const QString& v) const { this->setTexto(QStringLiteral("nomeUnidadeGestora"), v); }
};

// A body with its units `Unidade`.
template <const char* Sufixo, class Unidade>
class XmlOrgaoLoaTipo : public ItemLoa<NomesLoa::kOrgao, NomesLoa::kOrgaos, Sufixo>
{
public:
    using ItemLoa<NomesLoa::kOrgao, NomesLoa::kOrgaos, Sufixo>::ItemLoa;
    QString codigoOrgao() const { return this->texto(QStringLiteral("codigoOrgao")); }
    QString nomeOrgao() const { return this->texto(QStringLiteral("nomeOrgao")); }
    ColecaoLoa<Unidade> unidades() const { return this->template colecao<Unidade>(); }
    void setCodigoOrgao(const QString& v) const { this->setTexto(QStringLiteral("codigoOrgao"), v); }
    void setNomeOrgao(const QString& v) const { this->setTexto(QStringLiteral("nomeOrgao"), v); }
};

// A section whose content is the collection of its top level (`Item`).
template <class Item> class XmlAnexoLoaTipo : public ElementoLoa
{
public:
    using ElementoLoa::ElementoLoa;
    ColecaoLoa<Item> itens() const { return colecao<Item>(); }
};

// ---------------------------------------------------------------- anexo06

// An action: a project's amount in valorProjeto, any other action's in valorAtividade.
class XmlAcaoA06Tipo : public ItemLoa<NomesLoa::kAcao, NomesLoa::kAcoes, NomesLoa::kA06>
{
public:
    using ItemLoa::ItemLoa;
    QString codigoAcao() const { return texto(QStringLiteral("codigoAcao")); }
    QString nomeAcao() const { return texto(QStringLiteral("nomeAcao")); }
    qint64 valorProjeto() const { return int64(QStringLiteral("valorProjeto")); }
    qint64 valorAtividade() const { return int64(QStringLiteral("valorAtividade")); }
    void setCodigoAcao(const QString& v) const { setTexto(QStringLiteral("codigoAcao"), v); }
    void setNomeAcao(const QString& v) const { setTexto(QStringLiteral("nomeAcao"), v); }
    void setValorProjeto(qint64 v) const { setInt64(QStringLiteral("valorProjeto"), v); }
    void setValorAtividade(qint64 v) const { setInt64(QStringLiteral("valorAtividade"), v); }
};

class XmlProgramaA06Tipo : public XmlProgramaLoaTipo<NomesLoa::kA06>
{
public:
    using XmlProgramaLoaTipo::XmlProgramaLoaTipo;
    ColecaoLoa<XmlAcaoA06Tipo> acoes() const { return colecao<XmlAcaoA06Tipo>(); }
};

using XmlSubfuncaoA06Tipo = XmlSubfuncaoLoaTipo<NomesLoa::kA06, XmlProgramaA06Tipo>;
using XmlFuncaoA06Tipo = XmlFuncaoLoaTipo<NomesLoa::kA06, XmlSubfuncaoA06Tipo>;

class XmlUnidadeA06Tipo : public XmlUnidadeLoaTipo<NomesLoa::kA06>
{
public:
    using XmlUnidadeLoaTipo::XmlUnidadeLoaTipo;
    ColecaoLoa<XmlFuncaoA06Tipo> funcoes() const { return colecao<XmlFuncaoA06Tipo>(); }
};

using XmlOrgaoA06Tipo = XmlOrgaoLoaTipo<NomesLoa::kA06, XmlUnidadeA06Tipo>;
using XmlAcoesA06Tipo = ColecaoLoa<XmlAcaoA06Tipo>;
using XmlProgramasA06Tipo = ColecaoLoa<XmlProgramaA06Tipo>;
using XmlSubfuncoesA06Tipo = ColecaoLoa<XmlSubfuncaoA06Tipo>;
using XmlFuncoesA06Tipo = ColecaoLoa<XmlFuncaoA06Tipo>;
using XmlUnidadesA06Tipo = ColecaoLoa<XmlUnidadeA06Tipo>;
using XmlOrgaosA06Tipo = ColecaoLoa<XmlOrgaoA06Tipo>;
// Organisational and programmatic tree: orgaosA06.
using XmlAnexo06Tipo = XmlAnexoLoaTipo<XmlOrgaoA06Tipo>;

// ---------------------------------------------------------------- anexo07 and anexo08

// A program of annex 07: its amount in projects and in the other actions.
class XmlProgramaA07Tipo : public XmlProgramaLoaTipo<NomesLoa::kA07>
{
public:
    using XmlProgramaLoaTipo::XmlProgramaLoaTipo;
    qint64 valorProjeto() const { return int64(QStringLiteral("valorProjeto")); }
    qint64 valorAtividade() const { return int64(QStringLiteral("valorAtividade")); }
    void setValorProjeto(qint64 v) const { setInt64(QStringLiteral("valorProjeto"), v); }
    void setValorAtividade(qint64 v) const { setInt64(QStringLiteral("valorAtividade"), v); }
};

// A program of annex 08: its amount on ordinary and on earmarked resources.
class XmlProgramaA08Tipo : public XmlProgramaLoaTipo<NomesLoa::kA08>
{
public:
    using XmlProgramaLoaTipo::XmlProgramaLoaTipo;
    qint64 valorOrdinario() const { return int64(QStringLiteral("valorOrdinario")); }
    qint64 valorVinculado() const { return int64(QStringLiteral("valorVinculado")); }
    void setValorOrdinario(qint64 v) const { setInt64(QStringLiteral("valorOrdinario"), v); }
    void setValorVinculado(qint64 v) const { setInt64(QStringLiteral("valorVinculado"), v); }
};

using XmlSubfuncaoA07Tipo = XmlSubfuncaoLoaTipo<NomesLoa::kA07, XmlProgramaA07Tipo>;
using XmlFuncaoA07Tipo = XmlFuncaoLoaTipo<NomesLoa::kA07, XmlSubfuncaoA07Tipo>;
using XmlProgramasA07Tipo = ColecaoLoa<XmlProgramaA07Tipo>;
using XmlSubfuncoesA07Tipo = ColecaoLoa<XmlSubfuncaoA07Tipo>;
using XmlFuncoesA07Tipo = ColecaoLoa<XmlFuncaoA07Tipo>;
// Programs by function and subfunction, projects against activities: funcoesA07.
using XmlAnexo07Tipo = XmlAnexoLoaTipo<XmlFuncaoA07Tipo>;

using XmlSubfuncaoA08Tipo = XmlSubfuncaoLoaTipo<NomesLoa::kA08, XmlProgramaA08Tipo>;
using XmlFuncaoA08Tipo = XmlFuncaoLoaTipo<NomesLoa::kA08, XmlSubfuncaoA08Tipo>;
using XmlProgramasA08Tipo = ColecaoLoa<XmlProgramaA08Tipo>;
using XmlSubfuncoesA08Tipo = ColecaoLoa<XmlSubfuncaoA08Tipo>;
using XmlFuncoesA08Tipo = ColecaoLoa<XmlFuncaoA08Tipo>;
// Programs by function and subfunction, ordinary against earmarked resources: funcoesA08.
using XmlAnexo08Tipo = XmlAnexoLoaTipo<XmlFuncaoA08Tipo>;

// ---------------------------------------------------------------- anexo09

// A unit of annex 09 with its amount in each of 23 government functions; the functions 02, 03,
// 05, 07 and 21 have no element.
class XmlUnidadeA09Tipo : public XmlUnidadeLoaTipo<NomesLoa::kA09>
{
public:
    static constexpr int kFuncoes = 23;
    // The element of the amount `indice` (0 .. 22, the document's order) and its function code.
    static QString nomeDaFuncao(int indice);
    static QString codigoDaFuncao(int indice);
    // The index of a function code's amount; -1 for a code without one.
    static int funcaoDoCodigo(const QString& codigo);

    using XmlUnidadeLoaTipo::XmlUnidadeLoaTipo;
    qint64 valorFuncao(int indice) const { return int64(nomeDaFuncao(indice)); }
    void setValorFuncao(int indice, qint64 valor) const { setInt64(nomeDaFuncao(indice), valor); }
};

using XmlOrgaoA09Tipo = XmlOrgaoLoaTipo<NomesLoa::kA09, XmlUnidadeA09Tipo>;
using XmlUnidadesA09Tipo = ColecaoLoa<XmlUnidadeA09Tipo>;
using XmlOrgaosA09Tipo = ColecaoLoa<XmlOrgaoA09Tipo>;
// Units by function: orgaosA09.
using XmlAnexo09Tipo = XmlAnexoLoaTipo<XmlOrgaoA09Tipo>;

// ---------------------------------------------------------------- root

class XmlRemessaLoa : public XmlRemessa
{
public:
    using XmlRemessa::XmlRemessa;
    XmlAnexo01Tipo anexo01() const { return filho<XmlAnexo01Tipo>(QStringLiteral("anexo01")); }
    XmlAnexo02Tipo anexo02() const { return filho<XmlAnexo02Tipo>(QStringLiteral("anexo02")); }
    XmlAnexo06Tipo anexo06() const { return filho<XmlAnexo06Tipo>(QStringLiteral("anexo06")); }
    XmlAnexo07Tipo anexo07() const { return filho<XmlAnexo07Tipo>(QStringLiteral("anexo07")); }
    XmlAnexo08Tipo anexo08() const { return filho<XmlAnexo08Tipo>(QStringLiteral("anexo08")); }
    XmlAnexo09Tipo anexo09() const { return filho<XmlAnexo09Tipo>(QStringLiteral("anexo09")); }
};
