#pragma once

#include "annexes/rreo/AnexoBimestral.h"

#include <QVariantMap>

#include <utility>

struct LinhaRestos;
struct PedidoAnexo;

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
    // dataIni and dataFim are the bimester's first and last day (only the last enters the statements);
    // bimestre "1" .. "6"; bimestreReferencia the bimester as the period caption prints it. The amounts are in reais
    // divided by the options' divisor.
    RreoAnexo7(QObject* owner, FbDatabase& conn, const QDate& dataIni, const QDate& dataFim, const QString& bimestre,
               const QString& bimestreReferencia, const OpcoesAnexo& opcoes = {});
    ~RreoAnexo7() override;

    // The run: true only when the bimester's lines were computed (and stored, unless naoSalva);
    // a refusal or a database error is shown once and leaves the stored rows as they were.
    bool calculaAnexo7(bool comImpressao, bool naoSalva);
    // The "make sure annex 7 is stored" entry: the bimester of the request, computed and stored
    // unless it already has rows.
    static ResultadoAnexo garante(const PedidoAnexo& pedido);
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
