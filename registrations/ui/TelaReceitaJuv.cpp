/*
 * Builds two tabs, one for revenue classes and one for payment retentions, and wires their
 * controls to ReceitaJuv. The module owns the datasets and does the filtering, sorting, clearing
 * and automatic matching; the screen gives it pointers to the edits and buttons and the hooks of
 * the please-wait window. Construction only assembles and connects, and the module's start waits
 * for the first formShow(). Both ways out ask ReceitaJuv::fechar() first.
 */
#include "registrations/ui/TelaReceitaJuv.h"

#include "registrations/ReceitaJuv.h"
#include "registrations/ui/GradeRelacao.h"
#include "registrations/ui/TelaCadastro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Letters become capitals as they are typed or pasted.
class Maiusculas final : public QValidator
{
public:
    using QValidator::QValidator;
    // QValidator passes the text by reference so that it can be rewritten. No input is refused:
    // "iptu" simply becomes "IPTU", and the edit's textChanged then carries the capitals.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

QLineEdit* edit(const QString& nome, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    return e;
}

} // namespace

TelaReceitaJuv::TelaReceitaJuv(SqlConnection& conexao, QWidget* parent)
    : TelaRelacao(QStringLiteral("frmreceitajuv"),
                  QStringLiteral("  RELACIONAMENTO DE RECEITAS ORÇAMENTÁRIAS E EXTRAS BRUX X JUV"), QSize(1100, 650),
                  QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"), parent),
      m_dmReceitaJuv(std::make_unique<ReceitaJuv>(conexao))
{
    // The lambdas below capture this reference, not the unique_ptr. It stays valid because the
    // module is created once and lives as long as the screen.
    ReceitaJuv& dm = *m_dmReceitaJuv;
    const QString automatico = QStringLiteral("Fazer Relacionamento Automático");

    // Revenue tab.
    auto* receitas = new QWidget;
    receitas->setObjectName(QStringLiteral("tbreceitaor"));
    auto* coluna = new QVBoxLayout(receitas);
    auto* topo = new QGridLayout;
    QLineEdit* recJuv = edit(QStringLiteral("RecJUV"), receitas);
    QLineEdit* recBrux = edit(QStringLiteral("RecBRUX"), receitas);
    QLineEdit* edDesc = edit(QStringLiteral("EdDesc"), receitas);
    edDesc->setValidator(new Maiusculas(edDesc));
    topo->addWidget(new QLabel(QStringLiteral("Receita JUV (ex:111201xx)"), receitas), 0, 0);
    topo->addWidget(recJuv, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Receita BRUX (ex:111201xx)"), receitas), 0, 1);
    topo->addWidget(recBrux, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Descrição Receita BRUX"), receitas), 0, 2);
    topo->addWidget(edDesc, 1, 2);
    QPushButton* btnReceita = TelaCadastro::criaBotao(QStringLiteral("btnAutomaticoReceita"), automatico, receitas);
    topo->addWidget(btnReceita, 1, 3);
    topo->addWidget(rotuloLayout(QStringLiteral("Label1"),
                                 QStringLiteral("Orientação conforme QULT, ver página 11 a 33"),
                                 Relacao::kLayoutReceita, receitas),
                    1, 4);
    // The description column takes the spare width, while the two code edits keep their natural
    // size.
    topo->setColumnStretch(2, 1);
    coluna->addLayout(topo);

    GradeRelacao* dbg = grade(
        QStringLiteral("DBG"), QStringLiteral("COD_JUV"),
        {{QStringLiteral("COD_JUV"), QStringLiteral("Receita JUV"), 130, false, QStringLiteral("9.9.9.9.99.9.9.99")},
         {QStringLiteral("CODRE"), QStringLiteral("Receita BRUX"), 120, true},
         {QStringLiteral("NOMRE"), QStringLiteral(" Descrição"), 280, true}},
        receitas);
    dbg->setDataSet(&dm.cdsRectab());
    // The menu actions belong to the grid, and both act on the module, so the grid itself changes
    // no data.
    menuLimpar(
        dbg, QStringLiteral("LimparaCampo1"), [&dm] { dm.limparCampo(); }, [&dm] { dm.limparTodosCampos(); });
    // value() returns a default column for an index out of range, so ordena() would get an empty
    // field name instead of the access failing.
    dbg->setTitleClickHook([dbg, &dm](int coluna) { dm.ordena(dbg->columns().value(coluna).fieldName); });

    auto* listagem = new QTabWidget(receitas);
    listagem->setObjectName(QStringLiteral("RzPageControl1"));
    // The doubled ampersand shows as a single one, because a lone & in a tab title marks a
    // shortcut key. Titles hold accented letters and go through fromUtf8; the object names are
    // plain ASCII.
    const struct
    {
        const char* grade;
        const char* titulo;
    } abas[] = {{"DBGrid2", "Receitas Correntes && Capital"},
                {"DBGrid3", "Receitas Intraorçamentarias"},
                {"DBGrid4", "Deduções da Receita"}};
    for (const auto& a : abas) {
        auto* g = new DbGrid;
        g->setObjectName(QString::fromLatin1(a.grade));
        // The three grids share one dataset, so they cannot show different rows at the same time.
        // Changing tab tells the module which listing is wanted, through pageControl1() below.
        g->setDataSet(&dm.cdsXmlReceita());
        listagem->addTab(g, QString::fromUtf8(a.titulo));
    }
    auto* linha = new QHBoxLayout;
    linha->addWidget(dbg, 1);
    linha->addWidget(listagem, 1);
    coluna->addLayout(linha, 1);

    // Retention tab.
    auto* retencoes = new QWidget;
    retencoes->setObjectName(QStringLiteral("TbRetPagamento"));
    auto* colunaRet = new QVBoxLayout(retencoes);
    auto* topoRet = new QHBoxLayout;
    QPushButton* btnRetencao = TelaCadastro::criaBotao(QStringLiteral("BtnAutomaticoRetencao"), automatico, retencoes);
    topoRet->addWidget(btnRetencao);
    topoRet->addStretch();
    topoRet->addWidget(rotuloLayout(QStringLiteral("Label2"), QStringLiteral("Orientação conforme QULT, ver página 15"),
                                    Relacao::kLayoutAnexo14, retencoes));
    colunaRet->addLayout(topoRet);
    GradeRelacao* dbGrid1 = grade(QStringLiteral("DBGrid1"), QStringLiteral("SUBTIPO_JUV"),
                                  {{QStringLiteral("SUBTIPO_JUV"), QStringLiteral("Código JUV"), 90, false},
                                   {QStringLiteral("FICHA"), QStringLiteral("Ficha"), 70, true},
                                   {QStringLiteral("NOMRE"), QStringLiteral("Descrição"), 300, true}},
                                  retencoes);
    dbGrid1->setDataSet(&dm.cdsRetencao());
    // The guide has a heading and then one line per code, with a tab between code and description.
    // Codes without a description are left out of the text only; the module's table is untouched.
    QStringList guia = {QStringLiteral("Código\tDescrição")};
    for (const ReceitaJuv::Codigo& c : ReceitaJuv::retencoes())
        if (!c.descricao.isEmpty())
            guia << c.codigo + QLatin1Char('\t') + c.descricao;
    auto* linhaRet = new QHBoxLayout;
    linhaRet->addWidget(dbGrid1, 3);
    linhaRet->addWidget(memo(QStringLiteral("RzMemo3"), guia.join(QLatin1Char('\n')), retencoes), 2);
    colunaRet->addLayout(linhaRet, 1);

    auto* paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("RzPageControl2"));
    paginas->addTab(receitas, QStringLiteral("Receita Orçamentária"));
    paginas->addTab(retencoes, QStringLiteral("Retenção de Pagamento"));
    corpo()->addWidget(paginas);

    // Set before the signals are connected, so that no handler can run while the module still
    // lacks its controls.
    dm.m_tela = {recJuv, edDesc, recBrux, btnRetencao, btnReceita};
    dm.m_telaAguarde = telaAguarde();
    for (QLineEdit* e : {recJuv, recBrux, edDesc})
        connect(e, &QLineEdit::textChanged, this, [&dm] { dm.filtrando(); });
    // Connected only after the tabs are added, since QTabWidget emits currentChanged when it
    // receives its first tab. The module counts these listings from 1: the third tab has index 2
    // and is passed as 3.
    connect(listagem, &QTabWidget::currentChanged, this, [&dm](int indice) { dm.pageControl1(indice + 1); });
    // Here the index goes unchanged: 0 is the revenue tab and 1 the retention tab.
    connect(paginas, &QTabWidget::currentChanged, this, [&dm](int indice) { dm.pageControl2(indice); });
    connect(btnReceita, &QPushButton::clicked, this, [&dm] { dm.automaticoReceita(); });
    connect(btnRetencao, &QPushButton::clicked, this, [&dm] { dm.automaticoRetencao(); });
    // A false answer from fechar() leaves the screen open. done() raises no close event, so
    // fechar() is not run again through podeFecharJanela().
    connect(m_btnSair, &QPushButton::clicked, this, [this] {
        if (m_dmReceitaJuv->fechar())
            done(QDialog::Rejected);
    });
}

TelaReceitaJuv::~TelaReceitaJuv() = default;

bool TelaReceitaJuv::podeFecharJanela()
{
    return m_dmReceitaJuv->fechar();
}

// The base calls this on each show made by the program, but the module may be created only once.
// The flag is set before the call, so a show that happens during dataModuleCreate() does not start
// it again.
void TelaReceitaJuv::formShow()
{
    if (m_criado)
        return;
    m_criado = true;
    m_dmReceitaJuv->dataModuleCreate();
}
