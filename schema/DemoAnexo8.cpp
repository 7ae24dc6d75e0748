#include "schema/DemoAnexo8.h"

#include "annexes/rreo/RreoAnexo8.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"

#include <cmath>
#include <initializer_list>

namespace {

// The annex 8 the bimonthly-report module stores when the year's last bimester is printed: the
// figures of the annex 8 module for the sixth bimester, each under the packet's own line. A packet
// line takes the sum of the annex lines it names, of the column it names ("VP" is the expense the
// annex counts as executed: committed in the sixth bimester).
struct ParcelaAnexo8
{
    int codigo;
    const char* coluna;
    int sinal = 1;
};

struct LinhaAnexo8
{
    int linha;
    int seq;
    const char* nome;
    std::initializer_list<ParcelaAnexo8> parcelas;
};

constexpr const char* kAcumulada = "ACUMULADA";
constexpr const char* kValor = "VALOR";
constexpr const char* kExecutada = "VP";

// The national layout of 2019 and 2020.
const LinhaAnexo8 kAnexo8Ate2020[] = {
    {3, 3, "IPTU", {{3, kAcumulada}}},
    {4, 4, "Multas, juros de mora, dívida ativa e outros encargos do IPTU", {{4, kAcumulada}}},
    {9, 9, "ITBI", {{6, kAcumulada}}},
    {10, 10, "Multas, juros de mora, dívida ativa e outros encargos do ITBI", {{7, kAcumulada}}},
    {15, 15, "ISS", {{9, kAcumulada}}},
    {16, 16, "Multas, juros de mora, dívida ativa e outros encargos do ISS", {{10, kAcumulada}}},
    {21, 21, "IRRF", {{11, kAcumulada}}},
    {33, 33, "Cota-parte do FPM", {{13, kAcumulada}}},
    {36, 36, "Cota-parte do ICMS", {{17, kAcumulada}}},
    {37, 37, "ICMS - desoneração", {{18, kAcumulada}}},
    {38, 38, "Cota-parte do IPI-exportação", {{19, kAcumulada}}},
    {39, 39, "Cota-parte do ITR", {{20, kAcumulada}}},
    {40, 40, "Cota-parte do IPVA", {{21, kAcumulada}}},
    {52, 49, "RECEITAS DESTINADAS AO FUNDEB", {{38, kAcumulada}}},
    {54, 51, "Transferências ao FUNDEB", {{38, kAcumulada}}},
    {55, 52, "Cota-parte do FPM destinada ao FUNDEB", {{39, kAcumulada}}},
    {61, 58, "RECEITAS RECEBIDAS DO FUNDEB", {{45, kAcumulada}}},
    {62, 59, "Transferências de recursos do FUNDEB", {{46, kAcumulada}}},
    {63, 60, "Complementação da União ao FUNDEB", {{47, kAcumulada}}},
    {64, 61, "Receita de aplicação financeira do FUNDEB", {{48, kAcumulada}}},
    {68, 68, "PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO", {{50, kExecutada}}},
    {69, 69, "Com educação infantil", {{51, kExecutada}}},
    {70, 70, "Com ensino fundamental", {{52, kExecutada}}},
    {82, 82, "Educação infantil", {{70, kExecutada}}},
    {83, 83, "Despesas custeadas com recursos do FUNDEB", {{72, kExecutada}, {75, kExecutada}}},
    {84, 84, "Despesas custeadas com outros recursos de impostos", {{73, kExecutada}, {76, kExecutada}}},
    {85, 85, "Ensino fundamental", {{77, kExecutada}}},
    {86, 86, "Despesas custeadas com recursos do FUNDEB", {{78, kExecutada}}},
    {87, 87, "Despesas custeadas com outros recursos de impostos", {{79, kExecutada}}},
    {98, 98, "Restos a pagar não processados inscritos sem disponibilidade", {{89, kValor}}},
    {99, 99, "Cancelamento de restos a pagar processados", {{90, kValor}}},
};

// The national layout of 2021 on.
const LinhaAnexo8 kAnexo8Desde2021[] = {
    {3, 3, "IPTU", {{2, kAcumulada}}},
    {9, 9, "ITBI", {{3, kAcumulada}}},
    {15, 15, "ISS", {{4, kAcumulada}}},
    {21, 21, "IRRF", {{5, kAcumulada}}},
    {33, 33, "Cota-parte do FPM", {{7, kAcumulada}}},
    {36, 36, "Cota-parte do ICMS", {{10, kAcumulada}}},
    {38, 38, "Cota-parte do IPI-exportação", {{11, kAcumulada}}},
    {39, 39, "Cota-parte do ITR", {{12, kAcumulada}}},
    {40, 40, "Cota-parte do IPVA", {{13, kAcumulada}}},
    {52, 49, "RECEITAS DESTINADAS AO FUNDEB", {{17, kAcumulada}}},
    {54, 51, "Transferências ao FUNDEB", {{17, kAcumulada}}},
    {61, 58, "RECEITAS RECEBIDAS DO FUNDEB", {{19, kAcumulada}}},
    {62, 59, "Transferências de recursos do FUNDEB", {{21, kAcumulada}}},
    {63, 60, "Complementação da União ao FUNDEB", {{24, kAcumulada}, {27, kAcumulada}}},
    {64, 61, "Receita de aplicação financeira do FUNDEB", {{22, kAcumulada}, {25, kAcumulada}, {28, kAcumulada}}},
    {68, 68, "PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO", {{34, kExecutada}}},
    {69, 69, "Com educação infantil", {{35, kExecutada}}},
    {70, 70, "Com ensino fundamental", {{38, kExecutada}}},
    {82, 82, "Educação infantil", {{35, kExecutada}, {40, kExecutada}, {58, kExecutada}}},
    {83, 83, "Despesas custeadas com recursos do FUNDEB", {{35, kExecutada}, {40, kExecutada}}},
    {84, 84, "Despesas custeadas com outros recursos de impostos", {{58, kExecutada}}},
    {85, 85, "Ensino fundamental", {{38, kExecutada}, {43, kExecutada}, {61, kExecutada}}},
    {86, 86, "Despesas custeadas com recursos do FUNDEB", {{38, kExecutada}, {43, kExecutada}}},
    {87, 87, "Despesas custeadas com outros recursos de impostos", {{61, kExecutada}}},
    // What the spending for the limit (line 63) counts beyond the stages: the FUNDEB's spending
    // outside them and the surplus spent.
    {91, 91, "Outras despesas com ações típicas de MDE", {{63, kValor}, {44, kExecutada, -1}, {62, kExecutada, -1}}},
    {98, 98, "Restos a pagar não processados inscritos sem disponibilidade", {{65, kValor}, {66, kValor}}},
    {99, 99, "Cancelamento de restos a pagar processados", {{67, kValor}}},
};

double reais(qint64 centavos)
{
    return double(centavos) / 100.0;
}

} // namespace

// The exercises the annex 8 module computes in the national layout.
qint64 DemoAnexo8::insere(FbDatabase& db, int ano)
{
    if (ano < 2019 || ano > 2022)
        return 0;
    SqlConnection conexao(db);
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo = {12, 6, QDate(ano, 11, 1), QDate(ano, 12, 31)};
    RreoAnexo8 anexo(pedido);
    if (!anexo.executa(false, true).ok())
        throw FbError(QStringLiteral("O anexo 8 do RREO do exercício %1 não pôde ser calculado.").arg(ano));
    ClientDataSet& linhas = anexo.linhas();
    linhas.setFiltered(false);
    // In cents, as the annex rounds its lines.
    const auto valor = [&](const ParcelaAnexo8& p) {
        if (!linhas.locate(QStringLiteral("CODIGO"), p.codigo))
            return qint64(0);
        const QString coluna = qstrcmp(p.coluna, kExecutada) == 0 ? anexo.valorAPegar() : QString::fromLatin1(p.coluna);
        return qint64(std::llround(linhas.field(coluna).asFloat() * 100));
    };

    ClientDataSet cds;
    cds.addField(QStringLiteral("LINHA_YK"), FieldType::Int32);
    cds.addField(QStringLiteral("SEQ"), FieldType::Int32);
    cds.addField(QStringLiteral("NOME"), FieldType::String, 250);
    cds.addField(QStringLiteral("ACUMULADO"), FieldType::Currency);
    cds.createDataSet();
    const auto poe = [&](const LinhaAnexo8& l) {
        qint64 s = 0;
        for (const ParcelaAnexo8& p : l.parcelas)
            s += p.sinal * valor(p);
        cds.append();
        cds.field(QStringLiteral("LINHA_YK")).setInteger(l.linha);
        cds.field(QStringLiteral("SEQ")).setInteger(l.seq);
        cds.field(QStringLiteral("NOME")).setString(QString::fromUtf8(l.nome));
        cds.field(QStringLiteral("ACUMULADO")).setFloat(reais(s));
        cds.post();
    };
    if (anexo.fundebPermanente())
        for (const LinhaAnexo8& l : kAnexo8Desde2021)
            poe(l);
    else
        for (const LinhaAnexo8& l : kAnexo8Ate2020)
            poe(l);

    TransactionGuard tr(db);
    FbStatement guarda(tr, QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"));
    guarda.execute({QStringLiteral("RREO_ANEXO08.XML"), DataPacket::write(cds, true)});
    tr.commit();
    return cds.recordCount() + 1;
}
