/*
 * Keeps, for one exercise, the expense categories that are assigned to three fixed items, and lets
 * the user add, remove or reset them. show() must come first: it sets the year that the file path
 * depends on and builds both tables. The current record of m_cdsItens then steers the rest, since
 * abreItem filters m_cdsFiltros to that item and additions take their keys from it. All three
 * lists share one table and one file, so the filter has to be lifted before the whole is
 * rewritten.
 */
#include "statements/FiltrosQuadro7.h"

#include "app/TrataErros.h"
#include "app/XmlDataPacketStore.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "statements/PacotesDemonstrativos.h"

#include <exception>

using PacotesDemonstrativos::Pacote;

namespace {

// The position here fixes the stored ORDEM: show() numbers these from 5, giving 5, 6 and 7.
// Reordering them would attach saved categories to another item.
const char* const kItens[] = {
    "(-) Serviços de limpeza e tratamento de resíduos sólidos",
    "(-) Assistência Médica e Odontológica a Servidores",
    "(-) Saneamento Básico (Exceto para controle de vetores)",
};

QString textoDoErro(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// The item fields are defined once here, while show() creates the rows. m_cdsCatec is only
// prepared; filtrosPadroes opens it when it is first needed.
FiltrosQuadro7::FiltrosQuadro7(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados)
    : m_conexao(conexao), m_store(store), m_pastaDados(pastaDados)
{
    m_cdsItens.addField(QStringLiteral("ORDEM"), FieldType::Int32);
    m_cdsItens.addField(QStringLiteral("ANO"), FieldType::String, 4);
    m_cdsItens.addField(QStringLiteral("DESCRICAO"), FieldType::String, 255);
    m_cdsCatec.setConnection(&m_conexao);
    m_cdsCatec.setCommandText(QStringLiteral("SELECT CATEC, NOME, VALIDO, TIPO_CAT, IMPORTADO FROM TABCATEC"));
}

QString FiltrosQuadro7::arquivo() const
{
    return PacotesDemonstrativos::caminho(Pacote::Quadro7, m_pastaDados, m_ano);
}

void FiltrosQuadro7::show()
{
    const auto mexer = SqlQuery::firstValue(m_conexao.database(), QStringLiteral("SELECT MEXER FROM CADCLI"));
    m_ano = mexer ? mexer->toString().trimmed() : QString();

    PacotesDemonstrativos::criaTabela(m_cdsFiltros, Pacote::Quadro7);
    // Closing and creating again drops the rows of an earlier show(), which would otherwise appear
    // twice.
    m_cdsItens.close();
    m_cdsItens.createDataSet();
    m_cdsItens.setIndexFieldNames(QStringLiteral("ORDEM;ANO"));
    int ordem = 5;
    for (const char* descricao : kItens) {
        m_cdsItens.append();
        m_cdsItens.field(QStringLiteral("ORDEM")).setInteger(ordem++);
        m_cdsItens.field(QStringLiteral("ANO")).setString(m_ano);
        m_cdsItens.field(QStringLiteral("DESCRICAO")).setString(QString::fromUtf8(descricao));
        m_cdsItens.post();
    }

    // The try also covers the first seeding, so a failure to store the defaults is reported with
    // the same text as a failed read.
    try {
        if (m_store.xmlDbExiste(arquivo()))
            m_store.loadXmlDb(m_cdsFiltros, arquivo());
        else
            filtrosPadroes();
    } catch (const std::exception& e) {
        caixaAviso(QStringLiteral("Não foi possível ler o arquivo que contém os filtros das categorais: \r\r") +
                       arquivo() + QStringLiteral("\r\rO Seguinte erro ocorreu: \r\r") + textoDoErro(e),
                   0);
        filtrosPadroes();
    }
    m_cdsFiltros.setIndexFieldNames(QStringLiteral("ORDEM;ANO"));
    // Appending left the last item current; the screen starts at item 5.
    m_cdsItens.first();
}

void FiltrosQuadro7::filtrosPadroes()
{
    // The defaults are for all the items, so the filter of an open item must not stay on while the
    // table is refilled.
    m_cdsFiltros.setFiltered(false);
    m_cdsFiltros.emptyDataSet();
    if (!m_cdsCatec.isActive()) {
        m_cdsCatec.open();
        m_cdsCatec.setIndexFieldNames(QStringLiteral("CATEC"));
    }
    // The callback answers with a null string when TABCATEC lacks the category and with an empty,
    // non-null one when the category exists without a name. The isNull() test keeps the two cases
    // apart.
    PacotesDemonstrativos::semeiaQuadro7(m_cdsFiltros, m_ano, [this](const QString& catec) {
        if (!m_cdsCatec.locate(QStringLiteral("CATEC"), catec))
            return QString();
        const QString nome = m_cdsCatec.field(QStringLiteral("NOME")).asString();
        return nome.isNull() ? QStringLiteral("") : nome;
    });
    m_store.saveXmlDb(m_cdsFiltros, arquivo());
}

void FiltrosQuadro7::filtraItem(int ordem)
{
    const QString ano = m_cdsItens.field(QStringLiteral("ANO")).asString();
    // The values are captured by copy, so moving to another item does not change the visible rows
    // until abreItem runs again.
    m_cdsFiltros.setFilter([ordem, ano](const ClientDataSet& cds) {
        return cds.field(QStringLiteral("ORDEM")).asInteger() == ordem &&
               cds.field(QStringLiteral("ANO")).asString() == ano;
    });
    m_cdsFiltros.setFiltered(true);
    m_cdsFiltros.first();
}

QString FiltrosQuadro7::abreItem()
{
    filtraItem(int(m_cdsItens.field(QStringLiteral("ORDEM")).asInteger()));
    return m_cdsItens.field(QStringLiteral("DESCRICAO")).asString();
}

void FiltrosQuadro7::adicionaCategoria()
{
    QString categoria;
    QString descricao;
    // An unset callback counts as a cancelled search.
    if (!pesquisaCategoria || !pesquisaCategoria(categoria, descricao))
        return;
    m_cdsFiltros.append();
    // Both keys come from the current item, so the new row passes that item's filter and stays
    // visible.
    m_cdsFiltros.field(QStringLiteral("ORDEM")).setInteger(m_cdsItens.field(QStringLiteral("ORDEM")).asInteger());
    m_cdsFiltros.field(QStringLiteral("ANO")).setString(m_cdsItens.field(QStringLiteral("ANO")).asString());
    m_cdsFiltros.field(QStringLiteral("CATEC")).setString(categoria);
    m_cdsFiltros.field(QStringLiteral("CATECNOME")).setString(descricao);
    m_cdsFiltros.post();
}

bool FiltrosQuadro7::removeCategoria()
{
    if (m_cdsFiltros.isEmpty())
        return false;
    const QString codigo = m_cdsFiltros.field(QStringLiteral("CATEC")).asString();
    // No is the preselected answer. Only the current row goes; a duplicate of the same category
    // stays.
    if (perguntaMensagem(
            QStringLiteral("Tem certeza que deseja remover a categoria '") + codigo + QStringLiteral("' ?"),
            TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No, DialogSeam::No) != DialogSeam::Yes)
        return false;
    m_cdsFiltros.deleteRecord();
    return true;
}

void FiltrosQuadro7::restauraPadroes()
{
    try {
        filtrosPadroes();
        // Seeding switched the filter off, so the item is opened again to hide the other items'
        // rows.
        abreItem();
        mostraMensagem(QStringLiteral("Categorias padrões restauradas com sucesso!"), TipoMensagem::Informacao);
    } catch (const std::exception& e) {
        caixaAviso(QStringLiteral("Erro ao restaurar as categorias padrões. O seguinte erro ocorreu: \r\r") +
                       textoDoErro(e),
                   0);
    }
}

void FiltrosQuadro7::voltar()
{
    // The file holds the rows of all the items, so they must all be visible when it is written.
    m_cdsFiltros.setFiltered(false);
    try {
        // This variant also stores an empty table. An emptied list thus stays empty at the next
        // show(), which loads an existing file instead of seeding defaults.
        m_store.saveXmlDbVazio(m_cdsFiltros, arquivo());
    } catch (const std::exception& e) {
        caixaAviso(QStringLiteral("Não foi possível salvar o arquivo que contém os filtros das categorais: \r\r") +
                       arquivo() + QStringLiteral("\r\rO Seguinte erro ocorreu: \r\r") + textoDoErro(e),
                   0);
    }
}
