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

// The bytes of the table's file, when it is there and reads as a datapacket into `cds`.
bool leArquivo(ClientDataSet& cds, const QString& pasta, const QString& nome, QByteArray* bytes)
{
    const QString arquivo = XmlDataPacketStore::diskFile(QDir(pasta).filePath(nome));
    if (arquivo.isEmpty())
        return false;
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray lidos = file.readAll();
    if (file.error() != QFile::NoError)
        return false;
    try {
        DataPacket::read(cds, lidos);
    } catch (const DataSetError&) {
        return false;
    }
    if (bytes)
        *bytes = lidos;
    return true;
}

QByteArray copiaGuardada(SqlConnection& conexao, const QString& nome, bool* existe)
{
    ClientDataSet cds;
    cds.setConnection(&conexao);
    cds.setCommandText(QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = :NOME"));
    cds.setParam(QStringLiteral("NOME"), XmlDataPacketStore::storedName(nome));
    cds.open();
    *existe = !cds.isEmpty();
    return *existe ? cds.field(QStringLiteral("ARQUIVO")).asBytes() : QByteArray();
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

bool TabelaCodigosJuv::le(ClientDataSet& cds, const QString& pasta, const QString& nome)
{
    try {
        return leArquivo(cds, TabelaCodigosJuv::pasta(pasta), nome, nullptr);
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
    if (!onde.isEmpty() && leArquivo(cds, onde, nome, &bytes)) {
        if (copiaGuardada(conexao, nome, &guardada) != bytes || !guardada)
            guardaCopia(conexao, nome, bytes);
        return true;
    }
    bytes = copiaGuardada(conexao, nome, &guardada);
    if (!guardada)
        return false;
    DataPacket::read(cds, bytes);
    return true;
}
