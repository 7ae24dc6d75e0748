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
    RgfAnexo4(QObject* owner, SqlConnection& conn, SqlConnection* connAnt, const OpcoesAnexo& opcoes,
              const QString& layoutStn, const QString& quadrimestre, const QString& semestral);
    ~RgfAnexo4() override;

    // The run: true only when the lines were computed (and stored, unless naoSalva); a refusal (an
    // exercise without lines, a period out of range) or a failure is shown once, gives false and
    // leaves the stored rows as they were.
    bool calculaAnexoRgf4(bool comImpressao, bool naoSalva);
    // The "make sure RGF annex 4 is stored" entry: the period whose last month the request names.
    static ResultadoAnexo garante(const PedidoAnexo& pedido);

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
