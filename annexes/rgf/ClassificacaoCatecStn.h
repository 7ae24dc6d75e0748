#pragma once

#include "annexes/engine/Regra.h"
#include "platform/ClientDataSet.h"

#include <QString>

class SqlConnection;

// The tool the classification screen of the personnel expense works with: the expense elements of
// the exercise's personnel commitments (cdsEmpenhos) and, for the element chosen, its commitments
// (cdsEmpenhosSTN) with the national expense class (CATEC_STN) each is assigned and the class's
// description. The user picks a class for one commitment and hands it to all commitments of the
// element, then saves.
//
// Personnel commitments: elements 05, 91, 92 and 94 of group 3.1 with a positive amount, less the
// sub-elements the national manual counts elsewhere.
class ClassificacaoCatecStn
{
public:
    // conexao: the exercise's database; pcasp: where the national classes and their descriptions are
    // kept (null: descriptions stay empty); ano: the exercise.
    ClassificacaoCatecStn(SqlConnection& conexao, SqlConnection* pcasp, int ano);

    // The personnel commitments by their own class (DESPES.CATEC), whatever their amount.
    static regras::Condicao pessoal();

    // Opens the elements and the commitments, descriptions filled, restricted to the first element.
    // Database errors throw FbError.
    void abre();
    // Restricts the commitments to the current element, in commitment-number order, on the first.
    void cdsEmpenhosAfterScroll();
    // The description of each commitment's class, read on the classes' database; display only.
    void cdsEmpenhosSTNAfterOpen();
    // Gives the current commitment's class, with `descricao`, to every commitment of the element.
    // Nothing is written when no element is current.
    void preencherCatecStn(const QString& descricao);
    // Stores the classes in one transaction: "Salvo com sucesso!", or "Erro ao tentar salvar!" with
    // nothing stored. True when stored (or nothing to store).
    bool salvaBanco();

    ClientDataSet cdsEmpenhos;    // CATEC, TITCO
    ClientDataSet cdsEmpenhosSTN; // PKEMP, NEMPG, DESCRICAO, VADEM, CATEC_STN, CATEC

private:
    SqlConnection& m_conexao;
    SqlConnection* m_pcasp;
    int m_ano;
    bool m_restrito = false;
};
