// Every figure a resolution 012/2016 statement restates, on each exercise of the demo, against its
// source: the ledger (CONDIA_JUV), an annex, or the document it copies. The sources are read here,
// by their own statements or annex modules, never through the statement's code; a statement that is
// meant to show something else (another date, another scope) says so in its row.
#include "annexes/rreo/RreoAnexo12.h"
#include "annexes/rreo/RreoAnexo4.h"
#include "annexes/rreo/RreoAnexo7.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "statements/M23.h"
#include "statements/Modelo06.h"
#include "statements/Modelo20_012_2016.h"
#include "statements/Modelo21.h"
#include "statements/Modelo22_012_2016.h"
#include "statements/PacotesDemonstrativos.h"
#include "statements/Quadro03.h"
#include "statements/Quadro06_012_2016.h"
#include "statements/Quadro4.h"
#include "statements/Quadro5.h"
#include "statements/Quadro7.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace {

namespace PD = PacotesDemonstrativos;
using PD::Pacote;

constexpr int kPrimeiro = 2019;
constexpr int kUltimo = 2022;

// One figure of a statement beside the same figure of its source.
struct Par
{
    QString oQue;
    double demonstrativo;
    double fonte;
};
using Pares = QList<Par>;

// A column of a dataset summed over its rows (those `filtro` accepts).
double somaDe(
    ClientDataSet& cds, const QString& campo,
    const std::function<bool(ClientDataSet&)>& filtro = [](ClientDataSet&) { return true; })
{
    double s = 0;
    for (cds.first(); !cds.eof(); cds.next())
        if (filtro(cds))
            s += cds.field(campo).asFloat();
    return s;
}

} // namespace

class TestFontesDosDemonstrativos : public QObject
{
    Q_OBJECT

private:
    std::map<int, std::unique_ptr<TestDatabase>> m_bases;
    std::set<std::pair<int, QString>> m_anexos;
    RecordingDialogSeam m_seam;

    TestDatabase& base(int ano) { return *m_bases.at(ano); }
    SqlConnection& conexao(int ano) { return base(ano).connection(); }
    double escalar(int ano, const QString& sql, const QVariantList& valores = {})
    {
        return base(ano).scalar(sql, valores).toDouble();
    }

    // The annex of the sixth bimester, computed once per exercise.
    void anexo(int ano, const QString& qual)
    {
        if (!m_anexos.insert({ano, qual}).second)
            return;
        PedidoAnexo pedido = annexRequest(conexao(ano), QDate(ano, 1, 1), QDate(ano, 12, 31), 6);
        bool ok = false;
        if (qual == QLatin1String("7")) {
            ok = RreoAnexo7(pedido).executa(false, false).ok();
        } else if (qual == QLatin1String("8")) {
            ok = RreoAnexo8(pedido).executa(false, false).ok();
        } else if (qual == QLatin1String("12")) {
            ok = RreoAnexo12(pedido).executa(false, false).ok();
        } else if (qual == QLatin1String("4")) {
            // Up to 2020 the annex reads the previous exercise's database.
            pedido.conexaoAnterior = ano < 2021 ? &conexao(ano - 1) : nullptr;
            ok = RreoAnexo4(pedido).executa(false, false).ok();
        }
        QVERIFY2(ok, qPrintable(QStringLiteral("anexo %1 de %2").arg(qual).arg(ano)));
    }

    // A stored statement packet of the exercise.
    void pacote(int ano, const QString& nome, ClientDataSet& cds)
    {
        DataPacket::read(cds,
                         base(ano)
                             .scalar(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?"), {nome})
                             .toByteArray());
    }
    void pacote(int ano, Pacote p, ClientDataSet& cds)
    {
        pacote(ano, PD::nomeArquivo(p, QString::number(ano)).toUpper(), cds);
    }
    bool guardado(int ano, Pacote p)
    {
        return base(ano)
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = ?"),
                           {PD::nomeArquivo(p, QString::number(ano)).toUpper()})
                   .toInt() > 0;
    }
    // The sum of the amounts of one record type of an annual-accounts statement, of the consolidated
    // entity, in the exercise ("1") or in the one before ("2"); or one of its fields.
    double demonstracao(int ano, const QString& nome, const QString& tipo, const char* exercicio = "1",
                        const QString& campo = QString())
    {
        ClientDataSet cds;
        pacote(ano, nome, cds);
        double s = 0;
        for (cds.first(); !cds.eof(); cds.next()) {
            if (cds.field(QStringLiteral("ENTIDADE")).asString() != QLatin1String("0") ||
                cds.field(QStringLiteral("EXERCICIO")).asString() != QLatin1String(exercicio) ||
                (!tipo.isEmpty() && cds.field(QStringLiteral("TIPO_REGISTRO")).asString() != tipo))
                continue;
            if (!campo.isEmpty())
                return cds.field(campo).asFloat();
            for (int i = 3; i < cds.fieldCount(); ++i)
                s += cds.fieldAt(i).asFloat();
        }
        return s;
    }

    // The ledger's accounts beginning with `conta` (values bound), over the entries of the year's
    // movements ("movimento"), of the opening ("abertura") or all of them: debits less credits.
    double razao(int ano, const QString& conta, const char* entradas, const QString& mais = QString(),
                 const QVariantList& valores = {})
    {
        const QString ie = QLatin1String(entradas) == QLatin1String("movimento")
                               ? QStringLiteral(" AND IE > 3 AND IE <= 32")
                           : QLatin1String(entradas) == QLatin1String("abertura") ? QStringLiteral(" AND IE <= 3")
                                                                                  : QString();
        return escalar(ano,
                       QStringLiteral("SELECT COALESCE(SUM(DEBIT - CREDI), 0) FROM CONDIA_JUV WHERE BALCO STARTING "
                                      "WITH ?") +
                           ie + mais,
                       QVariantList{conta} + valores);
    }
    // Credits or debits alone of the year's movements.
    double razaoLado(int ano, const QString& conta, bool credito, const QString& mais = QString(),
                     const QVariantList& valores = {})
    {
        return escalar(ano,
                       QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM CONDIA_JUV WHERE BALCO STARTING WITH ? AND "
                                      "IE > 3 AND IE <= 32")
                               .arg(credito ? QStringLiteral("CREDI") : QStringLiteral("DEBIT")) +
                           mais,
                       QVariantList{conta} + valores);
    }
    // What the budget's records of the expense categories beginning with `catec` reached in the
    // ledger's execution accounts: committed (what was committed, liquidated or paid), liquidated
    // (liquidated or paid) or paid.
    double execucao(int ano, const QString& catec, const QString& etapa)
    {
        const QString contas = etapa == QLatin1String("empenhado")
                                   ? QStringLiteral("'622130100', '622130300', '622130400'")
                               : etapa == QLatin1String("liquidado") ? QStringLiteral("'622130300', '622130400'")
                                                                     : QStringLiteral("'622130400'");
        return escalar(ano,
                       QStringLiteral("SELECT COALESCE(SUM(CREDI - DEBIT), 0) FROM CONDIA_JUV WHERE BALCO IN (%1) "
                                      "AND CATEC STARTING WITH ?")
                           .arg(contas),
                       {catec});
    }
    // RREO annex 7's total line (III) of the exercise: `colunas` summed.
    double anexo7(int ano, const QStringList& colunas)
    {
        anexo(ano, QStringLiteral("7"));
        return escalar(ano,
                       QStringLiteral("SELECT %1 FROM ANEXO_RREO_07 WHERE BIMESTRE = '6' AND TIPO_MODALIDADE = 'SOMA' "
                                      "AND TRIM(DESCRICAO) STARTING WITH 'TOTAL (III)'")
                           .arg(colunas.join(QLatin1String(" + "))));
    }

    Pares quadro03(int ano);
    Pares quadro4Restos(int ano);
    Pares quadro4Extra(int ano);
    Pares quadro5(int ano);
    Pares quadro6(int ano);
    Pares anexo8Guardado(int ano);
    Pares quadro7(int ano);
    Pares quadro8(int ano);
    Pares quadro9(int ano);
    Pares anexo19(int ano);
    Pares modelo06(int ano);
    Pares modelo20(int ano);
    Pares modelo21(int ano);
    Pares modelo22(int ano);
    Pares modelo23(int ano);
    Pares notas(int ano);

private slots:
    void initTestCase();
    void demonstrativo_data();
    void demonstrativo();
};

void TestFontesDosDemonstrativos::initTestCase()
{
    // The exercise before the first as well: annex 4 up to 2020 reads it, and the first exercise's
    // openings are its closings.
    for (int ano = kPrimeiro - 1; ano <= kUltimo; ++ano) {
        m_bases[ano] = std::make_unique<TestDatabase>(QStringLiteral("BRUX%1.FDB").arg(ano));
        m_bases[ano]->seedDemo(ano, {1, 1.0});
    }
}

// The statements and what each restates, every exercise unless its comment names the ones left out.
// Restating no figure of an annex or of the ledger: Modelo 05 (the bank accounts and their sources),
// Modelo 07 (the movements of the properties the real-estate register holds: the demo's holds three,
// not the whole of the ledger's 1232), Quadros 11 to 13 (bids, minutes and contracts, with their
// commitments' own execution) and the units of measure.
void TestFontesDosDemonstrativos::demonstrativo_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("demonstrativo");
    const QStringList demonstrativos = {
        // The bank accounts at 31 December = the balance sheet's cash and investments.
        QStringLiteral("Quadro 03"),
        // The unpaid commitments: the opening, payments and cancellations = RREO annex 7 of the
        // year; the closing and the year's inscriptions = annex 7 of the next (not for the last
        // exercise, whose next the demo does not have).
        QStringLiteral("Quadro 4 restos"),
        // Advances, other values, deposits and other obligations = the ledger, deposits = the floating
        // debt's consignations (Anexo 17); each opening = the previous exercise's closing.
        QStringLiteral("Quadro 4 extra"),
        // Decrees = Modelo 22, decree by decree and source by source; the budget's movement = the
        // ledger's appropriation accounts.
        QStringLiteral("Quadro 5"),
        // Education = RREO annex 8.
        QStringLiteral("Quadro 6"),
        // The annex 8 packet the demo stores from what it booked, which Quadro 6 reads = RREO annex 8,
        // line by line.
        QStringLiteral("Anexo 8 guardado"),
        // Health = RREO annex 12: the same base of taxes and transfers and the same spending on health
        // of every source; the amount applied and the percentage differ by the measure named in its
        // comparison.
        QStringLiteral("Quadro 7"),
        // The own scheme = the fund's revenue, the municipality's employer contributions in the ledger,
        // the fund's cover of the shortfall in the ledger and, from 2021, in annex 4 (up to 2020 the
        // annex tells the plans apart by the entity's, and the demo's fund is one entity of the pension
        // plan); no pension debt to the fund, none in the ledger.
        QStringLiteral("Quadro 8"),
        // The general scheme = the contributions withheld, no employer contribution (none in the
        // ledger) and the ledger's instalment plan, continued from the previous exercise.
        QStringLiteral("Quadro 9"),
        // Changes in equity = the balance sheet's equity (both exercises) and the patrimonial
        // variations' result.
        QStringLiteral("Anexo 19"),
        // The movable goods' inventory = the ledger's commitments of equipment and permanent material.
        QStringLiteral("Modelo 06"),
        // The programmes' authorised appropriation = the ledger's; their liquidated expense = the
        // ledger's budget execution and, the statement's scope, every liquidation up to 31 December of
        // the carried commitments' records.
        QStringLiteral("Modelo 20"),
        // The chamber's twelfths = the transfers the chamber's ledger received.
        QStringLiteral("Modelo 21"),
        // The decrees' credits by source = the ledger's appropriation accounts.
        QStringLiteral("Modelo 22"),
        // Unpaid commitments inscribed, paid and cancelled = RREO annex 7 (inscribed: the next
        // exercise's, not for the last).
        QStringLiteral("Modelo 23"),
        // The explanatory notes' figures = the statements they explain.
        QStringLiteral("Notas explicativas"),
    };
    for (int ano = kPrimeiro; ano <= kUltimo; ++ano)
        for (const QString& d : demonstrativos)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(ano).arg(d))) << ano << d;
}

void TestFontesDosDemonstrativos::demonstrativo()
{
    QFETCH(int, ano);
    QFETCH(QString, demonstrativo);
    const std::map<QString, Pares (TestFontesDosDemonstrativos::*)(int)> comparacoes = {
        {QStringLiteral("Quadro 03"), &TestFontesDosDemonstrativos::quadro03},
        {QStringLiteral("Quadro 4 restos"), &TestFontesDosDemonstrativos::quadro4Restos},
        {QStringLiteral("Quadro 4 extra"), &TestFontesDosDemonstrativos::quadro4Extra},
        {QStringLiteral("Quadro 5"), &TestFontesDosDemonstrativos::quadro5},
        {QStringLiteral("Quadro 6"), &TestFontesDosDemonstrativos::quadro6},
        {QStringLiteral("Anexo 8 guardado"), &TestFontesDosDemonstrativos::anexo8Guardado},
        {QStringLiteral("Quadro 7"), &TestFontesDosDemonstrativos::quadro7},
        {QStringLiteral("Quadro 8"), &TestFontesDosDemonstrativos::quadro8},
        {QStringLiteral("Quadro 9"), &TestFontesDosDemonstrativos::quadro9},
        {QStringLiteral("Anexo 19"), &TestFontesDosDemonstrativos::anexo19},
        {QStringLiteral("Modelo 06"), &TestFontesDosDemonstrativos::modelo06},
        {QStringLiteral("Modelo 20"), &TestFontesDosDemonstrativos::modelo20},
        {QStringLiteral("Modelo 21"), &TestFontesDosDemonstrativos::modelo21},
        {QStringLiteral("Modelo 22"), &TestFontesDosDemonstrativos::modelo22},
        {QStringLiteral("Modelo 23"), &TestFontesDosDemonstrativos::modelo23},
        {QStringLiteral("Notas explicativas"), &TestFontesDosDemonstrativos::notas},
    };
    const Pares pares = (this->*comparacoes.at(demonstrativo))(ano);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!pares.isEmpty());
    QStringList diferentes;
    bool algumValor = false;
    for (const Par& p : pares) {
        algumValor = algumValor || qAbs(p.fonte) >= 0.005;
        if (qAbs(p.demonstrativo - p.fonte) >= 0.005)
            diferentes << QStringLiteral("%1: %2 na fonte %3")
                              .arg(p.oQue)
                              .arg(p.demonstrativo, 0, 'f', 2)
                              .arg(p.fonte, 0, 'f', 2);
    }
    QVERIFY2(diferentes.isEmpty(), qPrintable(diferentes.join(QLatin1Char('\n'))));
    // Some figure of the statement is not zero: a statement of nothing agrees with anything.
    QVERIFY(algumValor);
    QCOMPARE(m_seam.messageTexts(), QStringList());
}

Pares TestFontesDosDemonstrativos::quadro03(int ano)
{
    LayoutViewer viewer;
    Quadro03 q;
    q.m_conexao = &conexao(ano);
    q.m_exercicio = QString::number(ano);
    q.imprimir();
    return {{QStringLiteral("contas-correntes"), somaDe(q.m_cdsRel, QStringLiteral("DISPONIVEL")),
             demonstracao(ano, QStringLiteral("BP_ANEXO14_AC.XML"), QString(), "1",
                          QStringLiteral("ValorACCaixaEquivalentesCaixa"))},
            {QStringLiteral("aplicações"), somaDe(q.m_cdsRel, QStringLiteral("APLICACAO")),
             demonstracao(ano, QStringLiteral("BP_ANEXO14_AC.XML"), QString(), "1",
                          QStringLiteral("ValorACInvestAplicTempCurtoP"))}};
}

Pares TestFontesDosDemonstrativos::quadro4Restos(int ano)
{
    LayoutViewer viewer;
    Quadro4 q(conexao(ano));
    q.imprimir();
    ClientDataSet& r = q.m_cdsRPagar;
    const auto doAno = [ano](ClientDataSet& c) { return c.field(QStringLiteral("ANO")).asInteger() == ano; };
    Pares p = {
        {QStringLiteral("saldo anterior"), somaDe(r, QStringLiteral("INICIAL")),
         anexo7(ano, {QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES"), QStringLiteral("RESTOS_PROC_ANO_ANTERIOR"),
                      QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES"), QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR")})},
        {QStringLiteral("baixas"), somaDe(r, QStringLiteral("BAIXA")),
         anexo7(ano, {QStringLiteral("RESTOS_PROC_PAGOS"), QStringLiteral("RESTOS_PROC_CANCELADOS"),
                      QStringLiteral("RESTOS_NPROC_PAGOS"), QStringLiteral("RESTOS_NPROC_CANCELADOS")})},
    };
    if (ano < kUltimo) {
        p << Par{QStringLiteral("saldo para o exercício seguinte"), somaDe(r, QStringLiteral("ATUAL")),
                 anexo7(ano + 1,
                        {QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES"), QStringLiteral("RESTOS_PROC_ANO_ANTERIOR"),
                         QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES"), QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR")})}
          << Par{QStringLiteral("inscrição do exercício"), somaDe(r, QStringLiteral("INCRICAO"), doAno),
                 anexo7(ano + 1,
                        {QStringLiteral("RESTOS_PROC_ANO_ANTERIOR"), QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR")})};
    }
    return p;
}

Pares TestFontesDosDemonstrativos::quadro4Extra(int ano)
{
    LayoutViewer viewer;
    Quadro4 q(conexao(ano));
    q.imprimir();
    Pares p;
    const struct
    {
        const char* conta;
        ClientDataSet* cds;
        int lado; // 1: an asset's increases are debits; -1: a liability's are credits
    } blocos[] = {{"1131", &q.m_cdsAdiantamento, 1},
                  {"1138", &q.m_cdsOValores, 1},
                  {"2188", &q.m_cdsDepositos, -1},
                  {"2189", &q.m_cdsOObrigacoes, -1}};
    for (const auto& b : blocos) {
        const QString conta = QLatin1String(b.conta);
        const double abertura = b.lado * razao(ano, conta, "abertura");
        const double acrescimos = razaoLado(ano, conta, b.lado < 0);
        const double baixas = razaoLado(ano, conta, b.lado > 0);
        p << Par{conta + QStringLiteral(" saldo anterior"), somaDe(*b.cds, QStringLiteral("INICIAL")), abertura}
          << Par{conta + QStringLiteral(" inscrição"), somaDe(*b.cds, QStringLiteral("INCRICAO")), acrescimos}
          << Par{conta + QStringLiteral(" baixa"), somaDe(*b.cds, QStringLiteral("BAIXA")), baixas}
          << Par{conta + QStringLiteral(" saldo"), somaDe(*b.cds, QStringLiteral("ATUAL")),
                 abertura + acrescimos - baixas};
        if (ano > kPrimeiro) {
            LayoutViewer outro;
            Quadro4 anterior(conexao(ano - 1));
            anterior.imprimir();
            ClientDataSet* cds =
                b.lado > 0 ? (conta == QLatin1String("1131") ? &anterior.m_cdsAdiantamento : &anterior.m_cdsOValores)
                           : (conta == QLatin1String("2188") ? &anterior.m_cdsDepositos : &anterior.m_cdsOObrigacoes);
            p << Par{conta + QStringLiteral(" saldo anterior = saldo do exercício anterior"),
                     somaDe(*b.cds, QStringLiteral("INICIAL")), somaDe(*cds, QStringLiteral("ATUAL"))};
        }
    }
    // The floating debt's consignations restate the same deposits.
    ClientDataSet divida;
    pacote(ano, QStringLiteral("BDF_ANEXO17.XML"), divida);
    const auto consignacoes = [](ClientDataSet& c) {
        return c.field(QStringLiteral("BALCO")).asString().startsWith(QLatin1String("2188"));
    };
    p << Par{QStringLiteral("depósitos = consignações do Anexo 17, saldo"),
             somaDe(q.m_cdsDepositos, QStringLiteral("ATUAL")), somaDe(divida, QStringLiteral("SALDO"), consignacoes)};
    return p;
}

Pares TestFontesDosDemonstrativos::quadro5(int ano)
{
    LayoutViewer viewer;
    Quadro5 q;
    q.m_conexao = &conexao(ano);
    q.imprimir();
    // Modelo 22's credits of each decree by source, under the decree's number.
    LayoutViewer outro;
    Modelo22_012_2016 m;
    m.m_conexao = &conexao(ano);
    m.imprimir();
    std::map<std::pair<int, QString>, double> modelo;
    for (m.m_cdsRel.first(); !m.m_cdsRel.eof(); m.m_cdsRel.next())
        if (m.m_cdsRel.field(QStringLiteral("VALOR")).asFloat() > 0)
            modelo[{m.m_cdsRel.field(QStringLiteral("DECRETO")).asInteger(),
                    m.m_cdsRel.field(QStringLiteral("ORIGEM")).asString().trimmed()}] +=
                m.m_cdsRel.field(QStringLiteral("VALOR")).asFloat();
    const struct
    {
        const char* campo;
        const char* origem;
    } fontes[] = {{"ANULACAO", "Anulação Total ou Parcial"},
                  {"EXCESSO", "Excesso de Arrecadação"},
                  {"SUPERAVIT", "Superávit Financeiro"},
                  {"OPERACAO", "Operação de Crédito"}};
    Pares p;
    for (ClientDataSet* bloco : {&q.m_cdsQuadro5A, &q.m_cdsQuadro5B})
        for (bloco->first(); !bloco->eof(); bloco->next()) {
            const int decreto = bloco->field(QStringLiteral("DECRETO")).asInteger();
            for (const auto& f : fontes) {
                const auto chave = std::make_pair(decreto, QString::fromUtf8(f.origem));
                const double v = bloco->field(QLatin1String(f.campo)).asFloat();
                if (v != 0 || modelo.count(chave))
                    p << Par{QStringLiteral("decreto nº %1, %2").arg(decreto).arg(QString::fromUtf8(f.origem)), v,
                             modelo.count(chave) ? modelo.at(chave) : 0.0};
            }
        }
    // Every decree of Modelo 22 is one of Quadro 5's.
    double quadro = 0;
    double doModelo = 0;
    for (ClientDataSet* bloco : {&q.m_cdsQuadro5A, &q.m_cdsQuadro5B})
        for (const auto& f : fontes)
            quadro += somaDe(*bloco, QLatin1String(f.campo));
    for (const auto& [chave, v] : modelo)
        doModelo += v;
    p << Par{QStringLiteral("créditos dos decretos"), quadro, doModelo};
    // Block C: the initial budget, the credits and the annulments in the ledger.
    p << Par{QStringLiteral("orçamento inicial"), q.m_varItem[0].toDouble(), razao(ano, QStringLiteral("522110"), "")}
      << Par{QStringLiteral("créditos adicionais"), q.m_varItem[1].toDouble(),
             razao(ano, QStringLiteral("52212"), "") + razao(ano, QStringLiteral("52213"), "")}
      << Par{QStringLiteral("anulações"), q.m_varItem[5].toDouble(), razao(ano, QStringLiteral("52219"), "")};
    return p;
}

Pares TestFontesDosDemonstrativos::quadro6(int ano)
{
    anexo(ano, QStringLiteral("8"));
    LayoutViewer viewer;
    XmlDataPacketStore store(conexao(ano));
    Quadro06_012_2016 q(conexao(ano), store, base(ano).folder().path() + QLatin1Char('/'));
    q.imprimir();
    const auto blocoD = [&](int r) { return Quadro06_012_2016::valor(q.m_cdsBlocoD, r).toDouble(); };
    const auto linha = [&](const QString& inicio, const char* coluna) {
        return escalar(ano,
                       QStringLiteral("SELECT FIRST 1 %1 FROM ANEXO_RREO_08 WHERE BIMESTRE = '6' AND TRIM(DESCRICAO) "
                                      "STARTING WITH ? ORDER BY CODIGO")
                           .arg(QLatin1String(coluna)),
                       {inicio});
    };
    const bool de2021 = ano >= 2021;
    const QString limite = de2021 ? QStringLiteral("32. TOTAL DAS DESPESAS PARA FINS DE LIMITE")
                                  : QStringLiteral("36- TOTAL DAS DESPESAS PARA FINS DE LIMITE");
    const QString percentual = de2021 ? QStringLiteral("33. APLICAÇÃO EM MDE SOBRE A RECEITA")
                                      : QStringLiteral("37- PERCENTUAL DE APLICAÇÃO EM MDE");
    const QString fundeb = de2021 ? QStringLiteral("7 - RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB")
                                  : QStringLiteral("12- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB");
    const double ganho = linha(fundeb, "ACUMULADA");
    // The same tax revenue, the same expense for the limit (the stages counted once, the fund's gain
    // and the unpaid commitments without cash deducted), the same percentage (the annex gives it to two
    // places, the statement keeps four) and the fund's gain among the deductions.
    return {{QStringLiteral("receita de impostos"), blocoD(23),
             linha(QStringLiteral("3- TOTAL DA RECEITA DE IMPOSTOS"), "ACUMULADA")},
            {QStringLiteral("despesas para fins de limite"), blocoD(22), linha(limite, "VALOR")},
            {QStringLiteral("percentual aplicado"), std::round(blocoD(24) * 100) / 100,
             linha(percentual, de2021 ? "PERC1" : "VALOR")},
            {QStringLiteral("resultado líquido do FUNDEB"), blocoD(14), ganho},
            {QStringLiteral("deduções, o resultado do FUNDEB entre elas"), std::min(blocoD(12), ganho), ganho}};
}

Pares TestFontesDosDemonstrativos::anexo8Guardado(int ano)
{
    anexo(ano, QStringLiteral("8"));
    // Each packet line and the annex lines it sums: A the collected revenue (ACUMULADA), E the expense
    // committed in the year (DEMP_ACUMULADA, the sixth bimester's executed expense), V the line's VALOR.
    struct Linha
    {
        int linha;
        const char* parcelas;
    };
    static const Linha kAte2020[] = {
        {3, "3A"},       {4, "4A"},       {9, "6A"},   {10, "7A"},  {15, "9A"},  {16, "10A"}, {21, "11A"}, {33, "13A"},
        {36, "17A"},     {37, "18A"},     {38, "19A"}, {39, "20A"}, {40, "21A"}, {52, "38A"}, {54, "38A"}, {55, "39A"},
        {61, "45A"},     {62, "46A"},     {63, "47A"}, {64, "48A"}, {68, "50E"}, {69, "51E"}, {70, "52E"}, {82, "70E"},
        {83, "72E+75E"}, {84, "73E+76E"}, {85, "77E"}, {86, "78E"}, {87, "79E"}, {98, "89V"}, {99, "90V"},
    };
    static const Linha kDesde2021[] = {
        {3, "2A"},           {9, "3A"},       {15, "4A"},          {21, "5A"},          {33, "7A"},      {36, "10A"},
        {38, "11A"},         {39, "12A"},     {40, "13A"},         {52, "17A"},         {54, "17A"},     {61, "19A"},
        {62, "21A"},         {63, "24A+27A"}, {64, "22A+25A+28A"}, {68, "34E"},         {69, "35E"},     {70, "38E"},
        {82, "35E+40E+58E"}, {83, "35E+40E"}, {84, "58E"},         {85, "38E+43E+61E"}, {86, "38E+43E"}, {87, "61E"},
        {91, "63V-44E-62E"}, {98, "65V+66V"}, {99, "67V"},
    };
    const auto daLinha = [&](int codigo, QChar coluna) {
        const char* nome = coluna == 'A' ? "ACUMULADA" : coluna == 'E' ? "DEMP_ACUMULADA" : "VALOR";
        return escalar(
            ano,
            QStringLiteral("SELECT %1 FROM ANEXO_RREO_08 WHERE BIMESTRE = '6' AND CODIGO = ?").arg(QLatin1String(nome)),
            {codigo});
    };
    ClientDataSet guardado;
    pacote(ano, QStringLiteral("RREO_ANEXO08.XML"), guardado);
    Pares p;
    const bool de2021 = ano >= 2021;
    const int n = de2021 ? int(std::size(kDesde2021)) : int(std::size(kAte2020));
    for (int i = 0; i < n; ++i) {
        const Linha& l = de2021 ? kDesde2021[i] : kAte2020[i];
        double fonte = 0;
        static const QRegularExpression parcela(QStringLiteral("([+-]?)(\\d+)([AEV])"));
        for (auto m = parcela.globalMatch(QLatin1String(l.parcelas)); m.hasNext();) {
            const QRegularExpressionMatch x = m.next();
            fonte +=
                (x.captured(1) == QLatin1String("-") ? -1 : 1) * daLinha(x.captured(2).toInt(), x.captured(3).at(0));
        }
        // A line missing from the packet shows as a difference of its own.
        const bool existe = guardado.locate(QStringLiteral("LINHA_YK"), l.linha);
        p << Par{
            QStringLiteral("linha %1 (%2)%3").arg(l.linha).arg(QLatin1String(l.parcelas), existe ? "" : " ausente"),
            existe ? guardado.field(QStringLiteral("ACUMULADO")).asFloat() : fonte + 1, fonte};
    }
    // No line the annex does not have.
    if (guardado.recordCount() != n)
        p << Par{QStringLiteral("linhas do pacote"), double(guardado.recordCount()), double(n)};
    return p;
}

Pares TestFontesDosDemonstrativos::quadro7(int ano)
{
    anexo(ano, QStringLiteral("12"));
    // Annex 12's lines of the base of taxes and transfers and of the spending on health of every
    // source, committed in the exercise.
    const int linhaBase = ano < 2020 ? 19 : 21;
    const int linhaSaude = ano < 2020 ? 37 : 106;
    const auto anexo12 = [&](int codigo, const char* coluna) {
        return escalar(ano,
                       QStringLiteral("SELECT %1 FROM ANEXO_RREO_12 WHERE BIMESTRE = '6' AND LAYOUT_STN = 'S' "
                                      "AND CODIGO = ?")
                           .arg(QLatin1String(coluna)),
                       {codigo});
    };
    const double receita = anexo12(linhaBase, "ACUMULADA");
    const double saude = anexo12(linhaSaude, "DEMP_ACUMULADA");
    XmlDataPacketStore store(conexao(ano));
    const Quadro7::Resultado q = Quadro7(conexao(ano), store, base(ano).folder().path() + QLatin1Char('/')).calcula();
    const auto item = [&](int n) { return q.blocoB.at(n - 1).valor.toDouble(); };
    // What the statement counts apart from the annex: it adds the earlier years' unpaid commitments
    // liquidated in the exercise (item 2) and deducts its items 3 to 9, where the annex deducts what it
    // does not compute; the amount applied and the percentage follow from the annex's spending so.
    double aplicado = saude + item(2);
    for (int n = 3; n <= 9; ++n)
        aplicado -= item(n);
    return {{QStringLiteral("base de impostos e transferências (I)"), q.impostosTotal.toDouble(), receita},
            {QStringLiteral("despesa com saúde de todas as fontes"), item(1), saude},
            {QStringLiteral("aplicado: a despesa do anexo, mais o item 2, menos os itens 3 a 9"), q.item10.toDouble(),
             aplicado},
            {QStringLiteral("percentual aplicado"), std::round(q.item11.toDouble() * 100) / 100,
             std::round(10000 * aplicado / receita) / 100}};
}

Pares TestFontesDosDemonstrativos::quadro8(int ano)
{
    // The fund's servants' contributions: the revenue realised under the year's codes of them.
    const QString servidores = ano >= 2022 ? QStringLiteral("121501") : QStringLiteral("121801");
    const double arrecadado = -razao(ano, QStringLiteral("621200000"), "movimento",
                                     QStringLiteral(" AND UG = 3 AND CODRE STARTING WITH ?"), {servidores});
    ClientDataSet a, b, c, e;
    pacote(ano, Pacote::Quadro8A, a);
    pacote(ano, Pacote::Quadro8B, b);
    pacote(ano, Pacote::Quadro8C, c);
    pacote(ano, Pacote::Quadro8E, e);
    const auto patronal = [&](const char* campo) {
        return somaDe(b, QLatin1String(campo)) + somaDe(c, QLatin1String(campo));
    };
    anexo(ano, QStringLiteral("4"));
    const double cobertura =
        escalar(ano, QStringLiteral("SELECT SUM(ACUMULADA) FROM ANEXO_RREO_04 WHERE BIMESTRE = '6' AND ANO IS NULL "
                                    "AND TRIM(DESCRICAO) STARTING WITH 'Recursos para Cobertura de Insufici'"));
    Pares p = {
        {QStringLiteral("A retida"), somaDe(a, QStringLiteral("RETIDA")), arrecadado},
        {QStringLiteral("A contabilizada"), somaDe(a, QStringLiteral("CONTABILIZADA")), arrecadado},
        {QStringLiteral("A recolhida"), somaDe(a, QStringLiteral("RECOLHIDA")), arrecadado},
        {QStringLiteral("B + C devida"), patronal("DEVIDA"), execucao(ano, QStringLiteral("3.1.91.13"), "empenhado")},
        {QStringLiteral("B + C contabilizada"), patronal("CONTABILIZADA"),
         execucao(ano, QStringLiteral("3.1.91.13"), "liquidado")},
        {QStringLiteral("B + C recolhida"), patronal("RECOLHIDA"), execucao(ano, QStringLiteral("3.1.91.13"), "pago")},
        {QStringLiteral("D parcelamentos"), guardado(ano, Pacote::Quadro8D) ? 1.0 : 0.0, 0.0},
        {QStringLiteral("E cobertura = razão"), somaDe(e, QStringLiteral("VALOR")),
         -razao(ano, QStringLiteral("451320101"), "movimento", QStringLiteral(" AND UG = 3"))},
    };
    // Annex 4 tells the plans apart by the fund's sources from 2021; up to 2020 by the entity's plan, and
    // the demo's fund is one entity of the pension plan, so its financial plan's cover reads 0 there.
    if (ano >= 2021)
        p << Par{QStringLiteral("E cobertura = anexo 4"), somaDe(e, QStringLiteral("VALOR")), cobertura};
    return p;
}

Pares TestFontesDosDemonstrativos::quadro9(int ano)
{
    ClientDataSet a, b, c, c2;
    pacote(ano, Pacote::Quadro9A, a);
    pacote(ano, Pacote::Quadro9B, b);
    pacote(ano, Pacote::Quadro9C, c);
    pacote(ano, Pacote::Quadro9C2, c2);
    // The general scheme's contributions withheld from the payments: the extra-budget revenue of
    // that withholding.
    const double retido =
        escalar(ano, QStringLiteral("SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = "
                                    "R.FICHA WHERE D.EXTRA = 'S' AND D.CODRE STARTING WITH '2188.13'"));
    Pares p = {
        {QStringLiteral("A retida"), somaDe(a, QStringLiteral("RETIDA")), retido},
        {QStringLiteral("A contabilizada"), somaDe(a, QStringLiteral("CONTABILIZADA")), retido},
        {QStringLiteral("B devida"), somaDe(b, QStringLiteral("DEVIDA")),
         execucao(ano, QStringLiteral("3.1.90.13"), "empenhado")},
        {QStringLiteral("C parcelas pagas"), somaDe(c2, QStringLiteral("VALOR")),
         razaoLado(ano, QStringLiteral("221430101"), false)},
        {QStringLiteral("C saldo da dívida"),
         c2.recordCount() ? (c2.last(), c2.field(QStringLiteral("SALDO")).asFloat()) : 0.0,
         -razao(ano, QStringLiteral("221430101"), "")},
    };
    c2.first();
    p << Par{QStringLiteral("C saldo anterior"),
             c2.field(QStringLiteral("SALDO")).asFloat() + c2.field(QStringLiteral("VALOR")).asFloat(),
             -razao(ano, QStringLiteral("221430101"), "abertura")};
    if (ano > kPrimeiro) {
        // The same agreement, its instalments numbered on from the previous exercise's.
        ClientDataSet antes, antes2;
        pacote(ano - 1, Pacote::Quadro9C, antes);
        pacote(ano - 1, Pacote::Quadro9C2, antes2);
        antes2.last();
        p << Par{QStringLiteral("C parcela seguinte à do exercício anterior"),
                 double(c2.field(QStringLiteral("PARCELA")).asInteger()),
                 double(antes2.field(QStringLiteral("PARCELA")).asInteger() + 1)}
          << Par{QStringLiteral("C saldo do exercício anterior"),
                 c2.field(QStringLiteral("SALDO")).asFloat() + c2.field(QStringLiteral("VALOR")).asFloat(),
                 antes2.field(QStringLiteral("SALDO")).asFloat()};
        for (const char* campo : {"ID", "TOTAL_CONFESSADO", "TOTAL_PARCELAS", "CONTR_ENTE"})
            p << Par{QStringLiteral("C acordo, %1").arg(QLatin1String(campo)), somaDe(c, QLatin1String(campo)),
                     somaDe(antes, QLatin1String(campo))};
    }
    return p;
}

Pares TestFontesDosDemonstrativos::anexo19(int ano)
{
    ClientDataSet cds;
    pacote(ano, Pacote::Anexo19, cds);
    double anterior = 0;
    double atual = 0;
    for (cds.first(); !cds.eof(); cds.next())
        for (int i = 0; i < cds.fieldCount(); ++i) {
            const QString nome = cds.fieldAt(i).fieldName();
            if (nome.endsWith(QLatin1String("Ant")) || nome == QLatin1String("SaldoInicialExercAnt"))
                anterior += cds.fieldAt(i).asFloat();
            else if (nome.endsWith(QLatin1String("Atual")))
                atual += cds.fieldAt(i).asFloat();
        }
    const double resultado = demonstracao(ano, QStringLiteral("DVP_ANEXO15_AUMENT.XML"), QStringLiteral("10")) -
                             demonstracao(ano, QStringLiteral("DVP_ANEXO15_DIMINUT.XML"), QStringLiteral("20"));
    return {{QStringLiteral("patrimônio líquido do exercício anterior"), anterior,
             demonstracao(ano, QStringLiteral("BP_ANEXO14_PATLIQ.XML"), QStringLiteral("50"), "2")},
            {QStringLiteral("patrimônio líquido do exercício"), anterior + atual,
             demonstracao(ano, QStringLiteral("BP_ANEXO14_PATLIQ.XML"), QStringLiteral("50"))},
            {QStringLiteral("resultado do exercício"), somaDe(cds, QStringLiteral("ResultadoExercAtual")), resultado}};
}

Pares TestFontesDosDemonstrativos::modelo06(int ano)
{
    LayoutViewer viewer;
    Modelo06 m;
    m.m_conexao = &conexao(ano);
    m.imprimir();
    return {{QStringLiteral("bens móveis"), somaDe(m.m_cdsRel, QStringLiteral("VALORTOTAL")),
             execucao(ano, QStringLiteral("4.4.90.52"), "empenhado")}};
}

Pares TestFontesDosDemonstrativos::modelo20(int ano)
{
    LayoutViewer viewer;
    Modelo20_012_2016 m;
    m.m_conexao = &conexao(ano);
    m.imprimir();
    // The actions' liquidated expense counts the records of the carried commitments too, with every
    // liquidation of theirs up to 31 December (earlier exercises' as well), which the budget's execution
    // in the ledger leaves out.
    const double restos = escalar(ano,
                                  QStringLiteral("SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L INNER JOIN "
                                                 "DESPES E ON E.PKEMP = L.PKEMP INNER JOIN DESDIS D ON D.FICHA = "
                                                 "E.FICHA WHERE D.EXTRA = 'S' AND L.DATAE <= ?"),
                                  {QDate(ano, 12, 31)});
    return {{QStringLiteral("dotação autorizada"), somaDe(m.m_cdsRel, QStringLiteral("DOTAC_ATUAL")),
             razao(ano, QStringLiteral("5221"), "")},
            {QStringLiteral("despesa liquidada"), somaDe(m.m_cdsRel, QStringLiteral("LIQUIDADO")),
             execucao(ano, QString(), "liquidado") + restos}};
}

Pares TestFontesDosDemonstrativos::modelo21(int ano)
{
    LayoutViewer viewer;
    Modelo21 m;
    m.m_conexao = &conexao(ano);
    m.imprimir();
    ClientDataSet& r = m.m_cdsRel;
    r.first();
    return {{QStringLiteral("duodécimos repassados"), somaDe(r, QStringLiteral("VALOR_RECEBIDO")),
             razaoLado(ano, QStringLiteral("451120100"), true, QStringLiteral(" AND UG = 2"))},
            {QStringLiteral("orçamento da Câmara"), r.field(QStringLiteral("VALOR_PREVISTO")).asFloat(),
             razao(ano, QStringLiteral("522110"), "", QStringLiteral(" AND UG = 2"))}};
}

Pares TestFontesDosDemonstrativos::modelo22(int ano)
{
    LayoutViewer viewer;
    Modelo22_012_2016 m;
    m.m_conexao = &conexao(ano);
    m.imprimir();
    const auto origem = [](const char* o) {
        return [o](ClientDataSet& c) {
            return c.field(QStringLiteral("ORIGEM")).asString().trimmed() == QString::fromUtf8(o) &&
                   c.field(QStringLiteral("VALOR")).asFloat() > 0;
        };
    };
    const auto anulado = [](ClientDataSet& c) { return c.field(QStringLiteral("VALOR")).asFloat() < 0; };
    ClientDataSet& r = m.m_cdsRel;
    return {{QStringLiteral("créditos por anulação"),
             somaDe(r, QStringLiteral("VALOR"), origem("Anulação Total ou Parcial")),
             razao(ano, QStringLiteral("52212"), "")},
            {QStringLiteral("créditos por superávit"),
             somaDe(r, QStringLiteral("VALOR"), origem("Superávit Financeiro")),
             razao(ano, QStringLiteral("52213"), "")},
            {QStringLiteral("anulações"), somaDe(r, QStringLiteral("VALOR"), anulado),
             razao(ano, QStringLiteral("52219"), "")}};
}

Pares TestFontesDosDemonstrativos::modelo23(int ano)
{
    LayoutViewer viewer;
    M23 m;
    m.imprimeExercicio(conexao(ano), QString::number(ano), QStringLiteral("0000"));
    Pares p = {
        {QStringLiteral("pagos processados"), somaDe(m.m_cdsPagos, QStringLiteral("PAGO_PROC")),
         anexo7(ano, {QStringLiteral("RESTOS_PROC_PAGOS")})},
        {QStringLiteral("pagos não processados"), somaDe(m.m_cdsPagos, QStringLiteral("PAGO_NAOPROC")),
         anexo7(ano, {QStringLiteral("RESTOS_NPROC_PAGOS")})},
        {QStringLiteral("cancelados processados"), somaDe(m.m_cdsCanc, QStringLiteral("ANULA_PROC")),
         anexo7(ano, {QStringLiteral("RESTOS_PROC_CANCELADOS")})},
        {QStringLiteral("cancelados não processados"), somaDe(m.m_cdsCanc, QStringLiteral("ANULA_NAOPROC")),
         anexo7(ano, {QStringLiteral("RESTOS_NPROC_CANCELADOS")})},
    };
    if (ano < kUltimo)
        p << Par{QStringLiteral("inscritos processados"), somaDe(m.m_cdsInscr, QStringLiteral("INSCR_PROC")),
                 anexo7(ano + 1, {QStringLiteral("RESTOS_PROC_ANO_ANTERIOR")})}
          << Par{QStringLiteral("inscritos não processados"), somaDe(m.m_cdsInscr, QStringLiteral("INSCR_NAOPROC")),
                 anexo7(ano + 1, {QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR")})};
    return p;
}

Pares TestFontesDosDemonstrativos::notas(int ano)
{
    // The notes as the ledger's module writes them (rich text, which "Carregar Notas" copies).
    const auto nota = [&](int numero) {
        return base(ano)
            .scalar(QStringLiteral("SELECT RTF FROM DOCUMENTOS_RTF WHERE TIPO = 1000 AND NUMERO = ?"), {numero})
            .toString();
    };
    const QRegularExpressionMatch atingiu =
        QRegularExpression(QStringLiteral("atingiu ([0-9]+),([0-9])% da previs")).match(nota(12));
    // The budget balance's revenue: collected against the updated forecast.
    ClientDataSet balanco;
    pacote(ano, QStringLiteral("BG_ANEXO_12.XML"), balanco);
    const auto receita = [](ClientDataSet& c) { return c.field(QStringLiteral("LINHA_NUMERO")).asInteger() < 77; };
    const double atualizada = somaDe(balanco, QStringLiteral("LINHA_VALOR2"), receita);
    const double arrecadada = somaDe(balanco, QStringLiteral("LINHA_VALOR3"), receita);
    const double resultado = demonstracao(ano, QStringLiteral("DVP_ANEXO15_AUMENT.XML"), QStringLiteral("10")) -
                             demonstracao(ano, QStringLiteral("DVP_ANEXO15_DIMINUT.XML"), QStringLiteral("20"));
    const QString variacoes = nota(15);
    return {{QStringLiteral("receita arrecadada sobre a previsão atualizada (%)"),
             atingiu.hasMatch() ? atingiu.captured(1).toDouble() + atingiu.captured(2).toDouble() / 10 : -1,
             std::round(arrecadada / atualizada * 1000) / 10},
            {QStringLiteral("resultado patrimonial positivo"),
             variacoes.contains(QLatin1String("resultado patrimonial positivo")) ? 1.0 : 0.0,
             resultado > 0 ? 1.0 : 0.0}};
}

QTEST_MAIN(TestFontesDosDemonstrativos)
#include "tst_FontesDosDemonstrativos.moc"
