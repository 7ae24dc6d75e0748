#pragma once

#include "annexes/engine/ResultadoAnexo.h"

#include <QString>
#include <QStringList>
#include <QVector>

class ExecucaoAnexos;
class QObject;
class ServicoAnexos;
class SqlConnection;

// The net current revenue (RCL) of the fiscal-management annexes 1 to 4. It is never computed
// again here: it is read from the stored rows of RREO annex 3 (ANEXO_RREO_03), and a month annex 3
// has not stored yet is computed first through the "make sure annex N is stored" service, always in
// reais (divisor 1), so that every reader of those rows reads the same unit. Each annex says how it
// reads through a Pedido built by its own factory below; the values come back in reais, for the
// annex to divide by its own divisor.
class BuscaRcl
{
public:
    // How one annex reads the RCL.
    struct Pedido
    {
        int ano = 0;
        QString layout;                           // the layout of annex 3's rows the RCL is read from
        QString linha;                            // annex 3's RCL line; must not be empty
        QString coluna = QStringLiteral("TOTAL"); // TOTAL, or MES1 .. MES12 (a chamber's typed RCL)
        QStringList meses;                        // the months read, "01" .. "12", in the annex's order
        bool sonda = true;                        // compute annex 3 for a month it has not stored
        bool deducao = false;                     // also read the line after the RCL (individual amendments)
        bool leDezembroAnterior = false;          // also read December of the previous exercise
        bool calculaDezembroAnterior = false;     // ... computing it again from that exercise's database
        bool deducaoDezembroAnterior = false;
    };
    struct Valor
    {
        double rcl = 0;
        double deducao = 0;
    };
    struct Valores
    {
        QVector<Valor> meses; // one per Pedido::meses, in their order
        Valor dezembroAnterior;
        // Read, but annex 3 holds no RCL of the previous December and that exercise's database did not
        // answer to compute it: dezembroAnterior is no amount (its 0 stands for "not computed").
        bool semDezembroAnterior = false;
    };

    // Annex 1: the reference month; a legislative chamber reads its typed RCL, column MESm of line
    // 1 on the December row, and never has annex 3 computed. The RCL of a state layout is read from
    // the national rows for "MA" and from layout "N" for layout "X". An empty line when the layout
    // and state have no RCL line.
    static Pedido anexo1(int ano, const QString& layoutStn, const QString& uf, bool camara, const QString& mes);
    // Annexes 2 and 3: the closing month of each period up to the current one (quadrimestre 1 .. 3,
    // or 1 .. 2 six-monthly) with the deduction from 2020 on, and December of the previous exercise,
    // its deduction from 2021 on. temAnoAnterior (that exercise's database answers, and the period
    // is not the exercise's last) computes the December again; otherwise it is computed only when
    // annex 3 does not hold it yet.
    static Pedido anexo2(int ano, const QString& layoutStn, const QString& uf, int quadrimestre, bool semestral,
                         bool temAnoAnterior);
    static Pedido anexo3(int ano, const QString& layoutStn, const QString& uf, int quadrimestre, bool semestral,
                         bool temAnoAnterior);
    // Annex 4: the period's closing month, with the deduction from 2020 on.
    static Pedido anexo4(int ano, const QString& layoutStn, const QString& uf, const QString& mesFim);

    // The RCL line of annex 3 each annex reads, by year, layout and state; empty for none.
    static QString linhaAnexo1(int ano, const QString& layoutStn, const QString& uf);
    static QString linhaAnexo2(int ano, const QString& layoutStn, const QString& uf);
    static QString linhaAnexos3e4(const QString& layoutStn, const QString& uf);
    // Whether the layout's court keeps an annex 3 of its own for annexes 2 to 4 to read the RCL from
    // (MA's does not: its annex 1 reads the national rows).
    static bool temAnexo3(const QString& layoutStn, const QString& uf);
    // "04", "08", "12" up to the period (four-monthly), or "06", "12" (six-monthly).
    static QStringList mesesDosPeriodos(int periodo, bool semestral);

    // On the annex's connections (the previous exercise's may be null); annex 3 is computed through
    // `servico` with the annex's deletion option, created with `owner`, in the run of annexes
    // `execucao` (the asking annex's, may be null), so that it reads the collections and movements
    // that run keeps instead of reading its months of them again.
    BuscaRcl(const ServicoAnexos& servico, SqlConnection& conexao, SqlConnection* conexaoAnterior, bool apaga,
             QObject* owner = nullptr, ExecucaoAnexos* execucao = nullptr);

    // Reads the values. When annex 3 had to be computed and was not, its outcome comes back (its
    // refusal or failure was shown to the user by annex 3's run) and `valores` is left empty;
    // otherwise JaGravado. A line annex 3 does not hold reads as 0; a previous December that cannot
    // be had is flagged (Valores::semDezembroAnterior). Database errors throw FbError.
    ResultadoAnexo busca(const Pedido& pedido, Valores& valores);

private:
    ResultadoAnexo garanteAnexo3(const Pedido& pedido, const QString& mes, bool dezembroAnterior);
    Valor le(const Pedido& pedido, const QString& mes, const QString& ano, bool deducao, bool* lida = nullptr);
    bool anteriorResponde() const;

    const ServicoAnexos& m_servico;
    SqlConnection& m_conexao;
    SqlConnection* m_conexaoAnterior;
    bool m_apaga;
    QObject* m_owner;
    ExecucaoAnexos* m_execucao;
};
