/*
 * Runs an annex from start to end: the derived module prepares, builds, calculates and sums the
 * lines in a shared line set, and this class stores and prints them. The constructor loads the
 * client's data that later steps rely on. Values read from the database are meant to pass through
 * one division and rounding before they enter the lines. Storing uses one transaction for the
 * delete and the inserts.
 */
#include "annexes/rreo/AnnexModule.h"

#include "app/TrataErros.h"
#include "app/funcoes.h"
#include "app/uAppException.h"
#include "platform/DataSetError.h"
#include "platform/Decimal.h"
#include "platform/DialogSeam.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <stdexcept>

AnnexModule::AnnexModule(QObject* owner, FbDatabase& conn, const QString& table, const QStringList& columns,
                         const QStringList& valueColumns, bool apaga, int divisor, bool notaExp, bool errata)
    : QObject(owner), _Conexao(conn), APAGA(apaga), DIVISOR(divisor), NOTA_EXP(notaExp), ERRATA(errata),
      cdsGeral(table, columns), m_valueColumns(valueColumns)
{
    // Checked before the database is touched, since valorLido() divides by it.
    if (divisor <= 0)
        throw std::invalid_argument("O divisor dos valores do anexo deve ser maior que zero.");

    FbTransactionOptions leitura;
    leitura.readOnly = true;
    FbTransaction tr(_Conexao, leitura);
    tr.start();
    FbStatement q(tr, QStringLiteral("select mexer, est, CLNT1 from cadcli"));
    q.execute();
    // Only the first row is read; without one, the year stays 0 and the texts empty.
    if (q.fetch()) {
        Ano = q.value(0).toInt();
        UF = q.value(1).toString().trimmed();
        NomeCliente = q.value(2).toString();
    }
    q.close();
    tr.commit();
}

AnnexModule::~AnnexModule() = default;

double AnnexModule::paraDouble(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return 0.0;
    // Decimal is a custom type inside the variant, so it is unpacked and converted by its own
    // method.
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toDouble();
    return valor.toDouble();
}

double AnnexModule::valorLido(const QVariant& valor) const
{
    // The division is in floating point: 1234567.89 with a divisor of 1000 gives 1234.57.
    return Arredonda(paraDouble(valor) / DIVISOR, 2);
}

int AnnexModule::insereLinha(const QVector<int>& niveis, int codigo, const QString& descricao, const QString& filtro,
                             const QString& tipoRelatorio, const QString& tipoImpressao)
{
    const int r = cdsGeral.append();
    for (int i = 0; i < niveis.size(); ++i)
        cdsGeral.setValue(r, QStringLiteral("NIVEL_%1").arg(i + 1), niveis.at(i));
    cdsGeral.setValue(r, QStringLiteral("CODIGO"), codigo);
    cdsGeral.setValue(r, QStringLiteral("DESCRICAO"), descricao);
    // Amounts start at 0, not null, so a line that nothing fills is stored with zeros.
    for (const QString& coluna : m_valueColumns)
        cdsGeral.setValue(r, coluna, 0.0);
    cdsGeral.setValue(r, QStringLiteral("FILTRO"), filtro);
    if (!tipoRelatorio.isEmpty())
        cdsGeral.setValue(r, QStringLiteral("TIPO_RELATORIO"), tipoRelatorio);
    // Tested first because setValue() asserts on a column the set does not declare.
    if (cdsGeral.columnIndex(QStringLiteral("LAYOUT_STN")) >= 0)
        cdsGeral.setValue(r, QStringLiteral("LAYOUT_STN"), LAYOUT_STN);
    if (!tipoImpressao.isEmpty() && cdsGeral.columnIndex(QStringLiteral("TIPO_IMPRESSAO")) >= 0)
        cdsGeral.setValue(r, QStringLiteral("TIPO_IMPRESSAO"), tipoImpressao);
    // Comes last, so the module's period columns prevail over values set above.
    preenchePeriodo(r);
    return r;
}

void AnnexModule::FAZ_SOMA(const QString& CODIGO_SOMA, const QString& CODIGO_SQL)
{
    cdsGeral.applySum(CODIGO_SOMA.toInt(), CODIGO_SQL, m_valueColumns);
}

void AnnexModule::mostraAviso(const QString& texto) const
{
    MostraMensagem(texto, TipoMensagem::Aviso, DialogSeam::Ok);
}

void AnnexModule::mostraErro(const QString& mensagem) const
{
    TrataErroBanco(mensagem);
}

void AnnexModule::gravar()
{
    FbTransaction tr(_Conexao);
    FbTransactionGuard guarda(tr);
    // Without APAGA the period's old rows stay and the new ones are added beside them.
    if (APAGA) {
        const Comando apaga = comandoApagaPeriodo();
        FbStatement del(tr, apaga.sql);
        del.execute(apaga.valores);
    }
    const QStringList& colunas = cdsGeral.columns();
    QString marcadores;
    for (int i = 0; i < colunas.size(); ++i)
        marcadores += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    // Prepared once and executed per row; parameter c is column c of the set, so names and values
    // share one order.
    FbStatement ins(tr, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(cdsGeral.table(), colunas.join(QStringLiteral(", ")), marcadores));
    for (int r = 0; r < cdsGeral.rowCount(); ++r) {
        const QVector<QVariant>& linha = cdsGeral.row(r);
        for (int c = 0; c < linha.size(); ++c)
            ins.setParam(c, linha.at(c));
        ins.execute();
    }
    guarda.commit();
}

bool AnnexModule::executar(bool comImpressao, bool naoSalva)
{
    try {
        // A refusal comes before the line set is cleared, so the lines of the last run survive it.
        const QString recusa = preparar();
        if (!recusa.isEmpty()) {
            mostraAviso(recusa);
            return false;
        }
        cdsGeral.clear();
        // The order matters: values need the lines to exist, and sums need the values.
        montarLinhas();
        calcularLinhas();
        somarLinhas();
        if (!naoSalva)
            gravar();
        // Printing follows the commit: an error here gives false, with the new rows already
        // stored.
        if (comImpressao)
            imprimir();
        return true;
    } catch (const FbError& erro) {
        // The storing transaction's guard has rolled back by now: the previous result is intact.
        mostraErro(erro.text());
        return false;
    } catch (const DataSetError& erro) {
        // Exceptions of other types pass on to the caller.
        mostraErro(erro.text());
        return false;
    }
}
