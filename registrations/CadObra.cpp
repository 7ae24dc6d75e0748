#include "registrations/CadObra.h"

namespace {

FichaCadastro::Configuracao configuracao()
{
    FichaCadastro::Configuracao c;
    c.tabela = QStringLiteral("JUVYK_OBRA");
    c.campoCodigo = QStringLiteral("EMPRESA");
    c.consultaCodigo = QStringLiteral("select empresa,nome from TABEMPRESA where empresa = :CODIGO");
    c.pares = FichaCadastro::paresDaObra();
    c.semRegistroExcluir.texto = QStringLiteral("Não existem Obras para excluir!!!");
    c.perguntaExcluir = QStringLiteral("Deseja realmente Excluir esta Obra?");
    c.erroExcluir.texto =
        QStringLiteral("Erro ao Excluir a Obra! Verifique se existem Contratos vinculados a esta Obra!");
    c.excluido.texto = QStringLiteral("Obra Excluído com Sucesso!!!");
    c.erroGravar.texto = QStringLiteral("Erro ao Gravar esta Obra!!!");
    c.gravado.texto = QStringLiteral("Obra Gravada com Sucesso!!!");
    return c;
}

} // namespace

CadObra::CadObra(SqlConnection& conexao) : FichaCadastro(conexao, configuracao())
{
    declaraCampos(cdsObra());
}

void CadObra::declaraCampos(ClientDataSet& cds)
{
    cds.addField(QStringLiteral("CODIGO"), FieldType::Int32, 0, true);
    cds.addField(QStringLiteral("DESCRICAO"), FieldType::String, 150);
    cds.addField(QStringLiteral("OBJETIVO"), FieldType::String, 50);
    cds.addField(QStringLiteral("LOCALIZACAO"), FieldType::String, 50);
    cds.addField(QStringLiteral("CODCIDADE"), FieldType::String, 6);
    cds.addField(QStringLiteral("FONTE1"), FieldType::String, 3);
    cds.addField(QStringLiteral("VLR_FONTE1"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("FONTE2"), FieldType::String, 3);
    cds.addField(QStringLiteral("VLR_FONTE2"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("FONTE3"), FieldType::String, 3);
    cds.addField(QStringLiteral("VLR_FONTE3"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("VLRORCAMENTO"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("PROJETOEXISTENTE"), FieldType::String, 255);
    cds.addField(QStringLiteral("OBS"), FieldType::String, 100);
    cds.addField(QStringLiteral("EMPRESA"), FieldType::Int32, 0, true);
    cds.addField(QStringLiteral("MES"), FieldType::String, 2);
    cds.addField(QStringLiteral("ANO"), FieldType::String, 4);
}

QVector<FichaCadastro::Obrigatorio> CadObra::obrigatorios() const
{
    const QString edit = QStringLiteral("EDIT");
    return {
        {edit, m_tela.dbEdit4, QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {edit, m_tela.dbEdit2, QStringLiteral("Campo Objetivo da Obra Obrigatório!!!"), {}},
        {edit, m_tela.dbEdit3, QStringLiteral("Campo Localização da Obra Obrigatório!!!"), {}},
        {edit, m_tela.dbEdit5, QStringLiteral("Campo Código da Cidade Obrigatório!!!"), {}},
        {edit, m_tela.dbEdit15, QStringLiteral("Campo Mês Obrigatório!!!"), {}},
        {edit, m_tela.dbEdit16, QStringLiteral("Campo Ano Obrigatório!!!"), {}},
    };
}
