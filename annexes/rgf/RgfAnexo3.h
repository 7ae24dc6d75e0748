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
    // conn is the exercise's database; connAnt the previous exercise's (may be null or unreachable:
    // its December is then only read from annex 3's stored rows). quadrimestre "1" .. "3" (four-
    // monthly, semestral "N") or "1" .. "2" (six-monthly, "S"). Throws as AnnexModule does.
    RgfAnexo3(QObject* owner, SqlConnection& conn, SqlConnection* connAnt, const OpcoesAnexo& opcoes,
              const QString& layoutStn, const QString& quadrimestre, const QString& semestral);
    ~RgfAnexo3() override;

    // The run: true only when the lines were computed (and stored, unless naoSalva); a refusal or
    // a failure (annex 3 of the RREO's included) is shown once, gives false and leaves the stored
    // rows as they were.
    bool calculaAnexoRgf3(bool comImpressao, bool naoSalva);
    // The "make sure RGF annex 3 is stored" entry: the period whose last month the request names.
    static ResultadoAnexo garante(const PedidoAnexo& pedido);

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
