/*
 * Builds a modal editing form over one dataset, which the module m_dm holds. The grid's amount
 * columns are generated from the kValores table, and the grid edits the dataset directly. The
 * module also receives pointers to the buttons, so it can act on them itself. The insert, edit,
 * confirm and cancel buttons first switch the form's mode and then call the module. Showing the
 * form puts it in consultation mode before the module's show runs.
 */
#include "statements/ui/TelaAnexo19_012_2016.h"

#include "app/ui/ModoFormulario.h"
#include "platform/ui/DbGrid.h"
#include "statements/ui/FormatosGrade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The amounts in the packet's order with their column titles.
const char* const kValores[][2] = {
    {"SaldoInicialExercAnt", "Saldo Inicial Exercício Anterior"},
    {"AjustesExercAntAnt", "Ajustes Exercícios Anteriores Anterior"},
    {"AumentoCapitalAnt", "Aumento Capital Anterior"},
    {"ResgateAcoesAnt", "Resgate Ações Anterior"},
    {"JurosCapitalProprioAnt", "Juros Capital Proprio Anterior"},
    {"ResultadoExercAnt", "Resultado Exercício Anterior"},
    {"AjustesAvaliacaoPatAnt", "Ajustes Avaliacão Patrimonial Anterior"},
    {"ConstituicaoReservasAnt", "Constituição Reservas Anterior"},
    {"DividendosDistribuirAnt", "Dividendos Distribuir Anterior"},
    {"AjustesExercAntAtual", "Ajustes Exercícios Anteriores no Atual"},
    {"AumentoCapitalAtual", "Aumento Capital Atual"},
    {"ResgateAcoesAtual", "Resgate Ações Atual"},
    {"JurosCapitalProprioAtual", "Juros Capital Proprio Atual"},
    {"ResultadoExercAtual", "Resultado Exercício Atual"},
    {"AjustesAvaliacaoPatAtual", "Ajustes Avaliação Patrimonial Atual"},
    {"ConstituicaoReservasAtual", "Constituição Reservas Atual"},
    {"DividendosDistribuirAtual", "Dividendos Distribuir Atual"},
};

} // namespace

TelaAnexo19_012_2016::TelaAnexo19_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados,
                                           QWidget* parent)
    : QDialog(parent), m_dm(conexao, store, pastaDados)
{
    setObjectName(QStringLiteral("FrmAnexo19_012_2016"));
    setWindowTitle(QStringLiteral("JUV - YK"));
    resize(980, 420);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo =
        new QLabel(QStringLiteral("Digitação do Anexo 19 - Demonstrativo das Mutações do Patrimônio Líquido"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    titulo->setFont(fonte);
    raiz->addWidget(titulo);

    // Auto-default is turned off because a QDialog otherwise presses such a button on Enter, which
    // could fire an action while an amount is being typed.
    const auto botao = [this](const char* nome, const QString& texto, QBoxLayout* linha) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        linha->addWidget(b);
        return b;
    };
    auto* topo = new QHBoxLayout;
    m_btnEditar = botao("btnEditar", QStringLiteral("Alterar"), topo);
    m_btnExcluir = botao("BtnExcluir", QStringLiteral("Excluir"), topo);
    m_btnImp = botao("BtnImp", QStringLiteral("Imprimir"), topo);
    m_btnIncluir = botao("BtnIncluir", QStringLiteral("Incluir"), topo);
    m_btnIncluir->setProperty("Tag", 1);
    m_btnIncluir->setEnabled(false);
    topo->addStretch();
    raiz->addLayout(topo);

    QVector<DbGridColumn> colunas;
    // CAMPO belongs to the column list but is hidden. The fourth value, true, makes a column
    // read-only; the amount columns below leave it out and stay editable.
    DbGridColumn campo{QStringLiteral("CAMPO"), QStringLiteral("CAMPO"), 100, true};
    campo.visible = false;
    colunas << campo << DbGridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 256, true};
    // Each table row gives one column: the pair "ResgateAcoesAnt" and "Resgate Ações Anterior"
    // becomes a field name and its title, 150 wide. The titles must go through fromUtf8, since
    // fromLatin1 would garble their accents.
    for (const auto& v : kValores) {
        DbGridColumn c{QString::fromLatin1(v[0]), QString::fromUtf8(v[1]), 150};
        // With this format 1234.5 shows as 1.234,50 and its negative as -1.234,50.
        c.displayFormat = QString::fromLatin1(kFormatoValor);
        colunas << c;
    }
    m_gridA = new DbGrid(this);
    m_gridA->setObjectName(QStringLiteral("GridA"));
    m_gridA->setProperty("Tag", 2);
    m_gridA->setOptions(DbGrid::editingOptions());
    m_gridA->setColumns(colunas);
    m_gridA->setDataSet(&m_dm.m_cdsBlocoA);
    raiz->addWidget(m_gridA, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    m_btnOk = botao("btnok", QStringLiteral("Confirmar"), rodape);
    m_btnCancel = botao("BTNCANCEL", QStringLiteral("Cancelar"), rodape);
    m_btnFechar = botao("BtnFechar", QStringLiteral("Fechar"), rodape);
    m_btnOk->setEnabled(false);
    m_btnCancel->setEnabled(false);
    raiz->addLayout(rodape);

    // The values are matched by position, so two buttons swapped here would still compile and
    // leave the module acting on the wrong one.
    m_dm.m_tela = {m_btnIncluir, m_btnEditar, m_btnExcluir, m_btnImp, m_btnFechar, m_btnOk, nullptr};

    // The mode changes before the module is called, so whatever the module then does to its
    // buttons comes last and stands.
    connect(m_btnIncluir, &QPushButton::clicked, this, [this] {
        modoEdicao(this);
        m_dm.inserir();
    });
    connect(m_btnEditar, &QPushButton::clicked, this, [this] {
        modoEdicao(this);
        m_dm.editar();
    });
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        modoConsulta(this);
        m_dm.gravar();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        modoConsulta(this);
        m_dm.cancelar();
    });
    connect(m_btnExcluir, &QPushButton::clicked, this, [this] { m_dm.excluir(); });
    // The statement has no printed form.
    connect(m_btnImp, &QPushButton::clicked, this, [] {});
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TelaAnexo19_012_2016::~TelaAnexo19_012_2016()
{
    // m_dm is destroyed right after this body, while the grid, a child widget, lives until the
    // base class destructor. Detaching it keeps the grid from holding a pointer to a dataset that
    // is gone.
    m_gridA->setDataSet(nullptr);
}

void TelaAnexo19_012_2016::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, as when a minimised window is restored.
    // Passing them on would put the form back in consultation mode in the middle of an edit.
    if (event->spontaneous())
        return;
    modoConsulta(this);
    m_dm.show();
}
