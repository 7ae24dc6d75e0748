/*
 * Writes the demo's fixed persons in one transaction: it names the treasurers on entity rows,
 * inserts four creditors, blocks two of them and registers the officers who authorise expense. The
 * statements go through one lambda that adds up the affected rows. The creditors have to be
 * inserted before the updates that block them, and the commit comes last, so a failure on the way
 * keeps none of the rows.
 */
#include "schema/DemoPessoas.h"

#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDate>

namespace {

QString u(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Applied with an UPDATE, so the TABEMPRESA row must exist beforehand; for an entity without one
// nothing changes and nothing is counted.
struct Tesoureiro
{
    int empresa;
    const char* cpf;
    const char* nome;
};

// The town hall's treasurer is the one who signs its reports.
const Tesoureiro kTesoureiros[] = {
    {1, "777.888.999-41", "Carlos Modelo Pereira"},
    {2, "314.159.204-78", "Sônia Tesoureira Exemplo"},
    {3, "271.828.104-92", "Paulo Caixa Exemplo"},
};

// Used for the creditor row as well as for ORDENPER and TABAUTORIZADOR, so that the three rows
// carry the same document.
const char* const kCpfPrefeito = "111.222.333-96";
const char* const kCpfSecretaria = "246.813.579-28";

// Above the codes the demo gives its ordinary suppliers at any scale.
const int kPrimeiroCodigo = 900001;

} // namespace

qint64 DemoPessoas::insere(FbDatabase& db, int ano)
{
    TransactionGuard tr(db);
    qint64 linhas = 0;
    auto executa = [&](const QString& sql, const QVariantList& valores) {
        FbStatement st(tr, sql);
        st.execute(valores);
        linhas += st.rowsAffected();
    };

    for (const Tesoureiro& t : kTesoureiros)
        executa(QStringLiteral("UPDATE TABEMPRESA SET CPF_TESOU = ?, NOME_TESOU = ? WHERE EMPRESA = ?"),
                {u(t.cpf), u(t.nome), t.empresa});

    const QString fornecedor = QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDERECO, CIDADE, UF, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    executa(fornecedor, {kPrimeiroCodigo, u("Antônio Exemplar da Silva"), u("02"), u(kCpfPrefeito),
                         u("Praça da Matriz, 100"), u("Exemplo"), u("SP"), u("00000-000")});
    executa(fornecedor, {kPrimeiroCodigo + 1, u("Helena Finanças Exemplo"), u("02"), u(kCpfSecretaria),
                         u("Praça da Matriz, 100"), u("Exemplo"), u("SP"), u("00000-000")});
    // The null values leave document, state and postal code empty, since this creditor is abroad.
    executa(fornecedor, {kPrimeiroCodigo + 2, u("Exemplar Software Inc."), u("03"), QVariant(), u("1 Example Street"),
                         u("Lisboa"), QVariant(), QVariant()});
    executa(fornecedor, {kPrimeiroCodigo + 3, u("Papelaria Encerrada Exemplo Ltda"), u("01"), u("98.765.432/0001-98"),
                         u("Rua das Flores, 900"), u("Exemplo"), u("SP"), u("00000-000")});
    // With ano 2021 this creditor is blocked on 15 September 2021, and the foreign one below on 30
    // June 2019.
    executa(QStringLiteral("UPDATE DESFOR SET BLOQ_OPCAO = 'B', DATA_BLOQ = ? WHERE CODIF = ?"),
            {QDate(ano, 9, 15), kPrimeiroCodigo + 3});
    // The foreign supplier sold once, years ago, and is blocked since: the persons' file leaves it out.
    executa(QStringLiteral("UPDATE DESFOR SET BLOQ_OPCAO = 'B', DATA_BLOQ = ? WHERE CODIF = ?"),
            {QDate(ano - 2, 6, 30), kPrimeiroCodigo + 2});

    // The mayor orders expense and authorises commitments; the finance secretary authorises amounts.
    executa(QStringLiteral("INSERT INTO ORDENPER (CPF, NOME) VALUES (?, ?)"),
            {u(kCpfPrefeito), u("Antônio Exemplar da Silva")});
    executa(QStringLiteral("INSERT INTO TABAUTORIZADOR (CPF, NOME) VALUES (?, ?)"),
            {u(kCpfPrefeito), u("Antônio Exemplar da Silva")});
    executa(QStringLiteral("INSERT INTO TABAUTORIZVALOR (CPF, NOME) VALUES (?, ?)"),
            {u(kCpfSecretaria), u("Helena Finanças Exemplo")});

    tr.commit();
    return linhas;
}
