#include "export/text/GerarArquivos.h"

#include "annexes/rreo/RreoAnexo3.h"
#include "app/Processos.h"
#include "app/TrataErros.h"
#include "export/text/CourtTextFormat.h"
#include "export/text/ListaArquivos.h"
#include "export/text/OrdemArquivos.h"
#include "platform/DataPacket.h"
#include "platform/Decimal.h"
#include "platform/DialogSeam.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kIni = QStringLiteral("JUVYKPARAM.INI");
const QString kTabelaReceitas = QStringLiteral("JUVYK_RECEITAS_2020.XML");

// Name of the generating software, as the court's documents carry it.
const QString kEmpresaSoftware = QStringLiteral("DUNMORAL SISTEMAS - BRUX 8.0");

const ComandoTela::Pares kPares = {QStringLiteral("EDIT:FOCO"), QStringLiteral("EDIT:LIMPAR"),
                                   QStringLiteral("LIST:FOCO")};

QString dois(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString texto(const FbStatement& st, const char* coluna)
{
    const int i = st.columnIndex(QString::fromLatin1(coluna));
    return i < 0 ? QString() : st.value(i).toString().trimmed();
}

// The fiscal-management files of the four-monthly and six-monthly periods close in these bimesters.
bool bimestreRgf(const QString& bim)
{
    return bim == QLatin1String("02") || bim == QLatin1String("03") || bim == QLatin1String("04") ||
           bim == QLatin1String("06");
}

} // namespace

GerarArquivos::GerarArquivos(QObject* owner, const ContextoGerador& contexto)
    : QObject(owner), m_conexao(*contexto.conexao), m_conexaoAnt(contexto.conexaoAnt),
      m_pastaDados(contexto.pastaDados), m_pastaTabelas(contexto.pastaTabelas), m_lista(new ListaArquivos(this))
{
    m_calculaAnexo3 = [this](const QString& mes) {
        // Deletion on, divisor 1, no note or errata, national layout, nothing printed.
        std::unique_ptr<RreoAnexo3> anexo;
        if (m_conexaoAnt)
            anexo = std::make_unique<RreoAnexo3>(this, m_conexao, *m_conexaoAnt, mes, QStringLiteral("S"));
        else
            anexo = std::make_unique<RreoAnexo3>(this, m_conexao.database(), nullptr, mes, QStringLiteral("S"));
        return anexo->calculaAnexo3(false, QString(), false);
    };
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
    FbTransaction tr(m_conexao.database());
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
    FbTransaction tr(m_conexao.database());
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
    FbTransaction tr(m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT FUNDO FROM CADFUNDO WHERE FUNDO = CAST(? AS VARCHAR(80))"));
    st.execute({pFundo.trimmed()});
    return st.fetch();
}

QString GerarArquivos::nomeAbreviadoFundo(const QString& pFundo)
{
    FbTransaction tr(m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT NOMEABREVIADO FROM CADFUNDO WHERE FUNDO = CAST(? AS VARCHAR(80))"));
    st.execute({pFundo.trimmed()});
    return st.fetch() ? st.value(0).toString().trimmed() : QString();
}

bool GerarArquivos::validacao(const QString& sql, const QString& mensagem, bool seVazio, const QVariantList& valores)
{
    Q_UNUSED(seVazio);
    if (mensagem.trimmed().isEmpty())
        return false;
    FbTransaction tr(m_conexao.database());
    FbStatement st(tr, sql);
    st.execute(valores);
    if (!st.fetch())
        return false;
    caixaAviso(mensagem, 0);
    return true;
}

void GerarArquivos::montaFiltro(const QString& filtroFundo, const QString& filtroEntidade)
{
    if (m_escolhas.vTipoFundo)
        m_vFiltro = filtroFundo;
    else
        m_vFiltro = m_vEmpresa != QLatin1String("0") ? filtroEntidade : QString();
}

void GerarArquivos::mesesBimestre(int bimestre)
{
    if (bimestre < 1 || bimestre > 6)
        return;
    m_m1 = dois(2 * bimestre - 1);
    m_m2 = dois(2 * bimestre);
}

RetPeriodoBim GerarArquivos::periodoBimestre(const QString& bimestre, const QString& ano)
{
    const int ultimo = 2 * bimestre.toInt();
    const int a = ano.toInt();
    RetPeriodoBim p;
    p.dtInicial = QStringLiteral("01.") + dois(ultimo - 1) + QLatin1Char('.') + ano;
    p.dtFinal = dois(QDate(a, ultimo, 1).daysInMonth()) + QLatin1Char('.') + dois(ultimo) + QLatin1Char('.') + ano;
    return p;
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

void GerarArquivos::gravaCaminhoTxt(const QString& caminho)
{
    IniFile ini(IniFile::findNoCase(m_pastaDados, kIni));
    if (!ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), caminho))
        caixaAviso(QStringLiteral("Não foi possível gravar a pasta dos arquivos em %1: %2")
                       .arg(QDir::toNativeSeparators(ini.path()), ini.errorString()),
                   1);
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
    m_arquivo.resetRun();
    m_empresaSoftware = kEmpresaSoftware;
    {
        FbTransaction tr(m_conexao.database());
        FbStatement st(tr, QStringLiteral("SELECT MEXER FROM CADCLI"));
        st.execute();
        m_vAno = st.fetch() ? st.value(0).toString().trimmed() : QString();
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

    m_vBim = dois(pBimestre + 1);
    m_vMes = dois(pMes + 1);
    mesesBimestre(pBimestre + 1);

    if (!conferePagamentos())
        return;

    m_vTipo = m_escolhas.vOriginal ? QStringLiteral("O") : QStringLiteral("R");

    if (!leIdentidade())
        return;

    emit onProgresso1(false, false, 0);
    emit onProgresso2(false, false, totalArquivos());

    for (const ArquivoDaOrdem& a : ordemArquivos()) {
        if (!(m_escolhas.*a.marcado) || !a.fabrica)
            continue;
        if (a.soBimestresRgf && !bimestreRgf(m_vBim))
            continue;
        a.fabrica()->gera(*this);
    }

    if (m_arquivo.runHadErrors())
        caixaAviso(QStringLiteral("Arquivos Gerados com Erro!"), 1);
    else
        caixaAviso(QStringLiteral("Arquivos Gerados com Sucesso!"), 2);
}

bool GerarArquivos::carregaTabelaReceitas()
{
    const QString caminho = IniFile::findNoCase(m_pastaTabelas, kTabelaReceitas);
    if (!QFileInfo::exists(caminho)) {
        caixaAviso(QStringLiteral("Arquivo %1 não Encontrado!!!").arg(QDir::toNativeSeparators(caminho)), 0);
        return false;
    }
    // A damaged table throws and ends the run.
    m_cdsRecJuv.close();
    DataPacket::readFile(m_cdsRecJuv, caminho);
    return true;
}

bool GerarArquivos::conferePagamentos()
{
    FbTransaction tr(m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT ORDPAG.ORDPG, ORDPAG.ORDPGSEQ, ORDPAG.EMPRESA FROM ORDPAG "
                                      "LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG = ORDPAG.ORDPG "
                                      "WHERE RP.ORDPG IS NULL AND ORDPAG.COMP = 'S' "
                                      "AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= ? "
                                      "AND EXTRACT(YEAR FROM ORDPAG.DTPAG) = ?"));
    st.execute({m_m2.toInt(), m_vAno.toInt()});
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

bool GerarArquivos::leIdentidade()
{
    const bool fundo = m_escolhas.vTipoFundo;
    QString nome;
    m_vCodOrgao.clear();
    m_vCpfResp.clear();
    m_vNomeResp.clear();
    m_vCodJurisdicionada.clear();

    FbTransaction tr(m_conexao.database());
    std::unique_ptr<FbStatement> st;
    if (fundo) {
        m_vEmpresa.clear();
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
        m_vEmpresa = QString::number(empresa);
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
        m_vCodOrgao = texto(*st, "COD_JUV");
        m_vCpfResp = texto(*st, "CPF_GESTOR");
        m_vNomeResp = texto(*st, "NOME_GESTOR");
        m_vCodJurisdicionada = texto(*st, "CODJUVYK");
        nome = texto(*st, fundo ? "NOMEFUNDO" : "NOME");
    }

    DialogSeam::Message m;
    m.icon = DialogSeam::Critical;
    if (m_vCpfResp.isEmpty() || m_vNomeResp.isEmpty()) {
        m.caption = QStringLiteral("Nome/CPF Responsável");
        m.text =
            QStringLiteral("Nome e/ou CPF resposável não cadastrado.\rClique no menu lateral Parâmetros -> Entidades");
        DialogSeam::current().message(m);
        return false;
    }
    if (m_vCodJurisdicionada.isEmpty()) {
        m.caption = QStringLiteral("Cód. Jurisdicionado");
        m.text =
            QStringLiteral("Código Jurisdicionado não cadastrado.\rClique no menu lateral Parâmetros -> Entidades");
        DialogSeam::current().message(m);
        return false;
    }
    if (m_vCodOrgao.isEmpty()) {
        if (fundo)
            caixaAviso(QStringLiteral("Código do Orgão JUV/YK não definido para o Fundo ") + nome +
                           QStringLiteral("!\rClique no botão Fundos e defina!!!"),
                       0);
        else
            caixaAviso(QStringLiteral("Código do Orgão JUV/YK não definido para a entidade ") + nome + QLatin1Char('!'),
                       0);
        return false;
    }
    m_vNomeOrgao = nome;
    return true;
}

int GerarArquivos::totalArquivos() const
{
    int total = 0;
    for (const ArquivoDaOrdem& a : ordemArquivos())
        if ((m_escolhas.*a.marcado) && a.fabrica && (!a.soBimestresRgf || bimestreRgf(m_vBim)))
            ++total;
    return total;
}

// ---- file primitives ----------------------------------------------------------------------------

void GerarArquivos::abreArquivo(const QString& prefixo, int primeiraSequencia)
{
    m_arquivo.abre(prefixo + m_vAno + m_vBim, m_escolhas.vLocal, m_lista, primeiraSequencia);
    emit onAtualiza(true);
    comando(QStringLiteral("LIST"), QStringLiteral("FOCO"), m_tela.lstArqs);
}

QString GerarArquivos::cabecalho(int filler, const QString& tipoRegistro) const
{
    return m_arquivo.cabecalho(m_vAno + m_vBim, m_vTipo, m_vCodOrgao, m_vNomeOrgao, filler, tipoRegistro);
}

void GerarArquivos::escreveRegistro(const QString& corpo)
{
    m_arquivo.escreveRegistro(corpo);
    emit onProgresso1(false, true, 0);
}

void GerarArquivos::fechaArquivo()
{
    m_arquivo.fecha();
    emit onProgresso2(false, true, 0);
}

void GerarArquivos::gravaLogErro(const QString& registro, int tipo, const QString& campo, const QString& tag)
{
    m_arquivo.gravaLogErro(registro, tipo, campo, tag, m_arquivo.vSeq());
}

QString GerarArquivos::valor(double valor, const QString& registro, const QString& campo)
{
    bool ok = false;
    const Decimal d = Decimal::fromDouble(valor, 2, &ok);
    bool estouro = !ok;
    const QString campoValor = ok ? formataValor(d.toString(), 14, &estouro) : QString(14, QLatin1Char('0'));
    if (estouro)
        gravaLogErro(registro, CourtTextFile::InformacaoInvalida, campo);
    return campoValor;
}
