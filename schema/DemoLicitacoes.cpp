/*
 * Adds a small set of bids to the demo for one exercise, all in one transaction committed at the
 * end. Reference rows come first (modalities, units, products, a cost centre, suppliers), then
 * four bids with their sessions, bidders and, for those decided, results, then the
 * price-registration minute. The last part ties contracts to commitments found in the database, so
 * the exercise's expenses, liquidations and payments have to be there before the call; with none
 * found the bids are still written and the contracts are not. Bid numbers, product codes and the
 * cost centre are repeated as literals from step to step and have to stay in agreement.
 */
#include "schema/DemoLicitacoes.h"

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Midnight in UTC, as a day given in local time may have no midnight where summer time starts at
// that hour.
QDateTime momento(const QDate& d)
{
    return QDateTime(d, QTime(0, 0), Qt::UTC);
}

struct Unidade
{
    const char* sigla;
    const char* descricao;
    const char* siglaJuv; // nullptr: not related yet
};

// FR and SV are without a counterpart but in use, by MAT002 in bid 1 and SRV001 in bid 4, so the
// demo has bids with an unrelated unit.
const Unidade kUnidades[] = {
    {"PCT", "PACOTE", "Pacote"},  {"FR", "FRASCO", nullptr},
    {"UN", "UNIDADE", "Unidade"}, {"M2", "METRO QUADRADO", "MetroQuadrado"},
    {"SV", "SERVIÇO", nullptr},   {"CX", "CAIXA", "Caixa"},
};

struct Produto
{
    const char* codigo;
    const char* descricao;
    // Has to be a `sigla` of kUnidades; nothing here checks it.
    const char* unidade;
};

const Produto kProdutos[] = {
    {"MAT001", "Papel sulfite A4 75 g/m², pacote com 500 folhas", "PCT"},
    {"MAT002", "Corretivo líquido à base d'água, frasco de 18 ml", "FR"},
    {"MAT003", "Caneta esferográfica azul, ponta média", "UN"},
    {"OBR001", "Pavimentação asfáltica em concreto betuminoso usinado a quente", "M2"},
    {"SRV001", "Manutenção preventiva de aparelhos de ar-condicionado", "SV"},
};

struct Fornecedor
{
    const char* nome;
    const char* tipo;
    const char* documento;
};

// A, B, C and D below.
const Fornecedor kFornecedores[] = {
    {"Papelaria Central Ltda", "01", "01.234.567/0001-95"},
    {"Distribuidora Horizonte Ltda", "01", "45.678.912/0001-55"},
    {"Construtora Vale Verde S/A", "01", "23.456.789/0001-95"},
    {"João D'Ávila Moreira", "02", "123.456.789-09"},
};

} // namespace

qint64 DemoLicitacoes::insere(FbDatabase& db, int ano)
{
    TransactionGuard tr(db);
    qint64 linhas = 0;
    // Closes the statement so that it can be executed again with other values. Each execution
    // counts as at least one row, even when the database reports none, so the total can exceed the
    // rows really changed.
    auto executa = [&](FbStatement& s, const QVariantList& valores) {
        s.execute(valores);
        linhas += std::max(1, s.rowsAffected());
        s.close();
    };
    auto escalar = [&](const QString& sql) {
        FbStatement s(tr, sql);
        s.execute();
        // A query without a row gives an invalid QVariant, which toInt() would turn into 0; both
        // uses below select COALESCE over MAX, which returns a row even for an empty table.
        const QVariant v = s.fetch() ? s.value(0) : QVariant();
        s.close();
        return v;
    };

    FbStatement modlic(tr, QStringLiteral("INSERT INTO MODLIC (CODMOD, DESCMODLEI) VALUES (?, ?)"));
    FbStatement modlicAno(tr, QStringLiteral("INSERT INTO MODLICANO (CODMOD, ANOMOD) VALUES (?, ?)"));
    const char* modalidades[] = {"PREGÃO PRESENCIAL", "CONCORRÊNCIA", "DISPENSA DE LICITAÇÃO", "PREGÃO ELETRÔNICO"};
    // The codes come from the position in the list, and `codmod` of the bids refers to them: 2 is
    // the competition, 4 the electronic auction.
    for (int i = 0; i < 4; ++i) {
        executa(modlic, {i + 1, u(modalidades[i])});
        executa(modlicAno, {i + 1, ano});
    }

    FbStatement unidade(tr, QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, SIGLA_JUV) VALUES (?, ?, ?)"));
    for (const Unidade& un : kUnidades)
        executa(unidade, {u(un.sigla), u(un.descricao), un.siglaJuv ? QVariant(u(un.siglaJuv)) : QVariant()});
    FbStatement produto(tr, QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)"));
    for (const Produto& p : kProdutos)
        executa(produto, {u(p.codigo), u(p.descricao), u(p.unidade)});
    FbStatement centro(tr, QStringLiteral("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR) VALUES (?, ?)"));
    // Number 1 is written into the text of the CADPROLIC insert further down.
    executa(centro, {1, u("Secretaria de Administração")});

    // Numbers follow the highest one in use: with 40 as the last supplier, A to D become 41 to 44,
    // and with an empty table 1 to 4.
    const int primeiroFornecedor = escalar(QStringLiteral("SELECT COALESCE(MAX(CODIF), 0) + 1 FROM DESFOR")).toInt();
    FbStatement fornecedor(tr, QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDERECO, CIDADE, UF, "
                                              "CEP) VALUES (?, ?, ?, ?, 'Avenida Brasil, 500', 'Exemplo', 'SP', "
                                              "'00000-000')"));
    for (int i = 0; i < 4; ++i)
        executa(fornecedor, {primeiroFornecedor + i, u(kFornecedores[i].nome), u(kFornecedores[i].tipo),
                             u(kFornecedores[i].documento)});
    const int a = primeiroFornecedor;
    const int b = primeiroFornecedor + 1;
    const int c = primeiroFornecedor + 2;
    const int d = primeiroFornecedor + 3;

    // Bids: 1 auction of office supplies with a price-registration minute, 2 paving competition,
    // 3 fuel auction still open, 4 maintenance service without bidding.
    FbStatement lic(
        tr, QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCESSO, PROCLIC, NUMPRO, ANO, MODLIC, CODMOD, ANOMOD, "
                           "DATAE, DTHOM, DTENC, DISCR, DISCR7, VALOR, VALOR1, COMP, EMPRESA, REGISTROPRECO, "
                           "CONTROLE_ATA_RP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"));
    FbStatement licitacao(tr, QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (?, ?)"));
    const QString anoTexto = QString::number(ano);
    const QString aa = QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
    struct Licitacao
    {
        const char* modlic;
        int codmod;
        QDate abertura;
        QDate homologacao; // invalid: not homologated
        const char* objeto;
        const char* tipo;
        double orcado;
        // 0 stands for not awarded and is stored as null.
        double adjudicado;
        // 3 on the three homologated bids, 1 on the open one.
        int situacao;
        bool registroPreco;
    };
    // The position gives the bid its number, and the steps below use 1 to 4 as literals, so the
    // order must not change.
    const Licitacao licitacoes[] = {
        {"PP01", 1, QDate(ano, 2, 10), QDate(ano, 3, 2), "Aquisição de material de expediente para as secretarias",
         "MENOR PREÇO POR ITEM", 18500.0, 16240.5, 3, true},
        {"CON4", 2, QDate(ano, 4, 15), QDate(ano, 5, 20), "Pavimentação asfáltica de vias do Bairro Novo",
         "MENOR PREÇO GLOBAL", 850000.0, 812345.67, 3, false},
        {"PE01", 4, QDate(ano, 8, 3), QDate(), "Aquisição de combustível para a frota municipal", "MENOR PREÇO",
         120000.0, 0.0, 1, false},
        {"DI01", 3, QDate(ano, 6, 1), QDate(ano, 6, 10), "Manutenção preventiva dos aparelhos de ar-condicionado",
         "MENOR PREÇO", 7800.0, 7650.0, 3, false},
    };
    for (int i = 0; i < 4; ++i) {
        const Licitacao& l = licitacoes[i];
        const int numlic = i + 1;
        const QVariant homologacao = l.homologacao.isValid() ? QVariant(momento(l.homologacao)) : QVariant();
        // Bid 1 of 2024 gets PROCESSO 0011/2024, PROCLIC 000001/24 and NUMPRO 1. The homologation
        // day is written twice, as a timestamp in DTHOM and as a plain date in DTENC; both are
        // null for the open auction.
        executa(lic,
                {numlic, QStringLiteral("%1/%2").arg(10 + numlic, 4, 10, QLatin1Char('0')).arg(ano),
                 QStringLiteral("%1/%2").arg(numlic, 6, 10, QLatin1Char('0')).arg(aa), numlic, anoTexto, u(l.modlic),
                 l.codmod, ano, momento(l.abertura), homologacao,
                 l.homologacao.isValid() ? QVariant(l.homologacao) : QVariant(), u(l.objeto), u(l.tipo), l.orcado,
                 l.adjudicado > 0 ? QVariant(l.adjudicado) : QVariant(), l.situacao, l.registroPreco ? u("S") : u("N"),
                 l.registroPreco ? QVariant(QStringLiteral("001/%1").arg(ano)) : QVariant()});
        // This text, 00001/2024 for bid 1, is built again for the contracts and has to keep the
        // same format there.
        executa(licitacao, {numlic, QStringLiteral("%1/%2").arg(numlic, 5, 10, QLatin1Char('0')).arg(ano)});
    }

    FbStatement sessao(tr, QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (?, 1)"));
    FbStatement participante(tr, QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, REPRESENTANTE, STATUS, "
                                                "USA_PREFERENCIA) VALUES (?, 1, ?, ?, 'A', ?)"));
    FbStatement item(tr, QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, CODCCUSTO) VALUES (?, ?, ?, 1)"));
    FbStatement proposta(tr, QStringLiteral("INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEM, ITEMP, QUAN1, "
                                            "VATO1, STATUS) VALUES (?, 1, ?, ?, ?, ?, ?, 'C')"));
    // SUBEM takes the placing, 1 for the winner and 2 for the runner-up; VATOF takes the total for
    // the quantity, where a proposal's VATO1 is the price of one unit.
    FbStatement resultado(tr,
                          QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VATOF, "
                                         "STATUS) VALUES (?, 1, ?, ?, ?, ?, 'C')"));
    FbStatement aceite(tr, QStringLiteral("INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ACEITO) VALUES (?, 1, ?, "
                                          "'T')"));
    for (int numlic : {1, 2, 3, 4})
        executa(sessao, {numlic});

    // Bid 1: suppliers A (a small business) and B on three items; A wins items 1 and 3, B item 2.
    executa(participante, {1, a, u("Maria Aparecida Souza"), u("S")});
    executa(participante, {1, b, u("Carlos Eduardo Lima"), u("N")});
    struct Lance
    {
        int item;
        const char* produto;
        double quantidade;
        double valorA;
        double valorB;
    };
    const Lance lances[] = {
        {1, "MAT001", 200, 24.9, 26.35}, {2, "MAT002", 50, 3.8, 3.45}, {3, "MAT003", 1000, 1.1, 1.25}};
    for (const Lance& l : lances) {
        executa(item, {1, l.item, u(l.produto)});
        executa(proposta, {1, a, l.item, l.item, l.quantidade, l.valorA});
        executa(proposta, {1, b, l.item, l.item, l.quantidade, l.valorB});
        // The lower price wins and a tie goes to A. For item 2, 3.45 beats 3.80: B gets place 1
        // with 172.50 for 50 units, A place 2 with 190.00.
        const bool venceA = l.valorA <= l.valorB;
        executa(resultado, {1, a, l.item, venceA ? 1 : 2, l.valorA * l.quantidade});
        executa(resultado, {1, b, l.item, venceA ? 2 : 1, l.valorB * l.quantidade});
        executa(aceite, {1, l.item});
    }
    // Bid 2: C alone on the paving; bid 4: D on the maintenance; bid 3 has proposals but no result.
    executa(participante, {2, c, u("Roberto Andrade"), u("N")});
    executa(item, {2, 1, u("OBR001")});
    // The unit price needs its six decimals: 10500 * 77.366254 = 812345.667, which rounds to the
    // 812345.67 of the result, the bid and its contract.
    executa(proposta, {2, c, 1, 1, 10500.0, 77.366254});
    executa(resultado, {2, c, 1, 1, 812345.67});
    executa(aceite, {2, 1});
    executa(participante, {3, b, u("Carlos Eduardo Lima"), u("N")});
    executa(participante, {4, d, u("João D'Ávila Moreira"), u("N")});
    executa(item, {4, 1, u("SRV001")});
    executa(proposta, {4, d, 1, 1, 12.0, 637.5});
    executa(resultado, {4, d, 1, 1, 7650.0});
    executa(aceite, {4, 1});

    // The minute of bid 1, managed by this body, with A registered.
    FbStatement ata(tr, QStringLiteral("INSERT INTO REGPRECO (NUMLIC, DTPRAZO) VALUES (1, ?)"));
    executa(ata, {momento(QDate(ano, 12, 31))});
    FbStatement registrada(tr, QStringLiteral("INSERT INTO CADLIC_CARONA_ENTIDADE (NUMLIC, CODIF) VALUES (1, ?)"));
    executa(registrada, {a});

    // Contracts of bids 2 and 1, each over one commitment of the exercise that was liquidated and paid.
    FbStatement compromissos(
        tr, QStringLiteral("SELECT FIRST 2 P.PKEMP FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
                           "WHERE D.EXTRA = 'N' AND D.EMPRESA = 1 AND P.VADEM > 0 AND EXTRACT(YEAR FROM P.DATAE) = ? "
                           "AND EXISTS (SELECT 1 FROM VIEWLIQ V WHERE V.PKEMP = P.PKEMP) "
                           "AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = P.PKEMP) ORDER BY P.PKEMP"));
    // Yields at most two, the lowest PKEMP first; commitments without a liquidation or a payment
    // are passed over, so each contract has payments to show.
    compromissos.execute({ano});
    // Read in full before the loop, which updates the same table the query reads.
    QVector<int> pkemps;
    while (compromissos.fetch())
        pkemps << compromissos.value(0).toInt();
    compromissos.close();

    FbStatement contrato(tr, QStringLiteral("INSERT INTO CONTRATOS (CODIGO, NUMLIC, CODIF, VALCON, DTASSI, DTPUBL, "
                                            "VIGENF) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    FbStatement vincula(tr, QStringLiteral("UPDATE DESPES SET NUMLIC = ?, CONTRATO = ? WHERE PKEMP = ?"));
    FbStatement pagamentos(tr, QStringLiteral("SELECT DTLAN, VALOR FROM RATEIO_PAGAMENTO WHERE PKEMP = ? ORDER BY "
                                              "PK_RATEIO_PAGAMENTO"));
    FbStatement ordem(tr, QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, DATAE, COMP, VALOR) "
                                         "VALUES (?, 1, ?, ?, 'S', ?)"));
    FbStatement subord(tr, QStringLiteral("INSERT INTO SUBORD (PKEMP, ORDPG) VALUES (?, ?)"));
    // Read once and counted on in memory, since the orders of both contracts draw from the same
    // sequence.
    int proximaOrdem = escalar(QStringLiteral("SELECT COALESCE(MAX(ORDPG), 0) + 1 FROM ORDPAG")).toInt();
    struct Contrato
    {
        int numlic;
        int codif;
        double valor;
        QDate assinatura;
    };
    // The amounts repeat those awarded in `licitacoes`, and each signature falls a few days after
    // the homologation: 20 and 25 May for bid 2, 2 and 9 March for bid 1.
    const Contrato contratos[] = {{2, c, 812345.67, QDate(ano, 5, 25)}, {1, a, 16240.5, QDate(ano, 3, 9)}};
    // Commitments pair with contracts by position: with one found only bid 2 gets its contract,
    // with none the loop does not run.
    for (int i = 0; i < 2 && i < pkemps.size(); ++i) {
        const Contrato& k = contratos[i];
        const QString codigo = QStringLiteral("%1/%2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(aa);
        const QString nlicitacao = QStringLiteral("%1/%2").arg(k.numlic, 5, 10, QLatin1Char('0')).arg(ano);
        executa(contrato,
                {codigo, nlicitacao, k.codif, k.valor, k.assinatura, k.assinatura.addDays(2), QDate(ano, 12, 31)});
        executa(vincula, {nlicitacao, codigo, pkemps[i]});
        // Copies the payments and closes the query before anything is inserted; the same statement
        // is executed again for the next contract.
        pagamentos.execute({pkemps[i]});
        QVector<QPair<QVariant, QVariant>> pagos;
        while (pagamentos.fetch())
            pagos.append({pagamentos.value(0), pagamentos.value(1)});
        pagamentos.close();
        for (const auto& p : pagos) {
            // One order per payment, with the payment's date as both DTPAG and DATAE. A commitment
            // paid in three parts gets three orders with numbers in a row, each tied to it through
            // SUBORD.
            executa(ordem, {proximaOrdem, p.first, p.first, p.second});
            executa(subord, {pkemps[i], proximaOrdem});
            ++proximaOrdem;
        }
    }
    tr.commit();
    return linhas;
}
