#include "schema/DemoObras.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace {

struct Obra
{
    int empresa;
    const char* descricao;
    const char* objetivo;
    const char* localizacao;
    const char* fonte;
    qint64 orcamento; // reais
    int contratos;    // how many contracts the demo signs for it
};

const Obra kObras[] = {
    {1, "Pavimentação da Rua das Flores", "Pavimentação asfáltica", "Rua das Flores", "100", 850000, 2},
    {1, "Construção da Escola Municipal do Bairro Novo", "Ampliar vagas do ensino", "Bairro Novo", "101", 2400000, 1},
    {1, "Reforma da Unidade Básica de Saúde Central", "Adequar a unidade de saúde", "Centro", "102", 320000, 1},
    {1, "Ponte sobre o Ribeirão Claro", "Ligação entre bairros", "Estrada Municipal 10", "100", 1100000, 0},
    {2, "Reforma do Plenário da Câmara", "Acessibilidade do plenário", "Praça da Matriz, 100", "100", 180000, 1},
    {2, "Cobertura do Estacionamento da Câmara", "Proteger os veículos oficiais", "Praça da Matriz, 100", "100", 95000,
     0},
    {3, "Ampliação da Sede do Instituto de Previdência", "Atendimento aos segurados", "Rua do Comércio, 50", "103",
     410000, 1},
};

QVariant reais(qint64 valor)
{
    return QVariant::fromValue(Decimal::fromInt(valor));
}

} // namespace

void demoObras(FbDatabase& db, int ano)
{
    TransactionGuard tr(db);
    FbStatement obra(
        tr, QStringLiteral("INSERT INTO JUVYK_OBRA (CODIGO, DESCRICAO, OBJETIVO, LOCALIZACAO, CODCIDADE, FONTE1, "
                           "VLR_FONTE1, VLRORCAMENTO, PROJETOEXISTENTE, OBS, EMPRESA, MES, ANO) "
                           "VALUES (0, ?, ?, ?, '999999', ?, ?, ?, ?, NULL, ?, ?, ?) RETURNING CODIGO"));
    FbStatement contrato(
        tr, QStringLiteral("INSERT INTO JUVYK_CONTOBRA (CODIGO, CODOBRA, SERVICO, PROCLICIT, EMPRESA, CNPJ, "
                           "NUMEROCONTRATO, VALORCONTRATO, EXECUTADOEXERCICIO, AEXECUTAR, INICIOCONTRATO, "
                           "FIMCONTRATO, ART, ISS, CMA, INSS, FISCALCONTRATO, MES, ANO) "
                           "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING CODIGO"));
    FbStatement evento(tr, QStringLiteral("INSERT INTO JUVYK_ACOMPOBRA (CODIGO, CODCONTOBRA, DATAEVENTO, "
                                          "RESPONSAVEIS, SITOBRA, JUSTIFICATIVA) VALUES (0, ?, ?, ?, ?, ?)"));
    FbStatement aditivo(tr, QStringLiteral("INSERT INTO JUVYK_ADITOBRA (CODIGO, CODCONTOBRA, NUMEROADITIVO, "
                                           "DATAADITIVO, PRAZO, PRAZOADITADO, VALOR, ART, MOTIVO, VALORADITADO) "
                                           "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString anoTexto = QString::number(ano);
    int numero = 0;
    for (const Obra& o : kObras) {
        obra.execute({QString::fromUtf8(o.descricao), QString::fromUtf8(o.objetivo), QString::fromUtf8(o.localizacao),
                      QString::fromLatin1(o.fonte), reais(o.orcamento), reais(o.orcamento),
                      QStringLiteral("Projeto básico aprovado"), o.empresa, QStringLiteral("02"), anoTexto});
        const int codObra = obra.value(0).toInt();
        obra.close();
        for (int c = 0; c < o.contratos; ++c) {
            ++numero;
            const qint64 valor = o.orcamento * (c == 0 ? 90 : 10) / 100;
            const qint64 executado = valor * (numero % 3 + 1) / 4;
            const QDate inicio(ano, 1 + numero % 6, 1 + numero);
            contrato.execute({codObra, QString::fromUtf8(o.objetivo), QStringLiteral("%1/%2").arg(numero).arg(ano),
                              QStringLiteral("Construtora Exemplo %1 Ltda").arg(numero),
                              QStringLiteral("12345%1").arg(numero, 3, 10, QLatin1Char('0')) + QStringLiteral("000199"),
                              QStringLiteral("CT-%1/%2").arg(numero, 3, 10, QLatin1Char('0')).arg(ano), reais(valor),
                              reais(executado), reais(valor - executado), inicio, inicio.addMonths(12),
                              QStringLiteral("ART-%1").arg(numero), reais(valor * 5 / 100),
                              QStringLiteral("CMA-%1").arg(numero), reais(valor * 11 / 100),
                              QStringLiteral("Eng. Fiscal Exemplo %1").arg(numero),
                              QStringLiteral("%1").arg(inicio.month(), 2, 10, QLatin1Char('0')), anoTexto});
            const int codContrato = contrato.value(0).toInt();
            contrato.close();
            // Events follow the contract: signed, service order, then a situation of its own.
            const char* situacoes[] = {"1", "2", numero % 4 == 0 ? "5" : numero % 2 == 0 ? "4" : "3"};
            const char* justificativas[] = {"Contrato assinado", "Ordem de serviço emitida",
                                            numero % 4 == 0 ? "Falta de material" : "Medição do mês"};
            for (int e = 0; e < 3 && e <= numero % 3 + 1; ++e) {
                evento.execute({codContrato, inicio.addDays(30 * e),
                                QStringLiteral("Eng. Fiscal Exemplo %1").arg(numero), QString::fromLatin1(situacoes[e]),
                                QString::fromUtf8(justificativas[e])});
                evento.close();
            }
            if (numero % 2 == 1) {
                aditivo.execute({codContrato, QStringLiteral("01"), inicio.addMonths(6), QStringLiteral("12 meses"),
                                 QStringLiteral("18 meses"), reais(valor / 4), QStringLiteral("ART-%1A").arg(numero),
                                 QStringLiteral("Acréscimo de serviços"), reais(valor + valor / 4)});
                aditivo.close();
            }
        }
    }
    tr.commit();
}
