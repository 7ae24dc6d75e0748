#include "export/xml/GeraXml.h"

#include "app/ModuloDados.h"
#include "app/TrataErros.h"
#include "app/XmlDataPacketStore.h"
#include "export/xml/DemonstrativosRazao.h"
#include "export/xml/ErroXml.h"
#include "export/xml/GeradorXml.h"
#include "export/xml/XmlContasAnuais.h"
#include "export/xml/XmlCredito.h"
#include "export/xml/XmlLdo.h"
#include "export/xml/XmlLoa.h"
#include "export/xml/XmlPpa.h"
#include "platform/FbStatement.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"
#include "platform/StopRequest.h"
#include "platform/TransactionGuard.h"
#include "platform/Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

const QString kIni = QStringLiteral("JUVYKPARAM.INI");
const QString kQuebra = QStringLiteral("\r\n");
const QString kXmlInterrompido =
    QStringLiteral("Geração de XML interrompida pelo encerramento do programa; os documentos gravados antes "
                   "ficaram inteiros");

const ComandoTela::Pares kPares = {
    QStringLiteral("EDIT:PEGA_TEXTO"),  QStringLiteral("EDIT:ATRIBUI"), QStringLiteral("EDIT:FOCO"),
    QStringLiteral("LABEL:ATRIBUI"),    QStringLiteral("BARRA:INC"),    QStringLiteral("BARRA:INC_MAX"),
    QStringLiteral("BARRA:MAX"),        QStringLiteral("BARRA:ZERAR"),  QStringLiteral("BARRA:ZERAR_P"),
    QStringLiteral("COMBO:PEGA_INDEX"), QStringLiteral("COMBO:FOCO"),   QStringLiteral("CHECKBOX:PEGA_CHECK"),
    QStringLiteral("LIST:PEGA_INDEX")};

// The prerequisite list: caption and, for the items that open a statement screen, its class.
struct Observacao
{
    const char* caption;
    const char* tela;
};

const Observacao kObservacoes[] = {
    {"Módulo Diário Razão >> 12 - Balanço Orçamentário", nullptr},
    {"Módulo Diário Razão >> 13 - Balanço Financeiro", nullptr},
    {"Módulo Diário Razão >> 14 - Balanço Patrimonial", nullptr},
    {"Módulo Diário Razão >> 14 C - Demonstrativo do Superávit/Déficit Financeiro Apurado no Balanço Patrimonial",
     nullptr},
    {"Módulo Diário Razão >> 15 - Demonstrativo das Variações Patrimoniais", nullptr},
    {"Módulo Diário Razão >> 17 - Demonstrativo da Dívida Flutuante", nullptr},
    {"Módulo Diário Razão >> 18 - Demonstrativo dos Fluxos de Caixas", nullptr},
    {"ANEXO 19 - Demonstração das Mutações do Patrimônio Líquido", "TFrmAnexo19_012_2016"},
    {"LC101 >> RREO >> ANEXO 08 - Receitas e Despesas com Manutenção e Desenvolvimento do Ensino.", nullptr},
    {"JUV YK >> RESOL. 012/2016 >> QUADRO 08 - Recolhimento das Contribuições Previdenciarias ao Regime Próprio de "
     "Previdência Social (RPPS)",
     "TFrmQuadro08_012_2016"},
    {"JUV YK >> RESOL. 012/2016 >> QUADRO 09 - Recolhimento das Contribuições Previdenciarias ao Regime Próprio de "
     "Previdência Social (RGPS)",
     "TFrmQuadro09_012_2016"},
    {"JUV YK >> RESOL. 012/2016 >> QUADRO 11 - Notas Explicativas", "TFrmNotaExplicativa"},
};
const int kItemQuadro06 = 8;

// The datapackets the annual accounts read, with what to print when one is not stored.
struct Pacote
{
    QString nome;
    QStringList mensagem;
};

void mostra(const QStringList& linhas)
{
    mostraMensagem(linhas.join(kQuebra), TipoMensagem::Informacao, DialogSeam::Ok);
}

template <class Gerador, class... Args> GeraXml::Documento documento(QObject* GeraXml::Tela::*caixa, Args... args)
{
    GeraXml::Documento d;
    d.caixa = caixa;
    d.cria = [args...](QObject* owner, SqlConnection& conexao) {
        return std::unique_ptr<GeradorXml>(new Gerador(owner, conexao, args...));
    };
    return d;
}

} // namespace

GeraXml::GeraXml(QObject* owner, const ContextoGeraXml& contexto)
    : QObject(owner), m_documentos(documentos(contexto)), m_conexao(*contexto.conexao), m_store(contexto.store),
      m_pastaDados(contexto.pastaDados)
{
}

GeraXml::~GeraXml() = default;

std::vector<GeraXml::Documento> GeraXml::documentos(const ContextoGeraXml& contexto)
{
    std::vector<Documento> d;
    d.push_back(documento<XmlPpa>(&Tela::ckPpa));
    d.push_back(documento<XmlLdo>(&Tela::ckLdo));
    d.back().verificaEstrutura = [](GeradorXml& g) { return static_cast<XmlLdo&>(g).verificaLdo(); };
    d.push_back(documento<XmlLoa>(&Tela::ckLoa));
    for (const auto& [caixa, tipo] : {std::pair{&Tela::ckCreditoSuplementar, XmlCredito::Suplementar},
                                      std::pair{&Tela::ckCreditoEspecial, XmlCredito::Especial},
                                      std::pair{&Tela::ckCreditoExtra, XmlCredito::Extraordinario}}) {
        d.push_back(documento<XmlCredito>(caixa, tipo));
        d.back().levaMes = true;
    }
    d.push_back(documento<XmlContasAnuais>(&Tela::ckAnuais, contexto.store, contexto.pastaDados));
    d.back().antes = [](GeraXml& m) { return m.confereContasAnuais(); };
    return d;
}

QVariant GeraXml::comando(const QString& tipo, const QString& cmd, QObject* controle, const QVariant& valor)
{
    // A module driven without a screen has no controls to read or move.
    QVariant retorno;
    if (controle)
        ComandoTela::executa(kPares, tipo, cmd, retorno, valor, controle);
    return retorno;
}

QString GeraXml::pasta()
{
    return comando(QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), m_tela.edtlocal).toString();
}

bool GeraXml::marcado(const Documento& d)
{
    return d.cria && comando(QStringLiteral("CHECKBOX"), QStringLiteral("PEGA_CHECK"), m_tela.*d.caixa).toBool();
}

bool GeraXml::gerar()
{
    m_listaArquivos.clear();
    m_erros = 0;

    // However the run ends (refused, finished or thrown), the label and the bars come back.
    struct Restaura
    {
        GeraXml* m;
        ~Restaura()
        {
            m->comando(QStringLiteral("LABEL"), QStringLiteral("ATRIBUI"), m->m_tela.lblArquivo,
                       QStringLiteral("Arquivo Atual"));
            m->comando(QStringLiteral("BARRA"), QStringLiteral("ZERAR_P"), m->m_tela.p1);
            m->comando(QStringLiteral("BARRA"), QStringLiteral("ZERAR_P"), m->m_tela.p2);
        }
    } restaura{this};

    const QString local = pasta();
    if (local.isEmpty()) {
        mostra({QStringLiteral("Caminho onde os Arquivos serão gerados Obrigatório!")});
        comando(QStringLiteral("EDIT"), QStringLiteral("FOCO"), m_tela.edtlocal);
        return false;
    }

    m_ano = anoExercicio;

    QString codigo;
    {
        TransactionGuard tr(m_conexao.database());
        FbStatement qr(tr,
                       QStringLiteral("SELECT CODJUVYK FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
        qr.execute();
        if (qr.fetch())
            codigo = qr.value(0).toString().trimmed();
    }
    if (codigo.isEmpty()) {
        mostra({QStringLiteral("Preencha o(s) código(s) da(s) entidade(s). Cadastro de Entidades, campo Cód. XML.")});
        return false;
    }

    const int mes = comando(QStringLiteral("COMBO"), QStringLiteral("PEGA_INDEX"), m_tela.bimRef).toInt();
    if (mes >= 0 && mes < 12)
        m_m1 = QString::number(mes + 1).rightJustified(2, QLatin1Char('0'));

    // A credit document needs its month: without one its query would compare with nothing.
    for (const Documento& d : m_documentos) {
        if (d.levaMes && m_m1.isEmpty() && marcado(d)) {
            mostra({QStringLiteral("Mês p/ Arq. Crédito Obrigatório!")});
            comando(QStringLiteral("COMBO"), QStringLiteral("FOCO"), m_tela.bimRef);
            return false;
        }
    }

    comando(QStringLiteral("BARRA"), QStringLiteral("ZERAR"), m_tela.p2);
    for (const Documento& d : m_documentos)
        if (marcado(d))
            comando(QStringLiteral("BARRA"), QStringLiteral("INC_MAX"), m_tela.p2);

    // A document may read the database for long between two of its sections: the application
    // answers meanwhile, every row being a moment it may.
    const EventPump::Scope bomba([this] { atualizaArqs(true); }, m_intervaloAtualiza);

    for (const Documento& d : m_documentos) {
        if (!marcado(d))
            continue;
        // The program was told to end (a logout, its window closed, another copy ending) while the
        // last document was written: no further document begins.
        if (StopRequest::requested()) {
            registraLog(kXmlInterrompido + QLatin1Char('.'));
            return true;
        }
        if (d.antes && !d.antes(*this))
            break;
        std::unique_ptr<GeradorXml> gerador = d.cria(this, m_conexao);
        connect(gerador.get(), &GeradorXml::onAtualiza, this, &GeraXml::atualizaArqs);
        connect(gerador.get(), &GeradorXml::onErro, this, &GeraXml::logErro);
        connect(gerador.get(), &GeradorXml::onBar1, this, &GeraXml::progressBar1);
        connect(gerador.get(), &GeradorXml::onBar2, this, &GeraXml::progressBar2);
        gerador->setExercicio(QString::number(m_ano));
        const QString localDocumento = pasta();
        gerador->setLocal(localDocumento);
        if (d.levaMes)
            gerador->setMes(m_m1);

        const int estrutura = d.verificaEstrutura ? d.verificaEstrutura(*gerador) : 0;
        if (estrutura != 0) {
            // The LDO is not written; the run goes on, but cannot end as a success.
            mostraMensagem(mensagemEstruturaLdo(estrutura), TipoMensagem::Informacao, DialogSeam::Ok);
            ++m_erros;
        } else {
            QString arquivo;
            try {
                arquivo = gerador->gera();
            } catch (const StopRequest::Interrupted& e) {
                // The document under way is not put in place; nobody is asked or told anything more.
                registraLog(kXmlInterrompido + QStringLiteral(": ") + e.what() + QLatin1Char('.'));
                return true;
            } catch (const ErroXml& e) {
                // A document or log that cannot be written (a full disk, a folder taken away) ends the
                // run as a run with errors ends, with the system's reason in place of the log, which
                // may not be writable either; the documents written before it stay.
                ++m_erros;
                mostra({QStringLiteral("Existem arquivos gerados com erros."), e.texto()});
                return true;
            }
            if (!arquivo.isEmpty())
                m_listaArquivos << QDir(localDocumento).filePath(arquivo);
        }
        gerador.reset();
        comando(QStringLiteral("BARRA"), QStringLiteral("INC"), m_tela.p2);
    }

    if (m_erros > 0)
        mostra({QStringLiteral("Existem arquivos gerados com erros."),
                QStringLiteral("Verifique o arquivo de LOG gerado no mesmo caminho do arquivo XML.")});
    else
        mostra({QStringLiteral("Arquivo gerado com sucesso")});
    return true;
}

bool GeraXml::confereContasAnuais()
{
    const QString inicio = QStringLiteral("Realize a impressão em tela do relatório ");
    const std::vector<Pacote> pacotes = {
        {QStringLiteral("JUVYK_QUADRO7_%1.XML").arg(m_ano),
         {QStringLiteral("Primeiramente verifique se os filtros do cadastro estão corretos em: "),
          QStringLiteral("JUV YK >>  Resolução 012/2016 >> "),
          QStringLiteral("QUADRO 07 - Demonstrativo das receitas e despesas com ações e serviços públicos de saúde")}},
        {DemonstrativosRazao::kBalancoOrcamentario, {inicio, QStringLiteral("Diário Razão >> Balanço Orçamentário")}},
        {DemonstrativosRazao::kDispendios, {inicio, QStringLiteral("Diário Razão >> Balanço Financeiro")}},
        {DemonstrativosRazao::kPatrimonioLiquido, {inicio, QStringLiteral("Diário Razão >> Balanço Patrimonial")}},
        {DemonstrativosRazao::kQualitativas,
         {inicio, QStringLiteral("Diário Razão >> Demonstrativo de Variações Patrimoniais")}},
    };
    for (const Pacote& p : pacotes) {
        if (!m_store || !m_store->xmlDbExiste(QDir(m_pastaDados).filePath(p.nome))) {
            mostra(p.mensagem);
            m_erros = 1;
            return false;
        }
    }
    return true;
}

QString GeraXml::mensagemEstruturaLdo(int resultado)
{
    const QString anexo = resultado == 7 ? QStringLiteral("07-RPPS") : QStringLiteral("11-Riscos");
    return QStringList{QStringLiteral("LDO %1 está com estrutura inválida.").arg(anexo),
                       QStringLiteral("Solução: Acesse Módulo PPA >> Programas LDO >> Digit. Anexos "),
                       QStringLiteral(" Marque o flag %1 e clique em Importar para atualizar a tabela.").arg(anexo)}
        .join(kQuebra);
}

QStringList GeraXml::itensObservacoes()
{
    QStringList itens;
    for (const Observacao& o : kObservacoes)
        itens << QStringLiteral("   ") + QString::fromUtf8(o.caption);
    return itens;
}

std::function<void(QObject* owner)>& GeraXml::impressaoQuadro06()
{
    static std::function<void(QObject*)> impressao;
    return impressao;
}

void GeraXml::observacoes()
{
    const int item = comando(QStringLiteral("LIST"), QStringLiteral("PEGA_INDEX"), m_tela.lstMensais).toInt();
    if (item < 0 || item >= int(std::size(kObservacoes)))
        return;
    const Observacao& o = kObservacoes[item];
    if (o.tela) {
        if (m_abreTela)
            m_abreTela(QString::fromLatin1(o.tela));
    } else if (item == kItemQuadro06) {
        if (impressaoQuadro06() &&
            perguntaMensagem(QStringLiteral("Primeiramente é necessário realizar a impressão do último bimestre do "
                                            "relatório ") +
                                 kQuebra + QLatin1Char(' ') + QString::fromUtf8(o.caption),
                             TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No,
                             DialogSeam::Yes) == DialogSeam::Yes)
            impressaoQuadro06()(this);
    } else {
        mostra({QStringLiteral("Realize a impressão através do módulo "),
                QLatin1Char(' ') + QString::fromUtf8(o.caption) + QLatin1Char('.')});
    }
}

QString GeraXml::caminhoXml() const
{
    return IniFile(IniFile::findNoCase(m_pastaDados, kIni))
        .readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXML"));
}

void GeraXml::gravaCaminhoXml(const QString& caminho)
{
    IniFile ini(IniFile::findNoCase(m_pastaDados, kIni));
    if (ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXML"), caminho))
        return;
    caixaAviso(QStringLiteral("Não foi possível gravar a pasta dos arquivos em %1: %2")
                   .arg(QDir::toNativeSeparators(ini.path()), ini.errorString()),
               1);
    // The edit shows the folder the settings still name, the one the next run writes to.
    comando(QStringLiteral("EDIT"), QStringLiteral("ATRIBUI"), m_tela.edtlocal, caminhoXml());
}

QString GeraXml::textoErro(int erro)
{
    switch (erro) {
    case 1:
        return QStringLiteral("Campo Vazio");
    case 2:
        return QStringLiteral("Tabela Vazia");
    case 3:
        return QStringLiteral("Registro não Encontrado");
    case 4:
        return QStringLiteral("Informação do Registro Inválida");
    case 5:
        return QStringLiteral("Código da Receita não pode Receber Movimento");
    case 6:
        return QStringLiteral("Receita Realizada no Exercício inferior a do Bimestre");
    case 7:
        return QStringLiteral("Receita não encontrada na Tabela do JUV/YK");
    default:
        return QString();
    }
}

void GeraXml::logErro(const QString& arquiv, const QString& reg, const QString& campo, const QString& nomearq,
                      const QString& tabela, int seq, int erro)
{
    Q_UNUSED(arquiv);
    Q_UNUSED(tabela);
    Q_UNUSED(seq);
    ++m_erros;
    // The log goes beside the documents, also when the folder was typed without a final separator.
    QFile log(QDir(pasta()).filePath(QStringLiteral("log_erro_") + nomearq + QStringLiteral(".dat")));
    const QByteArray linha =
        Windows1252::encode(QStringLiteral("Registro:") + reg + QStringLiteral("  Descrição do Erro: ") +
                            textoErro(erro) + QStringLiteral("  (Campo:") + campo + QStringLiteral(")  ") + kQuebra);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write(linha) != linha.size() || !log.flush())
        throw ErroXml(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(log.fileName()), log.errorString()));
}

void GeraXml::barra(QObject* barra, bool pIncPartsByOne, int pTotalParts)
{
    if (pIncPartsByOne)
        comando(QStringLiteral("BARRA"), QStringLiteral("INC"), barra);
    else
        comando(QStringLiteral("BARRA"), QStringLiteral("MAX"), barra, pTotalParts);
    atualizaArqs(true);
}

void GeraXml::progressBar1(bool pIncPartsByOne, int pTotalParts)
{
    barra(m_tela.p1, pIncPartsByOne, pTotalParts);
}

void GeraXml::progressBar2(bool pIncPartsByOne, int pTotalParts)
{
    barra(m_tela.p2, pIncPartsByOne, pTotalParts);
}

void GeraXml::atualizaArqs(bool pAtualiza)
{
    Q_UNUSED(pAtualiza);
    QCoreApplication::processEvents();
}
