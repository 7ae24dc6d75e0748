#pragma once

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/EscritorArquivo.h"
#include "export/text/ListaArquivos.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>

// A budget-execution writer's run over the fixture of January and February 2020
// (fixtures/execucao_2020.sql), on a database and an output folder of its own, at a fixed clock.
struct ContextoExecucao
{
    TestDatabase base;
    TestFolder saida;
    CourtTextFile arquivo;
    ListaArquivos lista;
    RecordingDialogSeam seam;
    IdentidadeCabecalho identidade;
    EscolhasGeracao escolhas;

    ContextoExecucao()
    {
        base.loadFixture(QStringLiteral("export/text/fixtures/execucao_2020.sql"));
        arquivo.m_clock = [] { return QDateTime(QDate(2020, 3, 5), QTime(9, 7, 3)); };
        identidade.tipo = QStringLiteral("O");
        identidade.codOrgao = QStringLiteral("0123");
        identidade.nomeOrgao = QStringLiteral("Prefeitura Municipal Ipuã");
        escolhas.vLocal = saida.path();
    }

    // Consolidated when `empresa` is 0; in fund mode when `fundo` is given.
    void gera(EscritorArquivo& escritor, int empresa = 0, const QString& fundo = QString(), int bimestre = 1,
              const QString& ano = QStringLiteral("2020"))
    {
        identidade.empresa = empresa;
        identidade.modoFundo = !fundo.isNull();
        identidade.fundo = fundo;
        ContextoEscritor::Ligacoes l;
        l.conexao = &base.db();
        l.arquivo = &arquivo;
        l.lista = &lista;
        ContextoEscritor ctx(l, PeriodoAnexo::doBimestre(ano.toInt(), bimestre, 2 * bimestre), identidade, escolhas);
        escritor.gera(ctx);
    }

    QByteArray le(const QString& nome) const
    {
        QFile f(QDir(saida.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The file's records without their CR LF.
    QList<QByteArray> registros(const QString& nome) const
    {
        QList<QByteArray> r = le(nome).split('\n');
        r.removeLast();
        for (QByteArray& linha : r)
            linha.chop(1);
        return r;
    }
};

// The records that begin with `tipo`.
inline QList<QByteArray> doTipo(const QList<QByteArray>& registros, const QByteArray& tipo)
{
    QList<QByteArray> r;
    for (const QByteArray& l : registros)
        if (l.startsWith(tipo))
            r << l;
    return r;
}
