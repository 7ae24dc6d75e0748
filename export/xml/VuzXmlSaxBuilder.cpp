#include "export/xml/VuzXmlSaxBuilder.h"

#include "export/xml/ErroXml.h"
#include "export/xml/TextoXml.h"
#include "platform/AtomicFile.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QStringEncoder>

namespace {

const QLatin1String kCrLf("\r\n");
// Characters a streaming writer holds before it sends them.
const qsizetype kPedaco = 1 << 16;

// Windows-1252 bytes of the text; a character the code page lacks becomes "&#N;".
QByteArray emWindows1252(const QString& texto)
{
    bool ok = true;
    QByteArray bytes = Windows1252::encode(texto, &ok);
    if (ok)
        return bytes;
    bytes.clear();
    bytes.reserve(texto.size());
    qsizetype inicio = 0; // start of the run of characters the code page has
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype tamanho = 1;
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            tamanho = 2;
        if (tamanho == 1 && Windows1252::canEncode(texto.mid(i, 1)))
            continue;
        bytes += Windows1252::encode(texto.mid(inicio, i - inicio));
        const char32_t codigo =
            tamanho == 2 ? QChar::surrogateToUcs4(texto[i], texto[i + 1]) : char32_t(texto[i].unicode());
        bytes += "&#" + QByteArray::number(quint32(codigo)) + ';';
        i += tamanho - 1;
        inicio = i + 1;
    }
    bytes += Windows1252::encode(texto.mid(inicio));
    return bytes;
}

} // namespace

VuzXmlSaxBuilder::VuzXmlSaxBuilder(const QString& fileName) : m_fileName(fileName) {}

VuzXmlSaxBuilder::VuzXmlSaxBuilder(const QString& fileName, QIODevice& destino)
    : m_fileName(fileName), m_destino(&destino)
{
}

void VuzXmlSaxBuilder::descarrega()
{
    QByteArray pedaco;
    if (m_codificacao == Codificacao::Windows1252) {
        pedaco = emWindows1252(m_texto);
    } else {
        if (!m_comecou)
            pedaco = QByteArray("\xEF\xBB\xBF");
        pedaco += m_texto.toUtf8();
    }
    m_comecou = true;
    if (m_destino->write(pedaco) != pedaco.size())
        throw ErroXml(QStringLiteral("Erro ao gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(m_fileName), m_destino->errorString()));
    // resize() keeps the buffer for the next piece; clear() would give it back.
    m_texto.resize(0);
}

void VuzXmlSaxBuilder::termina()
{
    if (m_destino)
        descarrega();
}

VuzXmlSaxBuilder& VuzXmlSaxBuilder::encoding(Codificacao codificacao)
{
    m_codificacao = codificacao;
    m_texto += codificacao == Codificacao::Utf8 ? QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                                                : QLatin1String("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    return *this;
}

VuzXmlSaxBuilder& VuzXmlSaxBuilder::indent()
{
    m_nivel = 0;
    return *this;
}

VuzXmlSaxBuilder& VuzXmlSaxBuilder::comment(const QString& texto)
{
    // A comment is content: a later attribute() or endTag() must not mistake its "-->" for the end of
    // the start tag.
    if (!m_tags.empty())
        m_tags.back().comConteudo = true;
    m_texto += kCrLf;
    m_texto += QLatin1String("<!--") + texto + QLatin1String("-->");
    return *this;
}

void VuzXmlSaxBuilder::tabs()
{
    for (int i = 0; i < m_nivel; ++i)
        m_texto += QLatin1Char('\t');
}

VuzXmlSaxBuilder& VuzXmlSaxBuilder::beginTag(const QString& nome)
{
    if (m_nivel >= 0)
        m_texto += kCrLf;
    if (!m_tags.empty()) {
        m_tags.back().comConteudo = true;
        if (m_nivel >= 0) {
            ++m_nivel;
            tabs();
        }
    }
    // Only the last start tag can still change (an attribute, or "/" when it stays empty); every
    // element open is now known to have content, so all held so far is final.
    if (m_destino && m_texto.size() >= kPedaco)
        descarrega();
    m_texto += QLatin1Char('<');
    m_texto += nome;
    m_texto += QLatin1Char('>');
    m_tags.emplace_back(nome);
    return *this;
}

VuzXmlSaxBuilder& VuzXmlSaxBuilder::attribute(const QString& nome, const QString& valor)
{
    // Only the start tag just written may take an attribute: its ">" is the last character.
    if (m_tags.empty() || m_tags.back().comConteudo)
        throw ErroXml(QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."));
    m_texto.chop(1);
    m_texto += QLatin1Char(' ');
    m_texto += nome;
    m_texto += QLatin1String("=\"");
    TextoXml::acrescenta(m_texto, valor, true);
    m_texto += QLatin1String("\">");
    return *this;
}

VuzXmlSaxBuilder& VuzXmlSaxBuilder::text(const QString& valor)
{
    if (m_tags.empty())
        throw ErroXml(QStringLiteral("Unbalanced stack or queue operation"));
    TextoXml::acrescenta(m_texto, valor, false);
    m_tags.back().comConteudo = true;
    m_tags.back().tagValue = true;
    return *this;
}

VuzXmlSaxBuilder& VuzXmlSaxBuilder::endTag(const QString& nome)
{
    Q_UNUSED(nome)
    if (m_tags.empty())
        throw ErroXml(QStringLiteral("TVuzXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
    const VuzXmlSaxBuilderTagStackItem tag = std::move(m_tags.back());
    m_tags.pop_back();
    if (!tag.comConteudo) {
        m_texto.insert(m_texto.size() - 1, QLatin1Char('/'));
    } else {
        if (!tag.tagValue && m_nivel >= 0) {
            m_texto += kCrLf;
            tabs();
        }
        m_texto += QLatin1String("</");
        m_texto += tag.nome;
        m_texto += QLatin1Char('>');
    }
    if (m_nivel > 0)
        --m_nivel;
    return *this;
}

QByteArray VuzXmlSaxBuilder::bytes() const
{
    if (m_codificacao == Codificacao::Windows1252)
        return emWindows1252(m_texto);
    return QByteArray("\xEF\xBB\xBF") + m_texto.toUtf8();
}

bool VuzXmlSaxBuilder::escreve(QIODevice& destino) const
{
    if (m_codificacao == Codificacao::Windows1252) {
        const QByteArray conteudo = bytes();
        return destino.write(conteudo) == conteudo.size();
    }
    // A streamed document of a busy month runs to tens of megabytes: encoded piece by piece it is
    // never held twice. The encoder keeps a surrogate pair split between two pieces whole.
    if (destino.write("\xEF\xBB\xBF", 3) != 3)
        return false;
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (qsizetype i = 0; i < m_texto.size(); i += kPedaco) {
        const QByteArray pedaco = utf8(QStringView(m_texto).mid(i, kPedaco));
        if (destino.write(pedaco) != pedaco.size())
            return false;
    }
    return true;
}

void VuzXmlSaxBuilder::save() const
{
    const QByteArray conteudo = bytes();
    QString erro;
    if (!AtomicFile::write(m_fileName, conteudo, &erro))
        throw ErroXml(
            QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(m_fileName), erro));
}
