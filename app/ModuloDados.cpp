#include "app/ModuloDados.h"

#include "app/CadCli.h"
#include "app/Caminhos.h"
#include "app/ConvertError.h"
#include "app/ErrosBanco.h"
#include "app/TratadorExcecoes.h"
#include "platform/DataSetError.h"
#include "platform/DialogSeam.h"
#include "platform/FbError.h"
#include "platform/IniFile.h"
#include "platform/SqlQuery.h"

#include <QStringList>

ModuloDados* moduloDados = nullptr;
int anoExercicio = 0;
QString empresaAtual;
QString estadoAtual;
QString usuarioAtual;
bool baseAnteriorExiste = false;

namespace {

struct Campo
{
    const char* nome;
    FieldType tipo;
    int tamanho;
    bool obrigatorio = false;
};

// The CADCLI columns the program knows, in their order, with the three TABEMPRESA columns of the
// client dataset (ENTIDADENOME, ENDERECO, BAIRRO) among them.
const Campo kCamposCliente[] = {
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

bool deTabEmpresa(const QString& nome)
{
    return nome == QLatin1String("ENTIDADENOME") || nome == QLatin1String("ENDERECO") ||
           nome == QLatin1String("BAIRRO");
}

void declaraCampos(ClientDataSet& ds, bool comTabEmpresa)
{
    for (const Campo& c : kCamposCliente)
        if (comTabEmpresa || !deTabEmpresa(QLatin1String(c.nome)))
            ds.addField(QLatin1String(c.nome), c.tipo, c.tamanho, c.obrigatorio);
}

QString selectCliente()
{
    QStringList colunas;
    for (const Campo& c : kCamposCliente) {
        const QString nome = QLatin1String(c.nome);
        if (nome == QLatin1String("ENTIDADENOME"))
            colunas << QStringLiteral("TABEMPRESA.NOME AS ENTIDADENOME");
        else if (deTabEmpresa(nome))
            colunas << QStringLiteral("TABEMPRESA.") + nome;
        else
            colunas << QStringLiteral("CADCLI.") + nome;
    }
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM CADCLI LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA=CADCLI.EMPRESA");
}

// Address, then the registration number laid out NN.NNN.NNN/NNNN-NN from the digits of CGC.
const char* const kSelectCabRel =
    "SELECT  A.*, "
    "A.ENDERE || '  -  CNPJ: ' || "
    "SUBSTRING(REPLACE(A.CGC, '.', '') FROM 1 FOR 2) || '.' || "
    "SUBSTRING(REPLACE(A.CGC, '.', '') FROM 3 FOR 3) || '.' || "
    "SUBSTRING(REPLACE(A.CGC, '.', '') FROM 6 FOR 3) || '/' || "
    "SUBSTRING(REPLACE(REPLACE(REPLACE(A.CGC, '.', ''), '/', ''), '-', '') FROM 9 FOR 4) || '-' || "
    "SUBSTRING(REPLACE(REPLACE(REPLACE(A.CGC, '.', ''), '/', ''), '-', '') FROM 13 FOR 2) AS END_CGC, "
    "'Orçamento Programa     -     Exercício de  ' || A.MEXER AS ANO "
    "FROM CADCLI A";

void reconectaDM()
{
    if (moduloDados)
        moduloDados->reconectaSePerdida();
}

QString leBrux(const QString& chave, const QString& padrao)
{
    return bruxIni().readString(QStringLiteral("BRUX"), chave, padrao);
}

} // namespace

ModuloDados::ModuloDados(QObject* owner) : QObject(owner), m_store(m_conexao, &m_conexaoAnt)
{
    // BRUX.INI is read first: when it cannot be read the constructor throws before the data module
    // has become the process's own.
    m_conexaoPCASP.setConnectParams(parametrosConexao());
    setObjectName(QStringLiteral("DM"));
    moduloDados = this;
    m_conexao.setBeforeConnect([this](SqlConnection&) { conexaoBeforeConnect(); });
    m_conexaoAnt.setBeforeConnect([this](SqlConnection&) { conexaoAntBeforeConnect(); });

    m_cdsAux.setConnection(&m_conexao);
    m_cdsAuxAnt.setConnection(&m_conexaoAnt);
    m_cdsAuxiliar.setConnection(&m_conexao);
    m_cdsClasse.setConnection(&m_conexao);

    m_qrCliente.setConnection(&m_conexao);
    m_qrCliente.setCommandText(QStringLiteral("select * from cadcli"));
    declaraCampos(m_qrCliente, false);

    m_cdscliente.setConnection(&m_conexao);
    m_cdscliente.setCommandText(selectCliente());
    m_cdscliente.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    m_cdscliente.setUpdateTableName(QStringLiteral("CADCLI"));
    m_cdscliente.setKeyFields(QStringLiteral("CGC"));
    declaraCampos(m_cdscliente, true);

    m_cdsCabRel.setConnection(&m_conexao);
    m_cdsCabRel.setCommandText(QString::fromUtf8(kSelectCabRel));
    m_cdsCabRel.setUpdateTableName(QStringLiteral("CADCLI"));
    m_cdsCabRel.setKeyFields(QStringLiteral("CGC"));
    m_cdsCabRel.addField(QStringLiteral("END_CGC"), FieldType::String, 234);
    m_cdsCabRel.addField(QStringLiteral("ANO"), FieldType::String, 47);
    m_cdsCabRel.addCalculatedField(QStringLiteral("FONTE_REL"), FieldType::String, 256);
    m_cdsCabRel.addCalculatedField(QStringLiteral("PORTARIA_REL"), FieldType::String, 60);

    m_cdsAtivo.addField(QStringLiteral("BALCO"), FieldType::String, 21);
    m_cdsAtivo.addField(QStringLiteral("NOME2"), FieldType::String, 60);
    m_cdsAtivo.addField(QStringLiteral("N1"), FieldType::String, 13);
    m_cdsAtivo.addField(QStringLiteral("NOME1"), FieldType::String, 60);
    m_cdsAtivo.addField(QStringLiteral("INICIO"), FieldType::Float, 0, true);
    for (const char* nome : {"CREDI", "DEBIT", "SALDO", "CANCELAMENTO"})
        m_cdsAtivo.addField(QLatin1String(nome), FieldType::Currency);

    m_store.setErrorTranslator([](const DataSetError& e) { return textoErroBanco(e.text()); });
    registraReconexao(&reconectaDM);
    dataModuleCreate();
}

ModuloDados::~ModuloDados()
{
    delete m_cadCli;
    m_cadCli = nullptr;
    for (ClientDataSet* ds :
         {&m_cdsAux, &m_cdsAuxAnt, &m_cdsAuxiliar, &m_cdsClasse, &m_qrCliente, &m_cdscliente, &m_cdsCabRel})
        ds->close();
    for (SqlConnection* c : {&m_conexao, &m_conexaoAnt, &m_conexaoPCASP}) {
        try {
            c->close();
        } catch (const FbError&) {
            // A connection lost on the way out.
        }
    }
    if (moduloDados == this) {
        moduloDados = nullptr;
        registraReconexao(nullptr);
    }
}

void ModuloDados::dataModuleCreate()
{
    delete m_cadCli;
    m_cadCli = nullptr;
    // The connection is closed now, so the accessor loads nothing until start-up refreshes it.
    m_cadCli = new CadCli(&m_conexao, -1);
}

void ModuloDados::conexaoBeforeConnect()
{
    // The client library named by [BRUX] DLL has no meaning here: libfbclient serves every location.
    const QString ano = leBrux(QStringLiteral("ano"), QString());
    m_mexer = ano;
    const QString arquivo = QStringLiteral("BRUX") + ano + QStringLiteral(".FDB");
    QString motivo;
    if (!baseDadosExiste(arquivo, QStringLiteral("D"), &motivo)) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("Erro na Base de Dados");
        // Why it could not be opened tells a missing file from one without permission, of another
        // version of the engine, or no database at all.
        m.text = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
        if (!motivo.isEmpty())
            m.text += QStringLiteral("\r\r") + motivo;
        m.icon = DialogSeam::Critical;
        m.buttons = DialogSeam::Ok;
        DialogSeam::current().message(m);
        solicitaTerminacaoPorFalha();
    }
    m_conexao.setLocation(retornaCaminho(QStringLiteral("B")) + arquivo);
    m_conexao.setConnectParams(parametrosConexao());
}

void ModuloDados::conexaoAntBeforeConnect()
{
    // m_conexao stays as it is: the previous year is read in the middle of the current year's work.
    const QString ano = leBrux(QStringLiteral("ano"), QStringLiteral("2007"));
    bool ok = false;
    const int anoNum = ano.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QLatin1Char('\'') + ano + QLatin1String("' is not a valid integer value"));
    m_conexaoAnt.setLocation(retornaCaminho(QStringLiteral("BA")) + QStringLiteral("BRUX") +
                             QString::number(anoNum - 1) + QStringLiteral(".FDB"));
    // A run reads a few sums of the previous year beside the current one's: its cache is the smaller.
    FbConnectParams params = parametrosConexao();
    params.cachePages = kFbSmallCachePages;
    m_conexaoAnt.setConnectParams(params);
}

bool ModuloDados::transacaoAberta() const
{
    return m_conexao.inTransaction() || m_conexaoAnt.inTransaction() || m_conexaoPCASP.inTransaction();
}

void ModuloDados::desfazTransacoes()
{
    for (SqlConnection* c : {&m_conexao, &m_conexaoAnt, &m_conexaoPCASP}) {
        try {
            if (c->inTransaction())
                c->rollback();
        } catch (const FbError&) {
            // The transaction died with its connection.
        }
    }
}

bool ModuloDados::reconectaSePerdida()
{
    if (!m_conexao.isOpen() || transacaoAberta())
        return false;
    try {
        SqlQuery(m_conexao.database(), QStringLiteral("select 1 from rdb$database")).next();
        return false; // it answers: nothing was lost
    } catch (const FbError&) {
    }
    try {
        m_conexao.close();
    } catch (const FbError&) {
        // A lost attachment cannot be detached cleanly; it is gone either way.
    }
    try {
        m_conexao.open();
    } catch (...) {
        // Still unreachable: the next use tries again and reports it.
        return false;
    }
    return true;
}

void ModuloDados::cdsXMLReconcileError(const ClientDataSet::UpdateError& e)
{
    trataErroBanco(e.message);
}
