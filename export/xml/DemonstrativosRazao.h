#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class LeitorPacote;

// The statements the family's ledger module stores in the XML datapacket store, under the names the
// annual accounts read them by. This program never writes them.
//
// Most are keyed: their rows carry ENTIDADE ("0" the consolidated entity, the only one the document
// reads), TIPO_REGISTRO (the statement's record type) and EXERCICIO ("1" the current exercise, "2" the
// previous one) and one amount column per line of the statement.
namespace DemonstrativosRazao {

inline const QString kBalancoOrcamentario = QStringLiteral("BG_ANEXO_12.XML");
inline const QString kIngressos = QStringLiteral("BF_ANEXO13_INGR.XML");
inline const QString kDispendios = QStringLiteral("BF_ANEXO13_DISP.XML");
inline const QString kAtivoCirculante = QStringLiteral("BP_ANEXO14_AC.XML");
inline const QString kAtivoNaoCirculante = QStringLiteral("BP_ANEXO14_ANC.XML");
inline const QString kPassivoCirculante = QStringLiteral("BP_ANEXO14_PC.XML");
inline const QString kPassivoNaoCirculante = QStringLiteral("BP_ANEXO14_PNC.XML");
inline const QString kPatrimonioLiquido = QStringLiteral("BP_ANEXO14_PATLIQ.XML");
inline const QString kBlocoB = QStringLiteral("BP_ANEXO14_BLOCOB.XML");
inline const QString kBlocoC = QStringLiteral("BP_ANEXO14_BLOCOC.XML");
// Not keyed: one row per entity and resource source (ENTIDADE, FONTE, Nome and the two amounts).
inline const QString kFontes = QStringLiteral("BPC_ANEXO14_FONTES.XML");
inline const QString kAumentativas = QStringLiteral("DVP_ANEXO15_AUMENT.XML");
inline const QString kDiminutivas = QStringLiteral("DVP_ANEXO15_DIMINUT.XML");
inline const QString kQualitativas = QStringLiteral("DVP_ANEXO15_QUALIT.XML");
// Not keyed: the floating debt, one row per item (GRUPO, NOME2, BALCO and the amounts), and the cash
// flows, one row per line of the statement (LINHA_NUMERO and its amounts).
inline const QString kDividaFlutuante = QStringLiteral("BDF_ANEXO17.XML");
inline const QString kFluxosCaixa = QStringLiteral("BG_ANEXO_18.XML");

} // namespace DemonstrativosRazao

// A record of a keyed statement: its TIPO_REGISTRO and EXERCICIO.
struct Registro
{
    QString tipo;
    QString exercicio;

    static Registro atual(const QString& tipo) { return {tipo, QStringLiteral("1")}; }
    static Registro anterior(const QString& tipo) { return {tipo, QStringLiteral("2")}; }
    bool operator==(const Registro& o) const { return tipo == o.tipo && exercicio == o.exercicio; }
};

// The amounts a section takes from the records of ENTIDADE "0" of the keyed statements, kept as the
// texts of their fields (Brazilian form) until they are written. A record the statement lacks leaves
// its texts empty, which the document writes "0.00"; rows of other entities are never read.
class RegistrosDemonstrativo
{
public:
    // Finds in the packet `pacote` holds the record (ENTIDADE "0", the record's type and exercise) and
    // keeps the text of each of `campos` (any letter case). Throws DataSetError when the packet lacks a
    // key field, or a field of a record it holds.
    void le(LeitorPacote& pacote, const Registro& registro, const QStringList& campos);
    // The text kept for a field of a record; empty when the record was missing or not read.
    QString texto(const Registro& registro, const QString& campo) const;

private:
    QHash<QString, QString> m_textos;
};
