#include "export/xml/XmlContasAnuais.h"

#include "export/xml/BalancoFinanceiro.h"
#include "export/xml/BalancoOrcamentario.h"
#include "export/xml/BalancoPatrimonial.h"
#include "export/xml/CabecalhoRemessa.h"
#include "export/xml/ComparativoOrcamento.h"
#include "export/xml/ErroXml.h"
#include "export/xml/ExtraCreditos.h"
#include "export/xml/NotasProgramas.h"
#include "export/xml/ProgramaTrabalho.h"
#include "export/xml/RegimesPrevidencia.h"
#include "export/xml/RestosPagarBancos.h"
#include "export/xml/ResumoOrcamento.h"
#include "export/xml/SecaoContasAnuais.h"
#include "export/xml/VariacoesPatrimoniais.h"
#include "export/xml/VuzXmlSaxBuilder.h"

// The funded and floating debt, the cash flows and the changes in equity.
#include "export/xml/DividaFlutuante.h"
#include "export/xml/DividaFundada.h"
#include "export/xml/FluxosCaixa.h"
#include "export/xml/MutacoesPatrimonio.h"

#include "platform/AtomicFile.h"
#include "platform/SqlConnection.h"
#include "platform/StopRequest.h"
#include "platform/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kLog = QStringLiteral("log_erro_CONTAS_ANUAIS.dat");

} // namespace

const std::vector<XmlContasAnuais::Secao>& XmlContasAnuais::secoes()
{
    static const std::vector<Secao> tabela = {
        {"anexo01", &ResumoOrcamento::anexo01},      {"anexo02", &ResumoOrcamento::anexo02},
        {"anexo06", &ProgramaTrabalho::anexo06},     {"anexo07", &ProgramaTrabalho::anexo07},
        {"anexo08", &ProgramaTrabalho::anexo08},     {"anexo09", &ComparativoOrcamento::anexo09},
        {"anexo10", &ComparativoOrcamento::anexo10}, {"anexo11", &ComparativoOrcamento::anexo11},
        {"anexo12", &BalancoOrcamentario::anexo12},  {"anexo13", &BalancoFinanceiro::anexo13},
        {"anexo14", &BalancoPatrimonial::anexo14},   {"anexo15", &VariacoesPatrimoniais::anexo15},
        {"anexo16", &DividaFundada::anexo16},        {"anexo17", &DividaFlutuante::anexo17},
        {"anexo18", &FluxosCaixa::anexo18},          {"anexo19", &MutacoesPatrimonio::anexo19},
        {"quadro01", &RestosPagarBancos::quadro01},  {"quadro02", &RestosPagarBancos::quadro02},
        {"quadro03", &RestosPagarBancos::quadro03},  {"quadro04", &ExtraCreditos::quadro04},
        {"quadro05", &ExtraCreditos::quadro05},      {"quadro08", &RegimesPrevidencia::quadro08},
        {"quadro09", &RegimesPrevidencia::quadro09}, {"quadro10", &NotasProgramas::quadro10},
        {"quadro11", &NotasProgramas::quadro11},     {"quadro12", &NotasProgramas::quadro12},
    };
    return tabela;
}

XmlContasAnuais::XmlContasAnuais(QObject* owner, SqlConnection& conexao, XmlDataPacketStore* store,
                                 const QString& pastaDados)
    : GeradorXml(owner, conexao), m_store(store), m_pastaDados(pastaDados)
{
}

void XmlContasAnuais::removeLog() const
{
    // The screen appends to "log_erro_CONTAS_ANUAIS.dat"; an older log under another letter case
    // would be another file here, and its lines would be taken for this run's.
    QDir pasta(local());
    // Name filters match without regard to letter case.
    const QStringList logs = pasta.entryList({kLog}, QDir::Files);
    for (const QString& nome : logs)
        if (!QFile::remove(pasta.filePath(nome)))
            throw ErroXml(QStringLiteral("Não foi possível excluir o arquivo %1.")
                              .arg(QDir::toNativeSeparators(pasta.filePath(nome))));
}

QString XmlContasAnuais::geraContasAnuaisXml()
{
    m_erro = false;
    const CabecalhoRemessa cabecalho =
        CabecalhoRemessa::le(conexao(), CabecalhoRemessa::ContasAnuais, exercicio(), hoje());
    removeLog();

    // The document goes to a temporary file beside the earlier one as its sections are written, so
    // that memory stays the same however many movements the exercise holds. The temporary file
    // takes the earlier document's place only once whole; an exception drops it with the QSaveFile.
    const QString caminhoArquivo = arquivo();
    const auto falha = [&caminhoArquivo](const QString& erro) {
        return ErroXml(
            QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(caminhoArquivo), erro));
    };
    QSaveFile destino(caminhoArquivo);
    QString erro;
    if (!AtomicFile::open(destino, &erro))
        throw falha(erro);

    emit onAtualiza(true);
    emit onBar1(false, kPassos);

    VuzXmlSaxBuilder xml(caminhoArquivo, destino);
    xml.encoding(VuzXmlSaxBuilder::Codificacao::Utf8).indent();
    xml.beginTag(QStringLiteral("remessa"));
    cabecalho.escreve(xml);

    // One snapshot for the whole document: every section sees the same data.
    SituacaoEmpenhos::confereTabela(conexao().database());
    TransactionGuard tr(conexao().database(), TransactionGuard::readSnapshot());
    for (const Secao& s : secoes()) {
        if (!s.escreve)
            continue;
        s.escreve(SecaoContasAnuais(*this, xml, tr, QLatin1String(s.elemento)));
        emit onBar1(true, 0);
    }
    tr.commit();

    xml.endTag(QStringLiteral("remessa"));
    xml.termina();
    // Once the program has been told to end, the document does not take the place of an older one.
    StopRequest::check(QStringLiteral("arquivo %1 não gravado").arg(QFileInfo(caminhoArquivo).fileName()));
    if (!AtomicFile::commit(destino, &erro))
        throw falha(erro);
    return QString();
}

void XmlContasAnuais::reporta(const QString& reg, const QString& campo, const QString& tabela)
{
    m_erro = true;
    emit onErro(QStringLiteral("CONTAS_ANUAIS"), reg, campo, QStringLiteral("CONTAS_ANUAIS"), tabela, 0, 1);
}
