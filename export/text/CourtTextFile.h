#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class ListaArquivos;
class QIODevice;

// An I/O failure while writing a court file or its error log: it ends the generation run.
class CourtFileError : public std::runtime_error
{
public:
    explicit CourtFileError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The one court text file being written: its records (Windows-1252, CR LF, flushed one by one),
// its sequence numbers, its error log "log_erro_" + code + ".dat" and its row in the file list.
// Writers call abre(), then escreveRegistro() for the header, every detail and the trailer, and
// fecha(). Every open, write, flush and close is checked and a failure throws CourtFileError, so a
// half-written file is never reported as done (its row stays "being filled").
class CourtTextFile
{
public:
    // Error-log kinds.
    enum {
        CampoVazio = 1,
        TabelaVazia = 2,
        RegistroNaoEncontrado = 3,
        InformacaoInvalida = 4,
        ReceitaSemMovimento = 5,
        ReceitaInferiorBimestre = 6,
        ReceitaNaoEncontrada = 7
    };

    CourtTextFile();
    ~CourtTextFile();

    // Deletes an older log and file of this code in `folder`, adds the list row (state "being
    // filled") and creates the file. `folder` may or may not end with a separator.
    void abre(const QString& code, const QString& folder, ListaArquivos* list, int firstSequence = 1);
    // Writes `body` followed by the ten-digit sequence number and CR LF, then advances the sequence.
    void escreveRegistro(const QString& body);
    // Advances the sequence without writing (a source row that yields no record).
    void pulaSequencia() { ++m_seq; }
    // Closes the file and completes its row: lines, date, size in Kb and the final state.
    void fecha();

    // Appends one line to this file's error log (the forms of the court's log; "ANEXO 14" entries
    // carry the commitment number in `kind`).
    void gravaLogErro(const QString& record, int kind, const QString& field, const QString& tag, int sequence);
    // The same for the log of another file code in another folder (the annex-14 documents log
    // under their own code while no court text file is open).
    void gravaLogErro(const QString& code, const QString& record, const QString& folder, int kind, const QString& field,
                      const QString& tag, int sequence);

    // Header record: "0" (or "00" for A12_), code, year + bimester, type, date, time, body code and
    // name, `filler` blanks and the sequence number.
    QString cabecalho(const QString& anoBim, const QString& tipo, const QString& codOrgao, const QString& nomeOrgao,
                      int filler, const QString& recordType = QStringLiteral("0")) const;
    // Trailer record body of a file whose records are `length` characters long.
    static QString rodape(const QString& recordType, int length);

    static QString descricaoErro(int kind);
    static QString nomeLog(const QString& code);

    const QString& code() const { return m_code; }
    QString path() const;
    int vSeq() const { return m_seq; }
    QString vSeqFormatado() const;
    int error() const { return m_error; }
    // True once any file has logged a problem since the last resetRun().
    bool runHadErrors() const { return m_runErrors; }
    void resetRun() { m_runErrors = false; }

    // Clock used for header and list dates; tests pin it.
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    // Opens the court file for writing; tests substitute a device that fails.
    std::function<std::unique_ptr<QIODevice>(const QString& path)> m_deviceFactory;

private:
    void write(QIODevice& device, const QString& line, const QString& path);

    std::unique_ptr<QIODevice> m_file;
    QString m_code;
    QString m_folder;
    ListaArquivos* m_list = nullptr;
    int m_row = -1;
    int m_seq = 1;
    int m_error = 0;
    bool m_runErrors = false;
};
