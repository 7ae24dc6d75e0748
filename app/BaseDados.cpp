/*
 * Owns the program's database connections and the shared datasets on them, and holds the global
 * session values. The TDM constructor wires everything up without opening a connection; hooks fill
 * in the location and parameters just before Conexao or ConexaoAnt connects, taking the year from
 * the BRUX ini file. One column table produces both the client field declarations and the client
 * SELECT, which keeps the two in step. TransacaoAberta, DesfazTransacoes and ReconectaSePerdida
 * look after open work and lost connections, and the destructor closes datasets before
 * connections.
 */
#include "app/BaseDados.h"

#include "app/EConvertError.h"
#include "app/classe_cadcli.h"
#include "app/uAppException.h"
#include "platform/DataSetError.h"
#include "platform/DialogSeam.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/IniFile.h"

#include <QStringList>

// Set by the TDM constructor and cleared by its destructor; code that may run outside that span
// has to test it for null, as ReconectaDM does.
TDM* DM = nullptr;
int AnoExercicio = 0;
QString EmpresaAtual;
QString EstadoAtual;
QString UsuarioAtual;
bool BaseAnteriorExiste = false;
FbTransactionOptions Transacao;
// May be null, so TransacaoAberta and DesfazTransacoes test the pointer before asking whether the
// transaction is active.
FbTransaction* TransacaoDBX = nullptr;

namespace {

// One client column. A row added to CamposCliente reaches the declared fields and the SELECT
// together, so the column must exist in CADCLI, or be handled in DeTabEmpresa.
struct Campo
{
    const char* nome;
    FieldType tipo;
    int tamanho;
    // Defaults to false; only CGC and BAIXAEMP_EMPENHAR set it.
    bool obrigatorio = false;
};

// The CADCLI columns the program knows, in their order, with the three TABEMPRESA columns of the
// client dataset (ENTIDADENOME, ENDERECO, BAIRRO) among them.
const Campo CamposCliente[] = {
    {"CGC", FieldType::String, 18, true},
    {"CLNT1", FieldType::String, 80},
    {"CLNT2", FieldType::String, 70},
    {"CLNT3", FieldType::String, 80},
    {"CID", FieldType::String, 30},
    {"ENDERE", FieldType::String, 200},
    {"MEXER", FieldType::String, 4},
    {"CADAUT", FieldType::String, 1},
    {"EMPREQ", FieldType::String, 1},
    {"PRE", FieldType::String, 30},
    {"PREN", FieldType::String, 30},
    {"DFI", FieldType::String, 30},
    {"DFIN", FieldType::String, 30},
    {"TES", FieldType::String, 30},
    {"TESN", FieldType::String, 30},
    {"CON", FieldType::String, 30},
    {"CONN", FieldType::String, 30},
    {"ODE", FieldType::String, 30},
    {"ODEN", FieldType::String, 30},
    {"ALM", FieldType::String, 30},
    {"ALMN", FieldType::String, 30},
    {"SEC", FieldType::String, 30},
    {"SECN", FieldType::String, 30},
    {"PES", FieldType::String, 30},
    {"PESN", FieldType::String, 30},
    {"LAN", FieldType::String, 30},
    {"LANN", FieldType::String, 30},
    {"TIMB", FieldType::String, 1},
    {"VIEM", FieldType::Int16, 0},
    {"TIPIMP", FieldType::String, 2},
    {"TAFO", FieldType::Int16, 0},
    {"MFIO", FieldType::Int16, 0},
    {"MVM", FieldType::Float, 0},
    {"SEN", FieldType::String, 3},
    {"DTMOE", FieldType::DateTime, 0},
    {"CORZER", FieldType::String, 1},
    {"NOVVEL", FieldType::Int16, 0},
    {"AUTORIZN", FieldType::String, 30},
    {"AUTORIZC", FieldType::String, 30},
    {"CONTABN", FieldType::String, 30},
    {"CONTABC", FieldType::String, 30},
    {"DEPEDU", FieldType::Float, 0},
    {"VALIDO", FieldType::String, 10},
    {"PRINTEMP", FieldType::String, 1},
    {"RECMAT", FieldType::String, 1},
    {"FORNEC", FieldType::String, 1},
    {"PROC", FieldType::String, 1},
    {"ALTANTER", FieldType::String, 1},
    {"EST", FieldType::String, 2},
    {"ESTADO", FieldType::String, 25},
    {"CHAVE", FieldType::String, 30},
    {"ALMOXARIFE", FieldType::String, 1},
    {"ORCAMENTO", FieldType::String, 10},
    {"EMPPADRAO", FieldType::String, 30},
    {"SUBPADRAO", FieldType::String, 30},
    {"SEN0", FieldType::String, 1},
    {"ALMOLIC", FieldType::String, 1},
    {"ALMOEMP", FieldType::String, 1},
    {"SEN2", FieldType::String, 1},
    {"RESTO", FieldType::String, 1},
    {"RODAPE", FieldType::String, 160},
    {"ULTEMPGERLICIT", FieldType::Int32, 0},
    {"CPFPRE", FieldType::String, 25},
    {"CPFCON", FieldType::String, 25},
    {"BLOQUEIO", FieldType::Date, 0},
    {"RESERVA", FieldType::String, 1},
    {"CONTROLE_RESERVA", FieldType::String, 1},
    {"DOTACAO_RESERVA", FieldType::String, 1},
    {"ALMOLICBLOQ", FieldType::String, 1},
    {"ALMOFICEMP", FieldType::String, 1},
    {"ALMODESDOBRO", FieldType::String, 1},
    {"EMPRESA", FieldType::Int32, 0},
    {"BAIXA", FieldType::String, 1},
    {"ESTOQUE_SETOR", FieldType::String, 1},
    {"ANULAREPNUM", FieldType::String, 1},
    {"LIQUIDACAO", FieldType::String, 1},
    {"BLOQUEIOC", FieldType::Date, 0},
    {"BLOQUEIOP", FieldType::Date, 0},
    {"ORDIMP", FieldType::String, 1},
    {"ORDCRE", FieldType::String, 1},
    {"ATU_CHAVE", FieldType::String, 1},
    {"ENTIDADENOME", FieldType::String, 80},
    {"ENDERECO", FieldType::String, 60},
    {"BAIRRO", FieldType::String, 60},
    {"ALMOFICLIC", FieldType::String, 1},
    {"ALMODESDOBROLIC", FieldType::String, 1},
    {"BLOQUEIO_CONDIA", FieldType::Date, 0},
    {"DIGITO_EMP", FieldType::String, 1},
    {"TRAVA", FieldType::Date, 0},
    {"PRITEMEMP", FieldType::String, 1},
    {"DESDOBRO_EMPENHO", FieldType::String, 1},
    {"TRAVADIARIO", FieldType::Date, 0},
    {"PGVINCODIGO", FieldType::String, 1},
    {"LIQEMP", FieldType::String, 1},
    {"PRINT_REC", FieldType::String, 1},
    {"EMP_DIG", FieldType::String, 1},
    {"DATA_EMPLIQ", FieldType::String, 1},
    {"BAIXA_EXTRA", FieldType::String, 1},
    {"FCUSTO", FieldType::String, 1},
    {"LIQPADRAO", FieldType::String, 30},
    {"TRAVAFINAL", FieldType::Date, 0},
    {"ALMLIQENTRADA", FieldType::String, 1},
    {"N_VER_INCONS", FieldType::String, 1},
    {"PGTO_SEM_SALDO", FieldType::String, 1},
    {"PLANO_PADRAO", FieldType::String, 1},
    {"FORMATO_EMP", FieldType::String, 1},
    {"COD_MUNIC", FieldType::Int32, 0},
    {"CARREGA_XML", FieldType::String, 1},
    {"BLOQBANCO", FieldType::String, 1},
    {"BLOQNOME", FieldType::String, 40},
    {"BLOQMSG", FieldType::String, 256},
    {"SUPLEMENTA_NO_EMP", FieldType::String, 1},
    {"INCORPA_EMP", FieldType::String, 1},
    {"CODBARRASREC", FieldType::String, 1},
    {"CONVRECEBIMENTO", FieldType::String, 0},
    {"PEDIDO_EMP", FieldType::String, 1},
    {"CODIF_REC", FieldType::String, 1},
    {"DATAHORAREL", FieldType::String, 1},
    {"VINC_EMPENHO", FieldType::String, 1},
    {"DTANT_EMP", FieldType::String, 1},
    {"IMPTRANSF", FieldType::String, 1},
    {"IMPORTAITEM", FieldType::String, 1},
    {"OBRIG_DIARIA_LIQ", FieldType::String, 1},
    {"CEP", FieldType::String, 10},
    {"PERM_LIQUIDAR_NOTA_EMPENHO_DIF", FieldType::String, 1},
    {"CONTAJUV", FieldType::String, 1},
    {"BAIXAEMP_SALDOFICHAEXTRA", FieldType::String, 1},
    {"BAIXAEMP_QTDE_AD", FieldType::Int32, 0},
    {"BAIXAEMP_PERM_AD", FieldType::String, 1},
    {"DTEMP_MENOR_DTPEDIDO", FieldType::String, 1},
    {"SIA_GERA_GUIA", FieldType::String, 1},
    {"SIA_CONSULTA", FieldType::String, 1},
    {"CONCAUTO", FieldType::String, 1},
    {"HABITANTES", FieldType::Int32, 0},
    {"CIDADE_IBGE", FieldType::String, 7},
    {"LICNAOENT", FieldType::String, 1},
    {"TRANSP_WEB", FieldType::String, 1},
    {"BAIXAEMP_EMPENHAR", FieldType::String, 1, true},
};

// Tells which names in CamposCliente come from the joined table. DeclaraCampos and SelectCliente
// both rely on it, so a new TABEMPRESA column has to be added here too.
bool DeTabEmpresa(const QString& nome)
{
    return nome == QLatin1String("ENTIDADENOME") || nome == QLatin1String("ENDERECO") ||
           nome == QLatin1String("BAIRRO");
}

// Without comTabEmpresa the three joined columns are skipped, because a plain select on cadcli
// does not return them.
void DeclaraCampos(ClientDataSet& ds, bool comTabEmpresa)
{
    for (const Campo& c : CamposCliente)
        if (comTabEmpresa || !DeTabEmpresa(QLatin1String(c.nome)))
            ds.addField(QLatin1String(c.nome), c.tipo, c.tamanho, c.obrigatorio);
}

// Builds the list in table order, giving CADCLI.CGC, CADCLI.CLNT1 and so on. Both tables are named
// in front of their columns, which keeps a name found in both from being ambiguous. The left join
// keeps a client whose EMPRESA has no TABEMPRESA row; its three joined columns are then null.
QString SelectCliente()
{
    QStringList colunas;
    for (const Campo& c : CamposCliente) {
        const QString nome = QLatin1String(c.nome);
        // Has to come before the DeTabEmpresa test, which also accepts this name and would ask for
        // TABEMPRESA.ENTIDADENOME instead of NOME under an alias.
        if (nome == QLatin1String("ENTIDADENOME"))
            colunas << QStringLiteral("TABEMPRESA.NOME AS ENTIDADENOME");
        else if (DeTabEmpresa(nome))
            colunas << QStringLiteral("TABEMPRESA.") + nome;
        else
            colunas << QStringLiteral("CADCLI.") + nome;
    }
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM CADCLI LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA=CADCLI.EMPRESA");
}

// Address, then the registration number laid out NN.NNN.NNN/NNNN-NN from the digits of CGC.
const char* const SelectCabRel =
    "SELECT  A.*, "
    "A.ENDERE || '  -  CNPJ: ' || "
    "SUBSTRING(REPLACE(A.CGC, '.', '') FROM 1 FOR 2) || '.' || "
    "SUBSTRING(REPLACE(A.CGC, '.', '') FROM 3 FOR 3) || '.' || "
    "SUBSTRING(REPLACE(A.CGC, '.', '') FROM 6 FOR 3) || '/' || "
    "SUBSTRING(REPLACE(REPLACE(REPLACE(A.CGC, '.', ''), '/', ''), '-', '') FROM 9 FOR 4) || '-' || "
    "SUBSTRING(REPLACE(REPLACE(REPLACE(A.CGC, '.', ''), '/', ''), '-', '') FROM 13 FOR 2) AS END_CGC, "
    "'Orçamento Programa     -     Exercício de  ' || A.MEXER AS ANO "
    "FROM CADCLI A";

// A free function, so that it can be registered as a plain callback; it does nothing while no data
// module exists.
void ReconectaDM()
{
    if (DM)
        DM->ReconectaSePerdida();
}

// Opens the ini file anew on each call, so a changed year is seen at the next connect. The file
// name is matched whatever its letter case, and padrao is the value for a missing key.
QString LeBrux(const QString& chave, const QString& padrao)
{
    const IniFile ini(IniFile::findNoCase(PastaINI(QStringLiteral("BRUX.INI"), false), QStringLiteral("Brux.ini")));
    return ini.readString(QStringLiteral("BRUX"), chave, padrao);
}

} // namespace

TDM::TDM(QObject* owner) : QObject(owner), Store(Conexao, &ConexaoAnt)
{
    setObjectName(QStringLiteral("DM"));
    DM = this;
    // The hooks work out the location at connect time, not now, so each later open uses the year
    // that is then in the ini file.
    Conexao.setBeforeConnect([this](SqlConnection&) { ConexaoBeforeConnect(); });
    ConexaoAnt.setBeforeConnect([this](SqlConnection&) { ConexaoAntBeforeConnect(); });
    // This connection gets no hook here; its parameters are set once, at construction.
    ConexaoPCASP.setConnectParams(ParametrosConexao());

    CdsAux.setConnection(&Conexao);
    CdsAuxAnt.setConnection(&ConexaoAnt);
    CdsAuxiliar.setConnection(&Conexao);
    cdsClasse.setConnection(&Conexao);

    qrCliente.setConnection(&Conexao);
    qrCliente.setCommandText(QStringLiteral("select * from cadcli"));
    // Declares the CADCLI columns only, to match the select on that single table.
    DeclaraCampos(qrCliente, false);

    cdscliente.setConnection(&Conexao);
    cdscliente.setCommandText(SelectCliente());
    cdscliente.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    // The SELECT joins two tables, so the one that receives updates must be named. Rows are found
    // by CGC alone, which means a change made meanwhile to another column does not block the
    // update.
    cdscliente.setUpdateTableName(QStringLiteral("CADCLI"));
    cdscliente.setKeyFields(QStringLiteral("CGC"));
    DeclaraCampos(cdscliente, true);

    cdsCabRel.setConnection(&Conexao);
    // For a CGC of 12.345.678/0001-95 the first three pieces need only the dots removed:
    // 12345678/0001-95 gives 12, 345 and 678. The last two also drop the slash and the dash, since
    // positions 9 and 13 of 12345678000195 give 0001 and 95.
    cdsCabRel.setCommandText(QString::fromUtf8(SelectCabRel));
    cdsCabRel.setUpdateTableName(QStringLiteral("CADCLI"));
    cdsCabRel.setKeyFields(QStringLiteral("CGC"));
    cdsCabRel.addField(QStringLiteral("END_CGC"), FieldType::String, 234);
    cdsCabRel.addField(QStringLiteral("ANO"), FieldType::String, 47);
    // FONTE_REL and PORTARIA_REL are not in the SELECT, so they are declared as calculated fields
    // and not as columns to read.
    cdsCabRel.addCalculatedField(QStringLiteral("FONTE_REL"), FieldType::String, 256);
    cdsCabRel.addCalculatedField(QStringLiteral("PORTARIA_REL"), FieldType::String, 60);

    CDSATIVO.addField(QStringLiteral("BALCO"), FieldType::String, 21);
    CDSATIVO.addField(QStringLiteral("NOME2"), FieldType::String, 60);
    CDSATIVO.addField(QStringLiteral("N1"), FieldType::String, 13);
    CDSATIVO.addField(QStringLiteral("NOME1"), FieldType::String, 60);
    CDSATIVO.addField(QStringLiteral("INICIO"), FieldType::Float, 0, true);
    for (const char* nome : {"CREDI", "DEBIT", "SALDO", "CANCELAMENTO"})
        CDSATIVO.addField(QLatin1String(nome), FieldType::Currency);

    Store.setErrorTranslator([](const DataSetError& e) { return TextoErroBanco(e.text()); });
    // The callback reaches the module through DM, which was set above; the destructor takes the
    // registration back.
    RegistraReconexao(&ReconectaDM);
    DataModuleCreate();
}

// Frees things in order of dependence: the CADCLI accessor built on Conexao, then the datasets,
// then the connections they read through.
TDM::~TDM()
{
    delete CadCli;
    CadCli = nullptr;
    for (ClientDataSet* ds : {&CdsAux, &CdsAuxAnt, &CdsAuxiliar, &cdsClasse, &qrCliente, &cdscliente, &cdsCabRel})
        ds->close();
    for (SqlConnection* c : {&Conexao, &ConexaoAnt, &ConexaoPCASP}) {
        // Each close has its own try, so one dead connection does not keep the others from being
        // closed, and no FbError leaves the destructor.
        try {
            c->close();
        } catch (const FbError&) {
            // A connection lost on the way out.
        }
    }
    // If another TDM was created later, DM points to that one, and its pointer and reconnect
    // callback must stay in place.
    if (DM == this) {
        DM = nullptr;
        RegistraReconexao(nullptr);
    }
}

// Replaces the accessor, so calling it again does not leak the old one. The pointer is nulled
// before the new object is built, which leaves null and not a dangling address if that
// construction throws.
void TDM::DataModuleCreate()
{
    delete CadCli;
    CadCli = nullptr;
    // The connection is closed now, so the accessor loads nothing until start-up refreshes it.
    CadCli = new TCadCli(&Conexao, -1);
}

// Runs before each connect of Conexao. The year is used as text: 2021 gives BRUX2021.FDB. It is
// also kept in MEXER.
void TDM::ConexaoBeforeConnect()
{
    // The client library named by [BRUX] DLL has no meaning here: libfbclient serves every location.
    const QString ano = LeBrux(QStringLiteral("ano"), QString());
    MEXER = ano;
    const QString arquivo = QStringLiteral("BRUX") + ano + QStringLiteral(".FDB");
    // Checked before connecting, so that a missing file gives the user a clear message, shown
    // before the program is asked to end.
    if (!BaseDadosExiste(arquivo, QStringLiteral("D"))) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("Erro na Base de Dados");
        m.text = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
        m.icon = DialogSeam::Critical;
        m.buttons = DialogSeam::Ok;
        DialogSeam::current().message(m);
        SolicitaTerminacao();
    }
    Conexao.setLocation(RetornaCaminho(QStringLiteral("B")) + arquivo);
    Conexao.setConnectParams(ParametrosConexao());
}

// Points ConexaoAnt at the database one year earlier: 2020 in the ini file gives BRUX2019.FDB, and
// a missing key falls back to 2007, so BRUX2006.FDB. Unlike the hook of Conexao, it needs the year
// as a number to subtract from.
void TDM::ConexaoAntBeforeConnect()
{
    // Conexao stays as it is: the previous year is read in the middle of the current year's work.
    const QString ano = LeBrux(QStringLiteral("ano"), QStringLiteral("2007"));
    bool ok = false;
    const int anoNum = ano.trimmed().toInt(&ok);
    // Blanks around the year are accepted, but empty or non-numeric text throws before the
    // location is touched, so ConexaoAnt keeps its earlier one.
    if (!ok)
        throw EConvertError(QLatin1Char('\'') + ano + QLatin1String("' is not a valid integer value"));
    ConexaoAnt.setLocation(RetornaCaminho(QStringLiteral("BA")) + QStringLiteral("BRUX") + QString::number(anoNum - 1) +
                           QStringLiteral(".FDB"));
    ConexaoAnt.setConnectParams(ParametrosConexao());
}

// Covers the three connections and the separate global transaction; work open on any of them is
// enough to hold back a reconnect.
bool TDM::TransacaoAberta() const
{
    return Conexao.inTransaction() || ConexaoAnt.inTransaction() || ConexaoPCASP.inTransaction() ||
           (TransacaoDBX && TransacaoDBX->isActive());
}

// Rolls back whatever is open. Each connection has its own try, and so does TransacaoDBX, so a
// failure on one does not leave the others pending. An FbError is swallowed, so the caller cannot
// tell from this call that a rollback failed.
void TDM::DesfazTransacoes()
{
    for (SqlConnection* c : {&Conexao, &ConexaoAnt, &ConexaoPCASP}) {
        try {
            if (c->inTransaction())
                c->rollback();
        } catch (const FbError&) {
            // The transaction died with its connection.
        }
    }
    try {
        if (TransacaoDBX && TransacaoDBX->isActive())
            TransacaoDBX->rollback();
    } catch (const FbError&) {
    }
}

// True only when the connection was lost and has been opened again. False covers three cases:
// nothing to check or work still open, a connection that answers, and a reopening that failed.
bool TDM::ReconectaSePerdida()
{
    // Reopening would discard uncommitted work, so nothing is tried while a transaction is open,
    // even on one of the other connections. A connection that is closed is not opened here either.
    if (!Conexao.isOpen() || TransacaoAberta())
        return false;
    try {
        // The probe reads one row from a system table present in every Firebird database, within a
        // short transaction of its own. An FbError at any of its steps counts as a lost
        // connection.
        FbTransaction tr(Conexao.database());
        tr.start();
        FbStatement st(tr, QStringLiteral("select 1 from rdb$database"));
        st.execute();
        st.fetch();
        st.close();
        tr.commit();
        return false; // it answers: nothing was lost
    } catch (const FbError&) {
    }
    try {
        Conexao.close();
    } catch (const FbError&) {
        // A lost attachment cannot be detached cleanly; it is gone either way.
    }
    try {
        // Opening runs ConexaoBeforeConnect again, so the year and the location are read afresh.
        // That hook can raise more than FbError, and the catch below takes every exception type.
        Conexao.open();
    } catch (...) {
        // Still unreachable: the next use tries again and reports it.
        return false;
    }
    return true;
}

// Passes on only the message of the refused update, in the same way as other database errors are
// shown.
void TDM::CdsXMLReconcileError(const ClientDataSet::UpdateError& E)
{
    TrataErroBanco(E.message);
}
