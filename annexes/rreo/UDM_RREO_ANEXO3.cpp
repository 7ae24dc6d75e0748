/*
 * Computes the net current revenue over the twelve months that end in the reference month, stores
 * it in ANEXO_RREO_03 and prints it. preparar validates the request, looks for the previous
 * exercise's database and publishes the module, its dataset, year, layout and state in shared
 * variables for the catalogue, so it must run before montarLinhas, calcularLinhas and somarLinhas.
 * A line's months come from the current database and, where the window reaches back, from the
 * previous one or from a stored December row. Deleting and printing address the rows by month,
 * layout and the year from anoGravado.
 */
#include "annexes/rreo/UDM_RREO_ANEXO3.h"

#include "annexes/rreo/ImpressaoAnexo.h"
#include "annexes/rreo/UDmMontaAnexo3.h"
#include "annexes/rreo/UdmSTN.h"
#include "app/XmlDataPacketStore.h"
#include "app/funcoes.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"

#include <QRegularExpression>

namespace {

// Appended to statements that already have a WHERE. Rows of these two kinds share the table; the
// delete spares them, and the fallback reads and the print pass over them.
const char* const SEM_TRANSFERENCIAS = " AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') ";

FbTransactionOptions somenteLeitura()
{
    FbTransactionOptions o;
    o.readOnly = true;
    return o;
}

QString descricaoLayout(const QString& layout, const QString& uf)
{
    if (layout == QLatin1String("S"))
        return QStringLiteral("nacional (STN)");
    return QStringLiteral("do Tribunal de Contas") + (uf.isEmpty() ? QString() : QStringLiteral(" - ") + uf);
}

} // namespace

// The query matches no row with a valid month, since preparar accepts only 01 to 12; it serves to
// give the dataset its columns. ConnAnt may be null; if given, it must outlive the module, which
// keeps the pointer.
TDM_RREO_ANEXO3::TDM_RREO_ANEXO3(QObject* AOwner, FbDatabase& Conn, FbDatabase* ConnAnt, const QString& _mes,
                                 const QString& layoutStn, bool _apaga, int _divisor, bool notaExp, bool _errata,
                                 bool FreeConnection)
    : AnnexModule(AOwner, Conn, QStringLiteral("select * from anexo_rreo_03 where MES = '-1'"), colunasValores(),
                  _apaga, _divisor, notaExp, _errata),
      MES(_mes), FreeConn(FreeConnection)
{
    // Attaching waits until a run asks for it. An attached database is used as it is, one without
    // a location counts as absent, and an attach that throws is caught in anoAnteriorResponde,
    // which reports no answer.
    m_abreAnterior = [ConnAnt]() -> FbDatabase* {
        if (!ConnAnt)
            return nullptr;
        if (!ConnAnt->isAttached()) {
            if (ConnAnt->location().isEmpty())
                return nullptr;
            ConnAnt->attach(ConnAnt->location());
        }
        return ConnAnt;
    };
    setObjectName(QStringLiteral("DM_RREO_ANEXO3"));
    LAYOUT_STN = layoutStn;
    _dmSTN = std::make_unique<TdmSTN>(Conn);
    montaRelatorio();
    m_impressao = std::make_unique<ImpressaoAnexo>(Conn, *_dmSTN, Relatorio);
}

TDM_RREO_ANEXO3::TDM_RREO_ANEXO3(QObject* AOwner, SqlConnection& Conn, SqlConnection& ConnAnt, const QString& _mes,
                                 const QString& layoutStn, bool _apaga, int _divisor, bool notaExp, bool _errata,
                                 bool FreeConnection)
    : TDM_RREO_ANEXO3(AOwner, Conn.database(), nullptr, _mes, layoutStn, _apaga, _divisor, notaExp, _errata,
                      FreeConnection)
{
    // Replaces the opener that the delegated constructor set for a null database. ConnAnt is
    // captured by reference and must outlive the module; database() is called only at run time,
    // inside the try of anoAnteriorResponde.
    m_abreAnterior = [&ConnAnt]() -> FbDatabase* { return &ConnAnt.database(); };
}

TDM_RREO_ANEXO3::~TDM_RREO_ANEXO3() = default;

QStringList TDM_RREO_ANEXO3::colunasValores()
{
    QStringList c;
    // The columns are positions in the window, not calendar months: MES12 is the reference month
    // and MES1 the oldest. For March 2024, MES12 is March 2024, MES9 is December 2023 and MES1 is
    // April 2023.
    for (int n = 1; n <= 12; ++n)
        c << QStringLiteral("MES%1").arg(n);
    c << QStringLiteral("TOTAL") << QStringLiteral("DOT_ATUAL");
    return c;
}

// A non-empty ANO_REFERENCIA asks for the previous exercise's December. Only whether it is empty
// is tested here; the year itself is taken as m_ano - 1. It stays set after the run, so a later
// print still finds the same rows.
bool TDM_RREO_ANEXO3::CALCULA_ANEXO3(bool COM_IMPRESSAO, const QString& ANO_REFERENCIA, bool NAO_SALVA)
{
    ANOREFERENCIA = ANO_REFERENCIA;
    return executar(COM_IMPRESSAO, NAO_SALVA);
}

QString TDM_RREO_ANEXO3::RETORNA_RCL(const QString& mes)
{
    // The filter call receives only the month, so the year is put in ANO_ATIVO first.
    ANO_ATIVO = m_ano;
    return TDmMontaAnexo3::retornaRclFiltro(mes);
}

// The year that keys the rows: in exercise 2024 it is 2024 for a normal run and 2023 for a run of
// the previous December. Writing, deleting and printing must all take it from here, or they would
// address different rows.
QString TDM_RREO_ANEXO3::anoGravado() const
{
    return ANOREFERENCIA.isEmpty() ? QString::number(m_ano) : QString::number(m_ano - 1);
}

bool TDM_RREO_ANEXO3::anoAnteriorResponde()
{
    // Any failure to reach the previous exercise only means its months come from the stored rows.
    try {
        _ConexaoAnt = m_abreAnterior();
        if (!_ConexaoAnt)
            return false;
        FbTransaction tr(*_ConexaoAnt, somenteLeitura());
        tr.start();
        // The query only proves that the database answers; what it fetches is ignored, so an empty
        // table counts as an answer too. _ConexaoAnt stays set on success and is null on failure.
        FbStatement q(tr, QStringLiteral("select * from cadcli"));
        q.execute();
        q.fetch();
        q.close();
        tr.commit();
        return true;
    } catch (...) {
        _ConexaoAnt = nullptr;
        return false;
    }
}

QHash<QString, QString> TDM_RREO_ANEXO3::lerParamStn(FbDatabase& db)
{
    QHash<QString, QString> valores;
    FbTransaction tr(db, somenteLeitura());
    tr.start();
    FbStatement q(tr, QStringLiteral("select * from PARAMSTN"));
    q.execute();
    // Only the first row is read. Without one the map stays empty, and a parameter looked up in it
    // gives an empty text, which is neither S nor N.
    if (q.fetch()) {
        for (int i = 0; i < q.columns().size(); ++i)
            valores.insert(q.columns().at(i).name.toUpper(), q.value(i).toString().trimmed());
    }
    q.close();
    tr.commit();
    return valores;
}

// Has three outcomes: no stored list (armazenada false), a list that cannot be read (erro filled),
// or a list whose prefixes are in contas, possibly none. The caller decides which of them refuses
// the run.
TDM_RREO_ANEXO3::ListaVinculos TDM_RREO_ANEXO3::listaVinculos(FbDatabase& db, const QString& nome)
{
    ListaVinculos lista;
    QByteArray pacote;
    {
        FbTransaction tr(db, somenteLeitura());
        tr.start();
        FbStatement q(tr, QStringLiteral("select arquivo from xmlforfiles where nomearquivo = ?"));
        q.execute({nome});
        if (!q.fetch())
            return lista;
        lista.armazenada = true;
        pacote = q.value(0).toByteArray();
        q.close();
        tr.commit();
    }
    // The first row's CONTAS holds the link prefixes.
    ClientDataSet cdsArquivo;
    try {
        DataPacket::read(cdsArquivo, pacote);
    } catch (const DataSetError& e) {
        lista.erro = QStringLiteral("A lista de vínculos %1 não pôde ser lida: %2").arg(nome, e.text());
        return lista;
    }
    cdsArquivo.first();
    const DataField* contas = cdsArquivo.findField(QStringLiteral("CONTAS"));
    if (contas && !cdsArquivo.isEmpty())
        lista.contas = contas->asString();
    return lista;
}

void TDM_RREO_ANEXO3::CRIA_XML_PI()
{
    SqlConnection conexao(_Conexao);
    XmlDataPacketStore store(conexao);
    // A list already stored is left alone, so its prefixes survive.
    if (store.xmlDbExiste(QStringLiteral("DESPSA_PESSOAL_PI.XML")))
        return;
    ClientDataSet cdsArquivo;
    cdsArquivo.addField(QStringLiteral("SEQ"), FieldType::Int32);
    cdsArquivo.addField(QStringLiteral("DESCRICAO"), FieldType::String, 80);
    cdsArquivo.addField(QStringLiteral("CONTAS"), FieldType::String, 255);
    cdsArquivo.createDataSet();
    // The row is stored without a value in CONTAS. The list then exists, which is enough for
    // preparar to go on, but it yields no link filter until prefixes are filled in.
    cdsArquivo.append();
    cdsArquivo.field(QStringLiteral("SEQ")).setValue(1);
    cdsArquivo.field(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Receitas PSF e PACS"));
    cdsArquivo.post();
    store.saveXmlDb(cdsArquivo, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
}

QString TDM_RREO_ANEXO3::filtroVinculos(const QString& contas) const
{
    // Prefixes of link group followed by link code. A list without prefixes gives no filter, which
    // the catalogue turns into a condition that selects nothing.
    const QString lista = montaFiltroLike(QStringLiteral("(Y.VINGRUPO||Y.VINCODIGO)  "), contas);
    return lista.isEmpty() ? QString() : QStringLiteral(" AND (") + lista + QStringLiteral(")");
}

QString TDM_RREO_ANEXO3::preparar()
{
    msg.clear();
    static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
    // The month must have two digits, because it is stored and compared as text: "03" passes,
    // while "3" and "13" are refused.
    if (!mesValido.match(MES).hasMatch())
        return QStringLiteral("Mês de referência inválido para o ANEXO III: \"%1\".").arg(MES);
    if (LAYOUT_STN.isEmpty())
        LAYOUT_STN = QStringLiteral("S");
    if (!TDmMontaAnexo3::temConsultas(m_ano, LAYOUT_STN, UF)) {
        return QStringLiteral("O ANEXO III - RREO não está disponível para o exercício de %1 no layout %2.")
            .arg(m_ano)
            .arg(descricaoLayout(LAYOUT_STN, UF));
    }

    // The previous exercise's database is asked for when the window reaches into it, and is the
    // source of a run for that exercise's own December.
    const bool anteriorResponde = (MES != QLatin1String("12") || !ANOREFERENCIA.isEmpty()) && anoAnteriorResponde();
    // For a plain December the previous database is not even tried, as January to December lie in
    // one exercise. A run for the previous December cannot do without it, since calcularLinhas
    // dereferences _ConexaoAnt as its source.
    if (!ANOREFERENCIA.isEmpty() && !anteriorResponde)
        return QStringLiteral("A base de %1 não foi encontrada.").arg(m_ano - 1);
    _temAnoAnterior = MES != QLatin1String("12") && anteriorResponde;

    // Without the previous year's values the run is refused, but only after the remaining reads:
    // a missing PI link list is the refusal the user sees first.
    QString semAnoAnterior;
    if (!_temAnoAnterior && MES != QLatin1String("12")) {
        // The December row of the previous year holds its twelve months.
        FbTransaction tr(_Conexao, somenteLeitura());
        tr.start();
        FbStatement q(tr, QStringLiteral("select first 1 CODIGO from ANEXO_RREO_03 where ANO = ? AND LAYOUT_STN = ? "
                                         "AND MES = '12'") +
                              QLatin1String(SEM_TRANSFERENCIAS));
        // One stored line is enough to let the run go on. A line that turns out to be missing
        // keeps zeros for those months in calcularLinhas.
        q.execute({QString::number(m_ano - 1), LAYOUT_STN});
        const bool temDigitados = q.fetch();
        q.close();
        tr.commit();
        if (!temDigitados) {
            semAnoAnterior =
                QStringLiteral("A base de ") + QString::number(m_ano - 1) +
                QStringLiteral(", bem como os valores digitados não foram encontrados.") + QLatin1Char('\r') +
                QStringLiteral("Por favor, digite os valores do ano anterior DO ANEXO III na aba Digitação -> "
                               "Digitação para Preenchimento de Dados do Exercício Anterior.");
        }
    }

    // The first month taken from the previous exercise: for March it is 4, so that April to
    // December are read. December gives 13, which goes unused because _temAnoAnterior is then
    // false.
    MESES_ANO_ANTERIOR = QString::number(MES.toInt() + 1);

    const bool layoutEstadual = LAYOUT_STN != QLatin1String("S");
    // Cleared on every run, so that values read for an earlier one do not carry over into a run
    // that skips the branches below.
    IRRF_RO.clear();
    PACS_RO.clear();
    PACS_RE_DESP_RO.clear();
    filtroVinculoPacsRO.clear();
    filtroVinculoPI.clear();
    filtroVinculoPIAnterior.clear();
    if (UF == QLatin1String("RO") && layoutEstadual) {
        const QHash<QString, QString> param = lerParamStn(_Conexao);
        IRRF_RO = param.value(QStringLiteral("IRRF"));
        PACS_RO = param.value(QStringLiteral("PACS"));
        PACS_RE_DESP_RO = param.value(QStringLiteral("PACS_RE_DESP"));
        if (PACS_RO == QLatin1String("S") && _temAnoAnterior && m_ano == 2019) {
            // A missing list does not refuse the run here: contas is then empty and so is the
            // filter. An unreadable one does.
            const ListaVinculos lista = listaVinculos(*_ConexaoAnt, QStringLiteral("DESPSA_PESSOAL_RO.XML"));
            if (!lista.erro.isEmpty())
                return lista.erro;
            filtroVinculoPacsRO = filtroVinculos(lista.contas);
        }
    }

    // Unlike the other RO settings, this one applies in the national layout as well. Each run
    // starts from the default and clears it only when CONTR is S.
    filtroContribuicaoServidor = QString::fromLatin1(FILTRO_CONTRIBUICAO_SERVIDOR_PADRAO);
    if (UF == QLatin1String("RO") && MES != QLatin1String("12")) {
        // The switch belongs to the exercise of the window's older months; without that database the
        // current one answers.
        FbDatabase& base = m_ano >= 2020 && _temAnoAnterior ? *_ConexaoAnt : _Conexao;
        if (lerParamStn(base).value(QStringLiteral("CONTR")) == QLatin1String("S"))
            filtroContribuicaoServidor.clear();
    }

    if (UF == QLatin1String("PI") && layoutEstadual) {
        const ListaVinculos lista = listaVinculos(_Conexao, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
        // The current exercise must have the list, even one without prefixes. The previous
        // exercise may lack it, and its filter then stays empty.
        if (!lista.armazenada) {
            return QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do "
                                  "layout do Piauí no ANEXO III - RREO e ANEXO I - RGF.");
        }
        if (!lista.erro.isEmpty())
            return lista.erro;
        filtroVinculoPI = filtroVinculos(lista.contas);
        if (_temAnoAnterior) {
            const ListaVinculos anterior = listaVinculos(*_ConexaoAnt, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
            if (!anterior.erro.isEmpty())
                return anterior.erro;
            filtroVinculoPIAnterior = filtroVinculos(anterior.contas);
        }
    }

    if (!semAnoAnterior.isEmpty())
        return semAnoAnterior;

    // The code of the one line whose sign calcularLinhas turns around. It follows the catalogue in
    // use: SP and GO get 28 as well in the national layout, because their branches ask for a state
    // layout.
    if (UF == QLatin1String("SP") && layoutEstadual)
        INDICE_RESTOS = m_ano == 2019 ? 13 : 14;
    else if (UF == QLatin1String("GO") && layoutEstadual)
        INDICE_RESTOS = 26;
    else
        INDICE_RESTOS = 28;

    // Set only once nothing can refuse the run any more, so a refusal leaves these shared
    // variables as they were. They point to this module and its dataset, so the steps of two
    // modules must not be interleaved.
    LAYOUT_ATIVO = LAYOUT_STN;
    ANO_ATIVO = m_ano;
    UF_ATIVO = UF;
    DM_RREO_ANEXO3_ATIVO = this;
    CDS_ANEXO3_ATIVO = &cdsGeral;
    return {};
}

void TDM_RREO_ANEXO3::montarLinhas()
{
    TDmMontaAnexo3::SetLinhasRelatorio();
}

TDM_RREO_ANEXO3::Meses TDM_RREO_ANEXO3::consulta(FbDatabase& db, const QString& sql)
{
    Meses meses;
    FbTransaction tr(db, somenteLeitura());
    tr.start();
    FbStatement q(tr, sql);
    q.execute();
    // A row with a month carries that month's amount in its second column; a row with a blank
    // month carries the forecast in VALOR_DOTACAO. Where the query lacks that column, dotacao
    // stays unset.
    const int colDotacao = q.columnIndex(QStringLiteral("VALOR_DOTACAO"));
    while (q.fetch()) {
        const QString mes = q.value(0).toString().trimmed();
        if (mes.isEmpty()) {
            if (colDotacao >= 0)
                meses.dotacao = paraDouble(q.value(colDotacao));
        } else {
            // insert replaces, so the query must give one row per month; amounts of a repeated
            // month would not be added up.
            meses.valor.insert(mes.toInt(), paraDouble(q.value(1)));
        }
    }
    q.close();
    tr.commit();
    return meses;
}

void TDM_RREO_ANEXO3::calcularLinhas()
{
    // Only the lines marked SQL are visited. Neither FILTRO nor CODIGO is edited in the loop, so
    // posting a row changes neither the filtered set nor its order.
    cdsGeral.setFilter(
        [](const ClientDataSet& d) { return d.field(QStringLiteral("FILTRO")).asString() == QLatin1String("SQL"); });
    cdsGeral.setFiltered(true);
    cdsGeral.setIndexFieldNames(QStringLiteral("CODIGO"));

    const int mesReferencia = MES.toInt();
    const QString anoAnterior = QString::number(m_ano - 1);
    for (cdsGeral.first(); !cdsGeral.eof(); cdsGeral.next()) {
        const int codigo = int(cdsGeral.field(QStringLiteral("CODIGO")).asInteger());
        const double sinal = codigo == INDICE_RESTOS ? -1.0 : 1.0;
        QVector<double> meses(13, 0.0); // MES1 .. MES12 at 1 .. 12
        std::optional<double> dotacao;
        MES_PREENCHIMENTO = 12;
        FILTRO_ANO = QStringLiteral("<=");
        FILTRO_ANO_ATUAL = ANOREFERENCIA.isEmpty();
        FbDatabase& base = FILTRO_ANO_ATUAL ? _Conexao : *_ConexaoAnt;

        const Meses atual = consulta(base, TDmMontaAnexo3::GetFiltro(codigo, FILTRO_ANO_ATUAL, FILTRO_ANO, MES));
        if (atual.dotacao)
            dotacao = valorLido(*atual.dotacao) * sinal;
        // The slot moves back even when a month has no amount, so gaps stay 0 and the other months
        // keep their place. For March, months 3, 2 and 1 go to slots 12, 11 and 10, and nine slots
        // remain.
        for (int m = mesReferencia; m >= 1; --m, --MES_PREENCHIMENTO) {
            if (atual.valor.contains(m))
                meses[MES_PREENCHIMENTO] = valorLido(atual.valor.value(m)) * sinal;
        }

        if (MES_PREENCHIMENTO > 0) {
            if (_temAnoAnterior) {
                FILTRO_ANO = QStringLiteral(">=");
                FILTRO_ANO_ATUAL = false;
                const Meses anterior =
                    consulta(*_ConexaoAnt, TDmMontaAnexo3::GetFiltro(codigo, false, FILTRO_ANO, MESES_ANO_ANTERIOR));
                // Carries on from the previous December: for March, months 12 down to 4 go to
                // slots 9 down to 1.
                for (int c = 12; MES_PREENCHIMENTO > 0; --c, --MES_PREENCHIMENTO) {
                    if (anterior.valor.contains(c))
                        meses[MES_PREENCHIMENTO] = valorLido(anterior.valor.value(c)) * sinal;
                }
            } else {
                // Stored previous-year rows keep the sign they were stored with.
                FbTransaction tr(_Conexao, somenteLeitura());
                tr.start();
                FbStatement q(tr, QStringLiteral("select first 1 * from ANEXO_RREO_03 where CODIGO = ? AND ANO = ? "
                                                 "AND LAYOUT_STN = ? AND MES = '12'") +
                                      QLatin1String(SEM_TRANSFERENCIAS));
                q.execute({codigo, anoAnterior, LAYOUT_STN});
                if (q.fetch()) {
                    // In a stored December row the column number and the calendar month coincide,
                    // so MES12 is December and the same countdown applies. Without a row for this
                    // code the slots stay 0.
                    for (int c = 12; MES_PREENCHIMENTO >= 1; --c, --MES_PREENCHIMENTO)
                        meses[MES_PREENCHIMENTO] = valorLido(q.value(QStringLiteral("MES%1").arg(c)));
                }
                q.close();
                tr.commit();
            }
        }

        double total = 0.0;
        cdsGeral.edit();
        for (int n = 1; n <= 12; ++n) {
            cdsGeral.field(QStringLiteral("MES%1").arg(n)).setFloat(meses.at(n));
            total += meses.at(n);
        }
        // The months are already rounded, so the total agrees with the columns beside it; this
        // rounding removes the residue of adding binary fractions.
        cdsGeral.field(QStringLiteral("TOTAL")).setFloat(arredonda(total, 2));
        if (dotacao)
            cdsGeral.field(QStringLiteral("DOT_ATUAL")).setFloat(*dotacao);
        cdsGeral.post();
    }
    // The filter has to go before somarLinhas, which would otherwise not see the lines that are
    // not marked SQL, the sum lines among them.
    cdsGeral.setFiltered(false);
    cdsGeral.setIndexFieldNames(QString());
}

void TDM_RREO_ANEXO3::somarLinhas()
{
    TDmMontaAnexo3::SetSomaLinhas();
}

void TDM_RREO_ANEXO3::preenchePeriodo()
{
    cdsGeral.field(QStringLiteral("MES")).setString(MES);
    cdsGeral.field(QStringLiteral("ANO")).setString(anoGravado());
}

AnnexModule::Comando TDM_RREO_ANEXO3::comandoApagaPeriodo() const
{
    // Uses the same year that preenchePeriodo writes, so a recalculation replaces its own rows.
    // The values must follow the order of the question marks.
    return {QStringLiteral("delete from ANEXO_RREO_03 where MES = ? AND LAYOUT_STN = ? AND ANO = ?") +
                QLatin1String(SEM_TRANSFERENCIAS),
            {MES, LAYOUT_STN, anoGravado()}};
}

void TDM_RREO_ANEXO3::IMPRIMIR()
{
    imprimir();
}

// --- report ---------------------------------------------------------------------------------

namespace {

// "JAN/2020" for the month code 12020 (month without leading zero followed by the year).
QString cabecalhoDoMes(const QVariant& codigo)
{
    // Padding to six digits puts the month in a fixed place: 12020 becomes 012020, month 01 and
    // year 2020, while 122019 is left as it is. A code whose month falls outside 1 to 12 gives a
    // blank caption.
    const QString texto = QStringLiteral("%1").arg(qRound64(AnnexModule::paraDouble(codigo)), 6, 10, QLatin1Char('0'));
    const int mes = texto.left(2).toInt();
    if (mes < 1 || mes > 12)
        return {};
    return ImpressaoAnexo::MesesAbreviados.at(mes - 1) + texto.right(4);
}

} // namespace

void TDM_RREO_ANEXO3::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(Relatorio,
                                   {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                    QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"),
                                    QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
                                   QStringLiteral("RREO – ANEXO 3 (LRF, Art. 53, inciso I)"));
    Relatorio.name = QStringLiteral("Relatorio");
    Relatorio.title = QStringLiteral("RREO - Anexo 3 - Receita Corrente Líquida");

    ReportSection& receita = Relatorio.addSection(QStringLiteral("receita"));
    receita.columns.push_back({QStringLiteral("DESCRICAO"), 62, ReportAlign::Left, -1, true});
    for (int n = 1; n <= 12; ++n)
        receita.columns.push_back({QStringLiteral("MES%1").arg(n), 15.5, ReportAlign::Right, 2});
    receita.columns.push_back({QStringLiteral("TOTAL"), 18, ReportAlign::Right, 2});
    receita.columns.push_back({QStringLiteral("DOT_ATUAL"), 18, ReportAlign::Right, 2});

    receita.heads.push_back({QStringLiteral("ppEspecificacao"), 0, 0, 1, 2, QStringLiteral("ESPECIFICAÇÃO")});
    receita.heads.push_back({QStringLiteral("ppEvolucao"), 0, 1, 12, 1,
                             QStringLiteral("EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES")});
    for (int n = 1; n <= 12; ++n)
        receita.heads.push_back({QStringLiteral("ppMes%1").arg(n), 1, n, 1, 1, QString()});
    receita.heads.push_back({QStringLiteral("ppTotal"), 0, 13, 1, 2, QStringLiteral("TOTAL\n(ÚLTIMOS\n12 MESES)")});
    // Shares the cell of ppTotal and starts hidden; RelatorioBeforePrint shows one of the two. In
    // SP's state layout it also hides DOT_ATUAL and widens TOTAL from 18 to 34.
    receita.heads.push_back(
        {QStringLiteral("ppTotalSP"), 0, 13, 1, 2, QStringLiteral("TOTAL (ULTIMOS 12 MESES)"), false});
    receita.heads.push_back({QStringLiteral("ppPrevisao"), 0, 14, 1, 2, QStringLiteral("PREVISÃO\nATUALIZADA")});
    receita.headRowHeight = 5.0;
    receita.font.pointSize = 6.5; // twelve months of millions side by side

    receita.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    total.ruleAbove = true;
    receita.styles.insert(QStringLiteral("2"), total);
    receita.styles.insert(QStringLiteral("4"), total);
    receita.styles.insert(QStringLiteral("6"), total);
    receita.beforeRow = [this](int linha, ReportRowStyle& estilo) { ppDetailBand3BeforePrint(linha, estilo); };

    Relatorio.beforePrint = [this](Report&) { RelatorioBeforePrint(); };
}

bool TDM_RREO_ANEXO3::layoutEstadualSP() const
{
    return UF == QLatin1String("SP") && LAYOUT_STN != QLatin1String("S");
}

void TDM_RREO_ANEXO3::RelatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        ReportSection& receita = *Relatorio.section(QStringLiteral("receita"));
        FbTransaction tr(_Conexao, somenteLeitura());
        tr.start();
        FbStatement q(tr,
                      QStringLiteral("SELECT MES1,MES2,MES3,MES4,MES5,MES6,MES7,MES8,MES9,MES10,MES11,MES12 FROM "
                                     "ANEXO_RREO_03 WHERE FILTRO = 'MES' AND MES = ? AND ANO = ? AND LAYOUT_STN = ?"));
        // The captions come from the stored row marked MES, whose twelve columns hold month codes
        // and not amounts. imprimir leaves that row out of its own query.
        q.execute({MES, anoGravado(), LAYOUT_STN});
        QStringList cabecalhos;
        if (q.fetch()) {
            for (int n = 0; n < 12; ++n)
                cabecalhos << cabecalhoDoMes(q.value(n));
        } else {
            // Blank captions replace whatever the heads held and keep the list at twelve entries
            // for the lookups below.
            for (int n = 0; n < 12; ++n)
                cabecalhos << QString();
        }
        q.close();
        tr.commit();
        for (int n = 1; n <= 12; ++n)
            receita.head(QStringLiteral("ppMes%1").arg(n))->text = cabecalhos.at(n - 1);
        if (ReportElement* periodo = Relatorio.element(ImpressaoAnexo::kPeriodo))
            periodo->text =
                QStringLiteral("PERIODO: ") + cabecalhos.first() + QStringLiteral(" A ") + cabecalhos.last();

        const bool sp = layoutEstadualSP();
        receita.head(QStringLiteral("ppTotal"))->visible = !sp;
        receita.head(QStringLiteral("ppPrevisao"))->visible = !sp;
        receita.head(QStringLiteral("ppTotalSP"))->visible = sp;
        receita.column(QStringLiteral("DOT_ATUAL"))->visible = !sp;
        receita.column(QStringLiteral("TOTAL"))->width = sp ? 34 : 18;
    });
}

void TDM_RREO_ANEXO3::ppDetailBand3BeforePrint(int linha, ReportRowStyle& estilo)
{
    const ReportSection& receita = *Relatorio.section(QStringLiteral("receita"));
    const QString filtro = receita.rows->value(linha, QStringLiteral("FILTRO")).toString();
    const int codigo = receita.rows->value(linha, QStringLiteral("CODIGO")).toInt();
    // The grey bar marks the sum lines of the SP court's layout only.
    estilo.background = layoutEstadualSP() && filtro == QLatin1String("SOMA") ? QColor(0xD9, 0xD9, 0xD9) : QColor();
    if (UF == QLatin1String("RO") && LAYOUT_STN != QLatin1String("S")) {
        // Hides the line on paper only; its stored amounts are untouched. The parameters are read
        // by preparar, and an empty one hides nothing.
        if ((codigo == 29 && IRRF_RO == QLatin1String("N")) || (codigo == 30 && PACS_RO == QLatin1String("N")))
            estilo.hidden = true;
    }
}

void TDM_RREO_ANEXO3::imprimir()
{
    {
        FbTransaction tr(_Conexao, somenteLeitura());
        tr.start();
        FbStatement q(tr, QStringLiteral("select empresa from cadcli"));
        q.execute();
        m_impressao->cabecalho.empresa = q.fetch() ? q.value(0).toInt() : 0;
        q.close();
        tr.commit();
    }
    ImpressaoAnexo::Cabecalho& c = m_impressao->cabecalho;
    c.nomeCliente = NomeCliente;
    c.divisor = DIVISOR;
    c.numeralAnexo = QStringLiteral("III");
    c.periodoNota = QString::number(MES.toInt());
    c.notaExp = NOTA_EXP;
    c.errata = ERRATA;
    // The print shows the rows as stored, not the dataset in memory, so a result that was not
    // saved does not appear.
    const QString sql = QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE FILTRO <> 'MES' AND MES = ? AND LAYOUT_STN = "
                                       "? AND ANO = ?") +
                        QLatin1String(SEM_TRANSFERENCIAS);
    m_impressao->imprime({{QStringLiteral("receita"),
                           sql,
                           {MES, LAYOUT_STN, anoGravado()},
                           // Lines that share their outline position (RS's results, ITBI and IRRF) print
                           // in the catalogue's order, which is the order of their codes.
                           {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"),
                            QStringLiteral("CODIGO")}}});
    passou = m_impressao->passou();
}
