#pragma once

#include "export/xml/ExecucaoPorFicha.h"
#include "export/xml/GeradorXml.h"
#include "export/xml/SaldosContas.h"
#include "export/xml/SituacaoEmpenhos.h"

#include <memory>
#include <vector>

class SecaoContasAnuais;
class XmlDataPacketStore;

// The annual accounts of the exercise ("Contas_Anuais.XML", kind 7): the court's account of the
// budget, its execution and the balance statements, streamed in one pass into "remessa" after its
// header, one section after the other in the order of secoes(), each built by its writer from the
// budget tables, the ledger module's stored statements and the statements of resolution 012/2016.
// Problems go to "log_erro_CONTAS_ANUAIS.dat" and never stop the document.
//
// The document is UTF-8 with a byte-order mark, declared "<?xml version="1.0" encoding="UTF-8"?>",
// one element per line (CR LF) indented by TABs. Progress: onAtualiza(true), onBar1(false, 28), then
// onBar1(true, 0) after each section; never onBar2.
class XmlContasAnuais : public GeradorXml
{
    Q_OBJECT

public:
    // A section of the document: its element below "remessa" and the writer that fills it. A
    // section whose writer is not part of the program yet has none and is left out.
    struct Secao
    {
        const char* elemento;
        void (*escreve)(const SecaoContasAnuais& secao);
    };
    // The 26 sections in document order.
    static const std::vector<Secao>& secoes();
    // The bar's maximum: two more than the sections that step it.
    static constexpr int kPassos = 28;

    // The store holds the stored statements, read with the exercise's data folder (retornaCaminho("D"))
    // in front of their names. The connection and the store must outlive the generator.
    XmlContasAnuais(QObject* owner, SqlConnection& conexao, XmlDataPacketStore* store, const QString& pastaDados);

    // Writes the document and returns "" (the screen lists nothing for it). Reads the entity before
    // anything else: without its row (or its court code) throws ErroXml naming it and leaves the
    // earlier document and log as they were. Then removes the earlier log, whatever the letter case
    // of its name, and writes the document; the earlier document is replaced only by a whole new one,
    // so an exception of a section (a database error, a value that is no number) leaves it intact.
    QString geraContasAnuaisXml();
    QString gera() override { return geraContasAnuaisXml(); }

    // The document's path: the output folder joined with "Contas_Anuais.XML".
    QString arquivo() const { return caminho(QStringLiteral("Contas_Anuais.XML")); }
    // Whether a section reported a problem during the last run.
    bool erro() const { return m_erro; }

    XmlDataPacketStore* store() const { return m_store; }
    const QString& pastaDados() const { return m_pastaDados; }
    // The ledger balances of the funded debt (CDSATIVO), kept by the module across its sections.
    SaldosContas& saldos() { return m_saldos; }
    // The commitments' situation at the dates the sections asked for, read once per date.
    SituacaoEmpenhos& situacaoEmpenhos() { return m_situacao; }
    // The budget's execution per sheet the sections read, each procedure and period once per
    // transaction.
    ExecucaoPorFicha& execucaoPorFicha() { return m_execucao; }

private:
    friend class SecaoContasAnuais;
    void reporta(const QString& reg, const QString& campo, const QString& tabela);
    void removeLog() const;

    XmlDataPacketStore* m_store;
    QString m_pastaDados;
    SaldosContas m_saldos;
    SituacaoEmpenhos m_situacao;
    ExecucaoPorFicha m_execucao;
    bool m_erro = false;
};
