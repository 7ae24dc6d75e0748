#pragma once

#include "DocumentoDeTeste.h"

#include "app/XmlDataPacketStore.h"
#include "export/xml/XmlContasAnuais.h"
#include "platform/SqlConnection.h"
#include "support/ProgramNames.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDate>
#include <QStringList>

// The annual accounts of exercise 2020 run on 5 March 2021 on a fixture, into a folder of their
// own, with the stored statements in a data folder of their own. Each event is kept: "atualiza",
// "barra N" for a new maximum, "+" for a step, "barra2"; each problem as one line
// "arquiv|reg|campo|nomearq|tabela|seq|erro".
struct Contas
{
    const ProgramNames programa;
    TestDatabase base;
    SqlConnection conexao{base.db()};
    XmlDataPacketStore store{conexao};
    TestFolder saida, dados;
    XmlContasAnuais gerador{nullptr, conexao, &store, dados.path()};
    QStringList eventos;
    QStringList erros;

    explicit Contas(const QString& fixture = QStringLiteral("export/xml/fixtures/contas_anuais.sql"))
    {
        if (!fixture.isEmpty())
            base.loadFixture(fixture);
        gerador.setExercicio(QStringLiteral("2020"));
        gerador.setLocal(saida.path());
        gerador.hoje = [] { return QDate(2021, 3, 5); };
        QObject::connect(&gerador, &GeradorXml::onAtualiza, [this](bool) { eventos << QStringLiteral("atualiza"); });
        QObject::connect(&gerador, &GeradorXml::onBar1, [this](bool passo, int total) {
            eventos << (passo ? QStringLiteral("+") : QStringLiteral("barra %1").arg(total));
        });
        QObject::connect(&gerador, &GeradorXml::onBar2, [this](bool, int) { eventos << QStringLiteral("barra2"); });
        guardaErros(gerador, erros);
    }

    QString documento() const { return saida.filePath(QStringLiteral("Contas_Anuais.XML")); }

    QByteArray gera()
    {
        if (!gerador.geraContasAnuaisXml().isEmpty())
            return QByteArray();
        return le(documento());
    }
};
