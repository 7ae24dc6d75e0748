#pragma once

#include "annexes/rreo/AnnexLineSet.h"

#include <QObject>
#include <QString>
#include <QVariant>

class FbDatabase;
class FbTransaction;

// What every annex data module shares: the options of its creation, the client's identity read
// from CADCLI, the line set, amounts divided and rounded on their way in, and the run that builds
// the lines, stores them and prints them.
//
// A run stores all or nothing: the period's old rows are deleted in the same transaction that
// inserts the new ones, so a refusal or a failure at any step leaves the previous result in place.
class AnnexModule : public QObject
{
    Q_OBJECT

public:
    // Reads the client's year, state and name from CADCLI on `conn`. Throws std::invalid_argument for
    // a divisor of 0 or less and FbError when CADCLI cannot be read.
    // `columns` are the annex table's columns the module writes; `valueColumns` those of them that
    // hold amounts (zeroed on every new line and added up by the sum lists).
    AnnexModule(QObject* owner, FbDatabase& conn, const QString& table, const QStringList& columns,
                const QStringList& valueColumns, bool apaga, int divisor, bool notaExp, bool errata);
    ~AnnexModule() override;

    FbDatabase& _Conexao;
    int Ano = 0;
    QString NomeCliente;
    QString UF;
    bool passou = false;
    bool APAGA = true;
    int DIVISOR = 1;
    bool NOTA_EXP = false;
    bool ERRATA = false;
    QString LAYOUT_STN;

    // The lines of the last run; with NAO_SALVA they stay here for the caller to read.
    AnnexLineSet cdsGeral;

    const QStringList& valueColumns() const { return m_valueColumns; }

    // Appends a line: its levels (NIVEL_1 onwards), code, text, how it is filled, the section and
    // the print style (both left out when empty or when the table has no such column), the layout,
    // every amount at 0 and the module's period. Returns the row.
    int insereLinha(const QVector<int>& niveis, int codigo, const QString& descricao, const QString& filtro,
                    const QString& tipoRelatorio = {}, const QString& tipoImpressao = {});
    // The sum of lines over the value columns: the line `CODIGO_SOMA` receives the signed sum of the
    // lines of the list CODIGO_SQL ("9+14-").
    void FAZ_SOMA(const QString& CODIGO_SOMA, const QString& CODIGO_SQL);

    // An amount read from the database: divided by DIVISOR, rounded to 2 decimals; null reads as 0.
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
    // Builds cdsGeral from the catalogue.
    virtual void montarLinhas() = 0;
    // Fills the calculated lines and the lines computed in code.
    virtual void calcularLinhas() = 0;
    // Evaluates the catalogue's sum lists.
    virtual void somarLinhas() = 0;
    virtual Comando comandoApagaPeriodo() const = 0;
    // Writes the module's period columns into a new line.
    virtual void preenchePeriodo(int linha) = 0;
    // Prints the stored annex.
    virtual void imprimir() {}

    // The run: preparation, lines, values, sums, storing (unless naoSalva) and printing (when
    // comImpressao). Every failure is shown once and gives false; true only for a computed result
    // (stored, unless naoSalva).
    bool executar(bool comImpressao, bool naoSalva);

    void mostraAviso(const QString& texto) const;
    // A database or dataset error, explained to the user.
    void mostraErro(const QString& mensagem) const;

private:
    void gravar();

    QStringList m_valueColumns;
};
