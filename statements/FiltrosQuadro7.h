#pragma once

#include "platform/ClientDataSet.h"

#include <QString>

#include <functional>

class SqlConnection;
class XmlDataPacketStore;

// What the Quadro 7 screen works on: the three block B items whose expense categories the user
// lists per exercise, and those lists, stored as the packet "JUVYK_QUADRO7_" + year + ".XML". A year
// without stored lists gets the default categories (those TABCATEC holds) at the first show.
// Additions and removals reach the store only with voltar() or restauraPadroes().
class FiltrosQuadro7
{
public:
    // The connection and store must outlive the module; pastaDados is the exercise's data folder
    // (retornaCaminho("D"), ending with a separator).
    FiltrosQuadro7(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados);
    FiltrosQuadro7(const FiltrosQuadro7&) = delete;
    FiltrosQuadro7& operator=(const FiltrosQuadro7&) = delete;

    // ORDEM, ANO, DESCRICAO: items 5, 6 and 7 of the exercise.
    ClientDataSet m_cdsItens;
    // ORDEM, ANO, CATEC, CATECNOME: the stored packet; while an item is open, only its rows show.
    ClientDataSet m_cdsFiltros;
    // CATEC, NOME, VALIDO, TIPO_CAT, IMPORTADO of TABCATEC, by CATEC.
    ClientDataSet m_cdsCatec;

    const QString& ano() const { return m_ano; }
    // The packet's path: data folder + "JUVYK_QUADRO7_" + ano + ".XML".
    QString arquivo() const;

    // The screen is shown: the exercise read from CADCLI, the items created, the lists loaded (or the
    // defaults stored when the year has none; a list that cannot be read is reported and replaced by
    // the defaults), the first item current.
    void show();
    // Empties the lists, fills them with the default categories TABCATEC holds and stores them (nothing
    // is stored when TABCATEC holds none of them).
    void filtrosPadroes();
    // The current item's list is shown; returns the item's description.
    QString abreItem();
    // Asks the search dialog for a category (the screen sets it; false when cancelled) and appends it
    // to the current item's list, also when it is there already.
    std::function<bool(QString& categoria, QString& descricao)> pesquisaCategoria;
    void adicionaCategoria();
    // Asks and removes the shown category; false when there is none or the answer is No.
    bool removeCategoria();
    // Stores the default lists, shows the current item's again and says so; a failure is reported.
    void restauraPadroes();
    // Stores every list as it stands, also when all are empty; a failure is reported and the lists stay
    // in memory. Every item's rows show again.
    void voltar();

private:
    void filtraItem(int ordem);

    SqlConnection& m_conexao;
    XmlDataPacketStore& m_store;
    QString m_pastaDados;
    QString m_ano;
};
