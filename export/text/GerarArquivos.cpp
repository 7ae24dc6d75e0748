#include "export/text/GerarArquivos.h"

#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rreo/AnexosRreo.h"
#include "app/Processos.h"
#include "app/TrataErros.h"
#include "export/text/GerarAnexo14.h"
#include "export/text/ListaArquivos.h"
#include "export/text/OrdemArquivos.h"
#include "export/xml/ErroXml.h"
#include "platform/DataPacket.h"
#include "platform/DialogSeam.h"
#include "platform/FbStatement.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"
#include "platform/StopRequest.h"
#include "platform/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kIni = QStringLiteral("JUVYKPARAM.INI");
const QString kTabelaReceitas = QStringLiteral("JUVYK_RECEITAS_2020.XML");

const QString kGeracaoInterrompida =
    QStringLiteral("Geração de arquivos interrompida pelo encerramento do programa; os arquivos gravados antes "
                   "ficaram inteiros");

// Name of the generating software, as the court's documents carry it.
const QString kEmpresaSoftware = QStringLiteral("DUNMORAL SISTEMAS - BRUX 8.0");

const ComandoTela::Pares kPares = {QStringLiteral("EDIT:FOCO"), QStringLiteral("EDIT:LIMPAR"),
                                   QStringLiteral("EDIT:ATRIBUI"), QStringLiteral("LIST:FOCO")};

QString texto(const FbStatement& st, const char* coluna)
{
    const int i = st.columnIndex(QString::fromLatin1(coluna));
    return i < 0 ? QString() : st.value(i).toString().trimmed();
}

} // namespace

GerarArquivos::GerarArquivos(QObject* owner, const ContextoGerador& contexto)
    : QObject(owner), m_conexao(*contexto.conexao), m_conexaoAnt(contexto.conexaoAnt),
      m_pastaDados(contexto.pastaDados), m_pastaTabelas(contexto.pastaTabelas), m_exercicio(contexto.exercicio),
      m_lista(new ListaArquivos(this))
{
    // The annex modules' own entries: each runs its module only for a period without computed rows.
    registraAnexosRreo(m_anexos);
    registraAnexosRgf(m_anexos);
    m_executaPrograma = [](const QString& programa, const QStringList& argumentos) {
        return executaPrograma(programa, argumentos);
    };
}

FbDatabase& GerarArquivos::conexao() const
{
    return m_conexao.database();
}

GerarArquivos::~GerarArquivos() = default;

void GerarArquivos::carregaVariaveis(const EscolhasGeracao& escolhas)
{
    m_escolhas = escolhas;
}

void GerarArquivos::comando(const QString& tipo, const QString& cmd, QObject* controle, const QVariant& valor)
{
    // A module driven without a screen has no controls to move.
    if (!controle)
        return;
    QVariant retorno;
    ComandoTela::executa(kPares, tipo, cmd, retorno, valor, controle);
}

// ---- queries offered to the screen ----------------------------------------------------------

QStringList GerarArquivos::loadEntidade()
{
    TransactionGuard tr(m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA ASC"));
    st.execute();
    QStringList itens;
    while (st.fetch())
        itens << QString::number(st.value(0).toInt()).rightJustified(4, QLatin1Char('0')) + QStringLiteral(" - ") +
                     st.value(1).toString().trimmed();
    if (itens.size() > 1)
        itens.prepend(QStringLiteral("0000 - CONSOLIDADO"));
    return itens;
}

int GerarArquivos::indiceEntidadeCliente(const QStringList& itens)
{
    TransactionGuard tr(m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT EMPRESA FROM CADCLI"));
    st.execute();
    if (!st.fetch() || st.isNull(0))
        return -1;
    const int empresa = st.value(0).toInt();
    for (int i = 0; i < itens.size(); ++i) {
        bool ok = false;
        const int n = itens.at(i).section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
        if (ok && n == empresa && !itens.at(i).startsWith(QStringLiteral("0000 - CONSOLIDADO")))
            return i;
    }
    return -1;
}

bool GerarArquivos::validaFundo(const QString& pFundo)
{
    TransactionGuard tr(m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT FUNDO FROM CADFUNDO WHERE FUNDO = CAST(? AS VARCHAR(80))"));
    st.execute({pFundo.trimmed()});
    return st.fetch();
}

QString GerarArquivos::nomeAbreviadoFundo(const QString& pFundo)
{
    TransactionGuard tr(m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT NOMEABREVIADO FROM CADFUNDO WHERE FUNDO = CAST(? AS VARCHAR(80))"));
    st.execute({pFundo.trimmed()});
    return st.fetch() ? st.value(0).toString().trimmed() : QString();
}

bool GerarArquivos::validacao(const QString& sql, const QString& mensagem, bool seVazio, const QVariantList& valores)
{
    Q_UNUSED(seVazio);
    if (mensagem.trimmed().isEmpty())
        return false;
    TransactionGuard tr(m_conexao.database());
    FbStatement st(tr, sql);
    st.execute(valores);
    if (!st.fetch())
        return false;
    caixaAviso(mensagem, 0);
    return true;
}

// ---- screen input and settings ----------------------------------------------------------------

bool GerarArquivos::confereEntrada(bool modoFundo, const QString& fundo, const QString& local)
{
    if (modoFundo) {
        if (fundo.trimmed().isEmpty()) {
            caixaAviso(QStringLiteral("Informe o Fundo!"), 0);
            comando(QStringLiteral("EDIT"), QStringLiteral("FOCO"), m_tela.edfundo);
            return false;
        }
        if (!validaFundo(fundo)) {
            caixaAviso(QStringLiteral("Fundo não Cadastrado!"), 0);
            comando(QStringLiteral("EDIT"), QStringLiteral("FOCO"), m_tela.edfundo);
            return false;
        }
    }
    if (local.trimmed().isEmpty()) {
        caixaAviso(QStringLiteral("Caminho onde os Arquivos serão gerados Obrigatório!"), 0);
        comando(QStringLiteral("EDIT"), QStringLiteral("FOCO"), m_tela.edtLocal);
        return false;
    }
    if (!QFileInfo(local).isDir()) {
        caixaAviso(QStringLiteral("Caminho para salvar os arquivos inválido. Verifique!"), 0);
        comando(QStringLiteral("EDIT"), QStringLiteral("LIMPAR"), m_tela.edtLocal);
        return false;
    }
    return true;
}

QString GerarArquivos::caminhoTxt() const
{
    return IniFile(IniFile::findNoCase(m_pastaDados, kIni))
        .readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"));
}

bool GerarArquivos::gravaCaminhoTxt(const QString& caminho)
{
    // A line break in the folder would write other settings of the file.
    if (!IniFile::refusal(caminho).isEmpty()) {
        caixaAviso(QStringLiteral("Caminho para salvar os arquivos inválido. Verifique!"), 0);
        comando(QStringLiteral("EDIT"), QStringLiteral("LIMPAR"), m_tela.edtLocal);
        return false;
    }
    IniFile ini(IniFile::findNoCase(m_pastaDados, kIni));
    if (!ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), caminho)) {
        caixaAviso(QStringLiteral("Não foi possível gravar a pasta dos arquivos em %1: %2")
                       .arg(QDir::toNativeSeparators(ini.path()), ini.errorString()),
                   1);
        // The edit shows the folder the settings still name, the one the next run writes to.
        comando(QStringLiteral("EDIT"), QStringLiteral("ATRIBUI"), m_tela.edtLocal, caminhoTxt());
        return false;
    }
    return true;
}

void GerarArquivos::abreNoEditor(const QString& local, const QString& arquivo)
{
    const QString caminho = QDir(local).filePath(arquivo);
    if (!QFileInfo::exists(caminho))
        return;
    const QString editor = IniFile(IniFile::findNoCase(m_pastaDados, kIni))
                               .readString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS"))
                               .trimmed();
    if (editor.isEmpty()) {
        caixaAviso(QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\r"
                                  "Obs.: Para Defini-lo entre no menu \"Utilitários\" e escolha a opção\r"
                                  "\"Caminho do Editor de Textos\"."),
                   0);
        return;
    }
    if (QFileInfo::exists(editor))
        m_executaPrograma(editor, {QDir::toNativeSeparators(caminho)});
}

// ---- the run ------------------------------------------------------------------------------------

void GerarArquivos::gerarArquivo(int pBimestre, int pMes)
{
    // The run lets the screen's events run; none of them may start a second one.
    if (m_emExecucao)
        return;
    m_emExecucao = true;
    struct FimDaExecucao
    {
        bool& emExecucao;
        ~FimDaExecucao() { emExecucao = false; }
    } fim{m_emExecucao};
    // A step may read the database for long without a record to write (an annex computed, the
    // annex-14 pair's lists of a busy month): the screen answers meanwhile, every row being a
    // moment it may.
    const EventPump::Scope bomba([this] { emit onAtualiza(true); }, m_intervaloAtualiza);

    m_arquivo.resetRun();
    // The exercise of the program's settings, which named the database the connection opened.
    conexao();
    const QString ano = m_exercicio ? m_exercicio().trimmed() : QString();
    static const QRegularExpression anoValido(QStringLiteral("^[0-9]{4}$"));
    if (!anoValido.match(ano).hasMatch()) {
        caixaAviso(QStringLiteral("Exercício inválido: \"%1\". Verifique o ano nas configurações do sistema.").arg(ano),
                   0);
        return;
    }

    if (!carregaTabelaReceitas())
        return;

    const QString semFuncional =
        QStringLiteral("SELECT A.* FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                       "WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND A.CFPRO_ANT IS NULL");
    if (validacao(semFuncional, QStringLiteral("Existem empenhos de Restos à Pagar sem a Funcional!!!"), false))
        return;
    const QString semCategoria =
        QStringLiteral("SELECT A.* FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                       "WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND A.CATEC_ANT IS NULL");
    if (validacao(semCategoria, QStringLiteral("Existem empenhos de Restos à Pagar sem a Categoria Econômica!!!"),
                  false))
        return;

    m_lista->clear();

    const int bimestre = pBimestre + 1;
    const PeriodoAnexo periodo = PeriodoAnexo::doBimestre(ano.toInt(), bimestre, pMes + 1);

    if (!conferePagamentos(periodo))
        return;

    IdentidadeCabecalho identidade;
    identidade.tipo = m_escolhas.vOriginal ? QStringLiteral("O") : QStringLiteral("R");
    identidade.empresaSoftware = kEmpresaSoftware;
    if (!leIdentidade(identidade))
        return;

    int total = 0;
    for (const ArquivoDaOrdem& a : ordemArquivos())
        if (escrito(a, bimestre))
            ++total;
    emit onProgresso1(false, false, 0);
    emit onProgresso2(false, false, total);

    ContextoEscritor::Ligacoes ligacoes;
    ligacoes.conexao = &conexao();
    ligacoes.arquivo = &m_arquivo;
    ligacoes.lista = m_lista;
    ligacoes.pastaDados = m_pastaDados;
    ligacoes.totalArquivo = [this](int n) { emit onProgresso1(false, false, n); };
    ligacoes.passo = [this] { emit onProgresso1(false, true, 0); };
    ligacoes.atualiza = [this] { emit onAtualiza(true); };
    ligacoes.arquivoAberto = [this] {
        emit onAtualiza(true);
        comando(QStringLiteral("LIST"), QStringLiteral("FOCO"), m_tela.lstArqs);
    };
    // The annexes of the run read their rules' movements, each exercise's collections grouped by
    // month, and each call of the unpaid-commitment and execution procedures, once between them.
    ExecucaoAnexos execucao;
    execucao.guardaColetas();
    ligacoes.garanteAnexo = [this, &execucao](Anexo anexo, PedidoAnexo pedido) {
        pedido.conexao = &m_conexao;
        pedido.execucao = &execucao;
        pedido.conexaoAnterior = m_conexaoAnt;
        pedido.owner = this;
        return m_anexos.garanteAnexo(anexo, pedido);
    };
    ContextoEscritor contexto(ligacoes, periodo, identidade, m_escolhas);

    for (const ArquivoDaOrdem& a : ordemArquivos()) {
        if (!escrito(a, bimestre))
            continue;
        // The program was told to end (a logout, its window closed, another copy ending) while the
        // last file was written: no further file begins.
        if (StopRequest::requested()) {
            registraLog(kGeracaoInterrompida + QStringLiteral(" antes do arquivo de %1.").arg(a.caixa));
            return;
        }
        try {
            a.fabrica()->gera(contexto);
        } catch (const ExecucaoInterrompida&) {
            return;
        } catch (const StopRequest::Interrupted& e) {
            // The file under way is dropped, the older one of its name stays, and nobody is asked or
            // told anything more: the program is on its way out.
            m_arquivo.falhou();
            registraLog(kGeracaoInterrompida + QStringLiteral(": ") + e.what() + QLatin1Char('.'));
            return;
        } catch (const CourtFileError& e) {
            terminaComFalhaDeArquivo(e.text());
            return;
        } catch (const ErroXml& e) {
            terminaComFalhaDeArquivo(e.texto());
            return;
        } catch (...) {
            // A database failure goes on to the application's handler; the list still shows that the
            // file it stopped was not written.
            m_arquivo.falhou();
            throw;
        }
        emit onProgresso2(false, true, 0);
    }

    if (m_arquivo.runHadErrors())
        caixaAviso(QStringLiteral("Arquivos Gerados com Erro!"), 1);
    else
        caixaAviso(QStringLiteral("Arquivos Gerados com Sucesso!"), 2);
}

void GerarArquivos::terminaComFalhaDeArquivo(const QString& motivo)
{
    // A file that cannot be written (a full disk, a folder taken away) ends the run as any run with
    // errors ends, the system's reason under the message: the files written before it stay, the
    // older file it was to replace stays as it was, and its row shows the failure.
    m_arquivo.falhou();
    caixaAviso(QStringLiteral("Arquivos Gerados com Erro!\r") + motivo, 1);
}

bool GerarArquivos::escrito(const ArquivoDaOrdem& arquivo, int bimestre) const
{
    return (m_escolhas.*arquivo.marcado) && arquivo.fabrica && arquivo.escritoNoBimestre(bimestre);
}

bool GerarArquivos::carregaTabelaReceitas()
{
    const QString caminho = IniFile::findNoCase(m_pastaTabelas, kTabelaReceitas);
    if (!QFileInfo::exists(caminho)) {
        caixaAviso(QStringLiteral("Arquivo %1 não Encontrado!!!").arg(QDir::toNativeSeparators(caminho)), 0);
        return false;
    }
    const QFileInfo info(caminho);
    if (m_cdsRecJuv.isActive() && m_tabelaLida.caminho == caminho && m_tabelaLida.tamanho == info.size() &&
        m_tabelaLida.alterada == info.lastModified())
        return true;
    // A damaged table, or one larger than a packet may be, throws naming it and ends the run.
    m_tabelaLida = {};
    m_cdsRecJuv.close();
    DataPacket::readFile(m_cdsRecJuv, caminho);
    m_tabelaLida = {caminho, info.size(), info.lastModified()};
    return true;
}

bool GerarArquivos::conferePagamentos(const PeriodoAnexo& periodo)
{
    TransactionGuard tr(m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT ORDPAG.ORDPG, ORDPAG.ORDPGSEQ, ORDPAG.EMPRESA FROM ORDPAG "
                                      "LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG = ORDPAG.ORDPG "
                                      "WHERE RP.ORDPG IS NULL AND ORDPAG.COMP = 'S' "
                                      "AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= ? "
                                      "AND EXTRACT(YEAR FROM ORDPAG.DTPAG) = ?"));
    st.execute({periodo.ultimoMes(), periodo.ano()});
    QString lista;
    while (st.fetch())
        lista += QStringLiteral("'EMPRESA: ") + st.value(2).toString() + QStringLiteral(" OP:") +
                 st.value(1).toString() + QStringLiteral("';");
    if (lista.isEmpty())
        return true;
    caixaAviso(QStringLiteral("Geração Interrompida!!!\r"
                              "Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                              "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                              "\"8-Efetuar Rateio dos cheques p/ empenhos\"\r"
                              "Pode haver problema com as seguintes Ordens de Pagamento: \r") +
                   lista +
                   QStringLiteral("\rPortanto, verifique se não há algo de errado com os movimentos dessas Ordens de "
                                  "Pagamento."),
               1);
    return false;
}

bool GerarArquivos::leIdentidade(IdentidadeCabecalho& identidade)
{
    const bool fundo = m_escolhas.vTipoFundo;
    identidade.modoFundo = fundo;
    QString nome;

    TransactionGuard tr(m_conexao.database());
    std::unique_ptr<FbStatement> st;
    if (fundo) {
        identidade.fundo = m_escolhas.vFundo.trimmed();
        st = std::make_unique<FbStatement>(
            tr, QStringLiteral("SELECT * FROM CADFUNDO WHERE FUNDO = CAST(? AS VARCHAR(80))"));
        st->execute({m_escolhas.vFundo.trimmed()});
    } else {
        // The item reads "0001 - NAME"; anything else is refused rather than guessed at.
        bool ok = false;
        const int empresa = m_escolhas.vEntidade.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
        if (!ok || empresa < 0) {
            caixaAviso(
                QStringLiteral("Entidade inválida: \"%1\". Selecione uma entidade da lista.").arg(m_escolhas.vEntidade),
                0);
            return false;
        }
        identidade.empresa = empresa;
        if (empresa != 0) {
            st = std::make_unique<FbStatement>(tr, QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"));
            st->execute({empresa});
        } else {
            st = std::make_unique<FbStatement>(
                tr, QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
            st->execute();
        }
    }
    if (st->fetch()) {
        identidade.codOrgao = texto(*st, "COD_JUV");
        identidade.cpfResp = texto(*st, "CPF_GESTOR");
        identidade.nomeResp = texto(*st, "NOME_GESTOR");
        identidade.codJurisdicionada = texto(*st, "CODJUVYK");
        nome = texto(*st, fundo ? "NOMEFUNDO" : "NOME");
    }

    DialogSeam::Message m;
    m.icon = DialogSeam::Critical;
    if (identidade.cpfResp.isEmpty() || identidade.nomeResp.isEmpty()) {
        m.caption = QStringLiteral("Nome/CPF Responsável");
        m.text =
            QStringLiteral("Nome e/ou CPF resposável não cadastrado.\rClique no menu lateral Parâmetros -> Entidades");
        DialogSeam::current().message(m);
        return false;
    }
    // Checked before any file is written: a code the annex-14 pair cannot carry would otherwise stop
    // the run halfway, after the files before it.
    if (const QString recusa = GerarAnexo14::recusaCodigo(identidade.codJurisdicionada); !recusa.isEmpty()) {
        m.caption = QStringLiteral("Cód. Jurisdicionado");
        m.text = recusa;
        DialogSeam::current().message(m);
        return false;
    }
    if (identidade.codOrgao.isEmpty()) {
        if (fundo)
            caixaAviso(QStringLiteral("Código do Orgão JUV/YK não definido para o Fundo ") + nome +
                           QStringLiteral("!\rClique no botão Fundos e defina!!!"),
                       0);
        else
            caixaAviso(QStringLiteral("Código do Orgão JUV/YK não definido para a entidade ") + nome + QLatin1Char('!'),
                       0);
        return false;
    }
    identidade.nomeOrgao = nome;
    return true;
}
