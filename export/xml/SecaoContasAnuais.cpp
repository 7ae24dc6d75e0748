/*
 * Gives the writers of the document's sections one object to work through: it opens, fills and
 * closes XML elements, reaches the generator's readers and balances, and turns database values
 * into text. Element names are derived from the section's own name, and dates from the generator's
 * exercise. Each abre or abreSecao needs a matching fecha, while folha, valor, justifica and nota
 * close what they open.
 */
#include "export/xml/SecaoContasAnuais.h"

#include "app/FuncoesTexto.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "export/xml/XmlContasAnuais.h"
#include "platform/DataField.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

namespace {

// The statements whose explanatory note the document cites, with the screen where the note is made.
struct MenuNota
{
    const char* origem;
    const char* menu;
};

const MenuNota kMenusNota[] = {
    {"BL12", "Módulo Diário Razão >> 12 - Balanço Orçamentário: JUSTIFICATIVA"},
    {"BL13", "Módulo Diário Razão >> 13 - Balanço Financeiro"},
    {"BL14", "Módulo Diário Razão >> 14 - Balanço Patrimonial."},
    {"BL15", "Módulo Diário Razão >> 15 - Demonstrativo das Variações Patrimoniais."},
    {"BL18", "Módulo Diário Razão >> 18 - Demonstrativo dos Fluxos de Caixas."},
};

// "anexo06" -> "anexo" and "06"; "quadro12" -> "quadro" and "12".
QString tipoDaSecao(const QString& elemento)
{
    // The last two characters must be the section's digits; the names built from the two parts
    // rely on it.
    return elemento.left(elemento.size() - 2);
}

QString digitosDaSecao(const QString& elemento)
{
    return elemento.right(2);
}

} // namespace

SecaoContasAnuais::SecaoContasAnuais(XmlContasAnuais& gerador, VuzXmlSaxBuilder& xml, FbTransaction& tr,
                                     const QString& elemento)
    : m_gerador(gerador), m_xml(xml), m_tr(tr), m_elemento(elemento)
{
}

void SecaoContasAnuais::situacao(const QDate& data) const
{
    m_gerador.situacaoEmpenhos().garante(m_tr, data);
}

QString SecaoContasAnuais::despesaNoExercicio() const
{
    return m_gerador.execucaoPorFicha().le(m_tr, ExecucaoPorFicha::Procedimento::Despesa, primeiroDia(), ultimoDia());
}

QString SecaoContasAnuais::receitaNoExercicio() const
{
    // The result takes the place of a table name in a statement, as in the FROM %1 of
    // ResumoOrcamento's revenue query.
    return m_gerador.execucaoPorFicha().le(m_tr, ExecucaoPorFicha::Procedimento::Receita, primeiroDia(), ultimoDia());
}

SqlConnection& SecaoContasAnuais::conexao() const
{
    return m_gerador.conexao();
}

QString SecaoContasAnuais::exercicio() const
{
    return m_gerador.exercicio();
}

QDate SecaoContasAnuais::primeiroDia() const
{
    // Spaces around the year are dropped; text that is no number gives year 0, for which QDate is
    // invalid.
    return QDate(m_gerador.exercicio().trimmed().toInt(), 1, 1);
}

QDate SecaoContasAnuais::ultimoDia() const
{
    return QDate(m_gerador.exercicio().trimmed().toInt(), 12, 31);
}

QString SecaoContasAnuais::dados() const
{
    // For anexo06 this gives anexoDados06.
    return tipoDaSecao(m_elemento) + QStringLiteral("Dados") + digitosDaSecao(m_elemento);
}

QString SecaoContasAnuais::justificativa() const
{
    return tipoDaSecao(m_elemento) + QStringLiteral("Justificativa") + digitosDaSecao(m_elemento);
}

QString SecaoContasAnuais::nome(const char* raiz) const
{
    // In anexo02 the root despesas gives despesasA02: the section's initial and digits keep the
    // names of different sections apart.
    return QLatin1String(raiz) + m_elemento.at(0).toUpper() + digitosDaSecao(m_elemento);
}

void SecaoContasAnuais::abreSecao() const
{
    m_xml.beginTag(m_elemento);
}

void SecaoContasAnuais::abre(const QString& nome) const
{
    m_xml.beginTag(nome);
}

void SecaoContasAnuais::fecha() const
{
    m_xml.endTag();
}

void SecaoContasAnuais::folha(const QString& nome, const QString& texto) const
{
    m_xml.beginTag(nome).text(texto).endTag();
}

void SecaoContasAnuais::justifica(const QString& texto) const
{
    folha(justificativa(), texto);
}

void SecaoContasAnuais::valor(const QString& nome, const QString& textoCampo, const char* tipo) const
{
    folha(nome, formataCampoXML(QLatin1String(tipo), 0, textoCampo));
}

void SecaoContasAnuais::valor(const QString& nome, const FbStatement& st, const char* coluna, const char* tipo) const
{
    // A NULL column reaches the formatter as empty text, since textoCampo turns it into that.
    valor(nome, texto(st, coluna), tipo);
}

void SecaoContasAnuais::nota(const QString& nome, int numero) const
{
    m_xml.beginTag(nome).attribute(QStringLiteral("numeroNota"), QString::number(numero)).endTag();
}

QString SecaoContasAnuais::menuDaNota(const QString& origem)
{
    for (const MenuNota& m : kMenusNota)
        if (origem == QLatin1String(m.origem))
            return QString::fromUtf8(m.menu);
    // An origin outside the table gives a null string, and numeroNota then reports with an empty
    // menu.
    return QString();
}

int SecaoContasAnuais::numeroNota(const QString& origem) const
{
    FbStatement st(m_tr, QStringLiteral("SELECT NUMERONOTA FROM NOTA_EXPLICATIVA WHERE ORIGEM = ?"));
    st.execute({origem});
    // No row, a NULL and a stored 0 all end as 0, which counts as a missing note: it is reported,
    // and the caller still gets 0 back.
    const int numero = st.fetch() && !st.isNull(0) ? st.value(0).toInt() : 0;
    st.close();
    if (numero == 0)
        reporta(menuDaNota(origem), QStringLiteral(" Criar Justificativa para o módulo."));
    return numero;
}

void SecaoContasAnuais::reporta(const QString& reg, const QString& campo, const QString& tabela) const
{
    m_gerador.reporta(reg, campo, tabela);
}

void SecaoContasAnuais::barra(bool passo, int total) const
{
    emit m_gerador.onBar1(passo, total);
}

ClientDataSet& SecaoContasAnuais::cdsAtivo() const
{
    // The dataset belongs to the generator's balances, so rows loaded earlier stay in it until
    // esvaziaSaldos.
    return m_gerador.saldos().cdsAtivo();
}

void SecaoContasAnuais::esvaziaSaldos() const
{
    m_gerador.saldos().esvazia();
}

void SecaoContasAnuais::carregaSaldos(const QString& condicao, const QString& numero, const QString& nome) const
{
    // With 1 January as the first day, entries of that date make up INICIO and the movements run
    // from 2 January to 31 December.
    m_gerador.saldos().carregaSaldos(m_tr, primeiroDia(), ultimoDia(), condicao, numero, nome);
}

LeitorPacote SecaoContasAnuais::pacote() const
{
    return LeitorPacote(m_gerador.store(), m_gerador.pastaDados());
}

QString SecaoContasAnuais::textoCampo(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    // Decimal is not one of QMetaType's built-in types, so it is tested before the switch;
    // otherwise an amount would fall to the default toString.
    if (valor.userType() == qMetaTypeId<Decimal>())
        return DataField::toText(valor, FieldType::FmtBcd);
    switch (valor.typeId()) {
    // A float is widened to double so that both take the same format.
    case QMetaType::Float:
    case QMetaType::Double:
        return DataField::toText(valor.toDouble(), FieldType::Float);
    case QMetaType::QDate:
        return DataField::toText(valor, FieldType::Date);
    case QMetaType::QDateTime:
        return DataField::toText(valor, FieldType::DateTime);
    default:
        return valor.toString();
    }
}

QString SecaoContasAnuais::texto(const FbStatement& st, const char* coluna)
{
    return textoCampo(st.value(QLatin1String(coluna)));
}
