/*
 * Keeps one statement's table in memory and in step with its stored XML packet. Whether the packet
 * exists decides what the screen offers: show checks it, carregarXml creates it when absent, and
 * excluir removes it. Loading goes through recarrega, and both gravar and cancelar finish by
 * reading the packet again, so the table then shows what is stored. Buttons are switched through
 * comandoTela.
 */
#include "statements/Anexo19_012_2016.h"

#include "app/TrataErros.h"
#include "app/XmlDataPacketStore.h"
#include "platform/ComandoTela.h"
#include "platform/DataSetError.h"
#include "statements/PacotesDemonstrativos.h"

using PacotesDemonstrativos::Pacote;

namespace {

const QString kBotao = QStringLiteral("BOTAO");
const QString kHabilitar = QStringLiteral("HABILITAR");

// The type and command pairs handed to ComandoTela::executa; this module itself sends only BOTAO
// with HABILITAR.
const ComandoTela::Pares kPares = {QStringLiteral("BOTAO:ATRIBUIR"), QStringLiteral("BOTAO:HABILITAR"),
                                   QStringLiteral("BOTAO:CLICK"), QStringLiteral("BOTAO:PEGA_ENABLED")};

} // namespace

Anexo19_012_2016::Anexo19_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados)
    : m_relatorio(QStringLiteral("Relatorio")), m_conexao(conexao), m_store(store), m_pastaDados(pastaDados)
{
    // The fields come from the same Pacote::Anexo19 description that names the file, creates the
    // table and seeds its rows, so a change there reaches them all.
    for (const PacotesDemonstrativos::Campo& c : PacotesDemonstrativos::campos(Pacote::Anexo19))
        m_cdsBlocoA.addField(c.nome, c.tipo, c.tamanho);
    m_relatorio.title = QStringLiteral("ANEXO 19 - DEMONSTRAÇÃO DAS MUTAÇÕES DO PATRIMÔNIO LÍQUIDO");
    m_relatorio.orientation = QPageLayout::Landscape;
}

QString Anexo19_012_2016::arquivo() const
{
    return PacotesDemonstrativos::caminho(Pacote::Anexo19, m_pastaDados);
}

QVariant Anexo19_012_2016::comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                                       const QVariant& valor)
{
    QVariant retorno;
    ComandoTela::executa(kPares, tipo, comando, retorno, valor, controle);
    return retorno;
}

// Called only once the packet is known to exist: show has checked for it, and carregarXml has
// stored it if it was absent.
void Anexo19_012_2016::recarrega()
{
    PacotesDemonstrativos::criaTabela(m_cdsBlocoA, Pacote::Anexo19);
    m_store.loadXmlDb(m_cdsBlocoA, arquivo());
}

void Anexo19_012_2016::show()
{
    // With a packet only "Incluir" is set here; "Excluir" and "Alterar" keep the state they had.
    if (m_store.xmlDbExiste(arquivo())) {
        comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, false);
        recarrega();
        return;
    }
    comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, true);
    comandoTela(kBotao, kHabilitar, m_tela.btnExcluir, false);
    comandoTela(kBotao, kHabilitar, m_tela.btnEditar, false);
}

void Anexo19_012_2016::carregarXml()
{
    if (!m_store.xmlDbExiste(arquivo())) {
        // The seed rows are built in a separate table and reach m_cdsBlocoA only through the
        // reload. A packet already there is not seeded again, so saved amounts survive repeated
        // calls.
        ClientDataSet novo;
        PacotesDemonstrativos::criaTabela(novo, Pacote::Anexo19);
        PacotesDemonstrativos::semeia(novo, Pacote::Anexo19);
        m_store.saveXmlDb(novo, arquivo());
    }
    recarrega();
}

void Anexo19_012_2016::inserir()
{
    carregarXml();
    editar();
}

void Anexo19_012_2016::editar()
{
    // Does nothing on a closed or empty table, or when a row is already being edited, so a second
    // call is harmless to the pending change.
    if (m_cdsBlocoA.isActive() && !m_cdsBlocoA.isEmpty() && m_cdsBlocoA.state() == ClientDataSet::State::Browse)
        m_cdsBlocoA.edit();
}

void Anexo19_012_2016::gravar()
{
    // The pending row has to be posted before the save, because the reload that follows replaces
    // the table with what was stored.
    if (m_cdsBlocoA.isActive())
        m_cdsBlocoA.checkBrowseMode();
    m_store.saveXmlDb(m_cdsBlocoA, arquivo());
    carregarXml();
    comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, false);
}

void Anexo19_012_2016::cancelar()
{
    if (m_cdsBlocoA.isActive())
        m_cdsBlocoA.cancel();
    // This also seeds a packet that does not exist, so one is stored by the time "Incluir" is
    // disabled.
    carregarXml();
    comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, false);
}

void Anexo19_012_2016::excluir()
{
    if (perguntaMensagem(QStringLiteral("Deseja realmente excluir todos os dados?"), TipoMensagem::Confirmacao,
                         DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes) != DialogSeam::Yes)
        return;
    // A packet that is already gone is no error. The throw comes before any button or the table is
    // touched.
    if (m_store.xmlDbExiste(arquivo()) && !m_store.xmlDbDelete(arquivo()))
        throw DataSetError(
            QStringLiteral("Não foi possível excluir %1.").arg(PacotesDemonstrativos::nomeArquivo(Pacote::Anexo19)));
    comandoTela(kBotao, kHabilitar, m_tela.btnExcluir, false);
    comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, true);
    comandoTela(kBotao, kHabilitar, m_tela.btnEditar, false);
    PacotesDemonstrativos::criaTabela(m_cdsBlocoA, Pacote::Anexo19);
}
