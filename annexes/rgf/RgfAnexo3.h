#pragma once

#include "annexes/rgf/AnexoRgfPeriodo.h"

// Statement of guarantees and counter-guarantees (RGF annex 3): the balances of the ledger's control
// accounts of guarantees granted and counter-guarantees received at the opening of the exercise and
// at the end of each period up to the chosen one, against the net current revenue of the same
// months (adjusted by the individual amendments from 2020 on) and its limits of 22 % and 19.8 %;
// stored in ANEXO_RGF_03 under the period, its kind and the layout.
class RgfAnexo3 : public AnexoRgfPeriodo
{
    Q_OBJECT

public:
    // The request's exercise database and the previous exercise's (may be null or unreachable: its
    // December is then only read from annex 3's stored rows). periodo.quadrimestre "1" .. "3" (four-
    // monthly, semestral "N") or "1" .. "2" (six-monthly, "S"). Throws as AnnexModule does. A refusal
    // or a failure of the run (annex 3 of the RREO's included) is shown once and leaves the stored rows
    // as they were.
    RgfAnexo3(const PedidoAnexo& pedido, const Periodo& periodo);
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexoRgf3(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RgfAnexo3() override;

    // Prints the stored annex of the period: guarantees and counter-guarantees with the balance of
    // the previous exercise and of each period, note, errata and signers. Database errors throw FbError.
    void imprimir() override;

    static QStringList colunasValores(); // SALDO_ANTERIOR, QUAD_1, QUAD_2, QUAD_3
    // Whether the previous exercise's December is computed again (not in the last period).
    bool temAnoAnterior() const { return m_temAnoAnterior; }

protected:
    QString preparar() override;
    void calcular() override;
    void calculaLinha(int codigo, const QString& secao) override;

private:
    void calculaRcl(const BuscaRcl::Valores& valores);
    void semDezembroAnterior();
    void montaRelatorio();
    void relatorioBeforePrint();

    bool m_temAnoAnterior = false;
};
