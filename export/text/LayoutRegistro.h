#pragma once

#include "platform/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <initializer_list>
#include <optional>

// One field of a court record, as the court's layout tables give it.
struct CampoLayout
{
    enum Tipo {
        Texto,        // formataTexto: trimmed, apostrophes to blanks, cut or blank-filled after
        TextoDireita, // formataTextoDireita: trimmed, cut or blank-filled before
        Valor,        // amount in cents (formataValor); a value that does not fit is logged (kind 4)
        Numero,       // zeros before the digits; a longer number keeps its last digits (formataValor)
        Brancos,      // filler: `largura` blanks, no value
        Fixo,         // the constant `fixo` (a record type, "00", ...), no value
        Bruto,        // the text as given, neither cut nor filled: the court's layouts write some stored
                      // codes so, and the record then grows or shrinks with them
    };

    CampoLayout(const QString& nome, int largura, Tipo tipo, const QString& fixo = QString())
        : nome(nome), largura(largura), tipo(tipo), fixo(fixo)
    {
    }

    QString nome; // the field's name in the error log (an amount's, unless the record names it)
    int largura;
    Tipo tipo;
    QString fixo; // Fixo: the text, `largura` characters long
};

// The value of one field of one record: a text, a number or an amount, from the program or straight
// from the database (a null reads as an empty text or a zero amount). An amount may carry the name
// the error log gives it for this record ("MES1 DA LINHA 3") instead of the field's.
class ValorCampo
{
public:
    ValorCampo(const QString& texto) : m_valor(texto) {}
    ValorCampo(const char* texto) : m_valor(QString::fromUtf8(texto)) {}
    ValorCampo(int numero) : m_valor(numero) {}
    ValorCampo(qint64 numero) : m_valor(numero) {}
    ValorCampo(double valor) : m_valor(valor) {}
    ValorCampo(const Decimal& valor) : m_valor(QVariant::fromValue(valor)) {}
    ValorCampo(std::optional<double> valor) : m_valor(valor ? QVariant(*valor) : QVariant()) {}
    ValorCampo(const QVariant& valor) : m_valor(valor) {}

    ValorCampo& rotulo(const QString& nomeNoLog)
    {
        m_rotulo = nomeNoLog;
        return *this;
    }

    const QVariant& valor() const { return m_valor; }
    const QString& rotulo() const { return m_rotulo; }

private:
    QVariant m_valor;
    QString m_rotulo;
};

// The declared layout of one kind of court record: its fields in order and its length, the
// ten-digit sequence number that closes every record included. The widths are checked against the
// length in one place, here: a layout whose fields do not fill its length exactly (or whose
// constant does not fill its field) refuses to build a record, and the writers' test goes through
// every layout the order table's writers declare.
//
//     const LayoutRegistro kDetalhe(QStringLiteral("A03_ detalhe"), 190,
//                                   {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
//                                    {QStringLiteral("LINHA"), 4, CampoLayout::Texto},
//                                    ...
//                                    {QString(), 141, CampoLayout::Brancos}});
//
// A record gets one value per field that takes one (not Brancos nor Fixo), in the fields' order.
class LayoutRegistro
{
public:
    LayoutRegistro(const QString& nome, int comprimento, std::initializer_list<CampoLayout> campos);

    // The common header of the court files: record type (`tipo`), file code (10), year and bimester
    // (6), delivery kind (1), date (10), time (8), body code (4), body name (100), `filler` blanks.
    // Its values, in this order, are given by ContextoEscritor::escreveCabecalho.
    static LayoutRegistro cabecalho(const QString& nome, int comprimento, int filler,
                                    const QString& tipo = QStringLiteral("0"));
    // The trailer: the record type and blanks up to the sequence.
    static LayoutRegistro rodape(const QString& nome, int comprimento, const QString& tipo = QStringLiteral("9"));

    const QString& nome() const { return m_nome; }
    int comprimento() const { return m_comprimento; }
    const QVector<CampoLayout>& campos() const { return m_campos; }
    // Empty when the fields and the sequence fill the declared length exactly; else what is wrong.
    const QString& erro() const { return m_erro; }
    int quantidadeValores() const;
    // The record's name in the error log: its first constant, trimmed ("1" for "1 ").
    QString registroNoLog() const;

    // The record without its sequence number. Amounts that do not fit their field keep their last
    // characters and are named in `estouros` (the record's name for them, else the field's). Throws
    // std::logic_error for a layout in error or a wrong number of values: a writer's defect.
    QString monta(const QVector<ValorCampo>& valores, QStringList* estouros = nullptr) const;

private:
    QString m_nome;
    int m_comprimento;
    QVector<CampoLayout> m_campos;
    QString m_erro;
};
