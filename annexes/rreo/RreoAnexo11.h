#pragma once

#include "annexes/rreo/AnexoBimestral.h"

// Asset disposal and the use of its proceeds: the updated forecast and the realised amount of each
// kind of disposal revenue, the capital and pension expenses paid from it (committed, liquidated,
// paid, left as unpaid commitments, and the unpaid commitments of earlier exercises paid), and the
// balance still to be applied, stored in ANEXO_RREO_11 under the bimester. Its lines come from
// MontaAnexo11, for the exercise years 2019 to 2022. Nothing else in the program runs it.
class RreoAnexo11 : public AnexoBimestral
{
    Q_OBJECT

public:
    // The request's bimester (AnexoBimestral). A year outside 2019 to 2022 is refused by the run, naming
    // the year, before anything changes; a refusal or a database error is shown once and leaves the
    // stored rows as they were.
    explicit RreoAnexo11(const PedidoAnexo& pedido);
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexo11(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RreoAnexo11() override;

    // Prints the stored annex of the bimester.
    void imprimir() override;

    static QStringList colunasValores();

protected:
    QString preparar() override;
    void calcular() override;

private:
    void calculaSaldo();
    void montaRelatorio();
    void relatorioBeforePrint();
};
