#pragma once

#include "DocumentoDeTeste.h"

#include "export/xml/GeradorXml.h"
#include "platform/SqlConnection.h"
#include "support/ProgramNames.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDate>
#include <QStringList>

// A court document generator of exercise 2020 run on 5 March 2021 on a fixture, writing into a
// folder of its own; each problem it reports is kept as one line
// "arquiv|reg|campo|nomearq|tabela|seq|erro".
template <class Gerador> struct GeradorDeTeste
{
    const ProgramNames programa;
    TestDatabase base;
    SqlConnection conexao{base.db()};
    TestFolder saida;
    Gerador gerador{nullptr, conexao};
    QStringList erros;

    explicit GeradorDeTeste(const QString& fixture)
    {
        base.loadFixture(fixture);
        gerador.setExercicio(QStringLiteral("2020"));
        gerador.setLocal(saida.path());
        gerador.hoje = [] { return QDate(2021, 3, 5); };
        guardaErros(gerador, erros);
    }
};
