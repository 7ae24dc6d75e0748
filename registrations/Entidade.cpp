#include "registrations/Entidade.h"

#include "app/ErrosBanco.h"
#include "app/TratadorExcecoes.h"
#include "platform/ComandoTela.h"
#include "platform/FbDatabase.h"
#include "platform/SqlConnection.h"
#include "registrations/Cadastro.h"

namespace {

const ComandoTela::Pares kPares = {QStringLiteral("BOTAO:RENOMEIA"), QStringLiteral("BOTAO:HABILITA"),
                                   QStringLiteral("BOTAO:CLICK"),    QStringLiteral("BOTAO:PEGA_ENABLED"),
                                   QStringLiteral("GRID:OPTIONS"),   QStringLiteral("GRID:FOCO")};

} // namespace

Entidade::Entidade(SqlConnection& conexao) : m_conexao(conexao)
{
    aplicaAlteracoes = [](ClientDataSet& cds) { return cds.applyUpdates(-1); };
    m_cdsEntidade.setConnection(&m_conexao);
    m_cdsEntidade.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY NOME ASCENDING"));
    m_cdsEntidade.setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
    m_cdsEntidade.addField(QStringLiteral("NOME"), FieldType::String, 80, true);
    m_cdsEntidade.addField(QStringLiteral("COD_JUV"), FieldType::String, 10);
    m_cdsEntidade.addField(QStringLiteral("NOME_ADMIN1"), FieldType::String, 40);
    m_cdsEntidade.addField(QStringLiteral("NOME_ADMIN2"), FieldType::String, 40);
    m_cdsEntidade.addField(QStringLiteral("CPF_ADMIN1"), FieldType::String, 14);
    m_cdsEntidade.addField(QStringLiteral("CPF_ADMIN2"), FieldType::String, 14);
    m_cdsEntidade.addField(QStringLiteral("CODJUVYK"), FieldType::Int32);
    m_cdsEntidade.addField(QStringLiteral("CPF_GESTOR"), FieldType::String, 14);
    m_cdsEntidade.addField(QStringLiteral("NOME_GESTOR"), FieldType::String, 40);
    m_cdsEntidade.addListener(this);
    Cadastro::recusaTextosInvalidos(m_cdsEntidade);
}

Entidade::~Entidade()
{
    m_cdsEntidade.removeListener(this);
}

QVariant Entidade::comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor)
{
    QVariant retorno;
    ComandoTela::executa(kPares, tipo, comando, retorno, valor, controle);
    return retorno;
}

void Entidade::show()
{
    m_cdsEntidade.close();
    m_cdsEntidade.open();
}

void Entidade::editar()
{
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("RENOMEIA"), tela.m_fechar, QStringLiteral("Cancela&r"));
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.alterar, false);
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.confirmar, true);
    m_cdsEntidade.edit();
    comandoTela(QStringLiteral("GRID"), QStringLiteral("FOCO"), tela.dbGrid1);
    comandoTela(QStringLiteral("GRID"), QStringLiteral("OPTIONS"), tela.dbGrid1, 1);
}

void Entidade::ativaGatilho(bool ativo)
{
    // Committed at once, each in a transaction of its own, outside the one that writes the rows.
    m_conexao.database().executeImmediate(
        ativo ? QStringLiteral("ALTER TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE ACTIVE")
              : QStringLiteral("ALTER TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE INACTIVE"));
}

bool Entidade::gravar()
{
    // A value typed that the cell refuses (a text the database cannot store, a code that is no whole
    // number) is explained and nothing is written.
    if (!Cadastro::posta(m_cdsEntidade))
        return false;
    ativaGatilho(false);
    bool gravou = false;
    try {
        gravou = Cadastro::grava(
            m_conexao, m_cdsEntidade, aplicaAlteracoes,
            [this](const ClientDataSet::UpdateError& erro) { cdsEntidadeReconcileError(erro); },
            [this] { comandoTela(QStringLiteral("BOTAO"), QStringLiteral("CLICK"), tela.m_fechar); });
    } catch (...) {
        // The trigger comes back on whatever failed; a failure to do so is shown as well.
        try {
            ativaGatilho(true);
        } catch (...) {
            appException(std::current_exception());
        }
        throw;
    }
    ativaGatilho(true);
    return gravou;
}

bool Entidade::m_fechar()
{
    m_cdsEntidade.close();
    m_cdsEntidade.open();
    if (comandoTela(QStringLiteral("BOTAO"), QStringLiteral("PEGA_ENABLED"), tela.alterar).toBool())
        return true;
    if (m_conexao.inTransaction())
        m_conexao.rollback();
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("RENOMEIA"), tela.m_fechar, QStringLiteral("Fecha&r"));
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.alterar, true);
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.confirmar, false);
    comandoTela(QStringLiteral("GRID"), QStringLiteral("OPTIONS"), tela.dbGrid1, 2);
    return false;
}

bool Entidade::fechaJanela()
{
    return Cadastro::podeFechar(m_cdsEntidade, [this] { return gravar(); });
}

void Entidade::cdsEntidadeAfterInsert()
{
    m_cdsEntidade.cancel();
}

void Entidade::stateChanged()
{
    if (m_cdsEntidade.state() == ClientDataSet::State::Insert)
        cdsEntidadeAfterInsert();
}

void Entidade::cdsEntidadeReconcileError(const ClientDataSet::UpdateError& erro)
{
    trataErroBanco(erro.message);
}
