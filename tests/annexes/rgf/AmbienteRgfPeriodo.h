#pragma once

#include "ExercicioRgf.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rreo/AnexosRreo.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "support/AnnexRequest.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>
#include <memory>

// The connections and the annex service an annex of guarantees or credit operations runs with (the
// previous exercise's database is BRUX2019.FDB beside the exercise's, when the test created it), and
// the ledger entries and annex-3 rows its tests set up.
struct AmbienteRgfPeriodo
{
    explicit AmbienteRgfPeriodo(TestDatabase& base) : conexao(base.db()), m_db(base.db())
    {
        anterior.setLocation(base.filePath("BRUX2019.FDB"));
        registraAnexosRreo(servico);
        registraAnexosRgf(servico);
    }

    template <typename Modulo>
    std::unique_ptr<Modulo> modulo(const QString& quadrimestre, const QString& semestral = "N",
                                   const OpcoesAnexo& opcoes = {}, const QString& layout = "S")
    {
        return std::make_unique<Modulo>(ledgerRequest(conexao, &anterior, &servico, opcoes, layout),
                                        typename Modulo::Periodo{quadrimestre, semestral});
    }

    // One ledger entry of unit `ug` (1 is the executive) on the last day of month `mes` of `ano`
    // (mes 0: the opening entry of 1 January, kind 1).
    void lanca(const QString& balco, int ano, int mes, double debito, double credito, const QString& codre = {},
               int ie = 10, int ug = 1)
    {
        const QDate dia = mes == 0 ? QDate(ano, 1, 1) : QDate(ano, mes, 1).addMonths(1).addDays(-1);
        ExercicioRgf::executa(m_db,
                              "INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (?, ?, ?, ?, "
                              "?, ?, ?)",
                              {ug, balco, dia, mes == 0 ? 1 : ie, QString::number(debito, 'f', 2),
                               QString::number(credito, 'f', 2), codre.isEmpty() ? QVariant() : QVariant(codre)});
    }

    // The net current revenue (line `linha`) and the deduction (the line after it) annex 3 of the
    // RREO stored for month `mes` of `ano`.
    void rcl(const QString& mes, int ano, double rcl, double deducao, int linha = 29)
    {
        for (const auto& [codigo, valor] : {std::pair{linha, rcl}, std::pair{linha + 1, deducao}})
            ExercicioRgf::executa(m_db,
                                  "INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, TOTAL) "
                                  "VALUES (?, ?, ?, 'S', 'RECEITA', ?)",
                                  {codigo, mes, QString::number(ano), valor});
    }

    // The columns of a stored line of the period (national layout) as "1.00 2.50 ...", or "-".
    QString valores(const QString& tabela, const QStringList& colunas, int codigo, const QString& quadrimestre,
                    const QString& semestral)
    {
        SqlQuery q(conexao,
                   QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ? AND QUADRIMESTRE = ? AND SEMESTRAL = ? AND "
                                  "LAYOUT_STN = 'S'")
                       .arg(colunas.join(", "), tabela),
                   {codigo, quadrimestre, semestral});
        if (!q.next())
            return "-";
        QStringList v;
        for (int i = 0; i < colunas.size(); ++i)
            v << QString::number(q.value(i).toDouble(), 'f', 2);
        return v.join(' ');
    }

    SqlConnection conexao;
    SqlConnection anterior;
    ServicoAnexos servico;

private:
    FbDatabase& m_db;
};
