#pragma once

#include <QString>

class ClientDataSet;
class SqlConnection;

// The court's code tables: client-dataset datapackets in the table-definition folder
// (retornaCaminho("TD")), one row per court code, with the code in Codigo and its description in
// Descricao. Files are found and fields read without regard to letter case.
//
// A table file is only ever read here, never moved or changed: the start-up refuses to run without
// the revenue table in its folder, and the automatic relations read every table there.
class TabelaCodigosJuv
{
public:
    static const QString kReceitas;  // JUVYK_RECEITAS_2020.XML
    static const QString kDespesas;  // JUVYK_DESPESAS_2018.XML
    static const QString kFuncao;    // JUVYK_FUNCAO_2016.XML
    static const QString kSubFuncao; // JUVYK_SUBFUNCAO_2016.XML
    static const QString kRetencao;  // JUVYK_RETENCAO_2016.XML

    // What a relation screen says when a table it needs cannot be read: the family's program that
    // installs the tables is to be run first.
    static QString mensagemTabelaAusente();

    // The folder of the tables: `escolhida` when not empty, else retornaCaminho("TD").
    static QString pasta(const QString& escolhida);

    // Reads the table `nome` of `pasta` into `cds`. False, with `cds` as it was, when the file is
    // missing, unreadable, not a datapacket or larger than a packet may be (a folder that cannot be
    // made included); for a file that is there, `motivo` then says why, naming it.
    static bool le(ClientDataSet& cds, const QString& pasta, const QString& nome, QString* motivo = nullptr);

    // For a listing: reads the table's file when it is there and keeps a copy of its bytes in
    // XMLFORFILES under its upper-cased name (inside the connection's open transaction, else committed
    // at once; an equal copy is not written again); without a readable file, reads that copy. False,
    // with `cds` as it was, when there is neither. A database failure, or a copy that cannot be read
    // (naming the table), is thrown as DataSetError.
    static bool leListagem(ClientDataSet& cds, SqlConnection& conexao, const QString& pasta, const QString& nome);
};
