/*
 * Loads the three local tables for editing beside the court's codes, and fills in those codes by
 * hand, by clearing or by an automatic run. In every case a change goes through edit, set and post
 * on a client dataset. The before-post checks compare functions and subfunctions with the lists
 * built in here, while the automatic runs look for their matches in the court's table files. The
 * after-post handler then writes the row, unless m_emLote says that a batch run under
 * Relacao::porLote is in progress. The screen is reached only by enabling buttons, the please-wait
 * notice and message boxes.
 */
#include "registrations/TipoCatec.h"

#include "app/FuncoesTexto.h"
#include "app/TrataErros.h"
#include "platform/ComandoTela.h"
#include "platform/DataSetError.h"
#include "registrations/TabelaCodigosJuv.h"

#include <algorithm>

namespace {

// The single target and command pair that habilita sends; its two halves must stay equal to the
// strings passed there.
const ComandoTela::Pares kPares = {QStringLiteral("BOTAO:HABILITA")};

// Turns a literal list into the vector type the public lists return. It copies every entry, so
// funcoes and subFuncoes call it once each and keep the result in a static.
QVector<TipoCatec::Codigo> codigos(std::initializer_list<std::pair<const char*, const char*>> lista)
{
    QVector<TipoCatec::Codigo> out;
    out.reserve(int(lista.size()));
    // Decoding as UTF-8 keeps the accents of descriptions such as "Judiciária", so this source
    // must stay saved in that encoding.
    for (const auto& [codigo, descricao] : lista)
        out.append({QString::fromUtf8(codigo), QString::fromUtf8(descricao)});
    return out;
}

// Shows the message and then throws, so it never returns to its caller. Called from a before-post
// check, the exception leaves the handler before the row is posted, and so before the after-post
// write.
void recusa(const QString& mensagem)
{
    mostraMensagem(mensagem, TipoMensagem::Informacao, DialogSeam::Ok);
    throw AbortError();
}

// The court's code: trimmed, filled with zeros on the left to `tamanho` and one of `validos`.
void verificaCodigo(DataField& campo, int tamanho, const QVector<TipoCatec::Codigo>& validos, const QString& mensagem)
{
    // The field is rewritten before it is checked, so a short code is accepted in its full form:
    // "7" with `tamanho` 2 becomes "07" and is found among the functions. A refused code stays in
    // the field as padded, since nothing here puts the typed text back.
    const QString codigo = campo.asString().trimmed();
    if (!codigo.isEmpty())
        campo.setString(completaZeros(codigo, tamanho));
    // Read back from the field, so what is compared is what would be posted. An empty or blank
    // field skips the padding and equals no entry, which is how it comes to be refused.
    const QString final = campo.asString();
    for (const TipoCatec::Codigo& c : validos)
        if (c.codigo == final)
            return;
    recusa(mensagem);
}

// The codes of a court table, in code order.
QStringList codigosOrdenados(ClientDataSet& tabela)
{
    // Walks the whole table and leaves its cursor past the last row. The field reference is taken
    // once and gives the value of whichever row is current.
    QStringList out;
    DataField& codigo = tabela.field(QStringLiteral("codigo"));
    tabela.setIndexFieldNames(QString());
    for (tabela.first(); !tabela.eof(); tabela.next())
        out << codigo.asString();
    // Sorted by QString's own comparison, the one std::binary_search and std::lower_bound use on
    // this list. In any other order those searches could miss codes that are present.
    std::sort(out.begin(), out.end());
    return out;
}

// The lowest court code that begins with `local` less its last `corte` characters; null when none
// does, or when nothing of `local` is left to compare (a prefix that would take every code).
QString menorComPrefixo(const QStringList& codigos, const QString& local, int corte)
{
    // Without this guard a code no longer than the cut would give an empty prefix, which every
    // code begins with, and the first code of the table would be returned.
    if (local.size() <= corte)
        return QString();
    const QString prefixo = local.left(local.size() - corte);
    // In a sorted list the codes sharing a prefix stand together, and lower_bound lands on the
    // first of them. With "33903000" and "33903600", the prefix "339036" gives "33903600", while
    // "339099" runs to the end and gives null.
    const auto it = std::lower_bound(codigos.begin(), codigos.end(), prefixo);
    return it != codigos.end() && it->startsWith(prefixo) ? *it : QString();
}

} // namespace

// The list is built on the first call and shared afterwards, so references to it stay valid.
// cdsFuncaoBeforePost compares codes padded to two characters, so an entry of another width could
// never match a short typed code.
const QVector<TipoCatec::Codigo>& TipoCatec::funcoes()
{
    static const QVector<Codigo> lista = codigos({
        {"01", "Legislativa"},
        {"02", "Judiciária"},
        {"03", "Essencial À Justiça"},
        {"04", "Administração"},
        {"05", "Defesa Nacional"},
        {"06", "Segurança Pública"},
        {"07", "Relações Exteriores"},
        {"08", "Assistência Social"},
        {"09", "Previdência Social"},
        {"10", "Saúde"},
        {"11", "Trabalho"},
        {"12", "Educação"},
        {"13", "Cultura"},
        {"14", "Direitos Da Cidadania"},
        {"15", "Urbanismo"},
        {"16", "Habitação"},
        {"17", "Saneamento"},
        {"18", "Gestão Ambiental"},
        {"19", "Ciência E Tecnologia"},
        {"20", "Agricultura"},
        {"21", "Organização Agrária"},
        {"22", "Indústria"},
        {"23", "Comércio E Serviços"},
        {"24", "Comunicações"},
        {"25", "Energia"},
        {"26", "Transporte"},
        {"27", "Desporto E Lazer"},
        {"28", "Encargos Especiais"},
        {"77", "Reserva Do RPPS"},
        {"99", "Reserva De Contingência"},
    });
    return lista;
}

// Works as funcoes does, but with codes of three characters, the width cdsSubFuncaoBeforePost pads
// to; the leading zero of "031" is part of the code.
const QVector<TipoCatec::Codigo>& TipoCatec::subFuncoes()
{
    // The federal functional classification's subfunctions, with the court's own 900, 997 and 999.
    static const QVector<Codigo> lista = codigos({
        {"031", "Ação Legislativa"},
        {"032", "Controle Externo"},
        {"061", "Ação Judiciária"},
        {"062", "Defesa do Interesse Público no Processo Judiciário"},
        {"091", "Defesa da Ordem Jurídica"},
        {"092", "Representação Judicial e Extrajudicial"},
        {"121", "Planejamento e Orçamento"},
        {"122", "Administração Geral"},
        {"123", "Administração Financeira"},
        {"124", "Controle Interno"},
        {"125", "Normatização e Fiscalização"},
        {"126", "Tecnologia da Informação"},
        {"127", "Ordenamento Territorial"},
        {"128", "Formação de Recursos Humanos"},
        {"129", "Administração de Receitas"},
        {"130", "Administração de Concessões"},
        {"131", "Comunicação Social"},
        {"151", "Defesa Aérea"},
        {"152", "Defesa Naval"},
        {"153", "Defesa Terrestre"},
        {"181", "Policiamento"},
        {"182", "Defesa Civil"},
        {"183", "Informação e Inteligência"},
        {"211", "Relações Diplomáticas"},
        {"212", "Cooperação Internacional"},
        {"241", "Assistência ao Idoso"},
        {"242", "Assistência ao Portador de Deficiência"},
        {"243", "Assistência à Criança e ao Adolescente"},
        {"244", "Assistência Comunitária"},
        {"271", "Previdência Básica"},
        {"272", "Previdência do Regime Estatutário"},
        {"273", "Previdência Complementar"},
        {"274", "Previdência Especial"},
        {"301", "Atenção Básica"},
        {"302", "Assistência Hospitalar e Ambulatorial"},
        {"303", "Suporte Profilático e Terapêutico"},
        {"304", "Vigilância Sanitária"},
        {"305", "Vigilância Epidemiológica"},
        {"306", "Alimentação e Nutrição"},
        {"331", "Proteção e Benefícios ao Trabalhador"},
        {"332", "Relações de Trabalho"},
        {"333", "Empregabilidade"},
        {"334", "Fomento ao Trabalho"},
        {"361", "Ensino Fundamental"},
        {"362", "Ensino Médio"},
        {"363", "Ensino Profissional"},
        {"364", "Ensino Superior"},
        {"365", "Educação Infantil"},
        {"366", "Educação de Jovens e Adultos"},
        {"367", "Educação Especial"},
        {"368", "Educação Básica"},
        {"391", "Patrimônio Histórico, Artístico e Arqueológico"},
        {"392", "Difusão Cultural"},
        {"421", "Custódia e Reintegração Social"},
        {"422", "Direitos Individuais, Coletivos e Difusos"},
        {"423", "Assistência aos Povos Indígenas"},
        {"451", "Infra-Estrutura Urbana"},
        {"452", "Serviços Urbanos"},
        {"453", "Transportes Coletivos Urbanos"},
        {"481", "Habitação Rural"},
        {"482", "Habitação Urbana"},
        {"511", "Saneamento Básico Rural"},
        {"512", "Saneamento Básico Urbano"},
        {"541", "Preservação e Conservação Ambiental"},
        {"542", "Controle Ambiental"},
        {"543", "Recuperação de Áreas Degradadas"},
        {"544", "Recursos Hídricos"},
        {"545", "Meteorologia"},
        {"571", "Desenvolvimento Científico"},
        {"572", "Desenvolvimento Tecnológico e Engenharia"},
        {"573", "Difusão do Conhecimento Científico e Tecnológico"},
        {"605", "Abastecimento"},
        {"606", "Extensão Rural"},
        {"607", "Irrigação"},
        {"608", "Promoção da Produção Agropecuária"},
        {"609", "Defesa Agropecuária"},
        {"631", "Reforma Agrária"},
        {"632", "Colonização"},
        {"661", "Promoção Industrial"},
        {"662", "Produção Industrial"},
        {"663", "Mineração"},
        {"664", "Propriedade Industrial"},
        {"665", "Normalização e Qualidade"},
        {"691", "Promoção Comercial"},
        {"692", "Comercialização"},
        {"693", "Comércio Exterior"},
        {"694", "Serviços Financeiros"},
        {"695", "Turismo"},
        {"721", "Comunicações Postais"},
        {"722", "Telecomunicações"},
        {"751", "Conservação de Energia"},
        {"752", "Energia Elétrica"},
        {"753", "Combustíveis Minerais"},
        {"754", "Biocombustíveis"},
        {"781", "Transporte Aéreo"},
        {"782", "Transporte Rodoviário"},
        {"783", "Transporte Ferroviário"},
        {"784", "Transporte Hidroviário"},
        {"785", "Transportes Especiais"},
        {"811", "Desporto de Rendimento"},
        {"812", "Desporto Comunitário"},
        {"813", "Lazer"},
        {"841", "Refinanciamento da Dívida Interna"},
        {"842", "Refinanciamento da Dívida Externa"},
        {"843", "Serviço da Dívida Interna"},
        {"844", "Serviço da Dívida Externa"},
        {"845", "Outras Transferências"},
        {"846", "Outros Encargos Especiais"},
        {"847", "Transferências para a Educação Básica"},
        {"900", "Demais Subfunções"},
        {"997", "Reserva do RPPS"},
        {"999", "Reserva de Contingência"},
    });
    return lista;
}

// Prepares the three editable datasets without opening them; show, pgGeral or a run does that.
// Only the relation column of each can be changed, because the local code and name are read-only.
// The handlers capture `this`, so the object must stay where it was built, in keeping with its
// deleted copy operations.
TipoCatec::TipoCatec(SqlConnection& conexao) : m_conexao(conexao)
{
    m_cdsCatec.setConnection(&conexao);
    m_cdsCatec.setCommandText(QStringLiteral("select * from tabcatec order by catec"));
    m_cdsCatec.setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
    m_cdsCatec.addField(QStringLiteral("CATEC"), FieldType::String, 12).setReadOnly(true);
    m_cdsCatec.addField(QStringLiteral("NOME"), FieldType::String, 60).setReadOnly(true);
    m_cdsCatec.addField(QStringLiteral("COD_JUV"), FieldType::String, 12);
    // This dataset gets no before-post check, unlike the two below, so COD_JUV is not compared
    // with the court's table when a row is posted.
    m_cdsCatec.setAfterPostHandler([this] { aposPost(m_cdsCatec); });

    m_cdsFuncao.setConnection(&conexao);
    m_cdsFuncao.setCommandText(QStringLiteral("select * from tabfuncao order by funcao"));
    m_cdsFuncao.setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
    m_cdsFuncao.addField(QStringLiteral("FUNCAO"), FieldType::String, 2, true).setReadOnly(true);
    m_cdsFuncao.addField(QStringLiteral("NOME"), FieldType::String, 60).setReadOnly(true);
    m_cdsFuncao.addField(QStringLiteral("FUNCAO_JUV"), FieldType::String, 2);
    m_cdsFuncao.setBeforePostHandler([this] { cdsFuncaoBeforePost(); });
    m_cdsFuncao.setAfterPostHandler([this] { aposPost(m_cdsFuncao); });

    m_cdsSubFuncao.setConnection(&conexao);
    m_cdsSubFuncao.setCommandText(QStringLiteral("select * from tabsubfuncao order by subfuncao"));
    m_cdsSubFuncao.setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
    m_cdsSubFuncao.addField(QStringLiteral("SUBFUNCAO"), FieldType::String, 3, true).setReadOnly(true);
    m_cdsSubFuncao.addField(QStringLiteral("NOME"), FieldType::String, 60).setReadOnly(true);
    m_cdsSubFuncao.addField(QStringLiteral("SUBFUNCAO_JUV"), FieldType::String, 3);
    m_cdsSubFuncao.setBeforePostHandler([this] { cdsSubFuncaoBeforePost(); });
    m_cdsSubFuncao.setAfterPostHandler([this] { aposPost(m_cdsSubFuncao); });
}

void TipoCatec::habilita(QObject* botao, bool habilitado)
{
    QVariant retorno;
    ComandoTela::executa(kPares, QStringLiteral("BOTAO"), QStringLiteral("HABILITA"), retorno, habilitado, botao);
}

// The after-post handler of all three datasets. A single edit is written straight away, while in a
// batch the flag holds the write back so that the rows go together.
void TipoCatec::aposPost(ClientDataSet& cds)
{
    if (!m_emLote)
        Relacao::aplica(cds);
}

void TipoCatec::show()
{
    // Closing first makes the open run the query again, so changes made elsewhere show up.
    m_cdsCatec.close();
    m_cdsCatec.open();
    // When neither the file nor a kept copy exists, the index and cursor are left alone, because
    // the dataset was not loaded. A database failure is thrown from here, after the natures have
    // already been opened.
    if (TabelaCodigosJuv::leListagem(m_cdsDespesa, m_conexao, m_pastaTabelas, TabelaCodigosJuv::kDespesas)) {
        m_cdsDespesa.setIndexFieldNames(QStringLiteral("CODIGO"));
        m_cdsDespesa.first();
    }
}

void TipoCatec::pgGeral(int aba)
{
    // Any other tab number gives a null pointer and the call does nothing, so a tab without a
    // dataset of its own needs no special case in the caller.
    ClientDataSet* cds = aba == 0 ? &m_cdsCatec : aba == 1 ? &m_cdsFuncao : aba == 2 ? &m_cdsSubFuncao : nullptr;
    if (!cds)
        return;
    cds->close();
    cds->open();
}

bool TipoCatec::fechar()
{
    // Only the editable datasets are passed; the ones holding the court's tables are just read in
    // this class and have nothing to write.
    return Relacao::fecha({&m_cdsCatec, &m_cdsFuncao, &m_cdsSubFuncao});
}

void TipoCatec::limparCampoAtual()
{
    // With the dataset closed or without rows there is no current record to edit.
    if (!m_cdsCatec.isActive() || m_cdsCatec.isEmpty())
        return;
    m_cdsCatec.edit();
    m_cdsCatec.field(QStringLiteral("COD_JUV")).clear();
    // The post triggers aposPost, which writes the cleared relation at once because no batch is
    // running.
    m_cdsCatec.post();
}

void TipoCatec::limparTodosCampos()
{
    Relacao::AguardeAberto aguarde(m_telaAguarde, QStringLiteral("Por favor Aguarde..."));
    if (perguntaMensagem(QStringLiteral("Deseja limpar o campo CATEC de todos os registros?"),
                         TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No,
                         DialogSeam::NoButton) != DialogSeam::Yes)
        return;
    if (!m_cdsCatec.isActive())
        m_cdsCatec.open();
    DataField& juv = m_cdsCatec.field(QStringLiteral("COD_JUV"));
    // Posting row by row under porLote keeps aposPost from writing each one separately. The result
    // is not looked at, since the dataset is reopened either way.
    Relacao::porLote(m_cdsCatec, m_emLote, [&] {
        for (m_cdsCatec.first(); !m_cdsCatec.eof(); m_cdsCatec.next()) {
            m_cdsCatec.edit();
            juv.clear();
            m_cdsCatec.post();
        }
    });
    // Reopening brings the grid back to what the database holds after the batch, with the cursor
    // on a freshly read set.
    m_cdsCatec.close();
    m_cdsCatec.open();
}

// Relates each nature in up to three steps, from the exact code to ever shorter prefixes, and
// takes the first step that finds something. Both cuts are counted from the full local code, not
// one after the other.
void TipoCatec::automaticoDespesa()
{
    Relacao::AguardeAberto aguarde(m_telaAguarde, QStringLiteral("Por favor Aguarde..."));
    if (!Relacao::perguntaAutomatico(false))
        return;
    habilita(m_tela.btnAutomaticoDespesa, false);
    // The table is read before any local row is touched, so a failed read ends the run with all
    // relations unchanged.
    if (!Relacao::leTabela(m_cdsDespesaXml, m_pastaTabelas, TabelaCodigosJuv::kDespesas, false))
        return;
    const QStringList juvs = codigosOrdenados(m_cdsDespesaXml);
    if (!m_cdsCatec.isActive())
        m_cdsCatec.open();
    DataField& catec = m_cdsCatec.field(QStringLiteral("CATEC"));
    DataField& juv = m_cdsCatec.field(QStringLiteral("COD_JUV"));
    const bool completo = Relacao::porLote(m_cdsCatec, m_emLote, [&] {
        for (m_cdsCatec.first(); !m_cdsCatec.eof(); m_cdsCatec.next()) {
            const QString local = catec.asString();
            // A null string stands for "not found yet" and lets the next step run. With "33903000"
            // and "33903600" in the table, local "33903001" is related by its prefix "339030" to
            // "33903000"; local "33909999" finds nothing with "339099" and falls back to "339",
            // which also gives "33903000".
            QString achado = std::binary_search(juvs.begin(), juvs.end(), local) ? local : QString();
            if (achado.isNull())
                achado = menorComPrefixo(juvs, local, 2);
            if (achado.isNull())
                achado = menorComPrefixo(juvs, local, 5);
            // Skipping before edit() leaves the row unposted, so an earlier relation survives and
            // no update is made for it.
            if (achado.isNull())
                continue;
            m_cdsCatec.edit();
            juv.setString(achado);
            m_cdsCatec.post();
        }
    });
    // An interrupted run must not reach the success message below.
    if (!completo)
        return;
    habilita(m_tela.btnAutomaticoDespesa, true);
    mostraMensagem(Relacao::kSucesso, TipoMensagem::Informacao, DialogSeam::Ok);
}

void TipoCatec::automaticoFuncao()
{
    automaticoPorCodigo(m_cdsFuncao, QStringLiteral("FUNCAO"), QStringLiteral("FUNCAO_JUV"), TabelaCodigosJuv::kFuncao,
                        m_tela.btnAutomaticoFuncao, false,
                        QStringLiteral("Relacionamento Automático da Função com Sucesso!") + Relacao::kFaltantes);
}

void TipoCatec::automaticoSubFuncao()
{
    automaticoPorCodigo(m_cdsSubFuncao, QStringLiteral("SUBFUNCAO"), QStringLiteral("SUBFUNCAO_JUV"),
                        TabelaCodigosJuv::kSubFuncao, m_tela.btnAutomaticoSubFuncao, true,
                        QStringLiteral("Relacionamento Automático da SubFunção com Sucesso!") + Relacao::kFaltantes);
}

// The shared run for functions and subfunctions. A local code is related only to the identical
// court code, with no prefix steps, so the value written is always the local code itself.
void TipoCatec::automaticoPorCodigo(ClientDataSet& local, const QString& campoLocal, const QString& campoJuv,
                                    const QString& arquivo, QObject* botao, bool caixaSimples, const QString& sucesso)
{
    Relacao::AguardeAberto aguarde(m_telaAguarde, QStringLiteral("Por favor Aguarde..."));
    if (!Relacao::perguntaAutomatico(false))
        return;
    habilita(botao, false);
    // The dataset's address selects the table, and anything other than m_cdsFuncao gets the
    // subfunction one. A further caller would need its own case here.
    ClientDataSet& tabela = &local == &m_cdsFuncao ? m_cdsFuncaoXml : m_cdsSubFuncaoXml;
    if (!Relacao::leTabela(tabela, m_pastaTabelas, arquivo, caixaSimples))
        return;
    const QStringList juvs = codigosOrdenados(tabela);
    if (!local.isActive())
        local.open();
    DataField& codigo = local.field(campoLocal);
    DataField& juv = local.field(campoJuv);
    // A code the check refuses stops the run on its row; what came before is kept.
    const bool completo = Relacao::porLote(local, m_emLote, [&] {
        for (local.first(); !local.eof(); local.next()) {
            const QString c = codigo.asString();
            // The comparison is exact, without trimming or padding: a local "4" does not match the
            // table's "04" and its row is left alone.
            if (!std::binary_search(juvs.begin(), juvs.end(), c))
                continue;
            local.edit();
            juv.setString(c);
            // The post runs the before-post check, which uses the built-in list and not the file.
            // A code "30" present in both the local table and the court's file would pass the
            // search above and still be refused here, as funcoes() has no "30".
            local.post();
        }
    });
    if (!completo)
        return;
    // Only the subfunction run passes `caixaSimples` as true, and there the please-wait notice is
    // closed before the success message appears.
    if (caixaSimples)
        aguarde.fecha();
    habilita(botao, true);
    mostraMensagem(sucesso, TipoMensagem::Informacao, DialogSeam::Ok);
}

// Runs on every post of the dataset, typed or automatic: "5" is stored as "05", while "30" is
// refused.
void TipoCatec::cdsFuncaoBeforePost()
{
    verificaCodigo(m_cdsFuncao.field(QStringLiteral("FUNCAO_JUV")), 2, funcoes(),
                   QStringLiteral("Função inválida, consulte a tabela ao lado."));
}

// The same check with three characters: "31" becomes "031" and passes, while "1" becomes "001" and
// is refused.
void TipoCatec::cdsSubFuncaoBeforePost()
{
    verificaCodigo(m_cdsSubFuncao.field(QStringLiteral("SUBFUNCAO_JUV")), 3, subFuncoes(),
                   QStringLiteral("SubFunção inválida, consulte a tabela ao lado."));
}
