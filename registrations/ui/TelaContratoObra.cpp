/*
 * Builds the works contract form from one indexed list of edits, dates included, on top of the
 * shared record frame. The module created first owns the dataset that the edits show and receives
 * the clicks; the screen itself adds just the layout and the works finder. A picked work goes
 * through the frame to the module, not straight into the edit.
 */
#include "registrations/ui/TelaContratoObra.h"

#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DbEdit.h"
#include "registrations/ContratoObra.h"
#include "registrations/ui/TelaLocObra.h"

#include <QPushButton>
#include <QToolButton>

TelaContratoObra::TelaContratoObra(SqlConnection& conexao, QWidget* parent)
    : TelaFicha(QStringLiteral("FrmContratoObra"), QStringLiteral("Contrato de Obras"), QSize(794, 471), parent),
      m_conexao(conexao)
{
    // The edits take their dataset from this module, so it has to exist before them.
    m_dmContratoObra = criaFicha<ContratoObra>(conexao);

    m_edtObra = dbEdit(QStringLiteral("EdtObra"), QStringLiteral("CODOBRA"));
    QToolButton* locContrato = botaoLocalizar(QStringLiteral("LocContrato"));
    // The indexes used below are positions in this list. Adding a field before the month, for
    // instance, moves the month and year from 16 and 17 and needs changes both in the rows and in
    // the module's controls.
    const QVector<QWidget*> edits{
        m_edtObra,
        dbEdit(QStringLiteral("DBEdit1"), QStringLiteral("SERVICO")),
        dbEdit(QStringLiteral("DBEdit2"), QStringLiteral("EMPRESA")),
        dbEdit(QStringLiteral("DBEdit3"), QStringLiteral("CNPJ")),
        dbEdit(QStringLiteral("DBEdit5"), QStringLiteral("PROCLICIT")),
        dbEdit(QStringLiteral("DBEdit6"), QStringLiteral("NUMEROCONTRATO")),
        dbEdit(QStringLiteral("DBEdit7"), QStringLiteral("VALORCONTRATO")),
        dbEdit(QStringLiteral("DBEdit17"), QStringLiteral("EXECUTADOEXERCICIO")),
        dbEdit(QStringLiteral("DBEdit18"), QStringLiteral("AEXECUTAR")),
        dbEdit(QStringLiteral("DBEdit10"), QStringLiteral("ART")),
        dbEdit(QStringLiteral("DBEdit11"), QStringLiteral("ISS")),
        dbEdit(QStringLiteral("DBEdit12"), QStringLiteral("CMA")),
        dbEdit(QStringLiteral("DBEdit13"), QStringLiteral("INSS")),
        dbEdit(QStringLiteral("DBEdit14"), QStringLiteral("FISCALCONTRATO")),
        dateEdit(QStringLiteral("EvDBDateEdit1"), QStringLiteral("INICIOCONTRATO")),
        dateEdit(QStringLiteral("EvDBDateEdit2"), QStringLiteral("FIMCONTRATO")),
        dbEdit(QStringLiteral("EdtMes"), QStringLiteral("MES")),
        dbEdit(QStringLiteral("EdtAno"), QStringLiteral("ANO")),
    };
    linha({{QStringLiteral("Obra"), edits[0], locContrato, 1},
           {QStringLiteral("Descrição do Serviço"), edits[1], nullptr, 5}});
    // Of a total width of 9 the company takes 4, the CNPJ and the contract number 2 each and the
    // bidding process 1.
    linha({{QStringLiteral("Descrição da Empresa"), edits[2], nullptr, 4},
           {QStringLiteral("CNPJ"), edits[3], nullptr, 2},
           {QStringLiteral("Licitação"), edits[4], nullptr, 1},
           {QStringLiteral("Contrato"), edits[5], nullptr, 2}});
    linha({{QStringLiteral("Vlr Total Contrato"), edits[6]},
           {QStringLiteral("Vlr.Executado"), edits[7]},
           {QStringLiteral("Vlr.A Executar"), edits[8]},
           {QStringLiteral("Art."), edits[9]},
           {QStringLiteral("Valor ISS"), edits[10]},
           {QStringLiteral("Número CMA"), edits[11]},
           {QStringLiteral("Valor INSS"), edits[12]}});
    // The year has no column of its own: it sits beside the month under one label, as the month's
    // side control.
    linha({{QStringLiteral("Nome do Fiscal do Contrato"), edits[13], nullptr, 4},
           {QStringLiteral("Inicio Contrato"), edits[14], nullptr, 1},
           {QStringLiteral("Fim Contrato"), edits[15], nullptr, 1},
           {QStringLiteral("Mês/Ano Refer."), edits[16], edits[17], 1}});
    ordemTabulacao(edits);
    // The two date edits are part of the list, so Enter and the arrows move on from them too.
    navegaComTeclas(edits);
    ligaCodigo(m_edtObra, locContrato, [this] { locContratoClick(); });

    m_dmContratoObra->m_tela = {m_btnIncluir, m_alterar, m_btnExcluir, m_btnOk,   m_btnCancel,
                                m_fechar,     m_edtObra, edits[16],    edits[17], locContrato};
}

void TelaContratoObra::locContratoClick()
{
    // The finder lives on the stack, which is enough because localiza runs it modally and reads
    // its code before returning.
    TelaLocObra localizador(m_conexao, this);
    localiza(localizador, m_edtObra);
}
