#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// What the main window's first show does against the database, apart from the window itself:
// connect to the exercise, check the court's revenue table, read the client's identity into the
// process-wide values, and run the two one-time data fix-ups. A fatal check shows its message,
// asks the program to end and stops the start-up there: no later step runs, and above all no
// fix-up writes to the database.
class Inicializacao
{
public:
    struct Resultado
    {
        bool concluida = false;      // false: a fatal check stopped the start-up
        bool modoOculto = false;     // the second argument is "dadize": show the "QULT" tools
        bool ajustesSistema = false; // CADCLI.CGC is the maker's own: show "Ajustes Sistema"
        QString cliente;             // text of the client pane ("Liberado para " + CLNT1)
    };

    // The please-wait window of the fix-up: shown with a caption, then closed. Left empty in tests.
    std::function<void(const QString&)> m_mostraAguarde;
    std::function<void()> m_fechaAguarde;
    // Called once the client's row is read, before the fix-ups: the window shows the hidden groups and
    // the client pane then, so they are in place even when a later step fails.
    std::function<void(const Resultado&)> m_clienteLido;

    // Runs the steps in order; `argumentos` is the command line (argument 0 the program).
    Resultado executa(const QStringList& argumentos);

    // The resource-source fix-up is due while code "122" lacks court code "122".
    static bool fontesRecursoPendentes();
    // Brings FONINDUSO, FONGRUPO and FONCODIGO to the court's 2016 table in one transaction; on any
    // error everything rolls back and the translated message is shown. Returns whether it committed.
    static bool atualizaFontesRecurso();
    // Moves invoice access keys from CHAVE_NOTA to NFE_CHAVE_ACESSO (digits only) where due.
    static void atualizaChavesNota();

    static const QString kCgcAjustesSistema;

    // The court's 2016 resource-source groups (1, 3, 9) and its 62 source codes, in the court's order,
    // with the descriptions the fix-up writes.
    struct CodigoFonte
    {
        QString codigo;
        QString descricao;
    };
    static QVector<CodigoFonte> gruposFonteJuv();
    static QVector<CodigoFonte> codigosFonteJuv();
};
