/*
 * Lists the approved bids of the exercise, narrows and sorts that list, and exports the ranked
 * participants of one bid to an Excel workbook. show() opens the list once; pesquisar() reads the
 * screen's controls through comandoTela and turns them into an in-memory filter, so searching runs
 * no new query. participantesLicitacao() runs a second query for one bid and passes the open
 * result to gravaPlanilha, which writes it and closes it. The export folder is kept in an INI file
 * in the data folder.
 */
#include "statements/LicitacaoEnvioMes.h"

#include "app/FuncoesTexto.h"
#include "app/ImprimeRelatorio.h"
#include "app/TrataErros.h"
#include "platform/DialogSeam.h"
#include "platform/IniFile.h"
#include "platform/Report.h"
#include "platform/TrailingBlanks.h"
#include "platform/WorkbookWriter.h"
#include "statements/ArquivoNaPasta.h"

#include <QDir>

#include <exception>

namespace {

const QString kIni = QStringLiteral("JUVYKPARAM.INI");

// The WHERE admits only COMP 3, so the COMP column reads 'Homologada' in each row. The year
// compared is that of DTENC, not of the DTHOM shown in the list. A MODLIC code without a WHEN
// gives a null MODALIDADE: the bid is listed, but no choice of modality in the filter finds it.
const QString kLista =
    QStringLiteral("SELECT '' AS GERAR, A.DTHOM, A.proclic, A.numlic, A.numpro, A.ano AS ANOLIC, A.DISCR,\r\n"
                   "CASE\r\n"
                   "WHEN a.modlic = 'PP01' THEN 'PREGÃO PRESENCIAL'\r\n"
                   "WHEN A.MODLIC = 'PE01' THEN 'PREGÃO ELETRÔNICO'\r\n"
                   "WHEN A.MODLIC = 'CON4' THEN 'MAT / SERV - CONCORRENCIA'\r\n"
                   "WHEN A.MODLIC IN ('DI01','DIS1') THEN 'DISPENSA'\r\n"
                   "WHEN A.MODLIC = 'CCO2' THEN 'MAT / SERV - CONVITE'\r\n"
                   "WHEN A.MODLIC = 'TOM3' THEN 'MAT / SERV - TOMADA'\r\n"
                   "WHEN A.MODLIC = 'DI02' THEN 'OBRA DISPENSA'\r\n"
                   "WHEN A.MODLIC = 'CCO5' THEN 'OBRA CONVITE'\r\n"
                   "WHEN A.MODLIC = 'TOM6' THEN 'OBRA TOMADA'\r\n"
                   "WHEN A.MODLIC = 'CON7' THEN 'OBRA CONCORRENCIA'\r\n"
                   "WHEN A.MODLIC  IN ('IN01','INE9') THEN 'INEXIGIBILIDADE'\r\n"
                   "WHEN A.MODLIC = 'LEIL' THEN 'LEILÃO'\r\n"
                   "END AS MODALIDADE, ENVIOJUV, DATAE, EMPRESA,\r\n"
                   "CASE WHEN A.COMP = 3 THEN 'Homologada' else 'Em Andamento' END AS \"COMP\"\r\n"
                   "FROM CADLIC A\r\n"
                   "WHERE\r\n"
                   "COMP IN ('3')\r\n"
                   "AND EXTRACT(YEAR FROM A.DTENC ) =  (SELECT MEXER FROM CADCLI)\r\n"
                   "ORDER BY A.proclic");

// The bid code is bound, never written into the text.
const QString kParticipantes = QStringLiteral(
    "SELECT \tCADLIC.PROCLIC, \tCADPRO_PROPOSTA.NUMLIC, \tCADPRO_FINAL.SUBEM AS ORDEM, \tCASE WHEN DESFOR.CODTIP = "
    "'01' THEN 'CNPJ' \tWHEN DESFOR.CODTIP = '02' THEN 'CPF' \tELSE '' END AS CODTIP, "
    "REPLACE(REPLACE(REPLACE(DESFOR.insmf, '.', ''), '-', ''), '/', '') AS \"DOC\", DESFOR.NOME AS DESFORNOME, "
    "CAST(COALESCE(CADPRO_PROPOSTA.ITEMP, CADPRO_PROPOSTA.LOTELIC) AS INTEGER) AS ITEMP, CADPRO_PROPOSTA.ITEM, "
    "COALESCE(CADEST.DISC1, CADLOTELIC.DESCR) AS NOME_ITEM, COALESCE(CADUNIMEDIDA.SIGLA_JUV, CADUNIMEDIDA.DESCRICAO) "
    "AS UNIDADE, CADPRO_PROPOSTA.QUAN1 AS QUANTIDADE, CADPRO_PROPOSTA.VATO1, CADPRO_FINAL.VATOF, (SELECT COUNT(1) "
    "FROM CADPRO_PROPOSTA W WHERE W.SESSAO = CADPRO_PROPOSTA.SESSAO AND COALESCE(W.ITEM, W.ITEMP) = "
    "COALESCE(CADPRO_PROPOSTA.ITEM, CADPRO_PROPOSTA.ITEMP) AND W.NUMLIC = CADPRO_PROPOSTA.NUMLIC AND W.STATUS = 'C' ) "
    "AS QTD_PARTICIPANTES, (SELECT COUNT(CODIF) FROM PROLICS P WHERE P.NUMLIC = CADPRO_PROPOSTA.NUMLIC AND "
    "PROLICS.SESSAO = CADPRO_PROPOSTA.SESSAO AND P.STATUS = 'A' AND P.USA_PREFERENCIA = 'S') AS MPE FROM "
    "CADPRO_PROPOSTA INNER JOIN PROLICS ON PROLICS.NUMLIC = CADPRO_PROPOSTA.NUMLIC AND PROLICS.SESSAO = "
    "CADPRO_PROPOSTA.SESSAO AND PROLICS.CODIF = CADPRO_PROPOSTA.CODIF INNER JOIN CADPRO_FINAL ON CADPRO_FINAL.NUMLIC = "
    "CADPRO_PROPOSTA.NUMLIC AND CADPRO_FINAL.ULT_SESSAO = CADPRO_PROPOSTA.SESSAO AND CADPRO_FINAL.CODIF = "
    "CADPRO_PROPOSTA.CODIF AND CADPRO_FINAL.ITEMP = CADPRO_PROPOSTA.ITEMP LEFT JOIN CADPRO_STATUS ON "
    "CADPRO_STATUS.NUMLIC = CADPRO_PROPOSTA.NUMLIC AND CADPRO_STATUS.SESSAO = CADPRO_PROPOSTA.SESSAO AND "
    "CADPRO_STATUS.ITEMP = CADPRO_PROPOSTA.ITEMP LEFT JOIN CADPROLIC ON CADPROLIC.NUMLIC = CADPRO_FINAL.NUMLIC AND "
    "CADPROLIC.ITEM = CADPRO_FINAL.ITEMP  LEFT JOIN CADLIC ON CADLIC.NUMLIC = CADPROLIC.NUMLIC LEFT JOIN CADEST ON "
    "CADEST.CADPRO = CADPROLIC.CADPRO LEFT JOIN CADUNIMEDIDA ON CADUNIMEDIDA.SIGLA = CADEST.UNID1 LEFT JOIN "
    "CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = CADPROLIC.CODCCUSTO LEFT JOIN CADLOTELIC ON CADLOTELIC.NUMLIC = "
    "CADPRO_PROPOSTA.NUMLIC AND CADLOTELIC.LOTELIC = CADPRO_PROPOSTA.LOTELIC LEFT JOIN DESFOR ON DESFOR.CODIF = "
    "CADPRO_PROPOSTA.CODIF WHERE CADPRO_PROPOSTA.NUMLIC = :NUMLIC AND CADPRO_FINAL.STATUS = 'C' AND "
    "CADPRO_FINAL.SUBEM IS NOT NULL AND COALESCE(CADPRO_STATUS.ACEITO, '') NOT IN ('F') ORDER BY "
    "CADPRO_PROPOSTA.NUMLIC, CADPRO_PROPOSTA.SESSAO, CAST(COALESCE(CADPRO_PROPOSTA.ITEMP,CADPRO_PROPOSTA.LOTELIC) AS "
    "INTEGER), CADPRO_FINAL.SUBEM ");

// Chooses how gravaPlanilha writes a cell: Numero becomes a real number with two decimals, the
// other three become text with different treatment.
enum class Celula { Texto, Documento, Numero, Descricao };

// One workbook column: its heading, its width, the kParticipantes field it shows and the way the
// cell is written.
struct Coluna
{
    const char* cabecalho;
    double largura;
    const char* campo;
    Celula celula;
};

// The array order is the column order, and gravaPlanilha uses the same index for the sheet column
// and for the field. Each field name must be an alias or column of kParticipantes. Fields such as
// PROCLIC and ITEM are selected there but not exported.
const Coluna kColunas[] = {
    {"NumeroLote", 20, "ITEMP", Celula::Texto},
    {"DescricaoLote", 60, "NOME_ITEM", Celula::Descricao},
    {"OrdemClassificatoria", 20, "ORDEM", Celula::Texto},
    {"ValorProposta", 20, "VATOF", Celula::Numero},
    {"NomeParticipante", 60, "DESFORNOME", Celula::Texto},
    {"TipoDocumento", 20, "CODTIP", Celula::Texto},
    {"NumeroDocumento", 40, "DOC", Celula::Documento},
    {"UnidadeMedida", 40, "UNIDADE", Celula::Texto},
    {"QuantidadeItens", 40, "QUANTIDADE", Celula::Numero},
    {"ValorPrecoReferencia", 40, "VATO1", Celula::Numero},
    {"QuantidadeParticipantes", 40, "QTD_PARTICIPANTES", Celula::Texto},
    {"MPE - Aplicação da LCN 123/06 ", 60, "MPE", Celula::Texto},
};

// The text of a mask or date edit without its blanks: '_' marks an unfilled position.
QString semMascara(const QString& texto)
{
    // Blanks between the separators survive, as only the ends are trimmed: an untouched
    // "____/____" becomes "/", "__/__/____" becomes "/  /" with two blanks, and "0012/____"
    // becomes "0012/". filtro() compares with exactly these leftovers.
    return QString(texto).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

void aviso(const QString& texto, DialogSeam::Icon icone)
{
    DialogSeam::Message m;
    m.caption = QStringLiteral("Aviso");
    m.text = texto;
    m.icon = icone;
    DialogSeam::current().message(m);
}

} // namespace

// Only prepares the two queries; neither is run here. With NUMLIC as key and WhereKeyOnly, an
// update finds its row by NUMLIC alone, which keeps calculated columns such as MODALIDADE and
// GERAR out of the condition.
LicitacaoEnvioMes::LicitacaoEnvioMes(SqlConnection& conexao, const QString& pastaDados)
    : m_conexao(conexao), m_pastaDados(pastaDados)
{
    m_cdsLicitacaoXLS.setConnection(&m_conexao);
    m_cdsLicitacaoXLS.setCommandText(kLista);
    m_cdsLicitacaoXLS.setKeyFields(QStringLiteral("NUMLIC"));
    m_cdsLicitacaoXLS.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    m_cdsParticipantes.setConnection(&m_conexao);
    m_cdsParticipantes.setCommandText(kParticipantes);
}

QVariant LicitacaoEnvioMes::comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                                        const QVariant& valor)
{
    // The control and command pairs this screen hands to executa, built once and shared by later
    // calls. A new kind of request from the screen needs its pair added here.
    static const ComandoTela::Pares pares{
        QStringLiteral("EDIT:LIMPAR"),         QStringLiteral("EDIT:ATRIBUIR"),   QStringLiteral("EDIT:PEGA_TEXTO"),
        QStringLiteral("MASKEDIT:PEGA_TEXTO"), QStringLiteral("DATE:PEGA_TEXTO"), QStringLiteral("COMBO:PEGA_INDEX"),
        QStringLiteral("COMBO:PEGA_TEXTO"),    QStringLiteral("COMBO:MUDAR"),     QStringLiteral("BOTAO:CLICK"),
    };
    // Stays an invalid QVariant when the command yields nothing, which toString() in pesquisar()
    // turns into an empty text and so into no condition.
    QVariant retorno;
    ComandoTela::executa(pares, tipo, comando, retorno, valor, controle);
    return retorno;
}

void LicitacaoEnvioMes::show()
{
    // Each show starts unfiltered. The query runs only the first time, so a later show keeps the
    // rows already loaded and the order the user chose.
    m_cdsLicitacaoXLS.setFilter(nullptr);
    m_cdsLicitacaoXLS.setFiltered(false);
    if (!m_cdsLicitacaoXLS.isActive()) {
        m_cdsLicitacaoXLS.open();
        m_cdsLicitacaoXLS.setIndexFieldNames(QStringLiteral("MODALIDADE;NUMPRO;ANOLIC"));
        m_cdsLicitacaoXLS.first();
    }
}

// Turns each filled criterion into a test and joins them with "and". Empty criteria add no test,
// and *ativo tells whether there is one at all; the pointer is written without a check, so it must
// not be null.
ClientDataSet::FilterFunction LicitacaoEnvioMes::filtro(const Filtro& f, bool* ativo)
{
    std::vector<ClientDataSet::FilterFunction> condicoes;
    const QString proclic = semMascara(f.proclic);
    // A lone "/" is an unfilled mask and sets no condition. The match is by prefix, so "0012/"
    // finds that process number in whichever year follows the slash.
    if (!proclic.isEmpty() && proclic != QLatin1String("/"))
        condicoes.push_back([proclic](const ClientDataSet& ds) {
            return ds.field(QStringLiteral("PROCLIC")).asString().startsWith(proclic);
        });
    // Text that is not a whole number still adds a test, one that fails on each row: "12a" gives
    // an empty list rather than an unfiltered one. A null field does not match either.
    const auto inteiro = [&](const QString& texto, const QString& campo) {
        bool ok = false;
        const qint64 valor = texto.toLongLong(&ok);
        // The returned filter outlives this call, so the tests capture their values by copy.
        condicoes.push_back([ok, valor, campo](const ClientDataSet& ds) {
            const DataField& c = ds.field(campo);
            return ok && !c.isNull() && c.asInteger() == valor;
        });
    };
    if (!f.numlic.trimmed().isEmpty())
        inteiro(f.numlic.trimmed(), QStringLiteral("NUMLIC"));
    if (!f.modalidade.trimmed().isEmpty()) {
        const QString modalidade = f.modalidade.trimmed();
        condicoes.push_back([modalidade](const ClientDataSet& ds) {
            // A fixed-width text without the blanks it is padded with.
            return withoutTrailingBlanks(ds.field(QStringLiteral("MODALIDADE")).asString()) == modalidade;
        });
    }
    if (!f.numpro.trimmed().isEmpty())
        inteiro(f.numpro.trimmed(), QStringLiteral("NUMPRO"));
    const QString dthom = semMascara(f.dthom);
    // These are the forms an unset date can take: nothing, the bare separators, or 30/12/1899,
    // which is day zero of the OLE date count. None of them may become a condition.
    if (!dthom.isEmpty() && dthom != QLatin1String("/  /") && dthom != QLatin1String("30/12/1899")) {
        const QDate data = QDate::fromString(dthom, QStringLiteral("dd/MM/yyyy"));
        // A date that cannot be parsed, such as "31/02/2024", matches no row. Only the day is
        // compared, so a time stored in DTHOM does not matter.
        condicoes.push_back([data](const ClientDataSet& ds) {
            const DataField& c = ds.field(QStringLiteral("DTHOM"));
            return data.isValid() && !c.isNull() && c.asDateTime().date() == data;
        });
    }
    *ativo = !condicoes.empty();
    // The tests are copied into the filter because the local vector ends with this call.
    // Evaluation stops at the first test that fails.
    return [condicoes](const ClientDataSet& ds) {
        for (const auto& c : condicoes)
            if (!c(ds))
                return false;
        return true;
    };
}

void LicitacaoEnvioMes::pesquisar()
{
    Filtro f;
    f.proclic = comandoTela(QStringLiteral("MASKEDIT"), QStringLiteral("PEGA_TEXTO"), m_tela.edtLic).toString();
    f.numlic = comandoTela(QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), m_tela.edNumLic).toString();
    f.modalidade = comandoTela(QStringLiteral("COMBO"), QStringLiteral("PEGA_TEXTO"), m_tela.cbModal).toString();
    f.numpro = comandoTela(QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), m_tela.edNumMod).toString();
    f.dthom = comandoTela(QStringLiteral("DATE"), QStringLiteral("PEGA_TEXTO"), m_tela.dtHom).toString();
    bool ativo = false;
    ClientDataSet::FilterFunction predicado = filtro(f, &ativo);
    // With no criteria the filter is merely switched off, which brings all the loaded rows back.
    if (ativo) {
        m_cdsLicitacaoXLS.setFilter(std::move(predicado));
        m_cdsLicitacaoXLS.setFiltered(true);
    } else {
        m_cdsLicitacaoXLS.setFiltered(false);
    }
}

void LicitacaoEnvioMes::ordena(const QString& campo)
{
    // A request before the list is open, or for a field it does not have, is ignored and the
    // present order stays.
    if (m_cdsLicitacaoXLS.isActive() && m_cdsLicitacaoXLS.findField(campo))
        m_cdsLicitacaoXLS.setIndexFieldNames(campo);
}

QString LicitacaoEnvioMes::nomeArquivo(qint64 numlic)
{
    // For example, bid 123 gives "NUMLIC_123.XLS". The name depends on the bid alone, so exporting
    // it again to the same folder aims at the same file.
    return QStringLiteral("NUMLIC_") + QString::number(numlic) + QStringLiteral(".XLS");
}

// Exports one bid and reports the outcome itself. There is no return value, so a caller cannot
// tell an empty bid or a failure from success.
void LicitacaoEnvioMes::participantesLicitacao(qint64 numlic)
{
    // Switches the wait indication on when constructed and off when destroyed, so the early
    // returns and an exception from the query switch it off as well.
    struct Aguarde
    {
        // Only a reference is held; it is bound to m_aguarde, which lives as long as the object
        // running this method.
        const std::function<void(bool)>& mostra;
        explicit Aguarde(const std::function<void(bool)>& f) : mostra(f)
        {
            if (mostra)
                mostra(true);
        }
        ~Aguarde()
        {
            if (mostra)
                mostra(false);
        }
    } aguarde(m_aguarde);

    const QString nome = nomeArquivo(numlic);
    // The data set may still be open from an earlier bid without participants, a path that does
    // not close it. It is closed so that open() runs the query with the new parameter.
    m_cdsParticipantes.close();
    m_cdsParticipantes.setParam(QStringLiteral("NUMLIC"), numlic);
    m_cdsParticipantes.open();
    m_cdsParticipantes.first();
    if (m_cdsParticipantes.isEmpty()) {
        aviso(QStringLiteral("Sem dados para exportar"), DialogSeam::Information);
        return;
    }
    try {
        // On success gravaPlanilha has closed the data set; the catch below closes it for a
        // failure at an earlier point.
        gravaPlanilha(arquivoNaPasta(m_caminho, nome));
    } catch (const std::exception&) {
        m_cdsParticipantes.close();
        aviso(QStringLiteral("Aconteceu um erro desconhecido durante a conversão da tabela para o Ms-Excel"),
              DialogSeam::Critical);
        return;
    }
    aviso(QStringLiteral("Arquivo ") + nome + QStringLiteral(" exportado com sucesso!"), DialogSeam::Information);
}

// Needs m_cdsParticipantes open. It closes it after the last row and throws when the workbook
// cannot be completed.
void LicitacaoEnvioMes::gravaPlanilha(const QString& caminho)
{
    // The ".XLS" name holds a workbook of today's format; the columns keep the table's widths.
    WorkbookWriter planilha(caminho, QStringLiteral("Plan1"), QString::fromUtf8(kAplicativoRelatorios));
    // The fields are looked up once, in the order of kColunas, and follow the cursor as the loop
    // moves on. The pointers serve only until the data set is closed below.
    std::vector<const DataField*> campos;
    int c = 0;
    for (const Coluna& coluna : kColunas) {
        planilha.writeText(0, c, QString::fromUtf8(coluna.cabecalho), WorkbookWriter::Bold);
        planilha.setColumnWidth(c, coluna.largura);
        campos.push_back(&m_cdsParticipantes.field(QString::fromLatin1(coluna.campo)));
        ++c;
    }
    // Row 0 holds the headings, so the data starts at row 1.
    int linha = 1;
    for (m_cdsParticipantes.first(); !m_cdsParticipantes.eof(); m_cdsParticipantes.next(), ++linha) {
        for (c = 0; c < int(std::size(kColunas)); ++c) {
            const DataField& campo = *campos[size_t(c)];
            switch (kColunas[c].celula) {
            // A null value is written as 0, so a number column has no blank cells.
            case Celula::Numero:
                // Rounded to the cent and shown so, "1.234,50".
                planilha.writeNumber(linha, c,
                                     Report::plainNumber(campo.isNull() ? QVariant(0.0) : campo.value(), 2).toDouble(),
                                     WorkbookWriter::Amount);
                break;
            case Celula::Documento:
                // The query strips dots, dashes and slashes from the document, which leaves digits
                // that look like a number. This cell therefore gets the Text style, which the
                // other text columns go without.
                planilha.writeText(linha, c, campo.asString(), WorkbookWriter::Text);
                break;
            case Celula::Descricao:
                planilha.writeText(linha, c, ajustaTexto(campo.asString(), 499));
                break;
            case Celula::Texto:
                planilha.writeText(linha, c, campo.asString());
                break;
            }
        }
    }
    m_cdsParticipantes.close();
    QString erro;
    // A false result from close() means the workbook was not completed. Throwing lets
    // participantesLicitacao treat it like other export errors; its message does not show this
    // text.
    if (!planilha.close(&erro))
        throw std::runtime_error(erro.toStdString());
}

QString LicitacaoEnvioMes::caminhoXls() const
{
    // Read from the INI file on each call, so the answer reflects what is stored at that moment.
    // The file name is matched without regard to letter case.
    return IniFile(IniFile::findNoCase(m_pastaDados, kIni))
        .readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXLS"));
}

void LicitacaoEnvioMes::gravaCaminhoXls(const QString& caminho)
{
    IniFile ini(IniFile::findNoCase(m_pastaDados, kIni));
    // Success is silent. Only a failed write goes on to the warning and the reset of the edit
    // below.
    if (ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXLS"), caminho))
        return;
    caixaAviso(QStringLiteral("Não foi possível gravar a pasta dos arquivos em %1: %2")
                   .arg(QDir::toNativeSeparators(ini.path()), ini.errorString()),
               1);
    // The edit shows the folder the settings still name, the one the next workbook goes to.
    if (m_tela.edtLocal)
        comandoTela(QStringLiteral("EDIT"), QStringLiteral("ATRIBUIR"), m_tela.edtLocal, caminhoXls());
}
