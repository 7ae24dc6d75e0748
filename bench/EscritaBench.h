#pragma once

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/ListaArquivos.h"
#include "schema/DemoDatabase.h"

#include <memory>

// A court-file writer's context on the benchmark database: the demo's consolidated entity as the
// header's identity, the files written into `pasta`, for `periodo`. Change `identidade` or
// `escolhas` before the first use of ctx().
class EscritaBench
{
public:
    EscritaBench(FbDatabase& db, const QString& pasta, const PeriodoAnexo& periodo) : m_periodo(periodo)
    {
        m_ligacoes.conexao = &db;
        m_ligacoes.arquivo = &m_arquivo;
        m_ligacoes.lista = &m_lista;
        identidade.tipo = QStringLiteral("O");
        identidade.codOrgao = QStringLiteral("0001");
        identidade.nomeOrgao = DemoDatabase::clientName();
        escolhas.vLocal = pasta;
    }

    ContextoEscritor& ctx()
    {
        if (!m_ctx)
            m_ctx = std::make_unique<ContextoEscritor>(m_ligacoes, m_periodo, identidade, escolhas);
        return *m_ctx;
    }

    IdentidadeCabecalho identidade;
    EscolhasGeracao escolhas;

private:
    CourtTextFile m_arquivo;
    ListaArquivos m_lista;
    ContextoEscritor::Ligacoes m_ligacoes;
    PeriodoAnexo m_periodo;
    std::unique_ptr<ContextoEscritor> m_ctx;
};
