/*
 * Seeds the multi-year plan and the decrees of additional credits from constant tables. One writer
 * object holds the transaction and the row count for the whole run. Names of programs, actions and
 * units are completed first, inserted only where missing; then come the plan's header, programs,
 * goals and actions, and last the decrees. The tables are tied together by position: a program's
 * place in its list is the CODPROG that goals and actions refer to. Nothing is kept unless the
 * final commit is reached.
 */
#include "schema/DemoPlanejamento.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDate>

namespace {

QString u(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The ldo flag is written as 'S' or 'N' in PPA_PROGRAMA; publico, objetivo and classif go to
// TABPROGRAMA, justificativa to the plan.
struct Programa
{
    const char* codigo;
    const char* nome;
    const char* publico;
    const char* objetivo;
    const char* classif;
    const char* justificativa;
    bool ldo;
};

// The order is part of the data: CODPROG is the position counted from 1, not the program's own
// code. Program "0000" stands seventh and gets 7, "0008" stands ninth and gets 9. Add new programs
// at the end; inserting or moving one would attach the goals and actions below to the wrong
// program.
const Programa kProgramas[] = {
    {"0001", "Gestão Administrativa", "Servidores e munícipes",
     "Manter os serviços administrativos do Poder Executivo.\r\nGarantir o funcionamento das secretarias.", "2",
     "Dar suporte às ações finalísticas do governo.", false},
    {"0002", "Gestão Financeira e Tributária", "Contribuintes", "Modernizar a arrecadação e a gestão das finanças.",
     "3", "Aumentar a receita própria do município.", false},
    {"0003", "Ensino Fundamental de Qualidade", "Alunos da rede municipal",
     "Garantir o acesso e a permanência dos alunos no ensino fundamental.", "1",
     "Universalizar o ensino fundamental no município.", true},
    {"0004", "Saúde para Todos", "População do município", "Ampliar a atenção básica à saúde.", "1",
     "Reduzir a mortalidade e as internações evitáveis.", true},
    {"0005", "Cidade Melhor", "População urbana", "Pavimentar e urbanizar os bairros.", "1",
     "Melhorar a mobilidade urbana.", true},
    {"0006", "Ação Legislativa", "Vereadores e munícipes", "Manter as atividades do Poder Legislativo.", "2",
     "Assegurar o funcionamento da Câmara Municipal.", false},
    {"0000", "Operações Especiais", "Credores do município", "Pagar a dívida pública municipal.", "5",
     "Honrar os compromissos da dívida.", false},
    {"9999", "Reserva de Contingência", "Município", "Atender passivos contingentes e eventos fiscais imprevistos.",
     "5", "Exigência da Lei de Responsabilidade Fiscal.", false},
    {"0008", "Proteção Social", "Famílias em situação de vulnerabilidade",
     "Ofertar os serviços da proteção social básica.", "1", "Reduzir a vulnerabilidade social no município.", false},
    {"0009", "Estradas e Mobilidade", "Produtores rurais e munícipes", "Conservar as estradas vicinais.", "1",
     "Garantir o escoamento da produção rural.", false},
    {"0010", "Esporte para Todos", "Crianças e jovens", "Apoiar o esporte amador e comunitário.", "1",
     "Ampliar o acesso ao esporte.", false},
};

// unidadeMedida is a CODIGO of PPA_CADUNIMEDIDA, from 1 to 4 in the order of the unidadesMedida
// array in insere.
struct Acao
{
    const char* codigo;
    const char* nome;
    const char* tipo;
    const char* indicador;
    int unidadeMedida;
};

// Each action the plan uses has its name here, and a few more are named that the plan does not
// contain, such as "9999" and "2016". Codes like "0001" also occur among the programs without
// conflict, because programs and actions live in different tables.
const Acao kAcoes[] = {
    {"2001", "Manutenção do Gabinete do Prefeito", "2", "Gabinete em funcionamento", 2},
    {"2002", "Manutenção da Secretaria de Finanças", "2", "Secretaria em funcionamento", 2},
    {"2010", "Encargos com Inativos e Pensionistas", "2", "Benefícios pagos", 2},
    {"2003", "Manutenção do Ensino Fundamental", "2", "Alunos atendidos", 3},
    {"1003", "Construção e Ampliação de Escolas", "1", "Salas de aula construídas", 2},
    {"2004", "Manutenção da Atenção Básica", "2", "Atendimentos realizados", 4},
    {"1004", "Construção de Unidades Básicas de Saúde", "1", "Unidades construídas", 2},
    {"1005", "Pavimentação de Vias Urbanas", "1", "Ruas pavimentadas", 2},
    {"1006", "Urbanização de Praças", "1", "Praças urbanizadas", 2},
    {"0001", "Amortização da Dívida", "3", "Parcelas pagas", 2},
    {"0002", "Juros e Encargos da Dívida", "3", "Parcelas pagas", 2},
    {"9999", "Reserva de Contingência", "3", "Reserva mantida", 1},
    {"2006", "Manutenção da Câmara Municipal", "2", "Sessões realizadas", 2},
    {"1007", "Construção do Centro de Especialidades", "1", "Centro construído", 2},
    {"2011", "Defesa Civil - Atendimento a Enchentes", "2", "Famílias atendidas", 2},
    {"2012", "Manutenção das Creches", "2", "Crianças atendidas", 3},
    {"2013", "Manutenção da Pré-Escola", "2", "Crianças atendidas", 3},
    {"2014", "Programa do Salário-Educação", "2", "Alunos atendidos", 3},
    {"2015", "Atenção Especializada e Hospitalar", "2", "Atendimentos realizados", 4},
    {"2016", "Limpeza Urbana", "2", "Vias atendidas", 2},
    {"2017", "Proteção Social Básica", "2", "Famílias atendidas", 2},
    {"2018", "Conservação de Estradas Vicinais", "2", "Quilômetros conservados", 2},
    {"2019", "Apoio ao Esporte Amador", "2", "Atletas atendidos", 2},
    {"1008", "Obras com Recursos de Convênios", "1", "Obras concluídas", 2},
    {"0003", "Parcelamento de Débitos Previdenciários", "3", "Parcelas pagas", 2},
    {"0004", "Obrigações com a União", "3", "Parcelas pagas", 2},
    {"0005", "Sentenças Judiciais", "3", "Precatórios pagos", 2},
};

// The unit itself is fixed at '001' in the statements, so power and body are enough to identify a
// row.
struct Unidade
{
    const char* poder;
    const char* orgao;
    const char* nome;
};

// Covers the power and body pairs that the plan's actions name; an action for a new pair needs its
// unit added here.
const Unidade kUnidades[] = {
    {"01", "01", "Secretaria da Câmara Municipal"}, {"02", "01", "Gabinete do Prefeito"},
    {"02", "02", "Departamento de Finanças"},       {"02", "03", "Departamento de Ensino Fundamental"},
    {"02", "04", "Fundo Municipal de Saúde"},       {"02", "05", "Instituto de Previdência dos Servidores"},
};

// The plan's actions: program, action, entity, power and body (unit 001), function and subfunction,
// goal of each of the plan's four years.
struct AcaoDoPlano
{
    // Position in kProgramas counted from 1, so 3 means "0003" but 11 means "0010".
    int codprog;
    const char* acao;
    int empresa;
    const char* poder;
    const char* orgao;
    const char* funcao;
    const char* subfuncao;
    int metas[4];
};

// An action appears under a single program here, with one goal per year of the plan. For "1003"
// the goals 4, 6, 8 and 2 go to META1 to META4 in that order.
const AcaoDoPlano kAcoesDoPlano[] = {
    {1, "2001", 1, "02", "01", "04", "122", {1, 1, 1, 1}},
    {2, "2002", 1, "02", "02", "04", "123", {1, 1, 1, 1}},
    {2, "2010", 1, "02", "02", "04", "122", {310, 320, 330, 340}},
    {3, "2003", 1, "02", "03", "12", "361", {4200, 4300, 4400, 4500}},
    {3, "1003", 1, "02", "03", "12", "361", {4, 6, 8, 2}},
    {4, "2004", 1, "02", "04", "10", "301", {52000, 54000, 56000, 58000}},
    {4, "1004", 1, "02", "04", "10", "301", {1, 1, 2, 1}},
    {5, "1005", 1, "02", "01", "15", "451", {20, 25, 30, 25}},
    {5, "1006", 1, "02", "01", "15", "451", {2, 2, 3, 2}},
    {6, "2006", 2, "01", "01", "01", "031", {96, 96, 96, 96}},
    {7, "0001", 1, "02", "02", "28", "843", {12, 12, 12, 12}},
    {7, "0002", 1, "02", "02", "28", "843", {12, 12, 12, 12}},
    {3, "2012", 1, "02", "03", "12", "365", {800, 820, 840, 860}},
    {3, "2013", 1, "02", "03", "12", "365", {950, 960, 980, 1000}},
    {3, "2014", 1, "02", "03", "12", "361", {4200, 4300, 4400, 4500}},
    {4, "2015", 1, "02", "04", "10", "302", {9000, 9500, 10000, 10500}},
    {5, "1008", 1, "02", "01", "15", "451", {1, 2, 2, 1}},
    {7, "0003", 1, "02", "02", "28", "846", {12, 12, 12, 12}},
    {7, "0004", 1, "02", "02", "28", "846", {12, 12, 12, 12}},
    {7, "0005", 1, "02", "02", "28", "846", {20, 20, 20, 20}},
    {9, "2017", 1, "02", "01", "08", "244", {1200, 1250, 1300, 1350}},
    {10, "2018", 1, "02", "01", "26", "782", {150, 150, 160, 160}},
    {11, "2019", 1, "02", "01", "27", "812", {300, 320, 340, 360}},
};

// Goals of the programs that have indicators: program, unit of measure, text, four years.
struct Meta
{
    int codprog;
    int unidadeMedida;
    const char* descricao;
    // Hundredths of the unit of measure, whatever that unit is: 9450 is written as 94.50 percent
    // and 440050 as 4400.50 pupils.
    qint64 centavos[4];
};

const Meta kMetas[] = {
    {1, 1, "Índice de execução das despesas administrativas", {9000, 9200, 9450, 9500}},
    {3, 1, "Taxa de escolarização líquida no ensino fundamental", {9650, 9700, 9825, 9900}},
    {3, 3, "Alunos matriculados na rede municipal", {420000, 430000, 440050, 450000}},
    {4, 1, "Cobertura da atenção básica", {7500, 7800, 8050, 8300}},
    {5, 1, "Vias urbanas pavimentadas", {6000, 6500, 7025, 7500}},
};

// Keeps the transaction and the row counter together, so that reads and writes see the same state
// and the total covers each statement. An object destroyed before commit() leaves nothing in the
// database.
class Escritor
{
public:
    explicit Escritor(FbDatabase& db) : m_tr(db) {}

    void executa(const QString& sql, const QVariantList& valores)
    {
        FbStatement st(m_tr, sql);
        st.execute(valores);
        m_linhas += st.rowsAffected();
    }
    // Returns the first column of the first row, or an invalid QVariant when the query finds no
    // row.
    QVariant valor(const QString& sql, const QVariantList& valores = {})
    {
        FbStatement st(m_tr, sql);
        st.execute(valores);
        return st.fetch() ? st.value(0) : QVariant();
    }
    // Relies on an invalid value meaning "no row", which is why its queries select the constant 1
    // and not a column that might be null.
    bool existe(const QString& sql, const QVariantList& valores) { return valor(sql, valores).isValid(); }
    void commit() { m_tr.commit(); }
    qint64 linhas() const { return m_linhas; }

private:
    TransactionGuard m_tr;
    qint64 m_linhas = 0;
};

} // namespace

// The PPA_ tables and CADDECRETO receive fixed codes with no check for rows already there, unlike
// the three name tables, so the call expects a database that does not hold these codes yet.
qint64 DemoPlanejamento::insere(FbDatabase& db, int ano)
{
    Escritor e(db);

    // Names of programs, actions and units: only those the budget's tables do not have yet.
    for (const Programa& p : kProgramas) {
        // A program that the budget has already named keeps its name; only the plan's own columns
        // are overwritten by the update that follows.
        if (!e.existe(QStringLiteral("SELECT 1 FROM TABPROGRAMA WHERE PROGRAMA = ?"), {u(p.codigo)}))
            e.executa(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (?, ?)"),
                      {u(p.codigo), u(p.nome)});
        // Runs for old and new programs alike, so a program inserted just above counts as two rows
        // in the result: one for the insert and one for the update.
        e.executa(QStringLiteral("UPDATE TABPROGRAMA SET PUBLICO = ?, OBJETIVO = ?, CLASSIF = ? WHERE PROGRAMA = ?"),
                  {u(p.publico), u(p.objetivo), u(p.classif), u(p.codigo)});
    }
    for (const Acao& a : kAcoes) {
        // Same pattern as for the programs: name and type are set only on insertion, while
        // indicator and unit of measure are always brought up to date.
        if (!e.existe(QStringLiteral("SELECT 1 FROM TABPROJATIV WHERE PROJATIV = ?"), {u(a.codigo)}))
            e.executa(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES (?, ?, ?)"),
                      {u(a.codigo), u(a.nome), u(a.tipo)});
        e.executa(QStringLiteral("UPDATE TABPROJATIV SET INDICADOR = ?, CODCADUNIMEDIDA = ? WHERE PROJATIV = ?"),
                  {u(a.indicador), a.unidadeMedida, u(a.codigo)});
    }
    // CODLO is the three codes joined, for example "02" + "04" + "001" = "0204001" for the health
    // fund. Existing units are left untouched.
    for (const Unidade& un : kUnidades)
        if (!e.existe(QStringLiteral("SELECT 1 FROM TABUNIDADE WHERE PODER = ? AND ORGAO = ? AND UNIDADE = '001'"),
                      {u(un.poder), u(un.orgao)}))
            e.executa(QStringLiteral(
                          "INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES (?, ?, ?, '001', ?)"),
                      {u(un.poder) + u(un.orgao) + u("001"), u(un.poder), u(un.orgao), u(un.nome)});

    // The plan of the four years the exercise falls in (2018 to 2021, 2022 to 2025), approved in the
    // December before them.
    const int inicio = ano >= 2022 ? 2022 : 2018;
    // The index plus one becomes CODIGO, so the order must agree with the unidadeMedida numbers in
    // the tables above: 3 is ALUNO and 4 is ATENDIMENTO.
    const char* const unidadesMedida[] = {"PERCENTUAL", "UNIDADE", "ALUNO", "ATENDIMENTO"};
    for (int i = 0; i < 4; ++i)
        e.executa(QStringLiteral("INSERT INTO PPA_CADUNIMEDIDA (CODIGO, DESCRICAO) VALUES (?, ?)"),
                  {i + 1, u(unidadesMedida[i])});
    // For ano 2023 inicio is 2022, which gives a plan from "2022" to "2025" approved on 15
    // December 2021. The years are passed as text. CODLEI 1 is the key that the goals and actions
    // repeat as a literal.
    e.executa(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, DTAPROV, TIPO_LANC, MODULO, ANOINI, ANOFIM) "
                             "VALUES (1, ?, 'NV', 'PPA', ?, ?)"),
              {QDate(inicio - 1, 12, 15), QString::number(inicio), QString::number(inicio + 3)});
    // The contingency reserve is no programme of the plan: the budget law alone holds it.
    int codprog = 0;
    // The counter moves before the reserve is skipped, so "9999" uses up number 8 without a row.
    // Counting after the skip would shift the programs behind it and break the references of the
    // actions with 9, 10 and 11.
    for (const Programa& p : kProgramas) {
        ++codprog;
        if (qstrcmp(p.codigo, "9999") == 0)
            continue;
        e.executa(
            QStringLiteral("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, PPA, LDO) VALUES (?, ?, ?, 'S', ?)"),
            {codprog, u(p.codigo), u(p.justificativa), p.ldo ? u("S") : u("N")});
    }
    // The values are appended in the order of the placeholders; CODLEI stands in the SQL as a
    // literal and takes no value.
    for (const Meta& m : kMetas) {
        QVariantList valores{m.codprog, m.unidadeMedida, u(m.descricao)};
        for (qint64 c : m.centavos)
            valores << QVariant::fromValue(Decimal(c, 2));
        e.executa(
            QStringLiteral("INSERT INTO PPA_METAS (CODPROG, CODLEI, CODCADUNIMEDIDA, DESCRICAO, ANO1, ANO2, ANO3, "
                           "ANO4) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
            valores);
    }
    // Seven identifying values and four goals fill the eleven placeholders, with CODLEI and
    // UNIDADE given in the SQL. A column added to the statement needs its value at the same place
    // in this list.
    for (const AcaoDoPlano& a : kAcoesDoPlano) {
        QVariantList valores{a.codprog, a.empresa, u(a.acao), u(a.poder), u(a.orgao), u(a.funcao), u(a.subfuncao)};
        for (int meta : a.metas)
            valores << QVariant::fromValue(Decimal::fromInt(meta));
        e.executa(QStringLiteral("INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PROJATIV, PODER, ORGAO, UNIDADE, "
                                 "FUNCAO, SUBFUNCAO, META1, META2, META3, META4) "
                                 "VALUES (?, 1, ?, ?, ?, ?, '001', ?, ?, ?, ?, ?, ?)"),
                  valores);
    }

    // The decrees of the exercise's appropriation changes: the surplus credit of 20 March and the
    // reserve moved to the schools on 10 April under the budget law; a special credit (a specialty
    // clinic) and an extraordinary one (floods) from the reserve, each by its own law.
    const QString decreto = QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN, LEI, DTLEI) "
                                           "VALUES (?, ?, ?, ?, ?)");
    // The budget law dates from 10 December of the year before the exercise; both decrees issued
    // under it repeat its number and date.
    const QDate lei(ano - 1, 12, 10);
    e.executa(decreto, {1, 8, QDate(ano, 3, 20), 1500, lei});
    e.executa(decreto, {2, 12, QDate(ano, 4, 10), 1500, lei});
    // A credit with its own law has that law dated before the decree: 12 and 16 March here, 18 and
    // 19 March for the next one.
    e.executa(decreto, {3, 10, QDate(ano, 3, 16), 1530, QDate(ano, 3, 12)});
    e.executa(decreto, {4, 11, QDate(ano, 3, 19), 1531, QDate(ano, 3, 18)});
    e.commit();
    return e.linhas();
}
