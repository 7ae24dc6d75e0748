#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Report.h"
#include "statements/PacotesDemonstrativos.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class QObject;
class SqlConnection;
class XmlDataPacketStore;

// What the two pension statements of resolution 012/2016 share: Quadro 8 (own scheme) and Quadro 9
// (general scheme). The user types monthly contributions, instalment agreements of pension debt and
// their payments; every block is a packet of the XML datapacket store (PacotesDemonstrativos),
// which the annual-accounts document reads later.
//
// Each statement names its blocks in store order, among them one block of agreements and one of
// their payments (`ID_BLOCOD` holds the agreement's `ID`). While the agreements cursor stands on an
// agreement, the payments show only that agreement's. The statement reaches its screen only through
// its own screen-command dispatcher and the controls its screen hands it.
//
// Writes that touch several packets (storing every block, deleting an agreement with its payments,
// deleting the statement) run in one transaction: all or none. A failure is thrown after the rollback,
// with the store as it was and the typed values still in the blocks.
class QuadroPrevidencia
{
public:
    using Pacote = PacotesDemonstrativos::Pacote;

    virtual ~QuadroPrevidencia();
    QuadroPrevidencia(const QuadroPrevidencia&) = delete;
    QuadroPrevidencia& operator=(const QuadroPrevidencia&) = delete;

    // The statement's report, built anew by montaRelatorio.
    Report m_relatorio;

    // Seeds the packets the store lacks (the thirteen months of a monthly block, the one empty row of
    // Quadro 8's general data and block E; the agreements and payments stay unstored while empty), in
    // one transaction, then reloads every block from the store.
    void carregarXml();
    // Seeds what is missing (carregarXml), builds the report and shows it.
    void imprimir();
    // Builds m_relatorio from the blocks as they stand: the title, "Município de:" and "Exercício de:"
    // from CADCLI, then the statement's blocks, one section per agreement with its payments.
    void montaRelatorio();

    // "+" of the agreements: appends the agreement typed in the edits, stores the agreements block and
    // clears the edits. The code must be a number other than 0, unique among the agreements (compared
    // as numbers, "01" repeats "1"); otherwise the message says so. A value that does not convert
    // (amount, whole number, date) throws the conversion error before anything is appended; the edits
    // keep their text.
    void incluirParcelamento();
    // "+" of the payments: appends the payment typed in the edits to the agreement shown in `LblCod`,
    // stores the payments block and clears the edits; the same conversion rule.
    void incluirPagamento();
    // The agreements cursor moved: the payments show those of the agreement it stands on. A row
    // without `ID` leaves them as they were; before the first agreement all show.
    void cdsBlocoDAfterScroll();

    ClientDataSet& parcelamentos() const { return *m_parcelamentos; }
    ClientDataSet& pagamentos() const { return *m_pagamentos; }
    // The packet's path: data folder + its file name.
    QString caminho(Pacote pacote) const;

protected:
    // The screen's controls the shared operations read and clear.
    struct Controles
    {
        QObject* edId = nullptr;
        QObject* edTermo = nullptr;
        QObject* edDataTermo = nullptr;
        QObject* edContr = nullptr;
        QObject* edAcrescimos = nullptr;
        QObject* edTotalParc = nullptr;
        QObject* edIndice = nullptr;
        QObject* edOrigem = nullptr;
        QObject* edContrSeg = nullptr;
        QObject* edConfessado = nullptr;
        QObject* edDataVenc = nullptr;
        QObject* lblCod = nullptr;
        QObject* edParcela = nullptr;
        QObject* edDataRepasse = nullptr;
        QObject* edValor = nullptr;
        QObject* edSaldo = nullptr;
    };
    struct Bloco
    {
        Pacote pacote;
        ClientDataSet* cds;
    };

    // The connection and store must outlive the statement; pastaDados is the exercise's data folder
    // (retornaCaminho("D"), ending with a separator).
    QuadroPrevidencia(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados);
    // The blocks in store order; the agreements and payments are among them. Called once, by the
    // statement's constructor.
    void defineBlocos(const QVector<Bloco>& blocos, ClientDataSet& parcelamentos, ClientDataSet& pagamentos);

    virtual Controles controles() const = 0;
    // The statement's own dispatcher: "EDIT" and "DATE" PEGA_TEXTO/LIMPAR, "BOTAO"
    // HABILITAR/PEGA_ENABLED/RENOMEAR/CLICK, "LABEL" PEGA_TEXTO.
    virtual QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                                 const QVariant& valor = {}) = 0;
    // The title of the report and its blocks.
    virtual QString tituloRelatorio() const = 0;
    virtual void montaBlocos(Report& relatorio) = 0;

    bool existe(Pacote pacote);
    // Every block: closed, its fields made, the stored packet loaded (an empty table when none).
    void recarrega();
    void recarregaBloco(const Bloco& bloco);
    // Whether the first block (the statement's mark of existence) has a row.
    bool temDados() const;
    // Every block with a row into edit state; false when the statement is not loaded.
    bool editaBlocos();
    // Ends the edits, stores every block with a row in one transaction (the payments whatever the
    // agreement shown), then carregarXml.
    void gravaBlocos();
    // Drops the pending edits and carregarXml.
    void cancelaBlocos();
    // After the question, deletes every stored packet of the statement in one transaction and closes
    // the blocks; false when the answer is No.
    bool excluiPacotes();
    // Deletes the payment shown, then stores the whole payments block (also when empty).
    void excluiPagamentoAtual();
    // After the question, deletes the current agreement and its payments and stores both blocks (also
    // when empty) in one transaction; false when there is none or the answer is No.
    bool excluiParcelamentoAtual();

    // Report pieces: a monthly block ("BLOCO - A" ...) with the total of its five amounts, and the
    // agreements block, a band and a section per agreement with its payments and their total.
    void secaoMensal(Report& r, const QString& bloco, const QString& titulo, ClientDataSet& cds,
                     const QString& segundoValor);
    void secoesParcelamentos(Report& r, const QString& bloco, const QString& titulo);
    // The width, in mm, of every table of the report: the monthly blocks', which the others take too
    // so that the tables line up.
    static double larguraTabelas();

    SqlConnection& m_conexao;
    XmlDataPacketStore& m_store;
    QString m_pastaDados;

private:
    class CursorParcelamentos;

    // A value typed in the screen: the field it goes to, the control and its kind ("EDIT", "DATE").
    struct Entrada
    {
        const char* campo;
        QObject* controle;
        QString tipo;
    };

    const Bloco& blocoDe(const ClientDataSet& cds) const;
    // Appends a row with the key and the typed values, stores the whole block, reloads it and clears
    // the edits; a value that does not convert throws before anything is appended.
    void acrescenta(ClientDataSet& cds, const QString& chave, const QVariant& valorChave,
                    const QVector<Entrada>& entradas);
    QVariant valorDigitado(QObject* controle, const QString& tipo, const DataField& campo);
    void limpa(QObject* controle, const QString& tipo);
    bool carregado() const;
    void filtraPagamentos(qint64 id);

    QVector<Bloco> m_blocos;
    ClientDataSet* m_parcelamentos = nullptr;
    ClientDataSet* m_pagamentos = nullptr;
    std::unique_ptr<CursorParcelamentos> m_cursor;
    bool m_pagamentosFiltrados = false;
    qint64 m_idFiltro = 0;
};
