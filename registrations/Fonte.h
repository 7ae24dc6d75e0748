#pragma once

#include "platform/ClientDataSet.h"

#include <QString>

class SqlConnection;

// The data module of the resource-source relation: beside each local source group (FONGRUPO) the
// user types the court's group code (FONGRUPOJUV: 1, 3 or 9) and beside each local source code
// (FONCODIGO) the court's three-digit source code (FONCODIGOJUV, one of the 62 the start-up's own
// table holds). Rows are neither added nor deleted, and nothing but the two court columns changes.
//
// A group row is written as soon as it is posted; code rows are written when the screen is left.
// A row the database refuses is explained by trataErroBanco. The checks explain themselves and
// refuse the post with an AbortError.
class Fonte
{
public:
    // The connection must outlive the module.
    explicit Fonte(SqlConnection& conexao);
    Fonte(const Fonte&) = delete;
    Fonte& operator=(const Fonte&) = delete;

    // "select * from fongrupo", rows found by every column as read.
    ClientDataSet& cdsFonGrupo() { return m_cdsFonGrupo; }
    // "select * from foncodigo", rows found by every column as read.
    ClientDataSet& cdsFonCodigo() { return m_cdsFonCodigo; }

    // Opens the groups, then the codes.
    void show();
    // Leaving the screen: for the groups and then the codes, a row being edited is posted and the
    // pending changes are written. False, with nothing of the refused dataset written, when a check
    // refuses the post (the screen stays open).
    bool fechar();

    // Accepts 1, 3 or 9 as a whole number; anything else, empty included, is refused with
    // "Fonte inválida, consulte a tabela ao lado.".
    void cdsFonGrupoBeforePost();
    void cdsFonGrupoAfterPost();
    // An empty (or blank) code clears the relation. A code shorter than three characters is refused
    // with "O código deve ter 3 digitos conforme tabela ao lado!"; a longer one is trimmed, filled
    // with zeros on the left to three characters and must be one of the 62 ("Recurso inválida,
    // consulte a tabela ao lado." otherwise).
    void cdsFonCodigoBeforePost();

    // The guidance beside each grid: the three court groups, and the 62 court codes under their
    // headings, each code followed by a tab and its description.
    static QString textoMemoGrupo();
    static QString textoMemoCodigo();

private:
    ClientDataSet m_cdsFonGrupo;
    ClientDataSet m_cdsFonCodigo;
};
