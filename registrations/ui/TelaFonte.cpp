/*
 * Shows two relation grids, source groups above and source codes below, each with a guidance text
 * and a link label at its side. Both grids read from one data module, which also loads on show and
 * decides about closing. The constructor makes the grids first, attaches their datasets and then
 * moves them into the panels of a splitter.
 */
#include "registrations/ui/TelaFonte.h"

#include "registrations/Fonte.h"
#include "registrations/ui/GradeRelacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// A panel with the grid on the left and the guidance with its link on the right.
QWidget* painel(const QString& nome, GradeRelacao* grade, QWidget* memo, QLabel* rotulo, QWidget* parent)
{
    auto* p = new QWidget(parent);
    p->setObjectName(nome);
    auto* linha = new QHBoxLayout(p);
    linha->setContentsMargins(0, 0, 0, 0);
    // The grid, the text and the label arrive with another parent; from here on the panel owns
    // them and deletes them with itself.
    grade->setParent(p);
    // Weights 3 and 2 give the grid about 60 percent of the width.
    linha->addWidget(grade, 3);
    auto* lado = new QVBoxLayout;
    memo->setParent(p);
    rotulo->setParent(p);
    // The text takes the spare height, so the link label stays at the bottom.
    lado->addWidget(memo, 1);
    lado->addWidget(rotulo);
    linha->addLayout(lado, 2);
    return p;
}

} // namespace

TelaFonte::TelaFonte(SqlConnection& conexao, QWidget* parent)
    : TelaRelacao(QStringLiteral("frmfonte"),
                  QStringLiteral("  Relacionamento das Fontes de Recustos do JUV - YK - QULT"), QSize(900, 600),
                  QStringLiteral("Fechar"), QStringLiteral("Fecha&r"), parent),
      m_dmFonte(std::make_unique<Fonte>(conexao))
{
    m_gridFonGrupo = grade(QStringLiteral("gridfongrupo"), QStringLiteral("FONGRUPOJUV"),
                           {{QStringLiteral("FONGRUPOJUV"), QStringLiteral("Fte Grupo JUV"), 90, false},
                            {QStringLiteral("FONGRUPO"), QStringLiteral("Fte Grupo"), 70, true},
                            {QStringLiteral("FONGRUPODESC"), QStringLiteral("Descrição"), 300, true}},
                           this);
    m_gridFonCodigo = grade(QStringLiteral("gridfoncodigo"), QStringLiteral("FONCODIGOJUV"),
                            {{QStringLiteral("FONCODIGOJUV"), QStringLiteral("Fte Cod. JUV"), 90, false},
                             {QStringLiteral("FONCODIGO"), QStringLiteral("Fte Código"), 70, true},
                             {QStringLiteral("FONCODIGODESC"), QStringLiteral(" Descrição"), 300, true}},
                            this);
    // Both datasets belong to the same module, so a single show or close call covers the two
    // grids.
    m_gridFonGrupo->setDataSet(&m_dmFonte->cdsFonGrupo());
    m_gridFonCodigo->setDataSet(&m_dmFonte->cdsFonCodigo());

    auto* divisor = new QSplitter(Qt::Vertical, this);
    // The text and label are made with the screen as parent, then handed to painel, which moves
    // them into the new panel inside the splitter.
    divisor->addWidget(painel(
        QStringLiteral("PnGrupo"), m_gridFonGrupo, memo(QStringLiteral("memofongrupo"), Fonte::textoMemoGrupo(), this),
        rotuloLayout(QStringLiteral("Label1"), QStringLiteral("Orientação conforme QULT, ver página 5"),
                     Relacao::kLayoutDespesa, this),
        divisor));
    divisor->addWidget(
        painel(QStringLiteral("PnCodigo"), m_gridFonCodigo,
               memo(QStringLiteral("memofoncodigo"), Fonte::textoMemoCodigo(), this),
               rotuloLayout(QStringLiteral("Label2"), QStringLiteral("Orientação conforme QULT, ver página 6"),
                            Relacao::kLayoutDespesa, this),
               divisor));
    // The indexes follow the addWidget calls: 0 is the group panel and 1 the code panel, whose
    // weight of 3 against 1 favours it when the height is shared out.
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 3);
    corpo()->addWidget(divisor);

    connect(m_btnSair, &QPushButton::clicked, this, [this] {
        // The screen stays open when the module answers false.
        if (m_dmFonte->fechar())
            done(QDialog::Rejected);
    });
}

// Kept out of the header, where Fonte is only declared, because unique_ptr must see the full type
// to delete it.
TelaFonte::~TelaFonte() = default;

void TelaFonte::formShow()
{
    m_dmFonte->show();
}

bool TelaFonte::podeFecharJanela()
{
    // Asks the same question as the exit button, so both ways of leaving follow one rule.
    return m_dmFonte->fechar();
}
