#pragma once

#include "app/TrataErros.h"
#include "platform/ClientDataSet.h"
#include "platform/ComandoTela.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QObject;
class SqlConnection;
class TransactionGuard;

// What the record screens of the public works (works, contracts, follow-up events, amendments)
// share: one record of a table keyed by CODIGO at a time, edited in data-aware edits above the list
// while the screen is in edit mode and browsed in the list otherwise. Each screen's module gives its
// table, its fields, its controls (the `Tela` record), its required fields, the code it looks up
// and its messages; this class holds the operations of the screen's buttons:
// - incluir: a new record with CODIGO 0 (the database gives the key when the row is written);
// - alterar: the current record into edit state;
// - excluir: after asking, the record deleted and written in a transaction of its own;
// - confirmar: the required fields checked in order, then the record posted and written; a saved
//   record is shown again as the database holds it, new rows with the key they were given;
// - cancelar: the record being inserted or edited dropped and the list read again;
// - validaCodigo: the typed reference code looked up, the finder opened when it is unknown.
//
// It reaches the screen only through the screen-command protocol, the message boxes of the dialog
// seam and `mudaModo`, the screen's switch between browse and edit mode. Rows the database refuses
// are not explained, but for a change of another user (explained by trataErroBanco): the screen's
// own message names the operation. A text field refuses, with a message, what the database cannot
// store (Cadastro::textoRecusado). Database failures other than refused rows are thrown, after
// rolling back.
class FichaCadastro : private ClientDataSet::Listener
{
public:
    ~FichaCadastro() override;
    FichaCadastro(const FichaCadastro&) = delete;
    FichaCadastro& operator=(const FichaCadastro&) = delete;

    // Every row of the table, newest first.
    ClientDataSet& cds() { return m_cds; }

    // The screen is shown: browse mode, the list read unless it is open.
    void show();
    // Edit mode with a new record, the focus in the reference code's edit.
    void incluir();
    // The current record into edit state. With an empty list it says "Não existem registros para
    // alterar!!!" and answers false; the screen is then left in the mode the screen's kind keeps.
    bool alterar();
    void excluir();
    // True when the record was written. When a required field is empty its message shows, the focus
    // goes to its control and the screen stays in edit mode. When the database refuses the record,
    // the transaction is rolled back, the screen's error shows and the record is back in edit mode
    // with what was typed, to be corrected or cancelled.
    bool confirmar();
    // Browse mode, the record being inserted or edited dropped, the list read again; an open
    // transaction is rolled back.
    void cancelar();
    // The reference code's edit was left: a code that is not a whole number or that the lookup does
    // not find opens the finder (clicks its button); an empty edit is left to confirmar. Leaving it
    // again with the same unknown code (the finder cancelled) opens nothing: confirmar refuses it.
    void validaCodigo();
    // The finder picked this code (empty clears it): it goes into the record's reference field.
    void escolhe(const QString& codigo);
    // The screen is being closed by its window. With changes typed into the record being inserted
    // or edited it asks "Existem alterações não salvas, deseja salvar?": Yes confirms, No discards.
    // True when the screen may close: nothing was typed, No, or Yes and the record was written.
    bool podeFechar();

    // Browse (false) or edit (true) mode of the screen; the screen sets it.
    std::function<void(bool edicao)> mudaModo;
    // Applies the change log and returns the number of refused rows; tests replace it.
    std::function<int(ClientDataSet&)> aplicaAlteracoes;

    struct Mensagem
    {
        QString texto;
        TipoMensagem tipo = TipoMensagem::Informacao;
    };
    // A field confirmar requires. "EDIT": the edit's trimmed text must not be empty; "DATE": the
    // field's text must not be, and the focus goes to the date edit.
    struct Obrigatorio
    {
        QString tipo;
        QObject* controle = nullptr;
        QString mensagem;
        QString campo;
    };
    struct Configuracao
    {
        QString tabela;
        // The reference field and its lookup, which takes the code as the parameter :CODIGO.
        QString campoCodigo;
        QString consultaCodigo;
        // An unknown code is cleared before the finder opens (else it stays in the field).
        bool limpaCodigoDesconhecido = false;
        // alterar on an empty list leaves the screen in edit mode (else in browse mode).
        bool alterarVazioEdita = true;
        // alterar puts the focus in the reference code's edit.
        bool alterarFoca = true;
        ComandoTela::Pares pares;
        TipoMensagem tipoObrigatorio = TipoMensagem::Informacao;
        Mensagem semRegistroExcluir;
        QString perguntaExcluir; // asked as a confirmation, Yes and No
        Mensagem erroExcluir;
        Mensagem excluido;
        Mensagem erroGravar;
        Mensagem gravado;
    };

    // The screen commands of the works registration, which the contract and amendment screens
    // speak as well: "EDIT" "PEGA_TEXTO" and "FOCO", "BOTAO" "HABILITA" and "CLICK", "GRID"
    // "HABILITA" and "FOCO".
    static ComandoTela::Pares paresDaObra();

protected:
    // The connection must outlive the module. The fields are declared by the subclass.
    FichaCadastro(SqlConnection& conexao, Configuracao configuracao);

    virtual QVector<Obrigatorio> obrigatorios() const = 0;
    // The reference code's edit and its finder button.
    virtual QObject* editCodigo() const = 0;
    virtual QObject* botaoLocalizar() const = 0;
    // Fills a record incluir added, beyond its CODIGO 0.
    virtual void preencheNovo() {}

    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor = {});

private:
    void dataSetChanged(const DataField* field) override;
    void stateChanged() override;

    bool editando() const;
    bool codigoExiste(const QString& texto);
    // Explains, one by one, the rows of the last write refused because another user changed them.
    void explicaConflitos();
    // After a failed write: edit mode again on the record, its changes kept.
    void voltaAEditar();
    // The key the database gave the row just inserted, inside the open transaction.
    qint64 chaveNova();
    // Reads the list again and goes to the record of that key (0: the first).
    void recarrega(qint64 codigo);
    // Runs `acao` (which answers the number of refused rows) in the guard's unit of work and rolls
    // it back when it throws.
    int aplicaEmTransacao(TransactionGuard& guarda, const std::function<int()>& acao);
    // Rolls the unit back now, so what is read next no longer sees its changes.
    void desfaz(TransactionGuard& guarda);

    SqlConnection& m_conexao;
    Configuracao m_configuracao;
    ClientDataSet m_cds;
    ClientDataSet m_consulta;
    // A field of the record being inserted or edited was written since it entered that state,
    // other than by the module filling a new record.
    bool m_alterado = false;
    bool m_preenchendo = false;
    // The unknown code the finder was last opened for, while the record is being edited.
    QString m_codigoRecusado;
};
