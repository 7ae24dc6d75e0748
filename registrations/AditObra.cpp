#include "registrations/AditObra.h"

namespace {

FichaCadastro::Configuracao configuracao()
{
    FichaCadastro::Configuracao c;
    c.tabela = QStringLiteral("JUVYK_ADITOBRA");
    c.campoCodigo = QStringLiteral("CODCONTOBRA");
    c.consultaCodigo = QStringLiteral("select * from JUVYK_CONTOBRA where CODIGO = :CODIGO");
    c.alterarVazioEdita = false;
    c.alterarFoca = false;
    c.pares = FichaCadastro::paresDaObra();
    c.tipoObrigatorio = TipoMensagem::Aviso;
    c.semRegistroExcluir.texto = QStringLiteral("Não existem Aditamentos para excluir!!!");
    c.perguntaExcluir = QStringLiteral("Deseja realmente Excluir o Aditamento?");
    c.erroExcluir = {QStringLiteral("Erro ao Excluir o Aditamento. Verifique se este Aditamento esta vinculado a "
                                    "algum contrato de obra!!!"),
                     TipoMensagem::Erro};
    c.excluido.texto = QStringLiteral("Aditamento Excluído com Sucesso!!!");
    c.erroGravar = {QStringLiteral("Erro ao Gravar o Aditamento!!!"), TipoMensagem::Erro};
    c.gravado.texto = QStringLiteral("Aditamento Gravado com Sucesso!!!");
    return c;
}

} // namespace

AditObra::AditObra(SqlConnection& conexao) : FichaCadastro(conexao, configuracao())
{
    ClientDataSet& cds = cdsAditObra();
    cds.addField(QStringLiteral("CODIGO"), FieldType::Int32, 0, true);
    cds.addField(QStringLiteral("CODCONTOBRA"), FieldType::Int32, 0, true);
    cds.addField(QStringLiteral("NUMEROADITIVO"), FieldType::String, 10);
    cds.addField(QStringLiteral("DATAADITIVO"), FieldType::Date);
    cds.addField(QStringLiteral("PRAZO"), FieldType::String, 100);
    cds.addField(QStringLiteral("PRAZOADITADO"), FieldType::String, 100);
    cds.addField(QStringLiteral("VALOR"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("ART"), FieldType::String, 50);
    cds.addField(QStringLiteral("MOTIVO"), FieldType::String, 255);
    cds.addField(QStringLiteral("VALORADITADO"), FieldType::FmtBcd, 2, false, 15);
}

QVector<FichaCadastro::Obrigatorio> AditObra::obrigatorios() const
{
    const QString edit = QStringLiteral("EDIT");
    return {
        {edit, m_tela.edcontrato, QStringLiteral("Campo Código do Contrato Obrigatório!!!"), {}},
        {edit, m_tela.edNumAdit, QStringLiteral("Campo Número do Aditivo Obrigatório!!!"), {}},
    };
}
