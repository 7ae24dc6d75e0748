#pragma once

#include <QString>
#include <QVector>

#include <functional>

class ClientDataSet;
class QObject;
class SqlConnection;
class XmlDataPacketStore;

// What the statement list works on: the application data module's pieces and the exercise's data
// folder. Not owned; they outlive the list.
struct ContextoAnexos012_2016
{
    SqlConnection* conexao = nullptr;    // moduloDados->m_conexao
    ClientDataSet* cdsAux = nullptr;     // moduloDados->m_cdsAux, on conexao
    XmlDataPacketStore* store = nullptr; // moduloDados->m_store
    QString pastaDados;                  // retornaCaminho("D"), ending with a separator
};

// The list of resolution 012/2016: every statement ("Quadro") and model report ("Modelo") the court
// asks of the entity, each opening its data-entry screen (RegistroTelas, by class name) or printing
// its report module (RegistroImpressoes, by module name). An item whose screen or module is not
// registered does nothing.
//
// The list keeps one state per item: -1 until the item has been handled, then 0 (the screen draws
// the first state image beside it) for the items up to "Modelo 05" (the separator included); the
// items after it are never marked. The states live as long as the module.
class Anexos012_2016
{
public:
    enum class Acao {
        Mensagem,          // points the user to the ledger module's RREO annex 7
        Relatorio,         // prints the report module `classe`
        RelatorioQuadro06, // prints `classe` only once the RREO annex 8 datapacket is stored
        Tela,              // shows the screen `classe` modally
        Nada,              // the separator row
    };
    // The inputs a report module gets from the list (RegistroImpressoes::Contexto).
    enum Entrada { Conexao = 0x1, Exercicio = 0x2, Empresa = 0x4 };

    struct Item
    {
        QString demonstrativo;
        QString descricao;
        Acao acao = Acao::Nada;
        QString classe;
        int entradas = 0;
        bool aguarde = false; // the please-wait form is up while the module prints
    };

    static const QVector<Item>& itens();
    // Items from 0 to this one are marked once handled.
    static constexpr int kUltimoMarcado = 14;

    explicit Anexos012_2016(const ContextoAnexos012_2016& contexto);

    // Creates the registered screen of that class, shows it modally and frees it; false when the class
    // is not registered. The screen sets it.
    std::function<bool(const QString& classe)> abreTela;
    // Creates and shows the please-wait form "Gerando relatório.... "; the list deletes it when the
    // module is done (also when printing fails). The screen sets it; without it none is shown.
    std::function<QObject*()> mostraAguarde;

    // The user clicked the list; indice is the selected item, -1 with none. CADCLI is read again
    // into cdsAux first, on every click. Failures of the screens and modules reach the caller; the
    // item is then not marked.
    void clica(int indice);
    // -1 or 0.
    int estado(int indice) const { return m_estados.value(indice, -1); }

private:
    bool imprime(const Item& item);

    ContextoAnexos012_2016 m_contexto;
    QVector<int> m_estados;
};
