#pragma once

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/ListaArquivos.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

// A writer's context on a database, an output folder and a data folder of its own, without the
// generator: what a writer's own test needs. The clock is pinned to 05/03/2020 09:07:03; the
// annex service runs `calculo`, answers `resultado` and records the requests. Change `periodo`, `identidade` or
// `escolhas` and call cria() again.
struct ContextoDeTeste
{
    TestDatabase base;
    TestFolder saida, dados;
    CourtTextFile arquivo;
    ListaArquivos lista;
    RecordingDialogSeam seam;
    QStringList pedidos;
    QStringList passos;
    ResultadoAnexo resultado = ResultadoAnexo::gravado();
    std::function<void()> calculo; // what the annex service does before it answers, when set
    PeriodoAnexo periodo = PeriodoAnexo::doBimestre(2020, 1, 3);
    IdentidadeCabecalho identidade;
    EscolhasGeracao escolhas;
    std::unique_ptr<ContextoEscritor> ctx;

    ContextoDeTeste()
    {
        arquivo.m_clock = [] { return QDateTime(QDate(2020, 3, 5), QTime(9, 7, 3)); };
        identidade.tipo = QStringLiteral("R");
        identidade.codOrgao = QStringLiteral("0123");
        identidade.nomeOrgao = QStringLiteral("Prefeitura");
        escolhas.vLocal = saida.path();
        cria();
    }
    void cria()
    {
        ContextoEscritor::Ligacoes l;
        l.conexao = &base.db();
        l.arquivo = &arquivo;
        l.lista = &lista;
        l.pastaDados = dados.path();
        l.totalArquivo = [this](int n) { passos << QStringLiteral("total %1").arg(n); };
        l.passo = [this] { passos << QStringLiteral("passo"); };
        l.garanteAnexo = [this](Anexo a, const PedidoAnexo& p) {
            pedidos << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(int(a))
                           .arg(p.periodo.mes)
                           .arg(p.periodo.bimestre)
                           .arg(p.periodo.inicio.toString(Qt::ISODate), p.periodo.fim.toString(Qt::ISODate));
            if (calculo)
                calculo();
            return resultado;
        };
        ctx = std::make_unique<ContextoEscritor>(l, periodo, identidade, escolhas);
    }

    // The bytes of a file of the output folder (empty when it does not exist).
    QByteArray le(const QString& nome) const
    {
        QFile f(QDir(saida.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
