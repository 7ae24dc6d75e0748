/*
 * Writes two sections by walking the datasets of the report modules and mirroring their rows as
 * nested elements. The calls of abre and fecha must pair on every path, so a group without rows
 * returns before its first abre. Both sections open with abreSecao and the data element, and their
 * last two fecha calls close these again. The modules are local objects and must outlive the
 * references to their datasets and fields used here.
 */
#include "export/xml/ExtraCreditos.h"

#include "export/xml/SecaoContasAnuais.h"
#include "export/xml/SituacaoEmpenhos.h"
#include "platform/DataField.h"
#include "platform/DataSetProvider.h"
#include "platform/Decimal.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "statements/Quadro4.h"
#include "statements/Quadro5.h"

namespace {

QString campo(const ClientDataSet& cds, const char* nome)
{
    return cds.field(QLatin1String(nome)).asString();
}

// The balance, increases and write-offs of the current row, under the group's names.
void valores(const SecaoContasAnuais& secao, const ClientDataSet& cds, bool maiusculas)
{
    secao.valor(maiusculas ? QStringLiteral("SaldoExercicioAnterior") : QStringLiteral("saldoExercicioAnterior"),
                campo(cds, "INICIAL"));
    secao.valor(maiusculas ? QStringLiteral("Acrescimo") : QStringLiteral("acrescimo"), campo(cds, "INCRICAO"));
    secao.valor(maiusculas ? QStringLiteral("Baixas") : QStringLiteral("baixas"), campo(cds, "BAIXA"));
}

// A group of accounts: `grupo` with one `item` per row (its title and amounts), left out without rows.
void contas(const SecaoContasAnuais& secao, ClientDataSet& cds, const char* grupo, const char* item,
            bool maiusculas = false)
{
    // Closed first so that open starts from a closed dataset, whatever state the module left it
    // in.
    cds.close();
    cds.open();
    // Leaves before the group's element is opened, so there is nothing to close.
    if (cds.isEmpty())
        return;
    secao.abre(QLatin1String(grupo));
    for (cds.first(); !cds.eof(); cds.next()) {
        secao.abre(QLatin1String(item));
        secao.folha(QStringLiteral("descricao"), campo(cds, "TITCO"));
        valores(secao, cds, maiusculas);
        secao.fecha();
    }
    secao.fecha();
}

// The unpaid commitments by year of origin: one exercicio04 per run of rows of one ANO. They are read
// in the document's transaction, from the situation of the commitments at both dates that the
// sections before read there (SITUACAO_EMPENHO), instead of running CALCULA_APAGAR at each date, and
// read there once for both dates.
void restosPagar(const SecaoContasAnuais& secao, ClientDataSet& cds)
{
    // Both calls come before the statement below, which reads the situation of the commitments at
    // exactly these two dates.
    secao.situacao(secao.primeiroDia());
    secao.situacao(secao.ultimoDia());
    cds.close();
    // The module's own statement is replaced here. The placeholder names given to aPagarNasDatas
    // must match the two setParam calls that follow, and the parameters are set after the text
    // they belong to.
    cds.setCommandText(Quadro4::sqlRPagarNasDatas(
        SituacaoEmpenhos::aPagarNasDatas(QStringLiteral(":inicio"), QStringLiteral(":termino"))));
    cds.setParam(QStringLiteral("inicio"), secao.primeiroDia());
    cds.setParam(QStringLiteral("termino"), secao.ultimoDia());
    DataSetProvider::open(cds, &secao.transacao());
    if (cds.isEmpty())
        return;
    secao.abre(QStringLiteral("origensRestosPagarQ04"));
    secao.abre(QStringLiteral("exerciciosQ04"));
    // One reference serves all rows: it reads the current row, so its value changes with each
    // cds.next().
    const DataField& ano = cds.field(QStringLiteral("ANO"));
    cds.first();
    while (!cds.eof()) {
        secao.abre(QStringLiteral("exercicio04"));
        secao.folha(QStringLiteral("exercicio"), ano.asString());
        secao.abre(QStringLiteral("unidadesQ04"));
        // The year is copied before the cursor moves, since ano follows it. Only the inner loop
        // advances; its first test holds for the row just read, so each outer turn consumes at
        // least one row. The rows have to arrive grouped by ANO: 2019, 2019, 2020 gives two
        // exercicio04 elements, while 2019, 2020, 2019 would give three.
        const qint64 esteAno = ano.asInteger();
        for (; !cds.eof() && ano.asInteger() == esteAno; cds.next()) {
            secao.abre(QStringLiteral("unidadeQ04"));
            secao.folha(QStringLiteral("codigoUnidade"), campo(cds, "CODLO"));
            secao.folha(QStringLiteral("nomeUnidade"), campo(cds, "NOME"));
            valores(secao, cds, false);
            secao.fecha();
        }
        // Closes unidadesQ04 and then exercicio04, once the year has changed or the rows have
        // ended.
        secao.fecha();
        secao.fecha();
    }
    // Closes exerciciosQ04 and then origensRestosPagarQ04.
    secao.fecha();
    secao.fecha();
}

const QString kVeiculo = QStringLiteral(" VEÍCULO DE PUBLICAÇÃO NÃO INFORMADA.");
const QString kData = QStringLiteral(" DATA DE PUBLICAÇÃO NÃO INFORMADA.");

void reportaDecreto(const SecaoContasAnuais& secao, const ClientDataSet& cds, const QString& texto)
{
    secao.reporta(QStringLiteral(" DECRETO: \"") + campo(cds, "DECRETO") + QLatin1Char('"'), texto,
                  QStringLiteral("MÓDULO CONTAS/DECRETOS"));
}

// The decree's number, publication and resources.
void decreto(const SecaoContasAnuais& secao, const ClientDataSet& cds)
{
    // Shared by both lists of decrees. The caller opens and closes the element of the row and adds
    // what differs around these leaves: leiAutorizativa before them, tipoCredito or the note after
    // them.
    secao.folha(QStringLiteral("numeroDecreto"), campo(cds, "DECRETO"));
    secao.valor(QStringLiteral("dataPublicacao"), campo(cds, "DATAPUB"), "D-");
    secao.folha(QStringLiteral("jornalPublicacao"), campo(cds, "VEICPUB"));
    secao.valor(QStringLiteral("superavitFinanceiro"), campo(cds, "SUPERAVIT"));
    secao.valor(QStringLiteral("excessoArrecadacao"), campo(cds, "EXCESSO"));
    secao.valor(QStringLiteral("anulacao"), campo(cds, "ANULACAO"));
    secao.valor(QStringLiteral("operacaoCredito"), campo(cds, "OPERACAO"));
}

// The appropriation lines by ORDEM: the element (none for line 2), its formatter and whether the
// line counts in the total.
struct LinhaDotacao
{
    int ordem;
    const char* elemento;
    const char* tipo;
    bool noTotal;
};

const LinhaDotacao kLinhas[] = {
    {1, "orcamentoInicialLOA", "V", true},      {2, nullptr, nullptr, true},
    {3, "creditosSuplementares", "V", false},   {4, "creditosEspeciais", "V", false},
    {5, "creditosExtraordinarios", "V", false}, {6, "anulacoesDotacoes", "V_P", true},
};

} // namespace

void ExtraCreditos::quadro04(const SecaoContasAnuais& secao)
{
    Quadro4 modulo(secao.conexao());
    secao.abreSecao();
    secao.abre(secao.dados());
    // The order of these calls is the order of the groups in the document.
    contas(secao, modulo.m_cdsAdiantamento, "aplicacoesAdiantamentosQ04", "aplicacaoAdiantamentoQ04", true);
    contas(secao, modulo.m_cdsOValores, "aplicacoesOutrosValoresQ04", "aplicacaoOutroValorQ04");
    restosPagar(secao, modulo.m_cdsRPagar);
    contas(secao, modulo.m_cdsDepositos, "origensDepositosQ04", "origemDepositoQ04");
    contas(secao, modulo.m_cdsDTesouraria, "origensDebitosTesourariaQ04", "origemDebitoTesourariaQ04");
    contas(secao, modulo.m_cdsOObrigacoes, "origensOutrasObrigacoesQ04", "origemOutraObrigacaoQ04");
    secao.fecha();
    secao.fecha();
}

void ExtraCreditos::quadro05(const SecaoContasAnuais& secao)
{
    // The module lives for this section only; nothing outside it keeps a reference to it.
    Quadro5 modulo;
    // This module gets its connection by assignment, not through its constructor as Quadro4 does,
    // and each dataset below is given it before being opened.
    modulo.m_conexao = &secao.conexao();
    secao.abreSecao();
    secao.abre(secao.dados());

    ClientDataSet& suplementares = modulo.m_cdsQuadro5A;
    suplementares.setConnection(modulo.m_conexao);
    suplementares.open();
    secao.abre(QStringLiteral("decretosCASuplementaresQ05"));
    for (suplementares.first(); !suplementares.eof(); suplementares.next()) {
        secao.abre(QStringLiteral("suplementarQ05"));
        decreto(secao, suplementares);
        secao.nota(QStringLiteral("notaExcecoesLOA"), 12);
        // Checked after the leaves are written: a decree with missing data is reported and still
        // stays in the document. A text of blanks counts as missing.
        if (campo(suplementares, "VEICPUB").trimmed().isEmpty())
            reportaDecreto(secao, suplementares, kVeiculo);
        if (campo(suplementares, "DATAPUB").trimmed().isEmpty())
            reportaDecreto(secao, suplementares, kData);
        secao.fecha();
    }
    secao.fecha();

    ClientDataSet& especiais = modulo.m_cdsQuadro5B;
    especiais.setConnection(modulo.m_conexao);
    especiais.open();
    if (!especiais.isEmpty()) {
        secao.abre(QStringLiteral("decretosCAEspeciaisExtraQ05"));
        for (especiais.first(); !especiais.eof(); especiais.next()) {
            secao.abre(QStringLiteral("especiaisExtraordinariosQ05"));
            secao.folha(QStringLiteral("leiAutorizativa"), campo(especiais, "LEI"));
            decreto(secao, especiais);
            secao.folha(QStringLiteral("tipoCredito"), campo(especiais, "TIPOCREDITO"));
            if (campo(especiais, "DATAPUB").trimmed().isEmpty())
                reportaDecreto(secao, especiais, kData);
            secao.fecha();
        }
        secao.fecha();
    }

    ClientDataSet& dotacao = modulo.m_cdsQuadro5C;
    dotacao.setConnection(modulo.m_conexao);
    dotacao.open();
    secao.abre(QStringLiteral("dotacaoOrcamentariaQ05"));
    Decimal total = Decimal(0, 4);
    for (const LinhaDotacao& l : kLinhas) {
        // Also moves the dataset to the line found, so VALOR may be read only when this is true.
        const bool existe = dotacao.locate(QStringLiteral("ORDEM"), l.ordem);
        if (existe && l.noTotal) {
            const DataField& valor = dotacao.field(QStringLiteral("VALOR"));
            // A null amount leaves the total as it is.
            if (!valor.isNull())
                total = total + Money::toDecimal(valor.asFloat(), 4);
        }
        if (!l.elemento)
            continue;
        // An existing line goes through the formatter named in the table; a missing one is written
        // as finished text and bypasses it.
        if (existe)
            secao.valor(QLatin1String(l.elemento), campo(dotacao, "VALOR"), l.tipo);
        else
            secao.folha(QLatin1String(l.elemento), QStringLiteral("0.00"));
    }
    secao.valor(QStringLiteral("totalContabilizado"), DataField::formatDecimal(total, QLatin1Char(',')));
    // Closes dotacaoOrcamentariaQ05, then the data element and the section.
    secao.fecha();
    secao.fecha();
    secao.fecha();
}
