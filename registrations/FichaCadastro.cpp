#include "registrations/FichaCadastro.h"

#include "app/ErrosBanco.h"
#include "app/ModuloDados.h"
#include "platform/DataSetError.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "registrations/Cadastro.h"

namespace {

const QString kEdit = QStringLiteral("EDIT");
const QString kFoco = QStringLiteral("FOCO");

// A row refused because another user changed, deleted or holds it: the one refusal the user can
// act on without knowing the database, so it is explained before the screen's own message.
bool conflitoComOutroUsuario(const QString& mensagem)
{
    const QString m = mensagem.toUpper();
    return m.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE")) ||
           m.contains(QLatin1String("DEADLOCK")) || m.contains(QLatin1String("LOCK CONFLICT")) ||
           m.contains(QStringLiteral("ALTERADO POR OUTRO USUÁRIO"));
}

} // namespace

FichaCadastro::FichaCadastro(SqlConnection& conexao, Configuracao configuracao)
    : m_conexao(conexao), m_configuracao(std::move(configuracao))
{
    aplicaAlteracoes = [](ClientDataSet& cds) { return cds.applyUpdates(-1); };
    m_cds.setConnection(&m_conexao);
    m_cds.setCommandText(QStringLiteral("SELECT * FROM %1 ORDER BY CODIGO DESC").arg(m_configuracao.tabela));
    m_cds.setUpdateTableName(m_configuracao.tabela);
    m_cds.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    m_cds.addListener(this);
    Cadastro::recusaTextosInvalidos(m_cds);
    m_consulta.setConnection(&m_conexao);
    m_consulta.setCommandText(m_configuracao.consultaCodigo);
}

ComandoTela::Pares FichaCadastro::paresDaObra()
{
    return {QStringLiteral("EDIT:PEGA_TEXTO"), QStringLiteral("EDIT:FOCO"),     QStringLiteral("BOTAO:HABILITA"),
            QStringLiteral("BOTAO:CLICK"),     QStringLiteral("GRID:HABILITA"), QStringLiteral("GRID:FOCO")};
}

FichaCadastro::~FichaCadastro()
{
    m_cds.removeListener(this);
}

QVariant FichaCadastro::comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                                    const QVariant& valor)
{
    QVariant retorno;
    ComandoTela::executa(m_configuracao.pares, tipo, comando, retorno, valor, controle);
    return retorno;
}

bool FichaCadastro::editando() const
{
    return m_cds.state() == ClientDataSet::State::Edit || m_cds.state() == ClientDataSet::State::Insert;
}

void FichaCadastro::stateChanged()
{
    m_alterado = false;
    m_codigoRecusado.clear();
    // Every new record starts with the key 0, also one a data-aware edit inserts by itself.
    if (m_cds.state() == ClientDataSet::State::Insert) {
        m_preenchendo = true;
        m_cds.field(QStringLiteral("CODIGO")).setInteger(0);
        m_preenchendo = false;
    }
}

void FichaCadastro::dataSetChanged(const DataField* field)
{
    if (field && !m_preenchendo && editando())
        m_alterado = true;
}

void FichaCadastro::show()
{
    if (mudaModo)
        mudaModo(false);
    m_cds.open();
}

void FichaCadastro::incluir()
{
    if (mudaModo)
        mudaModo(true);
    m_cds.append();
    m_preenchendo = true;
    preencheNovo();
    m_preenchendo = false;
    comandoTela(kEdit, kFoco, editCodigo());
}

bool FichaCadastro::alterar()
{
    if (m_cds.isEmpty()) {
        if (mudaModo && m_configuracao.alterarVazioEdita)
            mudaModo(true);
        mostraMensagem(QStringLiteral("Não existem registros para alterar!!!"), TipoMensagem::Informacao);
        return false;
    }
    if (mudaModo)
        mudaModo(true);
    m_cds.edit();
    if (m_configuracao.alterarFoca)
        comandoTela(kEdit, kFoco, editCodigo());
    return true;
}

void FichaCadastro::desfaz(TransactionGuard& guarda)
{
    // The error translation of the connection may have ended it already; the guard then leaves it.
    try {
        guarda.rollback();
    } catch (...) {
        // The failure that brought us here is the one to report.
    }
}

int FichaCadastro::aplicaEmTransacao(TransactionGuard& guarda, const std::function<int()>& acao)
{
    try {
        return acao();
    } catch (...) {
        desfaz(guarda);
        throw;
    }
}

void FichaCadastro::excluir()
{
    if (m_cds.isEmpty()) {
        mostraMensagem(m_configuracao.semRegistroExcluir.texto, m_configuracao.semRegistroExcluir.tipo);
        return;
    }
    if (perguntaMensagem(m_configuracao.perguntaExcluir, TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No,
                         DialogSeam::Yes) != DialogSeam::Yes)
        return;
    TransactionGuard guarda(m_conexao);
    int erros = 0;
    try {
        erros = aplicaEmTransacao(guarda, [this] {
            m_cds.deleteRecord();
            return m_cds.changeCount() > 0 ? aplicaAlteracoes(m_cds) : 0;
        });
    } catch (...) {
        recarrega(0);
        throw;
    }
    if (erros > 0) {
        explicaConflitos();
        desfaz(guarda);
        mostraMensagem(m_configuracao.erroExcluir.texto, m_configuracao.erroExcluir.tipo);
        // The refused delete must not stay pending: every later save would try it again.
        recarrega(0);
        return;
    }
    guarda.commit();
    mostraMensagem(m_configuracao.excluido.texto, m_configuracao.excluido.tipo);
}

bool FichaCadastro::confirmar()
{
    try {
        // What is still typed in an edit counts, as when the user leaves it.
        m_cds.updateRecord();
    } catch (const DataSetError& e) {
        mostraMensagem(e.text(), TipoMensagem::Erro);
        return false;
    }
    for (const Obrigatorio& o : obrigatorios()) {
        const QString texto = o.tipo == kEdit ? comandoTela(kEdit, QStringLiteral("PEGA_TEXTO"), o.controle).toString()
                                              : m_cds.field(o.campo).asString().trimmed();
        if (texto.isEmpty()) {
            mostraMensagem(o.mensagem, m_configuracao.tipoObrigatorio);
            comandoTela(o.tipo, kFoco, o.controle);
            return false;
        }
    }
    if (mudaModo)
        mudaModo(false);
    try {
        if (editando())
            m_cds.post();
    } catch (const DataSetError& e) {
        voltaAEditar();
        mostraMensagem(e.text(), TipoMensagem::Erro);
        return false;
    }

    const bool novo = !m_cds.isEmpty() && m_cds.updateStatus() == ClientDataSet::UpdateStatus::Inserted;
    qint64 codigo = m_cds.isEmpty() ? 0 : m_cds.field(QStringLiteral("CODIGO")).asInteger();
    TransactionGuard guarda(m_conexao);
    int erros = 0;
    try {
        erros = aplicaEmTransacao(guarda, [&] {
            const int recusadas = m_cds.changeCount() > 0 ? aplicaAlteracoes(m_cds) : 0;
            if (recusadas == 0 && novo)
                codigo = chaveNova();
            return recusadas;
        });
    } catch (...) {
        voltaAEditar();
        throw;
    }
    if (erros > 0) {
        explicaConflitos();
        desfaz(guarda);
        mostraMensagem(m_configuracao.erroGravar.texto, m_configuracao.erroGravar.tipo);
        voltaAEditar();
        return false;
    }
    guarda.commit();
    recarrega(codigo);
    mostraMensagem(m_configuracao.gravado.texto, m_configuracao.gravado.tipo);
    return true;
}

void FichaCadastro::explicaConflitos()
{
    for (const ClientDataSet::UpdateError& e : m_cds.updateErrors())
        if (conflitoComOutroUsuario(e.message))
            trataErroBanco(e.message);
}

qint64 FichaCadastro::chaveNova()
{
    // The insert trigger gave the row its key inside the open transaction: of the table's rows, the
    // new one is the one this transaction wrote.
    ClientDataSet escrita;
    escrita.setConnection(&m_conexao);
    escrita.setCommandText(QStringLiteral("SELECT MAX(CODIGO) FROM %1 WHERE RDB$RECORD_VERSION = CURRENT_TRANSACTION")
                               .arg(m_configuracao.tabela));
    escrita.open();
    return escrita.fieldAt(0).asInteger();
}

void FichaCadastro::voltaAEditar()
{
    if (mudaModo)
        mudaModo(true);
    if (!m_cds.isEmpty())
        m_cds.edit();
    // What was posted is still unwritten: closing the screen asks about it.
    m_alterado = true;
}

void FichaCadastro::recarrega(qint64 codigo)
{
    m_cds.close();
    m_cds.open();
    if (codigo != 0)
        m_cds.locate(QStringLiteral("CODIGO"), codigo);
}

void FichaCadastro::cancelar()
{
    if (mudaModo)
        mudaModo(false);
    if (editando())
        m_cds.cancel();
    recarrega(0);
    if (m_conexao.inTransaction())
        m_conexao.rollback();
}

bool FichaCadastro::codigoExiste(const QString& texto)
{
    // Only a whole number can be a code; anything else is unknown and never reaches the database.
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    if (!numero)
        return false;
    m_consulta.close();
    m_consulta.setParam(QStringLiteral("CODIGO"), codigo);
    m_consulta.open();
    const bool existe = !m_consulta.isEmpty();
    m_consulta.close();
    return existe;
}

void FichaCadastro::validaCodigo()
{
    const QString texto = comandoTela(kEdit, QStringLiteral("PEGA_TEXTO"), editCodigo()).toString();
    if (texto.isEmpty() || codigoExiste(texto)) {
        m_codigoRecusado.clear();
        return;
    }
    // The finder was offered for this very code and left without a choice: the user may go on to
    // the other edits, and confirmar refuses the code.
    if (texto == m_codigoRecusado)
        return;
    m_codigoRecusado = texto;
    if (m_configuracao.limpaCodigoDesconhecido && editando())
        m_cds.field(m_configuracao.campoCodigo).clear();
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("CLICK"), botaoLocalizar());
}

void FichaCadastro::escolhe(const QString& codigo)
{
    if (!editando()) {
        if (m_cds.isEmpty())
            return;
        m_cds.edit();
    }
    m_cds.field(m_configuracao.campoCodigo).setString(codigo);
}

bool FichaCadastro::podeFechar()
{
    if (!editando())
        return true;
    try {
        m_cds.updateRecord();
    } catch (const DataSetError& e) {
        mostraMensagem(e.text(), TipoMensagem::Erro);
        return false;
    }
    if (!m_alterado) {
        m_cds.cancel();
        return true;
    }
    if (perguntaMensagem(QStringLiteral("Existem alterações não salvas, deseja salvar?"), TipoMensagem::Confirmacao,
                         DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes) == DialogSeam::Yes)
        return confirmar();
    cancelar();
    return true;
}
