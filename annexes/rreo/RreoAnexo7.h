#pragma once

#include "annexes/rreo/AnexoBimestral.h"

#include <QVariantMap>

#include <utility>

struct LinhaRestos;

// Unpaid commitments carried from earlier exercises, by power and body: what was inscribed (before
// the last exercise and in it), paid, liquidated and cancelled up to the end of the bimester, and
// what is left, stored in ANEXO_RREO_07 under the bimester. Its catalogue (MontaAnexo7) reads which
// powers and bodies the carried commitments name and gives each its rule, which the run's reading of
// the carried commitments answers; the module adds the two section lines and the total itself.
//
// Rows: NIVEL_1 is the section (1 commitments other than intra-budget ones, 2 intra-budget ones,
// 3 the total), NIVEL_2 the power's number within its section, NIVEL_3 0 on power rows and on the
// three fixed lines, 10, 20, ... on the bodies of a power (section 1 only).
class RreoAnexo7 : public AnexoBimestral
{
    Q_OBJECT

public:
    // The request's bimester (AnexoBimestral). The amounts are in reais divided by the options' divisor.
    // A refusal or a database error of the run is shown once and leaves the stored rows as they were.
    explicit RreoAnexo7(const PedidoAnexo& pedido);
    // The computation by the name the screens call it: executa, and whether it ran.
    bool calculaAnexo7(bool comImpressao, bool naoSalva) { return executa(comImpressao, naoSalva).ok(); }
    ~RreoAnexo7() override;

    // Prints the stored annex of the bimester.
    void imprimir() override;
    // Whether some carried commitment lacks the codes the annex groups by: a previous-year local
    // code with its unit, or a previous-year category.
    bool verificaRestos();

    static QStringList colunasValores();

protected:
    QString preparar() override;
    void calcular() override;

private:
    QVector<std::pair<LinhaRestos, QVariantMap>> restos();
    void linhaFixa(int nivel1, const QString& descricao, const QString& modalidade);
    void somaSecao(int nivel1, const QString& modalidade, const QString& tipoEntidade);
    void montaRelatorio();
    void relatorioBeforePrint();
    void detalhe1BeforePrint(int linha, ReportRowStyle& estilo);
};
