#include "registrations/TabelaCodigosJuv.h"

#include "app/Caminhos.h"
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"

#include <QDir>
#include <QFile>

const QString TabelaCodigosJuv::kReceitas = QStringLiteral("JUVYK_RECEITAS_2020.XML");
const QString TabelaCodigosJuv::kDespesas = QStringLiteral("JUVYK_DESPESAS_2018.XML");
const QString TabelaCodigosJuv::kFuncao = QStringLiteral("JUVYK_FUNCAO_2016.XML");
const QString TabelaCodigosJuv::kSubFuncao = QStringLiteral("JUVYK_SUBFUNCAO_2016.XML");
const QString TabelaCodigosJuv::kRetencao = QStringLiteral("JUVYK_RETENCAO_2016.XML");

namespace {

// The bytes of the table's file, when it is there and reads as a datapacket into `cds`. A file that
// is there but cannot be read (damaged, no datapacket, larger than a packet may be) sets `motivo`,
// naming it; a missing one leaves it empty.
bool leArquivo(ClientDataSet& cds, const QString& pasta, const QString& nome, QByteArray* bytes, QString* motivo)
{
    const QString arquivo = XmlDataPacketStore::diskFile(QDir(pasta).filePath(nome));
    if (arquivo.isEmpty())
        return false;
    try {
        DataPacket::readFile(cds, arquivo, bytes);
    } catch (const DataSetError& e) {
        if (motivo)
            *motivo = e.text();
        return false;
    }
    return true;
}

// The copy kept in XMLFORFILES, read only within the size a packet may have.
QByteArray copiaGuardada(SqlConnection& conexao, const QString& nome, bool* existe)
{
    ClientDataSet cds;
    cds.setConnection(&conexao);
    cds.setCommandText(
        QStringLiteral("select octet_length(ARQUIVO) as TAMANHO, case when octet_length(ARQUIVO) <= "
                       ":LIMITE then ARQUIVO end as ARQUIVO from XMLFORFILES where NOMEARQUIVO = :NOME"));
    cds.setParam(QStringLiteral("LIMITE"), DataPacket::kMaxSize);
    cds.setParam(QStringLiteral("NOME"), XmlDataPacketStore::storedName(nome));
    cds.open();
    *existe = !cds.isEmpty();
    if (!*existe)
        return QByteArray();
    const QString recusa = DataPacket::sizeRefusal(cds.field(QStringLiteral("TAMANHO")).asInteger());
    if (!recusa.isEmpty())
        throw DataSetError(QStringLiteral("A cópia guardada de %1 não foi lida: %2.").arg(nome, recusa));
    return cds.field(QStringLiteral("ARQUIVO")).asBytes();
}

void guardaCopia(SqlConnection& conexao, const QString& nome, const QByteArray& bytes)
{
    ClientDataSet cmd;
    cmd.setConnection(&conexao);
    cmd.setCommandText(
        QStringLiteral("update or insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values (:NOME, :ARQUIVO) "
                       "matching (NOMEARQUIVO)"));
    cmd.setParam(QStringLiteral("NOME"), XmlDataPacketStore::storedName(nome));
    cmd.setParam(QStringLiteral("ARQUIVO"), bytes);
    cmd.execute();
}

} // namespace

QString TabelaCodigosJuv::mensagemTabelaAusente()
{
    return QStringLiteral("Atualizar antes  \"BRUX - Ostrelvia\" - ostrel8.exe");
}

QString TabelaCodigosJuv::pasta(const QString& escolhida)
{
    return escolhida.isEmpty() ? retornaCaminho(QStringLiteral("TD")) : escolhida;
}

bool TabelaCodigosJuv::le(ClientDataSet& cds, const QString& pasta, const QString& nome, QString* motivo)
{
    try {
        return leArquivo(cds, TabelaCodigosJuv::pasta(pasta), nome, nullptr, motivo);
    } catch (const std::exception&) {
        return false; // the folder of the tables cannot be found or made
    }
}

bool TabelaCodigosJuv::leListagem(ClientDataSet& cds, SqlConnection& conexao, const QString& pasta, const QString& nome)
{
    QString onde;
    try {
        onde = TabelaCodigosJuv::pasta(pasta);
    } catch (const std::exception&) {
        // No folder: the stored copy is all there is.
    }
    bool guardada = false;
    QByteArray bytes;
    if (!onde.isEmpty() && leArquivo(cds, onde, nome, &bytes, nullptr)) {
        if (copiaGuardada(conexao, nome, &guardada) != bytes || !guardada)
            guardaCopia(conexao, nome, bytes);
        return true;
    }
    bytes = copiaGuardada(conexao, nome, &guardada);
    if (!guardada)
        return false;
    try {
        DataPacket::read(cds, bytes);
    } catch (const DataSetError& e) {
        throw DataSetError(QStringLiteral("A cópia guardada de %1 não foi lida: %2").arg(nome, e.text()));
    }
    return true;
}
