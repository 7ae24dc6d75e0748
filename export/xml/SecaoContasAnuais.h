#pragma once

#include "export/xml/LeitorPacote.h"

#include <QDate>
#include <QString>
#include <QVariant>

class FbStatement;
class FbTransaction;
class SqlConnection;
class VuzXmlSaxBuilder;
class XmlContasAnuais;

// What every section of the annual accounts shares: one is made for each section the document
// writes, and the section's writer receives it. It holds the run (the document's writer, the read
// transaction, the exercise, the generator's log) and the conventions the court's schema puts on
// every section:
//
// - names: a section's data stand in "anexoDados" / "quadroDados" + its two digits, a
//   justification in "anexoJustificativa" / "quadroJustificativa" + the digits, a repeated row in a
//   plural element holding one singular element per row, both ending in the section's suffix
//   ("A06", "Q12");
// - amounts: money as FormataCampoXML writes it ("V": two decimals with a point, "0.00" for an
//   empty or negative value; "V_P": without its sign) of the field's text in the Brazilian form;
//   dates with "D-" ("YYYY-MM-DD", a blank date "2017-12-31");
// - explanatory notes: a nota element carries the number of the section's note in NOTA_EXPLICATIVA
//   as its attribute numeroNota; a missing note is reported once, with where it is made;
// - problems: reported to the document's log ("log_erro_CONTAS_ANUAIS.dat") as an empty field, kind
//   1, and remembered by the generator (XmlContasAnuais::erro()); a report never stops the run;
// - stored statements: read through LeitorPacote, addressed with the exercise's data folder.
//
// A section begins its own element (abreSecao), writes its content and closes what it opened; the
// frame steps the progress bar after it. Database errors, a value that is no number or date and a
// misuse of the writer are thrown and end the document unsaved.
class SecaoContasAnuais
{
public:
    // `elemento` is the section's element ("anexo06", "quadro12"). All must outlive the section.
    SecaoContasAnuais(XmlContasAnuais& gerador, VuzXmlSaxBuilder& xml, FbTransaction& tr, const QString& elemento);

    // ---- The run
    VuzXmlSaxBuilder& xml() const { return m_xml; }
    // The exercise's database, for what reads it on its own (the report modules of the Quadros).
    SqlConnection& conexao() const;
    // The one read transaction of the document: every section sees the same data.
    FbTransaction& transacao() const { return m_tr; }
    // The exercise as the screen set it ("2020"), its first and last day (invalid when the exercise
    // is no year).
    QString exercicio() const;
    QDate primeiroDia() const;
    QDate ultimoDia() const;

    // ---- Names
    const QString& elemento() const { return m_elemento; }
    // "anexoDados06", "quadroDados12".
    QString dados() const;
    // "anexoJustificativa12", "quadroJustificativa10".
    QString justificativa() const;
    // `raiz` with the section's suffix: "orgaos" -> "orgaosA06", "programa" -> "programaQ12".
    QString nome(const char* raiz) const;

    // ---- Elements
    // Begins the section's element.
    void abreSecao() const;
    void abre(const QString& nome) const;
    // Closes the innermost open element.
    void fecha() const;
    // An element with `texto` as its content (an empty text still gives start and end tags).
    void folha(const QString& nome, const QString& texto) const;
    // The justification element of the section holding `texto`.
    void justifica(const QString& texto) const;
    // An amount element: FormataCampoXML of `tipo` ("V", "V_P", "D-") and size 0 of the field's text.
    void valor(const QString& nome, const QString& textoCampo, const char* tipo = "V") const;
    // The same of a column of the current row of `st`.
    void valor(const QString& nome, const FbStatement& st, const char* coluna, const char* tipo = "V") const;
    // An empty element with the attribute numeroNota: nome numeroNota="n".
    void nota(const QString& nome, int numero) const;

    // ---- Notes and problems
    // The number of the note of `origem` ('BL12' ...): the first row's NUMERONOTA, 0 when there is
    // no row or no number. At 0 the missing note is reported once, with the menu path where the
    // note is made (reg) and " Criar Justificativa para o módulo." (campo).
    int numeroNota(const QString& origem) const;
    // Where the note of an origin is made ("Módulo Diário Razão >> 12 - Balanço Orçamentário:
    // JUSTIFICATIVA"); empty for an origin the document does not know.
    static QString menuDaNota(const QString& origem);
    // Reports one problem to the document's log: arquiv and nomearq "CONTAS_ANUAIS", seq 0, kind 1.
    void reporta(const QString& reg, const QString& campo, const QString& tabela = QString()) const;
    // Moves the progress bar within the section: a step, or a new maximum. The frame steps it once
    // after every section; a section with a bar of its own (the programs of the plan) sets it anew.
    void barra(bool passo, int total = 0) const;

    // ---- Ledger balances
    // CDSATIVO, the balances of the funded debt's groups of accounts.
    ClientDataSet& cdsAtivo() const;
    // Empties CDSATIVO, before a section loads its groups.
    void esvaziaSaldos() const;
    // Appends a group's balances over the exercise to CDSATIVO (SaldosContas::carregaSaldos), read in
    // the document's transaction. `condicao` is the program's own SQL text, never a user's.
    void carregaSaldos(const QString& condicao, const QString& numero, const QString& nome) const;

    // ---- Unpaid commitments
    // Makes sure SITUACAO_EMPENHO holds the situation of every commitment at `data` in the document's
    // transaction, read once per date for the whole document (SituacaoEmpenhos). Throws FbError.
    void situacao(const QDate& data) const;

    // ---- Execution of the exercise
    // A derived table with the rows and columns of DESPESA_NIVEL (RECEITA_NIVEL) over the whole
    // exercise, read once for the whole document in its transaction (ExecucaoPorFicha), to put in a
    // FROM clause before its alias. Throws FbError.
    QString despesaNoExercicio() const;
    QString receitaNoExercicio() const;

    // ---- Stored statements
    // A reader of the store the generator was given, empty until it loads a packet.
    LeitorPacote pacote() const;

    // ---- Field texts
    // A value as the field's text in the Brazilian form, as FormataCampoXML reads it: an exact
    // decimal with a comma and without trailing zeros ("1234,5"), a float likewise from its 15
    // significant digits, an integer in digits, a date "dd/mm/yyyy", text as it is, null as "".
    static QString textoCampo(const QVariant& valor);
    // The text of a column of the current row.
    static QString texto(const FbStatement& st, const char* coluna);

private:
    XmlContasAnuais& m_gerador;
    VuzXmlSaxBuilder& m_xml;
    FbTransaction& m_tr;
    QString m_elemento;
};
