#include "export/text/CourtTextFile.h"

#include "export/text/CourtTextFormat.h"
#include "export/text/ListaArquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <cmath>

namespace {

QString joined(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QByteArray toAnsi(const QString& text)
{
    QStringEncoder encoder("windows-1252", QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

int countLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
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
    return last == '\n' ? lines : lines + 1;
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

void CourtTextFile::abre(const QString& code, const QString& folder, ListaArquivos* list, int firstSequence)
{
    m_seq = firstSequence;
    m_error = 0;
    m_code = code;
    m_folder = folder;
    m_list = list;
    m_file.reset();

    const QString log = joined(folder, nomeLog(code));
    if (QFileInfo::exists(log) && !QFile::remove(log))
        throw CourtFileError(
            QStringLiteral("Não foi possível excluir o arquivo %1.").arg(QDir::toNativeSeparators(log)));
    const QString file = path();
    if (QFileInfo::exists(file) && !QFile::remove(file))
        throw CourtFileError(
            QStringLiteral("Não foi possível excluir o arquivo %1.").arg(QDir::toNativeSeparators(file)));

    m_row = list ? list->adiciona(code + QStringLiteral(".TXT"), file) : -1;

    if (m_deviceFactory) {
        m_file = m_deviceFactory(file);
    } else {
        auto f = std::make_unique<QFile>(file);
        if (f->open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_file = std::move(f);
        else
            throw CourtFileError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(file), f->errorString()));
    }
    if (!m_file || !m_file->isOpen())
        throw CourtFileError(
            QStringLiteral("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(file)));
}

void CourtTextFile::write(QIODevice& device, const QString& line, const QString& file)
{
    const QByteArray bytes = toAnsi(line) + "\r\n";
    bool ok = device.write(bytes) == bytes.size();
    if (ok)
        if (auto* f = qobject_cast<QFile*>(&device))
            ok = f->flush();
    if (!ok)
        throw CourtFileError(QStringLiteral("Erro ao gravar o arquivo %1: %2")
                                 .arg(QDir::toNativeSeparators(file), device.errorString()));
}

void CourtTextFile::escreveRegistro(const QString& body)
{
    if (!m_file)
        throw CourtFileError(QStringLiteral("Nenhum arquivo aberto para gravação."));
    write(*m_file, body + vSeqFormatado(), path());
    ++m_seq;
}

QString CourtTextFile::cabecalho(const QString& anoBim, const QString& tipo, const QString& codOrgao,
                                 const QString& nomeOrgao, int filler, const QString& recordType) const
{
    // The court's files were always produced on Brazilian installations: the header's date and time
    // keep that form whatever the host's regional settings.
    const QDateTime now = m_clock();
    return recordType + formataTexto(m_code, 10) + formataTexto(anoBim, 6) + formataTexto(tipo, 1) +
           formataTexto(now.toString(QStringLiteral("dd/MM/yyyy")), 10) +
           formataTexto(now.toString(QStringLiteral("HH:mm:ss")), 8) + formataTexto(codOrgao, 4) +
           formataTexto(nomeOrgao, 100) + QString(filler, QLatin1Char(' '));
}

QString CourtTextFile::rodape(const QString& recordType, int length)
{
    return recordType + QString(length - recordType.size() - 10, QLatin1Char(' '));
}

void CourtTextFile::fecha()
{
    const QString file = path();
    if (m_file) {
        if (auto* f = qobject_cast<QFile*>(m_file.get())) {
            const bool flushed = f->flush();
            f->close();
            if (!flushed || f->error() != QFile::NoError)
                throw CourtFileError(QStringLiteral("Erro ao fechar o arquivo %1: %2")
                                         .arg(QDir::toNativeSeparators(file), f->errorString()));
        } else {
            m_file->close();
        }
        m_file.reset();
    }
    qint64 kb = 1;
    QFileInfo info(file);
    if (info.exists())
        kb = std::llrint(double(info.size()) / 1024.0); // ties to even, as the list always showed
    if (m_list && m_row >= 0)
        m_list->completa(m_row, QString::number(countLines(file)), m_clock().toString(QStringLiteral("dd/MM/yyyy")),
                         QString::number(kb) + QStringLiteral(" Kb"),
                         m_error == 0 ? ListaArquivos::GeradoComSucesso : ListaArquivos::CriadoComErros);
}

void CourtTextFile::gravaLogErro(const QString& record, int kind, const QString& field, const QString& tag,
                                 int sequence)
{
    gravaLogErro(m_code, record, m_folder, kind, field, tag, sequence);
}

void CourtTextFile::gravaLogErro(const QString& code, const QString& record, const QString& folder, int kind,
                                 const QString& field, const QString& tag, int sequence)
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

    const QString logPath = joined(folder, nomeLog(code));
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        throw CourtFileError(QStringLiteral("Não foi possível gravar o log %1: %2")
                                 .arg(QDir::toNativeSeparators(logPath), log.errorString()));
    write(log, line, logPath);
    log.close();
    ++m_error;
    m_runErrors = true;
}
