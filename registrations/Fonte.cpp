/*
 * Relates local source groups and source codes to the court's codes, in two datasets that a screen
 * edits. show opens both, and each post first passes a check that either lets the row through or
 * shows a message and throws AbortError. A posted group row goes on to its after-post handler,
 * which applies it at once, while code rows have no such handler and wait for fechar. The two memo
 * texts are built from the same start-up tables, and the code check searches the very list that
 * its memo shows.
 */
#include "registrations/Fonte.h"

#include "app/FuncoesTexto.h"
#include "app/Inicializacao.h"
#include "app/TrataErros.h"
#include "platform/DataSetError.h"
#include "registrations/Relacao.h"

namespace {

// Never returns normally: the throw comes after the message, so the checks need no return after
// calling it and the code below a call runs only for accepted input.
void recusa(const QString& mensagem)
{
    mostraMensagem(mensagem, TipoMensagem::Informacao, DialogSeam::Ok);
    throw AbortError();
}

} // namespace

Fonte::Fonte(SqlConnection& conexao)
{
    m_cdsFonGrupo.setConnection(&conexao);
    m_cdsFonGrupo.setCommandText(QStringLiteral("select * from fongrupo"));
    m_cdsFonGrupo.setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
    m_cdsFonGrupo.addField(QStringLiteral("FONGRUPO"), FieldType::String, 3, true);
    m_cdsFonGrupo.addField(QStringLiteral("FONGRUPODESC"), FieldType::String, 70, true);
    m_cdsFonGrupo.addField(QStringLiteral("FONGRUPOJUV"), FieldType::String, 1);
    m_cdsFonGrupo.setBeforePostHandler([this] { cdsFonGrupoBeforePost(); });
    m_cdsFonGrupo.setAfterPostHandler([this] { cdsFonGrupoAfterPost(); });

    m_cdsFonCodigo.setConnection(&conexao);
    m_cdsFonCodigo.setCommandText(QStringLiteral("select * from foncodigo"));
    m_cdsFonCodigo.setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
    m_cdsFonCodigo.setBeforePostHandler([this] { cdsFonCodigoBeforePost(); });
}

void Fonte::show()
{
    m_cdsFonGrupo.open();
    m_cdsFonCodigo.open();
}

bool Fonte::fechar()
{
    return Relacao::fecha({&m_cdsFonGrupo, &m_cdsFonCodigo});
}

void Fonte::cdsFonGrupoBeforePost()
{
    bool numero = false;
    const int grupo = m_cdsFonGrupo.field(QStringLiteral("FONGRUPOJUV")).asString().trimmed().toInt(&numero);
    // The conversion flag is tested as well as the number, so empty text and letters are refused;
    // "3" passes and "2" does not.
    if (!numero || (grupo != 1 && grupo != 3 && grupo != 9))
        recusa(QStringLiteral("Fonte inválida, consulte a tabela ao lado."));
}

void Fonte::cdsFonGrupoAfterPost()
{
    Relacao::aplica(m_cdsFonGrupo);
}

void Fonte::cdsFonCodigoBeforePost()
{
    DataField& juv = m_cdsFonCodigo.field(QStringLiteral("FONCODIGOJUV"));
    const QString digitado = juv.asString();
    const QString codigo = digitado.trimmed();
    if (codigo.isEmpty()) {
        juv.clear(); // an emptied cell: no relation
        return;
    }
    // The length is taken before trimming, so "12" is refused, while "12 " has three characters,
    // goes on as "12" and is stored as "012" before the search.
    if (digitado.size() < 3)
        recusa(QStringLiteral("O código deve ter 3 digitos conforme tabela ao lado!"));
    // Written back before the search, so the comparison below and the row to be posted hold the
    // same padded text.
    juv.setString(completaZeros(codigo, 3));
    for (const Inicializacao::CodigoFonte& c : Inicializacao::codigosFonteJuv())
        if (c.codigo == juv.asString())
            return;
    recusa(QStringLiteral("Recurso inválida, consulte a tabela ao lado."));
}

QString Fonte::textoMemoGrupo()
{
    QStringList linhas = {QStringLiteral("Utilizar a classificação abaixo para relacionar na tabela ao lado esquerdo"),
                          QString(), QStringLiteral("Cod JUV     Descrição")};
    for (const Inicializacao::CodigoFonte& g : Inicializacao::gruposFonteJuv())
        linhas << g.codigo + QLatin1Char('\t') + g.descricao;
    return linhas.join(QLatin1Char('\n'));
}

QString Fonte::textoMemoCodigo()
{
    // The heading each group of the court's list begins with, by its first code.
    const QHash<QString, QString> titulos = {
        {QStringLiteral("000"), QStringLiteral("Recursos Ordinários")},
        {QStringLiteral("001"), QStringLiteral("Recursos da Educação")},
        {QStringLiteral("002"), QStringLiteral("Recursos da Saúde")},
        {QStringLiteral("050"), QStringLiteral("Recursos Previdenciários")},
        {QStringLiteral("090"), QStringLiteral("Recursos de Operações de Crédito")},
        {QStringLiteral("092"), QStringLiteral("Recursos de Alienação de Bens")},
        {QStringLiteral("003"), QStringLiteral("Demais Recursos Vinculados")},
    };
    QStringList linhas;
    // A heading is added just before the code that keys it, so the grouping depends on the order
    // of the start-up list. Code 092 gives two lines, its heading and then a fixed text used in
    // place of the list's description.
    for (const Inicializacao::CodigoFonte& c : Inicializacao::codigosFonteJuv()) {
        if (titulos.contains(c.codigo))
            linhas << titulos.value(c.codigo);
        if (c.codigo == QLatin1String("092"))
            linhas << QStringLiteral("092           Alienação de Bens I");
        else if (c.codigo == QLatin1String("026")) // the assistance codes follow it
            linhas << c.codigo + QLatin1Char('\t') + c.descricao + QStringLiteral(" Recursos da Assistência Social");
        else
            linhas << c.codigo + QLatin1Char('\t') + c.descricao;
    }
    return linhas.join(QLatin1Char('\n'));
}
