#include "annexes/rreo/UdmSTN.h"

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

TdmSTN::TdmSTN(FbDatabase& Conn) : m_conexao(Conn) {}

TdmSTN::~TdmSTN() = default;

TdmSTN::Assinantes TdmSTN::assinantes(int empresa)
{
    if (!m_aberto || m_param.empty()) {
        m_param.clear();
        FbTransactionOptions options;
        options.readOnly = true;
        FbTransaction tr(m_conexao, options);
        tr.start();
        FbStatement sql(tr, QStringLiteral("SELECT * FROM PARAMRELATORIO"));
        sql.execute();
        const auto flag = [&sql](const QString& column) { return sql.value(column).toString() == QLatin1String("S"); };
        // Signer 3's CPF is kept in CPF13.
        static const char* const cpf[6] = {"CPF1", "CPF2", "CPF13", "CPF4", "CPF5", "CPF6"};
        while (sql.fetch()) {
            Assinantes row;
            row.id = sql.value(QStringLiteral("ID")).toInt();
            row.encontrado = true;
            row.assinar577 = sql.value(QStringLiteral("ASSINAR577")).toString();
            for (int n = 0; n < 6; ++n) {
                const QString i = QString::number(n + 1);
                Assinante& a = row.assinante[n];
                a.assina = flag(QStringLiteral("ASSINA") + i);
                a.nome = sql.value(QStringLiteral("NOME") + i).toString();
                a.cargo = sql.value(QStringLiteral("CARGO") + i).toString();
                a.cpf = sql.value(QString::fromLatin1(cpf[n])).toString();
            }
            m_param.push_back(row);
        }
        tr.commit();
        m_aberto = true;
    }
    for (const Assinantes& row : m_param)
        if (row.id == empresa)
            return row;
    Assinantes nenhum;
    nenhum.id = empresa;
    return nenhum;
}
