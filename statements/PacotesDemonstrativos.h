#pragma once

#include "platform/DataField.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class ClientDataSet;

// The statements typed in on the resolution 012/2016 screens (Quadro 8, Quadro 9, Anexo 19) and the
// Quadro 7 category filters: each block is a client dataset with fixed fields, stored whole as a
// datapacket in the XML datapacket store (moduloDados->m_store, table XMLFORFILES). The screens write
// and read them; the annual-accounts document reads them by file name and field name. Names, field
// order, letter case, types and widths bind every writer and reader, so they live here only.
//
// A packet is addressed as the exercise's data folder (retornaCaminho("D")) followed by its file
// name; the store keys it by the upper-cased file name alone. Saving goes through the store
// unchanged: saveXmlDb stores nothing while the block shows no row (a block that never had a row
// stays absent), saveXmlDbVazio stores the block also when it became empty (the deletions of single
// agreements and payments). Currency fields travel as the 8-byte money float ("r8", SUBTYPE Money),
// dates as "date", integers as "i4", texts as "string" of their width; a field without a value is
// absent from its row.
namespace PacotesDemonstrativos {

enum class Pacote {
    Quadro8,   // general data: law, rates, transfer date
    Quadro8A,  // contributions of servants and pensioners, own scheme (monthly)
    Quadro8B,  // normal contribution of the municipality, own scheme (monthly)
    Quadro8C,  // special contribution of the municipality, own scheme (monthly)
    Quadro8D,  // instalment agreements of pension debt, own scheme
    Quadro8D2, // payments of the Quadro 8 D agreements
    Quadro8E,  // cover of an occasional financial shortfall
    Quadro9A,  // contributions of the insured, general scheme (monthly)
    Quadro9B,  // contribution of the municipality, general scheme (monthly)
    Quadro9C,  // instalment agreements of pension debt, general scheme
    Quadro9C2, // payments of the Quadro 9 C agreements
    Anexo19,   // changes in net equity
    Quadro7,   // Quadro 7 category filters of one exercise
};

// The thirteen packets, in the order above.
QVector<Pacote> todos();

struct Campo
{
    QString nome;
    FieldType tipo = FieldType::String; // String, Currency, Date or Int32
    int tamanho = 0;                    // width of a string field
};

// "QUADRO8_012_2016.XML" ... "ANEXO19_012_2016.XML"; the Quadro 7 filters "JUVYK_QUADRO7_" + ano + ".XML",
// ano being the exercise (CADCLI.MEXER). ano is not used by the other packets.
QString nomeArquivo(Pacote pacote, const QString& ano = QString());
// pastaDados (ending with a separator, as retornaCaminho("D") gives it) + the file name.
QString caminho(Pacote pacote, const QString& pastaDados, const QString& ano = QString());

// The packet's fields in their order.
const QVector<Campo>& campos(Pacote pacote);

// Makes cds the packet's empty table: closed if open, its fields declared when it has none, then
// created. cds must be new or already carry this packet's declared fields. Loading the stored packet
// into it afterwards (loadXmlDb) binds the stored fields to the declared ones.
void criaTabela(ClientDataSet& cds, Pacote pacote);

// Appends the rows a new block starts with, each posted: the thirteen months in `MES` for the
// monthly blocks; one row without values for Quadro 8 general data and Quadro 8 E; the eight
// Anexo 19 rows with every amount 0; none for the agreements and payments (Quadro 8 D, D2, Quadro 9
// C, C2) and the Quadro 7 filters (semeiaQuadro7).
void semeia(ClientDataSet& cds, Pacote pacote);

// "Janeiro" ... "Dezembro", "13º Salário".
const QStringList& meses();

struct LinhaAnexo19
{
    QString campo;
    QString descricao;
};
const QVector<LinhaAnexo19>& linhasAnexo19();

// The expense categories Quadro 7 filters by default, per item of its block B (`ORDEM` 5, 6, 7).
struct CategoriaPadrao
{
    int ordem = 0;
    QString catec;
};
const QVector<CategoriaPadrao>& categoriasPadraoQuadro7();

// Appends the default filters of the exercise: one row per default category that nomeCategoria
// knows (it gives the category's name, TABCATEC.NOME, or a null QString for a category that does not
// exist), with `ORDEM`, `ANO` = ano, `CATEC` and `CATECNOME`.
void semeiaQuadro7(ClientDataSet& cds, const QString& ano,
                   const std::function<QString(const QString& catec)>& nomeCategoria);

} // namespace PacotesDemonstrativos
