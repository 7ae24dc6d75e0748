#include "schema/DemoDividaFluxos.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>

namespace {

// A long-term obligation of the city hall and its year, in cents.
struct Obrigacao
{
    const char* balco;
    const char* titco;
    qint64 inicial;      // credit balance brought forward on 1 January
    qint64 emissao;      // issued in March
    qint64 pagoMes;      // paid at the end of every month
    qint64 cancelamento; // cancelled in November
};

const Obrigacao kObrigacoes[] = {
    {"221430101", "Parcelamento de Débitos Previdenciários - INSS", 84512033, 0, 704267, 0},
    {"224110100", "Obrigações Fiscais a Longo Prazo com a União", 12034050, 2500000, 150000, 312575},
    {"222110101", "Empréstimos Internos a Longo Prazo - Contratos", 305000000, 48000000, 2541666, 0},
    {"221110301", "Precatórios de Pessoal - Tribunal de Justiça", 23876012, 6420000, 1250000, 1800000},
};

// A row of the floating debt: its block, kind or description, account and amounts in cents.
struct LinhaFlutuante
{
    int grupo;
    const char* nome2;
    const char* balco;
    qint64 inicio;
    qint64 inscr;
    qint64 pago;
};

const LinhaFlutuante kFlutuante[] = {
    {1, "Processados", "", 18432055, 9621040, 15088010},
    {1, "Não Processados", "", 41200000, 23845075, 30122030},
    {2, "Amortização de Empréstimos Internos", "212510101", 30500000, 0, 30500000},
    {2, "Amortização de Financiamentos", "212510201", 4820000, 0, 4820000},
    {2, "Juros sobre Empréstimos Internos", "212610101", 1830000, 0, 1830000},
    {3, "Consignações - Previdência Social", "218810101", 2712044, 32544528, 32010399},
    {3, "Depósitos e Cauções", "218910101", 1500000, 420000, 380000},
};

// The lines of the cash-flow statement the document reads, with their descriptions.
struct LinhaFluxo
{
    int numero;
    const char* descricao;
};

const LinhaFluxo kFluxos[] = {
    {5, "Outros Ingressos Operacionais"},
    {10, "Outros Desembolsos Operacionais"},
    {14, "Alienação de Bens"},
    {15, "Amortização de Empréstimos e Financiamentos Concedidos"},
    {16, "Outros Ingressos de Investimentos"},
    {18, "Aquisição de Ativo Não Circulante"},
    {19, "Concessão de Empréstimos e Financiamentos"},
    {20, "Outros Desembolsos de Investimentos"},
    {24, "Operações de Crédito"},
    {25, "Integralização do Capital Social de Empresas Dependentes"},
    {26, "Transferências de Capital Recebidas"},
    {27, "Outros Ingressos de Financiamento"},
    {29, "Amortização / Refinanciamento da Dívida"},
    {30, "Outros Desembolsos de Financiamento"},
    {33, "Caixa e Equivalentes de Caixa Inicial"},
    {36, "Receita Tributária"},
    {37, "Receita de Contribuições"},
    {38, "Receita Patrimonial"},
    {39, "Receita Agropecuária"},
    {40, "Receita Industrial"},
    {41, "Receita de Serviços"},
    {42, "Remuneração das Disponibilidades"},
    {43, "Outras Receitas Derivadas e Originárias"},
    {47, "Intergovernamentais da União"},
    {48, "Intergovernamentais de Estados e Distrito Federal"},
    {49, "Intergovernamentais de Municípios"},
    {50, "Intragovernamentais"},
    {51, "Outras Transferências Recebidas"},
    {55, "Concedidas à União"},
    {56, "Concedidas a Estados e Distrito Federal"},
    {57, "Concedidas a Municípios"},
    {58, "Intragovernamentais Concedidas"},
    {59, "Outras Transferências Concedidas"},
    {61, "Legislativa"},
    {62, "Judiciária"},
    {63, "Essencial à Justiça"},
    {64, "Administração"},
    {65, "Defesa Nacional"},
    {66, "Segurança Pública"},
    {67, "Relações Exteriores"},
    {68, "Assistência Social"},
    {69, "Previdência Social"},
    {70, "Saúde"},
    {71, "Trabalho"},
    {72, "Educação"},
    {73, "Cultura"},
    {74, "Direitos da Cidadania"},
    {75, "Urbanismo"},
    {76, "Habitação"},
    {77, "Saneamento"},
    {78, "Gestão Ambiental"},
    {79, "Ciência e Tecnologia"},
    {80, "Agricultura"},
    {81, "Organização Agrária"},
    {82, "Indústria"},
    {83, "Comércio e Serviços"},
    {84, "Comunicações"},
    {85, "Energia"},
    {86, "Transporte"},
    {87, "Desporto e Lazer"},
    {88, "Encargos Especiais"},
    {90, "Juros e Correção Monetária da Dívida Interna"},
    {91, "Juros e Correção Monetária da Dívida Externa"},
    {92, "Outros Encargos da Dívida"},
};

// A demo amount of a line: different for every line, the previous exercise about a tenth below.
double quantiaFluxo(int numero, bool anterior)
{
    const qint64 centavos = (qint64(numero) * 7919 * 104729) % 90000000 + 1000000;
    return double(anterior ? centavos * 9 / 10 : centavos) / 100.0;
}

// The equity lines of the Anexo 19 screen and the amounts of some of their columns, in reais.
struct LinhaPatrimonio
{
    const char* campo;
    const char* descricao;
    double saldoInicialAnterior;
    double resultadoAnterior;
    double ajustesAtual;
    double resultadoAtual;
};

const LinhaPatrimonio kPatrimonio[] = {
    {"capitalSocialA19", "Capital Social", 1250000.00, 0, 0, 0},
    {"adiantamentoAumentoCapitalA19", "Adiantamento para Futuro Aumento de Capital", 0, 0, 0, 0},
    {"reservaCapitalA19", "Reserva de Capital", 0, 0, 0, 0},
    {"ajustesAvaliacaoPatrimonialA19", "Ajustes de Avaliação Patrimonial", 84210.35, 0, 12500.00, 0},
    {"reservasLucrosA19", "Reservas de Lucros", 0, 0, 0, 0},
    {"demaisReservasA19", "Demais Reservas", 0, 0, 0, 0},
    {"resultadosAcumuladosA19", "Resultados Acumulados", 35120455.18, 2841320.47, -15230.90, 3210554.62},
    {"acoesTesourariaA19", "Ações e Cotas em Tesouraria", 0, 0, 0, 0},
};

const char* const kColunasPatrimonio[] = {
    "SaldoInicialExercAnt",     "AjustesExercAntAnt",   "AumentoCapitalAnt",        "ResgateAcoesAnt",
    "JurosCapitalProprioAnt",   "ResultadoExercAnt",    "AjustesAvaliacaoPatAnt",   "ConstituicaoReservasAnt",
    "DividendosDistribuirAnt",  "AjustesExercAntAtual", "AumentoCapitalAtual",      "ResgateAcoesAtual",
    "JurosCapitalProprioAtual", "ResultadoExercAtual",  "AjustesAvaliacaoPatAtual", "ConstituicaoReservasAtual",
    "DividendosDistribuirAtual"};

QVariant reais(qint64 centavos)
{
    return QVariant::fromValue(Decimal(centavos, 2));
}

void guardaPacote(FbTransaction& tr, const QString& nome, const ClientDataSet& cds)
{
    FbStatement guarda(tr, QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"));
    guarda.execute({nome, DataPacket::write(cds, true)});
}

qint64 lancamentos(FbTransaction& tr, int ano)
{
    qint64 linhas = 0;
    FbStatement conta(tr, QStringLiteral("UPDATE OR INSERT INTO CONPLA_JUV (BALCO, TITCO, NATUREZA, TIPO) "
                                         "VALUES (?, ?, 'C', 'A') MATCHING (BALCO)"));
    FbStatement lanca(tr, QStringLiteral("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, HISTORICO) "
                                         "VALUES (1, ?, ?, ?, ?, ?, ?, ?)"));
    const auto entrada = [&](const char* balco, const QDate& dia, int ie, qint64 debito, qint64 credito,
                             const char* historico) {
        if (debito == 0 && credito == 0)
            return;
        lanca.execute(
            {QLatin1String(balco), dia, dia.month(), ie, reais(debito), reais(credito), QString::fromUtf8(historico)});
        ++linhas;
    };
    for (const Obrigacao& o : kObrigacoes) {
        conta.execute({QLatin1String(o.balco), QString::fromUtf8(o.titco)});
        ++linhas;
        entrada(o.balco, QDate(ano, 1, 1), 1, 0, o.inicial, "Abertura do exercício");
        entrada(o.balco, QDate(ano, 3, 16), 5, 0, o.emissao, "Inscrição de obrigação");
        for (int mes = 1; mes <= 12; ++mes)
            entrada(o.balco, QDate(ano, mes, 1).addMonths(1).addDays(-1), 7, o.pagoMes, 0, "Pagamento de parcela");
        entrada(o.balco, QDate(ano, 11, 20), 10, o.cancelamento, 0, "Cancelamento de obrigação");
    }
    return linhas;
}

qint64 dividaFlutuante(FbTransaction& tr)
{
    ClientDataSet cds;
    cds.addField(QStringLiteral("GRUPO"), FieldType::Int32);
    cds.addField(QStringLiteral("NOME2"), FieldType::String, 60);
    cds.addField(QStringLiteral("BALCO"), FieldType::String, 21);
    for (const char* campo : {"INICIO", "INSCR", "PAGO", "SALDO"})
        cds.addField(QLatin1String(campo), FieldType::Currency);
    cds.createDataSet();
    for (const LinhaFlutuante& l : kFlutuante) {
        cds.append();
        cds.field(QStringLiteral("GRUPO")).setInteger(l.grupo);
        cds.field(QStringLiteral("NOME2")).setString(QString::fromUtf8(l.nome2));
        cds.field(QStringLiteral("BALCO")).setString(QLatin1String(l.balco));
        cds.field(QStringLiteral("INICIO")).setFloat(double(l.inicio) / 100.0);
        cds.field(QStringLiteral("INSCR")).setFloat(double(l.inscr) / 100.0);
        cds.field(QStringLiteral("PAGO")).setFloat(double(l.pago) / 100.0);
        cds.field(QStringLiteral("SALDO")).setFloat(double(l.inicio + l.inscr - l.pago) / 100.0);
        cds.post();
    }
    guardaPacote(tr, QStringLiteral("BDF_ANEXO17.XML"), cds);
    return cds.recordCount() + 1;
}

qint64 fluxosCaixa(FbTransaction& tr)
{
    ClientDataSet cds;
    cds.addField(QStringLiteral("LINHA_NUMERO"), FieldType::Int32);
    cds.addField(QStringLiteral("LINHA_DESCRICAO"), FieldType::String, 100);
    cds.addField(QStringLiteral("LINHA_VALOR1"), FieldType::Currency);
    cds.addField(QStringLiteral("LINHA_VALOR2"), FieldType::Currency);
    cds.createDataSet();
    for (const LinhaFluxo& l : kFluxos) {
        cds.append();
        cds.field(QStringLiteral("LINHA_NUMERO")).setInteger(l.numero);
        cds.field(QStringLiteral("LINHA_DESCRICAO")).setString(QString::fromUtf8(l.descricao));
        cds.field(QStringLiteral("LINHA_VALOR1")).setFloat(quantiaFluxo(l.numero, false));
        cds.field(QStringLiteral("LINHA_VALOR2")).setFloat(quantiaFluxo(l.numero, true));
        cds.post();
    }
    guardaPacote(tr, QStringLiteral("BG_ANEXO_18.XML"), cds);
    return cds.recordCount() + 1;
}

qint64 mutacoesPatrimonio(FbTransaction& tr)
{
    ClientDataSet cds;
    cds.addField(QStringLiteral("CAMPO"), FieldType::String, 30);
    cds.addField(QStringLiteral("DESCRICAO"), FieldType::String, 250);
    for (const char* coluna : kColunasPatrimonio)
        cds.addField(QLatin1String(coluna), FieldType::Currency);
    cds.createDataSet();
    for (const LinhaPatrimonio& l : kPatrimonio) {
        cds.append();
        cds.field(QStringLiteral("CAMPO")).setString(QLatin1String(l.campo));
        cds.field(QStringLiteral("DESCRICAO")).setString(QString::fromUtf8(l.descricao));
        for (const char* coluna : kColunasPatrimonio)
            cds.field(QLatin1String(coluna)).setFloat(0);
        cds.field(QStringLiteral("SaldoInicialExercAnt")).setFloat(l.saldoInicialAnterior);
        cds.field(QStringLiteral("ResultadoExercAnt")).setFloat(l.resultadoAnterior);
        cds.field(QStringLiteral("AjustesExercAntAtual")).setFloat(l.ajustesAtual);
        cds.field(QStringLiteral("ResultadoExercAtual")).setFloat(l.resultadoAtual);
        cds.post();
    }
    guardaPacote(tr, QStringLiteral("ANEXO19_012_2016.XML"), cds);
    return cds.recordCount() + 1;
}

} // namespace

qint64 DemoDividaFluxos::insere(FbDatabase& db, int ano)
{
    FbTransaction tr(db);
    tr.start();
    qint64 linhas = lancamentos(tr, ano);
    linhas += dividaFlutuante(tr);
    linhas += fluxosCaixa(tr);
    linhas += mutacoesPatrimonio(tr);
    tr.commit();
    return linhas;
}
