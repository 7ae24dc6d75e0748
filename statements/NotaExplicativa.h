#pragma once

#include "platform/ClientDataSet.h"
#include "platform/ComandoTela.h"
#include "platform/Report.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QObject;
class SqlConnection;
class TransactionGuard;

// The explanatory notes the annual accounts refer to by number. The ledger module writes them as
// rich-text documents (DOCUMENTOS_RTF, TIPO 1000, NUMERO the statement's number); "Carregar Notas"
// copies each as cleaned plain text into NOTA_EXPLICATIVA with the note number of its statement.
// The note of Quadro 5 is typed here and is the only one edited on the screen.
//
// It reaches its screen only through the screen-command protocol (the controls in m_tela), the
// message boxes of the dialog seam and the report viewer. Database failures other than refused rows
// are thrown, after rolling back.
class NotaExplicativa
{
public:
    struct Tela
    {
        QObject* edNum = nullptr;
        QObject* cbOrigem = nullptr;
        QObject* memo = nullptr;
        QObject* dbGrid1 = nullptr;
        QObject* btnCarrega = nullptr;
        QObject* btnAltera = nullptr;
        QObject* btnExclui = nullptr;
        QObject* btnImprimir = nullptr;
        QObject* btnOk = nullptr;
        QObject* btnCancel = nullptr;
        QObject* richEdit1 = nullptr;
    };

    // A statement a note belongs to: the stored `ORIGEM`, how the screen shows it, the `NUMERO` of
    // its ledger document (0 for the note typed here) and the note number the annual accounts print.
    struct Origem
    {
        QString origem;
        QString descricao;
        int numeroFonte = 0;
        int numeroNota = 0;
    };
    // The seven origins in the screen's order, the copied ones in the order they are loaded.
    static const QVector<Origem>& origens();
    // What a copied note may hold.
    static constexpr int kTamanhoNota = 8000;

    // The connection must outlive the module.
    explicit NotaExplicativa(SqlConnection& conexao);
    NotaExplicativa(const NotaExplicativa&) = delete;
    NotaExplicativa& operator=(const NotaExplicativa&) = delete;

    Tela m_tela;
    // "SELECT * FROM NOTA_EXPLICATIVA", written back by its key.
    ClientDataSet m_cdsNotas;
    // The ledger's documents of one statement, while "Carregar Notas" runs.
    ClientDataSet m_cdsRtf;
    // "QUADRO 11 - NOTAS EXPLICATIVAS" over m_cdsNotas.
    Report m_rel;

    // The screen is shown: "Fechar" enabled, the notes read again.
    void show();
    // "Carregar Notas", in one transaction: the Quadro 5 note created (number 5, empty) when there is
    // none, then for each copied origin with a ledger document (the first by CHAVE) its note replaced
    // by the document's text, cleaned (limpaTextoArquivo), cut to kTamanhoNota characters, with "?"
    // for a character the database's code page cannot hold. An origin without a document keeps its
    // note. Then the notes are read again and "Dados Carregados com Sucesso" shown. A failure rolls
    // everything back and is thrown; the notes stay as they were.
    void preencherNotas();
    // The current note into edit state when it is the Quadro 5 note (its number and text may change,
    // its origin not; "Fechar" becomes "Cancelar"); a copied note only gets the message that it comes
    // from the ledger. True when editing.
    bool alterar();
    // Posts and writes the edited note; says whether it worked. "Fechar" comes back.
    void gravar();
    // In browse mode ("Alterar" enabled) false, nothing done. Otherwise the edit and whatever was not
    // written dropped, an open transaction rolled back, the notes read again, "Fechar" back: true.
    bool cancelar();
    // After asking, deletes the current note (a copied one comes back with "Carregar Notas").
    void excluir();
    void imprimir();

    // Applies the change log and returns the number of refused rows; tests replace it.
    std::function<int(ClientDataSet&)> aplicaAlteracoes;

private:
    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor = {});
    // The plain text of a ledger document, through the screen's rich-text edit.
    QString textoDoDocumento(const QByteArray& documento);
    void reabreNotas();
    // Rolls the unit back now, so what is read next no longer sees its changes.
    void desfaz(TransactionGuard& guarda);
    void montaRelatorio();

    SqlConnection& m_conexao;
};
