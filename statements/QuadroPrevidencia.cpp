#include "statements/QuadroPrevidencia.h"

#include "app/ImprimeRelatorio.h"
#include "app/ModuloDados.h"
#include "app/TrataErros.h"
#include "app/XmlDataPacketStore.h"
#include "platform/DataSetError.h"
#include "platform/Money.h"
#include "platform/ReportTable.h"
#include "platform/TransactionGuard.h"
#include "statements/RelatorioDemonstrativo.h"

#include <stdexcept>

namespace {

const QString kEdit = QStringLiteral("EDIT");
const QString kDate = QStringLiteral("DATE");
const QString kLabel = QStringLiteral("LABEL");
const QString kPegaTexto = QStringLiteral("PEGA_TEXTO");
const QString kLimpar = QStringLiteral("LIMPAR");
const QString kId = QStringLiteral("ID");
const QString kIdBlocoD = QStringLiteral("ID_BLOCOD");

using RelatorioDemonstrativo::fonte;
using RelatorioDemonstrativo::quantia;

// Shows every payment while a block is stored whole, whatever agreement the screen shows.
class SemFiltro
{
public:
    explicit SemFiltro(ClientDataSet& cds) : m_cds(cds), m_filtrado(cds.isFiltered()) { m_cds.setFiltered(false); }
    ~SemFiltro()
    {
        try {
            m_cds.setFiltered(m_filtrado);
        } catch (...) {
            // The failure that brought us here is the one to report.
        }
    }
    SemFiltro(const SemFiltro&) = delete;
    SemFiltro& operator=(const SemFiltro&) = delete;

private:
    ClientDataSet& m_cds;
    bool m_filtrado;
};

QString dataBr(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// CdsBlocoDAfterScroll: every move of the agreements cursor (and every reload) reaches the statement.
class QuadroPrevidencia::CursorParcelamentos final : public ClientDataSet::Listener
{
public:
    CursorParcelamentos(QuadroPrevidencia& quadro, ClientDataSet& cds) : m_quadro(quadro), m_cds(&cds)
    {
        m_cds->addListener(this);
    }
    ~CursorParcelamentos() override
    {
        if (m_cds)
            m_cds->removeListener(this);
    }
    CursorParcelamentos(const CursorParcelamentos&) = delete;
    CursorParcelamentos& operator=(const CursorParcelamentos&) = delete;

    void dataSetChanged(const DataField* field) override
    {
        if (!field)
            m_quadro.cdsBlocoDAfterScroll();
    }
    void dataSetDestroyed() override { m_cds = nullptr; }

private:
    QuadroPrevidencia& m_quadro;
    ClientDataSet* m_cds;
};

QuadroPrevidencia::QuadroPrevidencia(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados)
    : m_relatorio(QStringLiteral("Relatorio")), m_conexao(conexao), m_store(store), m_pastaDados(pastaDados)
{
}

QuadroPrevidencia::~QuadroPrevidencia() = default;

void QuadroPrevidencia::defineBlocos(const QVector<Bloco>& blocos, ClientDataSet& parcelamentos,
                                     ClientDataSet& pagamentos)
{
    m_blocos = blocos;
    m_parcelamentos = &parcelamentos;
    m_pagamentos = &pagamentos;
    for (const Bloco& b : m_blocos)
        for (const PacotesDemonstrativos::Campo& c : PacotesDemonstrativos::campos(b.pacote))
            b.cds->addField(c.nome, c.tipo, c.tamanho);
    m_cursor = std::make_unique<CursorParcelamentos>(*this, parcelamentos);
}

QString QuadroPrevidencia::caminho(Pacote pacote) const
{
    return PacotesDemonstrativos::caminho(pacote, m_pastaDados);
}

const QuadroPrevidencia::Bloco& QuadroPrevidencia::blocoDe(const ClientDataSet& cds) const
{
    for (const Bloco& b : m_blocos)
        if (b.cds == &cds)
            return b;
    throw std::logic_error("Bloco não registrado");
}

bool QuadroPrevidencia::existe(Pacote pacote)
{
    return m_store.xmlDbExiste(caminho(pacote));
}

bool QuadroPrevidencia::carregado() const
{
    return m_parcelamentos->isActive() && m_pagamentos->isActive();
}

bool QuadroPrevidencia::temDados() const
{
    const ClientDataSet& primeiro = *m_blocos.constFirst().cds;
    return primeiro.isActive() && !primeiro.isEmpty();
}

void QuadroPrevidencia::recarregaBloco(const Bloco& bloco)
{
    PacotesDemonstrativos::criaTabela(*bloco.cds, bloco.pacote);
    m_store.loadXmlDb(*bloco.cds, caminho(bloco.pacote));
}

void QuadroPrevidencia::recarrega()
{
    for (const Bloco& b : m_blocos)
        recarregaBloco(b);
}

void QuadroPrevidencia::carregarXml()
{
    TransactionGuard guarda(m_conexao);
    for (const Bloco& b : m_blocos) {
        if (existe(b.pacote))
            continue;
        ClientDataSet novo;
        PacotesDemonstrativos::criaTabela(novo, b.pacote);
        PacotesDemonstrativos::semeia(novo, b.pacote);
        m_store.saveXmlDb(novo, caminho(b.pacote));
    }
    guarda.commit();
    recarrega();
}

bool QuadroPrevidencia::editaBlocos()
{
    if (!carregado())
        return false;
    for (const Bloco& b : m_blocos)
        if (b.cds->isActive() && !b.cds->isEmpty() && b.cds->state() == ClientDataSet::State::Browse)
            b.cds->edit();
    return true;
}

void QuadroPrevidencia::gravaBlocos()
{
    for (const Bloco& b : m_blocos)
        if (b.cds->isActive())
            b.cds->checkBrowseMode();
    TransactionGuard guarda(m_conexao);
    for (const Bloco& b : m_blocos) {
        if (!b.cds->isActive())
            continue;
        SemFiltro todos(*b.cds);
        m_store.saveXmlDb(*b.cds, caminho(b.pacote));
    }
    guarda.commit();
    carregarXml();
}

void QuadroPrevidencia::cancelaBlocos()
{
    for (const Bloco& b : m_blocos)
        if (b.cds->isActive())
            b.cds->cancel();
    carregarXml();
}

bool QuadroPrevidencia::excluiPacotes()
{
    if (perguntaMensagem(QStringLiteral("Deseja realmente excluir todos os dados?"), TipoMensagem::Confirmacao,
                         DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes) != DialogSeam::Yes)
        return false;
    TransactionGuard guarda(m_conexao);
    for (const Bloco& b : m_blocos)
        if (existe(b.pacote) && !m_store.xmlDbDelete(caminho(b.pacote)))
            throw DataSetError(
                QStringLiteral("Não foi possível excluir %1.").arg(PacotesDemonstrativos::nomeArquivo(b.pacote)));
    guarda.commit();
    for (const Bloco& b : m_blocos)
        b.cds->close();
    return true;
}

void QuadroPrevidencia::excluiPagamentoAtual()
{
    ClientDataSet& d2 = *m_pagamentos;
    if (!d2.isActive())
        return;
    if (!d2.isEmpty())
        d2.deleteRecord();
    {
        SemFiltro todos(d2);
        m_store.saveXmlDbVazio(d2, caminho(blocoDe(d2).pacote));
    }
    recarregaBloco(blocoDe(d2));
}

bool QuadroPrevidencia::excluiParcelamentoAtual()
{
    ClientDataSet& d = *m_parcelamentos;
    ClientDataSet& d2 = *m_pagamentos;
    if (!carregado() || d.isEmpty())
        return false;
    if (perguntaMensagem(QStringLiteral("Deseja realmente excluir este Parcelamento de Dívida e suas Discriminações "
                                        "de Pagamentos?"),
                         TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No,
                         DialogSeam::Yes) != DialogSeam::Yes)
        return false;
    d.checkBrowseMode();
    d2.checkBrowseMode();
    const QVariant id = d.field(kId).value();

    // The blocks as they will be, built aside: the screen's blocks change only once both are stored.
    ClientDataSet restantes;
    restantes.copyFrom(d);
    if (restantes.locate(kId, id))
        restantes.deleteRecord();
    ClientDataSet pagos;
    pagos.copyFrom(d2);
    const DataField& idBlocoD = pagos.field(kIdBlocoD);
    pagos.first();
    while (!pagos.eof()) {
        if (!idBlocoD.isNull() && idBlocoD.value() == id)
            pagos.deleteRecord();
        else
            pagos.next();
    }

    TransactionGuard guarda(m_conexao);
    m_store.saveXmlDbVazio(pagos, caminho(blocoDe(d2).pacote));
    m_store.saveXmlDbVazio(restantes, caminho(blocoDe(d).pacote));
    guarda.commit();
    recarregaBloco(blocoDe(d));
    recarregaBloco(blocoDe(d2));
    return true;
}

QVariant QuadroPrevidencia::valorDigitado(QObject* controle, const QString& tipo, const DataField& campo)
{
    const QString texto = comandoTela(tipo, kPegaTexto, controle).toString().trimmed();
    if (tipo == kDate && (texto.isEmpty() || texto == QLatin1String("/  /")))
        return {};
    return DataField::convert(texto, campo.dataType(), campo.size(), 0, campo.fieldName());
}

void QuadroPrevidencia::limpa(QObject* controle, const QString& tipo)
{
    comandoTela(tipo, kLimpar, controle);
}

void QuadroPrevidencia::incluirParcelamento()
{
    ClientDataSet& d = *m_parcelamentos;
    if (!carregado()) {
        mostraMensagem(QStringLiteral("Não há Registros para Alterar!"), TipoMensagem::Informacao);
        return;
    }
    const Controles c = controles();
    const QString codigo = comandoTela(kEdit, kPegaTexto, c.edId).toString().trimmed();
    const QVariant id = codigo.isEmpty() ? QVariant() : valorDigitado(c.edId, kEdit, d.field(kId));
    if (!id.isValid() || id.toLongLong() == 0) {
        mostraMensagem(QStringLiteral("Digite um código único para o registro"), TipoMensagem::Informacao);
        return;
    }
    const DataField& campoId = d.field(kId);
    for (int i = 1; i <= d.recordCount(); ++i) {
        const QVariant existente = d.valueAt(i, campoId);
        if (existente.isValid() && !existente.isNull() && existente.toLongLong() == id.toLongLong()) {
            mostraMensagem(QStringLiteral("Código já existe! Digite um código único para o registro"),
                           TipoMensagem::Informacao);
            return;
        }
    }

    acrescenta(d, kId, id,
               {{"TERMO", c.edTermo, kEdit},
                {"DATATERMO", c.edDataTermo, kDate},
                {"CONTR_ENTE", c.edContr, kEdit},
                {"ACRESCIMOS", c.edAcrescimos, kEdit},
                {"TOTAL_PARCELAS", c.edTotalParc, kEdit},
                {"INDICE", c.edIndice, kEdit},
                {"ORIGEM_DIVIDA", c.edOrigem, kEdit},
                {"CONTR_SEGURADOS", c.edContrSeg, kEdit},
                {"TOTAL_CONFESSADO", c.edConfessado, kEdit},
                {"VENC_PARCELA", c.edDataVenc, kDate}});
    limpa(c.edId, kEdit);
}

void QuadroPrevidencia::incluirPagamento()
{
    ClientDataSet& d2 = *m_pagamentos;
    if (!carregado()) {
        mostraMensagem(QStringLiteral("Não há Registros para Alterar!"), TipoMensagem::Informacao);
        return;
    }
    const Controles c = controles();
    const QString codigo = comandoTela(kLabel, kPegaTexto, c.lblCod).toString().trimmed();
    bool numero = false;
    const qint64 id = codigo.toLongLong(&numero);
    if (!numero || id == 0) {
        mostraMensagem(QStringLiteral("Selecione o registro de parcelamento no grid acima."), TipoMensagem::Informacao);
        return;
    }

    acrescenta(d2, kIdBlocoD, id,
               {{"PARCELA", c.edParcela, kEdit},
                {"DATAREPASSE", c.edDataRepasse, kDate},
                {"VALOR", c.edValor, kEdit},
                {"SALDO", c.edSaldo, kEdit}});
}

void QuadroPrevidencia::acrescenta(ClientDataSet& cds, const QString& chave, const QVariant& valorChave,
                                   const QVector<Entrada>& entradas)
{
    // Everything converts before anything is appended.
    QVector<QVariant> valores;
    for (const Entrada& e : entradas)
        valores << valorDigitado(e.controle, e.tipo, cds.field(QLatin1String(e.campo)));
    cds.append();
    try {
        cds.field(chave).setValue(valorChave);
        for (int i = 0; i < valores.size(); ++i)
            if (valores.at(i).isValid())
                cds.field(QLatin1String(entradas.at(i).campo)).setValue(valores.at(i));
        cds.post();
    } catch (...) {
        cds.cancel();
        throw;
    }
    {
        SemFiltro todos(cds);
        m_store.saveXmlDb(cds, caminho(blocoDe(cds).pacote));
    }
    recarregaBloco(blocoDe(cds));
    for (const Entrada& e : entradas)
        limpa(e.controle, e.tipo);
}

void QuadroPrevidencia::filtraPagamentos(qint64 id)
{
    m_idFiltro = id;
    m_pagamentos->setFilter([id](const ClientDataSet& cds) {
        const DataField& f = cds.field(kIdBlocoD);
        return !f.isNull() && f.asInteger() == id;
    });
    m_pagamentos->setFiltered(true);
    m_pagamentosFiltrados = true;
}

void QuadroPrevidencia::cdsBlocoDAfterScroll()
{
    const ClientDataSet& d = *m_parcelamentos;
    if (!d.isActive() || d.isEmpty() || d.state() == ClientDataSet::State::Insert)
        return;
    const DataField* id = d.findField(kId);
    if (!id || id->isNull())
        return;
    const qint64 valor = id->asInteger();
    if (m_pagamentosFiltrados && valor == m_idFiltro && m_pagamentos->isFiltered())
        return;
    filtraPagamentos(valor);
}

void QuadroPrevidencia::imprimir()
{
    carregarXml();
    montaRelatorio();
    imprimeRelatorio(m_relatorio);
}

// ---- Report -----------------------------------------------------------------------------------------

namespace {

// The amount columns of a monthly block, after the month.
const double kLarguraMes = 34;
const double kLarguraValor = 34;
const double kLarguraData = 30;

ReportColumn data(const QString& campo, double largura)
{
    ReportColumn c = RelatorioDemonstrativo::texto(campo, largura, false);
    c.align = ReportAlign::Center;
    return c;
}

void tituloBloco(ReportBand& faixa, const QString& bloco, const QString& titulo, double largura)
{
    faixa.height = 10;
    faixa.addLabel(QStringLiteral("Bloco") + bloco, QRectF(0, 1, largura, 4), bloco, fonte(8, true));
    faixa.addLabel(QStringLiteral("Titulo") + bloco, QRectF(0, 5, largura, 4), titulo, fonte(8, true));
}

Decimal somaTabela(const ReportTable& tabela, const QString& campo)
{
    Decimal total;
    for (int i = 0; i < tabela.rowCount(); ++i) {
        const QVariant v = tabela.value(i, campo);
        if (v.isValid() && !v.isNull())
            total = total + Money::toDecimal(v.toDouble(), 4);
    }
    return total;
}

} // namespace

double QuadroPrevidencia::larguraTabelas()
{
    return kLarguraMes + 5 * kLarguraValor + 2 * kLarguraData;
}

void QuadroPrevidencia::montaRelatorio()
{
    m_relatorio = Report(QStringLiteral("Relatorio"));
    Report& r = m_relatorio;
    r.title = tituloRelatorio();
    r.orientation = QPageLayout::Landscape;
    const double w = r.printableWidthMm();

    r.pageHeader.height = 10;
    r.pageHeader.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 0, w, 9), r.title, fonte(8, true), ReportAlign::Center);

    r.titleBand.height = 10;
    r.titleBand.addLabel(QStringLiteral("lblMunicipio"), QRectF(0, 0, 25, 4), QStringLiteral("Município de:"),
                         fonte(8, true));
    r.titleBand.addLabel(QStringLiteral("ppMunicipio"), QRectF(25, 0, w - 25, 4),
                         RelatorioDemonstrativo::nomeEntidade(m_conexao), fonte(8));
    r.titleBand.addLabel(QStringLiteral("lblExercicio"), QRectF(0, 5, 25, 4), QStringLiteral("Exercício de:"),
                         fonte(8, true));
    r.titleBand.addLabel(QStringLiteral("ppExercicio"), QRectF(25, 5, 40, 4),
                         RelatorioDemonstrativo::exercicio(m_conexao), fonte(8));

    r.pageFooter.height = 5;
    r.pageFooter.add(ReportElement::PrintDate, QStringLiteral("ppData"), QRectF(0, 1, w / 2, 3.5));
    r.pageFooter.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w / 2, 1, w / 2, 3.5)).align =
        ReportAlign::Right;

    montaBlocos(r);
}

void QuadroPrevidencia::secaoMensal(Report& r, const QString& bloco, const QString& titulo, ClientDataSet& cds,
                                    const QString& segundoValor)
{
    using RelatorioDemonstrativo::valor;
    ReportSection& s = r.addSection(bloco);
    tituloBloco(s.title, bloco, titulo, r.printableWidthMm());
    s.heads = {
        {QStringLiteral("hMes"), 0, 0, 1, 2, QStringLiteral("COMPETÊNCIA")},
        {QStringLiteral("hBase"), 0, 1, 1, 1, QStringLiteral("BASE DE CÁLCULO")},
        {QStringLiteral("hValor"), 1, 1, 1, 1, QStringLiteral("VALOR")},
        {QStringLiteral("hSegundo"), 0, 2, 1, 2, segundoValor},
        {QStringLiteral("hContabilizada"), 0, 3, 1, 2, QStringLiteral("CONTABILIZADA")},
        {QStringLiteral("hBenef"), 0, 4, 1, 2, QStringLiteral("BENEFÍCIOS PAGOS\nDIRETAMENTE")},
        {QStringLiteral("hRecolhida"), 0, 5, 1, 2, QStringLiteral("RECOLHIDA")},
        {QStringLiteral("hVencimento"), 0, 6, 1, 2, QStringLiteral("DATA DO\nVENCIMENTO")},
        {QStringLiteral("hRepasse"), 0, 7, 1, 2, QStringLiteral("DATA DO\nREPASSE")},
    };
    const QStringList valores = {QStringLiteral("VALOR"), segundoValor, QStringLiteral("CONTABILIZADA"),
                                 QStringLiteral("BENEF"), QStringLiteral("RECOLHIDA")};
    s.columns.push_back(RelatorioDemonstrativo::texto(QStringLiteral("MES"), kLarguraMes, false));
    for (const QString& campo : valores)
        s.columns.push_back(valor(campo, kLarguraValor));
    s.columns.push_back(data(QStringLiteral("DATAVENC"), kLarguraData));
    s.columns.push_back(data(QStringLiteral("DATAREPASSE"), kLarguraData));
    s.rows = RelatorioDemonstrativo::linhas(cds);

    s.summary.height = 5;
    s.summary.addLabel(QStringLiteral("Total") + bloco, QRectF(0, 0.5, kLarguraMes, 4), QStringLiteral("TOTAL"),
                       fonte(7, true));
    double x = kLarguraMes;
    for (const QString& campo : valores) {
        RelatorioDemonstrativo::rotuloSoma(s.summary, QStringLiteral("Soma") + campo + bloco,
                                           QRectF(x, 0.5, kLarguraValor - 1, 4), cds, campo);
        x += kLarguraValor;
    }
}

void QuadroPrevidencia::secoesParcelamentos(Report& r, const QString& bloco, const QString& titulo)
{
    using RelatorioDemonstrativo::valor;
    const double w = r.printableWidthMm();
    ReportSection& cabecalho = r.addSection(bloco);
    tituloBloco(cabecalho.title, bloco, titulo, w);

    ClientDataSet& d = *m_parcelamentos;
    ClientDataSet& d2 = *m_pagamentos;
    if (!d.isActive() || !d2.isActive())
        return;
    SemFiltro todos(d2);
    const DataField& idBlocoD = d2.field(kIdBlocoD);
    const QStringList camposPagamento = {QStringLiteral("PARCELA"), QStringLiteral("VALOR"), QStringLiteral("SALDO"),
                                         QStringLiteral("DATAREPASSE")};
    for (int i = 1; i <= d.recordCount(); ++i) {
        const auto campo = [&](const char* nome) { return d.valueAt(i, d.field(QLatin1String(nome))); };
        const QVariant id = campo("ID");
        const QString n = QString::number(i);
        ReportSection& s = r.addSection(QStringLiteral("Parcelamento") + n);

        // The agreement's data: two columns of caption and value.
        ReportBand& f = s.title;
        const auto linha = [&](int coluna, int linhaN, const QString& nome, const QString& rotulo,
                               const QString& texto) {
            const double x = coluna == 0 ? 0 : w / 2;
            const double y = 1 + linhaN * 4.5;
            f.addLabel(QStringLiteral("lbl") + nome + n, QRectF(x, y, 52, 4), rotulo, fonte(7, true));
            f.addLabel(nome + n, QRectF(x + 52, y, w / 2 - 54, 4), texto, fonte(7));
        };
        const auto quantiaDe = [&](const char* nome) { return quantia(campo(nome)); };
        linha(0, 0, QStringLiteral("Termo"), QStringLiteral("Termo de Parcelamento Nº"), campo("TERMO").toString());
        linha(0, 1, QStringLiteral("ContrEnte"), QStringLiteral("Contribuições do ente:R$"), quantiaDe("CONTR_ENTE"));
        linha(1, 1, QStringLiteral("ContrSegurados"), QStringLiteral("Contribuições dos segurados:R$"),
              quantiaDe("CONTR_SEGURADOS"));
        linha(0, 2, QStringLiteral("Acrescimos"), QStringLiteral("Acréscimos legais:R$"), quantiaDe("ACRESCIMOS"));
        linha(1, 2, QStringLiteral("TotalConfessado"), QStringLiteral("Total confessado:R$"),
              quantiaDe("TOTAL_CONFESSADO"));
        linha(0, 3, QStringLiteral("TotalParcelas"), QStringLiteral("Número total deparcelas:"),
              campo("TOTAL_PARCELAS").toString());
        linha(1, 3, QStringLiteral("VencParcela"), QStringLiteral("Data de vencimento de cada parcela:"),
              dataBr(campo("VENC_PARCELA")));
        linha(0, 4, QStringLiteral("Indice"), QStringLiteral("Índice de atualização legal:"), quantiaDe("INDICE"));
        linha(1, 4, QStringLiteral("OrigemDivida"), QStringLiteral("Origem da dívida:"),
              campo("ORIGEM_DIVIDA").toString());
        f.addLabel(QStringLiteral("lblPagamentos") + n, QRectF(0, 24, w, 4),
                   QStringLiteral("Discriminação dos Pagamentos"), fonte(7, true));
        f.height = 29;

        s.heads = {
            {QStringLiteral("hParcela"), 0, 0, 1, 1, QStringLiteral("NÚMERO DE ORDEM DA PARCELA")},
            {QStringLiteral("hValorParcela"), 0, 1, 1, 1, QStringLiteral("VALOR DA PARCELA")},
            {QStringLiteral("hSaldo"), 0, 2, 1, 1, QStringLiteral("SALDO DA DÍVIDA")},
            {QStringLiteral("hRepasse"), 0, 3, 1, 1, QStringLiteral("DATA DO REPASSE")},
        };
        // As wide as the monthly tables, the order number and the date at 50 and 40 parts in 180, the
        // amounts at 45.
        const double parte = larguraTabelas() / 180;
        ReportColumn parcela = RelatorioDemonstrativo::texto(QStringLiteral("PARCELA"), 50 * parte, false);
        parcela.align = ReportAlign::Center;
        s.columns = {parcela, valor(QStringLiteral("VALOR"), 45 * parte), valor(QStringLiteral("SALDO"), 45 * parte),
                     data(QStringLiteral("DATAREPASSE"), 40 * parte)};
        auto pagamentos = std::make_shared<ReportTable>(camposPagamento);
        for (int j = 1; j <= d2.recordCount(); ++j) {
            const QVariant dono = d2.valueAt(j, idBlocoD);
            if (!id.isValid() || id.isNull() || !dono.isValid() || dono.isNull() ||
                dono.toLongLong() != id.toLongLong())
                continue;
            QVariantList linhaPagamento;
            for (const QString& c : camposPagamento) {
                const QVariant v = d2.valueAt(j, d2.field(c));
                linhaPagamento << (c == QLatin1String("DATAREPASSE") ? QVariant(dataBr(v)) : v);
            }
            pagamentos->append(linhaPagamento);
        }
        s.rows = pagamentos;

        s.summary.height = 5;
        s.summary.addLabel(QStringLiteral("TotalPagamentos") + n, QRectF(0, 0.5, 50 * parte, 4),
                           QStringLiteral("TOTAL"), fonte(7, true));
        s.summary.addLabel(QStringLiteral("SomaValor") + n, QRectF(50 * parte, 0.5, 45 * parte - 1, 4),
                           quantia(QVariant::fromValue(somaTabela(*pagamentos, QStringLiteral("VALOR")))),
                           fonte(7, true), ReportAlign::Right);
        s.summary.addLabel(QStringLiteral("SomaSaldo") + n, QRectF(95 * parte, 0.5, 45 * parte - 1, 4),
                           quantia(QVariant::fromValue(somaTabela(*pagamentos, QStringLiteral("SALDO")))),
                           fonte(7, true), ReportAlign::Right);
    }
}
