#include "registrations/ContratoObra.h"

namespace {

FichaCadastro::Configuracao configuracao()
{
    FichaCadastro::Configuracao c;
    c.tabela = QStringLiteral("JUVYK_CONTOBRA");
    c.campoCodigo = QStringLiteral("CODOBRA");
    c.consultaCodigo = QStringLiteral("select CODIGO from JUVYK_OBRA where CODIGO = :CODIGO");
    // The record goes into edit state at once, as on the works screen, and the focus stays.
    c.alterarFoca = false;
    c.pares = FichaCadastro::paresDaObra();
    c.semRegistroExcluir.texto = QStringLiteral("Não existem registros para excluir!!!");
    c.perguntaExcluir = QStringLiteral("Deseja realmente Excluir o Registro?");
    c.erroExcluir.texto =
        QStringLiteral("Erro ao Excluir o Contrato, verifique se existe algum acompanhamento vinculado a ele!!!");
    c.excluido.texto = QStringLiteral("Contrato Excluído com Sucesso!!!");
    c.erroGravar.texto = QStringLiteral("Erro ao Gravar o Contrato!!!");
    c.gravado.texto = QStringLiteral("Contrato Gravado com Sucesso!!!");
    return c;
}

} // namespace

ContratoObra::ContratoObra(SqlConnection& conexao) : FichaCadastro(conexao, configuracao())
{
    declaraCampos(cdsContObra());
}

void ContratoObra::declaraCampos(ClientDataSet& cds)
{
    cds.addField(QStringLiteral("CODIGO"), FieldType::Int32, 0, true);
    cds.addField(QStringLiteral("CODOBRA"), FieldType::Int32, 0, true);
    cds.addField(QStringLiteral("SERVICO"), FieldType::String, 255);
    cds.addField(QStringLiteral("PROCLICIT"), FieldType::String, 10);
    cds.addField(QStringLiteral("EMPRESA"), FieldType::String, 50);
    cds.addField(QStringLiteral("CNPJ"), FieldType::String, 14);
    cds.addField(QStringLiteral("NUMEROCONTRATO"), FieldType::String, 50);
    cds.addField(QStringLiteral("VALORCONTRATO"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("EXECUTADOEXERCICIO"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("AEXECUTAR"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("INICIOCONTRATO"), FieldType::Date);
    cds.addField(QStringLiteral("FIMCONTRATO"), FieldType::Date);
    cds.addField(QStringLiteral("ART"), FieldType::String, 50);
    cds.addField(QStringLiteral("ISS"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("CMA"), FieldType::String, 10);
    cds.addField(QStringLiteral("INSS"), FieldType::FmtBcd, 2, false, 15);
    cds.addField(QStringLiteral("FISCALCONTRATO"), FieldType::String, 255);
    cds.addField(QStringLiteral("MES"), FieldType::String, 2);
    cds.addField(QStringLiteral("ANO"), FieldType::String, 4);
}

QVector<FichaCadastro::Obrigatorio> ContratoObra::obrigatorios() const
{
    const QString edit = QStringLiteral("EDIT");
    return {
        {edit, m_tela.edtObra, QStringLiteral("Campo Obra Obrigatório!!!"), {}},
        {edit, m_tela.edtMes, QStringLiteral("Campo Mês Obrigatório!!!"), {}},
        {edit, m_tela.edtAno, QStringLiteral("Campo Ano Obrigatório!!!"), {}},
    };
}
