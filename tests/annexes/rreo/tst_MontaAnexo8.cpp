#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/MontaAnexo8.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "platform/FbError.h"
#include "platform/Money.h"
#include "platform/SqlQuery.h"

#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRreo8.h"

#include <QRegularExpression>

#include <QTest>

#include <map>
#include <memory>

namespace {

ContextoCatalogo contexto(int ano, const QString& layout, const QString& uf)
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = layout;
    c.uf = uf;
    return c;
}

MontaAnexo8 catalogo(int ano, const QString& layout, const QString& uf, const QString& bimestre = "3")
{
    return MontaAnexo8(contexto(ano, layout, uf), QStringLiteral("30.06.%1").arg(ano), bimestre,
                       RreoAnexo8::pecasSql(bimestre, layout, uf, ano, "N"));
}

// What the module runs for a line: its rule's statement; nothing for a value the module works out from
// other rules.
BoundSql consultaDaLinha(const MontaAnexo8& c, int codigo, int tipo)
{
    if (const std::optional<regras::Regra> r = c.regra(codigo, tipo))
        return r->consulta();
    return BoundSql();
}

// The kind a "SQL" line of a group is asked with.
int tipoDoGrupo(const QString& grupo)
{
    static const QMap<QString, int> tipos{
        {"RECEITA_IMPOSTOS", 1}, {"RECEITA_FINANCIAMENTO", 1}, {"RECEITA_FUNDEB", 1}, {"DESPESA_FUNDEB", 2},
        {"TIPICAS_MDE", 2},      {"FINANCIAMENTO_ENSINO", 2},  {"DEDUCAO_FUNDEB", 3}, {"CONTROLE_RECURSOS", 4},
        {"RESTOS", 5},           {"DISP_FINANCEIRA", 6}};
    return tipos.value(grupo, 0);
}

} // namespace

class TestMontaAnexo8 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_base = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { m_base.reset(); }
    void edicoesCoerentes();
    void listas_data();
    void listas();
    void descricoes();
    void listaGo();
    void listasDeSoma_data();
    void listasDeSoma();
    void pecasDaPreparacao_data();
    void pecasDaPreparacao();
    void enunciadosPreparam_data();
    void enunciadosPreparam();
    void aPagarDasRegrasComoAMao();
    void restosEPagamentosPelasRegras();
    void receitasAgrupadas_data();
    void receitasAgrupadas();

private:
    std::unique_ptr<TestDatabase> m_base;
    std::map<int, std::unique_ptr<TestDatabase>> m_demos; // a seeded exercise per year, made once
    QSet<QString> m_executados; // the statements that already ran on the empty exercise: once is enough
};

// Every change of an edition's tables (and of the statements' written by hand) fits the table it
// changes: a line, sum or condition changed or removed that is there, a line inserted after one that is;
// and the module's tables read by year have a row for every year and layout an edition builds.
void TestMontaAnexo8::edicoesCoerentes()
{
    const QStringList problemas = MontaAnexo8::problemasDasEdicoes() + RreoAnexo8::problemasDasEdicoes() +
                                  referencias::problemasDasReferenciasRreo8();
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
}

void TestMontaAnexo8::listas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<bool>("disponivel");

    QTest::newRow("2019 nacional") << 2019 << "S"
                                   << "SP" << 115 << true;
    QTest::newRow("2020 nacional") << 2020 << "S"
                                   << "GO" << 115 << true;
    QTest::newRow("2020 GO") << 2020 << "N"
                             << "GO" << 119 << true;
    QTest::newRow("2020 PI") << 2020 << "N"
                             << "PI" << 115 << true;
    QTest::newRow("2021 GO") << 2021 << "N"
                             << "GO" << 119 << true;
    QTest::newRow("2021 PI") << 2021 << "N"
                             << "PI" << 115 << true;
    // Lines without statements: they would store zeros.
    QTest::newRow("2022 GO") << 2022 << "N"
                             << "GO" << 119 << false;
    QTest::newRow("2022 PI") << 2022 << "N"
                             << "PI" << 115 << false;
    QTest::newRow("2020 SP") << 2020 << "N"
                             << "SP" << 0 << false;
    // The permanent FUNDEB's list.
    QTest::newRow("2021 nacional") << 2021 << "S"
                                   << "SP" << 108 << true;
    QTest::newRow("2022 nacional RS") << 2022 << "S"
                                      << "RS" << 108 << true;
    QTest::newRow("2023 nacional") << 2023 << "S"
                                   << "SP" << 0 << false;
    QTest::newRow("2018") << 2018 << "S"
                          << "SP" << 0 << false;
    QTest::newRow("2023 GO") << 2023 << "N"
                             << "GO" << 0 << false;
}

// Codes 1 to n without gaps, every line printed in style "1"; the rules exist only where the catalogue
// is available.
void TestMontaAnexo8::listas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, linhas);
    QFETCH(bool, disponivel);
    const MontaAnexo8 c = catalogo(ano, layout, uf);
    const QVector<LinhaAnexo> l = c.linhas();
    QCOMPARE(l.size(), linhas);
    for (int i = 0; i < l.size(); ++i) {
        QCOMPARE(l.at(i).codigo, i + 1);
        QCOMPARE(l.at(i).tipoImpressao, QString("1"));
        QCOMPARE(l.at(i).niveis.size(), 3);
    }
    QCOMPARE(c.disponivel(), disponivel);
    QCOMPARE(c.regra(3, MontaAnexo8::Receita).has_value(), disponivel);
    QCOMPARE(c.somas().isEmpty(), linhas == 0);
}

void TestMontaAnexo8::descricoes()
{
    const QVector<LinhaAnexo> l = catalogo(2020, "S", "SP").linhas();
    QCOMPARE(l.at(67).descricao, QString("20 – RECURSOS RECEBIDOS DO FUNDEB EM 2019 QUE NÃO FORAM UTILIZADOS"));
    QCOMPARE(l.at(68).descricao, QString("21 – DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE 2020"));
    QCOMPARE(l.at(102).descricao, QString("45- DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DE 2019 "));
    QCOMPARE(l.at(1).descricao,
             QString("  1.1- Receita Resultante do Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU"));
    QCOMPARE(l.at(42).descricao, QString("  10.5- Cota-Parte ITR Destinados ao FUNDEB – (20% de 2.5)"));
    QCOMPARE(l.at(66).niveis, (QVector<int>{3, 3, 1}));
    QCOMPARE(l.at(66).tipoRelatorio, QString("INDICADOR_FUNDEB"));
    QCOMPARE(l.at(48).filtro, QString("SQL"));
    QCOMPARE(l.at(114).tipoRelatorio, QString("DISP_FINANCEIRA"));
    QCOMPARE(l.at(114).filtro, QString("SOMA"));
    QCOMPARE(catalogo(2019, "S", "SP").linhas().at(102).descricao,
             QString("45- DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DE 2018 "));
}

// GO's list: the national one with the SN deductions, its codes moved, the creche lines by nobody.
void TestMontaAnexo8::listaGo()
{
    const QVector<LinhaAnexo> go = catalogo(2020, "N", "GO").linhas();
    const QVector<LinhaAnexo> nac = catalogo(2020, "S", "GO").linhas();
    QCOMPARE(go.at(62).descricao,
             QString("SN- DEDUÇÕES PARA FINS DE CUMPRIMENTO DOS ARTIGOS 21 E 23 DA LEI Nº 11.494/07 (LEI DO FUNDEB)"));
    QCOMPARE(go.at(63).tipoRelatorio, QString("DEDUCAO_FUNDEB"));
    QCOMPARE(go.at(65).niveis, (QVector<int>{4, 0, 0}));
    QCOMPARE(go.at(65).descricao,
             QString("18- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16 + 17 + SN)"));
    QCOMPARE(go.at(70).descricao, nac.at(67).descricao); // GO 71 is item 20
    QCOMPARE(go.at(74).filtro, QString("SOMA"));
    QCOMPARE(go.at(75).filtro, QString("SOMA"));
    QCOMPARE(go.at(74).descricao, nac.at(71).descricao);
    QCOMPARE(go.at(93).niveis, (QVector<int>{6, 0, 0}));
    QCOMPARE(go.at(93).tipoRelatorio, QString("DEDUCAO_LIMITE"));
    QCOMPARE(go.at(118).descricao, nac.at(114).descricao);
    QStringList grupos;
    for (const LinhaAnexo& l : go)
        if (grupos.isEmpty() || grupos.last() != l.tipoRelatorio)
            grupos << l.tipoRelatorio;
    QCOMPARE(grupos.size(), 12);
    QCOMPARE(catalogo(2020, "N", "GO").linhas("RESTOS").first().codigo, 104);
}

void TestMontaAnexo8::listasDeSoma_data()
{
    QTest::addColumn<QString>("uf");
    QTest::newRow("nacional") << "";
    QTest::newRow("GO") << "GO";
}

// Digits and signs only, each code followed by its sign; the expense sums add "+" codes only, so
// their lists have no "-" that would silently add nothing.
void TestMontaAnexo8::listasDeSoma()
{
    QFETCH(QString, uf);
    const MontaAnexo8 c = uf.isEmpty() ? catalogo(2020, "S", "SP") : catalogo(2020, "N", uf);
    const QRegularExpression forma("^([0-9]+[+-])+$");
    int total = 0;
    for (int bloco = 1; bloco <= 8; ++bloco) {
        for (const SomaAnexo& s : c.somasDoBloco(bloco)) {
            ++total;
            QVERIFY2(forma.match(s.lista).hasMatch(), qPrintable(s.lista));
            QVERIFY(SomaDeLinhas::bemFormada(s.lista, s.leitura));
            if (s.leitura == LeituraSoma::SoMais)
                QVERIFY2(!s.lista.contains('-'), qPrintable(s.lista));
            QVERIFY(s.alvo >= 1 && s.alvo <= c.linhas().size());
        }
    }
    QCOMPARE(total, c.somas().size());
    QVERIFY(c.somasDoBloco(9).isEmpty());
    QCOMPARE(c.somasDoBloco(3).last().lista, QString("46+38-"));
}

void TestMontaAnexo8::pecasDaPreparacao_data()
{
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("tipoConta");
    QTest::addColumn<bool>("naoProcessada");
    QTest::addColumn<QString>("fundeb"); // one of the FUNDEB's sources; empty: none
    QTest::addColumn<bool>("porTipo");   // the bank accounts told apart by their type

    QTest::newRow("5º nacional, por fonte") << "5"
                                            << "S"
                                            << "SP" << 2020 << "N" << false << "_.129%" << false;
    QTest::newRow("6º nacional") << "6"
                                 << "S"
                                 << "SP" << 2020 << "N" << true << "_.118%" << false;
    QTest::newRow("GO estadual") << "2"
                                 << "N"
                                 << "GO" << 2020 << "N" << true << "_.117%" << false;
    QTest::newRow("GO nacional") << "2"
                                 << "S"
                                 << "GO" << 2020 << "N" << false << "_.119%" << false;
    QTest::newRow("por tipo") << "3"
                              << "S"
                              << "SP" << 2020 << "S" << false << "" << true;
    QTest::newRow("2022") << "3"
                          << "N"
                          << "PI" << 2022 << "N" << false << "_.542%" << false;
    QTest::newRow("2023 sem fontes") << "3"
                                     << "N"
                                     << "PI" << 2023 << "N" << false << "" << false;
}

// The pieces of a run: the unprocessed column in bimester 6 and in GO's state layout; the bank accounts
// of the withholding lines by type or by source, with the national layout's further FUNDEB sources.
void TestMontaAnexo8::pecasDaPreparacao()
{
    QFETCH(QString, bimestre);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, ano);
    QFETCH(QString, tipoConta);
    QFETCH(bool, naoProcessada);
    QFETCH(QString, fundeb);
    QFETCH(bool, porTipo);
    const MontaAnexo8::Pecas p = RreoAnexo8::pecasSql(bimestre, layout, uf, ano, tipoConta);
    QCOMPARE(p.naoProcessada, naoProcessada);
    QCOMPARE(p.contasPorTipo, porTipo);
    if (fundeb.isEmpty())
        QVERIFY(p.fontesFundeb.isEmpty() && p.fontesSalario.isEmpty());
    else
        QVERIFY2(p.fontesFundeb.contains(fundeb), qPrintable(p.fontesFundeb.join(' ')));
    if (layout != "S" && tipoConta == "N")
        QVERIFY(!p.fontesFundeb.contains("_.118%"));
}

void TestMontaAnexo8::enunciadosPreparam_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<QString>("tipoConta");
    for (const char* tipoConta : {"S", "N"}) {
        for (const char* bimestre : {"3", "6"}) {
            const QString sufixo = QStringLiteral(" b%1 %2").arg(bimestre, tipoConta);
            QTest::newRow(qPrintable("2019 S" + sufixo)) << 2019 << "S"
                                                         << "SP" << bimestre << tipoConta;
            QTest::newRow(qPrintable("2020 S" + sufixo)) << 2020 << "S"
                                                         << "SP" << bimestre << tipoConta;
            QTest::newRow(qPrintable("2019 GO" + sufixo)) << 2019 << "N"
                                                          << "GO" << bimestre << tipoConta;
            QTest::newRow(qPrintable("2020 GO" + sufixo)) << 2020 << "N"
                                                          << "GO" << bimestre << tipoConta;
            QTest::newRow(qPrintable("2021 GO" + sufixo)) << 2021 << "N"
                                                          << "GO" << bimestre << tipoConta;
            QTest::newRow(qPrintable("2021 PI" + sufixo)) << 2021 << "N"
                                                          << "PI" << bimestre << tipoConta;
        }
    }
}

// What the module runs for every "SQL" line, its rule's statement or a cash line's own, runs on Firebird
// (an empty exercise: what matters is that each prepares).
void TestMontaAnexo8::enunciadosPreparam()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(QString, bimestre);
    QFETCH(QString, tipoConta);
    TransactionGuard tr(m_base->db());
    // The period's dates, and the years and days worked out from it, are bound, never written in.
    static const QRegularExpression data(QStringLiteral("'\\d\\d[./]\\d\\d[./]\\d{4}'|'(19|20)\\d\\d'"));
    auto executa = [&](const BoundSql& sql) {
        QVERIFY2(!sql.sql.contains(data), qPrintable(sql.sql));
        QCOMPARE(sql.sql.count(QLatin1Char('?')), sql.values.size());
        if (m_executados.contains(sql.sql))
            return;
        try {
            SqlQuery q(tr, sql.sql, sql.values);
            q.next();
        } catch (const FbError& e) {
            QFAIL(qPrintable(e.text() + "\n" + sql.sql));
        }
        m_executados << sql.sql;
    };
    const QString fim = bimestre == "6" ? QStringLiteral("31.12.%1").arg(ano) : QStringLiteral("30.06.%1").arg(ano);
    const MontaAnexo8 c(contexto(ano, layout, uf), fim, bimestre,
                        RreoAnexo8::pecasSql(bimestre, layout, uf, ano, tipoConta));
    int enunciados = 0;
    for (const LinhaAnexo& l : c.linhas()) {
        const int tipo = tipoDoGrupo(l.tipoRelatorio);
        if (l.filtro != "SQL" || tipo == 0)
            continue;
        const BoundSql texto = consultaDaLinha(c, l.codigo, tipo);
        // The FUNDEB deductions but GO's 61, 62, 64 and 65 are worked out from the unpaid commitments'
        // rules.
        if (tipo == MontaAnexo8::DeducaoFundeb && texto.isEmpty()) {
            QVERIFY(uf != "GO" || l.codigo == 58 || l.codigo == 59);
            continue;
        }
        QVERIFY2(!texto.isEmpty(), qPrintable(QString::number(l.codigo)));
        executa(texto);
        ++enunciados;
        if (tipo == MontaAnexo8::Despesa) {
            bool naoProcessada = false;
            const std::optional<regras::Regra> r = c.regra(l.codigo, tipo);
            for (const regras::ValorRegra& v : r->valores)
                naoProcessada = naoProcessada || v.nome == "NPROCESSADA";
            QCOMPARE(naoProcessada, bimestre == "6" || uf == "GO");
        }
    }
    QVERIFY(enunciados > 40);
}

// The rules of the unpaid commitments behind the temporary FUNDEB's deductions give each line, to the
// cent, by their statement and by the run's reading, what the line's statement written on the
// procedure's call gives: the FUNDEB's shares of the year (58, 59), line 89's own education resources
// and the shares carried into the exercise (61, 62), and GO's 58, 59 (liquidated and unpaid at the
// period's end, its families 118 and 119 without the elements it does not admit) and 92, on the demo's
// commitments of the sixth bimester. The demo has no unpaid commitment of the FUNDEB, so it gets some:
// of the year in budget sheets of each share (one of them also with a commitment of the year before,
// which no line takes), and carried over in an extra-budget sheet whose commitments name the shares'
// sources on their own (the sheet names neither), beside one of a budget sheet of the same source,
// which no line takes either; GO's family 118 in an education programme, a commitment liquidated in
// part and one of an element left out, and the family 101 in a sheet whose source is marked 'ED '. The
// national lines' cash (CAIXA), and GO's by the family of the detail, is the statement on the cash book
// it replaced, with bank account details of the shares, of line 89 (marked 'ED', and 'SD', which it
// leaves out) and of GO's family 118, whose entries fall on the day and after it. The payments behind
// lines 61 and 62 (PagoPelaConta) are the statement on the payments' accounts they replaced, with a
// budget commitment paid from details of the shares' earlier sources in the year, on its last day,
// after it, and from a whole value of 116 with a trailing blank.
void TestMontaAnexo8::aPagarDasRegrasComoAMao()
{
    TestDatabase base;
    base.seedDemo(2020, {1, 0.2});
    // A sheet like the demo's first of its kind (EXTRA), with `fonte` and GO's family and programme
    // (none: the demo's), and its commitments (date, amount, the commitment's own source and class),
    // none paid.
    const auto ficha = [&](const QString& extra, const QString& fonte, const QList<QStringList>& empenhos,
                           const QString& familia = {}, const QString& msc = {}) {
        base.exec(
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, FONTE_STN, CFPRO, FONGRUPO, "
                           "FONCODIGO, VINGRUPO, TIPO_MSC) SELECT FIRST 1 (SELECT MAX(FICHA) + 1 FROM DESDIS), "
                           "EMPRESA, BALCO, EXTRA, '%2', %3, %4, %5 FROM DESDIS WHERE EXTRA = '%1'")
                .arg(extra, fonte, familia.isEmpty() ? QStringLiteral("CFPRO") : QStringLiteral("'12.361.0001'"),
                     familia.isEmpty()
                         ? QStringLiteral("FONGRUPO, FONCODIGO, VINGRUPO")
                         : QStringLiteral("'%1', '%2', '%3'").arg(familia.left(1), familia.mid(1, 2), familia.mid(3)),
                     msc.isEmpty() ? QStringLiteral("TIPO_MSC") : QLatin1Char('\'') + msc + QLatin1Char('\'')));
        for (const QStringList& e : empenhos)
            base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, FONTE_STN, CATEC, TPEM) SELECT "
                                     "MAX(PKEMP) + 1, (SELECT MAX(FICHA) FROM DESDIS), '%1', %2, '%3', '%4', 'OR' "
                                     "FROM DESPES")
                          .arg(e.at(0), e.at(1), e.at(2), e.value(3, QStringLiteral("3.3.90.39.00"))));
    };
    ficha("N", "1.112.0000", {{"10.03.2020", "1000.10", "1.112.0000"}, {"10.12.2019", "77.77", "1.112.0000"}});
    ficha("N", "1.116.0040", {{"11.04.2020", "400.04", "1.116.0040"}});
    ficha("S", "2.500.0000",
          {{"05.05.2019", "600.06", "2.114.0000"},
           {"06.06.2019", "40.40", "2.117.0040"},
           {"07.07.2019", "5.55", "2.500.0000"}});
    ficha("N", "2.112.0000", {{"08.08.2019", "88.88", "2.112.0000"}});
    ficha("N", "1.500.0000",
          {{"01.01.2020", "300.00", "1.500.0000"}, {"31.12.2020", "20.00", "1.500.0000", "3.1.90.01.00"}},
          QStringLiteral("1180"));
    // The first of the two liquidated in part (on the last day), the rest unprocessed.
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) SELECT MAX(PKEMP) - 1, 1, '31.12.2020', 120.50 "
              "FROM DESPES");
    ficha("N", "1.001.0000", {{"15.06.2020", "15.15", "1.001.0000"}}, QStringLiteral("1010"), QStringLiteral("ED "));
    // Cash of the sources: a bank account detail of each with entries on the day and after it.
    const auto caixa = [&](const QString& fonte, const QString& msc, const QList<QStringList>& lancamentos) {
        base.exec(
            QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, FONTE_STN, TIPO_MSC) "
                           "SELECT (SELECT MAX(PK_DESCON_DETALHE) + 1 FROM DESCON_DETALHE), CONTA, (SELECT "
                           "MAX(CONTAD) + 1 FROM DESCON_DETALHE), '%1', %2 FROM DESCON ROWS 1")
                .arg(fonte, msc.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + msc + QLatin1Char('\'')));
        for (const QStringList& l : lancamentos)
            base.exec(QStringLiteral("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI, DEBIT) SELECT "
                                     "(SELECT MAX(PK_ORDCAI) + 1 FROM ORDCAI), CONTA, CONTAD, '%1', %2, %3 FROM "
                                     "DESCON_DETALHE WHERE PK_DESCON_DETALHE = (SELECT MAX(PK_DESCON_DETALHE) FROM "
                                     "DESCON_DETALHE)")
                          .arg(l.at(0), l.at(1), l.at(2)));
    };
    caixa("1.112.0000", {}, {{"31.12.2020", "900.00", "0"}, {"01.01.2021", "5000.00", "0"}});
    caixa("1.113.0000", {}, {{"01.01.2020", "30.00", "0"}, {"02.01.2020", "7000.00", "0"}});
    caixa("2.115.0000", {}, {{"01.01.2020", "50.00", "10.00"}});
    caixa("1.001.0000", "ED", {{"31.12.2020", "70.00", "0"}, {"01.01.2021", "8000.00", "0"}});
    caixa("1.001.0000", "SD", {{"31.12.2020", "9000.00", "0"}});
    // GO's family 118 on a detail, with an entry on the day and one after it.
    caixa("1.500.0000", {}, {{"31.12.2020", "118.00", "0"}, {"01.01.2021", "6000.00", "0"}});
    base.exec("UPDATE DESCON_DETALHE SET FONGRUPO = '1', FONCODIGO = '18', VINGRUPO = '00' WHERE PK_DESCON_DETALHE = "
              "(SELECT MAX(PK_DESCON_DETALHE) FROM DESCON_DETALHE)");
    // The budget commitment of 2019 paid from the accounts of the shares' sources of earlier exercises
    // (lines 61 and 62): within the year, on its last day, after it, and from a detail whose source has
    // a trailing blank (no whole value of 116 or 117 then).
    const auto pago = [&](const QString& fonte, const QString& data, const QString& valor) {
        caixa(fonte, {}, {});
        base.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR, "
                                 "CONTA, CONTAD) SELECT (SELECT MAX(PK_RATEIO_PAGAMENTO) + 1 FROM RATEIO_PAGAMENTO), "
                                 "(SELECT PKEMP FROM DESPES WHERE DATAE = '08.08.2019' AND VADEM = 88.88), 1, '%1', "
                                 "%2, CONTA, CONTAD FROM DESCON_DETALHE WHERE PK_DESCON_DETALHE = (SELECT "
                                 "MAX(PK_DESCON_DETALHE) FROM DESCON_DETALHE)")
                      .arg(data, valor));
    };
    pago("2.114.0000", "15.03.2020", "14.14");
    pago("2.116.0060", "31.12.2020", "16.16");
    pago("2.116.0060 ", "30.06.2020", "9.99");
    pago("2.113.0000", "01.03.2020", "13.13");
    pago("2.117.0040", "01.01.2021", "17.17");
    TransactionGuard tr(base.db());
    const auto centavos = [&](const QString& sql) {
        SqlQuery q(tr, sql);
        return q.next() ? Money::cents(q.value(QStringLiteral("V"))) : 0;
    };
    const QString doAno = "SELECT SUM(COALESCE(A.APAGAR, 0)) AS V FROM CALCULA_APAGAR('%1') A INNER JOIN "
                          "DESDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE "
                          "D.EXTRA = 'N' and EXTRACT(YEAR FROM DESPES.DATAE) = '2020' ";
    const QString anterior = "SELECT SUM(COALESCE(A.APAGAR, 0)) AS V FROM CALCULA_APAGAR('01.01.2020') A INNER JOIN "
                             "DESDIS ON DESDIS.FICHA = A.FICHA INNER JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE "
                             "DESDIS.EXTRA = 'S' ";
    const QString fundeb60 = "AND (D.FONTE_STN LIKE '%1112%' OR D.FONTE_STN LIKE '%1114%' OR D.FONTE_STN LIKE "
                             "'%1116.0060' OR D.FONTE_STN LIKE '%1117.0060' ) ";
    const QString fundeb40 = "AND (D.FONTE_STN LIKE '%1113%' OR D.FONTE_STN LIKE '%1115%' OR D.FONTE_STN LIKE "
                             "'%1116.0040' OR D.FONTE_STN LIKE '%1117.0040') ";
    const QString ensino = "AND ((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.366%') OR "
                           "(D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) ";
    const QString impostos = "AND ((D.FONTE_STN LIKE '1.111%') OR ((D.FONTE_STN LIKE '1.001%') AND "
                             "(COALESCE(D.TIPO_MSC, 'N') = 'ED'))) ";
    const QString familia = "AND ((D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '%1%' OR "
                            "(D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '%2%') ";
    const QString liquidadoGo =
        "SELECT SUM(COALESCE((A.APAGAR - A.NPROCESSADO), 0)) AS V FROM CALCULA_APAGAR('31.12.2020') A INNER JOIN "
        "DESDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE D.EXTRA = 'N' and "
        "EXTRACT(YEAR FROM DESPES.DATAE) = 2020 AND ((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.365%') OR "
        "(D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.366%')) AND ((D.FONGRUPO || "
        "D.FONCODIGO || D.VINGRUPO) LIKE '%1%') AND DESPES.CATEC NOT LIKE '_._.__.30.07%' AND DESPES.CATEC NOT LIKE "
        "'_._.__.01%' AND DESPES.CATEC NOT LIKE '_._.__.03%' AND DESPES.CATEC NOT LIKE '_._.__.34.01%' AND "
        "DESPES.CATEC NOT LIKE '_._.__.34.02%'";
    const QString saldo = "SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS V FROM ORDCAI OD INNER JOIN "
                          "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= '%1' ";
    const QString pagoPelaConta =
        "SELECT COALESCE(SUM(A.VALOR), 0) AS V FROM RATEIO_PAGAMENTO A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
        "INNER JOIN DESDIS D ON D.FICHA = DESPES.FICHA INNER JOIN DESCON_DETALHE DD ON DD.CONTAD = A.CONTAD AND "
        "DD.CONTA = A.CONTA WHERE (A.DTLAN <= '31.12.2020') AND D.EXTRA = 'N' ";
    const MontaAnexo8 nacional(contexto(2020, "S", "SP"), "31.12.2020", "6",
                               RreoAnexo8::pecasSql("6", "S", "SP", 2020, "N"));
    const MontaAnexo8 go(contexto(2020, "N", "GO"), "31.12.2020", "6", RreoAnexo8::pecasSql("6", "N", "GO", 2020, "N"));
    const QString doAnoNoFim = doAno.arg("31.12.2020");
    const struct
    {
        const MontaAnexo8* catalogo;
        int linha;
        const char* valor;
        QString aMao;
        // What the added commitments give the line, in cents (-1: the demo's own, -2: the demo's cash
        // with the added entries).
        qint64 fixados;
        int tipo = MontaAnexo8::APagarNaData;
    } casos[] = {
        {&nacional, 58, "APAGAR", doAnoNoFim + QString(fundeb60).replace("%1", "1."), 100010},
        {&nacional, 59, "APAGAR", doAnoNoFim + QString(fundeb40).replace("%1", "1."), 40004},
        {&nacional, 89, "APAGAR", doAnoNoFim + ensino + impostos, -1},
        {&nacional, 61, "APAGAR", anterior + QString(fundeb60).replace("%1", "_."), 60006},
        {&nacional, 62, "APAGAR", anterior + QString(fundeb40).replace("%1", "_."), 4040},
        {&nacional, 58, "CAIXA", saldo.arg("31.12.2020") + QString(fundeb60).replace("%1", "1."), -2},
        {&nacional, 59, "CAIXA", saldo.arg("31.12.2020") + QString(fundeb40).replace("%1", "1."), -2},
        {&nacional, 89, "CAIXA", saldo.arg("31.12.2020") + impostos, -2},
        {&nacional, 61, "CAIXA", saldo.arg("01.01.2020") + QString(fundeb60).replace("%1", "_."), -2},
        {&nacional, 62, "CAIXA", saldo.arg("01.01.2020") + QString(fundeb40).replace("%1", "_."), -2},
        {&go, 58, "APAGAR", liquidadoGo.arg("118"), 12050},
        {&go, 59, "APAGAR", liquidadoGo.arg("119"), 0},
        {&go, 92, "FUNDEB", doAnoNoFim + ensino + familia.arg("118", "119"), 32000},
        {&go, 92, "PROPRIOS", doAnoNoFim + ensino + familia.arg("101", "100"), -1},
        {&go, 58, "CAIXA", saldo.arg("31.12.2020") + familia.arg("118", "118"), -1},
        {&go, 59, "CAIXA", saldo.arg("31.12.2020") + familia.arg("119", "119"), -2},
        {&go, 92, "CAIXA_FUNDEB", saldo.arg("31.12.2020") + familia.arg("118", "119"), -1},
        {&go, 92, "CAIXA_PROPRIOS", saldo.arg("31.12.2020") + familia.arg("101", "100"), -2},
        {&nacional, 61, "FUNDEB", pagoPelaConta + QString(fundeb60).replace("%1", "2.").replace("D.", "DD."), 3030,
         MontaAnexo8::PagoPelaConta},
        {&nacional, 62, "FUNDEB", pagoPelaConta + QString(fundeb40).replace("%1", "2.").replace("D.", "DD."), 1313,
         MontaAnexo8::PagoPelaConta},
    };
    ExecucaoAnexos execucao;
    for (const auto& caso : casos) {
        const QString nome = QStringLiteral("%1 linha %2 %3")
                                 .arg(caso.catalogo == &go ? "GO" : "S")
                                 .arg(caso.linha)
                                 .arg(QLatin1String(caso.valor));
        const std::optional<regras::Regra> regra = caso.catalogo->regra(caso.linha, caso.tipo);
        QVERIFY2(regra, qPrintable(nome));
        const qint64 esperado = centavos(caso.aMao);
        const BoundSql daRegra = regra->consulta();
        SqlQuery q(tr, daRegra.sql, daRegra.values);
        QVERIFY(q.next());
        QVERIFY2(Money::cents(q.value(QLatin1String(caso.valor))) == esperado, qPrintable(nome));
        const QVariantMap lidos = execucao.valores(base.db(), tr, *regra);
        QVERIFY2(Money::cents(lidos.value(QLatin1String(caso.valor))) == esperado, qPrintable(nome));
        if (caso.fixados == -1)
            QVERIFY2(esperado != 0, qPrintable(nome));
        else if (caso.fixados < 0)
            continue;
        else
            QVERIFY2(esperado == caso.fixados, qPrintable(nome + QStringLiteral(": %1").arg(esperado)));
    }
    // The lines of the year's end have no rule before bimester 6 (their value is 0 then); the carried
    // ones have theirs in every bimester.
    const MontaAnexo8 terceiro(contexto(2020, "S", "SP"), "30.06.2020", "3",
                               RreoAnexo8::pecasSql("3", "S", "SP", 2020, "N"));
    QVERIFY(!terceiro.regra(58, MontaAnexo8::APagarNaData));
    QVERIFY(!terceiro.regra(89, MontaAnexo8::APagarNaData));
    QVERIFY(terceiro.regra(61, MontaAnexo8::APagarNaData));
    // The permanent FUNDEB has none.
    const MontaAnexo8 permanente(contexto(2021, "S", "SP"), "31.12.2021", "6",
                                 RreoAnexo8::pecasSql("6", "S", "SP", 2021, "N"));
    QVERIFY(!permanente.regra(58, MontaAnexo8::APagarNaData));
}

// Lines 101 and 102 (the carried-over commitments) and lines 106 and 107 (the payments of the budget
// and of the carried-over sheets by the bank account they left from), read by their rules, by its
// statement and by the run's reading, give each line, to the cent, what the line's statement written by
// hand gives,
// in the national, GO (codes moved by four) and PI layouts, at the year's end and at a period's end
// that leaves later commitments out. The demo gets a carried-over commitment of the FUNDEB dated after
// April and paid before it, alone in a sheet of its own (its payment counts for no line in April, its
// commitment and payment in December), and another sheet with a commitment of the same resources in
// March and its partial annulment.
void TestMontaAnexo8::restosEPagamentosPelasRegras()
{
    TestDatabase base;
    base.seedDemo(2020, {1, 0.2});
    const auto restoDoFundeb = [&](const QList<QPair<QString, QString>>& empenhos) {
        base.exec("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, FONTE_STN, CFPRO) SELECT FIRST 1 (SELECT "
                  "MAX(FICHA) + 1 FROM DESDIS), EMPRESA, BALCO, EXTRA, '2.112.0000', CFPRO FROM DESDIS WHERE BALCO "
                  "LIKE '3211%'");
        for (const auto& [data, valor] : empenhos)
            base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, FONTE_STN) SELECT MAX(PKEMP) + "
                                     "1, (SELECT MAX(FICHA) FROM DESDIS), '%1', %2, '2.112.0000' FROM DESPES")
                          .arg(data, valor));
    };
    restoDoFundeb({{"31.05.2020", "1234.56"}});
    // Paid from a FUNDEB account, so that line 107 meets it too.
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, DTLAN, VALOR, CONTA, CONTAD) SELECT (SELECT MAX(PKEMP) FROM "
              "DESPES), '10.04.2020', 1000.01, CONTA, CONTAD FROM DESCON_DETALHE WHERE FONTE_STN LIKE '_.112%' "
              "ROWS 1");
    restoDoFundeb({{"15.03.2020", "500.00"}, {"20.03.2020", "-34.56"}});
    TransactionGuard tr(base.db());
    const auto linha = [&](const BoundSql& sql) {
        SqlQuery q(tr, sql.sql, sql.values);
        QVariantMap valores;
        if (q.next())
            for (int i = 0; i < q.statement().columns().size(); ++i)
                valores.insert(q.statement().columns().at(i).name.toUpper(), q.value(i));
        return valores;
    };
    qint64 algum = 0;
    for (const QString uf : {"SP", "GO", "PI"}) {
        const QString layout = uf == "SP" ? "S" : "N";
        const int desvio = uf == "GO" ? 4 : 0;
        for (const QString fim : {"30.04.2020", "31.12.2020"}) {
            const QString bimestre = fim.startsWith("31.12") ? "6" : "2";
            const MontaAnexo8 c(contexto(2020, layout, uf), fim, bimestre,
                                RreoAnexo8::pecasSql(bimestre, layout, uf, 2020, "N"));
            for (const int codigo : {101, 102}) {
                const QString caso = QStringLiteral("%1 %2 linha %3").arg(uf, fim).arg(codigo + desvio);
                const std::optional<regras::Regra> regra = c.regraDoTipo(codigo + desvio, MontaAnexo8::Restos);
                QVERIFY2(regra, qPrintable(caso));
                const QVariantMap propria = linha(referencias::rreo8(c, codigo + desvio, MontaAnexo8::Restos));
                const QVariantMap pelaRegra = linha(regra->consulta());
                // Read by the sheets the rule admits, and from the walk of every commitment (which a
                // term of every sheet's payments, prepared first, makes).
                QVariantMap lidas[2];
                for (const bool caminhada : {false, true}) {
                    ExecucaoAnexos execucao(0);
                    if (caminhada) {
                        regras::Regra todas;
                        todas.ate = regra->ate;
                        todas.valores = {{QStringLiteral("P"), {{regras::Origem::PagamentoPorEmpenho, {}}}}};
                        execucao.prepara(base.db(), tr, {todas});
                    }
                    execucao.prepara(base.db(), tr, {*regra});
                    lidas[caminhada] = execucao.valores(base.db(), tr, *regra);
                }
                for (const QString coluna : {"VALOR1", "CANCELADA"}) {
                    const qint64 esperado = Money::cents(propria.value(coluna));
                    QCOMPARE(Money::cents(pelaRegra.value(coluna)), esperado);
                    QCOMPARE(Money::cents(lidas[0].value(coluna)), esperado);
                    QCOMPARE(Money::cents(lidas[1].value(coluna)), esperado);
                    algum += std::abs(esperado);
                }
            }
            for (const int codigo : {106, 107}) {
                const int tipo = MontaAnexo8::Disponibilidade;
                const QString caso = QStringLiteral("%1 %2 linha %3").arg(uf, fim).arg(codigo + desvio);
                const std::optional<regras::Regra> regra = c.regraDoTipo(codigo + desvio, tipo);
                QVERIFY2(regra, qPrintable(caso));
                const QVariantMap propria = linha(referencias::rreo8(c, codigo + desvio, tipo));
                const QVariantMap pelaRegra = linha(regra->consulta());
                // Read by the details the rule admits, and by every detail (a small database's reading).
                QVariantMap lidas[2];
                for (const bool inteira : {false, true}) {
                    ExecucaoAnexos execucao(inteira ? ExecucaoAnexos::kLinhasLidasInteiras : 0);
                    execucao.prepara(base.db(), tr, {*regra});
                    lidas[inteira] = execucao.valores(base.db(), tr, *regra);
                }
                QCOMPARE(propria.size(), 2);
                for (const QString coluna : {"FUNDEB", "SALARIO_EDUCACAO"}) {
                    QVERIFY2(propria.contains(coluna), qPrintable(caso));
                    const qint64 esperado = Money::cents(propria.value(coluna));
                    QCOMPARE(Money::cents(pelaRegra.value(coluna)), esperado);
                    QCOMPARE(Money::cents(lidas[0].value(coluna)), esperado);
                    QCOMPARE(Money::cents(lidas[1].value(coluna)), esperado);
                    algum += std::abs(esperado);
                }
            }
        }
        // The receipts and the withholdings are rules too; lines 106 and 107 have no rule of another kind.
        const MontaAnexo8 c(contexto(2020, layout, uf), "31.12.2020", "6",
                            RreoAnexo8::pecasSql("6", layout, uf, 2020, "N"));
        QVERIFY(c.regraDoTipo(104 + desvio, MontaAnexo8::Disponibilidade));
        QVERIFY(c.regraDoTipo(111 + desvio, MontaAnexo8::Disponibilidade));
        QVERIFY(!c.regraDoTipo(106 + desvio, MontaAnexo8::Restos));
    }
    QVERIFY(algum > 0);
}

void TestMontaAnexo8::receitasAgrupadas_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("agrupa");
    QTest::newRow("2020 S b6") << "S"
                               << "SP"
                               << "6"
                               << "31.12.2020" << true;
    QTest::newRow("2020 S b1") << "S"
                               << "SP"
                               << "1"
                               << "29.02.2020" << true;
    QTest::newRow("2020 GO b3") << "N"
                                << "GO"
                                << "3"
                                << "30.06.2020" << true;
    // A period that does not end on a month's last day: the grouped months cannot tell its days.
    QTest::newRow("2020 S mid-month") << "S"
                                      << "SP"
                                      << "6"
                                      << "15.12.2020" << false;
}

// The cash lines of the funds' receipts and of the income from their investments, 104 and 108 (GO's
// 108 and 112), answer to the cent what their statements give, read by a run that keeps the exercise's
// collections grouped as by one that does not; where the period ends on a month's last day the first
// answers from the kept groups, the deductions booked against the lines' sheets included, with fewer
// statements.
void TestMontaAnexo8::receitasAgrupadas()
{
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(QString, bimestre);
    QFETCH(QString, fim);
    QFETCH(bool, agrupa);
    const int ano = 2020;
    std::unique_ptr<TestDatabase>& base = m_demos[ano];
    if (!base) {
        base = std::make_unique<TestDatabase>();
        base->seedDemo(ano, {1, 0.2});
    }
    TransactionGuard tr(base->db());
    ExecucaoAnexos lendo;
    ExecucaoAnexos guardando;
    guardando.guardaColetas();
    QVERIFY(guardando.coletasGuardadas(tr));
    const int jaGuardadas = guardando.leituras();

    const MontaAnexo8 c(contexto(ano, layout, uf), fim, bimestre, RreoAnexo8::pecasSql(bimestre, layout, uf, ano, "N"));
    qint64 algum = 0;
    for (int codigo : {104, 108}) {
        const int linha = uf == "GO" ? codigo + 4 : codigo;
        const std::optional<regras::Regra> regra = c.regraDoTipo(linha, MontaAnexo8::Disponibilidade);
        QVERIFY(regra);
        const BoundSql referencia = referencias::rreo8(c, linha, MontaAnexo8::Disponibilidade);
        QVERIFY(!referencia.isEmpty());
        SqlQuery a(tr, referencia.sql, referencia.values);
        QVERIFY(a.next());
        for (ExecucaoAnexos* execucao : {&lendo, &guardando}) {
            execucao->prepara(base->db(), tr, {*regra});
            const QVariantMap valores = execucao->valores(base->db(), tr, *regra);
            for (const QString coluna : {"FUNDEB", "SALARIO_EDUCACAO"}) {
                QCOMPARE(Money::cents(valores.value(coluna)), Money::cents(a.value(coluna)));
                algum += std::abs(Money::cents(a.value(coluna)));
            }
        }
    }
    QVERIFY(algum > 0);
    QCOMPARE(guardando.leituras() - jaGuardadas < lendo.leituras(), agrupa);
}

QTEST_MAIN(TestMontaAnexo8)
#include "tst_MontaAnexo8.moc"
