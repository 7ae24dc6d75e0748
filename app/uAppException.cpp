#include "app/uAppException.h"

#include "app/BaseDados.h"
#include "app/EConvertError.h"
#include "app/classe_cadcli.h"
#include "app/funcoes.h"
#include "platform/DataSetError.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <stdexcept>

namespace {

QString g_pastaExecutavel;

QString ComBarra(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString ArquivoIniExecutavel(const QString& nome)
{
    return IniFile::findNoCase(PastaExecutavel(), nome);
}

bool PastaContem(const QString& pasta, const QString& nome)
{
    return QFileInfo::exists(IniFile::findNoCase(pasta, nome));
}

// <APPDATA or the platform's per-user configuration root>/Dunmoral/BRUX_8/
QString PastaPorUsuario()
{
    QString raiz = LeVariavelAmbiente(QStringLiteral("APPDATA")).trimmed();
    if (raiz.isEmpty())
        raiz = LeVariavelAmbiente(QStringLiteral("XDG_CONFIG_HOME")).trimmed();
    if (raiz.isEmpty())
        raiz = QDir::homePath() + QLatin1String("/.config");
    return ComBarra(raiz) + QLatin1String("Dunmoral/BRUX_8/");
}

} // namespace

void DefinePastaExecutavel(const QString& Pasta)
{
    g_pastaExecutavel = Pasta;
}

QString PastaExecutavel()
{
    return ComBarra(g_pastaExecutavel.isEmpty() ? QCoreApplication::applicationDirPath() : g_pastaExecutavel);
}

QString LeVariavelAmbiente(const QString& Nome)
{
    return qEnvironmentVariable(Nome.toLocal8Bit().constData());
}

bool TerminalServices()
{
    const IniFile ini(ArquivoIniExecutavel(QStringLiteral("BRUX.INI")));
    return ini.readString(QStringLiteral("BRUX"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() ==
           QLatin1String("S");
}

QString PastaINI(const QString& NomeINI, bool ForcaCopia)
{
    InstalaTratadorErros();
    const QString pastaExe = PastaExecutavel();
    if (!TerminalServices())
        return pastaExe;

    const QString pastaUsuario = PastaPorUsuario();
    if (!PastaContem(pastaUsuario, NomeINI) || ForcaCopia) {
        if (!QDir().mkpath(pastaUsuario))
            return pastaExe;
        const QString origem = IniFile::findNoCase(pastaExe, NomeINI);
        // Never overwrites a copy the user already has.
        if (!PastaContem(pastaUsuario, NomeINI) && !QFile::copy(origem, pastaUsuario + QFileInfo(origem).fileName()))
            return pastaExe;
    }
    return PastaContem(pastaUsuario, NomeINI) ? pastaUsuario : pastaExe;
}

QString ArquivoBruxIni()
{
    return IniFile::findNoCase(PastaINI(QStringLiteral("BRUX.INI"), false), QStringLiteral("BRUX.INI"));
}

namespace {

struct ConfigBrux
{
    QString ano, servidor, servidorFotos, servidorTabdef, caminhoBase, caminhoFotos, caminhoTabdef;
    QString diretorio, diretorioTabdef, diretorioFotos;
    bool servidorLinux = false;
};

// The path cut right after its first "BRUX_8" (any case, written "BRUX_8"); the whole path
// when it holds none.
QString PrefixoRaiz(const QString& caminho)
{
    const qsizetype pos = caminho.indexOf(QLatin1String("BRUX_8"), 0, Qt::CaseInsensitive);
    if (pos < 0)
        return caminho;
    return caminho.left(pos) + QLatin1String("BRUX_8");
}

ConfigBrux LeConfigBrux()
{
    const IniFile ini(ArquivoBruxIni());
    const QString sec = QStringLiteral("BRUX");
    ConfigBrux c;
    c.ano = ini.readString(sec, QStringLiteral("Ano"));
    c.servidor = ini.readString(sec, QStringLiteral("Servidor"));
    c.servidorFotos = ini.readString(sec, QStringLiteral("ServidorFOTOS"));
    c.servidorTabdef = ini.readString(sec, QStringLiteral("ServidorTABDEF"), c.servidor);
    c.servidorLinux =
        MaiusculasAscii(ini.readString(sec, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")).trimmed()) ==
        QLatin1String("LINUX");
    c.caminhoBase = ini.readString(sec, QStringLiteral("Caminho_Base_Dados"));
    c.caminhoFotos = ini.readString(sec, QStringLiteral("Caminho_Base_Fotos"));
    c.caminhoTabdef = ini.readString(sec, QStringLiteral("Caminho_Base_Dados_TABDEF"), PrefixoRaiz(c.caminhoBase));
    c.diretorio = ini.readString(sec, QStringLiteral("Diretorio_Servidor"));
    c.diretorioTabdef = ini.readString(sec, QStringLiteral("Diretorio_Servidor_TABDEF"));
    if (c.diretorioTabdef.trimmed().isEmpty())
        c.diretorioTabdef = c.diretorio;
    c.diretorioFotos = ini.readString(sec, QStringLiteral("Diretorio_Servidor_FOTOS"));
    if (c.diretorioFotos.trimmed().isEmpty())
        c.diretorioFotos = c.diretorio;
    return c;
}

int AnoNumerico(const QString& ano)
{
    bool ok = false;
    const int n = ano.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QLatin1Char('\'') + ano + QLatin1String("' is not a valid integer value"));
    return n;
}

// Years back after "BA"/"DA" ("BA" alone is one year, "BA2" two).
int AnosAtras(const QString& codigo)
{
    const QString resto = codigo.mid(2).trimmed();
    return resto.isEmpty() ? 1 : AnoNumerico(resto);
}

QString Cria(const QString& pasta, bool comPais)
{
    QDir dir;
    const bool ok = dir.exists(pasta) || (comPais ? dir.mkpath(pasta) : dir.mkdir(pasta));
    if (!ok)
        throw std::runtime_error(("Não é possível criar o diretório: " + pasta).toStdString());
    return pasta;
}

QString FotosBase(const QString& caminhoFotos, const QString& s)
{
    if (MaiusculasAscii(caminhoFotos.trimmed()).endsWith(QLatin1String(".FDB")))
        return caminhoFotos;
    return caminhoFotos + QLatin1String("FOTOS") + s + QLatin1String("BRUXFOTOS.FDB");
}

QString ComSeparador(const QString& pasta, const QString& sep)
{
    return pasta.endsWith(sep) ? pasta : pasta + sep;
}

} // namespace

QString RetornaCaminho(const QString& Codigo)
{
    const ConfigBrux c = LeConfigBrux();
    const QString codigo = MaiusculasAscii(Codigo.trimmed());
    const QString dois = codigo.left(2);
    const QString tres = codigo.left(3);
    // Folders as this machine sees them are joined with its own separator; paths as a server
    // sees them with the server's (local mode: this machine is the server).
    const QString C = QStringLiteral("/");
    const bool servidor = !c.servidor.isEmpty();
    const QString S = servidor && !c.servidorLinux ? QStringLiteral("\\") : QStringLiteral("/");
    const QString arq = QStringLiteral("ARQ");
    auto ano = [&](int delta) { return QString::number(AnoNumerico(c.ano) + delta); };
    const int anosB2A = tres.size() == 3 && tres.startsWith(QLatin1Char('B')) && tres.endsWith(QLatin1Char('A')) &&
                                tres[1] >= QLatin1Char('2') && tres[1] <= QLatin1Char('5')
                            ? tres[1].digitValue()
                            : 0;

    if (servidor) {
        const QString base = c.servidor + QLatin1Char(':') + c.caminhoBase + arq;
        const QString dir = c.diretorio + arq + c.ano + C;
        if (codigo == QLatin1String("D"))
            return dir;
        if (codigo == QLatin1String("B"))
            return base + c.ano + S;
        if (dois == QLatin1String("BA"))
            return base + ano(-AnosAtras(codigo)) + S;
        if (anosB2A)
            return base + ano(-anosB2A) + S;
        if (dois == QLatin1String("BS"))
            return base + ano(1) + S;
        if (dois == QLatin1String("DA"))
            return c.diretorio + arq + ano(-AnosAtras(codigo)) + C;
        if (dois == QLatin1String("DS"))
            return c.diretorio + arq + ano(1) + C;
        if (codigo == QLatin1String("TD"))
            return Cria(ComSeparador(PrefixoRaiz(c.diretorioTabdef), C) + QLatin1String("TABDEF") + C, true);
        if (codigo == QLatin1String("DF"))
            return c.diretorioFotos + QLatin1String("FOTOS") + C;
        if (codigo == QLatin1String("BF"))
            return c.servidorFotos + QLatin1Char(':') + FotosBase(c.caminhoFotos, S);
        if (codigo == QLatin1String("TB"))
            return c.servidorTabdef + QLatin1Char(':') + ComSeparador(c.caminhoTabdef, S) + QLatin1String("TABDEF") + S;
        if (codigo == QLatin1String("BK"))
            return c.caminhoBase + arq + c.ano + S;
        if (codigo == QLatin1String("BKF"))
            return FotosBase(c.caminhoFotos, S);
        if (codigo == QLatin1String("BKA"))
            return c.caminhoBase + arq + ano(-1) + S;
        if (codigo == QLatin1String("BKT"))
            return c.caminhoBase + arq + c.ano + S + QLatin1String("TEMP") + S;
        if (codigo == QLatin1String("BKAD"))
            return Cria(dir + QLatin1String("BCK") + C, true);
        if (codigo == QLatin1String("BKAB")) {
            Cria(dir + QLatin1String("BCK") + C, true);
            return c.caminhoBase + arq + c.ano + S + QLatin1String("BCK") + S;
        }
        if (codigo == QLatin1String("AP"))
            return c.diretorio;
        if (codigo == QLatin1String("TPD"))
            return Cria(dir + QLatin1String("TEMP") + C, false);
        if (codigo == QLatin1String("TPB")) {
            Cria(dir + QLatin1String("TEMP") + C, false);
            return c.caminhoBase + arq + c.ano + S + QLatin1String("TEMP") + S;
        }
        if (codigo == QLatin1String("DE"))
            return Cria(dir + QLatin1String("EXPORTA") + C, true);
        if (codigo == QLatin1String("DI"))
            return Cria(dir + QLatin1String("IMPORTA") + C, true);
        if (codigo == QLatin1String("RTM"))
            return Cria(c.diretorio + QLatin1String("RTM") + C, false);
        if (codigo == QLatin1String("EXE"))
            return ComSeparador(PrefixoRaiz(c.diretorio), C);
        return QString();
    }

    const QString base = c.caminhoBase + arq;
    const QString atual = base + c.ano + S;
    if (codigo == QLatin1String("D") || codigo == QLatin1String("B") || codigo == QLatin1String("BK"))
        return atual;
    if (dois == QLatin1String("BA") || dois == QLatin1String("DA"))
        return base + ano(-AnosAtras(codigo)) + S;
    if (anosB2A)
        return base + ano(-anosB2A) + S;
    if (dois == QLatin1String("BS") || dois == QLatin1String("DS"))
        return base + ano(1) + S;
    if (codigo == QLatin1String("AP"))
        return c.caminhoBase;
    if (codigo == QLatin1String("BKAD") || codigo == QLatin1String("BKAB"))
        return Cria(atual + QLatin1String("BCK") + S, true);
    if (codigo == QLatin1String("TPB") || codigo == QLatin1String("TPD"))
        return Cria(atual + QLatin1String("TEMP") + S, false);
    if (codigo == QLatin1String("DE"))
        return Cria(atual + QLatin1String("EXPORTA") + S, true);
    if (codigo == QLatin1String("DI"))
        return Cria(atual + QLatin1String("IMPORTA") + S, true);
    if (codigo == QLatin1String("RTM"))
        return Cria(c.caminhoBase + QLatin1String("RTM") + S, false);
    if (codigo == QLatin1String("EXE"))
        return ComSeparador(PrefixoRaiz(c.caminhoBase), S);
    return ComSeparador(PrefixoRaiz(c.caminhoBase), S) + QLatin1String("TABDEF") + S;
}

FbConnectParams ParametrosConexao()
{
    const IniFile ini(ArquivoBruxIni());
    const QString sec = QStringLiteral("BRUX");
    FbConnectParams p;
    p.user = ini.readString(sec, QStringLiteral("User_Name"), QStringLiteral("DUNBRUX8"));
    p.password = ini.readString(sec, QStringLiteral("Password"), QStringLiteral("wodz"));
    p.role = ini.readString(sec, QStringLiteral("RoleName"), QStringLiteral("RoleName"));
    return p;
}

bool BaseDadosExiste(const QString& NomeArquivo, const QString& Codigo)
{
    try {
        QString codigo = Codigo;
        const qsizetype d = codigo.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
        if (d >= 0)
            codigo[d] = QLatin1Char('B');
        const QString local = RetornaCaminho(codigo) + NomeArquivo;
        FbDatabase teste;
        teste.attach(local, ParametrosConexao());
        teste.detach();
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Exceptions and database errors

namespace {

void (*g_instalador)() = nullptr;
void (*g_reconexao)() = nullptr;
bool g_instalado = false;
bool g_terminacao = false;

const QString CR = QStringLiteral("\r");
const QString DQ = QStringLiteral("\"");

void Mostra(const CaixaErro& caixa)
{
    DialogSeam::Message m;
    m.caption = caixa.titulo;
    m.text = caixa.texto;
    m.icon = caixa.icone;
    m.buttons = DialogSeam::Ok;
    DialogSeam::current().message(m);
}

CaixaErro Caixa(const QString& texto, const QString& titulo = QStringLiteral("Atenção"),
                DialogSeam::Icon icone = DialogSeam::Information)
{
    CaixaErro c;
    c.titulo = titulo;
    c.texto = texto;
    c.icone = icone;
    return c;
}

const QString AtualizeEstrutura = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString ComoAtualizar = QStringLiteral("Como: ") + DQ + QStringLiteral("Módulo Principal") + DQ +
                              QStringLiteral("- Menu ") + DQ + QStringLiteral("Utilitarios") + DQ +
                              QStringLiteral("-") + DQ + QStringLiteral("Atualização da Base de Dados") + DQ +
                              QStringLiteral(" !!!");
const QString CasoNaoResolva = QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + DQ +
                               QStringLiteral("Definição das tabelas") + DQ;

CaixaErro FalhaConexao(const QString& M)
{
    CaixaErro c = Caixa(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + M);
    c.reconecta = true;
    return c;
}

// Text between `inicio` and the first of `fins` after it, or to the end.
QString Trecho(const QString& M, qsizetype inicio, const QString& fim)
{
    if (inicio < 0 || inicio > M.size())
        return QString();
    const qsizetype f = fim.isEmpty() ? -1 : M.indexOf(fim, inicio);
    return f < 0 ? M.mid(inicio) : M.mid(inicio, f - inicio);
}

} // namespace

void RegistraInstaladorTratador(void (*instalador)())
{
    g_instalador = instalador;
}

void RegistraReconexao(void (*reconecta)())
{
    g_reconexao = reconecta;
}

void InstalaTratadorErros()
{
    if (!g_instalador)
        return;
    g_instalador();
    g_instalado = true;
}

bool TratadorErrosInstalado()
{
    return g_instalado;
}

void SolicitaTerminacao()
{
    g_terminacao = true;
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

bool TerminacaoSolicitada()
{
    return g_terminacao;
}

void LimpaSolicitacaoTerminacao()
{
    g_terminacao = false;
}

QString TextoErroIB(long codigo, const QString& mensagem)
{
    switch (codigo) {
    case 335544321:
        return QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte");
    case 335544324:
        return QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + mensagem;
    case 335544346:
        return QStringLiteral("Tabelas de Sistema Corrompidas");
    case 335544363:
        return QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
    case 335544375:
        return QStringLiteral("O Serviço do Interbase está desligado.") + CR + QStringLiteral("Causas prováveis:") +
               CR + QStringLiteral("(*) O Interbase Server não foi instalado") + CR +
               QStringLiteral("(*) O Interbase Server foi desinstalado do Servidor") + CR +
               QStringLiteral("(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows") +
               CR + QStringLiteral("digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
    case 335544402:
    case 335544415:
        return QStringLiteral("Internal ERROR. ") + mensagem;
    case 335544404:
        return QStringLiteral("Foi detecado corrupção no Banco de Dados.") + CR +
               QStringLiteral(" Anote o módulo que está operando e contate o suporte técnico do sistema") + CR +
               QStringLiteral("ou email suporte@dunmoral.com.br");
    case 335544451:
        return QStringLiteral("A atualização atual conflita com outro processo na rede") + CR +
               QStringLiteral("O Registro pode estar sendo atualizado por outro Usuário");
    case 335544466:
        return QStringLiteral("Este registro não pode ser excluído porque") + CR +
               QStringLiteral("Existem outros que dependem dele e que não foram excluídos");
    case 335544472:
        return QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") +
               mensagem;
    case 335544517:
        return QStringLiteral("Exceção encontrata no banco de dados. ") + mensagem;
    case 335544531:
        return QStringLiteral("Voce não pode entrar com um Registro NULO.");
    case 335544665:
        return QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");
    case 335544676:
        return QStringLiteral("Falta de Memória no Servidor Interbase");
    case 335544706:
        return QStringLiteral("O Nome do Servidor não foi Encontrado ") + mensagem;
    case 335544721:
        return QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + mensagem;
    case 335544722:
        return QStringLiteral("Erro na Conexão de Rede Local ") + mensagem;
    case 335544726:
        return QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
    case 335544741:
        return QStringLiteral("Base de Dados está fora do ar. Favor entrar") + CR +
               QStringLiteral("em contato com o responsável pela rede na ") + CR +
               QStringLiteral("localidade selecionada ou tente mais tarde.");
    case 335544751:
        return QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
    case 335544753:
        return QStringLiteral("Usuário Já Existente no Interbase");
    case 335544754:
        return QStringLiteral("Erro Adicionando Usuário");
    case 335544755:
        return QStringLiteral("Erro Modificando dados do Usuário");
    case 335544756:
        return QStringLiteral("Erro deletando Usuário do Servidor Interbase");
    default:
        return QString();
    }
}

bool MensagemErroIB(const FbError& E)
{
    for (long codigo : E.gdsCodes()) {
        const QString texto = TextoErroIB(codigo, E.text());
        if (!texto.isEmpty()) {
            Mostra(Caixa(texto));
            return true;
        }
    }
    return false;
}

CaixaErro TraduzErroBanco(const QString& M)
{
    const QString MM = MaiusculasAscii(M);
    const qsizetype field = M.indexOf(QLatin1String("Field"));
    const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

    if (field >= 0 && MM.contains(QLatin1String("NOT FOUND"))) {
        const QString tabela = M.left(qMax<qsizetype>(0, field - 2));
        const QString campo = Trecho(M, field + 7, QStringLiteral("'"));
        return Caixa(QStringLiteral("O Campo ") + DQ + campo + DQ + QStringLiteral(" não foi encontrado na tabela ") +
                         tabela + QStringLiteral("!! ") + CR + AtualizeEstrutura + CR + ComoAtualizar + CR + CR +
                         CasoNaoResolva + QStringLiteral("-") + DQ + QStringLiteral("TABDEF") + DQ +
                         QStringLiteral(" pelo ") + DQ + QStringLiteral("ATUALIZADOR AUTOMÁTICO") + DQ +
                         QStringLiteral(" ou pela internet no site."),
                     erroEstrutura);
    }
    if (field >= 0 && MM.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        const QString campo = Trecho(M, field + 7, QStringLiteral("'"));
        return Caixa(QStringLiteral("O Tipo do Campo ") + DQ + campo + DQ + QStringLiteral(" foi modificado !!  ") +
                         CR + AtualizeEstrutura + CR + QStringLiteral("Entre no ") + DQ +
                         QStringLiteral("Módulo Principal") + DQ + QStringLiteral("- Menu ") + DQ +
                         QStringLiteral("Utilitarios") + DQ + QStringLiteral("-") + DQ +
                         QStringLiteral("Correção da Base de Dados") + DQ + QStringLiteral(" - ") + DQ +
                         QStringLiteral("Correção da Estrutura") + DQ + QStringLiteral("!!!") + CR + CR +
                         CasoNaoResolva + QStringLiteral(" pela internet no site."),
                     erroEstrutura);
    }
    if (M == QLatin1String("Key violation"))
        return Caixa(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                     QStringLiteral("Atenção"), DialogSeam::Warning);
    if (M == QLatin1String("Master has detail records. Cannot delete or modify."))
        return Caixa(QStringLiteral("Não é possivel deletar este registro.") + CR +
                     QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + CR + CR +
                     QStringLiteral("Verifique e tente novamente..."));
    if (M.contains(QLatin1String("a valid date")))
        return Caixa(QStringLiteral("Data inválida, favor redigitá-la."));
    if (const qsizetype p = M.indexOf(QLatin1String(" must have a value")); p >= 0)
        return Caixa(QStringLiteral("O Campo ") + M.mid(6, qMax<qsizetype>(0, p - 6)) +
                     QStringLiteral(" deve ser preenchido!!"));
    if (M.contains(QLatin1String("must have a value")))
        return Caixa(QStringLiteral("O Campo ") + M.mid(6) + QStringLiteral(" deve ser preenchido!!"));
    if (M.contains(QLatin1String("Record locked by another user")))
        return Caixa(QStringLiteral("Acesso ao registro foi negado.") + CR + CR +
                     QStringLiteral("O mesmo esta em uso por outro usuário.") + CR + CR +
                     QStringLiteral("Verifique, ou tente mais tarde."));
    if (M == QLatin1String("Record/Key deleted"))
        return Caixa(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (M.contains(QLatin1String("Field value required"))) {
        const qsizetype p = M.indexOf(QLatin1String("Field:"));
        return Caixa(QStringLiteral("O Campo ") + M.mid(p + 7, p + 28) + QStringLiteral(" deve ser preenchido!!"));
    }
    if (M == QLatin1String("Cannot perform this operation on a closed dataset"))
        return Caixa(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (M.contains(QLatin1String("There is no default printer currently selected")))
        return Caixa(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (M.contains(QLatin1String("Table does not exist")))
        return Caixa(QStringLiteral("O Arquivo não existe. -> ") + M.mid(M.indexOf(QLatin1String("File:")) + 6));
    if (M.contains(QLatin1String("Dataset not in edit or insert mode")))
        return Caixa(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (M.contains(QLatin1String("Cannot focus a disable")))
        return Caixa(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (M.contains(QLatin1String("empty dataset")))
        return Caixa(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (M.contains(QLatin1String("Circular datalinks are not")))
        return Caixa(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (M.contains(QLatin1String("is not a valid floating point")))
        return Caixa(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (M.contains(QLatin1String("Key violation")))
        return Caixa(QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + CR + M);
    if (M.contains(QLatin1String("Invalid input value.")))
        return Caixa(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                                    "conteúdo anterior"));
    const QString foraFaixa = QStringLiteral("is not a valid value for field");
    if (const qsizetype p = M.indexOf(foraFaixa); p >= 0) {
        const QString faixa = QStringLiteral("The allowed range is");
        const QString valor = M.left(p).trimmed();
        QString campo = Trecho(M, p + foraFaixa.size(), faixa).trimmed();
        if (campo.endsWith(QLatin1Char('.')))
            campo.chop(1);
        campo.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        campo = campo.trimmed();
        if (campo == QLatin1String("PercConsumo"))
            campo = QStringLiteral("Percentual de Consumo");
        else if (campo == QLatin1String("PercPerda"))
            campo = QStringLiteral("Percentual da Perda");
        const qsizetype pf = M.indexOf(faixa);
        const QString minimo = pf < 0 ? QString() : Trecho(M, pf + faixa.size(), QStringLiteral(" to ")).trimmed();
        const qsizetype pt = M.indexOf(QLatin1String("to"));
        const QString maximo = pt < 0 ? QString() : M.mid(pt + 2).trimmed();
        return Caixa(QStringLiteral("O Valor Informado de: <") + valor +
                     QStringLiteral("%> é Inválido!!  O Valor do "
                                    "Campo  <") +
                     campo + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo +
                     QStringLiteral("%>"));
    }
    if (MM.contains(QLatin1String("UNABLE TO COMPLETE")))
        return FalhaConexao(M);
    return Caixa(M);
}

CaixaErro TraduzErroGeral(const QString& M)
{
    const QString MM = MaiusculasAscii(M);
    const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
    if (const qsizetype p = MM.indexOf(QLatin1String("TABLE UNKNOWN")); p >= 0) {
        // The name is the line after "Table unknown" (which may follow other lines of the
        // server's text).
        const QString tabela = Trecho(M, p + 14, QStringLiteral("\n"));
        return Caixa(QStringLiteral("A Tabela ") + DQ + tabela + DQ +
                         QStringLiteral(" não foi encontrada no banco de dados !! ") + CR + AtualizeEstrutura + CR +
                         ComoAtualizar + CR + CR + CasoNaoResolva + QStringLiteral("-") + DQ +
                         QStringLiteral("TABDEF") + DQ +
                         QStringLiteral(" pelo atualizador automático ou pela internet no site. "),
                     erroEstrutura);
    }
    if (MM.contains(QLatin1String("COLUMN UNKNOWN"))) {
        const qsizetype u = MM.indexOf(QLatin1String("UNKNOWN"));
        const qsizetype lf = M.indexOf(QLatin1Char('\n'), u);
        const QString campo = lf < 0 ? QString() : Trecho(M, lf + 1, QStringLiteral("\n")).left(19999);
        return Caixa(QStringLiteral("O Campo ") + DQ + campo + DQ +
                         QStringLiteral(" não foi encontrado na tabela !! ") + CR + AtualizeEstrutura + CR +
                         ComoAtualizar + CR + CR + CasoNaoResolva + QStringLiteral("-") + DQ +
                         QStringLiteral("TABDEF") + DQ + QStringLiteral(" através do módulo ") + DQ +
                         QStringLiteral("atualizador automático via internet") + DQ + QStringLiteral(" ou pelo site."),
                     erroEstrutura);
    }
    if (MM.contains(QLatin1String("UNABLE TO COMPLETE")))
        return FalhaConexao(M);
    return Caixa(QStringLiteral("O seguinte erro ocorreu...") + CR + QStringLiteral("Erro:") + M);
}

namespace {

// Our dataset layer words its errors in Portuguese; the translation table reads the dataset errors
// by their usual English wording. The layer's own texts are put in that wording first, so that a
// required field, a missing field or a closed dataset still get their explained message.
QString TextoDoConjuntoDeDados(const QString& M)
{
    static const struct
    {
        const char* padrao;
        const char* ingles;
    } textos[] = {
        {"^Campo '(.*)' deve ter um valor$", "Field '%1' must have a value"},
        {"^Campo '(.*)' não encontrado$", "Field '%1' not found"},
        {"^O conjunto de dados não está em modo de edição ou inserção$", "Dataset not in edit or insert mode"},
        {"^Operação não permitida em um conjunto de dados fechado$",
         "Cannot perform this operation on a closed dataset"},
        {"^Operação não permitida em um conjunto de dados vazio$", "Cannot perform this operation on an empty dataset"},
        {"^'(.*)' não é uma data(?: e hora)? válido para o campo .*$", "'%1' is not a valid date"},
        {"^'(.*)' não é um valor (?:de ponto flutuante|decimal) válido para o campo (.*)$",
         "'%1' is not a valid floating point value for field '%2'"},
    };
    for (const auto& t : textos) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromUtf8(t.padrao), QRegularExpression::DotMatchesEverythingOption).match(M);
        if (m.hasMatch()) {
            const QString r = QString::fromUtf8(t.ingles);
            return m.lastCapturedIndex() >= 2   ? r.arg(m.captured(1), m.captured(2))
                   : m.lastCapturedIndex() == 1 ? r.arg(m.captured(1))
                                                : r;
        }
    }
    return M;
}

void MostraEReconecta(const CaixaErro& caixa)
{
    if (caixa.texto.isEmpty())
        return;
    Mostra(caixa);
    if (caixa.reconecta && g_reconexao)
        g_reconexao();
}

} // namespace

void AppException(std::exception_ptr erro)
{
    if (!erro)
        return;
    try {
        std::rethrow_exception(erro);
    } catch (const FbError& e) {
        // Codes of the family's table first; any other Firebird error is read by its text
        // (unknown table or column, lost connection, or the generic box), never dropped.
        if (MensagemErroIB(e))
            return;
        MostraEReconecta(TraduzErroGeral(e.text()));
    } catch (const DataSetError& e) {
        // A database error met by the dataset layer carries its codes; anything else is the
        // dataset's own message (missing field, required value, ...).
        if (!e.gdsCodes().isEmpty()) {
            for (long codigo : e.gdsCodes()) {
                const QString texto = TextoErroIB(codigo, e.text());
                if (!texto.isEmpty()) {
                    Mostra(Caixa(texto));
                    return;
                }
            }
            MostraEReconecta(TraduzErroGeral(e.text()));
        } else {
            MostraEReconecta(TraduzErroBanco(TextoDoConjuntoDeDados(e.text())));
        }
    } catch (const EConvertError& e) {
        Mostra(Caixa(QStringLiteral("Data ou Número Inválido.") + CR +
                     QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
                                    "Ocorreu:") +
                     e.mensagem()));
    } catch (const std::exception& e) {
        MostraEReconecta(TraduzErroGeral(QString::fromUtf8(e.what())));
    } catch (...) {
        Mostra(TraduzErroGeral(QString()));
    }
}

// ---------------------------------------------------------------------------------------------
// Database errors met while applying updates

QString FiltraDBCadCli(const QString& ALIAS, const QString& TPFILTRO)
{
    if (DM && DM->CadCli)
        return DM->CadCli->FiltraDB(ALIAS, TPFILTRO);
    return QString();
}

QString ExtraiNomeRestricao(const QString& Mensagem, int Posicao)
{
    const qsizetype aspas = Mensagem.indexOf(QLatin1Char('"'), Posicao);
    return QLatin1Char('\n') + (aspas < 0 ? Mensagem.mid(Posicao) : Mensagem.mid(Posicao, aspas - Posicao + 1));
}

namespace {

// A short-lived attachment to the current exercise's database, beside the program's own
// connection, so that reading the parameters never disturbs the transaction that failed.
class ConexaoAvulsa
{
public:
    ConexaoAvulsa()
    {
        const IniFile ini(ArquivoBruxIni());
        m_db.attach(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("BRUX") +
                        ini.readString(QStringLiteral("BRUX"), QStringLiteral("Ano")) + QStringLiteral(".FDB"),
                    ParametrosConexao());
    }
    ~ConexaoAvulsa()
    {
        try {
            m_db.detach();
        } catch (...) {
        }
    }
    // Reads the first row of a query; empty when it returns none.
    QVariantList primeiraLinha(const QString& sql, const QVariantList& parametros = {})
    {
        FbTransactionOptions o;
        o.readOnly = true;
        FbTransaction tr(m_db, o);
        tr.start();
        FbStatement st(tr, sql);
        st.execute(parametros);
        QVariantList linha;
        if (st.fetch())
            for (int i = 0; i < st.columns().size(); ++i)
                linha << st.value(i);
        st.close();
        tr.commit();
        return linha;
    }

private:
    FbDatabase m_db;
};

QString ParametroContas(ConexaoAvulsa& conexao, const QString& parametro)
{
    const QVariantList linha = conexao.primeiraLinha(
        QStringLiteral("SELECT A.VALOR FROM CONFIG_BRUX A WHERE A.modulo = 'CONTAS' AND A.parametro = ? ") +
            FiltraDBCadCli(QStringLiteral("A"), QStringLiteral("AND")),
        {parametro});
    return linha.isEmpty() ? QString() : ValorComoTexto(linha.first()).trimmed();
}

const QString Atencao3 = QStringLiteral("Atenção!!! ") + CR + CR;
const QString Cancelada = QStringLiteral("A Operação será cancelada.");

} // namespace

QVector<CaixaErro> CaixasErroBanco(const QString& Mensagem)
{
    const QString MM = MaiusculasAscii(Mensagem);
    QVector<CaixaErro> caixas;
    bool tratado = false;
    auto CaixaBanco = [&](const QString& texto, const QString& titulo = QStringLiteral("Erro"),
                          DialogSeam::Icon icone = DialogSeam::Critical) { caixas << Caixa(texto, titulo, icone); };

    if (MM.contains(QLatin1String("UNQ1_DESCON_DETALHE")) && MM.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) &&
        MM.contains(QLatin1String("_DESCSUB")) && MM.contains(QLatin1String("_SUBORD"))) {
        try {
            ConexaoAvulsa conexao;
            const QString receita = ParametroContas(conexao, QStringLiteral("RECEITA_DETALHE"));
            const QString desconto = ParametroContas(conexao, QStringLiteral("CTA_PAG_DESCO"));
            if (receita == QLatin1String("N") || receita == QLatin1String("ME") || desconto == QLatin1String("N")) {
                CaixaBanco(
                    QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!") + CR +
                        CR +
                        QStringLiteral("Conforme parametrizado, o sistema está controlando o saldo financeiro "
                                       "do desconto pelo Detalhamento da Ficha de Receita. ") +
                        CR + CR +
                        QStringLiteral("Verifique se existe Detalhamento da Conta Corrente igual o "
                                       "Detalhamento da Ficha de Receita. ") +
                        CR + CR +
                        QStringLiteral("OBS: Esta verificação ocorre independente do Detalhamento da Conta "
                                       "Corrente possuir data de encerramento. ") +
                        CR + CR + QStringLiteral("Descrição do problema: ") + CR + Mensagem,
                    QStringLiteral("Atenção"), DialogSeam::Warning);
                tratado = true;
            }
        } catch (...) {
            tratado = false;
        }
    }

    if (MM.contains(QLatin1String("DEADLOCK"))) {
        // Firebird reports an ordinary conflict between two users' updates as "deadlock / update
        // conflicts with concurrent update": the work is undone and the user simply tries again.
        if (MM.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE"))) {
            CaixaBanco(TextoErroIB(335544451, Mensagem), QStringLiteral("Atenção"), DialogSeam::Warning);
        } else {
            CaixaBanco(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!") + CR + CR +
                           QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu "
                                          "representante ou suporte técnico, informando o problema abaixo.") +
                           CR + CR + QStringLiteral("Descrição do problema: ") + CR + Mensagem,
                       QStringLiteral("Atenção"), DialogSeam::Warning);
        }
        tratado = true;
    }

    if (const qsizetype p = MM.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); p >= 0) {
        CaixaBanco(
            Atencao3 +
            QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
                           "uma anulação! ") +
            CR + Cancelada + CR + CR + QStringLiteral(" Checagem:") + ExtraiNomeRestricao(Mensagem, int(p)));
        tratado = true;
    }

    if (const qsizetype p = MM.indexOf(QLatin1String("FK_")); p >= 0) {
        CaixaBanco(Atencao3 +
                   QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar ou "
                                  "excluir...") +
                   CR + Cancelada + CR + CR + QStringLiteral(" Erro de chave estrangeira:") +
                   ExtraiNomeRestricao(Mensagem, int(p)));
        tratado = true;
    }

    if (MM.contains(QLatin1String("UNIQUE INDEX")) || MM.contains(QLatin1String("PK_"))) {
        CaixaBanco(Atencao3 + QStringLiteral("Violação de Chave Primária! Registro já Existe...") + CR + CR +
                   Cancelada + CR + MM);
        tratado = true;
    }

    // The dataset layer says "must have a value"; the server refuses a NULL in a NOT NULL column
    // with "validation error for column ..., value "*** null ***"".
    if (MM.contains(QLatin1String("MUST HAVE A VALUE")) ||
        (MM.contains(QLatin1String("VALIDATION ERROR FOR COLUMN")) && MM.contains(QLatin1String("*** NULL ***")))) {
        CaixaBanco(Atencao3 + QStringLiteral("Campo de Preenchimento Obrigatório!!!") + CR + CR +
                   QStringLiteral("Favor Informar um Valor"));
        tratado = true;
    }

    if (MM.contains(QLatin1String("COLUMN UNKNOWN"))) {
        CaixaBanco(Atencao3 + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") + CR +
                   QStringLiteral("Efetuar Atualização do TABDEF...") + CR + CR +
                   QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") + CR + CR +
                   QStringLiteral("Erro Campo Não Encontrado:") + MM);
        tratado = true;
    }

    if (MM.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        MM.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        try {
            ConexaoAvulsa conexao;
            const QVariantList linha =
                conexao.primeiraLinha(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            if (!linha.isEmpty() && ValorComoTexto(linha.value(0)) == QLatin1String("S"))
                CaixaBanco(Atencao3 +
                           QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!") + CR +
                           CR + Cancelada + CR + CR + QStringLiteral("Usuário responsável pelo bloqueio: ") +
                           ValorComoTexto(linha.value(1)) + CR + QStringLiteral("Mensagem do usuário: ") +
                           ValorComoTexto(linha.value(2)) + CR + CR + QStringLiteral("Erro:") + Mensagem);
            else
                CaixaBanco(Mensagem);
            tratado = true;
        } catch (...) {
            tratado = false;
        }
    }

    if (!tratado)
        CaixaBanco(QStringLiteral("Ocorreram Problemas...") + CR + Mensagem);
    return caixas;
}

bool TrataErroBanco(const QString& Mensagem)
{
    const QString MM = MaiusculasAscii(Mensagem);
    const bool deadlock = MM.contains(QLatin1String("DEADLOCK"));
    const bool conflito = MM.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE"));
    if (deadlock && DM)
        DM->DesfazTransacoes();
    for (const CaixaErro& caixa : CaixasErroBanco(Mensagem)) {
        // Pending window messages run first, so a box never appears over a half-painted screen.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        Mostra(caixa);
    }
    if (deadlock && !conflito)
        SolicitaTerminacao();
    return true;
}

QString TextoErroBanco(const QString& Mensagem)
{
    QStringList textos;
    for (const CaixaErro& caixa : CaixasErroBanco(Mensagem))
        textos << caixa.texto;
    return textos.join(CR + CR);
}
