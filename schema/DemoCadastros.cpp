/*
 * Fills the reference tables of a demo exercise: the client, its entities and creditors, the
 * funding sources, the report parameters and the chart of accounts. The methods do not call one
 * another; each prepares its statements on ex.carga and hands it rows built from literals, from
 * the catalogue and from the exercise's year and scale. Nothing is read back from the database, so
 * codes repeated between tables agree only because the same literal or catalogue entry is used for
 * both. Besides the rows, the step leaves the number of creditors in ex.chaves.fornecedores.
 * Within a method the order of statements matters where a later one updates rows inserted earlier.
 */
#include "schema/DemoCadastros.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "schema/DemoExercicio.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace DemoCatalogo;
using namespace DemoGeracao;

namespace {

// Combined with the names below by the creditor's index: the kind changes with each creditor, the
// name after a full round of kinds. Ten of each give 100 different pairs before they repeat.
const char* const kSupplierKinds[] = {"Comercial",  "Construtora",        "Distribuidora", "Papelaria",
                                      "Auto Posto", "Transportes",        "Clínica",       "Informática",
                                      "Gráfica",    "Materiais Elétricos"};
const char* const kSupplierNames[] = {"Alvorada",    "Boa Vista",  "Horizonte",   "Primavera", "São Bento",
                                      "Santa Clara", "Vale Verde", "Ipê Amarelo", "Três Rios", "Serra Azul"};

// One row of TABORGAO. The body code restarts under each power, so only poder and orgao together
// identify a body.
struct Body
{
    const char* poder;
    const char* orgao;
    const char* name;
    // The EMPRESA code of the entity the body belongs to. It has to be one of those entidades()
    // writes to TABEMPRESA.
    int entity;
};

// Power and entity are independent: the pension institute sits under the executive, "02", with its
// own entity 3, while the other executive bodies share entity 1.
const Body kBodies[] = {
    {"01", "01", "Câmara Municipal", 2},
    {"02", "01", "Gabinete do Prefeito", 1},
    {"02", "02", "Secretaria Municipal de Finanças", 1},
    {"02", "03", "Secretaria Municipal de Educação", 1},
    {"02", "04", "Secretaria Municipal de Saúde", 1},
    {"02", "05", "Instituto de Previdência", 3},
};

} // namespace

// Writes the single client row and the settings that go with it. Officers and their CPFs appear
// again in parametros() as the signers of the reports, so a change to one has to be made in both.
void DemoCadastros::cliente(DemoExercicio& ex)
{
    FbStatement* versao = ex.carga.prepare(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (?)"));
    // A structure script below the multi-entity threshold: one entity per database.
    ex.carga.insert(versao, {15200});

    FbStatement* cadcli = ex.carga.prepare(QStringLiteral(
        "INSERT INTO CADCLI (CGC, CLNT1, CLNT2, CLNT3, CID, ENDERE, MEXER, EST, ESTADO, CHAVE, EMPRESA, PRE, PREN, "
        "CON, CONN, TES, TESN, CPFPRE, CPFCON, CEP, HABITANTES, CIDADE_IBGE, COD_MUNIC, PCASP, SEMXML, CICLO_PPA, "
        "CONTROLE_RESERVA, BLOQBANCO, BAIXAEMP_EMPENHAR) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values follow the column list strictly by position. The population grows with the scale
    // but does not fall below 45000: scale 2 gives 90000, scale 0.5 still 45000. The four-year
    // plan starts in 2018 for exercises up to 2021 and in 2022 after that, the same split
    // parametros() uses for the plan's law.
    ex.carga.insert(cadcli, {cnpj(QStringLiteral("123456780001")),
                             DemoDatabase::clientName(),
                             u("Estado de São Paulo"),
                             u("CNPJ da Prefeitura Municipal de Exemplo"),
                             u("Exemplo"),
                             u("Praça da Matriz, 100 - Centro"),
                             QString::number(ex.ano),
                             u("SP"),
                             u("São Paulo"),
                             u("DEMO-0000-0001"),
                             1,
                             u("Prefeito Municipal"),
                             u("Antônio Exemplar da Silva"),
                             u("Contador"),
                             u("Beatriz Fictícia Souza"),
                             u("Tesoureiro"),
                             u("Carlos Modelo Pereira"),
                             cpf(QStringLiteral("111222333")),
                             cpf(QStringLiteral("444555666")),
                             u("00000-000"),
                             qint64(std::llround(45000 * std::max(1.0, ex.escala))),
                             u("3599999"),
                             9999,
                             u("S"),
                             u("N"),
                             ex.ano <= 2021 ? 2018 : 2022,
                             u("N"),
                             u("N"),
                             u("N")});

    FbStatement* config =
        ex.carga.prepare(QStringLiteral("INSERT INTO CONFIG_BRUX (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)"));
    ex.carga.insert(config, {u("CONTAS"), u("RECEITA_DETALHE"), u("S")});
    ex.carga.insert(config, {u("CONTAS"), u("CTA_PAG_DESCO"), u("S")});
}

// Entities come first, since the court identity is an update of their rows and the bodies name
// their codes. Creditors get the contiguous codes 1 to ex.chaves.fornecedores: 40 at scale 1, 80
// at scale 4, and 20 as the floor, reached at scale 0.25 and kept below it.
void DemoCadastros::entidadesEFornecedores(DemoExercicio& ex)
{
    FbStatement* empresa = ex.carga.prepare(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, BAIRRO, CNPJ, TIPO, TIPO_PLANO_PREV, CODJUVYK) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // An entity without a pension plan has a null plano, which is stored as NULL and must not
    // reach u() as a null pointer.
    for (const Entidade& e : entidades())
        ex.carga.insert(empresa, {e.codigo, u(e.nome), u("Praça da Matriz, 100"), u("Centro"),
                                  cnpj(QString::fromLatin1(e.cnpjBase)), e.tipo,
                                  e.plano ? QVariant(u(e.plano)) : QVariant(), e.codJuvyk});

    // The court identity the text-file headers and the documents carry: body code, manager and the
    // persons responsible for commitments and liquidations of each entity, and a fund that delivers
    // its own files.
    FbStatement* identidade = ex.carga.prepare(
        QStringLiteral("UPDATE TABEMPRESA SET COD_JUV = ?, CPF_GESTOR = ?, NOME_GESTOR = ?, CPF_ADMIN1 = ?, "
                       "NOME_ADMIN1 = ?, CPF_ADMIN2 = ?, NOME_ADMIN2 = ?, CPF_AUTORID = ? WHERE EMPRESA = ?"));
    // ex.carga.insert runs the prepared UPDATE just as it does an INSERT. An update that matches
    // no row changes nothing and raises no error, so the entity rows have to be there already. The
    // entity code is padded to four digits, 2 becoming "0002", and the suffixes 01 to 03 keep the
    // CPFs of an entity's three officers apart.
    for (const Entidade& e : entidades()) {
        const QString base = QString::fromLatin1(e.cpf9);
        ex.carga.insert(identidade, {QString::number(e.codigo).rightJustified(4, QLatin1Char('0')), cpf(base + u("01")),
                                     u("Maria da Silva Exemplo"), cpf(base + u("02")), u("João Empenho Exemplo"),
                                     cpf(base + u("03")), u("Rita Liquidação Exemplo"),
                                     cpf(QStringLiteral("529982247")), e.codigo});
    }
    FbStatement* fundo = ex.carga.prepare(
        QStringLiteral("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO, NOMEABREVIADO, COD_JUV, CPF_GESTOR, NOME_GESTOR, "
                       "CODJUVYK, CGC, ENDERECO, BAIRRO, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The manager's CPF is written here with its two check digits; its first nine digits are the
    // base passed to cpf() for CPF_AUTORID above.
    ex.carga.insert(fundo, {u("1"), u("Fundo Municipal de Saúde de Exemplo"), u("FMS"), u("0004"), u("52998224725"),
                            u("Maria da Silva Exemplo"), u("9904"), cnpj(QStringLiteral("123456810001")),
                            u("Rua da Saúde, 200"), u("Centro"), u("00000-000")});

    // These two codes are the ones kBodies uses in its first column; a new power needs a row here
    // as well.
    FbStatement* poder = ex.carga.prepare(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES (?, ?)"));
    ex.carga.insert(poder, {u("01"), u("PODER LEGISLATIVO")});
    ex.carga.insert(poder, {u("02"), u("PODER EXECUTIVO")});
    FbStatement* orgao =
        ex.carga.prepare(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA) VALUES (?, ?, ?, ?)"));
    for (const Body& b : kBodies)
        ex.carga.insert(orgao, {u(b.poder), u(b.orgao), u(b.name), b.entity});

    // Suppliers grow with the square root of the scale: a larger city buys from more firms.
    ex.chaves.fornecedores = std::max(20, int(std::lround(40 * std::sqrt(ex.escala))));
    FbStatement* desfor = ex.carga.prepare(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDERECO, CIDADE, UF, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const int kinds = int(sizeof(kSupplierKinds) / sizeof(kSupplierKinds[0]));
    const int names = int(sizeof(kSupplierNames) / sizeof(kSupplierNames[0]));
    for (int i = 1; i <= ex.chaves.fornecedores; ++i) {
        // Every seventh creditor (7, 14, 21...) is a person, with type "02" and a CPF; the others
        // are firms, with type "01" and a CNPJ.
        const bool person = i % 7 == 0;
        if (i == 1) {
            // The payroll is committed to the servants as one creditor.
            ex.carga.insert(desfor, {i, u("Servidores Municipais - Folha de Pagamento"), u("01"),
                                     cnpj(QStringLiteral("123456780001")), u("Praça da Matriz, 100"), u("Exemplo"),
                                     u("SP"), u("00000-000")});
            // Skips the generated name but keeps code 1 in the sequence, so that firms and persons
            // start at code 2.
            continue;
        }
        // Padded to three digits but not cut, so 1000 and above stay distinct. The number ends
        // every generated name, which keeps names unique once the kind and name pairs repeat.
        const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        // Creditor 12, for example, takes kind 11 % 10 = 1 and name (11 / 10) % 10 = 1:
        // "Construtora Boa Vista Ltda - 012".
        const QString name = person ? u("Prestador Autônomo ") + number
                                    : u(kSupplierKinds[(i - 1) % kinds]) + QLatin1Char(' ') +
                                          u(kSupplierNames[((i - 1) / kinds) % names]) + u(" Ltda - ") + number;
        // The index is embedded in the document's base, so no two creditors of a kind share one.
        // Creditor 14 uses the CPF base 900000014, creditor 12 the CNPJ base 900000120001, whose
        // last four digits are the branch. The leading 9 sets them apart from the payroll
        // creditor's number.
        const QString doc = person ? cpf(QStringLiteral("9%1").arg(i, 8, 10, QLatin1Char('0')))
                                   : cnpj(QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0')) + u("0001"));
        ex.carga.insert(desfor, {i, name, person ? u("02") : u("01"), doc, u("Rua das Flores, ") + number, u("Exemplo"),
                                 u("SP"), u("00000-000")});
    }
}

// Gives each catalogue source three matching rows: the source itself, its earmark and its federal
// code.
void DemoCadastros::fontesDeRecursos(DemoExercicio& ex)
{
    FbStatement* induso =
        ex.carga.prepare(QStringLiteral("INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES (?, ?)"));
    ex.carga.insert(induso, {u("0"), u("Recursos não destinados à contrapartida")});
    FbStatement* grupo =
        ex.carga.prepare(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONGRUPOJUV) VALUES (?, ?, ?)"));
    ex.carga.insert(grupo, {u("1"), u("Recursos do Exercício Corrente"), u("1")});
    ex.carga.insert(grupo, {u("3"), u("Recursos de Exercícios Anteriores"), u("3")});
    ex.carga.insert(grupo, {u("9"), u("Recursos Condicionados"), u("9")});
    FbStatement* codigo = ex.carga.prepare(
        QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOJUV) VALUES (?, ?, 'P', ?)"));
    FbStatement* vinculo = ex.carga.prepare(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, DESCRICAO, FONCODIGO) VALUES ('100', ?, ?, ?)"));
    FbStatement* federal = ex.carga.prepare(QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES (?, ?)"));
    // The source's own code serves as FONCODIGO, as the court's code and as the earmark, a
    // one-to-one link. DemoAnexo8 selects appropriations by this code and bank accounts by the
    // federal one, so both must keep coming from the catalogue.
    for (const Fonte& f : fontes()) {
        const QString code = u(f.codigo);
        ex.carga.insert(codigo, {code, descricao(f, ex.ano), code});
        ex.carga.insert(vinculo, {code, descricao(f, ex.ano), code});
        ex.carga.insert(federal, {ex.stn(f.recurso), descricao(f, ex.ano)});
    }
}

// Writes the settings, signers, laws, targets and notes that the reports take as given instead of
// computing them from the exercise's movements.
void DemoCadastros::parametros(DemoExercicio& ex)
{
    FbStatement* stnParams = ex.carga.prepare(
        QStringLiteral("INSERT INTO PARAMSTN (BRASAO_STN, IRRF, PACS, PACS_RE_DESP, CONTR, SEMESTRAL, PIB, TIPO_CONTA) "
                       "VALUES ('N', 'N', 'N', 'R', 'N', 'N', 'N', 'N')"));
    // All values are literals in the statement, so there are no parameters to bind.
    ex.carga.insert(stnParams, {});

    FbStatement* signers = ex.carga.prepare(QStringLiteral(
        "INSERT INTO PARAMRELATORIO (ID, ASSINAR577, CARGO1, NOME1, CARGO2, NOME2, CARGO3, NOME3, ASSINA1, ASSINA2, "
        "ASSINA3, ASSINA4, ASSINA5, ASSINA6, CPF1, CPF2, CPF13) "
        "VALUES (1, 'N', ?, ?, ?, ?, ?, ?, 'S', 'S', 'S', 'N', 'N', 'N', ?, ?, ?)"));
    ex.carga.insert(signers, {u("Prefeito Municipal"), u("Antônio Exemplar da Silva"), u("Contador - CRC SP-000000/O"),
                              u("Beatriz Fictícia Souza"), u("Tesoureiro"), u("Carlos Modelo Pereira"),
                              cpf(QStringLiteral("111222333")), cpf(QStringLiteral("444555666")),
                              cpf(QStringLiteral("777888999"))});

    FbStatement* orc = ex.carga.prepare(QStringLiteral(
        "INSERT INTO PARAMORC (DIA, LEI, DTLEI, PERCE, PORCENTO, INDICE, LEI_LDO, LEI_PPA, TIPOLOA, TIPOLDO, TIPOPPA) "
        "VALUES ('10', ?, ?, ?, ?, 16, ?, ?, 1, 1, 1)"));
    // The budget law is passed in the year before the one it governs: for 2021 it is number
    // 121/2020, dated 15 December 2020.
    ex.carga.insert(orc, {QStringLiteral("%1/%2").arg(100 + ex.ano % 100).arg(ex.ano - 1),
                          QDateTime(QDate(ex.ano - 1, 12, 15), QTime(0, 0)), QVariant::fromValue(Decimal(2000, 2)),
                          QVariant::fromValue(Decimal(1500, 2)), QStringLiteral("LDO %1").arg(ex.ano),
                          ex.ano <= 2021 ? u("PPA 2018-2021") : u("PPA 2022-2025")});

    FbStatement* meta =
        ex.carga.prepare(QStringLiteral("INSERT INTO LDO_META (ANO, COD, DESCRICAO, VCRRA) VALUES (?, ?, ?, ?)"));
    // Each target is computed once and stored under two codes, the primary result under 5 and 16,
    // the nominal under 6 and 19, so the two ways of measuring a result share one goal. The
    // nominal target is negative, a planned deficit.
    const qint64 primary = cents(ex.valor(1500000));
    const qint64 nominal = cents(ex.valor(-800000));
    ex.carga.insert(meta, {QString::number(ex.ano), 5, u("Meta de Resultado Primário"), money(primary)});
    ex.carga.insert(meta, {QString::number(ex.ano), 6, u("Meta de Resultado Nominal"), money(nominal)});
    ex.carga.insert(meta,
                    {QString::number(ex.ano), 16, u("Meta de Resultado Primário (acima da linha)"), money(primary)});
    ex.carga.insert(meta,
                    {QString::number(ex.ano), 19, u("Meta de Resultado Nominal (abaixo da linha)"), money(nominal)});

    FbStatement* nota = ex.carga.prepare(
        QStringLiteral("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', ?, '12', ?)"));
    ex.carga.insert(nota,
                    {u("ANEXO III - Demonstrativo da Receita Corrente Líquida"),
                     u("Valores extraídos da execução orçamentária do exercício; dados fictícios de demonstração.")});
}

// Builds the year's chart before writing it, because some account codes depend on the exercise,
// then maps ledger accounts to the items of RREO05.
void DemoCadastros::planoDeContas(DemoExercicio& ex)
{
    FbStatement* plano = ex.carga.prepare(
        QStringLiteral("INSERT INTO CONPLA_JUV (BALCO, TITCO, NATUREZA, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, ?)"));
    // An account enters only if contaDoAno leaves its code unchanged for the year; one that is
    // renumbered would otherwise appear under a code the year does not use. The vector holds
    // pointers, not copies of the texts, so the source tables must outlive it.
    std::vector<std::pair<const char*, const char*>> contas;
    for (const auto& [conta, titulo] : DemoRazao::plano())
        if (contaDoAno(conta, ex.ano) == conta)
            contas.emplace_back(conta, titulo);
    // From 2022 the pension accounts come in under their new codes and titles. A new code that the
    // loop above had already accepted would be inserted twice.
    if (ex.ano >= 2022)
        for (const ContaRpps& c : kContasRpps)
            contas.emplace_back(c.desde2022, c.titulo2022);
    for (const auto& [conta, titulo] : contas) {
        const QString balco = QString::fromLatin1(conta);
        const QChar first = balco.at(0);
        // The first digit alone decides: odd classes are debit by nature, the rest credit. So
        // 111110100 gets D and 621200000 gets C.
        const bool debitNature = first == QLatin1Char('1') || first == QLatin1Char('3') || first == QLatin1Char('5') ||
                                 first == QLatin1Char('7');
        // The financial surplus counts the cash and what it owes short of a budget authorisation.
        QVariant isf;
        // The specific prefixes must be tested before the general case, which would take every
        // account of classes 1 and 2. So 111110100 is F, 222110101 is P, and 352440000, a result
        // account, keeps NULL.
        if (balco.startsWith(QLatin1String("111")) || balco.startsWith(QLatin1String("114")) ||
            balco.startsWith(QLatin1String("2111")) || balco.startsWith(QLatin1String("2131")) ||
            balco.startsWith(QLatin1String("218")))
            isf = u("F");
        else if (first == QLatin1Char('1') || first == QLatin1Char('2'))
            isf = u("P");
        ex.carga.insert(plano, {balco, u(titulo), debitNature ? u("D") : u("C"), isf});
    }

    // Ledger items of the primary and nominal results: which accounts make each balance.
    FbStatement* itens = ex.carga.prepare(
        QStringLiteral("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RREO05', ?, ?, 'S', ?)"));
    // An item made of several accounts has one row for each, as item 200 does.
    const QString year = QString::number(ex.ano);
    ex.carga.insert(itens, {year, 190, u("445110000")});
    ex.carga.insert(itens, {year, 191, u("344110000")});
    ex.carga.insert(itens, {year, 200, u("222110101")});
    ex.carga.insert(itens, {year, 200, u("212110201")});
    ex.carga.insert(itens, {year, 203, u("111110100")});
    // This code passes through contaDoAno as the chart's codes do, so that the item points to the
    // account under the code it has in this exercise; the others are the same in every year.
    ex.carga.insert(itens, {year, 205, u(contaDoAno("114110900", ex.ano))});
}
