/*
 * Builds the six header values of a document from the client's entity row and writes them out in
 * one of two ways. The reading step makes all the checks and reports a failure as an exception,
 * before any value is handed back. The document kind chooses between two sets of rules for the
 * same row. The values are kept as texts, which the streaming writer copies unchanged, while the
 * bound writer turns three of them back into numbers.
 */
#include "export/xml/CabecalhoRemessa.h"

#include "app/ConvertError.h"
#include "export/xml/ErroXml.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "export/xml/XmlRemessa.h"
#include "platform/ClientDataSet.h"

#include <limits>

namespace {

const QString kCadastro = QStringLiteral("\rClique no menu lateral Parâmetros -> Entidades");

QString semPontuacao(QString cpf)
{
    return cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

// Why there is no row: CADCLI names no entity, or one TABEMPRESA does not hold.
QString semEntidade(SqlConnection& conexao)
{
    ClientDataSet cadcli;
    cadcli.setConnection(&conexao);
    cadcli.setCommandText(QStringLiteral("SELECT EMPRESA FROM CADCLI"));
    cadcli.open();
    // A missing row and a null EMPRESA get the same message; only a client that does name an
    // entity reaches the TABEMPRESA message below.
    if (cadcli.isEmpty() || cadcli.field(QStringLiteral("EMPRESA")).isNull())
        return QStringLiteral("Nenhuma entidade definida para o cliente (CADCLI): o documento não foi gerado.");
    return QStringLiteral("A entidade %1 não está cadastrada (TABEMPRESA): o documento não foi gerado.")
               .arg(cadcli.field(QStringLiteral("EMPRESA")).asString()) +
           kCadastro;
}

} // namespace

CabecalhoRemessa CabecalhoRemessa::le(SqlConnection& conexao, Tipo tipo, const QString& exercicio, const QDate& hoje)
{
    ClientDataSet empresa;
    empresa.setConnection(&conexao);
    empresa.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
    empresa.open();
    // With no row in CADCLI the subquery is null and matches nothing, so both causes end here and
    // semEntidade has to query CADCLI again to tell them apart.
    if (empresa.isEmpty())
        throw ErroXml(semEntidade(conexao));

    const QString entidade = empresa.field(QStringLiteral("EMPRESA")).asString() + QStringLiteral(" - ") +
                             empresa.field(QStringLiteral("NOME")).asString();
    // CODJUVYK is text in older databases and an integer in newer ones; both read as text here.
    const QString codigo = empresa.field(QStringLiteral("CODJUVYK")).asString();
    bool numero = false;
    // Text that is no integer leaves numero false and valor 0, which is why the zero test also
    // asks for numero. "000" is refused here as not registered, while "12A" passes.
    const qint64 valor = codigo.trimmed().toLongLong(&numero);
    if (codigo.trimmed().isEmpty() || (numero && valor == 0))
        throw ErroXml(
            QStringLiteral("Código Jurisdicionado não cadastrado para a entidade %1: o documento não foi gerado.")
                .arg(entidade) +
            kCadastro);

    CabecalhoRemessa c;
    c.tipoRemessa = QString::number(tipo);
    c.dataCriacao = hoje.toString(QStringLiteral("yyyy-MM-dd"));
    // This branch returns before the range check below, so a code such as "12A" is kept as it
    // stands.
    if (tipo == ContasAnuais) {
        c.codigoOrgao = codigo;
        c.cpfGestor = semPontuacao(empresa.field(QStringLiteral("CPF_ADMIN1")).asString());
        c.ano = exercicio;
        c.sistemaGerador = QStringLiteral("bRUX - Quorvane");
        return c;
    }

    // The upper limit is 4294967295: the bound escreve reads the text back with toUInt, which
    // gives 0 for anything larger.
    if (!numero || valor < 0 || valor > std::numeric_limits<quint32>::max())
        throw ErroXml(
            QStringLiteral("Código Jurisdicionado inválido (\"%1\") para a entidade %2: o documento não foi gerado.")
                .arg(codigo, entidade) +
            kCadastro);
    bool anoOk = false;
    const uint ano = exercicio.trimmed().toUInt(&anoOk);
    if (!anoOk)
        throw ConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(exercicio));
    // Rewritten from the parsed number, so " 0012 " becomes "12".
    c.codigoOrgao = QString::number(valor);
    c.cpfGestor = semPontuacao(empresa.field(QStringLiteral("CPF_AUTORID")).asString());
    c.ano = QString::number(ano);
    c.sistemaGerador = QStringLiteral("BRUX - Quorvane");
    return c;
}

void CabecalhoRemessa::escreve(const XmlRemessa& raiz) const
{
    raiz.setCodigoOrgao(codigoOrgao.toUInt());
    raiz.setCpfGestor(cpfGestor);
    raiz.setTipoRemessa(tipoRemessa.toUInt());
    raiz.setAno(ano.toUInt());
    raiz.setDataCriacao(dataCriacao);
    raiz.setSistemaGerador(sistemaGerador);
}

void CabecalhoRemessa::escreve(VuzXmlSaxBuilder& xml) const
{
    xml.beginTag(QStringLiteral("codigoOrgao")).text(codigoOrgao).endTag();
    xml.beginTag(QStringLiteral("cpfGestor")).text(cpfGestor).endTag();
    xml.beginTag(QStringLiteral("tipoRemessa")).text(tipoRemessa).endTag();
    xml.beginTag(QStringLiteral("ano")).text(ano).endTag();
    xml.beginTag(QStringLiteral("dataCriacao")).text(dataCriacao).endTag();
    xml.beginTag(QStringLiteral("sistemaGerador")).text(sistemaGerador).endTag();
}
