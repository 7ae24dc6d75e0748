#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/rgf/MontaAnexoRgf5.h"
#include "platform/Report.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class ParametrosStn;
class SqlConnection;
struct PedidoAnexo;

// Statement of cash availability and unpaid commitments (RGF annex 5): per group of resource
// sources, the gross cash, the unpaid commitments and other obligations that weigh on it and the net
// cash before and after the exercise's commitments not liquidated are carried over; for the whole
// exercise, stored in ANEXO_RGF_05 under the layout and the entity type.
//
// The national layout has one line per group of sources, each the values of its rule
// (MontaAnexoRgf5::regraDoTipo) read from the run's grouped movements (usaMovimentosAgrupados(false)
// runs each rule's statement instead) and counted once per CADCLI row, as the line's national
// statement counts them; the state court's layout (RO) puts under each line one row per source its
// group's rule (MontaAnexoRgf5::regraEstadual, from the stored relation RELACAO_XML_RGF05_SIGAP.XML)
// finds, with levels 10, 20, ... Amounts read are divided by the divisor.
class RgfAnexo5 : public AnnexModule
{
    Q_OBJECT

public:
    static const QString kRelacaoFontes; // "RELACAO_XML_RGF05_SIGAP.XML"

    // The request's tipoEntidade: "E" executive, "C" consolidated, "O" public consortium, any other
    // letter the legislative chamber ("L").
    // Of the request: the exercise's connection, the layout and the entity type; the annex covers the
    // exercise, whatever the period. A refusal (a year outside 2019 to 2022, an unreadable relation) or
    // a failure of the run is shown once and leaves the stored rows as they were.
    explicit RgfAnexo5(const PedidoAnexo& pedido);
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexoRgf5(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RgfAnexo5() override;

    static QStringList colunasValores();
    const QString& tipoEntidade() const { return m_tipoEntidade; }

    // The named steps of the catalogue, each onto the one catalogue of MontaAnexoRgf5; they work on
    // the line set of a run (the computing module's lines() open).
    void setLinhasRelatorio();
    // The sums of the run's own plan.
    void setSomaLinhas();
    // Inserts the lines of `plano` (MontaAnexoRgf5::plano, planoEstadual).
    void insereLinhasDoPlano(const PlanoRgf5& plano);
    // Applies the sums of `plano`: its national sum lists, or the state court's totals by levels.
    void somaLinhasDoPlano(const PlanoRgf5& plano);
    // The statement of line `codigo` in `plano`, in the module's year, entity type and relation: its
    // rule's (MontaAnexoRgf5::consultaDaLinha).
    BoundSql consultaDoPlano(const PlanoRgf5& plano, int codigo) const;
    // The relation of the last preparation.
    const QVector<FonteRelacionada>& relacao() const { return m_relacao; }

    // The line `codigoSoma` receives the signed sum of the lines of `codigoSql` ("2+3+"), over every
    // value column.
    void fazSomaRestos(const QString& codigoSoma, const QString& codigoSql);
    // The state court's totals: with 2 levels the line (nivel1, nivel2, 0) receives the sum of the
    // rows of those levels whose FILTRO is filtroSoma; with 1 level the line (nivel1, 0, 0) the sum
    // of the rows of nivel1 with that FILTRO; otherwise (3, 0, 0) the sum of the "SOMA2" lines.
    void fazSomaRestosRo(int nivel1, int nivel2, const QString& filtroSoma, int quantosNiveis);

    // --- report (RgfAnexo5Impressao.cpp) ---------------------------------------------------------
    // Prints the stored rows of the module's layout and entity type. Database errors throw FbError.
    void imprimir() override;
    Report& relatorio();
    // The sub-report the last print showed: "ppSubReport1", or "ppSubReport2" (the chamber in the
    // national layout, without the insufficiency column).
    QString subRelatorio() const { return m_subRelatorio; }
    // Whether the shade of the current row is shown: the state court's layout of RO shades the group
    // and total lines.
    bool sombreia(const QString& filtro) const;

protected:
    QString preparar() override;
    ChavePeriodo chavePeriodo() const override;
    void calcular() override;
    void calculaLinha(int codigo, const QString& secao) override;

private:
    ContextoRgf5 contextoRgf5(int ano) const;
    const MontaAnexoRgf5& catalogoRgf5() const;
    // Whether the layout is one whose court keeps a relation of resource sources to its groups (the
    // RO court's), which also shades its group and total lines in print.
    bool temRelacao() const;
    QString leRelacao();
    void preencheEstadual();
    // The names of the resource sources' sub-codes (FONRO) and codes (FONCODIGO), by key.
    void leNomesDasFontes();
    // A source's description: "(gg.cc.rr) " and the name of its sub-code, else of its code; empty
    // where it has neither.
    QString descricaoDaFonte(const QVariant& grupo, const QVariant& codigo, const QVariant& subcodigo) const;
    // Writes the value columns of the current line (in edit or insert state) from the statement's
    // row, each column read by `valor`: a .. f, h and the cancelled ones divided and rounded, g and i
    // derived from them.
    void atribuiValores(const std::function<QVariant(const QString&)>& valor);
    // The state court's totals: each group's related sources, each level's groups, the whole.
    void somaNiveisEstaduais();

    void montaRelatorio();
    void relatorioBeforePrint();

    SqlConnection& m_conexao;
    QString m_tipoEntidade;
    QVector<FonteRelacionada> m_relacao;
    std::unique_ptr<ParametrosStn> m_dmSTN;
    std::unique_ptr<Report> m_relatorio;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
    qint64 m_clientes = 0;                       // the CADCLI rows of the run, each of which counts every line once
    QHash<qint64, QString> m_nomesDosSubcodigos; // FONRO.DESCRICAO by FONRO (null names left out)
    QHash<QString, QString> m_nomesDosCodigos;   // FONCODIGO.FONCODIGODESC by FONCODIGO, no trailing blanks
    QString m_subRelatorio;
};
