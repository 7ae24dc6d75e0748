#include "export/text/CourtTextFile.h"

#include "export/text/CourtTextFormat.h"
#include "export/text/ListaArquivos.h"
#include "platform/AtomicFile.h"
#include "platform/DateText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <cmath>

namespace {

QString joined(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QString nativo(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray toAnsi(const QString& text)
{
    QStringEncoder encoder("windows-1252", QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

// Lines of the file on disk; -1 when it cannot be read.
int countLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    char last = '\n';
    char buffer[65536];
    qint64 n;
    while ((n = f.read(buffer, sizeof buffer)) > 0) {
        for (qint64 i = 0; i < n; ++i)
            if (buffer[i] == '\n')
                ++lines;
        last = buffer[n - 1];
    }
    if (n < 0)
        return -1;
    return last == '\n' ? lines : lines + 1;
}

// A temporary file in the target's folder that replaces the target when committed.
std::unique_ptr<QSaveFile> criaTemporario(const QString& path)
{
    auto f = std::make_unique<QSaveFile>(path);
    QString erro;
    if (!AtomicFile::open(*f, &erro))
        throw CourtFileError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(nativo(path), erro));
    return f;
}

// Closes the device and, for a temporary file, puts it in place of its target.
void conclui(QIODevice& device, const QString& path)
{
    QString erro;
    if (auto* save = qobject_cast<QSaveFile*>(&device)) {
        AtomicFile::commit(*save, &erro);
    } else if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        const bool flushed = file->flush();
        file->close();
        if (!flushed || file->error() != QFileDevice::NoError)
            erro = file->errorString();
    } else {
        device.close();
    }
    if (!erro.isEmpty())
        throw CourtFileError(QStringLiteral("Erro ao fechar o arquivo %1: %2").arg(nativo(path), erro));
}

} // namespace

CourtTextFile::CourtTextFile() = default;
CourtTextFile::~CourtTextFile() = default;

QString CourtTextFile::nomeLog(const QString& code)
{
    return QStringLiteral("log_erro_") + code + QStringLiteral(".dat");
}

QString CourtTextFile::path() const
{
    return joined(m_folder, m_code + QStringLiteral(".TXT"));
}

QString CourtTextFile::vSeqFormatado() const
{
    return formataSequencia(m_seq);
}

QString CourtTextFile::descricaoErro(int kind)
{
    switch (kind) {
    case CampoVazio:
        return QStringLiteral("Campo Vazio");
    case TabelaVazia:
        return QStringLiteral("Tabela Vazia");
    case RegistroNaoEncontrado:
        return QStringLiteral("Registro não Encontrado");
    case InformacaoInvalida:
        return QStringLiteral("Informação do Registro Inválida");
    case ReceitaSemMovimento:
        return QStringLiteral("Código da Receita não pode Receber Movimento");
    case ReceitaInferiorBimestre:
        return QStringLiteral("Receita Realizada no Exercício inferior a do Bimestre");
    case ReceitaNaoEncontrada:
        return QStringLiteral("Receita não encontrada na Tabela do JUV/YK");
    }
    return {};
}

void CourtTextFile::comeca(const QString& code, const QString& folder)
{
    // Whatever a failed file left open is dropped with its temporary files.
    m_file.reset();
    m_log.reset();
    m_list = nullptr;
    m_row = -1;
    m_seq = 1;
    m_error = 0;
    m_lines = 0;
    m_bytes = 0;
    m_aberto = false;
    m_code = code;
    m_folder = folder;
}

void CourtTextFile::abre(const QString& code, const QString& folder, ListaArquivos* list, int firstSequence)
{
    comeca(code, folder);
    m_seq = firstSequence;
    m_list = list;
    const QString file = path();
    m_row = list ? list->adiciona(code + QStringLiteral(".TXT"), file) : -1;

    if (m_deviceFactory) {
        m_file = m_deviceFactory(file);
        if (!m_file || !m_file->isOpen())
            throw CourtFileError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(nativo(file)));
    } else {
        m_file = criaTemporario(file);
    }
    m_aberto = true;
}

void CourtTextFile::abreSoLog(const QString& code, const QString& folder)
{
    comeca(code, folder);
    m_aberto = true;
}

void CourtTextFile::write(QIODevice& device, const QString& line, const QString& file)
{
    const QByteArray bytes = toAnsi(line) + "\r\n";
    QString erro;
    auto* arquivo = qobject_cast<QFileDevice*>(&device);
    if (arquivo ? !AtomicFile::append(*arquivo, bytes, &erro) : device.write(bytes) != bytes.size())
        throw CourtFileError(
            QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(nativo(file), arquivo ? erro : device.errorString()));
    if (&device == m_file.get()) {
        ++m_lines;
        m_bytes += bytes.size();
    }
}

void CourtTextFile::escreveRegistro(const QString& body)
{
    if (!m_file)
        throw CourtFileError(QStringLiteral("Nenhum arquivo aberto para gravação."));
    write(*m_file, body + vSeqFormatado(), path());
    ++m_seq;
}

void CourtTextFile::fecha(bool completaLinha)
{
    if (!m_aberto)
        return;
    m_aberto = false;
    const QString file = path();
    const bool temArquivo = m_file != nullptr;
    if (temArquivo) {
        conclui(*m_file, file);
        m_file.reset();
    }
    completaLog();
    if (!m_list || m_row < 0 || !temArquivo || !completaLinha)
        return;

    // The row tells what is on disk: a file that vanished meanwhile (its folder removed, say) is an
    // error, not a success. A test's device is never put on disk: its row counts what was written.
    int lines = m_lines;
    qint64 size = m_bytes;
    if (!m_deviceFactory) {
        lines = countLines(file);
        if (lines < 0)
            throw CourtFileError(
                QStringLiteral("O arquivo %1 não foi encontrado depois de gravado.").arg(nativo(file)));
        size = QFileInfo(file).size();
        // Green only for a whole file: every record written is on disk.
        if (size != m_bytes)
            throw CourtFileError(QStringLiteral("O arquivo %1 tem %2 bytes no disco, e não os %3 gravados.")
                                     .arg(nativo(file))
                                     .arg(size)
                                     .arg(m_bytes));
    }
    const qint64 kb = std::llrint(double(size) / 1024.0); // ties to even, as the list always showed
    m_list->completa(m_row, QString::number(lines), DateText::shown(m_clock().date()),
                     QString::number(kb) + QStringLiteral(" Kb"),
                     m_error == 0 ? ListaArquivos::GeradoComSucesso : ListaArquivos::CriadoComErros);
    m_list = nullptr;
    m_row = -1;
}

void CourtTextFile::falhou()
{
    m_aberto = false;
    m_file.reset();
    m_log.reset();
    if (!m_list || m_row < 0)
        return;
    m_list->completa(m_row, QString(), QString(), QString(), ListaArquivos::CriadoComErros);
    m_list = nullptr;
    m_row = -1;
    m_runErrors = true;
}

void CourtTextFile::completaLog()
{
    const QString log = joined(m_folder, nomeLog(m_code));
    if (m_log) {
        conclui(*m_log, log);
        m_log.reset();
    } else if (QFileInfo::exists(log) && !QFile::remove(log)) {
        // An older log would tell of problems this file no longer has.
        throw CourtFileError(QStringLiteral("Não foi possível excluir o arquivo %1.").arg(nativo(log)));
    }
}

void CourtTextFile::gravaLogErro(const QString& record, int kind, const QString& field, const QString& tag,
                                 int sequence)
{
    QString line;
    if (record == QLatin1String("ANEXO 14"))
        line = record + QStringLiteral(" TAG XML:") + tag + QStringLiteral(" Erro: ") + field +
               QStringLiteral(" Nº EMPENHO ") + QString::number(kind);
    else if (kind == ReceitaNaoEncontrada)
        line = QStringLiteral("Registro:") + record + QStringLiteral(" Sequência:") + QString::number(sequence) +
               QStringLiteral(" Erro: ") + field + QStringLiteral(" Nº ") + tag + QStringLiteral(" Inválido");
    else
        line = QStringLiteral("Registro:") + record + QStringLiteral(" Sequência:") + QString::number(sequence) +
               QStringLiteral(" Erro:") + QString::number(kind) + QStringLiteral(" Descrição do Erro: ") +
               descricaoErro(kind) + QStringLiteral("(Campo:") + field + QLatin1Char(')');

    if (!m_aberto)
        throw CourtFileError(QStringLiteral("Nenhum arquivo aberto para o log de erros."));
    const QString logPath = joined(m_folder, nomeLog(m_code));
    if (!m_log)
        m_log = criaTemporario(logPath);
    write(*m_log, line, logPath);
    ++m_error;
    m_runErrors = true;
}
