#pragma once

#include "platform/Report.h"
#include "platform/ReportLayout.h"
#include "platform/ReportViewer.h"
#include "platform/SqlConnection.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/TestDatabase.h"

#include <QFile>

#include <memory>

// What the statements' tests share: the database of the bids fixture with its connection, the
// reports shown, a file standing where a workbook is written, and the system's temporary folder.

struct BaseLicitacoes
{
    std::unique_ptr<TestDatabase> base;
    std::unique_ptr<SqlConnection> conexao;

    // A fresh database with statements/fixtures/licitacoes.sql, or with nothing when !comLicitacoes.
    void abre(bool comLicitacoes = true)
    {
        base = std::make_unique<TestDatabase>();
        if (comLicitacoes)
            base->loadFixture(QStringLiteral("statements/fixtures/licitacoes.sql"));
        conexao = std::make_unique<SqlConnection>(base->db());
    }
    void fecha()
    {
        conexao.reset();
        base.reset();
    }
};

// Notes each report shown: its rows, how many boxes had been shown by then, and (laid out when asked)
// its pages.
class RelatoriosVistos final : public ReportViewer
{
public:
    explicit RelatoriosVistos(const RecordingDialogSeam* caixas = nullptr, bool paginas = false)
        : m_caixas(caixas), m_paginas(paginas), m_instalado(*this)
    {
    }
    void show(Report& report) override
    {
        linhas << (report.mainRows() ? report.mainRows()->rowCount() : 0);
        caixasAntes << (m_caixas ? int(m_caixas->messages().size()) : -1);
        if (m_paginas)
            layout = ReportLayout::build(report);
    }
    QList<int> linhas;
    QList<int> caixasAntes;
    ReportLayout layout;

private:
    const RecordingDialogSeam* m_caixas;
    bool m_paginas;
    ScopedSeam<ReportViewer> m_instalado;
};

// A file of the given bytes, standing where a workbook or table is written (an older one).
inline bool escreveArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The system's temporary folder pointed at a folder of the test's own while the object lives.
class PastaTemporaria
{
public:
    explicit PastaTemporaria(const QString& pasta) : m_anterior(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(pasta));
    }
    ~PastaTemporaria()
    {
        if (m_anterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_anterior);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

private:
    QByteArray m_anterior;
};
