/*
 * Converts one sheet of an Excel workbook into a datapacket XML file holding a code and a
 * description per row. A caller can first test the user's choices with confere; preencher then
 * takes the exercise from the database, derives the sheet and file names from it, collects the
 * rows in an in-memory table and writes that table out in one go. Refusals and the final result
 * are shown as messages, and the return value only tells success from failure.
 */
#include "statements/ConverteXlsaXml.h"

#include "app/TrataErros.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "platform/WorkbookReader.h"

#include <QDir>
#include <QFileInfo>

namespace {

void informa(const QString& texto)
{
    mostraMensagem(texto, TipoMensagem::Informacao, DialogSeam::Ok);
}

} // namespace

ConverteXlsaXml::ConverteXlsaXml(SqlConnection& conexao) : m_conexao(conexao) {}

// The checks run from the cheapest to the most specific, and the first failure decides the
// message. preencher does not repeat them.
QString ConverteXlsaXml::confere(int tipo, const QString& caminho)
{
    if (tipo != Receita && tipo != Despesa)
        return QStringLiteral("Escolha o tipo de arquivo a ser gerado!");
    const QString arquivo = caminho.trimmed();
    if (arquivo.isEmpty())
        return QStringLiteral("Informe o local onde esta a planilha de referência!");
    // isFile() is also false for a folder, so a path that stops at a directory is refused here.
    if (!QFileInfo(arquivo).isFile())
        return QStringLiteral("Arquivo ou Local inválido! Verifique!");
    // The whole path is searched, in any letter case, so a folder name counts too:
    // "C:/Receita/2024.xlsx" passes as revenue.
    if (tipo == Receita && !arquivo.toUpper().contains(QLatin1String("RECEITA")))
        return QStringLiteral("Para tipo \"RECEITA\", utilize uma planilha de RECEITA!");
    if (tipo == Despesa && !arquivo.toUpper().contains(QLatin1String("DESPESA")))
        return QStringLiteral("Para tipo \"DESPESA\", utilize uma planilha de DESPESA!");
    return QString();
}

QString ConverteXlsaXml::pastaSaida()
{
    return QDir::tempPath();
}

QString ConverteXlsaXml::nomeArquivo(int tipo, const QString& exercicio)
{
    // Any type other than Receita gets the expense name.
    return (tipo == Receita ? QStringLiteral("JUVYK_RECEITAS_") : QStringLiteral("JUVYK_DESPESAS_")) + exercicio +
           QStringLiteral(".XML");
}

QString ConverteXlsaXml::nomePlanilha(const QString& exercicio)
{
    return QStringLiteral("NOVO EMENTÁRIO ") + exercicio;
}

bool ConverteXlsaXml::preencher(const QString& caminho, int tipo)
{
    ClientDataSet mexer;
    mexer.setConnection(&m_conexao);
    mexer.setCommandText(QStringLiteral("SELECT MEXER FROM CADCLI"));
    mexer.open();
    // An empty CADCLI gives an empty exercise, and the sheet looked for is then "NOVO EMENTÁRIO "
    // with nothing after it.
    const QString exercicio = mexer.isEmpty() ? QString() : mexer.field(QStringLiteral("MEXER")).asString().trimmed();

    ClientDataSet tabela;
    // These references follow the table's current record, so the loop below can fill each appended
    // row through them.
    DataField& codigo = tabela.addField(QStringLiteral("Codigo"), FieldType::String, 20);
    DataField& descricao = tabela.addField(QStringLiteral("Descricao"), FieldType::String, 250);
    tabela.createDataSet();

    WorkbookReader planilha;
    QString erro;
    if (!planilha.open(caminho, &erro)) {
        informa(erro);
        return false;
    }
    const QString aba = nomePlanilha(exercicio);
    if (!planilha.selectSheet(aba, &erro)) {
        informa(erro.isEmpty() ? QStringLiteral("A planilha \"%1\" não foi encontrada em %2!")
                                     .arg(aba, QDir::toNativeSeparators(caminho))
                               : erro);
        return false;
    }
    // Set before the rows are read because the refusal further down names this path. The list
    // keeps it until the file has been written.
    m_localSalvamento = QDir(pastaSaida()).filePath(nomeArquivo(tipo, exercicio));
    m_listaArquivos = QStringList{m_localSalvamento};
    int codigos = 0;
    for (int r = 5; !planilha.text(QStringLiteral("I%1").arg(r)).isEmpty(); ++r) {
        tabela.append();
        codigo.setString(planilha.text(QStringLiteral("J%1").arg(r)).trimmed().left(17));
        descricao.setString(QLatin1Char(' ') + planilha.valueText(QStringLiteral("K%1").arg(r)));
        tabela.post();
        if (!codigo.asString().isEmpty())
            ++codigos;
    }
    // A workbook of another layout would replace the table with an empty one.
    if (codigos == 0) {
        informa(QStringLiteral("A planilha \"%1\" de %2 não tem códigos na coluna %3 a partir da linha 5. "
                               "O arquivo %4 não foi alterado.")
                    .arg(planilha.selectedSheet(), QDir::toNativeSeparators(caminho),
                         tabela.isEmpty() ? QStringLiteral("I") : QStringLiteral("J"),
                         QDir::toNativeSeparators(m_localSalvamento)));
        return false;
    }
    try {
        DataPacket::writeFile(tabela, m_localSalvamento, true, DataPacket::Encoding::Utf8);
    } catch (const DataSetError& e) {
        informa(e.text());
        return false;
    }
    m_listaArquivos.clear();
    informa(QStringLiteral("Arquivo Criado com Sucesso! ") + QLatin1Char('\r') +
            QStringLiteral("Observe que nos exercícios anteriores foi necessário copiar do xml Anterior ") +
            QLatin1Char('\r') + QStringLiteral("As Receitas 7.XXX e 8.XXX. Confira no layout como serão inseridas"));
    return true;
}
