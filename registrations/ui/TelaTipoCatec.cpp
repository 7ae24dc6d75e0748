/*
 * Lays out three tabs that relate local codes to the court's codes and wires them to one TipoCatec
 * module, which holds the datasets and does the work. The constructor creates the grids, buttons
 * and guidance first, lets aba() assemble each page from them, then hands the buttons to the
 * module and connects the signals. After that the screen only forwards: showing it, changing tab,
 * running an automatic relation and leaving all end in a call on the module. Its answer to
 * fechar() decides whether the screen may close.
 */
#include "registrations/ui/TelaTipoCatec.h"

#include "registrations/TipoCatec.h"
#include "registrations/ui/GradeRelacao.h"
#include "registrations/ui/TelaCadastro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Puts one code on each line below a heading, with a tab between code and description, so the two
// read as columns. An empty list still gives the heading line.
QString textoMemo(const QVector<TipoCatec::Codigo>& codigos)
{
    QStringList linhas = {QStringLiteral("Codigo JUV\tDescrição")};
    for (const TipoCatec::Codigo& c : codigos)
        linhas << c.codigo + QLatin1Char('\t') + c.descricao;
    return linhas.join(QLatin1Char('\n'));
}

// A tab: the automatic relation's button and the layout link on top, the grid on the left and the
// guidance on the right.
QWidget* aba(const QString& nome, QPushButton* automatico, QLabel* rotulo, QWidget* grade, QWidget* lado)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(nome);
    auto* coluna = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    // The button and the label arrive with the screen as parent; from here on the page owns them
    // and deletes them with itself.
    automatico->setParent(pagina);
    rotulo->setParent(pagina);
    topo->addWidget(automatico);
    topo->addStretch();
    topo->addWidget(rotulo);
    coluna->addLayout(topo);
    auto* linha = new QHBoxLayout;
    grade->setParent(pagina);
    lado->setParent(pagina);
    // Stretch factors 3 and 2 share the width: of 1000 pixels the grid gets about 600 and the
    // guidance about 400, as far as their size limits allow.
    linha->addWidget(grade, 3);
    linha->addWidget(lado, 2);
    // With stretch 1 against the top row's 0, this row takes the height that is left over.
    coluna->addLayout(linha, 1);
    return pagina;
}

} // namespace

TelaTipoCatec::TelaTipoCatec(SqlConnection& conexao, QWidget* parent)
    : TelaRelacao(QStringLiteral("FrmTipoCatec"), QStringLiteral("  RELACIONAMENTO DE DESPESAS BRUX X JUV"),
                  QSize(1000, 620), QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"), parent),
      m_dmTipoCatec(std::make_unique<TipoCatec>(conexao))
{
    // The lambdas below capture this reference. It names the object on the heap, so it holds for
    // as long as m_dmTipoCatec keeps that same module.
    TipoCatec& dm = *m_dmTipoCatec;
    const QString automatico = QStringLiteral("Fazer Relacionamento Automático");

    // The second argument repeats the field of the first column, the court's code, which is the
    // one column whose flag is false; keep the two in step when a field is renamed.
    GradeRelacao* dbg =
        grade(QStringLiteral("DBG"), QStringLiteral("COD_JUV"),
              {{QStringLiteral("COD_JUV"), QStringLiteral("Despesa JUV "), 100, false, QStringLiteral("9.9.99.99.99")},
               {QStringLiteral("CATEC"), QStringLiteral("Despesa BRUX"), 100, true},
               {QStringLiteral("NOME"), QStringLiteral("Descrição"), 300, true}},
              this);
    dbg->setDataSet(&dm.cdsCatec());
    menuLimpar(
        dbg, QStringLiteral("LimparCampo1"), [&dm] { dm.limparCampoAtual(); }, [&dm] { dm.limparTodosCampos(); });

    auto* pgDespesa = new QTabWidget;
    pgDespesa->setObjectName(QStringLiteral("PgDespesa"));
    auto* gridDespesa = new DbGrid(pgDespesa);
    gridDespesa->setObjectName(QStringLiteral("GridDespesa"));
    gridDespesa->setDataSet(&dm.cdsDespesa());
    pgDespesa->addTab(gridDespesa, QStringLiteral(" Listagem de Despesas"));

    GradeRelacao* gridFuncao = grade(QStringLiteral("GridFuncao"), QStringLiteral("FUNCAO_JUV"),
                                     {{QStringLiteral("FUNCAO_JUV"), QStringLiteral("Função JUV"), 90, false},
                                      {QStringLiteral("FUNCAO"), QStringLiteral("Função"), 70, true},
                                      {QStringLiteral("NOME"), QStringLiteral(" Descrição"), 300, true}},
                                     this);
    gridFuncao->setDataSet(&dm.cdsFuncao());
    GradeRelacao* gridSubFuncao = grade(QStringLiteral("GridSubFuncao"), QStringLiteral("SUBFUNCAO_JUV"),
                                        {{QStringLiteral("SUBFUNCAO_JUV"), QStringLiteral("Subfunção JUV"), 90, false},
                                         {QStringLiteral("SUBFUNCAO"), QStringLiteral("Subfunção"), 70, true},
                                         {QStringLiteral("NOME"), QStringLiteral(" Descrição"), 300, true}},
                                        this);
    gridSubFuncao->setDataSet(&dm.cdsSubFuncao());

    QPushButton* btnDespesa = TelaCadastro::criaBotao(QStringLiteral("btnAutomaticoDespesa"), automatico, this);
    QPushButton* btnFuncao = TelaCadastro::criaBotao(QStringLiteral("btnAutomaticoFuncao"), automatico, this);
    QPushButton* btnSubFuncao = TelaCadastro::criaBotao(QStringLiteral("BtnAutomaticoSubFuncao"), automatico, this);

    // The order of the addTab calls fixes the indices passed to pgGeral(): 0 for the expense
    // natures, 1 for the functions, 2 for the subfunctions.
    m_pgGeral = new QTabWidget(this);
    m_pgGeral->setObjectName(QStringLiteral("PgGeral"));
    m_pgGeral->addTab(
        aba(QStringLiteral("tbcatec"), btnDespesa,
            rotuloLayout(QStringLiteral("Label1"), QStringLiteral("Orientação conforme QULT, ver página 10"),
                         Relacao::kLayoutDespesa, this),
            dbg, pgDespesa),
        QStringLiteral("Natureza da Despesa"));
    m_pgGeral->addTab(
        aba(QStringLiteral("tbfuncao"), btnFuncao,
            rotuloLayout(QStringLiteral("Label2"), QStringLiteral("Orientação conforme QULT, ver página 11"),
                         Relacao::kLayoutAnexo14, this),
            gridFuncao, memo(QStringLiteral("memofuncao"), textoMemo(TipoCatec::funcoes()), this)),
        QStringLiteral("Função"));
    m_pgGeral->addTab(
        aba(QStringLiteral("Tbsubfuncao"), btnSubFuncao,
            rotuloLayout(QStringLiteral("Label3"), QStringLiteral("Orientação conforme QULT, ver página 11 a 13"),
                         Relacao::kLayoutAnexo14, this),
            gridSubFuncao, memo(QStringLiteral("memosubfuncao"), textoMemo(TipoCatec::subFuncoes()), this)),
        QStringLiteral("SubFunção"));
    corpo()->addWidget(m_pgGeral);

    // Same order as the tabs: expense, function, subfunction. The module gets its buttons and the
    // waiting screen before any signal is connected, so no slot can run without them.
    dm.m_tela = {btnDespesa, btnFuncao, btnSubFuncao};
    dm.m_telaAguarde = telaAguarde();
    // Connected only after the tabs exist: QTabWidget emits currentChanged when its first tab is
    // added, and that signal would otherwise reach the module before the screen is shown.
    connect(m_pgGeral, &QTabWidget::currentChanged, this, [&dm](int indice) { dm.pgGeral(indice); });
    connect(btnDespesa, &QPushButton::clicked, this, [&dm] { dm.automaticoDespesa(); });
    connect(btnFuncao, &QPushButton::clicked, this, [&dm] { dm.automaticoFuncao(); });
    connect(btnSubFuncao, &QPushButton::clicked, this, [&dm] { dm.automaticoSubFuncao(); });
    // The screen closes only if fechar() returns true; on false it stays open with its rows.
    connect(m_btnSair, &QPushButton::clicked, this, [this] {
        if (m_dmTipoCatec->fechar())
            done(QDialog::Rejected);
    });
}

// Defaulted here and not in the header, where TipoCatec is only declared: unique_ptr needs the
// complete type to delete it.
TelaTipoCatec::~TelaTipoCatec() = default;

void TelaTipoCatec::formShow()
{
    m_dmTipoCatec->show();
}

bool TelaTipoCatec::podeFecharJanela()
{
    // Closing by the window asks the same question as the button, so neither way out skips
    // fechar().
    return m_dmTipoCatec->fechar();
}
