/*
 * Drives the screen and the printed statement of contributions to the entity's own pension scheme,
 * over seven stored packets held in datasets of this class. The constructor hands each packet with
 * its dataset to QuadroPrevidencia, whose inherited methods then load, edit, store and delete them
 * as a set. The screen's actions wrap those methods and afterwards set the buttons through
 * comandoTela. The general data decides whether the statement exists, so show tests that packet
 * before it loads anything. For printing, montaBlocos reads the same datasets and lays out the
 * title band and the blocks A to E.
 */
#include "statements/Quadro08_012_2016.h"

#include "app/TrataErros.h"
#include "statements/RelatorioDemonstrativo.h"

namespace {

const QString kBotao = QStringLiteral("BOTAO");
const QString kHabilitar = QStringLiteral("HABILITAR");

// Type and command joined by a colon, the pairs passed to ComandoTela::executa with each call:
// kBotao with kHabilitar corresponds to "BOTAO:HABILITAR".
const ComandoTela::Pares kPares = {
    QStringLiteral("EDIT:PEGA_TEXTO"), QStringLiteral("EDIT:LIMPAR"),     QStringLiteral("DATE:PEGA_TEXTO"),
    QStringLiteral("DATE:LIMPAR"),     QStringLiteral("BOTAO:HABILITAR"), QStringLiteral("BOTAO:PEGA_ENABLED"),
    QStringLiteral("BOTAO:RENOMEAR"),  QStringLiteral("BOTAO:CLICK"),     QStringLiteral("LABEL:PEGA_TEXTO"),
};

} // namespace

Quadro08_012_2016::Quadro08_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados)
    : QuadroPrevidencia(conexao, store, pastaDados)
{
    // Registered in the body because the datasets are members of this class and do not exist yet
    // while the base constructor runs. The last two arguments name the agreements and their
    // payments again, as the pair the instalment methods work on.
    defineBlocos({{Pacote::Quadro8, &m_cdsPrinc},
                  {Pacote::Quadro8A, &m_cdsBlocoA},
                  {Pacote::Quadro8B, &m_cdsBlocoB},
                  {Pacote::Quadro8C, &m_cdsBlocoC},
                  {Pacote::Quadro8D, &m_cdsBlocoD},
                  {Pacote::Quadro8D2, &m_cdsBlocoD2},
                  {Pacote::Quadro8E, &m_cdsBlocoE}},
                 m_cdsBlocoD, m_cdsBlocoD2);
}

QVariant Quadro08_012_2016::comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                                        const QVariant& valor)
{
    // Stays an invalid QVariant unless executa fills it, so a caller that converts it gets the
    // default, such as false from toBool.
    QVariant retorno;
    ComandoTela::executa(kPares, tipo, comando, retorno, valor, controle);
    return retorno;
}

QuadroPrevidencia::Controles Quadro08_012_2016::controles() const
{
    const Tela& t = m_tela;
    // Matched by position with the fields of Controles. All are QObject pointers, so two swapped
    // entries would still compile and tie a field to the wrong control.
    return {t.edId,      t.edTermo,       t.edDataTermo, t.edContr,      t.edAcrescimos, t.edTotalParc,
            t.edIndice,  t.edOrigem,      t.edContrSeg,  t.edConfessado, t.edDataVenc,   t.lblCod,
            t.edParcela, t.edDataRepasse, t.edValor,     t.edSaldo};
}

void Quadro08_012_2016::show()
{
    // Without the general data it leaves before touching a button or a dataset, so "Incluir" keeps
    // the state it already had.
    if (!existe(Pacote::Quadro8))
        return;
    comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, false);
    recarrega();
}

void Quadro08_012_2016::incluir()
{
    carregarXml();
}

bool Quadro08_012_2016::alterar()
{
    if (!temDados()) {
        mostraMensagem(QStringLiteral("Não há Registros para Alterar!"), TipoMensagem::Informacao);
        return false;
    }
    return editaBlocos();
}

void Quadro08_012_2016::gravar()
{
    // Comes first because it throws on failure; the button command below is then not reached and
    // "Incluir" stays as it was.
    gravaBlocos();
    comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, false);
}

void Quadro08_012_2016::fechar()
{
    cancelaBlocos();
}

void Quadro08_012_2016::excluir()
{
    // A false result leaves all three buttons as they are; they change only once the packets are
    // gone.
    if (!excluiPacotes())
        return;
    comandoTela(kBotao, kHabilitar, m_tela.btnExcluir, false);
    comandoTela(kBotao, kHabilitar, m_tela.btnAlterar, false);
    comandoTela(kBotao, kHabilitar, m_tela.btnIncluir, true);
}

void Quadro08_012_2016::excluirParcelamento()
{
    excluiParcelamentoAtual();
}

void Quadro08_012_2016::excluirPagamento()
{
    excluiPagamentoAtual();
}

QString Quadro08_012_2016::tituloRelatorio() const
{
    return QStringLiteral("QUADRO Nº 08 - DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIÁRIAS AO REGIME "
                          "PRÓPRIO DE PREVIÊNCIA SOCIAL (RPPS)");
}

void Quadro08_012_2016::montaBlocos(Report& r)
{
    using RelatorioDemonstrativo::fonte;
    using RelatorioDemonstrativo::quantia;
    const double w = r.printableWidthMm();

    // The law and the rates, under the entity.
    const bool temGerais = m_cdsPrinc.isActive() && !m_cdsPrinc.isEmpty();
    // Reads a field from row 1 of the general data. With the dataset closed or empty it gives an
    // invalid QVariant, whose text is empty, so the law's number prints blank instead of reading a
    // missing row.
    const auto geral = [&](const char* campo) {
        return temGerais ? m_cdsPrinc.valueAt(1, m_cdsPrinc.field(QLatin1String(campo))) : QVariant();
    };
    // A date as day, month and year, for example 5 March as "05/03" followed by the year; a
    // missing or null date gives an empty text.
    const auto data = [&](const char* campo) {
        const QVariant v = geral(campo);
        return v.isValid() && !v.isNull() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    ReportBand& t = r.titleBand;
    t.addLabel(QStringLiteral("lblLei"), QRectF(0, 11, 82, 4),
               QStringLiteral("Alíquotas de contribuição, previstas na lei municipal nº"), fonte(8, true));
    t.addLabel(QStringLiteral("ppLei"), QRectF(82, 11, 25, 4), geral("LEI").toString(), fonte(8));
    t.addLabel(QStringLiteral("lblDataLei"), QRectF(107, 11, 8, 4), QStringLiteral(", de"), fonte(8, true));
    t.addLabel(QStringLiteral("ppDataLei"), QRectF(115, 11, 25, 4), data("DTLEI"), fonte(8));
    struct Aliquota
    {
        const char* campo;
        const char* rotulo;
    };
    // Each field name is used twice: to read the value through geral and, after "lbl" or "pp", to
    // name the two labels. Renaming an entry therefore also renames its report elements.
    const Aliquota aliquotas[] = {
        {"AL_Ativos", "Alíq. Ativos:"},           {"AL_INATIVOS", "Alíq. Inativos:"},
        {"AL_PENSIONI", "Alíq. Pensionista:"},    {"CONTR_NORMAL", "Contr. Normal:"},
        {"CONTR_ADICIONAL", "Contr. Adicional:"},
    };
    // Each rate takes 48 across: 28 for the caption, 18 for the value and a gap of 2. The five
    // start at 0, 48, 96, 144 and 192, so the last value ends at 238.
    double x = 0;
    for (const Aliquota& a : aliquotas) {
        const QString nome = QString::fromLatin1(a.campo);
        t.addLabel(QStringLiteral("lbl") + nome, QRectF(x, 16, 28, 4), QString::fromUtf8(a.rotulo), fonte(8, true));
        t.addLabel(QStringLiteral("pp") + nome, QRectF(x + 28, 16, 18, 4), quantia(geral(a.campo)), fonte(8));
        x += 48;
    }
    t.addLabel(QStringLiteral("lblDtRepasse"), QRectF(0, 21, 45, 4), QStringLiteral("Dt. Repasse (Previsão Legal):"),
               fonte(8, true));
    t.addLabel(QStringLiteral("ppDtRepasse"), QRectF(45, 21, 25, 4), data("DTREPASSE"), fonte(8));
    // The last row of labels starts at 21 and is 4 high, ending at 25; this leaves 2 below it.
    t.height = 27;

    // Block A carries RETIDA, being withheld from the insured, while B and C carry DEVIDA, being
    // owed by the municipality.
    secaoMensal(r, QStringLiteral("BLOCO - A"),
                QStringLiteral("CONTRIBUIÇÃO DOS SERVIDORES ATIVOS, INATIVOS E DOS PENSIONISTAS (RPPS)"), m_cdsBlocoA,
                QStringLiteral("RETIDA"));
    secaoMensal(r, QStringLiteral("BLOCO - B"), QStringLiteral("CONTRIBUIÇÃO NORMAL DO MUNICÍPIO (RPPS)"), m_cdsBlocoB,
                QStringLiteral("DEVIDA"));
    secaoMensal(r, QStringLiteral("BLOCO - C"),
                QStringLiteral("CONTRIBUIÇÃO DO MUNICÍPIO - COMPROMISSO ESPECIAL (RPPS)"), m_cdsBlocoC,
                QStringLiteral("DEVIDA"));
    // Takes no dataset, unlike the monthly blocks: the agreements and payments are those the
    // constructor gave to defineBlocos.
    secoesParcelamentos(r, QStringLiteral("BLOCO - D"),
                        QStringLiteral("PARCELAMENTO DE DÍVIDA PREVIDENCIÁRIA - DEMONSTRATIVO DE RECOLHIMENTO (RPPS)"));

    // Built by hand because its rows are single transfers, with neither months nor instalments.
    ReportSection& e = r.addSection(QStringLiteral("BLOCO - E"));
    e.title.height = 10;
    e.title.addLabel(QStringLiteral("BlocoE"), QRectF(0, 1, w, 4), QStringLiteral("BLOCO - E"), fonte(8, true));
    e.title.addLabel(QStringLiteral("TituloE"), QRectF(0, 5, w, 4),
                     QStringLiteral("COBERTURA DE INSUFICIÊNCIA FINANCEIRA EVENTUAL (RPPS)"), fonte(8, true));
    // Kept in the same order as the columns below, the amount on the left and the date on the
    // right.
    e.heads = {{QStringLiteral("hValorE"), 0, 0, 1, 1, QStringLiteral("VALOR")},
               {QStringLiteral("hRepasseE"), 0, 1, 1, 1, QStringLiteral("DATA DO REPASSE")}};
    // The amount and the date share the width of the other tables.
    const double metade = larguraTabelas() / 2;
    ReportColumn repasse = RelatorioDemonstrativo::texto(QStringLiteral("DATAREPASSE"), metade, false);
    repasse.align = ReportAlign::Center;
    e.columns = {RelatorioDemonstrativo::valor(QStringLiteral("VALOR"), metade), repasse};
    e.rows = RelatorioDemonstrativo::linhas(m_cdsBlocoE);
    e.summary.height = 5;
    // The sum stops 1 short of the middle and "TOTAL" starts 1 after it. With tables 200 wide,
    // metade is 100, the sum runs from 0 to 99 and the caption from 101 to 131.
    RelatorioDemonstrativo::rotuloSoma(e.summary, QStringLiteral("SomaValorE"), QRectF(0, 0.5, metade - 1, 4),
                                       m_cdsBlocoE, QStringLiteral("VALOR"));
    e.summary.addLabel(QStringLiteral("TotalE"), QRectF(metade + 1, 0.5, 30, 4), QStringLiteral("TOTAL"),
                       fonte(7, true));
}
