/*
 * Builds two datasets over DESPES from one personnel condition, a list of distinct classes and the
 * commitments behind them, and lets one national class be given to all commitments of a list
 * entry. The constructor only prepares the statements, so abre has to run before anything else.
 * Moving through the list filters the commitments in memory, and m_restrito records that this
 * filter is in place, which the bulk fill requires. Edits wait in the dataset's change log until
 * salvaBanco applies them.
 */
#include "annexes/rgf/ClassificacaoCatecStn.h"

#include "app/ErrosBanco.h"
#include "app/TrataErros.h"
#include "platform/DataSetError.h"
#include "platform/DialogSeam.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <QStringList>

#include <stdexcept>

namespace {

const QString kCatec = QStringLiteral("CATEC");
const QString kCatecStn = QStringLiteral("CATEC_STN");
const QString kDescricao = QStringLiteral("DESCRICAO");

} // namespace

ClassificacaoCatecStn::ClassificacaoCatecStn(SqlConnection& conexao, SqlConnection* pcasp, int ano)
    : m_conexao(conexao), m_pcasp(pcasp), m_ano(ano)
{
    // The classes are bound: each mark of the condition becomes a named parameter of both datasets.
    QVariantList classes;
    QString condicao = pessoal().sql(
        [](regras::Coluna coluna) {
            if (coluna != regras::Coluna::ClassePropriaEmpenho)
                throw std::invalid_argument("the personnel commitments are told by their own class alone");
            return QStringLiteral("DESPES.CATEC");
        },
        classes);
    QStringList nomes;
    // Relies on one mark per value, in the same order. The search resumes where the last name was
    // put in, so with two classes "? ... ?" becomes ":CLASSE1 ... :CLASSE2".
    for (int i = 0, marca = 0; i < classes.size(); ++i) {
        marca = int(condicao.indexOf(QLatin1Char('?'), marca));
        nomes << QStringLiteral("CLASSE%1").arg(i + 1);
        condicao.replace(marca, 1, QLatin1Char(':') + nomes.last());
    }
    const QString filtro = QStringLiteral(" WHERE ") + condicao + QStringLiteral(" AND DESPES.VADEM > 0");
    cdsEmpenhos.setConnection(&m_conexao);
    // The left join keeps a class TABCATEC does not name, with an empty TITCO.
    cdsEmpenhos.setCommandText(
        QStringLiteral("SELECT DISTINCT DESPES.CATEC, TABCATEC.NOME AS TITCO FROM DESPES INNER JOIN DESDIS ON "
                       "DESDIS.FICHA = DESPES.FICHA LEFT JOIN TABCATEC ON TABCATEC.CATEC = DESPES.CATEC") +
        filtro + QStringLiteral(" ORDER BY 1"));

    cdsEmpenhosSTN.setConnection(&m_conexao);
    cdsEmpenhosSTN.setCommandText(QStringLiteral("SELECT DESPES.PKEMP, DESPES.NEMPG,  cast ('' as varchar(250)) AS "
                                                 "DESCRICAO,DESPES.VADEM, DESPES.CATEC_STN, DESPES.CATEC FROM DESPES") +
                                  filtro + QStringLiteral(" ORDER BY 1"));
    // A row is found again by PKEMP alone, so a change made meanwhile to its other columns does
    // not make the update miss it.
    cdsEmpenhosSTN.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    cdsEmpenhosSTN.setUpdateTableName(QStringLiteral("DESPES"));
    cdsEmpenhosSTN.setKeyFields(QStringLiteral("PKEMP"));
    for (int i = 0; i < nomes.size(); ++i) {
        cdsEmpenhos.setParam(nomes.at(i), classes.at(i));
        cdsEmpenhosSTN.setParam(nomes.at(i), classes.at(i));
    }
}

// Four element prefixes take commitments in and longer prefixes take sub-elements out again:
// 3.1.90.05.02 stays, as no range of 05 covers 02, while 3.1.90.05.03 is excluded.
regras::Condicao ClassificacaoCatecStn::pessoal()
{
    QStringList fora;
    const auto faixa = [&fora](const char* elemento, int de, int ate) {
        for (int n = de; n <= ate; ++n)
            fora << QStringLiteral("3.1.__.%1.%2").arg(QLatin1String(elemento)).arg(n, 2, 10, QLatin1Char('0'));
    };
    faixa("05", 1, 1);
    faixa("05", 3, 10);
    faixa("05", 98, 99);
    faixa("91", 1, 2);
    faixa("91", 8, 20);
    faixa("91", 23, 29);
    // One digit on purpose of the prefix match: these cover 91.30 to 91.39 and 91.50 to 91.59. The
    // ranges pad to two digits, so that 3 gives "03" and does not reach 30 to 39.
    fora << QStringLiteral("3.1.__.91.3") << QStringLiteral("3.1.__.91.5");
    faixa("91", 97, 97);
    faixa("91", 99, 99);
    for (int n : {1, 3, 5, 7, 11, 12, 13, 16, 17, 59, 91, 92, 94, 96, 98, 99})
        faixa("92", n, n);
    faixa("94", 1, 4);
    faixa("94", 6, 6);
    faixa("94", 13, 15);
    faixa("94", 98, 99);

    QStringList dentro;
    for (const char* e : {"05", "91", "92", "94"})
        dentro << QStringLiteral("3.1.__.%1").arg(QLatin1String(e));
    return regras::Condicao::prefixos(regras::Coluna::ClassePropriaEmpenho, dentro, fora);
}

void ClassificacaoCatecStn::abre()
{
    cdsEmpenhos.close();
    cdsEmpenhos.open();
    cdsEmpenhosSTN.close();
    // A filter left from an earlier opening would limit the description pass to one class's
    // commitments.
    cdsEmpenhosSTN.setFiltered(false);
    cdsEmpenhosSTN.open();
    cdsEmpenhosSTNAfterOpen();
    cdsEmpenhos.first();
    cdsEmpenhosAfterScroll();
}

void ClassificacaoCatecStn::cdsEmpenhosAfterScroll()
{
    if (cdsEmpenhos.isEmpty()) {
        m_restrito = false;
        cdsEmpenhosSTN.setFiltered(false);
        return;
    }
    const QString catec = cdsEmpenhos.field(kCatec).asString();
    // The class is captured by value, so the filter keeps to it until the next call replaces it.
    cdsEmpenhosSTN.setFilter([catec](const ClientDataSet& ds) { return ds.field(kCatec).asString() == catec; });
    cdsEmpenhosSTN.setFiltered(true);
    cdsEmpenhosSTN.setIndexFieldNames(QStringLiteral("NEMPG"));
    cdsEmpenhosSTN.first();
    m_restrito = true;
}

void ClassificacaoCatecStn::cdsEmpenhosSTNAfterOpen()
{
    if (!m_pcasp || !cdsEmpenhosSTN.isActive())
        return;
    for (cdsEmpenhosSTN.first(); !cdsEmpenhosSTN.eof(); cdsEmpenhosSTN.next()) {
        const QString classe = cdsEmpenhosSTN.field(kCatecStn).asString().trimmed();
        if (classe.isEmpty())
            continue;
        const QString descricao =
            SqlQuery::firstValue(m_pcasp->database(),
                                 QStringLiteral("select TABCATEC.DESCRICAO from TABCATEC where TABCATEC.UF = 'ZZ' and "
                                                "TABCATEC.ANO = ? and TABCATEC.CATEC LIKE ?"),
                                 {QString::number(m_ano), QString(classe).remove(QLatin1Char('.')) + QLatin1Char('%')})
                .value_or(QVariant())
                .toString();
        cdsEmpenhosSTN.edit();
        cdsEmpenhosSTN.field(kDescricao).setValue(descricao);
        cdsEmpenhosSTN.post();
    }
    // The descriptions are for display: nothing of them is to be saved.
    cdsEmpenhosSTN.mergeChangeLog();
    cdsEmpenhosSTN.first();
}

void ClassificacaoCatecStn::preencherCatecStn(const QString& descricao)
{
    if (!m_restrito || cdsEmpenhos.isEmpty() || cdsEmpenhosSTN.isEmpty())
        return;
    // Read before the loop, which moves the cursor off the chosen commitment. The filter confines
    // the loop to one element, and as it tests CATEC and the order is by NEMPG, writing CATEC_STN
    // neither drops nor moves a row during the walk.
    const QVariant classe = cdsEmpenhosSTN.field(kCatecStn).value();
    for (cdsEmpenhosSTN.first(); !cdsEmpenhosSTN.eof(); cdsEmpenhosSTN.next()) {
        cdsEmpenhosSTN.edit();
        cdsEmpenhosSTN.field(kCatecStn).setValue(classe);
        cdsEmpenhosSTN.field(kDescricao).setValue(descricao);
        cdsEmpenhosSTN.post();
    }
    cdsEmpenhosSTN.first();
}

bool ClassificacaoCatecStn::salvaBanco()
{
    // Posts an edit still open in the grid, which the change count below would otherwise not
    // include.
    try {
        cdsEmpenhosSTN.checkBrowseMode();
    } catch (const DataSetError& e) {
        trataErroBanco(e.text());
        return false;
    }
    if (cdsEmpenhosSTN.changeCount() == 0)
        return true;
    TransactionGuard guarda(m_conexao);
    int recusadas = 0;
    try {
        // With -1 there is no error limit, so refused rows are counted instead of stopping the
        // run. One refusal among ten changes returns 1, and the other nine are rolled back too; a
        // database error takes the same path as -1.
        recusadas = cdsEmpenhosSTN.applyUpdates(-1);
    } catch (const FbError&) {
        recusadas = -1;
    }
    if (recusadas != 0) {
        guarda.rollback();
        mostraMensagem(QStringLiteral("Erro ao tentar salvar!"), TipoMensagem::Informacao, DialogSeam::Ok);
        return false;
    }
    // Committed before the message, so the transaction does not stay open while the dialog waits
    // for the user.
    guarda.commit();
    mostraMensagem(QStringLiteral("Salvo com sucesso!"), TipoMensagem::Informacao, DialogSeam::Ok);
    return true;
}
