#pragma once

#include "export/text/GerarArquivos.h"
#include "export/text/ListaArquivos.h"
#include "platform/SqlConnection.h"
#include "support/ProgramNames.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

// The generator of a writer's test, as the screen runs it: on a database the test prepares, with
// the court's revenue table in place, for the exercise 2020 (or the one given), writing into a folder
// of its own.
struct GeracaoDeTeste
{
    const ProgramNames programa;
    TestDatabase base;
    SqlConnection conexao{base.db()};
    TestFolder saida, dados, tabelas;
    RecordingDialogSeam seam;
    std::unique_ptr<GerarArquivos> dm;

    explicit GeracaoDeTeste(const std::function<void(TestDatabase&)>& preparo,
                            const QString& exercicio = QStringLiteral("2020"))
    {
        preparo(base);
        QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                    tabelas.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML")));
        dm = std::make_unique<GerarArquivos>(nullptr, ContextoGerador{&conexao, nullptr, dados.path(), tabelas.path(),
                                                                      [exercicio] { return exercicio; }});
    }
    // The client of 2020 and its entity 1, "Prefeitura", with what a file's header needs.
    static void prefeitura(TestDatabase& base)
    {
        TableSeed(base)
            .client({{"CGC", "0"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}})
            .entity(1, "Prefeitura",
                    {{"TIPO", 1},
                     {"COD_JUV", "0123"},
                     {"CPF_GESTOR", "12345678909"},
                     {"NOME_GESTOR", "Maria"},
                     {"CODJUVYK", "1001"}});
    }
    // The file the box `caixa` asks for, of the entity, the bimester's page index and the month's.
    void gera(bool EscolhasGeracao::*caixa, const QString& entidade, int bimestre, int mes)
    {
        EscolhasGeracao e;
        e.*caixa = true;
        e.vEntidade = entidade;
        e.vLocal = saida.path();
        dm->carregaVariaveis(e);
        dm->gerarArquivo(bimestre, mes);
    }
    QByteArray le(const QString& nome) const
    {
        QFile f(QDir(saida.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
