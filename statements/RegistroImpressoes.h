#pragma once

#include <QString>
#include <functional>

class SqlConnection;

// The report modules the statement list prints, by the class name of the module ("TdmQuadro03",
// "TdmModelo21"...). The executable fills the table at start (app/exe/TelasDemonstrativos.cpp, one
// line per module), so the list never links the modules it prints; an item whose module is not
// registered does nothing.
namespace RegistroImpressoes {

// What the list hands a module. Each item fills only the inputs its module takes; the others stay
// empty (a null connection, empty texts).
struct Contexto
{
    // The current exercise's connection (moduloDados->m_conexao).
    SqlConnection* conexao = nullptr;
    // CADCLI.MEXER and CADCLI.EMPRESA as the list just read them, as text.
    QString exercicio;
    QString empresa;
};

// Creates the module, gives it its inputs, prints (the preview returns when the user closes it) and
// frees the module. Errors reach the list's caller.
using Impressao = std::function<void(const Contexto&)>;

// Registers or replaces the module's entry.
void registra(const QString& modulo, Impressao impressao);
void remove(const QString& modulo);
bool existe(const QString& modulo);
// Runs the entry; false, doing nothing, when the module is not registered. While the module reads,
// the application's windows answer (EventPump::processWindowEvents) and the user's input waits.
bool imprime(const QString& modulo, const Contexto& contexto);

} // namespace RegistroImpressoes
