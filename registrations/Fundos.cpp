/*
 * Lets the user edit the court code of existing funds and writes the changes together. alterar
 * switches the buttons and puts the current row into edit state; confirmar posts that row, writes
 * the change log and, on success, clicks the screen's close button. cancelar drops the edit and
 * reads the list again. Closing goes through Cadastro::podeFechar, which is handed confirmar as
 * its way to save.
 */
#include "registrations/Fundos.h"

#include "platform/ComandoTela.h"
#include "platform/SqlConnection.h"
#include "registrations/Cadastro.h"

namespace {

const ComandoTela::Pares kPares = {QStringLiteral("BOTAO:RENOMEIA"), QStringLiteral("BOTAO:HABILITA"),
                                   QStringLiteral("BOTAO:CLICK"),    QStringLiteral("BOTAO:PEGA_ENABLED"),
                                   QStringLiteral("GRID:OPTIONS"),   QStringLiteral("GRID:FOCO")};

bool editando(const ClientDataSet& cds)
{
    return cds.state() == ClientDataSet::State::Edit || cds.state() == ClientDataSet::State::Insert;
}

} // namespace

Fundos::Fundos(SqlConnection& conexao) : m_conexao(conexao)
{
    // Set in the constructor so that confirmar has a working function to pass on; a replacement
    // must also return the count of refused rows.
    aplicaAlteracoes = [](ClientDataSet& cds) { return cds.applyUpdates(-1); };
    m_cdsFundos.setConnection(&m_conexao);
    m_cdsFundos.setCommandText(QStringLiteral("SELECT * FROM CADFUNDO ORDER BY NOMEFUNDO ASCENDING"));
    // Every column as read goes into the search for the row, so a fund that another user changed
    // since the read no longer matches.
    m_cdsFundos.setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
    m_cdsFundos.addField(QStringLiteral("FUNDO"), FieldType::Int32, 0, true);
    m_cdsFundos.addField(QStringLiteral("NOMEABREVIADO"), FieldType::String, 60);
    m_cdsFundos.addField(QStringLiteral("NOMEFUNDO"), FieldType::String, 120);
    m_cdsFundos.addField(QStringLiteral("CGC"), FieldType::String, 20);
    m_cdsFundos.addField(QStringLiteral("ENDERECO"), FieldType::String, 80);
    m_cdsFundos.addField(QStringLiteral("BAIRRO"), FieldType::String, 60);
    m_cdsFundos.addField(QStringLiteral("CEP"), FieldType::String, 10);
    m_cdsFundos.addField(QStringLiteral("COD_JUV"), FieldType::String, 15);
    Cadastro::recusaTextosInvalidos(m_cdsFundos);
}

QVariant Fundos::comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor)
{
    // Stays an invalid QVariant unless the command fills it; the callers in this module ignore the
    // result.
    QVariant retorno;
    ComandoTela::executa(kPares, tipo, comando, retorno, valor, controle);
    return retorno;
}

void Fundos::show()
{
    // Closing first makes open run the query again instead of keeping the rows already loaded.
    m_cdsFundos.close();
    m_cdsFundos.open();
}

void Fundos::alterar()
{
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.alterar, false);
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.confirmar, true);
    // Editing an empty list would add a fund without its key, which could never be written.
    if (!m_cdsFundos.isEmpty())
        m_cdsFundos.edit();
    comandoTela(QStringLiteral("GRID"), QStringLiteral("FOCO"), tela.dbGrid1);
    comandoTela(QStringLiteral("GRID"), QStringLiteral("OPTIONS"), tela.dbGrid1, 1);
}

bool Fundos::confirmar()
{
    // The row being edited must be posted first to be among the changes written; if it is refused,
    // nothing is sent to the database.
    if (!Cadastro::posta(m_cdsFundos))
        return false;
    return Cadastro::grava(m_conexao, m_cdsFundos, aplicaAlteracoes, {},
                           [this] { comandoTela(QStringLiteral("BOTAO"), QStringLiteral("CLICK"), tela.m_fechar); });
}

void Fundos::cancelar()
{
    // Only a row in Edit or Insert state has something to cancel; rows already posted but not
    // written are dropped by the close and open that follow.
    if (editando(m_cdsFundos))
        m_cdsFundos.cancel();
    m_cdsFundos.close();
    m_cdsFundos.open();
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.alterar, true);
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.confirmar, false);
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), tela.cancelar, false);
    comandoTela(QStringLiteral("GRID"), QStringLiteral("OPTIONS"), tela.dbGrid1, 2);
}

bool Fundos::m_fechar()
{
    return Cadastro::podeFechar(m_cdsFundos, [this] { return confirmar(); });
}
