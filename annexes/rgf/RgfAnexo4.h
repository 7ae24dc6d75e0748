#pragma once

#include "annexes/rgf/AnexoRgfPeriodo.h"

// Statement of credit operations (RGF annex 4): the credit operations realised in the period and
// from January up to its end, read from the ledger, the verification of their limits against the
// net current revenue of the period's last month (adjusted by the individual amendments from 2020
// on: 16 %, the alert at 14.4 % and 7 % for operations by anticipation of budget revenue) and the
// other operations of the consolidated debt; stored in ANEXO_RGF_04 under the period, its kind and
// the layout. Exercises 2019 to 2022.
class RgfAnexo4 : public AnexoRgfPeriodo
{
    Q_OBJECT

public:
    // As RgfAnexo3.
    // As RgfAnexo3. A refusal of the run (an exercise without lines, a period out of range) or a
    // failure is shown once and leaves the stored rows as they were.
    RgfAnexo4(const PedidoAnexo& pedido, const Periodo& periodo);
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexoRgf4(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RgfAnexo4() override;

    // Prints the stored annex of the period. Database errors throw FbError.
    void imprimir() override;

    static QStringList colunasValores(); // NO_QUAD, ATE_QUAD, VALOR, PERC_RCL
    // The period's first and last month, two digits ("05", "08"); empty for a period out of range.
    QString mesIni() const;
    QString mesFim() const;

protected:
    QString preparar() override;
    void calcular() override;
    void calculaLinha(int codigo, const QString& secao) override;

private:
    void calculaRcl(const BuscaRcl::Valor& valor);
    void montaRelatorio();
    void relatorioBeforePrint();
};
