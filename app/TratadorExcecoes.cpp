#include "app/TratadorExcecoes.h"

#include "app/ConvertError.h"
#include "app/ErroExplicado.h"
#include "app/FuncoesTexto.h"
#include "app/TrataErros.h"
#include "platform/DataSetError.h"
#include "platform/FbError.h"
#include "platform/StopRequest.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

void (*g_instalador)() = nullptr;
void (*g_reconexao)() = nullptr;
bool g_instalado = false;
bool g_falha = false;

const QString kCr = QStringLiteral("\r");
const QString kDq = QStringLiteral("\"");

const QString kAtualizeEstrutura = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kComoAtualizar = QStringLiteral("Como: ") + kDq + QStringLiteral("Módulo Principal") + kDq +
                               QStringLiteral("- Menu ") + kDq + QStringLiteral("Utilitarios") + kDq +
                               QStringLiteral("-") + kDq + QStringLiteral("Atualização da Base de Dados") + kDq +
                               QStringLiteral(" !!!");
const QString kCasoNaoResolva = QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + kDq +
                                QStringLiteral("Definição das tabelas") + kDq;

CaixaErro falhaConexao(const QString& msg)
{
    CaixaErro c = CaixaErro::cria(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + msg);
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
    // Work still on the stack (a run that lets events through) hears it too, and asks nothing more.
    StopRequest::request();
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void solicitaTerminacaoPorFalha()
{
    g_falha = true;
    solicitaTerminacao();
}

bool terminacaoSolicitada()
{
    return StopRequest::requested();
}

bool terminacaoPorFalha()
{
    return g_falha;
}

void limpaSolicitacaoTerminacao()
{
    StopRequest::clear();
    g_falha = false;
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

QString motivoAberturaBanco(const FbError& e)
{
    const QString texto = e.text();
    const QString somenteLeitura = QStringLiteral("O banco de dados só pode ser lido (arquivo, pasta ou disco somente "
                                                  "para leitura): o sistema precisa gravar nele.");
    const auto tem = [&texto](const char* trecho) {
        return texto.contains(QLatin1String(trecho), Qt::CaseInsensitive);
    };
    // The engine names the operating system's reason after its own (errno's text, in English).
    if (e.hasGdsCode(335544344) || e.hasGdsCode(335544734)) { // I/O error, error while trying to open
        if (tem("No such file or directory"))
            return QStringLiteral("O arquivo não existe.");
        if (tem("Permission denied") || tem("Operation not permitted"))
            return QStringLiteral("Sem permissão para abrir o arquivo: verifique as permissões do arquivo e da "
                                  "pasta que o contém.");
        if (tem("Read-only file system"))
            return somenteLeitura;
        if (tem("Is a directory"))
            return QStringLiteral("O caminho indicado é uma pasta, não um arquivo de banco de dados.");
    }
    // A file the engine may only read: a read-only file, folder or disk.
    if (tem("read-write access"))
        return somenteLeitura;
    if (e.hasGdsCode(335544379)) { // unsupported on-disk structure
        static const QRegularExpression versoes(QStringLiteral("found ([0-9.]+), support ([0-9.]+)"));
        const QRegularExpressionMatch m = versoes.match(texto);
        return QStringLiteral("O arquivo é de outra versão do banco de dados") +
               (m.hasMatch()
                    ? QStringLiteral(" (estrutura %1; este servidor lê a %2)").arg(m.captured(1), m.captured(2))
                    : QString()) +
               QStringLiteral(": precisa ser convertido para a versão em uso.");
    }
    if (e.hasGdsCode(335544323)) // not a valid database
        return QStringLiteral("O arquivo não é um banco de dados do sistema (está danificado ou é de outro tipo).");
    if (e.hasGdsCode(335544472)) // login
        return QStringLiteral("O usuário ou a senha do banco de dados, em BRUX.INI, não foram aceitos.");
    if (e.hasGdsCode(335544721) || e.hasGdsCode(335544706)) // network, host unknown
        return QStringLiteral("O servidor do banco de dados não respondeu: verifique o servidor e a rede.");
    return QStringLiteral("O banco de dados informou: ") + texto;
}

QString textoPerdaDeConexao(const QVector<long>& codigos, const QString& mensagem)
{
    const QString m = maiusculasAscii(mensagem);
    if (codigos.contains(335544727) ||
        (codigos.isEmpty() && m.contains(QLatin1String("ERROR WRITING DATA TO THE CONNECTION"))))
        return QStringLiteral("A ligação com o banco de dados caiu: os dados não puderam ser enviados pela rede.");
    if (codigos.contains(335544726) ||
        (codigos.isEmpty() && m.contains(QLatin1String("ERROR READING DATA FROM THE CONNECTION"))))
        return QStringLiteral("A ligação com o banco de dados caiu: a resposta não pôde ser lida pela rede.");
    if (codigos.contains(335544856) || (codigos.isEmpty() && m.contains(QLatin1String("CONNECTION SHUTDOWN"))))
        return QStringLiteral("A ligação com o banco de dados foi encerrada pelo servidor.");
    if (codigos.contains(335544741) || codigos.contains(335544648) ||
        (codigos.isEmpty() && m.contains(QLatin1String("CONNECTION LOST"))))
        return QStringLiteral("A ligação com o banco de dados foi perdida.");
    return QString();
}

bool perdaDeConexao(const QVector<long>& codigos)
{
    static const long kPerda[] = {
        335544721, // network error: "Unable to complete network request to host"
        335544726, // error reading data from the connection
        335544727, // error writing data to the connection
        335544741, // connection lost to database
        335544648, // connection lost to pipe server
        335544856, // connection shutdown (the attachment was ended under us)
    };
    for (long codigo : codigos)
        if (std::find(std::begin(kPerda), std::end(kPerda), codigo) != std::end(kPerda))
            return true;
    return false;
}

namespace {

// The box of the first of the codes that the table knows; an empty box when none.
CaixaErro caixaPorCodigo(const QVector<long>& codigos, const QString& mensagem)
{
    for (long codigo : codigos) {
        const QString texto = textoErroIB(codigo, mensagem);
        if (!texto.isEmpty())
            return CaixaErro::cria(texto);
    }
    return CaixaErro();
}

} // namespace

bool mensagemErroIB(const FbError& e)
{
    const CaixaErro caixa = caixaPorCodigo(e.gdsCodes(), e.text());
    if (caixa.texto.isEmpty())
        return false;
    caixa.mostra();
    return true;
}

CaixaErro traduzErroBanco(const QString& msg)
{
    const QString mm = maiusculasAscii(msg);
    const qsizetype field = msg.indexOf(QLatin1String("Field"));
    const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

    if (field >= 0 && mm.contains(QLatin1String("NOT FOUND"))) {
        const QString tabela = msg.left(qMax<qsizetype>(0, field - 2));
        const QString campo = trecho(msg, field + 7, QStringLiteral("'"));
        return CaixaErro::cria(
            QStringLiteral("O Campo ") + kDq + campo + kDq + QStringLiteral(" não foi encontrado na tabela ") + tabela +
                QStringLiteral("!! ") + kCr + kAtualizeEstrutura + kCr + kComoAtualizar + kCr + kCr + kCasoNaoResolva +
                QStringLiteral("-") + kDq + QStringLiteral("TABDEF") + kDq + QStringLiteral(" pelo ") + kDq +
                QStringLiteral("ATUALIZADOR AUTOMÁTICO") + kDq + QStringLiteral(" ou pela internet no site."),
            erroEstrutura);
    }
    if (field >= 0 && mm.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        const QString campo = trecho(msg, field + 7, QStringLiteral("'"));
        return CaixaErro::cria(
            QStringLiteral("O Tipo do Campo ") + kDq + campo + kDq + QStringLiteral(" foi modificado !!  ") + kCr +
                kAtualizeEstrutura + kCr + QStringLiteral("Entre no ") + kDq + QStringLiteral("Módulo Principal") +
                kDq + QStringLiteral("- Menu ") + kDq + QStringLiteral("Utilitarios") + kDq + QStringLiteral("-") +
                kDq + QStringLiteral("Correção da Base de Dados") + kDq + QStringLiteral(" - ") + kDq +
                QStringLiteral("Correção da Estrutura") + kDq + QStringLiteral("!!!") + kCr + kCr + kCasoNaoResolva +
                QStringLiteral(" pela internet no site."),
            erroEstrutura);
    }
    if (msg == QLatin1String("Key violation"))
        return CaixaErro::cria(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                               QStringLiteral("Atenção"), DialogSeam::Warning);
    if (msg == QLatin1String("Master has detail records. Cannot delete or modify."))
        return CaixaErro::cria(QStringLiteral("Não é possivel deletar este registro.") + kCr +
                               QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + kCr + kCr +
                               QStringLiteral("Verifique e tente novamente..."));
    if (msg.contains(QLatin1String("a valid date")))
        return CaixaErro::cria(QStringLiteral("Data inválida, favor redigitá-la."));
    if (const qsizetype p = msg.indexOf(QLatin1String(" must have a value")); p >= 0)
        return CaixaErro::cria(QStringLiteral("O Campo ") + msg.mid(6, qMax<qsizetype>(0, p - 6)) +
                               QStringLiteral(" deve ser preenchido!!"));
    if (msg.contains(QLatin1String("must have a value")))
        return CaixaErro::cria(QStringLiteral("O Campo ") + msg.mid(6) + QStringLiteral(" deve ser preenchido!!"));
    if (msg.contains(QLatin1String("Record locked by another user")))
        return CaixaErro::cria(QStringLiteral("Acesso ao registro foi negado.") + kCr + kCr +
                               QStringLiteral("O mesmo esta em uso por outro usuário.") + kCr + kCr +
                               QStringLiteral("Verifique, ou tente mais tarde."));
    if (msg == QLatin1String("Record/Key deleted"))
        return CaixaErro::cria(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (msg.contains(QLatin1String("Field value required"))) {
        const qsizetype p = msg.indexOf(QLatin1String("Field:"));
        return CaixaErro::cria(QStringLiteral("O Campo ") + msg.mid(p + 7, p + 28) +
                               QStringLiteral(" deve ser preenchido!!"));
    }
    if (msg == QLatin1String("Cannot perform this operation on a closed dataset"))
        return CaixaErro::cria(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (msg.contains(QLatin1String("There is no default printer currently selected")))
        return CaixaErro::cria(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (msg.contains(QLatin1String("Table does not exist")))
        return CaixaErro::cria(QStringLiteral("O Arquivo não existe. -> ") +
                               msg.mid(msg.indexOf(QLatin1String("File:")) + 6));
    if (msg.contains(QLatin1String("Dataset not in edit or insert mode")))
        return CaixaErro::cria(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (msg.contains(QLatin1String("Cannot focus a disable")))
        return CaixaErro::cria(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (msg.contains(QLatin1String("empty dataset")))
        return CaixaErro::cria(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (msg.contains(QLatin1String("Circular datalinks are not")))
        return CaixaErro::cria(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (msg.contains(QLatin1String("is not a valid floating point")))
        return CaixaErro::cria(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (msg.contains(QLatin1String("Key violation")))
        return CaixaErro::cria(QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + kCr + msg);
    if (msg.contains(QLatin1String("Invalid input value.")))
        return CaixaErro::cria(
            QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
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
        return CaixaErro::cria(QStringLiteral("O Valor Informado de: <") + valor +
                               QStringLiteral("%> é Inválido!!  O Valor do "
                                              "Campo  <") +
                               campo + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") +
                               maximo + QStringLiteral("%>"));
    }
    if (mm.contains(QLatin1String("UNABLE TO COMPLETE")))
        return falhaConexao(msg);
    return CaixaErro::cria(msg);
}

CaixaErro traduzErroGeral(const QString& msg)
{
    const QString mm = maiusculasAscii(msg);
    const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
    if (const qsizetype p = mm.indexOf(QLatin1String("TABLE UNKNOWN")); p >= 0) {
        // The name is the line after "Table unknown" (which may follow other lines of the
        // server's text).
        const QString tabela = trecho(msg, p + 14, QStringLiteral("\n"));
        return CaixaErro::cria(QStringLiteral("A Tabela ") + kDq + tabela + kDq +
                                   QStringLiteral(" não foi encontrada no banco de dados !! ") + kCr +
                                   kAtualizeEstrutura + kCr + kComoAtualizar + kCr + kCr + kCasoNaoResolva +
                                   QStringLiteral("-") + kDq + QStringLiteral("TABDEF") + kDq +
                                   QStringLiteral(" pelo atualizador automático ou pela internet no site. "),
                               erroEstrutura);
    }
    if (mm.contains(QLatin1String("COLUMN UNKNOWN"))) {
        const qsizetype u = mm.indexOf(QLatin1String("UNKNOWN"));
        const qsizetype lf = msg.indexOf(QLatin1Char('\n'), u);
        const QString campo = lf < 0 ? QString() : trecho(msg, lf + 1, QStringLiteral("\n")).left(19999);
        return CaixaErro::cria(
            QStringLiteral("O Campo ") + kDq + campo + kDq + QStringLiteral(" não foi encontrado na tabela !! ") + kCr +
                kAtualizeEstrutura + kCr + kComoAtualizar + kCr + kCr + kCasoNaoResolva + QStringLiteral("-") + kDq +
                QStringLiteral("TABDEF") + kDq + QStringLiteral(" através do módulo ") + kDq +
                QStringLiteral("atualizador automático via internet") + kDq + QStringLiteral(" ou pelo site."),
            erroEstrutura);
    }
    if (mm.contains(QLatin1String("UNABLE TO COMPLETE")))
        return falhaConexao(msg);
    return CaixaErro::cria(QStringLiteral("O seguinte erro ocorreu...") + kCr + QStringLiteral("Erro:") + msg);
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
    caixa.mostra();
    if (caixa.reconecta && g_reconexao)
        g_reconexao();
}

// A database error with its codes: the family's text for the first code the table knows, else the
// text read as any other error; a lost link is reconnected after the box, whatever its text.
CaixaErro caixaDoBanco(const QVector<long>& codigos, const QString& mensagem)
{
    CaixaErro caixa = caixaPorCodigo(codigos, mensagem);
    // A lost link whose code has no text of its own is told in Portuguese too, never in the
    // engine's English.
    if (caixa.texto.isEmpty() && perdaDeConexao(codigos))
        caixa = CaixaErro::cria(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + kCr +
                                textoPerdaDeConexao(codigos, mensagem));
    if (caixa.texto.isEmpty())
        caixa = traduzErroGeral(mensagem);
    caixa.reconecta = caixa.reconecta || perdaDeConexao(codigos);
    return caixa;
}

// Logs the work the program's end interrupted (nobody is left to read a box); false for any other
// exception.
bool registraSeInterrompido(std::exception_ptr erro)
{
    if (!erro)
        return false;
    try {
        std::rethrow_exception(erro);
    } catch (const StopRequest::Interrupted& e) {
        registraLog(QStringLiteral("Interrompido pelo encerramento do programa: ") + e.what());
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

CaixaErro caixaDaExcecao(std::exception_ptr erro)
{
    if (!erro)
        return CaixaErro();
    try {
        std::rethrow_exception(erro);
    } catch (const StopRequest::Interrupted&) {
        // Work that met the program's end on its way: nothing failed, there is nothing to show.
        return CaixaErro();
    } catch (const ErroExplicado& e) {
        // Already in the user's words: shown as it is, as the translation's own boxes are.
        CaixaErro caixa = CaixaErro::cria(e.text(), QStringLiteral("Erro"), DialogSeam::Critical);
        caixa.reconecta = perdaDeConexao(e.gdsCodes());
        return caixa;
    } catch (const FbError& e) {
        // Codes of the family's table first; any other Firebird error is read by its text
        // (unknown table or column, lost connection, or the generic box), never dropped.
        return caixaDoBanco(e.gdsCodes(), e.text());
    } catch (const DataSetError& e) {
        // A database error met by the dataset layer carries its codes; anything else is the
        // dataset's own message (missing field, required value, ...).
        if (!e.gdsCodes().isEmpty())
            return caixaDoBanco(e.gdsCodes(), e.text());
        return traduzErroBanco(textoDoConjuntoDeDados(e.text()));
    } catch (const ConvertError& e) {
        return CaixaErro::cria(
            QStringLiteral("Data ou Número Inválido.") + kCr +
            QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
                           "Ocorreu:") +
            e.mensagem());
    } catch (const std::exception& e) {
        return traduzErroGeral(QString::fromUtf8(e.what()));
    } catch (...) {
        return traduzErroGeral(QString());
    }
}

void appException(std::exception_ptr erro)
{
    if (!registraSeInterrompido(erro))
        mostraEReconecta(caixaDaExcecao(erro));
}

void mostraFalhaNaPartida(std::exception_ptr erro)
{
    // Start-up stopped at a question because the program was told to end: no failure.
    if (registraSeInterrompido(erro)) {
        solicitaTerminacao();
        return;
    }
    CaixaErro caixa = caixaDaExcecao(erro);
    caixa.texto += QStringLiteral("\r\rO Sistema será finalizado.");
    caixa.icone = DialogSeam::Critical;
    // The program ends: a lost link is not worth reopening.
    caixa.mostra();
    solicitaTerminacaoPorFalha();
}
