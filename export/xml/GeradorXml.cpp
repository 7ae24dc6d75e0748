#include "export/xml/GeradorXml.h"

#include "app/XmlDataPacketStore.h"
#include "export/xml/DocumentoXml.h"
#include "export/xml/ErroXml.h"
#include "export/xml/XmlRemessa.h"
#include "platform/DataSetError.h"
#include "platform/StopRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

GeradorXml::GeradorXml(QObject* owner, SqlConnection& conexao) : QObject(owner), m_conexao(conexao) {}

QString GeradorXml::caminho(const QString& arquivo) const
{
    return QDir(m_local).filePath(arquivo);
}

QString GeradorXml::geraDocumento(CabecalhoRemessa::Tipo tipo, const QString& arquivo, const QString& nomeLog,
                                  const std::function<void(const XmlRemessa&)>& secao)
{
    // The earlier document stays until the save replaces it with a whole one; its log goes now, so
    // that the log holds this run's problems only.
    const QString log = caminho(QStringLiteral("log_erro_") + nomeLog + QStringLiteral(".dat"));
    if (QFileInfo::exists(log) && !QFile::remove(log))
        throw ErroXml(QStringLiteral("Não foi possível excluir o arquivo %1.").arg(QDir::toNativeSeparators(log)));

    emit onAtualiza(true);
    emit onBar1(false, 0);

    const CabecalhoRemessa cabecalho = CabecalhoRemessa::le(m_conexao, tipo, m_exercicio, hoje());
    DocumentoXml documento;
    const auto raiz = documento.raiz<XmlRemessa>(QString::fromLatin1(XmlRemessa::kNome));
    cabecalho.escreve(raiz);
    if (secao)
        secao(raiz);

    // Once the program has been told to end, no document takes the place of an older one.
    StopRequest::check(QStringLiteral("arquivo %1 não gravado").arg(arquivo));
    try {
        XmlDataPacketStore::salvaArquivo(documento.linhas(), caminho(arquivo));
    } catch (const DataSetError& e) {
        // The document could not be written: a failure of the file, as the screen tells it.
        throw ErroXml(e.text());
    }
    return arquivo;
}
