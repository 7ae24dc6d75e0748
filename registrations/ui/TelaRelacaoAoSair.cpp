/*
 * Builds a one-tab screen around a relation grid and has the data module write its changes once
 * per showing. Showing the screen clears the written flag, and both ways out, button and window,
 * go through sair(), which calls the module only while that flag is clear.
 */
#include "registrations/ui/TelaRelacaoAoSair.h"

#include "registrations/RelacaoAoSair.h"
#include "registrations/ui/GradeRelacao.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TelaRelacaoAoSair::TelaRelacaoAoSair(const QString& nome, const QString& titulo, const QString& tituloAba,
                                     std::unique_ptr<RelacaoAoSair> modulo, const QVector<DbGridColumn>& colunas,
                                     QWidget* parent)
    : TelaRelacao(nome, titulo, QSize(720, 520), QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"), parent),
      m_dm(std::move(modulo))
{
    RelacaoAoSair& dm = *m_dm;
    auto* abas = new QTabWidget(this);
    m_pagina = new QWidget;
    auto* coluna = new QVBoxLayout(m_pagina);
    m_dbg = grade(QStringLiteral("DBG"), dm.campoJuv(), colunas, m_pagina);
    m_dbg->setDataSet(&dm.cdsRestos());
    coluna->addWidget(m_dbg, 1);
    abas->addTab(m_pagina, tituloAba);
    corpo()->addWidget(abas);

    menuLimpar(
        m_dbg, QStringLiteral("LimparCampo1"), [&dm] { dm.limparCampoAtual(); }, [&dm] { dm.limparTodosCampos(); });
    connect(m_btnSair, &QPushButton::clicked, this, [this] {
        sair();
        done(QDialog::Rejected);
    });
}

TelaRelacaoAoSair::~TelaRelacaoAoSair() = default;

void TelaRelacaoAoSair::formShow()
{
    // Cleared at each showing, so a screen that is opened again also writes again when it is left.
    m_gravado = false;
    m_dm->show();
}

void TelaRelacaoAoSair::sair()
{
    // Written once: the refusals are explained and the screen closes all the same.
    if (m_gravado)
        return;
    // Set before gravar() runs, so a second request to leave within the same showing returns early
    // instead of writing twice.
    m_gravado = true;
    m_dm->gravar();
}

bool TelaRelacaoAoSair::podeFecharJanela()
{
    sair();
    return true;
}
