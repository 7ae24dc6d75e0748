/*
 * Relates revenue classes (RECTAB) and retention records (RECDIS) to the court's codes, by hand or
 * by matching against a code table. dataModuleCreate opens the data and the reference listing, and
 * the two page methods choose which listing codes show and which dataset is read again. A single
 * post is applied at once by aposPost; the clearing and automatic runs go through Relacao::porLote
 * with m_emLote, which holds that back. The automatic runs collect bookmarks first, then walk the
 * table in m_cdsXml and post the matches. Retention posts are checked against retencoes in both
 * cases.
 */
#include "registrations/ReceitaJuv.h"

#include "app/FuncoesTexto.h"
#include "app/TrataErros.h"
#include "platform/ComandoTela.h"
#include "platform/DataSetError.h"
#include "registrations/TabelaCodigosJuv.h"

#include <QCoreApplication>

namespace {

const ComandoTela::Pares kPares = {QStringLiteral("MASKEDIT:PEGA_TEXTO"), QStringLiteral("EDIT:PEGA_TEXTO"),
                                   QStringLiteral("BOTAO:HABILITA")};

// The bookmarks of the visible records, in the dataset's order.
QVector<ClientDataSet::Bookmark> marcadores(ClientDataSet& cds)
{
    // The walk leaves the dataset at its end, so a caller that shows it must move the cursor
    // afterwards.
    QVector<ClientDataSet::Bookmark> out;
    out.reserve(cds.recordCount());
    for (cds.first(); !cds.eof(); cds.next())
        out << cds.bookmark();
    return out;
}

} // namespace

// The list is built on the first call and kept for the life of the program, so the reference stays
// valid. A description's position gives its code: "IRRF" is "001" and the thirty-sixth is "036".
// Inserting one in the middle would renumber all those after it, so the order must be kept.
const QVector<ReceitaJuv::Codigo>& ReceitaJuv::retencoes()
{
    static const QVector<Codigo> lista = [] {
        const char* const descricoes[] = {"IRRF",
                                          "ISS",
                                          "INSS",
                                          "INSS - Patronal",
                                          "RPPS - Vencimentos e Vantagens",
                                          "Consignações",
                                          "PIS",
                                          "COFINS",
                                          "Contribuição Sindical",
                                          "Indenizações e Restituições",
                                          "Deduções",
                                          "Convênios",
                                          "Salário Família",
                                          "Pensão Alimentícia",
                                          "Cauções",
                                          "Faltas",
                                          "CDC/Empréstimos",
                                          "Estornos",
                                          "Depósitos Judiciais",
                                          "Multas",
                                          "Rendimentos de Aplicações",
                                          "Repasses",
                                          "Outras Deduções",
                                          "ICMS",
                                          "Outros Tributos Estaduais e Municipais",
                                          "Impostos e Contribuições Diversas",
                                          "Encargos Sociais - Outras Entidades",
                                          "Retenções - Entidades Representativas de Classes",
                                          "Retenções - Planos de Seguros",
                                          "Retenções - Empréstimos e Financiamentos",
                                          "Retenção relativa a vale transporte",
                                          "Retenção relativa a vale alimentação",
                                          "Outros Consignatários",
                                          "Garantias",
                                          "Planos de Previdência e Assistência Médica",
                                          "Assistência a Saúde - Administração Própria"};
        QVector<Codigo> l;
        int n = 0;
        for (const char* d : descricoes)
            l.append({QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')), QString::fromUtf8(d)});
        // Codes 900 to 905 are accepted by the check but have no description.
        for (int c = 900; c <= 905; ++c)
            l.append({QString::number(c), QString()});
        return l;
    }();
    return lista;
}

ReceitaJuv::ReceitaJuv(SqlConnection& conexao) : m_conexao(conexao)
{
    m_cdsRectab.setConnection(&conexao);
    m_cdsRectab.setCommandText(QStringLiteral("select * from RECTAB\nwhere (codre not like '9%')\nORDER BY CODRE"));
    m_cdsRectab.setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
    m_cdsRectab.addField(QStringLiteral("CODRE"), FieldType::String, 25, true).setReadOnly(true);
    m_cdsRectab.addField(QStringLiteral("COD_JUV"), FieldType::String, 25);
    m_cdsRectab.addField(QStringLiteral("NOMRE"), FieldType::String, 60, true).setReadOnly(true);
    m_cdsRectab.addField(QStringLiteral("CODRENUMERO"), FieldType::String, 25);
    m_cdsRectab.addCalculatedField(QStringLiteral("CODRE_FILTRO"), FieldType::String, 25);
    m_cdsRectab.addCalculatedField(QStringLiteral("COD_JUV_FILTRO"), FieldType::String, 25);
    m_cdsRectab.setCalcFieldsHandler([](ClientDataSet& cds) {
        cds.field(QStringLiteral("CODRE_FILTRO"))
            .setString(removePontos(cds.field(QStringLiteral("CODRE")).asString()));
        cds.field(QStringLiteral("COD_JUV_FILTRO"))
            .setString(removePontos(cds.field(QStringLiteral("COD_JUV")).asString()));
    });
    // The three conditions must all hold, and an empty one lets every row pass. The members are
    // read when a row is tested, so filtrando only has to change them and switch the filter again.
    // m_filtroDescricao must be in capitals, since the name is compared in capitals.
    m_cdsRectab.setFilter([this](const ClientDataSet& cds) {
        return (m_filtroDescricao.isEmpty() ||
                cds.field(QStringLiteral("NOMRE")).asString().toUpper().contains(m_filtroDescricao)) &&
               (m_filtroJuv.isEmpty() ||
                cds.field(QStringLiteral("COD_JUV_FILTRO")).asString().startsWith(m_filtroJuv)) &&
               (m_filtroBrux.isEmpty() ||
                cds.field(QStringLiteral("CODRE_FILTRO")).asString().startsWith(m_filtroBrux));
    });
    m_cdsRectab.setAfterPostHandler([this] { aposPost(m_cdsRectab); });

    m_cdsRetencao.setConnection(&conexao);
    m_cdsRetencao.setCommandText(QStringLiteral("select DISTINCT r.subtipo_juv, r.ficha, rt.nomre\n"
                                                "FROM RECEIT A\n"
                                                "INNER JOIN recdis r ON r.FICHA = a.FICHA \n"
                                                "inner join rectab rt on rt.codre=r.codre\n"
                                                "where exists(select 1 from descsub d where d.PKEMP = a.PKEMP AND "
                                                "d.NUMSUB = a.NUMSUB )\n"
                                                "order by r.ficha"));
    // The rows come from a join, so the table to update and its key are named here; NOMRE belongs
    // to RECTAB and is therefore read-only.
    m_cdsRetencao.setUpdateTableName(QStringLiteral("RECDIS"));
    m_cdsRetencao.setKeyFields(QStringLiteral("FICHA"));
    // Only FICHA identifies the row, so a change made by someone else to the other columns does
    // not stop the write.
    m_cdsRetencao.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    m_cdsRetencao.addField(QStringLiteral("SUBTIPO_JUV"), FieldType::String, 3);
    m_cdsRetencao.addField(QStringLiteral("FICHA"), FieldType::Int32, 0, true).setReadOnly(true);
    m_cdsRetencao.addField(QStringLiteral("NOMRE"), FieldType::String, 60, true).setReadOnly(true);
    m_cdsRetencao.setBeforePostHandler([this] { cdsRetencaoBeforePost(); });
    m_cdsRetencao.setAfterPostHandler([this] { aposPost(m_cdsRetencao); });
}

QVariant ReceitaJuv::comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor)
{
    QVariant retorno;
    ComandoTela::executa(kPares, tipo, comando, retorno, valor, controle);
    return retorno;
}

// Runs after each post of both datasets. During a batch m_emLote is set and the row stays in the
// change log instead of being written by itself.
void ReceitaJuv::aposPost(ClientDataSet& cds)
{
    if (!m_emLote)
        Relacao::aplica(cds);
}

void ReceitaJuv::dataModuleCreate()
{
    m_cdsRetencao.open();
    // Tab 1 is the one that reads the listing, so it has to come before the other tabs can show
    // anything.
    pageControl1(1);
    pageControl2(0);
}

void ReceitaJuv::pageControl1(int aba)
{
    if (aba == 1)
        TabelaCodigosJuv::leListagem(m_cdsXmlReceita, m_conexao, m_pastaTabelas, TabelaCodigosJuv::kReceitas);
    // Tabs other than 1 only filter again what was read before; without a listing there is nothing
    // to filter.
    if (!m_cdsXmlReceita.isActive())
        return;
    // Each character is an accepted first digit, not a prefix: tab 1 keeps codes beginning with 1
    // or 2, tab 2 those with 7 or 8, and other tabs those with 9. An empty code is never shown.
    const QString iniciais = aba == 1 ? QStringLiteral("12") : aba == 2 ? QStringLiteral("78") : QStringLiteral("9");
    m_cdsXmlReceita.setFiltered(false);
    m_cdsXmlReceita.setFilter([iniciais](const ClientDataSet& cds) {
        const QString codigo = cds.field(QStringLiteral("CODIGO")).asString();
        return !codigo.isEmpty() && iniciais.contains(codigo.at(0));
    });
    m_cdsXmlReceita.setFiltered(true);
    m_cdsXmlReceita.setIndexFieldNames(QStringLiteral("CODIGO"));
    m_cdsXmlReceita.first();
}

bool ReceitaJuv::fechar()
{
    return Relacao::fecha({&m_cdsRectab, &m_cdsRetencao});
}

void ReceitaJuv::pageControl2(int aba)
{
    // Tab 0 is the revenue classes and any other value the retentions; closing and opening reads
    // the chosen one again.
    ClientDataSet& cds = aba == 0 ? m_cdsRectab : m_cdsRetencao;
    cds.close();
    cds.open();
}

void ReceitaJuv::filtrando()
{
    // Put in capitals and, for the two codes below, stripped of dots, to match the form that the
    // filter compares with.
    m_filtroDescricao =
        comandoTela(QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), m_tela.edDesc).toString().toUpper();
    m_filtroJuv =
        removePontos(comandoTela(QStringLiteral("MASKEDIT"), QStringLiteral("PEGA_TEXTO"), m_tela.recJuv).toString());
    m_filtroBrux =
        removePontos(comandoTela(QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), m_tela.recBrux).toString());
    // Switched off and on again so the rows are tested against the new texts; with all three empty
    // it stays off and every class shows.
    m_cdsRectab.setFiltered(false);
    m_cdsRectab.setFiltered(!m_filtroDescricao.isEmpty() || !m_filtroJuv.isEmpty() || !m_filtroBrux.isEmpty());
}

void ReceitaJuv::ordena(const QString& campo)
{
    if (m_cdsRectab.isActive())
        m_cdsRectab.setIndexFieldNames(campo);
}

void ReceitaJuv::limparCampo()
{
    if (!m_cdsRectab.isActive() || m_cdsRectab.isEmpty())
        return;
    m_cdsRectab.edit();
    m_cdsRectab.field(QStringLiteral("COD_JUV")).clear();
    // Outside a batch this post also writes the row, through aposPost.
    m_cdsRectab.post();
}

void ReceitaJuv::limparTodosCampos()
{
    QCoreApplication::processEvents();
    // Only Yes goes on; No, or closing the question without an answer, leaves the relations as
    // they are.
    if (perguntaMensagem(QStringLiteral("Atenção, esse processo ir limpar todos os relacionamento, tem certeza que "
                                        "deseja prosseguir ?"),
                         TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No,
                         DialogSeam::NoButton) != DialogSeam::Yes)
        return;
    Relacao::AguardeAberto aguarde(m_telaAguarde);
    if (!m_cdsRectab.isActive())
        return;
    DataField& juv = m_cdsRectab.field(QStringLiteral("COD_JUV"));
    // The rows shown now: a row cleared may leave the filter, so they are not walked by position.
    const QVector<ClientDataSet::Bookmark> mostradas = marcadores(m_cdsRectab);
    Relacao::porLote(m_cdsRectab, m_emLote, [&] {
        for (const ClientDataSet::Bookmark& b : mostradas) {
            // A row that can no longer be reached by its bookmark is skipped and the others are
            // still cleared.
            if (!m_cdsRectab.gotoBookmark(b))
                continue;
            m_cdsRectab.edit();
            juv.clear();
            m_cdsRectab.post();
        }
    });
    m_cdsRectab.first();
}

void ReceitaJuv::automaticoReceita()
{
    QCoreApplication::processEvents();
    if (!Relacao::perguntaAutomatico(false))
        return;
    Relacao::AguardeAberto aguarde(m_telaAguarde);
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), m_tela.btnAutomaticoReceita, false);
    if (!Relacao::leTabela(m_cdsXml, m_pastaTabelas, TabelaCodigosJuv::kReceitas, false))
        return;
    if (!m_cdsRectab.isActive())
        m_cdsRectab.open();
    // Every class takes part, in the grid's order, whatever the filter typed.
    m_cdsRectab.setFiltered(false);
    DataField& numero = m_cdsRectab.field(QStringLiteral("CODRENUMERO"));
    DataField& juv = m_cdsRectab.field(QStringLiteral("COD_JUV"));
    // Number and bookmark are copied before any change, so the search does not move the dataset's
    // cursor and the posts cannot disturb the order searched.
    QVector<QPair<QString, ClientDataSet::Bookmark>> classes;
    classes.reserve(m_cdsRectab.recordCount());
    for (m_cdsRectab.first(); !m_cdsRectab.eof(); m_cdsRectab.next())
        classes.append({numero.asString(), m_cdsRectab.bookmark()});
    DataField& codigo = m_cdsXml.field(QStringLiteral("Codigo"));
    // Without an index the table is walked in its own order, which matters because the last match
    // on a class is the one kept.
    m_cdsXml.setIndexFieldNames(QString());
    Relacao::porLote(m_cdsRectab, m_emLote, [&] {
        for (m_cdsXml.first(); !m_cdsXml.eof(); m_cdsXml.next()) {
            const QString digitos = soNumeros(codigo.asString());
            // An empty prefix matches every string, so a code without digits would otherwise be
            // given to the first class.
            if (digitos.isEmpty())
                continue;
            for (const auto& [codreNumero, marcador] : classes) {
                if (!codreNumero.startsWith(digitos))
                    continue;
                if (m_cdsRectab.gotoBookmark(marcador)) {
                    m_cdsRectab.edit();
                    juv.setString(codigo.asString());
                    m_cdsRectab.post();
                }
                // At most one class per table code: the search ends at the first match, even if
                // its bookmark could not be reached.
                break;
            }
        }
    });
    // Cleared along with the filter, so that no old text is left for the filter to use when it is
    // next switched on.
    m_filtroDescricao.clear();
    m_filtroJuv.clear();
    m_filtroBrux.clear();
    m_cdsRectab.setFiltered(false);
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), m_tela.btnAutomaticoReceita, true);
    mostraMensagem(Relacao::kSucesso + Relacao::kFaltantes, TipoMensagem::Informacao, DialogSeam::Ok);
}

// Matches by description instead of by number: every record whose name key contains the table's
// description key receives the code, not just the first. If a name contains the keys of two table
// rows, the later row's code stays. Both sides go through Relacao::chaveDescricao so that they are
// compared in the same form.
void ReceitaJuv::automaticoRetencao()
{
    if (!Relacao::perguntaAutomatico(true))
        return;
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), m_tela.btnAutomaticoRetencao, false);
    if (!Relacao::leTabela(m_cdsXml, m_pastaTabelas, TabelaCodigosJuv::kRetencao, true))
        return;
    if (!m_cdsRetencao.isActive())
        m_cdsRetencao.open();
    m_cdsRetencao.setFiltered(false);
    DataField& nome = m_cdsRetencao.field(QStringLiteral("NOMRE"));
    DataField& subtipo = m_cdsRetencao.field(QStringLiteral("SUBTIPO_JUV"));
    // The name keys are worked out once per record here, not again for every row of the table.
    QVector<QPair<QString, ClientDataSet::Bookmark>> registros;
    for (m_cdsRetencao.first(); !m_cdsRetencao.eof(); m_cdsRetencao.next())
        registros.append({Relacao::chaveDescricao(nome.asString()), m_cdsRetencao.bookmark()});
    DataField& codigo = m_cdsXml.field(QStringLiteral("Codigo"));
    DataField& descricao = m_cdsXml.field(QStringLiteral("Descricao"));
    m_cdsXml.setIndexFieldNames(QString());
    // A code the check refuses stops the run on its row; what came before is kept.
    const bool completo = Relacao::porLote(m_cdsRetencao, m_emLote, [&] {
        for (m_cdsXml.first(); !m_cdsXml.eof(); m_cdsXml.next()) {
            const QString chave = Relacao::chaveDescricao(descricao.asString());
            // Every name contains the empty text, so a row without a description would otherwise
            // overwrite all the records.
            if (chave.isEmpty())
                continue;
            for (const auto& [nomeRegistro, marcador] : registros) {
                if (!nomeRegistro.contains(chave) || !m_cdsRetencao.gotoBookmark(marcador))
                    continue;
                m_cdsRetencao.edit();
                subtipo.setString(codigo.asString());
                // The post runs cdsRetencaoBeforePost, so a code from the table must be in
                // retencoes just like a typed one.
                m_cdsRetencao.post();
            }
        }
    });
    if (!completo)
        return;
    comandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), m_tela.btnAutomaticoRetencao, true);
    mostraMensagem(Relacao::kSucesso + Relacao::kFaltantes, TipoMensagem::Informacao, DialogSeam::Ok);
}

// Fills the code with zeros to three digits and accepts it only if retencoes holds it: "7" is
// stored as "007" and passes, while "37" becomes "037" and is refused. An empty code is not padded
// and equals no entry, so it is refused as well.
void ReceitaJuv::cdsRetencaoBeforePost()
{
    DataField& campo = m_cdsRetencao.field(QStringLiteral("SUBTIPO_JUV"));
    const QString codigo = campo.asString().trimmed();
    if (!codigo.isEmpty())
        campo.setString(completaZeros(codigo, 3));
    for (const Codigo& c : retencoes())
        if (c.codigo == campo.asString())
            return;
    caixaAviso(QStringLiteral("Código inválido, consulte a tabela ao lado."), 0);
    // Thrown after the warning to stop the post, so the refused code never reaches aposPost.
    throw AbortError();
}
