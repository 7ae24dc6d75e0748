#pragma once

#include "annexes/engine/ResultadoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"

#include <QObject>
#include <QString>
#include <QVariant>

class FbDatabase;

// What every annex data module shares: the options of its creation, the client's identity read
// from CADCLI, the line set, amounts divided and rounded on their way in, and the run that builds
// the lines, stores them and prints them.
//
// A module derives from it, gives the command that opens its line set and its value columns, and
// implements the steps: preparar (reads and refusals, no writes), montarLinhas (the catalogue's
// lines through insereLinha), calcularLinhas (one statement per calculated line, amounts through
// valorLido), somarLinhas (the catalogue's lists through fazSoma), its period (comandoApagaPeriodo,
// preenchePeriodo) and imprimir; its CALCULA_ANEXOn calls executar.
//
// A run stores all or nothing: the period's old rows are deleted in the same transaction that
// inserts the new ones, so a refusal or a failure at any step leaves the previous result in place.
class AnnexModule : public QObject
{
    Q_OBJECT

public:
    // Reads the client's year, state and name from CADCLI on `conn`. Throws std::invalid_argument for
    // a divisor of 0 or less and FbError when CADCLI cannot be read.
    // `comandoLinhas` selects the annex table with a period no row has, so that opening it gives the
    // table's columns and no row; `valueColumns` are the columns that hold amounts (zeroed on every new
    // line and added up by the sum lists).
    AnnexModule(QObject* owner, FbDatabase& conn, const QString& comandoLinhas, const QStringList& valueColumns,
                bool apaga, int divisor, bool notaExp, bool errata);
    ~AnnexModule() override;

    FbDatabase& m_conexao;
    int m_ano = 0;
    QString m_nomeCliente;
    QString m_uf;
    bool m_passou = false;
    bool m_apaga = true;
    int m_divisor = 1;
    bool m_notaExp = false;
    bool m_errata = false;
    QString m_layoutStn;

private:
    SqlConnection m_conexaoLinhas; // outlives m_cdsGeral

public:
    // The line set: every line of the run is appended here and reaches the annex table in one
    // transaction. With naoSalva it stays open after the run for the caller to read.
    ClientDataSet m_cdsGeral;

    const QStringList& valueColumns() const { return m_valueColumns; }

    // Appends a line: its levels (NIVEL_1 onwards), code, text, how it is filled, the section and
    // the print style (both left out when empty or when the table has no such column), the layout,
    // every amount at 0 and the module's period. The new line is the current record.
    void insereLinha(const QVector<int>& niveis, int codigo, const QString& descricao, const QString& filtro,
                     const QString& tipoRelatorio = {}, const QString& tipoImpressao = {});
    // The sum of lines over the value columns: the line `codigoSoma` receives the signed sum of the
    // lines of the list codigoSql ("9+14-").
    void fazSoma(const QString& codigoSoma, const QString& codigoSql);

    // An amount read from the database: divided by m_divisor, rounded to 2 decimals; null reads as 0.
    double valorLido(const QVariant& valor) const;
    // A NUMERIC (Decimal), integer or floating value as a double; null is 0.
    static double paraDouble(const QVariant& valor);

protected:
    // The statement that deletes the period's rows, with its bound values.
    struct Comando
    {
        QString sql;
        QVariantList valores;
    };

    // Reads what the run needs and sets the catalogue's context. Writes nothing. Returns the text of
    // a refusal, or an empty text when the run may go on.
    virtual QString preparar() = 0;
    // Builds m_cdsGeral from the catalogue.
    virtual void montarLinhas() = 0;
    // Fills the calculated lines and the lines computed in code.
    virtual void calcularLinhas() = 0;
    // Evaluates the catalogue's sum lists.
    virtual void somarLinhas() = 0;
    virtual Comando comandoApagaPeriodo() const = 0;
    // Writes the module's period columns into the line being appended.
    virtual void preenchePeriodo() = 0;
    // Prints the stored annex.
    virtual void imprimir() {}

    // The run: preparation, lines, values, sums, storing (unless naoSalva) and printing (when
    // comImpressao). Every failure is shown once and gives false; true only for a computed result
    // (stored, unless naoSalva). A row the database refuses while the lines are stored fails the run.
    ResultadoAnexo executar(bool comImpressao, bool naoSalva);

    void mostraAviso(const QString& texto) const;
    // A database or dataset error, explained to the user.
    void mostraErro(const QString& mensagem) const;

private:
    void gravar();

    QString m_comandoLinhas;
    QStringList m_valueColumns;
};
