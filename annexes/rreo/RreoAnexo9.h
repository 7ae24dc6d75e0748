#pragma once

#include "annexes/rreo/AnexoBimestral.h"

struct PedidoAnexo;

// Credit operations against capital expense: the credit revenue realised up to the end of the
// bimester, the capital expense committed up to then (investments, financial inversions, debt
// amortisation), less the tax incentives typed in by the user, and the golden rule's result, stored in
// ANEXO_RREO_09 under the bimester.
class RreoAnexo9 : public AnexoBimestral
{
    Q_OBJECT

public:
    // dataIni and dataFim are the first and last day of the period (only the last enters the
    // statements); bimestre "1" .. "6"; bimestreReferencia the bimester as the period caption prints
    // it. The four typed values are the tax incentives of lines 6 (valorDot1, valorEmp1) and 7
    // (valorDot2, valorEmp2), stored as given. Throws as AnnexModule does.
    RreoAnexo9(QObject* owner, FbDatabase& conn, const QDate& dataIni, const QDate& dataFim, const QString& bimestre,
               const QString& bimestreReferencia, const OpcoesAnexo& opcoes = {}, double valorDot1 = 0,
               double valorDot2 = 0, double valorEmp1 = 0, double valorEmp2 = 0);
    ~RreoAnexo9() override;

    // The run: computes the bimester's lines, stores them (unless naoSalva: they stay in linhas())
    // and prints the stored annex (comImpressao). True only when the lines were computed; a refusal
    // or a failure is shown once and gives false, the stored rows as they were.
    bool calculaAnexo9(bool comImpressao, bool naoSalva);
    // The "make sure annex 9 is stored" entry: the bimester of the request, computed, stored and
    // printed (the preview opens) unless the bimester already has rows.
    static ResultadoAnexo garante(const PedidoAnexo& pedido);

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
