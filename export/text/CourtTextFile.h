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

// The one court text file being written: its records (Windows-1252, CR LF), its sequence numbers,
// its error log "log_erro_" + code + ".dat" and its row in the file list. Writers call abre(), then
// escreveRegistro() for the header, every detail and the trailer, and fecha().
//
// The file and its log are written under temporary names in the output folder and take the place
// of the older ones only in fecha(), once complete and closed; a log exists afterwards only when
// something was logged. Every open, write, close and rename is checked and a failure throws
// CourtFileError: the older file stays as it was and the temporary ones are removed once the run
// calls falhou(), which marks the file's row as failed. A row is completed only from the file
// actually on disk.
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

    // Adds the list row (state "being filled") and starts the file of `code` in `folder` (which may
    // or may not end with a separator); the sequence starts at `firstSequence`.
    void abre(const QString& code, const QString& folder, ListaArquivos* list, int firstSequence = 1);
    // Starts only the error log of `code`: documents written by other means (the annex-14 pair) log
    // here and have no row in the list.
    void abreSoLog(const QString& code, const QString& folder);
    // Writes `body` followed by the ten-digit sequence number and CR LF, then advances the sequence.
    void escreveRegistro(const QString& body);
    // Advances the sequence without writing (a source row that yields no record).
    void pulaSequencia() { ++m_seq; }
    // Puts the file and its log in place of the older ones and completes the row: lines, date, size
    // in Kb and the final state. A file closed before its end (a run stopped on purpose) is put in
    // place as it stands with `completaLinha` false, and its row keeps saying "being filled".
    // Nothing happens when nothing is open.
    void fecha(bool completaLinha = true);

    // The file being written could not be finished (a failure of the disk or of the database, the
    // program ending): its temporary files are dropped, the older file stays as it was, its row shows
    // "Arquivo Criado com Erros" without lines, date or size, and the run counts as one with errors.
    // Nothing happens when no row is waiting to be completed.
    void falhou();

    // Appends one line to the open file's error log (the forms of the court's log; "ANEXO 14"
    // entries carry the commitment number in `kind`).
    void gravaLogErro(const QString& record, int kind, const QString& field, const QString& tag, int sequence);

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
    // Opens the device the court file is written to, in place of its temporary file; tests give a
    // device that fails. Such a device is only closed by fecha(), never put in place of the file.
    std::function<std::unique_ptr<QIODevice>(const QString& path)> m_deviceFactory;

private:
    void comeca(const QString& code, const QString& folder);
    void write(QIODevice& device, const QString& line, const QString& path);
    void completaLog();

    std::unique_ptr<QIODevice> m_file;
    std::unique_ptr<QIODevice> m_log;
    QString m_code;
    QString m_folder;
    ListaArquivos* m_list = nullptr;
    int m_row = -1;
    int m_seq = 1;
    int m_error = 0;
    int m_lines = 0;
    qint64 m_bytes = 0;
    bool m_aberto = false; // between abre() (or abreSoLog()) and fecha()
    bool m_runErrors = false;
};
