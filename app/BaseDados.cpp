#include "app/BaseDados.h"

#include "app/EConvertError.h"
#include "app/classe_cadcli.h"
#include "app/funcoes.h"
#include "app/uAppException.h"
#include "platform/DialogSeam.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/IniFile.h"

TDM* DM = nullptr;
int AnoExercicio = 0;
QString EmpresaAtual;
QString EstadoAtual;
QString UsuarioAtual;
bool BaseAnteriorExiste = false;
FbTransaction* TransacaoDBX = nullptr;

namespace {

void ReconectaDM()
{
    if (DM)
        DM->ReconectaSePerdida();
}

} // namespace

TDM::TDM(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM"));
    DM = this;
    Conexao.BeforeConnect = [this] { ConexaoBeforeConnect(); };
    Conexao.BeforeDisconnect = [this] {
        if (m_transacao && m_transacao->isActive()) {
            try {
                m_transacao->rollback();
            } catch (const FbError&) {
            }
        }
        m_transacao.reset();
    };
    ConexaoAnt.BeforeConnect = [this] { ConexaoAntBeforeConnect(); };
    RegistraReconexao(&ReconectaDM);
    DataModuleCreate();
}

TDM::~TDM()
{
    delete CadCli;
    CadCli = nullptr;
    Conexao.Close();
    ConexaoAnt.Close();
    ConexaoPCASP.Close();
    if (DM == this) {
        DM = nullptr;
        RegistraReconexao(nullptr);
    }
}

void TDM::DataModuleCreate()
{
    delete CadCli;
    CadCli = nullptr;
    // The connection is closed now, so the accessor loads nothing until start-up refreshes it.
    CadCli = new TCadCli(&Conexao, -1);
}

void TDM::ConexaoBeforeConnect()
{
    const IniFile ini(IniFile::findNoCase(PastaINI(QStringLiteral("BRUX.INI"), false), QStringLiteral("Brux.ini")));
    const QString ano = ini.readString(QStringLiteral("BRUX"), QStringLiteral("ano"));
    const QString dll = ini.readString(QStringLiteral("BRUX"), QStringLiteral("DLL"));
    MEXER = ano;
    const QString arquivo = QStringLiteral("BRUX") + ano + QStringLiteral(".FDB");
    if (!BaseDadosExiste(arquivo, QStringLiteral("D"))) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("Erro na Base de Dados");
        m.text = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
        m.icon = DialogSeam::Critical;
        m.buttons = DialogSeam::Ok;
        DialogSeam::current().message(m);
        SolicitaTerminacao();
    }
    Conexao.Database = RetornaCaminho(QStringLiteral("B")) + arquivo;
    Conexao.VendorLib = dll.isEmpty() ? QStringLiteral("gds32.DLL") : dll;
}

void TDM::ConexaoAntBeforeConnect()
{
    // Conexao stays as it is: the previous year is read in the middle of the current year's work.
    const IniFile ini(IniFile::findNoCase(PastaINI(QStringLiteral("BRUX.INI"), false), QStringLiteral("Brux.ini")));
    const QString ano = ini.readString(QStringLiteral("BRUX"), QStringLiteral("ano"), QStringLiteral("2007"));
    const QString dll = ini.readString(QStringLiteral("BRUX"), QStringLiteral("DLL"));
    ConexaoAnt.VendorLib = dll.isEmpty() ? QStringLiteral("FBCLIENT.DLL") : dll;
    bool ok = false;
    const int anoNum = ano.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QLatin1Char('\'') + ano + QLatin1String("' is not a valid integer value"));
    ConexaoAnt.Database = RetornaCaminho(QStringLiteral("BA")) + QStringLiteral("BRUX") + QString::number(anoNum - 1) +
                          QStringLiteral(".FDB");
}

FbTransaction& TDM::Transacao()
{
    FbDatabase& banco = Conexao.banco();
    if (!m_transacao) {
        FbTransactionOptions o;
        o.isolation = FbTransactionOptions::ReadCommitted;
        o.wait = true;
        m_transacao = std::make_unique<FbTransaction>(banco, o);
    }
    return *m_transacao;
}

bool TDM::TransacaoAberta() const
{
    return (m_transacao && m_transacao->isActive()) || (TransacaoDBX && TransacaoDBX->isActive());
}

void TDM::DesfazTransacoes()
{
    for (FbTransaction* tr : {m_transacao.get(), TransacaoDBX}) {
        if (tr && tr->isActive()) {
            try {
                tr->rollback();
            } catch (const FbError&) {
                // The transaction died with its connection.
            }
        }
    }
}

bool TDM::ReconectaSePerdida()
{
    if (!Conexao.Connected() || TransacaoAberta())
        return false;
    try {
        FbTransaction tr(Conexao.banco());
        tr.start();
        FbStatement st(tr, QStringLiteral("select 1 from rdb$database"));
        st.execute();
        st.fetch();
        st.close();
        tr.commit();
        return false; // it answers: nothing was lost
    } catch (const FbError&) {
    }
    Conexao.Close();
    try {
        Conexao.Open();
    } catch (...) {
        // Still unreachable; the next use tries again and reports it.
        return false;
    }
    return true;
}
