#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Report.h"

#include <QDate>
#include <QString>
#include <vector>

class SqlConnection;

// What the bid, minute and contract statements of resolution 012/2016 (Quadros 11, 12 and 13) share:
// a statement over a period, written as a workbook of one sheet and/or printed as a report. The three
// differ only in data, which each gives to this class (ProcessoLic, Contrato, Ata).
//
// Workbook: A1 holds the title, merged over the statement's columns; rows 1 and 3 are bold over those
// columns; row 3 holds the heads, wrapped (quebraCabecalho); each record fills a row from row 4 with
// text cells in the text format "@": amounts in the Brazilian form ("1.234,50", NULL "0,00"), dates
// dd/mm/yyyy (with the time when it is not midnight), other values as their text. Every column is as
// wide as its longest line (the title aside); the sheet prints in landscape, all columns on the
// page's width.
class PlanilhaLicitacao
{
public:
    // Data: a date, also one the statement gives as text in the database's form ("2020-03-15").
    enum class Valor { Texto, Quantia, Data, Vazio };

    struct Coluna
    {
        QString cabecalho; // the workbook's head, before wrapping
        QString campo;     // the field written (none for Vazio)
        Valor valor = Valor::Texto;
    };

    // A cell of the report's two rows of heads: row 0 or 1, over columns coluna .. coluna + colunas - 1.
    struct CabecalhoRelatorio
    {
        int linha = 0;
        int coluna = 0;
        int colunas = 1;
        int linhas = 1;
        QString texto;
    };
    struct ColunaRelatorio
    {
        QString campo;       // empty: printed empty
        double largura = 15; // mm as designed; the columns are widened alike to the page's width
        int decimais = -1;
    };

    struct Definicao
    {
        QString quadro; // "QUADRO 11", in the report's header
        QString sql;    // with the period's parameters
        QString parametroInicio;
        QString parametroFim;
        QString planilha; // sheet name
        QString titulo;   // A1 and the report's title
        QString arquivo;  // the workbook's file name
        std::vector<Coluna> colunas;
        std::vector<CabecalhoRelatorio> cabecalhosRelatorio;
        std::vector<ColunaRelatorio> colunasRelatorio;
    };

    // The connection is not owned and must outlive the module.
    PlanilhaLicitacao(SqlConnection& conexao, Definicao definicao);
    virtual ~PlanilhaLicitacao();
    PlanilhaLicitacao(const PlanilhaLicitacao&) = delete;
    PlanilhaLicitacao& operator=(const PlanilhaLicitacao&) = delete;

    bool m_pdf = false;   // print the report
    bool m_excel = false; // write the workbook
    QString m_local;      // the workbook's folder

    // Runs the statement for the period and writes the workbook (then says so in a box captioned
    // "Aviso") and/or prints the report. Throws DataSetError or FbError on a database error and
    // std::runtime_error when the workbook cannot be written (an older file is then left as it was).
    void imprimir(const QDate& dataInicio, const QDate& dataFim);

    const Definicao& definicao() const { return m_definicao; }
    ClientDataSet& cds() { return m_cds; }
    Report& relatorio() { return m_relatorio; }
    // The workbook's path: the folder and the file name.
    QString caminhoPlanilha() const;

    // A head as the workbook shows it: while more than 22 characters remain, a line ends after the
    // last blank, hyphen or tab among its first 21 characters (a break at its first character does not
    // count; with none there, after the first one further on), which stays at the line's end; lines
    // are joined by CR LF.
    static QString quebraCabecalho(const QString& texto);
    // An amount as the workbook writes it: "1.234,50", NULL "0,00".
    static QString textoQuantia(const DataField& campo);
    // A date as the workbook writes it: dd/mm/yyyy, also from the text "yyyy-mm-dd" the statement
    // gives for a date it turned into text; other texts as they are.
    static QString textoData(const DataField& campo);

private:
    void montaRelatorio();
    void gravaPlanilha();

    Definicao m_definicao;
    SqlConnection& m_conexao;
    ClientDataSet m_cds;
    Report m_relatorio;
};
