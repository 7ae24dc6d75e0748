#include "app/uAppException.h"

#include "app/ModuloDados.h"
#include "app/ConvertError.h"
#include "app/CadCli.h"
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

QString comBarra(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString arquivoIniExecutavel(const QString& nome)
{
    return IniFile::findNoCase(pastaExecutavel(), nome);
}

bool pastaContem(const QString& pasta, const QString& nome)
{
    return QFileInfo::exists(IniFile::findNoCase(pasta, nome));
}

// <APPDATA or the platform's per-user configuration root>/Dunmoral/BRUX_8/
QString pastaPorUsuario()
{
    QString raiz = leVariavelAmbiente(QStringLiteral("APPDATA")).trimmed();
    if (raiz.isEmpty())
        raiz = leVariavelAmbiente(QStringLiteral("XDG_CONFIG_HOME")).trimmed();
    if (raiz.isEmpty())
        raiz = QDir::homePath() + QLatin1String("/.config");
    return comBarra(raiz) + QLatin1String("Dunmoral/BRUX_8/");
}

} // namespace

void definePastaExecutavel(const QString& pasta)
{
    g_pastaExecutavel = pasta;
}

QString pastaExecutavel()
{
    return comBarra(g_pastaExecutavel.isEmpty() ? QCoreApplication::applicationDirPath() : g_pastaExecutavel);
}

QString leVariavelAmbiente(const QString& nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

bool terminalServices()
{
    const IniFile ini(arquivoIniExecutavel(QStringLiteral("BRUX.INI")));
    return ini.readString(QStringLiteral("BRUX"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() ==
           QLatin1String("S");
}

QString pastaINI(const QString& nomeINI, bool forcaCopia)
{
    instalaTratadorErros();
    const QString pastaExe = pastaExecutavel();
    if (!terminalServices())
        return pastaExe;

    const QString pastaUsuario = pastaPorUsuario();
    if (!pastaContem(pastaUsuario, nomeINI) || forcaCopia) {
        if (!QDir().mkpath(pastaUsuario))
            return pastaExe;
        const QString origem = IniFile::findNoCase(pastaExe, nomeINI);
        // Never overwrites a copy the user already has.
        if (!pastaContem(pastaUsuario, nomeINI) && !QFile::copy(origem, pastaUsuario + QFileInfo(origem).fileName()))
            return pastaExe;
    }
    return pastaContem(pastaUsuario, nomeINI) ? pastaUsuario : pastaExe;
}

QString arquivoBruxIni()
{
    return IniFile::findNoCase(pastaINI(QStringLiteral("BRUX.INI"), false), QStringLiteral("BRUX.INI"));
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
QString prefixoRaiz(const QString& caminho)
{
    const qsizetype pos = caminho.indexOf(QLatin1String("BRUX_8"), 0, Qt::CaseInsensitive);
    if (pos < 0)
        return caminho;
    return caminho.left(pos) + QLatin1String("BRUX_8");
}

ConfigBrux leConfigBrux()
{
    const IniFile ini(arquivoBruxIni());
    const QString sec = QStringLiteral("BRUX");
    ConfigBrux c;
    c.ano = ini.readString(sec, QStringLiteral("Ano"));
    c.servidor = ini.readString(sec, QStringLiteral("Servidor"));
    c.servidorFotos = ini.readString(sec, QStringLiteral("ServidorFOTOS"));
    c.servidorTabdef = ini.readString(sec, QStringLiteral("ServidorTABDEF"), c.servidor);
    c.servidorLinux =
        maiusculasAscii(ini.readString(sec, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")).trimmed()) ==
        QLatin1String("LINUX");
    c.caminhoBase = ini.readString(sec, QStringLiteral("Caminho_Base_Dados"));
    c.caminhoFotos = ini.readString(sec, QStringLiteral("Caminho_Base_Fotos"));
    c.caminhoTabdef = ini.readString(sec, QStringLiteral("Caminho_Base_Dados_TABDEF"), prefixoRaiz(c.caminhoBase));
    c.diretorio = ini.readString(sec, QStringLiteral("Diretorio_Servidor"));
    c.diretorioTabdef = ini.readString(sec, QStringLiteral("Diretorio_Servidor_TABDEF"));
    if (c.diretorioTabdef.trimmed().isEmpty())
        c.diretorioTabdef = c.diretorio;
    c.diretorioFotos = ini.readString(sec, QStringLiteral("Diretorio_Servidor_FOTOS"));
    if (c.diretorioFotos.trimmed().isEmpty())
        c.diretorioFotos = c.diretorio;
    return c;
}

int anoNumerico(const QString& ano)
{
    bool ok = false;
    const int n = ano.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QLatin1Char('\'') + ano + QLatin1String("' is not a valid integer value"));
    return n;
}

// Years back after "BA"/"DA" ("BA" alone is one year, "BA2" two).
int anosAtras(const QString& codigo)
{
    const QString resto = codigo.mid(2).trimmed();
    return resto.isEmpty() ? 1 : anoNumerico(resto);
}

QString cria(const QString& pasta, bool comPais)
{
    QDir dir;
    const bool ok = dir.exists(pasta) || (comPais ? dir.mkpath(pasta) : dir.mkdir(pasta));
    if (!ok)
        throw std::runtime_error(("Não é possível criar o diretório: " + pasta).toStdString());
    return pasta;
}

QString fotosBase(const QString& caminhoFotos, const QString& s)
{
    if (maiusculasAscii(caminhoFotos.trimmed()).endsWith(QLatin1String(".FDB")))
        return caminhoFotos;
    return caminhoFotos + QLatin1String("FOTOS") + s + QLatin1String("BRUXFOTOS.FDB");
}

QString comSeparador(const QString& pasta, const QString& sep)
{
    return pasta.endsWith(sep) ? pasta : pasta + sep;
}

} // namespace

QString retornaCaminho(const QString& codigoDado)
{
    const ConfigBrux c = leConfigBrux();
    const QString codigo = maiusculasAscii(codigoDado.trimmed());
    const QString dois = codigo.left(2);
    const QString tres = codigo.left(3);
    // Folders as this machine sees them are joined with its own separator; paths as a server
    // sees them with the server's (local mode: this machine is the server).
    const QString sepLocal = QStringLiteral("/");
    const bool servidor = !c.servidor.isEmpty();
    const QString sepServidor = servidor && !c.servidorLinux ? QStringLiteral("\\") : QStringLiteral("/");
    const QString arq = QStringLiteral("ARQ");
    auto ano = [&](int delta) { return QString::number(anoNumerico(c.ano) + delta); };
    const int anosB2A = tres.size() == 3 && tres.startsWith(QLatin1Char('B')) && tres.endsWith(QLatin1Char('A')) &&
                                tres[1] >= QLatin1Char('2') && tres[1] <= QLatin1Char('5')
                            ? tres[1].digitValue()
                            : 0;

    if (servidor) {
        const QString base = c.servidor + QLatin1Char(':') + c.caminhoBase + arq;
        const QString dir = c.diretorio + arq + c.ano + sepLocal;
        if (codigo == QLatin1String("D"))
            return dir;
        if (codigo == QLatin1String("B"))
            return base + c.ano + sepServidor;
        if (dois == QLatin1String("BA"))
            return base + ano(-anosAtras(codigo)) + sepServidor;
        if (anosB2A)
            return base + ano(-anosB2A) + sepServidor;
        if (dois == QLatin1String("BS"))
            return base + ano(1) + sepServidor;
        if (dois == QLatin1String("DA"))
            return c.diretorio + arq + ano(-anosAtras(codigo)) + sepLocal;
        if (dois == QLatin1String("DS"))
            return c.diretorio + arq + ano(1) + sepLocal;
        if (codigo == QLatin1String("TD"))
            return cria(comSeparador(prefixoRaiz(c.diretorioTabdef), sepLocal) + QLatin1String("TABDEF") + sepLocal, true);
        if (codigo == QLatin1String("DF"))
            return c.diretorioFotos + QLatin1String("FOTOS") + sepLocal;
        if (codigo == QLatin1String("BF"))
            return c.servidorFotos + QLatin1Char(':') + fotosBase(c.caminhoFotos, sepServidor);
        if (codigo == QLatin1String("TB"))
            return c.servidorTabdef + QLatin1Char(':') + comSeparador(c.caminhoTabdef, sepServidor) + QLatin1String("TABDEF") + sepServidor;
        if (codigo == QLatin1String("BK"))
            return c.caminhoBase + arq + c.ano + sepServidor;
        if (codigo == QLatin1String("BKF"))
            return fotosBase(c.caminhoFotos, sepServidor);
        if (codigo == QLatin1String("BKA"))
            return c.caminhoBase + arq + ano(-1) + sepServidor;
        if (codigo == QLatin1String("BKT"))
            return c.caminhoBase + arq + c.ano + sepServidor + QLatin1String("TEMP") + sepServidor;
        if (codigo == QLatin1String("BKAD"))
            return cria(dir + QLatin1String("BCK") + sepLocal, true);
        if (codigo == QLatin1String("BKAB")) {
            cria(dir + QLatin1String("BCK") + sepLocal, true);
            return c.caminhoBase + arq + c.ano + sepServidor + QLatin1String("BCK") + sepServidor;
        }
        if (codigo == QLatin1String("AP"))
            return c.diretorio;
        if (codigo == QLatin1String("TPD"))
            return cria(dir + QLatin1String("TEMP") + sepLocal, false);
        if (codigo == QLatin1String("TPB")) {
            cria(dir + QLatin1String("TEMP") + sepLocal, false);
            return c.caminhoBase + arq + c.ano + sepServidor + QLatin1String("TEMP") + sepServidor;
        }
        if (codigo == QLatin1String("DE"))
            return cria(dir + QLatin1String("EXPORTA") + sepLocal, true);
        if (codigo == QLatin1String("DI"))
            return cria(dir + QLatin1String("IMPORTA") + sepLocal, true);
        if (codigo == QLatin1String("RTM"))
            return cria(c.diretorio + QLatin1String("RTM") + sepLocal, false);
        if (codigo == QLatin1String("EXE"))
            return comSeparador(prefixoRaiz(c.diretorio), sepLocal);
        return QString();
    }

    const QString base = c.caminhoBase + arq;
    const QString atual = base + c.ano + sepServidor;
    if (codigo == QLatin1String("D") || codigo == QLatin1String("B") || codigo == QLatin1String("BK"))
        return atual;
    if (dois == QLatin1String("BA") || dois == QLatin1String("DA"))
        return base + ano(-anosAtras(codigo)) + sepServidor;
    if (anosB2A)
        return base + ano(-anosB2A) + sepServidor;
    if (dois == QLatin1String("BS") || dois == QLatin1String("DS"))
        return base + ano(1) + sepServidor;
    if (codigo == QLatin1String("AP"))
        return c.caminhoBase;
    if (codigo == QLatin1String("BKAD") || codigo == QLatin1String("BKAB"))
        return cria(atual + QLatin1String("BCK") + sepServidor, true);
    if (codigo == QLatin1String("TPB") || codigo == QLatin1String("TPD"))
        return cria(atual + QLatin1String("TEMP") + sepServidor, false);
    if (codigo == QLatin1String("DE"))
        return cria(atual + QLatin1String("EXPORTA") + sepServidor, true);
    if (codigo == QLatin1String("DI"))
        return cria(atual + QLatin1String("IMPORTA") + sepServidor, true);
    if (codigo == QLatin1String("RTM"))
        return cria(c.caminhoBase + QLatin1String("RTM") + sepServidor, false);
    if (codigo == QLatin1String("EXE"))
        return comSeparador(prefixoRaiz(c.caminhoBase), sepServidor);
    return comSeparador(prefixoRaiz(c.caminhoBase), sepServidor) + QLatin1String("TABDEF") + sepServidor;
}

FbConnectParams parametrosConexao()
{
    const IniFile ini(arquivoBruxIni());
    const QString sec = QStringLiteral("BRUX");
    FbConnectParams p;
    p.user = ini.readString(sec, QStringLiteral("User_Name"), QStringLiteral("DUNBRUX8"));
    p.password = ini.readString(sec, QStringLiteral("Password"), QStringLiteral("wodz"));
    p.role = ini.readString(sec, QStringLiteral("RoleName"), QStringLiteral("RoleName"));
    return p;
}

bool baseDadosExiste(const QString& nomeArquivo, const QString& codigoDado)
{
    try {
        QString codigo = codigoDado;
        const qsizetype d = codigo.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
        if (d >= 0)
            codigo[d] = QLatin1Char('B');
        const QString local = retornaCaminho(codigo) + nomeArquivo;
        FbDatabase teste;
        teste.attach(local, parametrosConexao());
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

const QString kCr = QStringLiteral("\r");
const QString kDq = QStringLiteral("\"");

void mostra(const CaixaErro& caixa)
{
    DialogSeam::Message m;
    m.caption = caixa.titulo;
    m.text = caixa.texto;
    m.icon = caixa.icone;
    m.buttons = DialogSeam::Ok;
    DialogSeam::current().message(m);
}

CaixaErro caixa(const QString& texto, const QString& titulo = QStringLiteral("Atenção"),
                DialogSeam::Icon icone = DialogSeam::Information)
{
    CaixaErro c;
    c.titulo = titulo;
    c.texto = texto;
    c.icone = icone;
    return c;
}

const QString kAtualizeEstrutura = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kComoAtualizar = QStringLiteral("Como: ") + kDq + QStringLiteral("Módulo Principal") + kDq +
                              QStringLiteral("- Menu ") + kDq + QStringLiteral("Utilitarios") + kDq +
                              QStringLiteral("-") + kDq + QStringLiteral("Atualização da Base de Dados") + kDq +
                              QStringLiteral(" !!!");
const QString kCasoNaoResolva = QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + kDq +
                               QStringLiteral("Definição das tabelas") + kDq;

CaixaErro falhaConexao(const QString& msg)
{
    CaixaErro c = caixa(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + msg);
    c.reconecta = true;
    return c;
}

// Text between `inicio` and the first of `fins` after it, or to the end.
QString trecho(const QString& msg, qsizetype inicio, const QString& fim)
{
    if (inicio < 0 || inicio > msg.size())
        return QString();
    const qsizetype f = fim.isEmpty() ? -1 : msg.indexOf(fim, inicio);
    return f < 0 ? msg.mid(inicio) : msg.mid(inicio, f - inicio);
}

} // namespace

void registraInstaladorTratador(void (*instalador)())
{
    g_instalador = instalador;
}

void registraReconexao(void (*reconecta)())
{
    g_reconexao = reconecta;
}

void instalaTratadorErros()
{
    if (!g_instalador)
        return;
    g_instalador();
    g_instalado = true;
}

bool tratadorErrosInstalado()
{
    return g_instalado;
}

void solicitaTerminacao()
{
    g_terminacao = true;
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

bool terminacaoSolicitada()
{
    return g_terminacao;
}

void limpaSolicitacaoTerminacao()
{
    g_terminacao = false;
}

QString textoErroIB(long codigo, const QString& mensagem)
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
        return QStringLiteral("O Serviço do Interbase está desligado.") + kCr + QStringLiteral("Causas prováveis:") +
               kCr + QStringLiteral("(*) O Interbase Server não foi instalado") + kCr +
               QStringLiteral("(*) O Interbase Server foi desinstalado do Servidor") + kCr +
               QStringLiteral("(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows") +
               kCr + QStringLiteral("digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
    case 335544402:
    case 335544415:
        return QStringLiteral("Internal ERROR. ") + mensagem;
    case 335544404:
        return QStringLiteral("Foi detecado corrupção no Banco de Dados.") + kCr +
               QStringLiteral(" Anote o módulo que está operando e contate o suporte técnico do sistema") + kCr +
               QStringLiteral("ou email suporte@dunmoral.com.br");
    case 335544451:
        return QStringLiteral("A atualização atual conflita com outro processo na rede") + kCr +
               QStringLiteral("O Registro pode estar sendo atualizado por outro Usuário");
    case 335544466:
        return QStringLiteral("Este registro não pode ser excluído porque") + kCr +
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
        return QStringLiteral("Base de Dados está fora do ar. Favor entrar") + kCr +
               QStringLiteral("em contato com o responsável pela rede na ") + kCr +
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

bool mensagemErroIB(const FbError& e)
{
    for (long codigo : e.gdsCodes()) {
        const QString texto = textoErroIB(codigo, e.text());
        if (!texto.isEmpty()) {
            mostra(caixa(texto));
            return true;
        }
    }
    return false;
}

CaixaErro traduzErroBanco(const QString& msg)
{
    const QString mm = maiusculasAscii(msg);
    const qsizetype field = msg.indexOf(QLatin1String("Field"));
    const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

    if (field >= 0 && mm.contains(QLatin1String("NOT FOUND"))) {
        const QString tabela = msg.left(qMax<qsizetype>(0, field - 2));
        const QString campo = trecho(msg, field + 7, QStringLiteral("'"));
        return caixa(QStringLiteral("O Campo ") + kDq + campo + kDq + QStringLiteral(" não foi encontrado na tabela ") +
                         tabela + QStringLiteral("!! ") + kCr + kAtualizeEstrutura + kCr + kComoAtualizar + kCr + kCr +
                         kCasoNaoResolva + QStringLiteral("-") + kDq + QStringLiteral("TABDEF") + kDq +
                         QStringLiteral(" pelo ") + kDq + QStringLiteral("ATUALIZADOR AUTOMÁTICO") + kDq +
                         QStringLiteral(" ou pela internet no site."),
                     erroEstrutura);
    }
    if (field >= 0 && mm.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        const QString campo = trecho(msg, field + 7, QStringLiteral("'"));
        return caixa(QStringLiteral("O Tipo do Campo ") + kDq + campo + kDq + QStringLiteral(" foi modificado !!  ") +
                         kCr + kAtualizeEstrutura + kCr + QStringLiteral("Entre no ") + kDq +
                         QStringLiteral("Módulo Principal") + kDq + QStringLiteral("- Menu ") + kDq +
                         QStringLiteral("Utilitarios") + kDq + QStringLiteral("-") + kDq +
                         QStringLiteral("Correção da Base de Dados") + kDq + QStringLiteral(" - ") + kDq +
                         QStringLiteral("Correção da Estrutura") + kDq + QStringLiteral("!!!") + kCr + kCr +
                         kCasoNaoResolva + QStringLiteral(" pela internet no site."),
                     erroEstrutura);
    }
    if (msg == QLatin1String("Key violation"))
        return caixa(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                     QStringLiteral("Atenção"), DialogSeam::Warning);
    if (msg == QLatin1String("Master has detail records. Cannot delete or modify."))
        return caixa(QStringLiteral("Não é possivel deletar este registro.") + kCr +
                     QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + kCr + kCr +
                     QStringLiteral("Verifique e tente novamente..."));
    if (msg.contains(QLatin1String("a valid date")))
        return caixa(QStringLiteral("Data inválida, favor redigitá-la."));
    if (const qsizetype p = msg.indexOf(QLatin1String(" must have a value")); p >= 0)
        return caixa(QStringLiteral("O Campo ") + msg.mid(6, qMax<qsizetype>(0, p - 6)) +
                     QStringLiteral(" deve ser preenchido!!"));
    if (msg.contains(QLatin1String("must have a value")))
        return caixa(QStringLiteral("O Campo ") + msg.mid(6) + QStringLiteral(" deve ser preenchido!!"));
    if (msg.contains(QLatin1String("Record locked by another user")))
        return caixa(QStringLiteral("Acesso ao registro foi negado.") + kCr + kCr +
                     QStringLiteral("O mesmo esta em uso por outro usuário.") + kCr + kCr +
                     QStringLiteral("Verifique, ou tente mais tarde."));
    if (msg == QLatin1String("Record/Key deleted"))
        return caixa(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (msg.contains(QLatin1String("Field value required"))) {
        const qsizetype p = msg.indexOf(QLatin1String("Field:"));
        return caixa(QStringLiteral("O Campo ") + msg.mid(p + 7, p + 28) + QStringLiteral(" deve ser preenchido!!"));
    }
    if (msg == QLatin1String("Cannot perform this operation on a closed dataset"))
        return caixa(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (msg.contains(QLatin1String("There is no default printer currently selected")))
        return caixa(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (msg.contains(QLatin1String("Table does not exist")))
        return caixa(QStringLiteral("O Arquivo não existe. -> ") + msg.mid(msg.indexOf(QLatin1String("File:")) + 6));
    if (msg.contains(QLatin1String("Dataset not in edit or insert mode")))
        return caixa(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (msg.contains(QLatin1String("Cannot focus a disable")))
        return caixa(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (msg.contains(QLatin1String("empty dataset")))
        return caixa(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (msg.contains(QLatin1String("Circular datalinks are not")))
        return caixa(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (msg.contains(QLatin1String("is not a valid floating point")))
        return caixa(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (msg.contains(QLatin1String("Key violation")))
        return caixa(QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + kCr + msg);
    if (msg.contains(QLatin1String("Invalid input value.")))
        return caixa(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                                    "conteúdo anterior"));
    const QString foraFaixa = QStringLiteral("is not a valid value for field");
    if (const qsizetype p = msg.indexOf(foraFaixa); p >= 0) {
        const QString faixa = QStringLiteral("The allowed range is");
        const QString valor = msg.left(p).trimmed();
        QString campo = trecho(msg, p + foraFaixa.size(), faixa).trimmed();
        if (campo.endsWith(QLatin1Char('.')))
            campo.chop(1);
        campo.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        campo = campo.trimmed();
        if (campo == QLatin1String("PercConsumo"))
            campo = QStringLiteral("Percentual de Consumo");
        else if (campo == QLatin1String("PercPerda"))
            campo = QStringLiteral("Percentual da Perda");
        const qsizetype pf = msg.indexOf(faixa);
        const QString minimo = pf < 0 ? QString() : trecho(msg, pf + faixa.size(), QStringLiteral(" to ")).trimmed();
        const qsizetype pt = msg.indexOf(QLatin1String("to"));
        const QString maximo = pt < 0 ? QString() : msg.mid(pt + 2).trimmed();
        return caixa(QStringLiteral("O Valor Informado de: <") + valor +
                     QStringLiteral("%> é Inválido!!  O Valor do "
                                    "Campo  <") +
                     campo + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo +
                     QStringLiteral("%>"));
    }
    if (mm.contains(QLatin1String("UNABLE TO COMPLETE")))
        return falhaConexao(msg);
    return caixa(msg);
}

CaixaErro traduzErroGeral(const QString& msg)
{
    const QString mm = maiusculasAscii(msg);
    const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
    if (const qsizetype p = mm.indexOf(QLatin1String("TABLE UNKNOWN")); p >= 0) {
        // The name is the line after "Table unknown" (which may follow other lines of the
        // server's text).
        const QString tabela = trecho(msg, p + 14, QStringLiteral("\n"));
        return caixa(QStringLiteral("A Tabela ") + kDq + tabela + kDq +
                         QStringLiteral(" não foi encontrada no banco de dados !! ") + kCr + kAtualizeEstrutura + kCr +
                         kComoAtualizar + kCr + kCr + kCasoNaoResolva + QStringLiteral("-") + kDq +
                         QStringLiteral("TABDEF") + kDq +
                         QStringLiteral(" pelo atualizador automático ou pela internet no site. "),
                     erroEstrutura);
    }
    if (mm.contains(QLatin1String("COLUMN UNKNOWN"))) {
        const qsizetype u = mm.indexOf(QLatin1String("UNKNOWN"));
        const qsizetype lf = msg.indexOf(QLatin1Char('\n'), u);
        const QString campo = lf < 0 ? QString() : trecho(msg, lf + 1, QStringLiteral("\n")).left(19999);
        return caixa(QStringLiteral("O Campo ") + kDq + campo + kDq +
                         QStringLiteral(" não foi encontrado na tabela !! ") + kCr + kAtualizeEstrutura + kCr +
                         kComoAtualizar + kCr + kCr + kCasoNaoResolva + QStringLiteral("-") + kDq +
                         QStringLiteral("TABDEF") + kDq + QStringLiteral(" através do módulo ") + kDq +
                         QStringLiteral("atualizador automático via internet") + kDq + QStringLiteral(" ou pelo site."),
                     erroEstrutura);
    }
    if (mm.contains(QLatin1String("UNABLE TO COMPLETE")))
        return falhaConexao(msg);
    return caixa(QStringLiteral("O seguinte erro ocorreu...") + kCr + QStringLiteral("Erro:") + msg);
}

namespace {

// Our dataset layer words its errors in Portuguese; the translation table reads the dataset errors
// by their usual English wording. The layer's own texts are put in that wording first, so that a
// required field, a missing field or a closed dataset still get their explained message.
QString textoDoConjuntoDeDados(const QString& msg)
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
            QRegularExpression(QString::fromUtf8(t.padrao), QRegularExpression::DotMatchesEverythingOption).match(msg);
        if (m.hasMatch()) {
            const QString r = QString::fromUtf8(t.ingles);
            return m.lastCapturedIndex() >= 2   ? r.arg(m.captured(1), m.captured(2))
                   : m.lastCapturedIndex() == 1 ? r.arg(m.captured(1))
                                                : r;
        }
    }
    return msg;
}

void mostraEReconecta(const CaixaErro& caixa)
{
    if (caixa.texto.isEmpty())
        return;
    mostra(caixa);
    if (caixa.reconecta && g_reconexao)
        g_reconexao();
}

} // namespace

void appException(std::exception_ptr erro)
{
    if (!erro)
        return;
    try {
        std::rethrow_exception(erro);
    } catch (const FbError& e) {
        // Codes of the family's table first; any other Firebird error is read by its text
        // (unknown table or column, lost connection, or the generic box), never dropped.
        if (mensagemErroIB(e))
            return;
        mostraEReconecta(traduzErroGeral(e.text()));
    } catch (const DataSetError& e) {
        // A database error met by the dataset layer carries its codes; anything else is the
        // dataset's own message (missing field, required value, ...).
        if (!e.gdsCodes().isEmpty()) {
            for (long codigo : e.gdsCodes()) {
                const QString texto = textoErroIB(codigo, e.text());
                if (!texto.isEmpty()) {
                    mostra(caixa(texto));
                    return;
                }
            }
            mostraEReconecta(traduzErroGeral(e.text()));
        } else {
            mostraEReconecta(traduzErroBanco(textoDoConjuntoDeDados(e.text())));
        }
    } catch (const ConvertError& e) {
        mostra(caixa(QStringLiteral("Data ou Número Inválido.") + kCr +
                     QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
                                    "Ocorreu:") +
                     e.mensagem()));
    } catch (const std::exception& e) {
        mostraEReconecta(traduzErroGeral(QString::fromUtf8(e.what())));
    } catch (...) {
        mostra(traduzErroGeral(QString()));
    }
}

// ---------------------------------------------------------------------------------------------
// Database errors met while applying updates

QString filtraDBCadCli(const QString& alias, const QString& tpFiltro)
{
    if (moduloDados && moduloDados->m_cadCli)
        return moduloDados->m_cadCli->filtraDB(alias, tpFiltro);
    return QString();
}

QString extraiNomeRestricao(const QString& mensagem, int posicao)
{
    const qsizetype aspas = mensagem.indexOf(QLatin1Char('"'), posicao);
    return QLatin1Char('\n') + (aspas < 0 ? mensagem.mid(posicao) : mensagem.mid(posicao, aspas - posicao + 1));
}

namespace {

// A short-lived attachment to the current exercise's database, beside the program's own
// connection, so that reading the parameters never disturbs the transaction that failed.
class ConexaoAvulsa
{
public:
    ConexaoAvulsa()
    {
        const IniFile ini(arquivoBruxIni());
        m_db.attach(retornaCaminho(QStringLiteral("B")) + QStringLiteral("BRUX") +
                        ini.readString(QStringLiteral("BRUX"), QStringLiteral("Ano")) + QStringLiteral(".FDB"),
                    parametrosConexao());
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

QString parametroContas(ConexaoAvulsa& conexao, const QString& parametro)
{
    const QVariantList linha = conexao.primeiraLinha(
        QStringLiteral("SELECT A.VALOR FROM CONFIG_BRUX A WHERE A.modulo = 'CONTAS' AND A.parametro = ? ") +
            filtraDBCadCli(QStringLiteral("A"), QStringLiteral("AND")),
        {parametro});
    return linha.isEmpty() ? QString() : valorComoTexto(linha.first()).trimmed();
}

const QString kAtencao3 = QStringLiteral("Atenção!!! ") + kCr + kCr;
const QString kCancelada = QStringLiteral("A Operação será cancelada.");

} // namespace

QVector<CaixaErro> caixasErroBanco(const QString& mensagem)
{
    const QString mm = maiusculasAscii(mensagem);
    QVector<CaixaErro> caixas;
    bool tratado = false;
    auto caixaBanco = [&](const QString& texto, const QString& titulo = QStringLiteral("Erro"),
                          DialogSeam::Icon icone = DialogSeam::Critical) { caixas << caixa(texto, titulo, icone); };

    if (mm.contains(QLatin1String("UNQ1_DESCON_DETALHE")) && mm.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) &&
        mm.contains(QLatin1String("_DESCSUB")) && mm.contains(QLatin1String("_SUBORD"))) {
        try {
            ConexaoAvulsa conexao;
            const QString receita = parametroContas(conexao, QStringLiteral("RECEITA_DETALHE"));
            const QString desconto = parametroContas(conexao, QStringLiteral("CTA_PAG_DESCO"));
            if (receita == QLatin1String("N") || receita == QLatin1String("ME") || desconto == QLatin1String("N")) {
                caixaBanco(
                    QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!") + kCr +
                        kCr +
                        QStringLiteral("Conforme parametrizado, o sistema está controlando o saldo financeiro "
                                       "do desconto pelo Detalhamento da Ficha de Receita. ") +
                        kCr + kCr +
                        QStringLiteral("Verifique se existe Detalhamento da Conta Corrente igual o "
                                       "Detalhamento da Ficha de Receita. ") +
                        kCr + kCr +
                        QStringLiteral("OBS: Esta verificação ocorre independente do Detalhamento da Conta "
                                       "Corrente possuir data de encerramento. ") +
                        kCr + kCr + QStringLiteral("Descrição do problema: ") + kCr + mensagem,
                    QStringLiteral("Atenção"), DialogSeam::Warning);
                tratado = true;
            }
        } catch (...) {
            tratado = false;
        }
    }

    if (mm.contains(QLatin1String("DEADLOCK"))) {
        // Firebird reports an ordinary conflict between two users' updates as "deadlock / update
        // conflicts with concurrent update": the work is undone and the user simply tries again.
        if (mm.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE"))) {
            caixaBanco(textoErroIB(335544451, mensagem), QStringLiteral("Atenção"), DialogSeam::Warning);
        } else {
            caixaBanco(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!") + kCr + kCr +
                           QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu "
                                          "representante ou suporte técnico, informando o problema abaixo.") +
                           kCr + kCr + QStringLiteral("Descrição do problema: ") + kCr + mensagem,
                       QStringLiteral("Atenção"), DialogSeam::Warning);
        }
        tratado = true;
    }

    if (const qsizetype p = mm.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); p >= 0) {
        caixaBanco(
            kAtencao3 +
            QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
                           "uma anulação! ") +
            kCr + kCancelada + kCr + kCr + QStringLiteral(" Checagem:") + extraiNomeRestricao(mensagem, int(p)));
        tratado = true;
    }

    if (const qsizetype p = mm.indexOf(QLatin1String("FK_")); p >= 0) {
        caixaBanco(kAtencao3 +
                   QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar ou "
                                  "excluir...") +
                   kCr + kCancelada + kCr + kCr + QStringLiteral(" Erro de chave estrangeira:") +
                   extraiNomeRestricao(mensagem, int(p)));
        tratado = true;
    }

    if (mm.contains(QLatin1String("UNIQUE INDEX")) || mm.contains(QLatin1String("PK_"))) {
        caixaBanco(kAtencao3 + QStringLiteral("Violação de Chave Primária! Registro já Existe...") + kCr + kCr +
                   kCancelada + kCr + mm);
        tratado = true;
    }

    // The dataset layer says "must have a value"; the server refuses a NULL in a NOT NULL column
    // with "validation error for column ..., value "*** null ***"".
    if (mm.contains(QLatin1String("MUST HAVE A VALUE")) ||
        (mm.contains(QLatin1String("VALIDATION ERROR FOR COLUMN")) && mm.contains(QLatin1String("*** NULL ***")))) {
        caixaBanco(kAtencao3 + QStringLiteral("Campo de Preenchimento Obrigatório!!!") + kCr + kCr +
                   QStringLiteral("Favor Informar um Valor"));
        tratado = true;
    }

    if (mm.contains(QLatin1String("COLUMN UNKNOWN"))) {
        caixaBanco(kAtencao3 + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") + kCr +
                   QStringLiteral("Efetuar Atualização do TABDEF...") + kCr + kCr +
                   QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") + kCr + kCr +
                   QStringLiteral("Erro Campo Não Encontrado:") + mm);
        tratado = true;
    }

    if (mm.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        mm.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        try {
            ConexaoAvulsa conexao;
            const QVariantList linha =
                conexao.primeiraLinha(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            if (!linha.isEmpty() && valorComoTexto(linha.value(0)) == QLatin1String("S"))
                caixaBanco(kAtencao3 +
                           QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!") + kCr +
                           kCr + kCancelada + kCr + kCr + QStringLiteral("Usuário responsável pelo bloqueio: ") +
                           valorComoTexto(linha.value(1)) + kCr + QStringLiteral("Mensagem do usuário: ") +
                           valorComoTexto(linha.value(2)) + kCr + kCr + QStringLiteral("Erro:") + mensagem);
            else
                caixaBanco(mensagem);
            tratado = true;
        } catch (...) {
            tratado = false;
        }
    }

    if (!tratado)
        caixaBanco(QStringLiteral("Ocorreram Problemas...") + kCr + mensagem);
    return caixas;
}

bool trataErroBanco(const QString& mensagem)
{
    const QString mm = maiusculasAscii(mensagem);
    const bool deadlock = mm.contains(QLatin1String("DEADLOCK"));
    const bool conflito = mm.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE"));
    if (deadlock && moduloDados)
        moduloDados->desfazTransacoes();
    for (const CaixaErro& caixa : caixasErroBanco(mensagem)) {
        // Pending window messages run first, so a box never appears over a half-painted screen.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        mostra(caixa);
    }
    if (deadlock && !conflito)
        solicitaTerminacao();
    return true;
}

QString textoErroBanco(const QString& mensagem)
{
    QStringList textos;
    for (const CaixaErro& caixa : caixasErroBanco(mensagem))
        textos << caixa.texto;
    return textos.join(kCr + kCr);
}
