#include "annexes/engine/AnnexModule.h"

#include "annexes/engine/SomaDeLinhas.h"
#include "app/ErrosBanco.h"
#include "app/FuncoesNumero.h"
#include "app/TrataErros.h"
#include "platform/DataSetError.h"
#include "platform/Decimal.h"
#include "platform/DialogSeam.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <stdexcept>

AnnexModule::AnnexModule(QObject* owner, FbDatabase& conn, const QString& comandoLinhas,
                         const QStringList& valueColumns, bool apaga, int divisor, bool notaExp, bool errata)
    : QObject(owner), m_conexao(conn), m_apaga(apaga), m_divisor(divisor), m_notaExp(notaExp), m_errata(errata),
      m_conexaoLinhas(conn), m_comandoLinhas(comandoLinhas), m_valueColumns(valueColumns)
{
    m_cdsGeral.setConnection(&m_conexaoLinhas);
    m_cdsGeral.setCommandText(m_comandoLinhas);
    if (divisor <= 0)
        throw std::invalid_argument("O divisor dos valores do anexo deve ser maior que zero.");

    FbTransactionOptions leitura;
    leitura.readOnly = true;
    FbTransaction tr(m_conexao, leitura);
    tr.start();
    FbStatement q(tr, QStringLiteral("select mexer, est, CLNT1 from cadcli"));
    q.execute();
    if (q.fetch()) {
        m_ano = q.value(0).toInt();
        m_uf = q.value(1).toString().trimmed();
        m_nomeCliente = q.value(2).toString();
    }
    q.close();
    tr.commit();
}

AnnexModule::~AnnexModule() = default;

double AnnexModule::paraDouble(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return 0.0;
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toDouble();
    return valor.toDouble();
}

double AnnexModule::valorLido(const QVariant& valor) const
{
    return arredonda(paraDouble(valor) / m_divisor, 2);
}

void AnnexModule::insereLinha(const QVector<int>& niveis, int codigo, const QString& descricao, const QString& filtro,
                              const QString& tipoRelatorio, const QString& tipoImpressao)
{
    m_cdsGeral.append();
    for (int i = 0; i < niveis.size(); ++i)
        m_cdsGeral.field(QStringLiteral("NIVEL_%1").arg(i + 1)).setInteger(niveis.at(i));
    m_cdsGeral.field(QStringLiteral("CODIGO")).setInteger(codigo);
    m_cdsGeral.field(QStringLiteral("DESCRICAO")).setString(descricao);
    for (const QString& coluna : m_valueColumns)
        m_cdsGeral.field(coluna).setFloat(0.0);
    m_cdsGeral.field(QStringLiteral("FILTRO")).setString(filtro);
    if (!tipoRelatorio.isEmpty())
        m_cdsGeral.field(QStringLiteral("TIPO_RELATORIO")).setString(tipoRelatorio);
    if (DataField* layout = m_cdsGeral.findField(QStringLiteral("LAYOUT_STN")))
        layout->setString(m_layoutStn);
    if (DataField* tipo = m_cdsGeral.findField(QStringLiteral("TIPO_IMPRESSAO")); tipo && !tipoImpressao.isEmpty())
        tipo->setString(tipoImpressao);
    preenchePeriodo();
    m_cdsGeral.post();
}

void AnnexModule::fazSoma(const QString& codigoSoma, const QString& codigoSql)
{
    SomaDeLinhas::aplica(m_cdsGeral, codigoSoma.toInt(), codigoSql, m_valueColumns);
}

void AnnexModule::mostraAviso(const QString& texto) const
{
    mostraMensagem(texto, TipoMensagem::Aviso, DialogSeam::Ok);
}

void AnnexModule::mostraErro(const QString& mensagem) const
{
    trataErroBanco(mensagem);
}

void AnnexModule::gravar()
{
    // The period's old rows go in the transaction that stores the new ones: both or neither.
    m_conexaoLinhas.startTransaction();
    try {
        if (m_apaga) {
            const Comando apaga = comandoApagaPeriodo();
            FbStatement del(*m_conexaoLinhas.transaction(), apaga.sql);
            del.execute(apaga.valores);
        }
        if (m_cdsGeral.applyUpdates(-1) > 0) {
            const ClientDataSet::UpdateError& recusa = m_cdsGeral.updateErrors().constFirst();
            throw DataSetError(recusa.message, recusa.gdsCodes);
        }
        m_conexaoLinhas.commit();
    } catch (...) {
        if (m_conexaoLinhas.inTransaction())
            m_conexaoLinhas.rollback();
        throw;
    }
}

ResultadoAnexo AnnexModule::executar(bool comImpressao, bool naoSalva)
{
    try {
        const QString recusa = preparar();
        if (!recusa.isEmpty()) {
            mostraAviso(recusa);
            return ResultadoAnexo::recusado(recusa);
        }
        m_cdsGeral.close();
        m_cdsGeral.open();
        m_cdsGeral.emptyDataSet();
        montarLinhas();
        calcularLinhas();
        somarLinhas();
        m_cdsGeral.setFiltered(false);
        if (!naoSalva) {
            gravar();
            m_cdsGeral.close();
        }
        if (comImpressao)
            imprimir();
        return naoSalva ? ResultadoAnexo::calculado() : ResultadoAnexo::gravado();
    } catch (const FbError& erro) {
        // gravar() has rolled its transaction back by now: the previous result is intact.
        mostraErro(erro.text());
        return ResultadoAnexo::falhou(textoErroBanco(erro.text()));
    } catch (const DataSetError& erro) {
        mostraErro(erro.text());
        return ResultadoAnexo::falhou(textoErroBanco(erro.text()));
    }
}
