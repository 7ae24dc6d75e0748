#pragma once

#include "export/text/EscritorArquivo.h"
#include "export/text/RemessaEnviada.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The court's monthly annex 14: two XML documents (UTF-8 with byte-order mark, one element per
// line, indented by tabs) on the month of the run, written into the output folder as
// CODJUVYK + "_" + month + year + "_Anexo14.xml" (persons, commitments, liquidations with their
// fiscal documents, payments, retentions and the annulments of each) and
// + "_Anexo14DadosComplementares.xml" (programs and their instruments). Problems in the data go to
// "log_erro_A14_" + year + month + ".dat" and the pair is still written. In a "Regeração" the
// movements already marked as sent are left out.
//
// Both documents are written to temporary files as the month is read, and neither replaces an
// older file of the same name before both are whole; a failed write leaves the older pair as it was. When the user
// asked for it, the rows behind the exported elements are then marked as sent, all in one transaction.
class GerarAnexo14 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    // No fixed-width records.
    QVector<const LayoutRegistro*> layouts() const override { return {}; }

    static QString nomePrincipal(const QString& codigo, const QString& mes, const QString& ano);
    static QString nomeComplementar(const QString& codigo, const QString& mes, const QString& ano);
    static QString codigoLog(const QString& mes, const QString& ano);
    // Why the entity's or fund's jurisdiction code (CODJUVYK) cannot name the pair and fill its
    // headers, as the user is told; empty when it can. It must be a number other than 0: it is the
    // start of both file names and, padded with zeros to four digits, the unit of both headers.
    static QString recusaCodigo(const QString& codigo);

    // The rows behind the elements of the last pair written.
    const RemessaEnviada& remessa() const { return m_remessa; }

    // Opens the device a document is written to in place of its temporary file; tests give one
    // that fails. Answering nullptr writes the document to its file as usual. A device given here
    // is never put on disk.
    std::function<std::unique_ptr<QIODevice>(const QString& caminho)> m_dispositivo;

private:
    // The device a document is written to: the seam's, or the temporary file of `caminho`.
    std::unique_ptr<QIODevice> abre(const QString& caminho) const;
    // Puts each whole document (path, device) in the place of an older file, in order.
    void fecha(const std::vector<std::pair<QString, QIODevice*>>& documentos) const;

    RemessaEnviada m_remessa;
};
