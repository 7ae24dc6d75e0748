#include "registrations/AcompObra.h"

namespace {

FichaCadastro::Configuracao configuracao()
{
    FichaCadastro::Configuracao c;
    c.tabela = QStringLiteral("JUVYK_ACOMPOBRA");
    c.campoCodigo = QStringLiteral("CODCONTOBRA");
    c.consultaCodigo = QStringLiteral("select CODIGO from JUVYK_CONTOBRA where CODIGO = :CODIGO");
    c.limpaCodigoDesconhecido = true;
    c.alterarVazioEdita = false;
    c.pares = {QStringLiteral("EDIT:PEGA_TEXTO"), QStringLiteral("EDIT:FOCO"),      QStringLiteral("EDIT:LIMPA"),
               QStringLiteral("BOTAO:CLICK"),     QStringLiteral("BOTAO:HABILITA"), QStringLiteral("BOTAO:FOCO"),
               QStringLiteral("DATE:FOCO")};
    c.semRegistroExcluir.texto = QStringLiteral("Não existe Acompanhamento para excluir!!!");
    c.perguntaExcluir = QStringLiteral("Deseja realmente Excluir o Acompanhamento da Obra?");
    c.erroExcluir.texto = QStringLiteral(
        "Erro ao Excluir o Acompanhamento. verifique se existem Aditamentos vinculados a este Acompanhamento!!!");
    c.excluido.texto = QStringLiteral("Acompanhamento Excluído com Sucesso!!!");
    c.erroGravar.texto = QStringLiteral("Erro ao Gravar o Acompanhamento da Obra!!!");
    c.gravado.texto = QStringLiteral("Acompanhamento da obra Gravado com Sucesso!!!");
    return c;
}

} // namespace

AcompObra::AcompObra(SqlConnection& conexao) : FichaCadastro(conexao, configuracao())
{
    ClientDataSet& cds = cdsAcompObra();
    cds.addField(QStringLiteral("CODIGO"), FieldType::Int32, 0, true);
    cds.addField(QStringLiteral("CODCONTOBRA"), FieldType::Int32, 0, true);
    cds.addField(QStringLiteral("DATAEVENTO"), FieldType::Date);
    cds.addField(QStringLiteral("RESPONSAVEIS"), FieldType::String, 255);
    cds.addField(QStringLiteral("SITOBRA"), FieldType::String, 1);
    cds.addField(QStringLiteral("JUSTIFICATIVA"), FieldType::String, 255);
}

void AcompObra::preencheNovo()
{
    cdsAcompObra().field(QStringLiteral("SITOBRA")).setString(QStringLiteral("1"));
}

QVector<FichaCadastro::Obrigatorio> AcompObra::obrigatorios() const
{
    const QString edit = QStringLiteral("EDIT");
    return {
        {edit, m_tela.edtContrato, QStringLiteral("Campo Codigo do Contrato Obrigatório!!!"), {}},
        {edit, m_tela.edtResponsavel, QStringLiteral("Campo Responsável Obrigatório!!!"), {}},
        {QStringLiteral("DATE"), m_tela.edDtEvento, QStringLiteral("Campo Data Evento Obrigatório!!!"),
         QStringLiteral("DATAEVENTO")},
    };
}
