/*
 * Seeds a default list only once: the lookup by name comes first, so a list already stored keeps
 * its contents, and otherwise a one-row dataset is built in memory and saved under that same name.
 */
#include "annexes/engine/ContasPessoalPi.h"

#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"

void ContasPessoalPi::criaXmlPi(FbDatabase& db)
{
    SqlConnection conexao(db);
    XmlDataPacketStore store(conexao);
    if (store.xmlDbExiste(QStringLiteral("DESPSA_PESSOAL_PI.XML")))
        return;
    ClientDataSet cdsArquivo;
    cdsArquivo.addField(QStringLiteral("SEQ"), FieldType::Int32);
    cdsArquivo.addField(QStringLiteral("DESCRICAO"), FieldType::String, 80);
    cdsArquivo.addField(QStringLiteral("CONTAS"), FieldType::String, 255);
    // The fields are defined before this call, since they give the dataset its structure.
    cdsArquivo.createDataSet();
    cdsArquivo.append();
    cdsArquivo.field(QStringLiteral("SEQ")).setValue(1);
    cdsArquivo.field(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Receitas PSF e PACS"));
    cdsArquivo.post();
    store.saveXmlDb(cdsArquivo, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
}
