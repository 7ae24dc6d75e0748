#pragma once

#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QString>
#include <QVariant>

// One exercise of a test municipality for RGF annex 5: the executive (entity 1), the chamber
// (entity 2, type 2) and a public consortium (entity 4, type 11), with bank accounts, commitments of
// the exercise and carried over, and ledger entries, each under a resource source given as the
// national code (FONTE_STN) and as the family's group, code and sub-code.
class ExercicioRgf5
{
public:
    // A resource source: national code, complement, group, code and sub-code.
    struct Fonte
    {
        QString stn{};
        QString complemento{};
        QString grupo = QStringLiteral("01");
        QString codigo = QStringLiteral("00");
        int subcodigo = 0;
    };

    ExercicioRgf5(TestDatabase& base, int ano, const QString& uf = QStringLiteral("SP"),
                  const QString& cliente = QStringLiteral("Prefeitura de Teste"))
        : m_base(base), m_ano(ano)
    {
        TableSeed(base)
            .entity(1, "Prefeitura", {{"TIPO", 1}})
            .entity(2, "Câmara Municipal", {{"TIPO", 2}})
            .entity(4, "Consórcio Intermunicipal", {{"TIPO", 11}})
            .client({{"CGC", "0"}, {"CLNT1", cliente}, {"MEXER", QString::number(ano)}, {"EST", uf}});
        base.exec("INSERT INTO PARAMSTN (PK_PARAMSTN) VALUES (1)");
        base.exec("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('00', 'Recursos Ordinários')");
        base.exec("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('05', 'Saúde')");
        base.exec("INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (1, 'Ordinários - conta especial')");
    }

    int ano() const { return m_ano; }

    // A bank account of the entity holding `saldo` (credits less debits) under the source.
    void caixa(int empresa, const Fonte& f, double saldo, const QString& conta = QStringLiteral("111110100"))
    {
        const int c = ++m_contas;
        m_base.exec("INSERT INTO DESCON (CONTA, NOME, EMPRESA) VALUES (?, 'Conta', ?)", {c, empresa});
        m_base.exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, FONTE_STN, COMPFR_STN, FONGRUPO, "
                    "FONCODIGO, FONRO, BALCO_JUV) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)",
                    {c, c, f.stn, nulo(f.complemento), f.grupo, f.codigo, f.subcodigo, conta});
        m_base.exec("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (?, ?, 1, ?, ?, ?)",
                    {++m_movimentos, c, QDate(m_ano, 1, 1), 0, dinheiro(saldo + 100)});
        m_base.exec("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (?, ?, 1, ?, ?, ?)",
                    {++m_movimentos, c, QDate(m_ano, 6, 1), dinheiro(100), 0});
    }

    // A commitment of the exercise: `liquidado` of it liquidated and `pago` paid in the exercise.
    void empenhoDoExercicio(int empresa, const Fonte& f, double valor, double liquidado, double pago)
    {
        const int ficha = desdis(empresa, f, QStringLiteral("N"), QStringLiteral("3390390000"));
        const int pk = despes(ficha, QDate(m_ano, 3, 1), valor, f, false);
        movimentos(pk, QDate(m_ano, 4, 1), liquidado, pago);
    }

    // A commitment carried over from `anoEmpenho`: `liquidado` of it liquidated and `pago` paid.
    void restoAPagar(int empresa, const Fonte& f, double valor, double liquidado, double pago, int anoEmpenho = 0)
    {
        const int ficha = desdis(empresa, f, QStringLiteral("S"), QStringLiteral("321110101"));
        const int pk = despes(ficha, QDate(anoEmpenho ? anoEmpenho : m_ano - 1, 10, 1), valor, f, true);
        movimentos(pk, QDate(m_ano, 2, 1), liquidado, pago);
    }

    // A ledger entry of the entity: credit on `conta` (2188... other obligations, 8535... the
    // consortium's insufficiency).
    void razao(int empresa, const QString& conta, const Fonte& f, double credito)
    {
        m_base.exec("INSERT INTO CONDIA_JUV (PK_CONDIA_JUV, UG, BALCO, DATAE, IE, DEBIT, CREDI, FONTE_STN, "
                    "COMPFR_STN, FONGRUPO, FONCODIGO, FONRO) VALUES (?, ?, ?, ?, 10, 0, ?, ?, ?, ?, ?, ?)",
                    {++m_razao, empresa, conta, QDate(m_ano, 5, 1), dinheiro(credito), f.stn, nulo(f.complemento),
                     f.grupo, f.codigo, f.subcodigo});
    }

    // The RO court's relation of sources: rows of (group, source group, code, sub-code).
    static void relacao(TestDatabase& base, const QList<QStringList>& linhas)
    {
        SqlConnection conexao(base.db());
        XmlDataPacketStore store(conexao);
        ClientDataSet cds;
        cds.addField(QStringLiteral("RELACIONAR"), FieldType::String, 10);
        cds.addField(QStringLiteral("FONGRUPO"), FieldType::String, 2);
        cds.addField(QStringLiteral("FONCODIGO"), FieldType::String, 4);
        cds.addField(QStringLiteral("FONRO"), FieldType::String, 4);
        cds.createDataSet();
        for (const QStringList& l : linhas) {
            cds.append();
            for (int i = 0; i < 4; ++i)
                cds.fieldAt(i).setString(l.at(i));
            cds.post();
        }
        store.saveXmlDbVazio(cds, QStringLiteral("RELACAO_XML_RGF05_SIGAP.XML"));
    }

    // The example the tests share: line 2 of the executive (ordinary resources, "1.001", source
    // 01/00/0) with a = 900, b = 100, c = 100, d = 250, e = 80, f = 30, h = 200; a second source of
    // the same group (01/00/1) with 50 in the bank; the chamber's commitment of 1000 under the same
    // national source; the consortium's insufficiency of 70 (the executive's scope takes it too:
    // every entity but the chamber).
    void exemplo()
    {
        const Fonte ordinarios{QStringLiteral("1.001.0000")};
        caixa(1, ordinarios, 900);
        empenhoDoExercicio(1, ordinarios, 500, 300, 200);
        restoAPagar(1, ordinarios, 400, 150, 50);
        razao(1, QStringLiteral("218810000"), ordinarios, 80);
        razao(1, QStringLiteral("853510000"), ordinarios, 30);
        Fonte especial = ordinarios;
        especial.subcodigo = 1;
        caixa(1, especial, 50);
        empenhoDoExercicio(2, ordinarios, 1000, 0, 0);
        razao(4, QStringLiteral("853510000"), ordinarios, 70);
    }

private:
    static QVariant nulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
    static QString dinheiro(double v) { return QString::number(v, 'f', 2); }

    int desdis(int empresa, const Fonte& f, const QString& extra, const QString& balco)
    {
        const int ficha = ++m_fichas;
        TableSeed(m_base).expenseSheet(ficha, {{"EMPRESA", empresa},
                                               {"EXTRA", extra},
                                               {"BALCO", balco},
                                               {"FONTE_STN", f.stn},
                                               {"COMPFR_STN", nulo(f.complemento)},
                                               {"FONGRUPO", f.grupo},
                                               {"FONCODIGO", f.codigo},
                                               {"FONRO", f.subcodigo}});
        return ficha;
    }
    int despes(int ficha, const QDate& data, double valor, const Fonte& f, bool resto)
    {
        const int pk = ++m_empenhos;
        m_base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, FONTE_STN, COMPFR_STN, FRG, FRC, FONRO) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {pk, ficha, data, dinheiro(valor), f.stn, nulo(f.complemento),
                     resto ? QVariant(f.grupo) : QVariant(), resto ? QVariant(f.codigo) : QVariant(),
                     resto ? QVariant(f.subcodigo) : QVariant()});
        return pk;
    }
    void movimentos(int pk, const QDate& data, double liquidado, double pago)
    {
        if (liquidado != 0)
            m_base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, ?)",
                        {pk, data, dinheiro(liquidado)});
        if (pago != 0)
            m_base.exec("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (?, ?, ?, ?)",
                        {++m_pagamentos, pk, data.addDays(10), dinheiro(pago)});
    }

    TestDatabase& m_base;
    int m_ano;
    int m_contas = 0;
    int m_movimentos = 0;
    int m_fichas = 0;
    int m_empenhos = 0;
    int m_razao = 0;
    int m_pagamentos = 0;
};
