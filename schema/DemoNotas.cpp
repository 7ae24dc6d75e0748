#include "schema/DemoNotas.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "platform/Windows1252.h"

#include <QStringList>
#include <QVariant>

#include <cmath>

namespace {

struct Nota
{
    int numero;
    const char* chave;
    const char* paragrafos[2];
};

const Nota kNotas[] = {
    {12,
     "1",
     {"O Balanço Orçamentário de %1 demonstra as receitas previstas e as despesas fixadas em confronto com as "
      "realizadas. A receita arrecadada atingiu {arrecadado}% da previsão atualizada.",
      "As despesas empenhadas incluem os créditos adicionais abertos no exercício - suplementares e especiais - "
      "cobertos por superávit financeiro e por anulação de dotações."}},
    {13,
     "1",
     {"O Balanço Financeiro de %1 evidencia os ingressos e dispêndios orçamentários e extraorçamentários, com o "
      "saldo em espécie do exercício anterior e o que passa para o seguinte.",
      "As transferências financeiras recebidas e concedidas referem-se ao repasse do duodécimo à Câmara e às "
      "contribuições ao regime próprio de previdência."}},
    {14,
     "1",
     {"O Balanço Patrimonial de %1 apresenta os ativos e passivos pelo valor de aquisição, ajustados pela "
      "depreciação de 10% ao ano dos bens móveis.",
      "A provisão matemática previdenciária segue a avaliação atuarial - data-base de 31 de dezembro."}},
    {114,
     "1",
     {"O superávit financeiro apurado no Balanço Patrimonial de %1 está demonstrado por fonte de recursos.",
      "As fontes vinculadas à educação e à saúde apresentam saldo positivo; nenhuma fonte ficou deficitária."}},
    {15,
     "1",
     {"A Demonstração das Variações Patrimoniais de %1 registra as variações aumentativas e diminutivas "
      "independentemente da execução orçamentária.",
      "O resultado patrimonial positivo decorre sobretudo das transferências intergovernamentais - cota-parte "
      "do FPM e do ICMS."}},
};

// As a word processor writes it: font and colour tables, a generator mark, the text in the code
// page with \'hh for every character beyond ASCII, \par after each paragraph.
QString rtf(const QStringList& paragrafos)
{
    QString doc = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue0;}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\qj\\cf1\\f0\\fs22\\lang22 ");
    for (const QString& p : paragrafos) {
        for (const char c : Windows1252::encode(p)) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x80) {
                doc += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
            } else {
                if (c == '\\' || c == '{' || c == '}')
                    doc += QLatin1Char('\\');
                doc += QLatin1Char(c);
            }
        }
        doc += QStringLiteral("\\par\r\n");
    }
    return doc + QStringLiteral("}\r\n");
}

// The revenue the stored budget balance (BG_ANEXO_12.XML) collected, as a percentage of its updated
// forecast, to one decimal place with a comma: its revenue lines come before the expense's first (77).
QString arrecadado(FbTransaction& tr)
{
    FbStatement pacote(tr, QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'BG_ANEXO_12.XML'"));
    pacote.execute();
    ClientDataSet balanco;
    if (pacote.fetch())
        DataPacket::read(balanco, pacote.value(0).toByteArray());
    pacote.close();
    double atualizada = 0;
    double realizada = 0;
    for (balanco.first(); !balanco.eof(); balanco.next())
        if (balanco.field(QStringLiteral("LINHA_NUMERO")).asInteger() < 77) {
            atualizada += balanco.field(QStringLiteral("LINHA_VALOR2")).asFloat();
            realizada += balanco.field(QStringLiteral("LINHA_VALOR3")).asFloat();
        }
    const double percentual = atualizada > 0 ? std::round(realizada / atualizada * 1000) / 10 : 0;
    return QString::number(percentual, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

void demoNotasExplicativas(FbDatabase& db, int ano)
{
    TransactionGuard tr(db);
    const QString percentual = arrecadado(tr);
    FbStatement insere(tr,
                       QStringLiteral("INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, RTF) VALUES (?, 1000, ?, ?)"));
    for (const Nota& n : kNotas) {
        const QString primeiro =
            QString::fromUtf8(n.paragrafos[0]).arg(ano).replace(QLatin1String("{arrecadado}"), percentual);
        insere.execute({n.numero, QString::fromLatin1(n.chave), rtf({primeiro, QString::fromUtf8(n.paragrafos[1])})});
        insere.close();
    }
    tr.commit();
}
