#pragma once

#include "export/xml/CabecalhoRemessa.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class SqlConnection;
class XmlRemessa;

// Base of every court XML generator: the contract between the XML screen and a generator. The
// screen connects the four signals, sets the exercise, the output folder and (credit documents) the
// month, calls the generator's entry operation once and deletes it. A problem found while writing is
// reported through onErro and the document is still written; an exception ends the run.
//
// The frame of the bound documents (PPA, LDO, LOA and the three credit documents) lives here too:
// geraDocumento() runs it around the section that the document's own generator supplies.
class GeradorXml : public QObject
{
    Q_OBJECT

public:
    // The connection (the exercise's database) must outlive the generator.
    GeradorXml(QObject* owner, SqlConnection& conexao);

    // The exercise year as text ("2020").
    const QString& exercicio() const { return m_exercicio; }
    void setExercicio(const QString& exercicio) { m_exercicio = exercicio; }
    // The output folder as the screen holds it; a separator is put between it and a file name when
    // it does not end with one.
    const QString& local() const { return m_local; }
    void setLocal(const QString& local) { m_local = local; }
    // The month of the credit documents, "01" to "12".
    const QString& mes() const { return m_mes; }
    void setMes(const QString& mes) { m_mes = mes; }

    // The day of the run (dataCriacao); tests pin it.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // `local` joined with a file name.
    QString caminho(const QString& arquivo) const;

    // The entry operation the XML screen calls once: writes the document and returns its file name
    // without folder, or an empty text when nothing is to be listed.
    virtual QString gera() = 0;

signals:
    // Progress of the document: pIncPartsByOne steps the bar; otherwise its maximum becomes
    // pTotalParts and its position 0.
    void onBar1(bool pIncPartsByOne, int pTotalParts);
    // The screen's second bar; generators do not raise it.
    void onBar2(bool pIncPartsByOne, int pTotalParts);
    // One problem: the document's tag, the record concerned, the problem in words, the name part of
    // the log ("log_erro_" + nomearq + ".dat"), the section or menu path, always 0, the kind 0 to 7.
    void onErro(const QString& arquiv, const QString& reg, const QString& campo, const QString& nomearq,
                const QString& tabela, int seq, int erro);
    // Raised at the start of a run so that the window keeps responding.
    void onAtualiza(bool pAtualiza);

protected:
    // The frame of a bound document: removes the earlier log "log_erro_" + nomeLog + ".dat", raises
    // onAtualiza(true) and onBar1(false, 0), reads the entity, builds "remessa" with its header,
    // lets `secao` fill the sections (through the document's own root type, made from the root's
    // element: `const XmlRemessaPpa raiz(remessa.elemento());`), and saves the document as `arquivo` in the output
    // folder (ISO-8859-1, CR LF), replacing an earlier one only once the new one is whole. Returns `arquivo`. Throws,
    // leaving any earlier document as it was: ErroXml for an entity without its row or court code, for a log that
    // cannot be removed and for a document that cannot be saved, and whatever `secao` throws; once the
    // program has been told to end, StopRequest::Interrupted in place of the save.
    QString geraDocumento(CabecalhoRemessa::Tipo tipo, const QString& arquivo, const QString& nomeLog,
                          const std::function<void(const XmlRemessa&)>& secao);

    SqlConnection& conexao() const { return m_conexao; }

private:
    SqlConnection& m_conexao;
    QString m_exercicio;
    QString m_local;
    QString m_mes;
};
