#pragma once

#include "export/xml/ColecaoXml.h"
#include "export/xml/XmlRemessa.h"

#include <QHash>
#include <QStringList>
#include <QVector>

// The typed elements of the court's LDO schema, in the shape of the other bindings: leaves read
// and written through accessors named after them, child types reached (and created on first
// touch) through getters, repeated elements appended with add() or placed with insert().
//
// Sections 01, 02, 09 and 10 repeat their items. Sections 03 to 08 and 11 are fixed grids of
// leaves ("valor" + family + year suffix), each described by one GradeXml: the names, their order
// and the code of the annex table's row that feeds each family are written once, there.

// ---------------------------------------------------------------- section 01: programs

class XmlIndicador01Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString nomeIndicador() const { return texto(QStringLiteral("nomeIndicador")); }
    QString valorEstimadoIndicador() const { return texto(QStringLiteral("valorEstimadoIndicador")); }
    void setNomeIndicador(const QString& v) const { setTexto(QStringLiteral("nomeIndicador"), v); }
    void setValorEstimadoIndicador(const QString& v) const { setTexto(QStringLiteral("valorEstimadoIndicador"), v); }
};

class XmlIndicadores01Tipo : public ColecaoXml<XmlIndicador01Tipo>
{
public:
    explicit XmlIndicadores01Tipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("indicador01")) {}
};

class XmlIndicadoresPrograma01Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    XmlIndicadores01Tipo indicadores01() const { return filho<XmlIndicadores01Tipo>(QStringLiteral("indicadores01")); }
    QString justificativaAusenciaIndicador() const { return texto(QStringLiteral("justificativaAusenciaIndicador")); }
    void setJustificativaAusenciaIndicador(const QString& v) const
    {
        setTexto(QStringLiteral("justificativaAusenciaIndicador"), v);
    }
};

class XmlAcao01Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString codigoAcao() const { return texto(QStringLiteral("codigoAcao")); }
    QString nomeAcao() const { return texto(QStringLiteral("nomeAcao")); }
    QString valorMeta() const { return texto(QStringLiteral("valorMeta")); }
    void setCodigoAcao(const QString& v) const { setTexto(QStringLiteral("codigoAcao"), v); }
    void setNomeAcao(const QString& v) const { setTexto(QStringLiteral("nomeAcao"), v); }
    void setValorMeta(const QString& v) const { setTexto(QStringLiteral("valorMeta"), v); }
};

class XmlAcoes01Tipo : public ColecaoXml<XmlAcao01Tipo>
{
public:
    explicit XmlAcoes01Tipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("acao01")) {}
};

class XmlPrograma01Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString codigoPrograma() const { return texto(QStringLiteral("codigoPrograma")); }
    QString nomePrograma() const { return texto(QStringLiteral("nomePrograma")); }
    XmlIndicadoresPrograma01Tipo indicadoresPrograma01() const
    {
        return filho<XmlIndicadoresPrograma01Tipo>(QStringLiteral("indicadoresPrograma01"));
    }
    XmlAcoes01Tipo acoes01() const { return filho<XmlAcoes01Tipo>(QStringLiteral("acoes01")); }
    void setCodigoPrograma(const QString& v) const { setTexto(QStringLiteral("codigoPrograma"), v); }
    void setNomePrograma(const QString& v) const { setTexto(QStringLiteral("nomePrograma"), v); }
};

class XmlProgramas01Tipo : public ColecaoXml<XmlPrograma01Tipo>
{
public:
    explicit XmlProgramas01Tipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("programa01")) {}
};

// ---------------------------------------------------------------- section 02: fiscal risks

class XmlProvidenciaSimples02Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString descricaoProvidencia() const { return texto(QStringLiteral("descricaoProvidencia")); }
    qint64 valor() const { return int64(QStringLiteral("valor")); }
    void setDescricaoProvidencia(const QString& v) const { setTexto(QStringLiteral("descricaoProvidencia"), v); }
    void setValor(qint64 v) const { setInt64(QStringLiteral("valor"), v); }
};

class XmlMultiplaProvidencia02Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString descricaoPassivo() const { return texto(QStringLiteral("descricaoPassivo")); }
    QString descricaoProvidencia() const { return texto(QStringLiteral("descricaoProvidencia")); }
    qint64 valor() const { return int64(QStringLiteral("valor")); }
    void setDescricaoPassivo(const QString& v) const { setTexto(QStringLiteral("descricaoPassivo"), v); }
    void setDescricaoProvidencia(const QString& v) const { setTexto(QStringLiteral("descricaoProvidencia"), v); }
    void setValor(qint64 v) const { setInt64(QStringLiteral("valor"), v); }
};

class XmlMultiplasProvidencias02Tipo : public ColecaoXml<XmlMultiplaProvidencia02Tipo>
{
public:
    explicit XmlMultiplasProvidencias02Tipo(const QDomElement& e)
        : ColecaoXml(e, QStringLiteral("multiplaProvidencia02"))
    {
    }
};

// The providences of one risk: a simple one, several, both or neither, as a writer reaches them.
class XmlProvidencias02Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    XmlProvidenciaSimples02Tipo providenciaSimples02() const
    {
        return filho<XmlProvidenciaSimples02Tipo>(QStringLiteral("providenciaSimples02"));
    }
    XmlMultiplasProvidencias02Tipo multiplasProvidencias02() const
    {
        return filho<XmlMultiplasProvidencias02Tipo>(QStringLiteral("multiplasProvidencias02"));
    }
};

class XmlPassivoContingente02Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString descricaoPassivoContingente() const { return texto(QStringLiteral("descricaoPassivoContingente")); }
    XmlProvidencias02Tipo providencias02() const
    {
        return filho<XmlProvidencias02Tipo>(QStringLiteral("providencias02"));
    }
    void setDescricaoPassivoContingente(const QString& v) const
    {
        setTexto(QStringLiteral("descricaoPassivoContingente"), v);
    }
};

class XmlPassivosContingentes02Tipo : public ColecaoXml<XmlPassivoContingente02Tipo>
{
public:
    explicit XmlPassivosContingentes02Tipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("passivoContingente02"))
    {
    }
};

class XmlOutroRiscoFiscalPassivo02Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString descricaoOutroRiscoFiscalPassivo() const
    {
        return texto(QStringLiteral("descricaoOutroRiscoFiscalPassivo"));
    }
    XmlProvidencias02Tipo providencias02() const
    {
        return filho<XmlProvidencias02Tipo>(QStringLiteral("providencias02"));
    }
    void setDescricaoOutroRiscoFiscalPassivo(const QString& v) const
    {
        setTexto(QStringLiteral("descricaoOutroRiscoFiscalPassivo"), v);
    }
};

class XmlDemaisRiscosFiscaisPassivos02Tipo : public ColecaoXml<XmlOutroRiscoFiscalPassivo02Tipo>
{
public:
    explicit XmlDemaisRiscosFiscaisPassivos02Tipo(const QDomElement& e)
        : ColecaoXml(e, QStringLiteral("outroRiscoFiscalPassivo02"))
    {
    }
};

// The runs of "passivosContingentes02" and "demaisRiscosFiscaisPassivos02" directly under
// "riscosFiscaisProvidencias02": each add() appends a new sibling after the section's last child.
using XmlPassivosContingentes02TipoList = ListaXml<XmlPassivosContingentes02Tipo>;
using XmlDemaisRiscosFiscaisPassivos02TipoList = ListaXml<XmlDemaisRiscosFiscaisPassivos02Tipo>;

class XmlRiscosFiscaisProvidencias02Tipo : public ElementoXml
{
public:
    explicit XmlRiscosFiscaisProvidencias02Tipo(const QDomElement& e)
        : ElementoXml(e), m_passivosContingentes02(e, QStringLiteral("passivosContingentes02")),
          m_demaisRiscosFiscaisPassivos02(e, QStringLiteral("demaisRiscosFiscaisPassivos02"))
    {
    }
    const XmlPassivosContingentes02TipoList& passivosContingentes02() const { return m_passivosContingentes02; }
    const XmlDemaisRiscosFiscaisPassivos02TipoList& demaisRiscosFiscaisPassivos02() const
    {
        return m_demaisRiscosFiscaisPassivos02;
    }

private:
    XmlPassivosContingentes02TipoList m_passivosContingentes02;
    XmlDemaisRiscosFiscaisPassivos02TipoList m_demaisRiscosFiscaisPassivos02;
};

// ---------------------------------------------------------------- fixed grids: sections 03 to 08, 11

// The leaves of a grid section: family name + suffix for every family and suffix, family by
// family, each with all its suffixes in order. A family is named with its "valor" and carries the
// COD of the annex table's row that feeds it (0: none).
class GradeXml
{
public:
    struct Familia
    {
        QString nome;
        int codigo = 0;
        // A text leaf; every other leaf is a 64-bit integer.
        bool texto = false;
    };

    GradeXml(QVector<Familia> familias, QStringList sufixos);

    const QVector<Familia>& familias() const { return m_familias; }
    const QStringList& sufixos() const { return m_sufixos; }
    int tamanho() const { return int(m_familias.size() * m_sufixos.size()); }
    QString nome(int familia, int sufixo) const { return m_familias.at(familia).nome + m_sufixos.at(sufixo); }
    // Every element name, in the grid's order.
    QStringList nomes() const;
    // The family of an element name, or of a row's code; -1 when the grid has none.
    int familia(const QString& nome) const { return m_porNome.value(nome, -1); }
    int familiaDoCodigo(int codigo) const;

private:
    QVector<Familia> m_familias;
    QStringList m_sufixos;
    QHash<QString, int> m_porNome;
};

// A grid section. Its leaves are found by their exact name and created at the end on first touch,
// like every bound element; a name outside the grid, or a number asked of a text leaf (or the
// reverse), throws ErroXml and touches nothing.
class SecaoGradeXml : public ElementoXml
{
public:
    SecaoGradeXml(const QDomElement& elemento, const GradeXml& grade) : ElementoXml(elemento), m_grade(&grade) {}

    const GradeXml& grade() const { return *m_grade; }

    // Throws ConvertError when the leaf holds no number (a leaf this read creates stays, empty).
    qint64 valor(const QString& nome) const;
    void setValor(const QString& nome, qint64 valor) const;
    void setValor(int familia, int sufixo, qint64 valor) const;
    QString texto(const QString& nome) const;
    void setTexto(const QString& nome, const QString& valor) const;

    // Writes 0 into every leaf from family `primeira` on, in the grid's order: all of them are then
    // present in that order, whatever is written afterwards.
    void zera(int primeira = 0) const;

private:
    const QString& confere(const QString& nome, bool texto) const;

    const GradeXml* m_grade;
};

// "metasAnuais03": inflation (text), GDP and net current revenue projections, then the goals of
// LDO_META; "_Ano", "_Ano_1", "_Ano_2" are the exercise and the two years after it.
class XmlMetasAnuais03Tipo : public SecaoGradeXml
{
public:
    explicit XmlMetasAnuais03Tipo(const QDomElement& e) : SecaoGradeXml(e, gradeDoTipo()) {}
    static const GradeXml& gradeDoTipo();
};

// "metasExerciciosAnteriores04": the previous exercise's projections, then planned and realised
// value of each goal; no year suffix.
class XmlMetasExerciciosAnteriores04Tipo : public SecaoGradeXml
{
public:
    explicit XmlMetasExerciciosAnteriores04Tipo(const QDomElement& e) : SecaoGradeXml(e, gradeDoTipo()) {}
    static const GradeXml& gradeDoTipo();
};

// "metasComparadas05": the goals at current, then at constant prices, over six year columns.
class XmlMetasComparadas05Tipo : public SecaoGradeXml
{
public:
    explicit XmlMetasComparadas05Tipo(const QDomElement& e) : SecaoGradeXml(e, gradeDoTipo()) {}
    static const GradeXml& gradeDoTipo();
};

// "evolucaoPL06": net equity, reserves and result, then the same of the pension scheme ("RP").
class XmlEvolucaoPL06Tipo : public SecaoGradeXml
{
public:
    explicit XmlEvolucaoPL06Tipo(const QDomElement& e) : SecaoGradeXml(e, gradeDoTipo()) {}
    static const GradeXml& gradeDoTipo();
};

// "alienacaoAtivo07": revenue from asset disposals and where it went.
class XmlAlienacaoAtivo07Tipo : public SecaoGradeXml
{
public:
    explicit XmlAlienacaoAtivo07Tipo(const QDomElement& e) : SecaoGradeXml(e, gradeDoTipo()) {}
    static const GradeXml& gradeDoTipo();
};

// "receitasDespesasPrevidenciarias08": the own pension scheme's plans, "_Ano_4" to "_Ano_2" the
// fourth to the second year before the exercise, earliest first.
class XmlReceitasDespesasPrevidenciarias08Tipo : public SecaoGradeXml
{
public:
    explicit XmlReceitasDespesasPrevidenciarias08Tipo(const QDomElement& e) : SecaoGradeXml(e, gradeDoTipo()) {}
    static const GradeXml& gradeDoTipo();
};

// "margemExpansaoDespesas11": six amounts, no year suffix.
class XmlMargemExpansaoDespesas11Tipo : public SecaoGradeXml
{
public:
    explicit XmlMargemExpansaoDespesas11Tipo(const QDomElement& e) : SecaoGradeXml(e, gradeDoTipo()) {}
    static const GradeXml& gradeDoTipo();
};

// ---------------------------------------------------------------- sections 09 and 10

class XmlProjecaoExercicioRPPS09Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    quint32 exercicio() const { return uint32(QStringLiteral("exercicio")); }
    qint64 valorReceitasPrevidenciarias() const { return int64(QStringLiteral("valorReceitasPrevidenciarias")); }
    qint64 valorDespesasPrevidenciarias() const { return int64(QStringLiteral("valorDespesasPrevidenciarias")); }
    void setExercicio(quint32 v) const { setUint32(QStringLiteral("exercicio"), v); }
    void setValorReceitasPrevidenciarias(qint64 v) const
    {
        setInt64(QStringLiteral("valorReceitasPrevidenciarias"), v);
    }
    void setValorDespesasPrevidenciarias(qint64 v) const
    {
        setInt64(QStringLiteral("valorDespesasPrevidenciarias"), v);
    }
};

class XmlProjecaoRPPS09Tipo : public ColecaoXml<XmlProjecaoExercicioRPPS09Tipo>
{
public:
    explicit XmlProjecaoRPPS09Tipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("projecaoExercicioRPPS09")) {}
};

// The three amounts begin with a capital V, unlike every other amount of the document.
class XmlRenunciaReceita10Tipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString tributo() const { return texto(QStringLiteral("tributo")); }
    QString modalidade() const { return texto(QStringLiteral("modalidade")); }
    QString beneficiarios() const { return texto(QStringLiteral("beneficiarios")); }
    qint64 valorAnoReferencia() const { return int64(QStringLiteral("ValorAnoReferencia")); }
    qint64 valorAnoReferencia_1() const { return int64(QStringLiteral("ValorAnoReferencia_1")); }
    qint64 valorAnoReferencia_2() const { return int64(QStringLiteral("ValorAnoReferencia_2")); }
    QString compensacao() const { return texto(QStringLiteral("compensacao")); }
    void setTributo(const QString& v) const { setTexto(QStringLiteral("tributo"), v); }
    void setModalidade(const QString& v) const { setTexto(QStringLiteral("modalidade"), v); }
    void setBeneficiarios(const QString& v) const { setTexto(QStringLiteral("beneficiarios"), v); }
    void setValorAnoReferencia(qint64 v) const { setInt64(QStringLiteral("ValorAnoReferencia"), v); }
    void setValorAnoReferencia_1(qint64 v) const { setInt64(QStringLiteral("ValorAnoReferencia_1"), v); }
    void setValorAnoReferencia_2(qint64 v) const { setInt64(QStringLiteral("ValorAnoReferencia_2"), v); }
    void setCompensacao(const QString& v) const { setTexto(QStringLiteral("compensacao"), v); }
};

class XmlRenunciaReceitas10Tipo : public ColecaoXml<XmlRenunciaReceita10Tipo>
{
public:
    explicit XmlRenunciaReceitas10Tipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("renunciaReceita10")) {}
};

// ---------------------------------------------------------------- root

class XmlRemessaLdo : public XmlRemessa
{
public:
    using XmlRemessa::XmlRemessa;
    XmlProgramas01Tipo programas01() const { return filho<XmlProgramas01Tipo>(QStringLiteral("programas01")); }
    XmlRiscosFiscaisProvidencias02Tipo riscosFiscaisProvidencias02() const
    {
        return filho<XmlRiscosFiscaisProvidencias02Tipo>(QStringLiteral("riscosFiscaisProvidencias02"));
    }
    XmlMetasAnuais03Tipo metasAnuais03() const { return filho<XmlMetasAnuais03Tipo>(QStringLiteral("metasAnuais03")); }
    XmlMetasExerciciosAnteriores04Tipo metasExerciciosAnteriores04() const
    {
        return filho<XmlMetasExerciciosAnteriores04Tipo>(QStringLiteral("metasExerciciosAnteriores04"));
    }
    XmlMetasComparadas05Tipo metasComparadas05() const
    {
        return filho<XmlMetasComparadas05Tipo>(QStringLiteral("metasComparadas05"));
    }
    XmlEvolucaoPL06Tipo evolucaoPL06() const { return filho<XmlEvolucaoPL06Tipo>(QStringLiteral("evolucaoPL06")); }
    XmlAlienacaoAtivo07Tipo alienacaoAtivo07() const
    {
        return filho<XmlAlienacaoAtivo07Tipo>(QStringLiteral("alienacaoAtivo07"));
    }
    XmlReceitasDespesasPrevidenciarias08Tipo receitasDespesasPrevidenciarias08() const
    {
        return filho<XmlReceitasDespesasPrevidenciarias08Tipo>(QStringLiteral("receitasDespesasPrevidenciarias08"));
    }
    XmlProjecaoRPPS09Tipo projecaoRPPS09() const
    {
        return filho<XmlProjecaoRPPS09Tipo>(QStringLiteral("projecaoRPPS09"));
    }
    XmlRenunciaReceitas10Tipo renunciaReceitas10() const
    {
        return filho<XmlRenunciaReceitas10Tipo>(QStringLiteral("renunciaReceitas10"));
    }
    XmlMargemExpansaoDespesas11Tipo margemExpansaoDespesas11() const
    {
        return filho<XmlMargemExpansaoDespesas11Tipo>(QStringLiteral("margemExpansaoDespesas11"));
    }
};
