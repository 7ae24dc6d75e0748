#pragma once

#include "annexes/rgf/AnexoRgfPeriodo.h"
#include "annexes/rgf/MontaAnexoRgf2.h"

#include <QString>
#include <QVector>

class SqlConnection;
struct PedidoAnexo;

// Statement of consolidated debt (RGF annex 2) of a four-monthly or six-monthly period: the debt and
// its deductions from ledger balances at the end of the previous exercise and at the end of each
// period of the exercise up to the chosen one, set against the net current revenue of RREO annex 3
// and the Senate's limits; stored in ANEXO_RGF_02 under the period, the layout and the period kind.
//
// From 2021 on, the national run first maps the court's chart onto the lines' items in STN_SQL
// (once per exercise); the years before read the rows already there.
class RgfAnexo2 : public AnexoRgfPeriodo
{
    Q_OBJECT

public:
    // The request's exercise database and the previous exercise's (probed for the previous
    // December's net current revenue; may be null or fail). periodo.quadrimestre "1" .. "3" ("1" ..
    // "2" when semestral is "S"); semestral "S" or "N". The net current revenue comes from annex 3
    // through the request's service. The run (executa) stores the lines unless naoSalva; every refusal
    // and failure (annex 3's, the seeding's) is shown once and leaves the stored rows as they were.
    RgfAnexo2(const PedidoAnexo& pedido, const Periodo& periodo);
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexoRgf2(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RgfAnexo2() override;

    // The RCL line of annex 3 the run reads; the previous exercise was reached for its December.
    const QString& codigoLinha() const { return m_codigoLinha; }
    bool temAnoAnterior() const { return m_temAnoAnterior; }

    // Maps the court's chart onto the national lines' items in STN_SQL for the exercise (from 2021,
    // national layout), when it has no RGF02 row yet: one transaction, all or nothing. Returns the
    // number of rows written. Database errors throw FbError.
    int carregaStnSql();

    // Prints the stored annex of the period: the debt and the other values under the heads of the
    // period kind, with note, errata and signers. Database errors throw FbError.
    void imprimir() override;

protected:
    QString preparar() override;
    void calcular() override;
    void calculaLinha(int codigo, const QString& secao) override;

private:
    ContextoRgf2 contextoRgf2() const;
    const MontaAnexoRgf2& catalogoRgf2() const;
    bool sondaAnoAnterior();
    void aplicaSomasDaSecao(const QString& secao);
    void insuficiencia(const MontaAnexoRgf2::Insuficiencia& passo);
    void buscaRcl();
    void calculaLimites(const QVector<double>& rcl, const QVector<double>& deducao);

    // Report parts (RgfAnexo2Impressao.cpp).
    void montaRelatorio();
    void relatorioBeforePrint();

    QString m_codigoLinha;
    bool m_temAnoAnterior = false;
};
