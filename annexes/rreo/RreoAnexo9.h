#pragma once

#include "annexes/rreo/AnexoBimestral.h"

// The tax incentives the user types in for lines 6 (dotacao1, empenho1) and 7 (dotacao2, empenho2) of
// annex 9, stored as given; the court files pass none.
struct IncentivosAnexo9
{
    double dotacao1 = 0;
    double dotacao2 = 0;
    double empenho1 = 0;
    double empenho2 = 0;
};

// Credit operations against capital expense: the credit revenue realised up to the end of the
// bimester, the capital expense committed up to then (investments, financial inversions, debt
// amortisation), less the tax incentives typed in by the user, and the golden rule's result, stored in
// ANEXO_RREO_09 under the bimester.
class RreoAnexo9 : public AnexoBimestral
{
    Q_OBJECT

public:
    using Incentivos = IncentivosAnexo9;

    // The request's bimester (AnexoBimestral) and the typed incentives. Throws as AnnexModule does.
    // The run (executa) prints the stored annex when comImpressao; a refusal or a failure is shown
    // once and leaves the stored rows as they were.
    explicit RreoAnexo9(const PedidoAnexo& pedido, const Incentivos& incentivos = {});
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexo9(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RreoAnexo9() override;

    // Prints the stored annex of the bimester.
    void imprimir() override;
    static QStringList colunasValores(); // DOT_ATUAL, ACUMULADA, DEMP_ACUMULADA, SALDO_NAO

protected:
    QString preparar() override;
    void calcular() override;

private:
    void montaRelatorio();
    void relatorioBeforePrint();

    double m_valorDot1;
    double m_valorDot2;
    double m_valorEmp1;
    double m_valorEmp2;
};
