/*
 * Maintains the explanatory notes of NOTA_EXPLICATIVA: it loads them from stored RTF documents,
 * lets the Quadro 5 note be edited, deletes notes and prints them. The notes live in m_cdsNotas,
 * which show opens and which the list operations and the report share. Edits and deletions wait in
 * that dataset until aplicaAlteracoes writes them inside a transaction guard, while loading writes
 * directly through statements and then reopens the dataset. Screen controls are reached through
 * comandoTela.
 */
#include "statements/NotaExplicativa.h"

#include "app/FuncoesTexto.h"
#include "app/ImprimeRelatorio.h"
#include "app/ModuloDados.h"
#include "app/TrataErros.h"
#include "platform/FbStatement.h"
#include "platform/ReportDataSetRows.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "platform/Windows1252.h"

namespace {

const QString kEdit = QStringLiteral("EDIT");
const QString kBotao = QStringLiteral("BOTAO");
const QString kHabilita = QStringLiteral("HABILITA");
const QString kRenomeia = QStringLiteral("RENOMEIA");
const QString kQuadro5 = QStringLiteral("QD5");

// Each entry joins a tipo and a comando of comandoTela with a colon; the calls in this class keep
// to these pairs.
const ComandoTela::Pares kPares = {
    QStringLiteral("EDIT:PEGA_TEXTO"),    QStringLiteral("EDIT:HABILITA"),  QStringLiteral("EDIT:ATRIBUI"),
    QStringLiteral("BOTAO:RENOMEIA"),     QStringLiteral("BOTAO:CLICK"),    QStringLiteral("BOTAO:HABILITA"),
    QStringLiteral("BOTAO:PEGA_ENABLED"), QStringLiteral("COMBO:HABILITA"), QStringLiteral("RICHEDIT:CARREGA"),
    QStringLiteral("RICHEDIT:TRANSFERE"),
};

} // namespace

const QVector<NotaExplicativa::Origem>& NotaExplicativa::origens()
{
    // The first number selects the source document and the second becomes NUMERONOTA. Quadro 5 has
    // source 0, which makes preencherNotas pass over it, and note number 5.
    static const QVector<Origem> lista = {
        {QStringLiteral("BL12"), QStringLiteral("Anexo 12 - Balanço Orçamentário"), 12, 12},
        {QStringLiteral("BL13"), QStringLiteral("Anexo 13 - Balanço Financeiro"), 13, 13},
        {QStringLiteral("BL14"), QStringLiteral("Anexo 14 - Balanço Patrimonial"), 14, 14},
        {QStringLiteral("BL14C"),
         QStringLiteral("Anexo 14 C - Demonstrativo do Superávit/Déficit Financeiro Apurado no Balanço Patrimonial"),
         114, 114},
        {QStringLiteral("BL15"), QStringLiteral("Anexo 15 - Demonstrativo das Variações Patrimoniais"), 15, 15},
        {QStringLiteral("BL18"), QStringLiteral("Anexo 18 - Demonstrativo dos Fluxos de Caixas"), 18, 18},
        {kQuadro5, QStringLiteral("Quadro 5 - Créditos Adicionais"), 0, 5},
    };
    return lista;
}

NotaExplicativa::NotaExplicativa(SqlConnection& conexao) : m_conexao(conexao)
{
    // gravar and excluir both write through this function and treat a result above 0 as refused
    // changes to roll back.
    aplicaAlteracoes = [](ClientDataSet& cds) { return cds.applyUpdates(-1); };
    m_cdsNotas.setConnection(&m_conexao);
    m_cdsNotas.setCommandText(QStringLiteral("SELECT * FROM NOTA_EXPLICATIVA"));
    m_cdsNotas.setUpdateTableName(QStringLiteral("NOTA_EXPLICATIVA"));
    m_cdsNotas.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    m_cdsRtf.setConnection(&m_conexao);
    // Only an initial text: preencherNotas replaces it before it opens the dataset.
    m_cdsRtf.setCommandText(QStringLiteral("SELECT * FROM DOCUMENTOS_RTF WHERE NUMERO = -1"));
    montaRelatorio();
}

QVariant NotaExplicativa::comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                                      const QVariant& valor)
{
    QVariant retorno;
    ComandoTela::executa(kPares, tipo, comando, retorno, valor, controle);
    return retorno;
}

void NotaExplicativa::reabreNotas()
{
    m_cdsNotas.close();
    m_cdsNotas.open();
}

// Callers use this inside their own catch block. A rollback that fails is caught here, so the
// throw that follows there still passes on the first error.
void NotaExplicativa::desfaz(TransactionGuard& guarda)
{
    // The error translation of the connection may have ended it already; the guard then leaves it.
    try {
        guarda.rollback();
    } catch (...) {
        // The failure that brought us here is the one to report.
    }
}

void NotaExplicativa::show()
{
    comandoTela(kBotao, kHabilita, m_tela.btnCancel, true);
    reabreNotas();
}

// The RTF becomes plain text by way of the screen: the document is loaded into richEdit1 and read
// back, which replaces whatever the control held.
QString NotaExplicativa::textoDoDocumento(const QByteArray& documento)
{
    comandoTela(QStringLiteral("RICHEDIT"), QStringLiteral("CARREGA"), m_tela.richEdit1, documento);
    return comandoTela(QStringLiteral("RICHEDIT"), QStringLiteral("TRANSFERE"), m_tela.richEdit1).toString();
}

// All origins are loaded in one transaction, so a failure on a late one also undoes the notes
// already replaced. The error is passed on after the rollback.
void NotaExplicativa::preencherNotas()
{
    TransactionGuard guarda(m_conexao);
    try {
        FbTransaction& tr = guarda.transaction();
        FbStatement quadro5(tr, QStringLiteral("SELECT * FROM NOTA_EXPLICATIVA WHERE ORIGEM = ?"));
        quadro5.execute({kQuadro5});
        // The Quadro 5 note is typed by the user and has no document behind it, so it is created
        // empty only when missing; a reload leaves its text alone.
        const bool temQuadro5 = quadro5.fetch();
        quadro5.close();
        FbStatement insere(tr, QStringLiteral("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, ORIGEM, NUMERONOTA, "
                                              "DESCR_NOTA) VALUES (?, ?, ?, ?, ?, ?)"));
        if (!temQuadro5)
            insere.execute({0, 0, QStringLiteral("0"), kQuadro5, 5, QString()});
        FbStatement apaga(tr, QStringLiteral("DELETE FROM NOTA_EXPLICATIVA WHERE ORIGEM = ?"));

        // Of several documents with the statement's number, the first by key.
        m_cdsRtf.close();
        m_cdsRtf.setCommandText(
            QStringLiteral("SELECT * FROM DOCUMENTOS_RTF WHERE NUMERO = :NUMERO AND TIPO = 1000 ORDER BY CHAVE"));
        for (const Origem& o : origens()) {
            if (o.numeroFonte == 0)
                continue;
            m_cdsRtf.close();
            m_cdsRtf.setParam(QStringLiteral("NUMERO"), o.numeroFonte);
            m_cdsRtf.open();
            // Leaving before the deletion keeps the existing note of an origin that has no
            // document.
            if (m_cdsRtf.isEmpty())
                continue;
            QString texto = limpaTextoArquivo(textoDoDocumento(m_cdsRtf.field(QStringLiteral("RTF")).asBytes()));
            // The limit applies to the cleaned text, and shorter texts stay whole.
            texto.truncate(kTamanhoNota);
            // The database keeps Windows-1252: a character it has no byte for becomes "?".
            texto = Windows1252::decode(Windows1252::encode(texto));
            // Deleting by origin before inserting makes the load repeatable: a second run leaves
            // one BL12 note, not two.
            apaga.execute({o.origem});
            apaga.close();
            insere.execute({m_cdsRtf.field(QStringLiteral("NUMERO")).value(),
                            m_cdsRtf.field(QStringLiteral("TIPO")).value(),
                            m_cdsRtf.field(QStringLiteral("CHAVE")).asString(), o.origem, o.numeroNota, texto});
        }
        m_cdsRtf.close();
        guarda.commit();
    } catch (...) {
        m_cdsRtf.close();
        desfaz(guarda);
        throw;
    }
    // Reopened only after the commit, so the list shows the notes just loaded.
    reabreNotas();
    mostraMensagem(QStringLiteral("Dados Carregados com Sucesso"), TipoMensagem::Informacao);
}

bool NotaExplicativa::alterar()
{
    // Notes of other origins are refused because the next load would overwrite them from their
    // documents. The test for an open dataset comes first so that no field is read from a closed
    // one.
    if (!m_cdsNotas.isActive() || m_cdsNotas.field(QStringLiteral("ORIGEM")).asString() != kQuadro5) {
        mostraMensagem(QStringLiteral("Essa nota explicativa possui origem no módulo Diário Razão.") +
                           QLatin1Char('\r') + QStringLiteral("Altere na origem e clique em Carregar Notas"),
                       TipoMensagem::Informacao);
        return false;
    }
    m_cdsNotas.edit();
    // Number and origin stay locked while editing. preencherNotas recognizes this note by its
    // origin, so a changed one would make it insert another Quadro 5 note.
    comandoTela(kEdit, kHabilita, m_tela.edNum, false);
    comandoTela(QStringLiteral("COMBO"), kHabilita, m_tela.cbOrigem, false);
    comandoTela(kBotao, kRenomeia, m_tela.btnCancel, QStringLiteral("Cancelar"));
    return true;
}

void NotaExplicativa::gravar()
{
    // A record still being edited must be posted first, or its changes would not be among those
    // counted and applied below.
    if (m_cdsNotas.state() == ClientDataSet::State::Edit || m_cdsNotas.state() == ClientDataSet::State::Insert)
        m_cdsNotas.post();
    // With nothing changed no transaction is opened and no message appears, but the button is
    // still set back to Fechar.
    if (m_cdsNotas.changeCount() > 0) {
        TransactionGuard guarda(m_conexao);
        int erros = 0;
        try {
            // Failure can arrive in two ways: an exception, passed on after the rollback, or an
            // error count, answered with a message.
            erros = aplicaAlteracoes(m_cdsNotas);
        } catch (...) {
            desfaz(guarda);
            throw;
        }
        if (erros > 0) {
            desfaz(guarda);
            mostraMensagem(QStringLiteral("Erro ao efetuar a Alteração!"), TipoMensagem::Informacao);
        } else {
            guarda.commit();
            mostraMensagem(QStringLiteral("Alteração efetuada com sucesso!"), TipoMensagem::Informacao);
        }
    }
    comandoTela(kBotao, kHabilita, m_tela.btnCancel, true);
    comandoTela(kBotao, kRenomeia, m_tela.btnCancel, QStringLiteral("Fechar"));
}

// Returns false and touches nothing while btnAltera is enabled; otherwise it discards the edit,
// reloads the notes and returns true.
bool NotaExplicativa::cancelar()
{
    if (comandoTela(kBotao, QStringLiteral("PEGA_ENABLED"), m_tela.btnAltera).toBool())
        return false;
    if (m_cdsNotas.isActive()) {
        // cancel drops the record being edited, and cancelUpdates then drops changes already
        // posted but not yet applied.
        m_cdsNotas.cancel();
        m_cdsNotas.cancelUpdates();
    }
    if (m_conexao.inTransaction())
        m_conexao.rollback();
    reabreNotas();
    comandoTela(kBotao, kHabilita, m_tela.btnCancel, true);
    comandoTela(kBotao, kRenomeia, m_tela.btnCancel, QStringLiteral("Fechar"));
    return true;
}

// Notes of any origin can be deleted, but a later load brings them back: Quadro 5 with empty text,
// the others if their document still exists.
void NotaExplicativa::excluir()
{
    if (!m_cdsNotas.isActive() || m_cdsNotas.isEmpty())
        return;
    if (perguntaMensagem(QStringLiteral("Deseja realmente excluir o Registro?"), TipoMensagem::Confirmacao,
                         DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes) != DialogSeam::Yes)
        return;
    TransactionGuard guarda(m_conexao);
    int erros = 0;
    try {
        // This only marks the deletion in the dataset; the table changes when the next call
        // applies it.
        m_cdsNotas.deleteRecord();
        erros = aplicaAlteracoes(m_cdsNotas);
    } catch (...) {
        desfaz(guarda);
        reabreNotas();
        throw;
    }
    if (erros > 0) {
        desfaz(guarda);
        // The refused deletion must not stay pending, hidden from the list.
        reabreNotas();
        mostraMensagem(QStringLiteral("Erro ao Gravar os Dados!!!"), TipoMensagem::Informacao);
        return;
    }
    guarda.commit();
    mostraMensagem(QStringLiteral("Registro Excluído com Sucesso!"), TipoMensagem::Informacao);
}

// Runs once, from the constructor, and only describes the layout; no data is read until printing.
void NotaExplicativa::montaRelatorio()
{
    m_rel.name = QStringLiteral("Rel");
    m_rel.title = QStringLiteral("QUADRO 11 - NOTAS EXPLICATIVAS");
    m_rel.orientation = QPageLayout::Portrait;
    const double w = m_rel.printableWidthMm();
    ReportFont cliente;
    cliente.pointSize = 11;
    cliente.bold = true;
    ReportFont titulo;
    titulo.pointSize = 9;
    titulo.bold = true;

    ReportBand& topo = m_rel.pageHeader;
    topo.addLabel(QStringLiteral("ppCliente"), QRectF(0, 0, w, 5), QString(), cliente, ReportAlign::Center);
    topo.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 6, w, 4.5), m_rel.title, titulo, ReportAlign::Center);
    topo.height = 12;

    ReportSection& notas = m_rel.addSection(QStringLiteral("Notas"));
    notas.heads = {{QStringLiteral("ppNumero"), 0, 0, 1, 1, QStringLiteral("Número Nota")},
                   {QStringLiteral("ppDescricao"), 0, 1, 1, 1, QStringLiteral("Descrição da Nota Explicativa")}};
    notas.headRowHeight = 4.5;
    ReportColumn numero;
    numero.field = QStringLiteral("NUMERONOTA");
    numero.width = 22;
    numero.align = ReportAlign::Center;
    ReportColumn descricao;
    descricao.field = QStringLiteral("DESCR_NOTA");
    // The description takes all the width the 22 mm number column leaves, and wraps because a note
    // can be longer than one line.
    descricao.width = w - numero.width;
    descricao.wrap = true;
    notas.columns = {numero, descricao};
    notas.rows = std::make_shared<ReportDataSetRows>(m_cdsNotas);
    notas.font.pointSize = 8;

    ReportBand& rodape = m_rel.pageFooter;
    rodape.height = 5;
    rodape.add(ReportElement::PrintDate, QStringLiteral("ppData"), QRectF(0, 1, w / 2, 3.5));
    rodape.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w / 2, 1, w / 2, 3.5)).align =
        ReportAlign::Right;

    // The entity's name heads every page.
    m_rel.beforePrint = [this](Report& r) {
        // Runs at print time, so the name is read afresh for each print. An empty CADCLI gives an
        // empty heading.
        ClientDataSet cliente;
        cliente.setConnection(&m_conexao);
        cliente.setCommandText(QStringLiteral("SELECT CLNT1 FROM CADCLI"));
        cliente.open();
        // The element is used without a null check, so this name must stay equal to that of the
        // label added to the page header above.
        r.element(QStringLiteral("ppCliente"))->text = cliente.isEmpty() ? QString() : cliente.fieldAt(0).asString();
    };
}

void NotaExplicativa::imprimir()
{
    // No query for the notes runs here: the rows come from m_cdsNotas, so show or another method
    // that opens it must have run before.
    imprimeRelatorio(m_rel);
}
