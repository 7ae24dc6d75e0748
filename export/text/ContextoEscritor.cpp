#include "export/text/ContextoEscritor.h"

#include "app/TrataErros.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "platform/DateText.h"
#include "platform/StopRequest.h"

#include <QDate>

namespace {

// A module's message may span lines; a log line may not.
QString umaLinha(QString texto)
{
    for (QChar& c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return texto.simplified();
}

} // namespace

ContextoEscritor::ContextoEscritor(const Ligacoes& ligacoes, const PeriodoAnexo& periodo,
                                   const IdentidadeCabecalho& identidade, const EscolhasGeracao& escolhas)
    : m_ligacoes(ligacoes), m_periodo(periodo), m_identidade(identidade), m_escolhas(escolhas)
{
}

QDateTime ContextoEscritor::agora() const
{
    return m_ligacoes.arquivo->m_clock();
}

BoundSql ContextoEscritor::filtro(const QString& colunaEmpresa, const QString& colunaFundo,
                                  const QString& conector) const
{
    if (m_identidade.modoFundo) {
        if (colunaFundo.isEmpty())
            return {};
        return {conector + colunaFundo + QStringLiteral(" = CAST(? AS VARCHAR(80)) "), {m_identidade.fundo}};
    }
    if (colunaEmpresa.isEmpty() || m_identidade.empresa == 0)
        return {};
    return {conector + colunaEmpresa + QStringLiteral(" = ? "), {m_identidade.empresa}};
}

void ContextoEscritor::abreArquivo(const QString& prefixo, int primeiraSequencia)
{
    abreArquivoCodigo(prefixo + m_periodo.anoBimestre(), primeiraSequencia);
}

void ContextoEscritor::abreArquivoCodigo(const QString& codigo, int primeiraSequencia)
{
    m_ligacoes.arquivo->abre(codigo, m_escolhas.vLocal, m_ligacoes.lista, primeiraSequencia);
    if (m_ligacoes.arquivoAberto)
        m_ligacoes.arquivoAberto();
}

void ContextoEscritor::abreSoLog(const QString& codigo)
{
    m_ligacoes.arquivo->abreSoLog(codigo, m_escolhas.vLocal);
}

void ContextoEscritor::escreveCabecalho(const LayoutRegistro& layout)
{
    const QDateTime data = agora();
    // The court's files were always produced on Brazilian installations: the header's date and time
    // keep that form whatever the host's regional settings.
    escreve(layout,
            {m_ligacoes.arquivo->code(), m_periodo.anoBimestre(), m_identidade.tipo, DateText::shown(data.date()),
             data.toString(QStringLiteral("HH:mm:ss")), m_identidade.codOrgao, m_identidade.nomeOrgao});
}

void ContextoEscritor::escreve(const LayoutRegistro& layout, const QVector<ValorCampo>& valores)
{
    QStringList estouros;
    const QString corpo = layout.monta(valores, &estouros);
    for (const QString& campo : estouros)
        gravaLogErro(layout.registroNoLog(), CourtTextFile::InformacaoInvalida, campo);
    escreveRegistro(corpo);
}

void ContextoEscritor::escreveRegistro(const QString& corpo)
{
    m_ligacoes.arquivo->escreveRegistro(corpo);
    passo();
}

void ContextoEscritor::pulaSequencia()
{
    m_ligacoes.arquivo->pulaSequencia();
}

int ContextoEscritor::sequencia() const
{
    return m_ligacoes.arquivo->vSeq();
}

void ContextoEscritor::gravaLogErro(const QString& registro, int tipo, const QString& campo, const QString& tag)
{
    m_ligacoes.arquivo->gravaLogErro(registro, tipo, campo, tag, m_ligacoes.arquivo->vSeq());
}

void ContextoEscritor::fechaArquivo()
{
    confereParada(m_ligacoes.arquivo->code() + QStringLiteral(".TXT"));
    m_ligacoes.arquivo->fecha();
}

void ContextoEscritor::confereParada(const QString& arquivo) const
{
    StopRequest::check(QStringLiteral("arquivo %1 não gravado").arg(arquivo));
}

void ContextoEscritor::totalDoArquivo(int total)
{
    if (m_ligacoes.totalArquivo)
        m_ligacoes.totalArquivo(total);
}

void ContextoEscritor::passo()
{
    if (m_ligacoes.passo)
        m_ligacoes.passo();
}

void ContextoEscritor::atualiza()
{
    if (m_ligacoes.atualiza)
        m_ligacoes.atualiza();
}

bool ContextoEscritor::garanteAnexo(Anexo anexo, const QString& tabela, PedidoAnexo pedido)
{
    PeriodoAnexo& periodo = pedido.periodo;
    if (periodo.mes == 0)
        periodo.mes = m_periodo.ultimoMes();
    if (periodo.bimestre == 0)
        periodo.bimestre = m_periodo.bimestre;
    if (!periodo.inicio.isValid())
        periodo.inicio = m_periodo.inicio;
    if (!periodo.fim.isValid())
        periodo.fim = m_periodo.fim;
    const ResultadoAnexo r =
        m_ligacoes.garanteAnexo
            ? m_ligacoes.garanteAnexo(anexo, pedido)
            : ResultadoAnexo::falhou(QStringLiteral("O anexo pedido não está disponível neste programa."));
    if (r.ok())
        return true;
    const QString texto = umaLinha(r.texto());
    gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia,
                 texto.isEmpty() ? tabela : tabela + QStringLiteral(": ") + texto);
    return false;
}

bool ContextoEscritor::confirma(const QString& pergunta)
{
    return perguntaMensagem(pergunta, TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes) ==
           DialogSeam::Yes;
}

void ContextoEscritor::avisa(const QString& texto)
{
    caixaAviso(texto, 0);
}

void ContextoEscritor::interrompe()
{
    confereParada(m_ligacoes.arquivo->code() + QStringLiteral(".TXT"));
    m_ligacoes.arquivo->fecha(false);
    throw ExecucaoInterrompida();
}
