/*
 * Registers in the service a handler for RREO annex 3 that writes predictable figures into
 * ANEXO_RREO_03, so a test can tell a month computed on request from one it seeded. A request goes
 * into the list first, then is either refused or replaces the stored rows of its month, year and
 * layout. The handler keeps a pointer to this object, which must therefore stay in place and
 * outlive the annex 3 requests made through the service.
 */
#pragma once

#include "ExercicioRgf.h"
#include "annexes/engine/ServicoAnexos.h"

#include <QVector>

// Annex 3 as the lookup sees it through the service: every request is recorded; a run stores the
// RCL line (and the line after it) of its month, or fails as annex 3 would after its own message.
struct Anexo3Simulado
{
    struct Pedido
    {
        int mes = 0;
        QString layout;
        int divisor = 0;
        bool apaga = false;
        QString anoReferencia;
        bool recalcula = false;
        ExecucaoAnexos* execucao = nullptr;
    };

    Anexo3Simulado(ServicoAnexos& servico, FbDatabase& db, int ano, int linha = 29)
        : m_db(db), m_ano(ano), m_linha(linha)
    {
        servico.registra(Anexo::RreoAnexo3, [this](const PedidoAnexo& p) {
            pedidos.append({p.periodo.mes, p.layoutStn, p.opcoes.divisor, p.opcoes.apaga, p.anoReferencia, p.recalcula,
                            p.execucao});
            if (falha)
                return ResultadoAnexo::recusado("A base de 2019 não foi encontrada.");
            const QString mes = QStringLiteral("%1").arg(p.periodo.mes, 2, 10, QLatin1Char('0'));
            // A request without a reference year belongs to the exercise; the previous December
            // brings its own, such as 2019.
            const QString ano = p.anoReferencia.isEmpty() ? QString::number(m_ano) : p.anoReferencia;
            // Without this a month computed again would have two RCL rows; the typed transfer rows
            // stay.
            ExercicioRgf::executa(m_db,
                                  "DELETE FROM ANEXO_RREO_03 WHERE MES = ? AND ANO = ? AND LAYOUT_STN = ? AND "
                                  "TIPO_RELATORIO NOT IN ('TRANSF', 'TRANSF_BANCADA')",
                                  {mes, ano, p.layoutStn});
            // Month 8 stores 8000 here and 80 on the next line.
            ExercicioRgf::executa(m_db,
                                  "INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, TOTAL) "
                                  "VALUES (?, ?, ?, ?, 'RECEITA', ?)",
                                  {m_linha, mes, ano, p.layoutStn, 1000.0 * p.periodo.mes});
            ExercicioRgf::executa(m_db,
                                  "INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, TOTAL) "
                                  "VALUES (?, ?, ?, ?, 'RECEITA', ?)",
                                  {m_linha + 1, mes, ano, p.layoutStn, 10.0 * p.periodo.mes});
            return ResultadoAnexo::gravado();
        });
    }

    QVector<Pedido> pedidos;
    bool falha = false;

private:
    FbDatabase& m_db;
    int m_ano;
    int m_linha;
};
