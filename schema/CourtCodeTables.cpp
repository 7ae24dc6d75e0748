/*
 * Turns lists of code and description into XML datapackets and writes five of them as files into a
 * folder. The expense, function, subfunction and retention rows are literals here, passed through
 * rows(); the revenue rows come from DemoDatabase. write() pairs each file name with its rows,
 * datapacket() makes the text, with attribute() escaping every value, and AtomicFile puts it on
 * disk. The first file that fails ends the run.
 */
#include "schema/CourtCodeTables.h"

#include "platform/AtomicFile.h"

#include "schema/DemoDatabase.h"

#include <QDir>

namespace {

using Rows = QList<QPair<QString, QString>>;

// The literals hold accented letters as UTF-8 bytes, so this source has to stay saved in UTF-8.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Puts the blank before each description here, so the tables below are typed without it: {"01",
// "Legislativa"} becomes "01" and " Legislativa". Codes stay text, which keeps their leading
// zeros.
Rows rows(std::initializer_list<std::pair<const char*, const char*>> list)
{
    Rows out;
    for (const auto& [code, description] : list)
        out.append({u(code), QLatin1Char(' ') + u(description)});
    return out;
}

// An attribute value: markup characters escaped, and everything outside ASCII written as a
// character reference, so the packet reads the same whatever encoding a reader assumes.
QByteArray attribute(const QString& value)
{
    // Worked example: "Ação" becomes "A&#231;&#227;o", since ç is 231 and ã is 227. An apostrophe
    // passes unchanged, because datapacket() encloses its values in double quotes.
    QByteArray out;
    for (const QChar c : value) {
        const char16_t code = c.unicode();
        switch (code) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Only printable ASCII is copied as a byte. Control characters take the other branch,
            // so a tab becomes "&#9;" and is not turned into a blank when a parser normalises the
            // attribute.
            if (code >= 0x20 && code < 0x7f)
                out += char(code);
            else
                out += "&#" + QByteArray::number(int(code)) + ';';
        }
    }
    return out;
}

Rows expenseRows()
{
    return rows({
        {"3", "DESPESAS CORRENTES"},
        {"3.1", "PESSOAL E ENCARGOS SOCIAIS"},
        {"3.1.90", "APLICAÇÕES DIRETAS"},
        {"3.1.90.01", "APOSENTADORIAS, RESERVA REMUNERADA E REFORMAS"},
        {"3.1.90.01.01", "APOSENTADORIAS PAGAS À CONTA DO RPPS"},
        {"3.1.90.03", "PENSÕES"},
        {"3.1.90.03.01", "PENSÕES PAGAS À CONTA DO RPPS"},
        {"3.1.90.11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
        {"3.1.90.11.01", "VENCIMENTOS E SALÁRIOS"},
        {"3.1.90.91", "SENTENÇAS JUDICIAIS"},
        {"3.1.91", "APLICAÇÃO DIRETA DECORRENTE DE OPERAÇÃO ENTRE ÓRGÃOS"},
        {"3.1.91.13", "OBRIGAÇÕES PATRONAIS"},
        {"3.1.91.13.01", "CONTRIBUIÇÃO PATRONAL PARA O RPPS"},
        {"3.2", "JUROS E ENCARGOS DA DÍVIDA"},
        {"3.2.90.21", "JUROS SOBRE A DÍVIDA POR CONTRATO"},
        {"3.3", "OUTRAS DESPESAS CORRENTES"},
        {"3.3.90.30", "MATERIAL DE CONSUMO"},
        {"3.3.90.30.01", "COMBUSTÍVEIS E LUBRIFICANTES"},
        {"3.3.90.30.02", "GÊNEROS DE ALIMENTAÇÃO"},
        {"3.3.90.30.03", "MATERIAL DE EXPEDIENTE"},
        {"3.3.90.36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
        {"3.3.90.39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
        {"3.3.90.39.01", "MANUTENÇÃO E CONSERVAÇÃO DE BENS IMÓVEIS"},
        {"3.3.90.39.02", "SERVIÇOS DE TRANSPORTE"},
        {"3.3.90.39.03", "SERVIÇOS MÉDICO-HOSPITALARES"},
        {"3.3.90.39.50", "SERVIÇO MÉDICO-HOSPITALAR, ODONTOLÓGICO E LABORATORIAL"},
        {"3.3.90.40", "SERVIÇOS DE TECNOLOGIA DA INFORMAÇÃO E COMUNICAÇÃO"},
        {"4", "DESPESAS DE CAPITAL"},
        {"4.4.90.51", "OBRAS E INSTALAÇÕES"},
        {"4.4.90.52", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
        {"4.6.90.71", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO"},
        {"9.9.99.99", "RESERVA DE CONTINGÊNCIA"},
    });
}

// Two-digit codes; the zero in "01" is part of the code.
Rows functionRows()
{
    return rows({
        {"01", "Legislativa"},
        {"04", "Administração"},
        {"06", "Segurança Pública"},
        {"08", "Assistência Social"},
        {"09", "Previdência Social"},
        {"10", "Saúde"},
        {"12", "Educação"},
        {"15", "Urbanismo"},
        {"26", "Transporte"},
        {"27", "Desporto e Lazer"},
        {"28", "Encargos Especiais"},
        {"99", "Reserva de Contingência"},
    });
}

// Three-digit codes; the zero in "031" is part of the code.
Rows subfunctionRows()
{
    return rows({
        {"031", "Ação Legislativa"},
        {"122", "Administração Geral"},
        {"123", "Administração Financeira"},
        {"182", "Defesa Civil"},
        {"244", "Assistência Comunitária"},
        {"272", "Previdência do Regime Estatutário"},
        {"301", "Atenção Básica"},
        {"302", "Assistência Hospitalar e Ambulatorial"},
        {"361", "Ensino Fundamental"},
        {"365", "Educação Infantil"},
        {"451", "Infra-Estrutura Urbana"},
        {"452", "Serviços Urbanos"},
        {"782", "Transporte Rodoviário"},
        {"812", "Desporto Comunitário"},
        {"843", "Serviço da Dívida Interna"},
        {"846", "Outros Encargos Especiais"},
        {"997", "Reserva do RPPS"},
        {"999", "Reserva de Contingência"},
    });
}

Rows retentionRows()
{
    return rows({
        {"1", "Imposto de Renda Retido na Fonte"},
        {"2", "Contribuição ao Regime Geral de Previdência Social"},
        {"3", "Imposto sobre Serviços de Qualquer Natureza"},
        {"4", "Contribuição ao Regime Próprio de Previdência Social"},
        {"5", "Pensão Alimentícia"},
        {"6", "Consignações Diversas"},
    });
}

} // namespace

// Row attributes must bear the names declared in the FIELD elements. The widths 20 and 250 are
// only declared: nothing here cuts or rejects a longer value. An empty list gives a complete
// packet with an empty ROWDATA.
QByteArray CourtCodeTables::datapacket(const QList<QPair<QString, QString>>& rows)
{
    // The declaration names no encoding, which works because attribute() leaves nothing but ASCII
    // in the text.
    QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
                     "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                     "<FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
                     "<FIELD attrname=\"Descricao\" fieldtype=\"string\" WIDTH=\"250\"/>"
                     "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    // Descriptions are written as they come, with no blank added, so the caller has to supply it,
    // as rows() does. A function row reads <ROW Codigo="01" Descricao=" Legislativa"/>.
    for (const auto& row : rows)
        xml += "<ROW Codigo=\"" + attribute(row.first) + "\" Descricao=\"" + attribute(row.second) + "\"/>";
    xml += "</ROWDATA></DATAPACKET>\r\n";
    return xml;
}

bool CourtCodeTables::write(const QString& folder, QString* error)
{
    // All five row lists are built before the first file is written. A name changed here must also
    // change wherever the file is looked up.
    const QList<QPair<QString, Rows>> tables = {
        {QStringLiteral("JUVYK_RECEITAS_2020.XML"), DemoDatabase::courtRevenueCodes()},
        {QStringLiteral("JUVYK_DESPESAS_2018.XML"), expenseRows()},
        {QStringLiteral("JUVYK_FUNCAO_2016.XML"), functionRows()},
        {QStringLiteral("JUVYK_SUBFUNCAO_2016.XML"), subfunctionRows()},
        {QStringLiteral("JUVYK_RETENCAO_2016.XML"), retentionRows()},
    };
    for (const auto& [name, content] : tables) {
        const QString path = QDir(folder).filePath(name);
        QString reason;
        // Files written before a failing one stay in the folder, so false can mean that some
        // tables are new and the rest are missing or still the old ones.
        if (!AtomicFile::write(path, datapacket(content), &reason)) {
            // The caller may pass null for error. On success the string is left untouched, so the
            // return value is what tells.
            if (error)
                *error = path + QStringLiteral(": ") + reason;
            return false;
        }
    }
    return true;
}
