#pragma once

#include <QString>
#include <QStringList>

class SqlConnection;

// Turns the court's revenue or expense classification workbook ("ementário") into the code-table file
// the program reads: "JUVYK_RECEITAS_" or "JUVYK_DESPESAS_" + the exercise + ".XML", a datapacket
// in UTF-8 with the text fields Codigo (20) and Descricao (250), written into the system's
// temporary folder for the user to copy into the table-definition folder.
//
// The sheet read is "NOVO EMENTÁRIO " + the exercise (found without regard to letter case); one row
// per sheet row from row 5 down to the last before the first whose column I shows nothing: Codigo
// the trimmed text column J shows, cut to 17 characters; Descricao one blank and column K's value.
class ConverteXlsaXml
{
public:
    enum Tipo { Receita = 0, Despesa = 1 };

    // The connection (CADCLI.MEXER, the exercise) is not owned and must outlive the module.
    explicit ConverteXlsaXml(SqlConnection& conexao);

    // The path of the last file written.
    QString m_localSalvamento;
    QStringList m_listaArquivos;

    // Why the dialog's choices cannot be converted (the first failed check's message), empty when they
    // can: a type chosen (-1 none), a path given, a file there, and a revenue ("RECEITA") or expense
    // ("DESPESA") workbook by its path.
    static QString confere(int tipo, const QString& caminho);

    // Converts the workbook and shows the result. The file is written whole under a temporary name and
    // then takes its own, so a workbook that cannot be read or lacks the sheet (refused with a message
    // naming it) leaves an older file as it was. Returns whether the file was written.
    bool preencher(const QString& caminho, int tipo);

    // The folder the files go to: the system's temporary folder.
    static QString pastaSaida();
    static QString nomeArquivo(int tipo, const QString& exercicio);
    static QString nomePlanilha(const QString& exercicio);

private:
    SqlConnection& m_conexao;
};
