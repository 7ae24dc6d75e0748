#include "export/text/GerarAnexo14.h"

#include "app/FuncoesTexto.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFormat.h"
#include "export/text/LeituraAnexo14.h"
#include "export/text/ListasEmpenho.h"
#include "export/text/ListasLiquidacao.h"
#include "export/xml/ErroXml.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace {

using L = LeituraAnexo14;
using Codificacao = VuzXmlSaxBuilder::Codificacao;

void programas(LeituraAnexo14& l, VuzXmlSaxBuilder& xml)
{
    FbStatement st(l.tr, QStringLiteral("SELECT PROGRAMA, NOME AS DESCRICAO FROM TABPROGRAMA ORDER BY PROGRAMA"));
    st.execute();
    ListaAnexo14 lista(xml, QStringLiteral("ListaPrograma"));
    while (st.fetch()) {
        lista.item();
        xml.beginTag(QStringLiteral("Programa"));
        folha(xml, QStringLiteral("CodigoPrograma"), L::texto(st, "PROGRAMA"));
        folha(xml, QStringLiteral("DescricaoPrograma"),
              formataTexto(removeQuebraLinha(L::texto(st, "DESCRICAO")), 300));
        xml.endTag(QStringLiteral("Programa"));
    }
    lista.fecha();
}

// Every program and action some expense record names, with the action's kind.
void instrumentos(LeituraAnexo14& l, VuzXmlSaxBuilder& xml)
{
    FbStatement st(l.tr, QStringLiteral("SELECT DISTINCT A.PROGRAMA, B.PROJATIV AS CODIGO, "
                                        "CASE TRIM(B.TIPO) WHEN '1' THEN 1 WHEN '2' THEN 2 ELSE 3 END AS TIPO, "
                                        "B.NOME AS DESCRICAO FROM DESDIS "
                                        "INNER JOIN TABPROGRAMA A ON A.PROGRAMA = DESDIS.PROGRAMA "
                                        "INNER JOIN TABPROJATIV B ON B.PROJATIV = DESDIS.PROJATIV "
                                        "ORDER BY 1, 2, 3, 4"));
    st.execute();
    ListaAnexo14 lista(xml, QStringLiteral("ListaInstrumentoPrograma"));
    while (st.fetch()) {
        lista.item();
        xml.beginTag(QStringLiteral("InstrumentoPrograma"));
        folha(xml, QStringLiteral("CodigoPrograma"), L::texto(st, "PROGRAMA"));
        folha(xml, QStringLiteral("CodigoInstrumentoPrograma"), L::texto(st, "CODIGO"));
        folha(xml, QStringLiteral("DescricaoInstrumentoPrograma"),
              formataTexto(removeQuebraLinha(L::texto(st, "DESCRICAO")), 300));
        folha(xml, QStringLiteral("TipoInstrumentoPrograma"), L::texto(st, "TIPO"));
        xml.endTag(QStringLiteral("InstrumentoPrograma"));
    }
    lista.fecha();
}

QString caminhoNativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

} // namespace

QString GerarAnexo14::recusaCodigo(const QString& codigo)
{
    const QString cadastro = QStringLiteral("\rClique no menu lateral Parâmetros -> Entidades");
    const QString c = codigo.trimmed();
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    if (c.isEmpty() || (numero.match(c).hasMatch() && c.count(QLatin1Char('0')) == c.size()))
        return QStringLiteral("Código Jurisdicionado não cadastrado.") + cadastro;
    if (!numero.match(c).hasMatch())
        return QStringLiteral("Código Jurisdicionado inválido: \"%1\". Use apenas números.").arg(c) + cadastro;
    return QString();
}

std::unique_ptr<EscritorArquivo> GerarAnexo14::cria()
{
    return std::make_unique<GerarAnexo14>();
}

QString GerarAnexo14::nomePrincipal(const QString& codigo, const QString& mes, const QString& ano)
{
    return codigo + QLatin1Char('_') + mes + ano + QStringLiteral("_Anexo14.xml");
}

QString GerarAnexo14::nomeComplementar(const QString& codigo, const QString& mes, const QString& ano)
{
    return codigo + QLatin1Char('_') + mes + ano + QStringLiteral("_Anexo14DadosComplementares.xml");
}

QString GerarAnexo14::codigoLog(const QString& mes, const QString& ano)
{
    // By month: the two months of a bimester each keep their own log.
    return QStringLiteral("A14_") + ano + mes;
}

void GerarAnexo14::gera(ContextoEscritor& ctx)
{
    m_remessa = RemessaEnviada();
    const QString codigo = ctx.identidade().codJurisdicionada.trimmed();
    const QString recusa = recusaCodigo(codigo);
    if (!recusa.isEmpty()) {
        ctx.avisa(recusa);
        ctx.interrompe();
    }
    const QString ano = ctx.periodo().anoTexto();
    const QString mes = PeriodoAnexo::doisDigitos(ctx.periodo().mes);
    const QDir pasta(ctx.pasta());
    ctx.abreSoLog(codigoLog(mes, ano));

    // Both documents are sent to their temporary files as they are read, so that memory stays flat
    // however busy the month; neither takes the place of an older file before both are whole.
    const QString caminhoPrincipal = pasta.filePath(nomePrincipal(codigo, mes, ano));
    const QString caminhoComplementar = pasta.filePath(nomeComplementar(codigo, mes, ano));
    const std::unique_ptr<QIODevice> dPrincipal = abre(caminhoPrincipal);
    const std::unique_ptr<QIODevice> dComplementar = abre(caminhoComplementar);
    VuzXmlSaxBuilder principal(caminhoPrincipal, *dPrincipal);
    VuzXmlSaxBuilder complementar(caminhoComplementar, *dComplementar);
    principal.encoding(Codificacao::Utf8).indent().beginTag(QStringLiteral("Anexo14"));
    complementar.encoding(Codificacao::Utf8).indent().beginTag(QStringLiteral("DadosComplementares"));

    const QString unidade = completaZeros(codigo, 4);
    const QString sistema = formataTexto(ctx.identidade().empresaSoftware, 100);
    folha(principal, QStringLiteral("CodigoUnidadeJurisdicionada"), unidade);
    folha(principal, QStringLiteral("DataPeriodoInicial"), ano + QLatin1Char('-') + mes + QStringLiteral("-01"));
    folha(principal, QStringLiteral("DataPeriodoFinal"),
          ano + QLatin1Char('-') + mes + QLatin1Char('-') +
              QString::number(QDate(ano.toInt(), mes.toInt(), 1).daysInMonth()));
    folha(principal, QStringLiteral("SistemaGerador"), sistema);
    folha(complementar, QStringLiteral("CodigoUnidadeJurisdicionada"), unidade);
    folha(complementar, QStringLiteral("AnoReferencia"), ano);
    folha(complementar, QStringLiteral("SistemaGerador"), sistema);
    ctx.passo();

    // One snapshot for the whole pair: every list sees the month as it was when the run began.
    TransactionGuard tr(ctx.conexao(), TransactionGuard::readSnapshot());
    LeituraAnexo14 l(ctx, tr);
    ListasEmpenho::escreve(l, principal);
    ListasLiquidacao::escreve(l, principal);
    programas(l, complementar);
    instrumentos(l, complementar);
    tr.commit();

    principal.endTag(QStringLiteral("Anexo14"));
    complementar.endTag(QStringLiteral("DadosComplementares"));
    principal.termina();
    complementar.termina();
    ctx.confereParada(nomePrincipal(codigo, mes, ano));
    fecha({{caminhoPrincipal, dPrincipal.get()}, {caminhoComplementar, dComplementar.get()}});
    ctx.fechaArquivo();

    m_remessa = l.remessa;
    if (ctx.escolhas().vMarcaRemessa)
        m_remessa.marcaRemessaEnviada(ctx.conexao());
    ctx.passo();
}

std::unique_ptr<QIODevice> GerarAnexo14::abre(const QString& caminho) const
{
    std::unique_ptr<QIODevice> d = m_dispositivo ? m_dispositivo(caminho) : nullptr;
    if (d)
        return d;
    auto arquivo = std::make_unique<QSaveFile>(caminho);
    QString erro;
    if (!AtomicFile::open(*arquivo, &erro))
        throw ErroXml(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminhoNativo(caminho), erro));
    return arquivo;
}

void GerarAnexo14::fecha(const std::vector<std::pair<QString, QIODevice*>>& documentos) const
{
    // A temporary file left uncommitted (a failure before this point included) is dropped by its
    // QSaveFile, and the older document stays as it was.
    for (const auto& [caminho, dispositivo] : documentos) {
        auto* arquivo = qobject_cast<QSaveFile*>(dispositivo);
        QString erro;
        if (!arquivo)
            dispositivo->close();
        else if (!AtomicFile::commit(*arquivo, &erro))
            throw ErroXml(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(caminhoNativo(caminho), erro));
    }
}
