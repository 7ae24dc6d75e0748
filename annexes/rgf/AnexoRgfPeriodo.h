#pragma once

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/BuscaRcl.h"
#include "platform/Report.h"

#include <QString>
#include <memory>
#include <optional>

class ExecucaoAnexos;
class ParametrosStn;
class SqlConnection;
struct PeriodoAnexo;

// What the ledger annexes of the fiscal-management report that run per four-monthly or six-monthly
// period (guarantees, credit operations) share on top of the engine: the period they are created
// with and its check, the rows it keys (QUADRIMESTRE, LAYOUT_STN, SEMESTRAL), the net current
// revenue read through annex 3 of the RREO, and the report with its parameters and header. The
// "SQL" lines of the debt, the guarantees and the credit operations are rules of ledger balances (the
// catalogue's regraDoTipo, leLinha), read from the run's grouped ledger entries;
// usaMovimentosAgrupados(false) runs each rule's statement instead (the same amounts, to the cent).
class AnexoRgfPeriodo : public AnnexModule
{
    Q_OBJECT

public:
    ~AnexoRgfPeriodo() override;

    const QString& quadrimestre() const { return m_quadrimestre; }
    const QString& semestral() const { return m_semestral; }
    bool seisMeses() const { return m_semestral == QLatin1String("S"); }
    // The period number 1 .. 3 (four-monthly) or 1 .. 2 (six-monthly); 0 when it is none of them.
    int periodo() const;
    // The closing months of the exercise's periods up to this one: "04", "08", "12" or "06", "12".
    QStringList mesesDosPeriodos() const;

    // The report, as the last print laid it out.
    Report& relatorio() { return m_relatorio; }

    // The RCL line of annex 3 of the RREO read for the module's layout and state.
    QString codigoLinhaTotalRcl() const;

    // The four-monthly or six-monthly period from its first and last day; none when the days are no
    // RGF period of a year.
    struct Periodo
    {
        QString quadrimestre;
        QString semestral;
    };
    static std::optional<Periodo> periodoRgf(const PeriodoAnexo& periodo);

    // The "make sure annex N is stored" entry of a module of this kind (Modulo(pedido, periodo)): the
    // RGF period is the request's first and last day (periodoRgf); days that are no such period give
    // Falhou with `textoInvalido`, before any module is built.
    template <typename Modulo> static ServicoAnexos::Garantidor entrada(const QString& textoInvalido);

protected:
    // The request's connections (the previous exercise's may be null), layout, options and service
    // (through which RREO annex 3 is computed when the net current revenue of a month is missing;
    // without it the run is refused); `periodo` the quadrimestre "1" .. "3" and semestral "S" or "N",
    // as the caller passes them. Throws as AnnexModule does.
    AnexoRgfPeriodo(const PedidoAnexo& pedido, const QString& tabela, const QStringList& colunasValores,
                    const Periodo& periodo);

    ChavePeriodo chavePeriodo() const override;
    // Why the module cannot run: a period kind other than "S" and "N", a period number outside the
    // kind's range, or no annex service; empty when it can. nomeAnexo names the annex
    // ("ANEXO III - RGF").
    QString recusaDoPeriodo(const QString& nomeAnexo) const;
    // Why the module cannot read the net current revenue: no annex service, or a state court's layout
    // without an annex 3 of its own (BuscaRcl::temAnexo3); empty when it can. Part of recusaDoPeriodo.
    QString recusaDaRcl(const QString& nomeAnexo) const;
    // Reads the net current revenue; when annex 3 had to be computed and was not, the run ends here
    // without storing (annex 3 has shown why). Values in reais.
    BuscaRcl::Valores buscaRcl(const BuscaRcl::Pedido& pedido);
    // Whether the previous exercise's database, the connection the module was given, answers.
    bool anteriorResponde() const;
    // Reads the ledger entries the rules of every "SQL" line of the catalogue need, all at once, into
    // the run's grouped movements; nothing without the option of grouped movements.
    void preparaRegras();
    // The values of a "SQL" line's rule by upper-case name (empty when the line has none): from the
    // run's grouped movements, or from the rule's statement without that option.
    RegistroConsulta leLinha(int codigo);

    // The header values of the print: the module's, the period "JANEIRO/2020 A AGOSTO/2020", the
    // RGF note key by period and kind, and the one signer region with signer 4 moved to
    // `esquerdaAssinante4` (mm) when signer 5 does not sign.
    ImpressaoAnexo::Cabecalho& cabecalho(const QString& numeral, double esquerdaAssinante4);
    // "JANEIRO/<ano> A <MÊS>/<ano>": the months from January to the period's last.
    QString textoPeriodo() const;
    // Reads the period's rows of the section into the report section, in the level order.
    ImpressaoAnexo::Leitor leitor(const QString& secaoRelatorio, const QString& tipoRelatorio,
                                  const QStringList& ordem) const;

    SqlConnection& m_conexao;
    SqlConnection* m_conexaoAnt;
    const ServicoAnexos* m_servico = nullptr;
    ExecucaoAnexos* m_execucao = nullptr; // the request's run, handed down to annex 3 for the RCL
    QString m_quadrimestre;
    QString m_semestral;

    std::unique_ptr<ParametrosStn> m_dmSTN;
    Report m_relatorio;
    std::unique_ptr<ImpressaoAnexo> m_impressao;
};

template <typename Modulo> ServicoAnexos::Garantidor AnexoRgfPeriodo::entrada(const QString& textoInvalido)
{
    return [textoInvalido](const PedidoAnexo& pedido) {
        const std::optional<Periodo> p = periodoRgf(pedido.periodo);
        if (!p)
            return ResultadoAnexo::falhou(textoInvalido);
        return ServicoAnexos::entradaCom([&p](const PedidoAnexo& pd) { return std::make_unique<Modulo>(pd, *p); })(
            pedido);
    };
}
