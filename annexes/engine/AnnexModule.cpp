/*
 * Takes one annex from preparation to stored rows. executa() has the module hand over its
 * catalogue, opens the line set empty, lets calcular() append, fill and add up the lines in
 * memory, and only then has gravar() write them. Statements that feed the lines run in one read
 * transaction per database, kept in m_leituras and ended before the storing begins. The line set's
 * current record is shared state: the walks position it and the modules' callbacks write to it.
 * Runs that end early do so by exceptions, which executa() turns into results.
 */
#include "annexes/engine/AnnexModule.h"

#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ReceitasAgrupadas.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "app/ErrosBanco.h"
#include "app/TrataErros.h"
#include "platform/DataSetError.h"
#include "platform/Decimal.h"
#include "platform/DialogSeam.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <ibase.h>

#include <QDate>

#include <cmath>

#include <stdexcept>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kTipoRelatorio = QStringLiteral("TIPO_RELATORIO");

// Tries of a run whose lock row another run held: after the other run commits, the lock statement
// reports a conflict and the run starts its transaction again, now seeing the other run's rows.
const int kTentativas = 3;

// The first two codes arise when another transaction has changed or holds the lock row, the last
// two when two runs both try to insert a period's first lock row. Only these lead to a new try;
// other database errors end the run.
bool conflito(const FbError& erro)
{
    return erro.hasGdsCode(isc_update_conflict) || erro.hasGdsCode(isc_deadlock) ||
           erro.hasGdsCode(isc_unique_key_violation) || erro.hasGdsCode(isc_no_dup);
}

// Raised by interrompe(): the run ends with an outcome already shown.
struct Interrupcao
{
    ResultadoAnexo resultado;
};

// Raised when another run of the same period held the lock: the transaction is retried.
struct PeriodoOcupado
{
    // Kept so that the last failed try can raise the database's own error, which executa() knows
    // how to explain.
    FbError erro;
};

// The year is passed as 0, so the wording rests on layout and state alone. A state "SP" gives "do
// Tribunal de Contas - SP"; an empty one drops the dash as well.
QString descricaoLayout(const QString& layout, const QString& uf)
{
    if (VarianteAnexo::de(0, layout, uf).nacional())
        return QStringLiteral("nacional (STN)");
    return QStringLiteral("do Tribunal de Contas") + (uf.isEmpty() ? QString() : QStringLiteral(" - ") + uf);
}

} // namespace

AnnexModule::AnnexModule(QObject* owner, FbDatabase& conexao, const QString& tabela, const QStringList& colunasValores,
                         const QString& layoutStn, const OpcoesAnexo& opcoes)
    : QObject(owner), m_conexao(conexao), m_tabela(tabela), m_colunasValores(colunasValores), m_layoutStn(layoutStn),
      m_opcoes(opcoes), m_conexaoLinhas(conexao)
{
    // Refused before anything is read: valorLido() divides by this number without testing it
    // again.
    if (opcoes.divisor <= 0)
        throw std::invalid_argument("O divisor dos valores do anexo deve ser maior que zero.");
    // A condition no row meets: opening the line set gives the table's columns and no row.
    m_linhas.setConnection(&m_conexaoLinhas);
    m_linhas.setCommandText(QStringLiteral("select * from %1 where 1 = 0").arg(m_tabela));

    // Only the first row counts. With no row in CADCLI the year stays 0 and the state and name
    // stay empty.
    SqlQuery q(m_conexao, QStringLiteral("select mexer, est, CLNT1 from cadcli"));
    if (q.next()) {
        m_ano = q.value(0).toInt();
        m_uf = q.value(1).toString().trimmed();
        m_nomeCliente = q.value(2).toString();
    }
}

namespace {

// Called in the argument list of the public constructor's delegation, so a request without a
// connection is refused before its null pointer could be followed.
FbDatabase& conexaoDoPedido(const PedidoAnexo& pedido)
{
    if (!pedido.conexao)
        throw std::invalid_argument("O anexo foi pedido sem a conexão do exercício.");
    return pedido.conexao->database();
}

} // namespace

AnnexModule::AnnexModule(const PedidoAnexo& pedido, const QString& tabela, const QStringList& colunasValores,
                         const QString& layoutStn)
    : AnnexModule(pedido.owner, conexaoDoPedido(pedido), tabela, colunasValores, layoutStn, pedido.opcoes)
{
    // Borrowed, not owned: the caller keeps this object alive for as long as the module may run.
    // It is assigned here because a delegating constructor cannot have member initialisers of its
    // own.
    m_execucaoDada = pedido.execucao;
}

// Defined here because the header only forward-declares the types held by std::unique_ptr, and
// deleting them needs their full definitions.
AnnexModule::~AnnexModule() = default;

double AnnexModule::paraDouble(const QVariant& valor)
{
    if (nulo(valor))
        return 0.0;
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toDouble();
    return valor.toDouble();
}

// 12345 becomes 123.45, with no floating-point step on the way.
QVariant AnnexModule::decimal(qint64 centavos)
{
    return QVariant::fromValue(Decimal(centavos, 2));
}

double AnnexModule::valorLido(const QVariant& valor) const
{
    return valorLido(paraDouble(valor));
}

// With a divisor of 1000, 1234567.89 becomes 1234.56789 and then 1234.57. Sums run afterwards, so
// they add amounts already rounded. Passing a value through twice would divide it twice.
double AnnexModule::valorLido(double valor) const
{
    return Money::round(valor / m_opcoes.divisor, 2);
}

void AnnexModule::defineCatalogo(std::unique_ptr<CatalogoAnexo> catalogo)
{
    m_catalogo = std::move(catalogo);
}

const CatalogoAnexo& AnnexModule::catalogo() const
{
    // executa() drops the catalogue before each preparation, so preparar() has to define it every
    // time. This exception is not among those executa() catches and goes on to its caller.
    if (!m_catalogo)
        throw std::logic_error("o anexo não definiu o seu catálogo de linhas");
    return *m_catalogo;
}

ContextoCatalogo AnnexModule::contextoCatalogo() const
{
    ContextoCatalogo c;
    c.ano = m_ano;
    c.layout = m_layoutStn;
    c.uf = m_uf;
    return c;
}

QString AnnexModule::textoIndisponivel(const QString& nomeAnexo) const
{
    if (m_layoutStn.isEmpty())
        return QStringLiteral("O %1 não está disponível para o exercício de %2.").arg(nomeAnexo).arg(m_ano);
    return QStringLiteral("O %1 não está disponível para o exercício de %2 no layout %3.")
        .arg(nomeAnexo)
        .arg(m_ano)
        .arg(descricaoLayout(m_layoutStn, m_uf));
}

QString AnnexModule::textoIndisponivel(const QString& nomeAnexo, const QString& motivo) const
{
    QString texto = textoIndisponivel(nomeAnexo);
    // Cuts the closing full stop so that the reason can follow a colon: "... de 2024." becomes
    // "... de 2024: motivo." The reason is therefore passed without a full stop of its own.
    texto.chop(1);
    return texto + QStringLiteral(": ") + motivo + QLatin1Char('.');
}

// --- lines ----------------------------------------------------------------------------------

void AnnexModule::insereLinha(const LinhaAnexo& linha)
{
    m_linhas.append();
    // Levels go by position: {3, 1} puts 3 in NIVEL_1 and 1 in NIVEL_2, and deeper level columns
    // are not touched.
    for (int i = 0; i < linha.niveis.size(); ++i)
        m_linhas.field(QStringLiteral("NIVEL_%1").arg(i + 1)).setInteger(linha.niveis.at(i));
    // findField() answers null where the table lacks the column, which is how optional columns are
    // skipped; field() is used for those the line must have.
    if (DataField* codigo = m_linhas.findField(kCodigo))
        codigo->setInteger(linha.codigo);
    m_linhas.field(QStringLiteral("DESCRICAO")).setString(linha.descricao);
    for (const QString& coluna : m_colunasValores)
        m_linhas.field(coluna).setFloat(0.0);
    m_linhas.field(QStringLiteral("FILTRO")).setString(linha.filtro);
    if (!linha.tipoRelatorio.isEmpty())
        m_linhas.field(kTipoRelatorio).setString(linha.tipoRelatorio);
    // A module without layouts (annex 11) leaves the column alone.
    if (DataField* layout = m_linhas.findField(QStringLiteral("LAYOUT_STN")); layout && !m_layoutStn.isEmpty())
        layout->setString(m_layoutStn);
    if (DataField* tipo = m_linhas.findField(QStringLiteral("TIPO_IMPRESSAO")); tipo && !linha.tipoImpressao.isEmpty())
        tipo->setString(linha.tipoImpressao);
    for (auto it = linha.extras.cbegin(); it != linha.extras.cend(); ++it)
        m_linhas.field(it.key()).setValue(it.value());
    // The order decides who wins when a column is named twice: the pass overrides the line's
    // extras, and the period key, written last, overrides both. The delete in gravaUmaVez() finds
    // rows by that key, so no line may carry another one.
    for (auto it = m_passagem.cbegin(); it != m_passagem.cend(); ++it)
        m_linhas.field(it.key()).setValue(it.value());
    m_chave.preenche(m_linhas);
    m_linhas.post();
}

void AnnexModule::insereLinhas(const QVector<LinhaAnexo>& linhas)
{
    for (const LinhaAnexo& l : linhas)
        insereLinha(l);
}

// The pass columns are not written here. Within a pass, naPassagem() passes over such a line
// unless the module sets those columns itself.
void AnnexModule::acrescentaLinha()
{
    m_linhas.append();
    for (const QString& coluna : m_colunasValores)
        m_linhas.field(coluna).setFloat(0.0);
    m_chave.preenche(m_linhas);
}

// Judges the current record of m_linhas. An empty section skips the first test and an empty
// m_passagem the second, so a module with neither sees every line. If the pass holds a column at
// 2, a line with 1 there is left out.
bool AnnexModule::naPassagem(const QString& secao) const
{
    if (!secao.isEmpty() && m_linhas.field(kTipoRelatorio).asString() != secao)
        return false;
    for (auto it = m_passagem.cbegin(); it != m_passagem.cend(); ++it)
        if (m_linhas.field(it.key()).value() != it.value())
            return false;
    return true;
}

void AnnexModule::fazSoma(int alvo, const QString& lista, const QString& secao, const QStringList& colunas,
                          LeituraSoma leitura)
{
    SomaDeLinhas::Escopo escopo;
    // Without a section or a pass there is nothing to tell apart, and the scope stays empty. The
    // function given otherwise ignores its argument and reads m_linhas through naPassagem().
    if (!secao.isEmpty() || !m_passagem.isEmpty())
        escopo = [this, secao](const ClientDataSet&) { return naPassagem(secao); };
    SomaDeLinhas::aplica(m_linhas, alvo, lista, colunas.isEmpty() ? m_colunasValores : colunas, escopo, leitura);
}

void AnnexModule::aplicaSomas(const QVector<SomaAnexo>& somas)
{
    for (const SomaAnexo& s : somas)
        fazSoma(s.alvo, s.lista, s.tipoRelatorio, s.colunas, s.leitura);
}

// The first matching line answers. The search switches the filter off and moves the current
// record, so it belongs before or after a walk of percorreLinhasSql(), not inside its callback.
double AnnexModule::valorLinha(int codigo, const QString& coluna, const QString& secao)
{
    m_linhas.setFiltered(false);
    const DataField& campoCodigo = m_linhas.field(kCodigo);
    for (m_linhas.first(); !m_linhas.eof(); m_linhas.next()) {
        // The null test comes first so that a line without a code matches no code, not even 0.
        if (!campoCodigo.isNull() && campoCodigo.asInteger() == codigo && naPassagem(secao))
            return m_linhas.field(coluna).asFloat();
    }
    return 0.0;
}

// Common part of atribuiLinha() and limpaLinha(): finds the first line that matches, puts it in
// edit state around `altera` and posts it. Later lines with the same code in the same scope are
// not changed. It moves the current record and switches the filter off, as valorLinha() does.
bool AnnexModule::alteraLinha(int codigo, const QString& secao, const std::function<void()>& altera)
{
    m_linhas.setFiltered(false);
    const DataField& campoCodigo = m_linhas.field(kCodigo);
    for (m_linhas.first(); !m_linhas.eof(); m_linhas.next()) {
        if (campoCodigo.isNull() || campoCodigo.asInteger() != codigo || !naPassagem(secao))
            continue;
        m_linhas.edit();
        altera();
        m_linhas.post();
        return true;
    }
    return false;
}

bool AnnexModule::atribuiLinha(int codigo, const QVector<QPair<QString, double>>& valores, const QString& secao)
{
    return alteraLinha(codigo, secao, [&] {
        for (const auto& [coluna, valor] : valores)
            m_linhas.field(coluna).setFloat(valor);
    });
}

bool AnnexModule::limpaLinha(int codigo, const QStringList& colunas, const QString& secao)
{
    return alteraLinha(codigo, secao, [&] {
        for (const QString& coluna : colunas)
            m_linhas.field(coluna).clear();
    });
}

void AnnexModule::percorreLinhasSql(const QString& secao, const std::function<void(int codigo)>& preenche)
{
    // The section is captured by value because the filter function stays installed after this
    // method returns; only its use is switched off at the end.
    m_linhas.setFilter([this, secao](const ClientDataSet& d) {
        return d.field(QStringLiteral("FILTRO")).asString() == QLatin1String("SQL") && naPassagem(secao);
    });
    m_linhas.setFiltered(true);
    // The filter and this index read CODIGO, FILTRO, TIPO_RELATORIO and the pass columns, so
    // `preenche` must leave those alone or the line could shift or drop out during the walk.
    m_linhas.setIndexFieldNames(kCodigo);
    for (m_linhas.first(); !m_linhas.eof(); m_linhas.next()) {
        const int codigo = int(m_linhas.field(kCodigo).asInteger());
        m_linhas.edit();
        preenche(codigo);
        m_linhas.post();
    }
    // Later steps, the sums and lookups among them, need all the lines again, so both the filter
    // and the index are undone.
    m_linhas.setFiltered(false);
    m_linhas.setIndexFieldNames(QString());
}

void AnnexModule::calculaLinhasSql(const QString& secao)
{
    percorreLinhasSql(secao, [this, &secao](int codigo) { calculaLinha(codigo, secao); });
}

BoundSql AnnexModule::consultaDaLinha(int codigo, int tipo)
{
    return catalogo().consultaLigada(codigo, tipo);
}

void AnnexModule::passaGrupo(const QString& grupo, int tipoConsulta, const AtribuicaoLinha& atribui)
{
    // The rules of the pass's lines read their movements together, before the first line.
    QVector<regras::Regra> regrasDoGrupo;
    for (const LinhaAnexo& l : catalogo().linhas(grupo))
        if (l.filtro == QLatin1String("SQL"))
            if (std::optional<regras::Regra> r = catalogo().regraDoTipo(l.codigo, tipoConsulta))
                regrasDoGrupo << *r;
    // Skipped when no line of the group has a rule, so that a group made only of statements does
    // not ask for the run's grouped movements.
    if (!regrasDoGrupo.isEmpty())
        execucao().prepara(m_conexao, leitura(m_conexao), regrasDoGrupo);
    // A line that yields no values is still put in edit state and posted, with its contents
    // unchanged. Values reach `atribui` as read; dividing them with valorLido() is left to it.
    percorreLinhasSql(grupo, [&](int codigo) {
        if (const std::optional<QVariantMap> valores = registroDaLinha(codigo, tipoConsulta))
            atribui(RegistroConsulta(*valores));
    });
}

std::optional<QVariantMap> AnnexModule::registroDaLinha(int codigo, int tipo)
{
    // A rule takes precedence: where the catalogue has one for this code and kind, the line's
    // statement is not even asked for.
    if (const std::optional<regras::Regra> regra = catalogo().regraDoTipo(codigo, tipo))
        return execucao().valores(m_conexao, leitura(m_conexao), *regra);
    const BoundSql consulta = consultaDaLinha(codigo, tipo);
    if (consulta.isEmpty())
        return std::nullopt;
    return primeiroRegistro(consulta);
}

std::optional<QVariantMap> AnnexModule::primeiroRegistro(const QString& sql)
{
    return primeiroRegistro(BoundSql{sql, {}});
}

std::optional<QVariantMap> AnnexModule::primeiroRegistro(const BoundSql& consulta)
{
    SqlQuery q(leitura(m_conexao), consulta.sql, consulta.values);
    if (!q.next())
        return std::nullopt;
    // The values are copied out because the query ends with this method. Names are put in upper
    // case to match the lookups of RegistroConsulta; of two columns with the same name, the later
    // one stays.
    QVariantMap valores;
    const QVector<FbColumn>& colunas = q.statement().columns();
    for (int i = 0; i < colunas.size(); ++i)
        valores.insert(colunas.at(i).name.toUpper(), q.value(i));
    return valores;
}

void AnnexModule::calculaLinha(int codigo, const QString& secao)
{
    const QString sql = catalogo().consulta(codigo, secao);
    if (sql.isEmpty())
        return;
    SqlQuery q(leitura(m_conexao), sql);
    if (!q.next())
        return;
    // Value columns missing from the statement keep the 0 the line was inserted with. Unlike the
    // group pass, this path divides and rounds each amount itself.
    for (const QString& coluna : m_colunasValores)
        if (q.hasColumn(coluna))
            m_linhas.field(coluna).setFloat(valorLido(q.value(coluna)));
}

// Each step needs the one before: the walk finds only lines already inserted, and the sums add up
// what the statements and the module's code have written.
void AnnexModule::calcular()
{
    insereLinhas(catalogo().linhas());
    calculaLinhasSql();
    calculaEmCodigo();
    aplicaSomas(catalogo().somas());
}

// --- reading --------------------------------------------------------------------------------

ExecucaoAnexos& AnnexModule::execucao()
{
    if (m_execucaoDada)
        return *m_execucaoDada;
    // Created on first need and destroyed by encerraLeituras(), so a reference to it must not be
    // kept beyond the run.
    if (!m_execucaoPropria)
        m_execucaoPropria = std::make_unique<ExecucaoAnexos>();
    return *m_execucaoPropria;
}

FbTransaction& AnnexModule::leitura(FbDatabase& db)
{
    // References into a std::map survive later insertions, so this entry stays valid when readings
    // on other databases are opened. If opening the transaction throws, the entry stays without
    // one and the next call tries again.
    Leitura& l = m_leituras[&db];
    if (!l.transacao)
        l.transacao = std::make_unique<TransactionGuard>(db, TransactionGuard::readSnapshot());
    return l.transacao->transaction();
}

bool AnnexModule::movimentosAgrupados(FbDatabase& db, int ano, int primeiroMes, int ultimoMes)
{
    // With the option off the second operand is not evaluated, so no transaction is opened just to
    // answer no.
    return m_agrupa && preencheReceitas(db, ano, primeiroMes, ultimoMes);
}

bool AnnexModule::receitasDaExecucao(FbDatabase& db, int ano, int primeiroMes, int ultimoMes)
{
    return (m_agrupa || (m_execucaoDada && m_execucaoDada->guardouColetas(db))) &&
           preencheReceitas(db, ano, primeiroMes, ultimoMes);
}

// The fill of movimentosAgrupados, once per reading of `db`, whoever asks.
bool AnnexModule::preencheReceitas(FbDatabase& db, int ano, int primeiroMes, int ultimoMes)
{
    FbTransaction& tr = leitura(db);
    Leitura& l = m_leituras[&db];
    // The answer is kept per database, not per period: once the first call has filled the table,
    // later calls get the same answer whatever months they pass. Callers within one run therefore
    // have to agree on the range.
    if (l.agrupados >= 0)
        return l.agrupados == 1;
    try {
        // A run that keeps the collections grouped, or whose rules read those months' collections
        // already, writes its groups instead of reading them again.
        ReceitasAgrupadas::preenche(tr, ano, primeiroMes, ultimoMes,
                                    [this, &tr, &db, primeiroMes, ultimoMes]() -> const ReceitasAgrupadas::Agrupadas* {
                                        if (m_execucaoDada)
                                            if (const ReceitasAgrupadas::Agrupadas* g =
                                                    m_execucaoDada->coletasGuardadas(tr))
                                                return g;
                                        return execucao().coletasLidas(db, primeiroMes, ultimoMes);
                                    });
        l.agrupados = 1;
    } catch (const FbError& erro) {
        // A database of an older schema has no such table (or no year in it): its lines read the
        // collections.
        if (!erro.hasGdsCode(isc_dsql_relation_err) && !erro.hasGdsCode(isc_dsql_field_err))
            throw;
        // Remembered as well, so the run does not try this database again. Any other error leaves
        // the state at -1 and goes on to the caller.
        l.agrupados = 0;
    }
    return l.agrupados == 1;
}

// For 2024 and month 3 this accepts all of 2023 and earlier, plus January to March 2024. The
// values follow the order of the three question marks, and the outer parentheses let a statement
// join the condition with AND.
BoundSql AnnexModule::despesasAte(const QString& alias, int ano, int mes)
{
    return {QStringLiteral("(%1.ANO < ? OR (%1.ANO = ? AND %1.MES <= ?))").arg(alias), {ano, ano, mes}};
}

void AnnexModule::encerraLeituras()
{
    // Read-only: ending them with a rollback loses nothing and also empties the grouped table.
    for (auto& [db, l] : m_leituras) {
        // Caught for each database in turn, so one lost connection does not keep the others from
        // being ended. This also runs from a destructor in executa(), where an escaping exception
        // would terminate the program.
        try {
            if (l.transacao)
                l.transacao->rollback();
        } catch (const FbError&) {
            // Forgotten either way; the server ends it with the attachment.
        }
    }
    m_leituras.clear();
    // What the run read alone goes with its transactions: the next run reads the database again.
    m_execucaoPropria.reset();
}

// --- run ------------------------------------------------------------------------------------

void AnnexModule::interrompe(const ResultadoAnexo& resultado)
{
    // The type is local to this source file, so a module cannot catch it by name; a catch (...) in
    // a module's calcular() has to rethrow it for the run to end properly.
    throw Interrupcao{resultado};
}

ResultadoAnexo AnnexModule::falha(const QString& mensagem)
{
    const QString texto = textoErroBanco(mensagem);
    trataErroBanco(mensagem);
    return ResultadoAnexo::falhou(texto);
}

bool AnnexModule::periodoGravado()
{
    // Asks for the key afresh instead of using m_chave, which is set only by a run and would still
    // hold the period of the last one.
    const ChavePeriodo chave = chavePeriodo();
    return SqlQuery::exists(
        m_conexao, QStringLiteral("select first 1 1 from %1 where ").arg(m_tabela) + chave.condicao(), chave.valores());
}

void AnnexModule::gravaUmaVez()
{
    // Opened on the connection the line set writes through, so that lock, delete and inserts share
    // one transaction. Any exception before the commit leaves nothing stored.
    TransactionGuard guarda(m_conexaoLinhas);
    FbTransaction& tr = guarda.transaction();
    try {
        // The period's lock row: a second run of the period waits here until the first ends.
        FbStatement trava(tr, QStringLiteral("UPDATE OR INSERT INTO ANEXO_EXECUCAO (TABELA, PERIODO, MOMENTO) "
                                             "VALUES (?, ?, CURRENT_TIMESTAMP) MATCHING (TABELA, PERIODO)"));
        trava.execute({m_tabela, m_chave.identificacao()});
    } catch (const FbError& erro) {
        // Only a conflict on the lock row counts as a busy period. The same codes raised by the
        // delete or the inserts below are outside this try block and end the run as a failure.
        if (conflito(erro))
            throw PeriodoOcupado{erro};
        throw;
    }
    // With this option off, the new rows are added beside whatever the table already holds for the
    // period.
    if (m_opcoes.apaga) {
        FbStatement apaga(tr, QStringLiteral("delete from %1 where ").arg(m_tabela) + m_chave.condicao());
        apaga.execute(m_chave.valores());
    }
    // A result above 0 means that rows were refused. The first refusal is raised before the
    // commit, so the rows that were accepted are not kept either.
    if (m_linhas.applyUpdates(-1) > 0) {
        const ClientDataSet::UpdateError& recusa = m_linhas.updateErrors().constFirst();
        throw DataSetError(recusa.message, recusa.gdsCodes);
    }
    guarda.commit();
}

void AnnexModule::gravar()
{
    // The period's old rows go in the transaction that stores the new ones: both or neither. Rows of a
    // rolled-back try stay pending in the line set and are applied again by the next.
    for (int tentativa = 1;; ++tentativa) {
        try {
            gravaUmaVez();
            return;
        } catch (const PeriodoOcupado& ocupado) {
            // The loop ends only by returning or throwing. On the third busy answer the database
            // error itself goes up, and executa() reports it as a failure.
            if (tentativa == kTentativas)
                throw ocupado.erro;
        }
    }
}

ResultadoAnexo AnnexModule::executa(bool comImpressao, bool naoSalva)
{
    // Declared outside the try block so that the readings end on every way out, including refusals
    // and exceptions not caught below.
    struct FimDaLeitura
    {
        AnnexModule* m;
        ~FimDaLeitura() { m->encerraLeituras(); }
    } fim{this};
    try {
        // Leftovers of an earlier run go first: without this, a preparation that defined no
        // catalogue would silently reuse the old one, and a run stopped midway would leave its
        // pass columns on the new lines.
        m_catalogo.reset();
        m_passagem.clear();
        const QString recusa = preparar();
        if (!recusa.isEmpty()) {
            mostraMensagem(recusa, TipoMensagem::Aviso, DialogSeam::Ok);
            return ResultadoAnexo::recusado(recusa);
        }
        // Taken after preparar(), which may settle the period, and before any line is inserted,
        // because every line is stamped from it. The lock and the delete use the same copy.
        m_chave = chavePeriodo();
        // A run with naoSalva or a failed one may have left lines here; they must not be stored
        // along with the new ones.
        m_linhas.close();
        m_linhas.open();
        m_linhas.emptyDataSet();
        calcular();
        m_passagem.clear();
        m_linhas.setFiltered(false);
        // Ended before storing, so that no snapshot stays open while gravar() waits for another
        // run's lock.
        encerraLeituras();
        if (!naoSalva) {
            gravar();
            m_linhas.close();
        }
        if (comImpressao)
            imprimir();
        return naoSalva ? ResultadoAnexo::calculado() : ResultadoAnexo::gravado();
    } catch (const Interrupcao& interrupcao) {
        return interrupcao.resultado;
    } catch (const FbError& erro) {
        // gravar() has rolled its transaction back by now: the previous result is intact.
        return falha(erro.text());
    } catch (const DataSetError& erro) {
        return falha(erro.text());
    }
}
