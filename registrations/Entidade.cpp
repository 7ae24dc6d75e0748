#include "registrations/Entidade.h"

#include "app/ErroExplicado.h"
#include "app/ErrosBanco.h"
#include "app/TrataErros.h"
#include "platform/ComandoTela.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "registrations/Cadastro.h"

namespace {

const QString kGatilho = QStringLiteral("TU_TABEMPRESA_BLOQUEIO_ENTIDADE");
const QString kAvisoReligado =
    QStringLiteral("O gatilho %1, que protege as entidades contra alterações, estava desligado nesta base de "
                   "dados e foi religado para gravar. Se ele foi desligado de propósito, avise o administrador.");

// The variable of the screen's own transaction that the lock lets through. It ends with that
// transaction, so nobody else ever writes unchecked, whether the screen commits, rolls back, waits
// on a row another desk holds or its program dies.
const char kPasse[] = "GRAVACAO_TELA_ENTIDADE";

// The lock as databases made before the screen passed it hold it, and as it is brought up to date.
const char kCorpoAntigo[] = "AS BEGIN IF (RDB$GET_CONTEXT('USER_SESSION', 'BLOQUEIO_ENTIDADE') = 'S') THEN "
                            "EXCEPTION E_BLOQUEIO_ENTIDADE; END";
const char kCorpoAtual[] = "AS BEGIN IF (RDB$GET_CONTEXT('USER_SESSION', 'BLOQUEIO_ENTIDADE') = 'S' "
                           "AND RDB$GET_CONTEXT('USER_TRANSACTION', 'GRAVACAO_TELA_ENTIDADE') IS DISTINCT FROM 'S') "
                           "THEN EXCEPTION E_BLOQUEIO_ENTIDADE; END";

// The text of a trigger with its blanks and letter case left out, to tell one body from another.
QString semBrancos(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!c.isSpace())
            r += c.toUpper();
    return r;
}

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

void Entidade::confereGatilho()
{
    FbDatabase& db = m_conexao.database();
    bool existe = false;
    bool inativo = false;
    QString fonte;
    {
        TransactionGuard tr(db, TransactionGuard::readCommitted());
        FbStatement st(tr, QStringLiteral("SELECT RDB$TRIGGER_SOURCE, RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                                          "WHERE RDB$TRIGGER_NAME = ?"));
        st.execute({kGatilho});
        if (st.fetch()) {
            existe = true;
            fonte = st.value(0).toString();
            inativo = st.value(1).toInt() != 0;
        }
        st.close();
        tr.commit();
    }
    if (!existe)
        throw ErroExplicado(QStringLiteral("A base de dados não tem o gatilho %1, que protege as entidades. "
                                           "Nada foi gravado.")
                                .arg(kGatilho));
    if (fonte.contains(QLatin1String(kPasse))) {
        // Off: left so by an earlier version of the program that stopped in the middle of a save, or
        // switched off by an administrator. A save always leaves the lock on, so it is switched on
        // again, and said so: an administrator's choice is never undone silently.
        if (inativo) {
            db.executeImmediate(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(kGatilho));
            avisaReligado();
        }
        return;
    }
    if (semBrancos(fonte) == semBrancos(QLatin1String(kCorpoAntigo))) {
        // An older database: its lock learns to let the screen's transaction through, active from now
        // on, however an earlier version's save left it (and said so when it was off).
        db.executeImmediate(
            QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR TABEMPRESA ACTIVE BEFORE UPDATE POSITION 0 ").arg(kGatilho) +
            QLatin1String(kCorpoAtual));
        if (inativo)
            avisaReligado();
        return;
    }
    // A rule this program does not know: passing it would mean switching it off for everyone.
    throw ErroExplicado(QStringLiteral("O gatilho %1 desta base de dados não deixa passar as gravações desta tela, "
                                       "e desligá-lo desprotegeria as entidades para todos os usuários. "
                                       "Nada foi gravado: atualize a estrutura da base de dados.")
                            .arg(kGatilho));
}

void Entidade::avisaReligado()
{
    registraLog(QStringLiteral("O gatilho %1 estava desligado na base de dados %2 e foi religado pela gravação "
                               "do cadastro de entidades.")
                    .arg(kGatilho, m_conexao.database().location()));
    mostraMensagem(kAvisoReligado.arg(kGatilho), TipoMensagem::Aviso);
}

void Entidade::passaBloqueio()
{
    FbStatement st(*m_conexao.transaction(),
                   QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', '%1', 'S') FROM RDB$DATABASE")
                       .arg(QLatin1String(kPasse)));
    st.execute();
    st.fetch();
    st.close();
}

bool Entidade::gravar()
{
    // A value typed that the cell refuses (a text the database cannot store, a code that is no whole
    // number) is explained and nothing is written.
    if (!Cadastro::posta(m_cdsEntidade))
        return false;
    confereGatilho();
    return Cadastro::grava(
        m_conexao, m_cdsEntidade,
        [this](ClientDataSet& cds) {
            passaBloqueio();
            return aplicaAlteracoes(cds);
        },
        [this](const ClientDataSet::UpdateError& erro) { cdsEntidadeReconcileError(erro); },
        [this] { comandoTela(QStringLiteral("BOTAO"), QStringLiteral("CLICK"), tela.m_fechar); });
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
