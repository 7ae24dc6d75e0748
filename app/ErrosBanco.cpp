/*
 * Turns the text of a database error into message boxes in the user's words. caixasErroBanco runs
 * the upper-cased message through a series of independent tests, each of which may add a box, and
 * falls back to a general box when none has claimed the error. Two of the tests open a short
 * connection of their own to read parameters or the lock state. trataErroBanco shows the resulting
 * boxes and also acts on the transactions and the program, while textoErroBanco uses the same
 * boxes for their text alone.
 */
#include "app/ErrosBanco.h"

#include "app/CadCli.h"
#include "app/Caminhos.h"
#include "app/FuncoesTexto.h"
#include "app/ModuloDados.h"
#include "app/TratadorExcecoes.h"
#include "platform/IniFile.h"
#include "platform/SqlQuery.h"

#include <QCoreApplication>

namespace {

const QString kCr = QStringLiteral("\r");

} // namespace

QString filtraDBCadCli(const QString& alias, const QString& tpFiltro)
{
    // m_cadCli is tested as well as the module, so an error explained before either exists gets an
    // empty filter, which leaves the SQL it is appended to unchanged.
    if (moduloDados && moduloDados->m_cadCli)
        return moduloDados->m_cadCli->filtraDB(alias, tpFiltro);
    return QString();
}

QString extraiNomeRestricao(const QString& mensagem, int posicao)
{
    // With posicao at the F of "FK_A" on table "B", the next quote is the closing one and the
    // result is a line feed, FK_A and that quote. The + 1 keeps the quote; the opening one lies
    // before posicao and is left out.
    const qsizetype aspas = mensagem.indexOf(QLatin1Char('"'), posicao);
    return QLatin1Char('\n') + (aspas < 0 ? mensagem.mid(posicao) : mensagem.mid(posicao, aspas - posicao + 1));
}

namespace {

// A short-lived attachment to the current exercise's database, beside the program's own
// connection, so that reading the parameters never disturbs the transaction that failed.
class ConexaoAvulsa
{
public:
    // Reading the settings, resolving the folder and attaching can each throw, so the object has
    // to be built inside a try block, as both tests in caixasErroBanco do.
    ConexaoAvulsa()
    {
        const IniFile ini = bruxIni();
        // With Ano 2024 the file attached is BRUX2024.FDB at the location of code "B".
        m_db.attach(retornaCaminho(QStringLiteral("B")) + QStringLiteral("BRUX") +
                        ini.readString(QStringLiteral("BRUX"), QStringLiteral("Ano")) + QStringLiteral(".FDB"),
                    parametrosConexao());
    }
    ~ConexaoAvulsa()
    {
        // An exception leaving a destructor would end the program, so a failed detach is dropped.
        try {
            m_db.detach();
        } catch (...) {
        }
    }
    // Reads the first row of a query; empty when it returns none.
    QVariantList primeiraLinha(const QString& sql, const QVariantList& parametros = {})
    {
        // The query is local, so it is gone before the destructor detaches the database; only the
        // copied values leave this method.
        SqlQuery q(m_db, sql, parametros);
        QVariantList linha;
        if (q.next())
            for (int i = 0; i < q.statement().columns().size(); ++i)
                linha << q.value(i);
        return linha;
    }

private:
    FbDatabase m_db;
};

QString parametroContas(ConexaoAvulsa& conexao, const QString& parametro)
{
    // The filter is built for alias A, the one given to CONFIG_BRUX here, so the two must change
    // together. The blank after the ? keeps the filter apart from it.
    const QVariantList linha = conexao.primeiraLinha(
        QStringLiteral("SELECT A.VALOR FROM CONFIG_BRUX A WHERE A.modulo = 'CONTAS' AND A.parametro = ? ") +
            filtraDBCadCli(QStringLiteral("A"), QStringLiteral("AND")),
        {parametro});
    // A parameter without a row reads as empty text, which the caller treats like any setting
    // other than "N" or "ME".
    return linha.isEmpty() ? QString() : valorComoTexto(linha.first()).trimmed();
}

// Built from kCr, which must stay defined above it: constants of one source file are initialised
// from top to bottom.
const QString kAtencao3 = QStringLiteral("Atenção!!! ") + kCr + kCr;
const QString kCancelada = QStringLiteral("A Operação será cancelada.");

} // namespace

// The tests do not exclude each other, so one message can give several boxes, in the order of the
// tests. The list is never empty: tratado becomes true just after a box is added, and while it is
// false the last step adds the general one.
QVector<CaixaErro> caixasErroBanco(const QString& mensagem)
{
    // Upper-casing changes a-z alone and keeps the length, so a position found in mm is also valid
    // in mensagem, from which the constraint names are cut.
    const QString mm = maiusculasAscii(mensagem);
    QVector<CaixaErro> caixas;
    bool tratado = false;
    auto caixaBanco = [&](const QString& texto, const QString& titulo = QStringLiteral("Erro"),
                          DialogSeam::Icon icone = DialogSeam::Critical) {
        caixas << CaixaErro::cria(texto, titulo, icone);
    };

    // All four fragments must be present before a connection is opened to read the parameters.
    if (mm.contains(QLatin1String("UNQ1_DESCON_DETALHE")) && mm.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) &&
        mm.contains(QLatin1String("_DESCSUB")) && mm.contains(QLatin1String("_SUBORD"))) {
        try {
            ConexaoAvulsa conexao;
            const QString receita = parametroContas(conexao, QStringLiteral("RECEITA_DETALHE"));
            const QString desconto = parametroContas(conexao, QStringLiteral("CTA_PAG_DESCO"));
            // With other settings no box is added here and tratado stays false, leaving the error
            // to the tests below or to the general box.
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
            // A failure while reading the parameters must not replace the error being explained,
            // so it is swallowed and the message goes on to the next tests.
            tratado = false;
        }
    }

    // The conflict is tested inside this branch because its message also carries the word
    // deadlock. trataErroBanco makes the same two checks to choose its actions, so a change here
    // must be repeated there.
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

    // The first "FK_" anywhere in the text counts, and the name shown to the user starts at that
    // point.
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

    // The accented letters are in lower case on purpose: maiusculasAscii leaves them alone, so
    // "Operação" arrives as "OPERAçãO". Written in full capitals, these texts would not match it.
    if (mm.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        mm.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        try {
            ConexaoAvulsa conexao;
            const QVariantList linha =
                conexao.primeiraLinha(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            // The lock may have been lifted since the error, or CADCLI may have no row; the
            // message is then shown as it came, without naming a user.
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
            // Without a connection the lock cannot be read, so the general box at the end carries
            // the message instead.
            tratado = false;
        }
    }

    if (!tratado) {
        // A link lost while writing is told in Portuguese, never in the engine's English.
        const QString perda = textoPerdaDeConexao({}, mensagem);
        caixaBanco(perda.isEmpty() ? QStringLiteral("Ocorreram Problemas...") + kCr + mensagem
                                   : QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + kCr + perda);
    }
    return caixas;
}

bool trataErroBanco(const QString& mensagem)
{
    const QString mm = maiusculasAscii(mensagem);
    const bool deadlock = mm.contains(QLatin1String("DEADLOCK"));
    const bool conflito = mm.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE"));
    // The rollback comes before the boxes, so the failed work is not held open while the user
    // reads them. Without a data module there is nothing to undo.
    if (deadlock && moduloDados)
        moduloDados->desfazTransacoes();
    for (const CaixaErro& caixa : caixasErroBanco(mensagem)) {
        // Pending window messages run first, so a box never appears over a half-painted screen.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        caixa.mostra();
    }
    // Asked for after the last box, so the user has seen the reason before the program starts to
    // end.
    if (deadlock && !conflito)
        solicitaTerminacao();
    return true;
}

QString textoErroBanco(const QString& mensagem)
{
    // Unlike trataErroBanco, this neither rolls back nor ends the program, even on a deadlock;
    // titles and icons are dropped.
    QStringList textos;
    for (const CaixaErro& caixa : caixasErroBanco(mensagem))
        textos << caixa.texto;
    return textos.join(kCr + kCr);
}
