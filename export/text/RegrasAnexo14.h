#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The court's codes the annex-14 pair derives from the family's own values. None reads the
// database; each is a plain rule of the court's layout, kept apart so that its cases are easy to
// see and to test.
class RegrasAnexo14
{
public:
    // TipoProcedimentoLicitatorio: the first of the modality words found in the bid modality text
    // (trimmed, upper case), "0" when none; a direct purchase ('AD') is "39" and a bid joined as a
    // carona is "34", whatever the text says.
    static QString tipoProcedimento(const QString& licit, const QString& tpem, const QString& carona);
    // Whether a commitment needs the court's receipt of its bid: dated after 7 August 2016 with a
    // procedure code below 38.
    static bool exigeReciboAnexo38(const QDate& dataEmpenho, const QString& tipoProcedimento);
    // TipoEmpenho: "1" ordinary, "3" estimated, "2" global, the letter "O" for any other kind.
    static QString tipoEmpenho(const QString& tpem);
    // The supplier's kind: "1" legal person (CNPJ), "0" natural person (CPF), "9" anything else.
    static QString tipoFornecedor(const QString& codtip);

    // The expense unit of an annulled commitment: 5 characters from 2020 on, 6 before.
    static QString unidadeAnulacao(const QString& codlo, int anoEmpenho);
    // NumeroDocumentoLiquidacao: the court's own liquidation number, 15 digits, when the
    // liquidation has one; else the commitment key, its number and the liquidation's sub number
    // joined.
    static QString documentoLiquidacao(const QString& numsubJuv, const QVariant& pkemp, const QVariant& nempg,
                                       const QVariant& numsub);

    // The liquidation kinds that are described by the liquidation itself, whatever invoices it has.
    static bool liquidacaoSemNota(const QString& tipoNota);
    // TipoDocumentoFiscal of such a liquidation: payroll "039", ticket "011", else "041".
    static QString tipoDocumentoSemNota(const QString& tipoNota);

    // One invoice of a liquidation as the court reads it.
    struct DocumentoFiscal
    {
        QString numero;              // the last 9 characters without points, zeros on the left
        QString serie;               // 3 characters
        QString chave;               // 44 characters
        QString tipo;                // TipoDocumentoFiscal
        bool numeroInvalido = false; // the number holds a character that is not a letter or a digit
    };
    // `nota`, `serie`, the access key in its newer (`nfe`) and older (`nfeAnt`) columns, and the
    // liquidation's document kind `doc`.
    static DocumentoFiscal documentoFiscal(const QString& nota, const QString& serie, const QString& nfe,
                                           const QString& nfeAnt, const QString& doc);

    // TipoDocumentoPagamento from the payment's kind of financial document (null when not given).
    static QString tipoDocumentoPagamento(const QVariant& tipoDocFinan);
    // CodigoBanco: 3 characters, "999" for the bank code "000" the court does not take.
    static QString codigoBanco(const QString& banco);
};
