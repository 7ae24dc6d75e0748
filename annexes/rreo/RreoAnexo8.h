#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/rreo/MontaAnexo8.h"
#include "platform/Report.h"

#include <memory>

class ImpressaoAnexo;
class ParametrosStn;

struct PedidoAnexo;

// The five amounts the user types in (the court-file generator passes 0 for all): line 31's
// expense paid with the previous exercise's FUNDEB surplus, and the surplus and applied amounts of
// items 23 and 23.2 (the national layout of 2021 on).
struct ValoresAnexo8
{
    double linha31 = 0;
    double linha23Superavit = 0;
    double linha23Aplicado = 0;
    double linha232Superavit = 0;
    double linha232Aplicado = 0;
};

// Education spending (RREO annex 8) of one bimester: the tax revenue bound to education, the FUNDEB's
// receipts, deductions and spending, the spending on maintenance and development of education against
// the constitutional floor, unpaid commitments and the cash of the FUNDEB and salário-educação
// resources, stored in ANEXO_RREO_08 under the bimester and the layout.
//
// Computed in the form of its edition (FormaAnexo8): the temporary FUNDEB's for the national layout
// ("S") of 2019 and 2020 and the state-court layouts of GO and PI of 2019 to 2021, the permanent
// FUNDEB's for the national layout of 2021 and 2022. Any other year, layout or state is refused
// before anything stored changes.
class RreoAnexo8 : public AnnexModule
{
    Q_OBJECT

public:
    using Valores = ValoresAnexo8;

    // The request's bimester in its layout: its first and last day (only the last enters the
    // statements) and its number, which keys the rows and is what the report prints as the period; the
    // caller's amounts. Throws as AnnexModule does. A refusal or a failure of the run is shown once and
    // leaves the stored rows as they were.
    explicit RreoAnexo8(const PedidoAnexo& pedido, const Valores& valores = {});
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexo8(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RreoAnexo8() override;

    static QStringList colunasValores();

    // Prints the stored annex of the bimester and layout: the permanent FUNDEB's report
    // ("Relatorio_2021") in the national layout from 2021 on, the temporary FUNDEB's ("Relatorio")
    // otherwise. The header is prepared once per module; a second print keeps its captions.
    void imprimir() override;
    // The report the module prints, as the last print laid it out.
    Report& relatorio() { return m_fundebPermanente ? m_relatorioFundebPermanente : m_relatorioFundebTemporario; }

    const QString& bimestre() const { return m_bimestre; }
    const QString& dataFim() const { return m_dataFim; }
    // The column of the expense that counts as executed: DEMP_ACUMULADA in bimester 6 or in GO's
    // state layout, DLIQ_ACUMULADA otherwise (set by the preparation).
    const QString& valorAPegar() const { return m_valorAPegar; }
    const MontaAnexo8::Pecas& pecas() const { return m_pecas; }
    // The consortium group; nothing in the program asks for it.
    void defineTemConsorcio(bool tem) { m_temConsorcio = tem; }
    // The lines kept for checking by hand (the permanent FUNDEB's consortium group, its statements and
    // its sums); no run of the program turns it on, only tests.
    void defineDepuracao(bool depuracao) { m_depuracao = depuracao; }
    // Whether this run computes the permanent FUNDEB's form of the annex (national layout, 2021 on);
    // set by the preparation.
    bool fundebPermanente() const { return m_fundebPermanente; }
    // The listing of commitments behind an education figure; nothing in the program calls it.
    BoundSql retornaEnsino(int linha, const QDate& dataFim) const
    {
        return MontaAnexo8::retornaEnsinoFiltro(linha, dataFim);
    }

    // The natures of the inactive personnel, as prefixes: what the expense of education leaves out of
    // the active personnel's and counts as the inactive's.
    static const QStringList& categoriasDePessoal();
    // The pieces of a run: the committed and not liquidated in bimester 6 and in GO's state layout; the
    // bank accounts of the extra-budget statements told apart by DESCON.TIPO when PARAMSTN.TIPO_CONTA is
    // "S", otherwise by the detail's source (a year without a row of them has none: problemasDasEdicoes).
    static MontaAnexo8::Pecas pecasSql(const QString& bimestre, const QString& layout, const QString& uf, int ano,
                                       const QString& tipoConta);
    // The years and layouts of the catalogue's editions that the tables the module reads by year have
    // no row for (the bank accounts by source), each as a problem; empty when every one has.
    static QStringList problemasDasEdicoes();

protected:
    QString preparar() override;
    ChavePeriodo chavePeriodo() const override;
    void calcular() override;
    void calculaLinha(int codigo, const QString& secao) override;

private:
    const MontaAnexo8& catalogo8() const;
    void receitas(const QString& grupo);
    void resultadoFundeb();
    void despesas(const QString& grupo, int tipo);
    void valores(const QString& grupo, int tipo);
    void bloco(int numero);
    double valorDaRegra(const regras::Regra& regra, const QString& valor);
    double deducaoDoLimite(int codigo, const QString& valor = {});
    double valorDaLinha(int codigo, int tipo);
    double vp(int codigo);
    double valor(int codigo);
    double acumulada(int codigo);
    void poeValor(int codigo, double v);

    // The temporary FUNDEB's form.
    void calculaFundebTemporario();
    void blocoA();
    void blocoB();
    void blocoC(bool comOrdpag, bool pi);
    void blocoD();
    void blocoE();
    void blocoF();

    // The two reports, and what each prints.
    void montaRelatorioFundebTemporario();
    void montaRelatorioFundebPermanente();
    void preparaImpressao(Report& relatorio);
    void imprimeFundebTemporario();
    void imprimeFundebPermanente();
    QString mesesAteOBimestre() const;

    // The permanent FUNDEB's form.
    void calculaFundebPermanente();
    void receitasRealizadas(const QString& grupo);
    void despesasExecutadas(const QString& grupo, int tipo, bool comDotacao);
    void blocoK();
    void blocoH();
    void blocoI();
    void blocoJ();

    QString m_dataIni;
    QString m_dataFim;
    QString m_bimestre;
    QString m_bimestreRefer;
    Valores m_valores;
    QString m_valorAPegar;
    MontaAnexo8::Pecas m_pecas;
    bool m_temConsorcio = false;
    bool m_depuracao = false;
    bool m_fundebPermanente = false;

    std::unique_ptr<ParametrosStn> m_dmSTN;
    Report m_relatorioFundebTemporario;
    Report m_relatorioFundebPermanente;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
    int m_tipoValor = 0; // the value kind calculaLinha answers while a value group is walked
};
