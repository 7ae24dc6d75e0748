#pragma once

#include <QDate>
#include <QString>

class SqlConnection;
class VuzXmlSaxBuilder;
class XmlRemessa;

// The six header elements of "remessa" as the court documents write them, read from the entity of
// the client: "SELECT * FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)".
//
// Bound documents (kinds 1 to 6): codigoOrgao is CODJUVYK as an integer, cpfGestor CPF_AUTORID
// without ".", "-" and "/", ano the exercise as a number, sistemaGerador "BRUX - Quorvane".
// Annual accounts (kind 7, streamed): CODJUVYK as text, CPF_ADMIN1 without ".", "-" and "/", the
// exercise unchanged, "bRUX - Quorvane". dataCriacao is the day of the run, "YYYY-MM-DD".
struct CabecalhoRemessa
{
    enum Tipo {
        Ppa = 1,
        Ldo = 2,
        Loa = 3,
        CreditosSuplementares = 4,
        CreditosEspeciais = 5,
        CreditosExtraordinarios = 6,
        ContasAnuais = 7,
    };

    // Reads the entity row. Throws ErroXml with a message naming the entity when there is no row or
    // its CODJUVYK is null, empty or 0 (or, for kinds 1 to 6, no positive 32-bit number), and
    // ConvertError when the exercise of a kind 1 to 6 is no number; database errors pass through.
    static CabecalhoRemessa le(SqlConnection& conexao, Tipo tipo, const QString& exercicio, const QDate& hoje);

    // Writes the six elements into the root of a bound document, in header order.
    void escreve(const XmlRemessa& raiz) const;
    // Streams the six elements, each opened, given its text and closed.
    void escreve(VuzXmlSaxBuilder& xml) const;

    // The element texts, as written.
    QString codigoOrgao;
    QString cpfGestor;
    QString tipoRemessa;
    QString ano;
    QString dataCriacao;
    QString sistemaGerador;
};
