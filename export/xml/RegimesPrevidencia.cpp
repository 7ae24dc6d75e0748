/*
 * Writes the XML of both pension scheme sections through one path, steered by a constant
 * description of each scheme. The entry points hand that description to one routine, which opens
 * the section, tests for the Quadro 8 general data and then writes the monthly blocks and the
 * agreements, adding the general data and the transfers for the own scheme. Each step loads its
 * packet into a reader and walks its rows; texts come from the reader's current row, so they must
 * be read before the cursor moves. Elements nest by call order: each one opened needs its own
 * close on every path, early returns included.
 */
#include "export/xml/RegimesPrevidencia.h"

#include "export/xml/LeitorPacote.h"
#include "export/xml/SecaoContasAnuais.h"
#include "statements/PacotesDemonstrativos.h"

#include <QVector>

#include <utility>

namespace {

namespace PD = PacotesDemonstrativos;
using PD::Pacote;

const QString kSemInformacao = QStringLiteral("NÃO POSSUI INFORMAÇÃO");
const QString kVencimento = QStringLiteral(" DATA DO VENCIMENTO NÃO INFORMADO.");
const QString kRepasse = QStringLiteral(" DATA DO REPASSE NÃO INFORMADO.");

// A monthly block: its packet, its letter and whether its amount is what was withheld (RETIDA,
// elements "...Retida") or what was due (DEVIDA, "...Devida").
struct BlocoMensal
{
    Pacote pacote;
    const char* letra;
    bool retida;
};

// What tells the two schemes apart.
struct Regime
{
    // Serves three purposes: the suffix of the element names, the end of the report texts and the
    // test by which escreve recognises the own scheme.
    QString quadro; // "08", "09"
    // The blocks are written in the order they have here.
    QVector<BlocoMensal> mensais;
    Pacote acordos;
    Pacote pagamentos;
    // Goes into the names of the agreement elements: "D" with quadro "08" gives
    // "parcelamentosDQ08", "C" with "09" gives "parcelamentosCQ09".
    QString letraAcordos;
    // Whether an agreement lists its payments (maybe none) whenever the payments packet is stored,
    // or only when it has some.
    bool pagamentosSempre;
};

const Regime kProprio = {
    QStringLiteral("08"),
    {{Pacote::Quadro8A, "A", true}, {Pacote::Quadro8B, "B", false}, {Pacote::Quadro8C, "C", false}},
    Pacote::Quadro8D,
    Pacote::Quadro8D2,
    QStringLiteral("D"),
    true};
const Regime kGeral = {QStringLiteral("09"), {{Pacote::Quadro9A, "A", true}, {Pacote::Quadro9B, "B", false}},
                       Pacote::Quadro9C,     Pacote::Quadro9C2,
                       QStringLiteral("C"),  false};

// The month keys, tested on the upper-cased MES in this order, and their elements' first part.
struct Mes
{
    const char* chave;
    const char* elemento;
};
// No key is the beginning of another, so a row matches at most one entry; a new key must keep
// this, because the search in mensal does not stop at a match.
const Mes kMeses[] = {
    {"JAN", "janeiro"},  {"FEV", "fevereiro"}, {"MAR", "marco"},    {"ABR", "abril"},    {"MAI", "maio"},
    {"JUN", "junho"},    {"JUL", "julho"},     {"AGO", "agosto"},   {"SET", "setembro"}, {"OUT", "outubro"},
    {"NOV", "novembro"}, {"DEZ", "dezembro"},  {"13", "salario13"},
};

// A text of blanks alone counts as missing too.
bool vazio(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

QString origem(const Regime& r)
{
    return QStringLiteral("JUV YK >> RESOL. 012/2016 >> QUADRO ") + r.quadro;
}

// `raiz` with the scheme's suffix: "blocoA" -> "blocoAQ08".
QString nome(const Regime& r, const QString& raiz)
{
    return raiz + QLatin1Char('Q') + r.quadro;
}

// Without its packet the block leaves no element at all, while a stored packet without rows leaves
// an empty one. Rows are written as they come: two rows of the same month give two elements of the
// same name.
void mensal(const SecaoContasAnuais& secao, const Regime& r, const BlocoMensal& b)
{
    LeitorPacote p = secao.pacote();
    if (!p.carrega(PD::nomeArquivo(b.pacote)))
        return;
    const QString letra = QLatin1String(b.letra);
    const QString sufixo = b.retida ? QStringLiteral("Retida") : QStringLiteral("Devida");
    secao.abre(nome(r, QStringLiteral("bloco") + letra));
    for (ClientDataSet& d = p.dados(); !d.eof(); d.next()) {
        const QString mes = p.texto(QStringLiteral("MES"));
        const QString chave = mes.toUpper();
        for (const Mes& m : kMeses) {
            const QLatin1String k(m.chave);
            // Compares only as many characters as the key has: "Março" becomes "MARÇO", its first
            // three letters are "MAR", and a withheld block writes "marcoRetida". A MES shorter
            // than the key cannot match it.
            if (chave.left(int(k.size())) != k)
                continue;
            secao.abre(QLatin1String(m.elemento) + sufixo);
            secao.valor(QStringLiteral("valorBaseCalculo"), p.texto(QStringLiteral("VALOR")));
            if (b.retida)
                secao.valor(QStringLiteral("valorRetido"), p.texto(QStringLiteral("RETIDA")));
            else
                secao.valor(QStringLiteral("valorDevido"), p.texto(QStringLiteral("DEVIDA")));
            secao.valor(QStringLiteral("valorContabilizado"), p.texto(QStringLiteral("CONTABILIZADA")));
            secao.valor(QStringLiteral("valorBeneficiosPago"), p.texto(QStringLiteral("BENEF")));
            secao.valor(QStringLiteral("valorRecolhido"), p.texto(QStringLiteral("RECOLHIDA")));
            // An empty date still gets a value here, so the document does not show that it was
            // missing; the checks after the month search are what make it known.
            secao.valor(QStringLiteral("dataVencimento"), p.texto(QStringLiteral("DATAVENC")), "D-");
            secao.valor(QStringLiteral("dataRepasse"), p.texto(QStringLiteral("DATAREPASSE")), "D-");
            secao.fecha();
        }
        // Quotes MES as it was stored, not the upper-cased copy used for the search, so that the
        // user can find the row.
        const QString reg =
            origem(r) + QStringLiteral(" >> BLOCO ") + letra + QStringLiteral(" >> MÊS: \"") + mes + QLatin1Char('"');
        if (vazio(p.texto(QStringLiteral("DATAVENC"))))
            secao.reporta(reg, kVencimento);
        if (vazio(p.texto(QStringLiteral("DATAREPASSE"))))
            secao.reporta(reg, kRepasse);
    }
    secao.fecha();
}

// The agreements of pension debt, each with its general data and the payments of its ID.
void acordos(const SecaoContasAnuais& secao, const Regime& r)
{
    const QString& letra = r.letraAcordos;
    const QString reg = origem(r) + QStringLiteral(" >> BLOCO ") + letra + QLatin1Char('.');
    // Both wrappers are opened before the packet is tried, and closed outside the test, so that
    // the block exists even when there are no agreements to list.
    secao.abre(nome(r, QStringLiteral("bloco") + letra));
    secao.abre(nome(r, QStringLiteral("parcelamentos") + letra));
    LeitorPacote p = secao.pacote();
    if (p.carrega(PD::nomeArquivo(r.acordos))) {
        // A second reader keeps the payments' cursor apart from the agreements'. It is loaded once
        // and filtered again for each agreement.
        LeitorPacote pagamentos = secao.pacote();
        const bool comPagamentos = pagamentos.carrega(PD::nomeArquivo(r.pagamentos));
        for (ClientDataSet& d = p.dados(); !d.eof(); d.next()) {
            secao.abre(nome(r, QStringLiteral("parcelamento") + letra));
            secao.abre(nome(r, QStringLiteral("informacoesGerais") + letra));
            secao.folha(QStringLiteral("numeroTermo"), p.texto(QStringLiteral("TERMO")));
            secao.valor(QStringLiteral("dataTermo"), p.texto(QStringLiteral("DATATERMO")), "D-");
            secao.folha(QStringLiteral("origemDivida"), p.texto(QStringLiteral("ORIGEM_DIVIDA")));
            secao.valor(QStringLiteral("contribuicoesEnte"), p.texto(QStringLiteral("CONTR_ENTE")));
            secao.valor(QStringLiteral("contribuicoesSegurados"), p.texto(QStringLiteral("CONTR_SEGURADOS")));
            secao.valor(QStringLiteral("acrescimosLegais"), p.texto(QStringLiteral("ACRESCIMOS")));
            secao.valor(QStringLiteral("totalConfessado"), p.texto(QStringLiteral("TOTAL_CONFESSADO")));
            secao.folha(QStringLiteral("indiceAtualizacao"), p.texto(QStringLiteral("INDICE")));
            // Only an empty text or exactly "0" becomes "1"; "12" stays "12", and "00" would stay
            // as it is.
            const QString parcelas = p.texto(QStringLiteral("TOTAL_PARCELAS"));
            secao.folha(QStringLiteral("numeroParcelas"),
                        parcelas.isEmpty() || parcelas == QLatin1String("0") ? QStringLiteral("1") : parcelas);
            secao.folha(QStringLiteral("dataVencimento"), QStringLiteral("1"));
            secao.fecha();

            // These texts hold accented letters and are decoded as UTF-8; the field names are
            // plain ASCII. An agreement gives one report for each of the four fields left empty.
            for (const auto& [campo, texto] : {std::pair{"TERMO", " Nº DO TERMO NÃO INFORMADO."},
                                               std::pair{"DATATERMO", " DATA DO TERMO NÃO INFORMADO."},
                                               std::pair{"ORIGEM_DIVIDA", " ORIGEM DA DIVIDA NÃO INFORMADO."},
                                               std::pair{"INDICE", " INDICE NÃO INFORMADO."}})
                if (vazio(p.texto(QLatin1String(campo))))
                    secao.reporta(reg, QString::fromUtf8(texto));

            if (comPagamentos) {
                // The payments of this agreement: ID_BLOCOD equal to its ID (none without an ID).
                const DataField& id = d.field(QStringLiteral("ID"));
                // The ID is copied into plain values before the filter is built, so the predicate
                // does not depend on the agreements' current row. The separate flag is needed
                // because a missing ID becomes 0, which would otherwise select payments whose
                // ID_BLOCOD is 0.
                const bool temId = !id.isNull();
                const qint64 codigo = temId ? id.asInteger() : 0;
                ClientDataSet& pg = pagamentos.dados();
                pg.setFilter([temId, codigo](const ClientDataSet& c) {
                    const DataField& f = c.field(QStringLiteral("ID_BLOCOD"));
                    return temId && !f.isNull() && f.asInteger() == codigo;
                });
                pg.setFiltered(true);
                // The previous agreement's loop left the cursor at the end, so it must go back to
                // the first row that passes the new filter.
                pg.first();
                // For an agreement without payments, Quadro 8 writes an empty "pagamentosDQ08" and
                // Quadro 9 writes nothing.
                if (r.pagamentosSempre || !pg.isEmpty()) {
                    secao.abre(nome(r, QStringLiteral("pagamentos") + letra));
                    for (; !pg.eof(); pg.next()) {
                        secao.abre(nome(r, QStringLiteral("pagamento") + letra));
                        secao.folha(QStringLiteral("numeroOrdem"), pagamentos.texto(QStringLiteral("PARCELA")));
                        secao.valor(QStringLiteral("dataRepasse"), pagamentos.texto(QStringLiteral("DATAREPASSE")),
                                    "D-");
                        secao.valor(QStringLiteral("valorParcela"), pagamentos.texto(QStringLiteral("VALOR")));
                        secao.valor(QStringLiteral("saldoDivida"), pagamentos.texto(QStringLiteral("SALDO")));
                        secao.fecha();
                        if (vazio(pagamentos.texto(QStringLiteral("DATAREPASSE"))) &&
                            !vazio(pagamentos.texto(QStringLiteral("ID_BLOCOD"))))
                            secao.reporta(reg, kRepasse);
                    }
                    secao.fecha();
                }
                // Filtering is switched off before the predicate is emptied, so an empty predicate
                // is never the active one.
                pg.setFiltered(false);
                pg.setFilter({});
            }
            secao.fecha();
        }
    }
    secao.fecha();
    secao.fecha();
}

// The Quadro 8 general data: one law and its date for the four rates, then the transfer date.
void geral(const SecaoContasAnuais& secao, const LeitorPacote& p)
{
    // When the packet is loaded but vazio() holds, every field reads as empty: the elements are
    // still written and the missing law date is still reported.
    const auto texto = [&p](const char* campo) { return p.vazio() ? QString() : p.texto(QLatin1String(campo)); };
    secao.abre(QStringLiteral("informacoesQ08"));
    const std::pair<const char*, const char*> leis[] = {
        {"ServidoresAtivos", "AL_ATIVOS"},
        {"InativosPensionistas", "AL_INATIVOS"},
        {"ContribuicaoOrgao", "CONTR_NORMAL"},
        {"ContribuicaoOrgaoAdicional", "CONTR_ADICIONAL"},
    };
    // Each pair gives three elements. The first writes "leiServidoresAtivos" from LEI,
    // "dataServidoresAtivos" from DTLEI and "aliquotaServidoresAtivos" from AL_ATIVOS; only the
    // rate's column changes from pair to pair.
    for (const auto& [grupo, aliquota] : leis) {
        const QString g = QLatin1String(grupo);
        secao.folha(QStringLiteral("lei") + g, texto("LEI"));
        secao.valor(QStringLiteral("data") + g, texto("DTLEI"), "D-");
        secao.valor(QStringLiteral("aliquota") + g, texto(aliquota));
    }
    secao.valor(QStringLiteral("dataRepasse"), texto("DTREPASSE"), "D-");
    secao.fecha();
    // Checked once, after the loop, because the same date was written for all four rates.
    if (vazio(texto("DTLEI")))
        secao.reporta(QStringLiteral(" LEI: \"") + texto("LEI") + QLatin1Char('"'),
                      QStringLiteral(" DATA DA LEI NÃO INFORMADA."), origem(kProprio));
}

// Unlike the agreements, this block is left out altogether when its packet is not stored.
void transferencias(const SecaoContasAnuais& secao)
{
    LeitorPacote p = secao.pacote();
    if (!p.carrega(PD::nomeArquivo(Pacote::Quadro8E)))
        return;
    secao.abre(QStringLiteral("blocoEQ08"));
    secao.abre(QStringLiteral("repassesEQ08"));
    for (ClientDataSet& d = p.dados(); !d.eof(); d.next()) {
        secao.abre(QStringLiteral("repasseEQ08"));
        secao.valor(QStringLiteral("dataRepasse"), p.texto(QStringLiteral("DATAREPASSE")), "D-");
        secao.valor(QStringLiteral("valor"), p.texto(QStringLiteral("VALOR")));
        secao.fecha();
    }
    secao.fecha();
    secao.fecha();
}

void escreve(const SecaoContasAnuais& secao, const Regime& r)
{
    secao.abreSecao();
    LeitorPacote dadosGerais = secao.pacote();
    const bool proprio = r.quadro == kProprio.quadro;
    const QString nomeGeral = PD::nomeArquivo(Pacote::Quadro8);
    // The own scheme loads the general data because geral reads them; the general scheme only
    // needs to know that they exist. Either way their absence ends the section with the
    // justification, whatever other packets are stored.
    if (!(proprio ? dadosGerais.carrega(nomeGeral) : dadosGerais.existe(nomeGeral))) {
        secao.justifica(kSemInformacao);
        secao.fecha();
        return;
    }
    // The calls from here on set the order of the blocks in the document.
    secao.abre(secao.dados());
    if (proprio)
        geral(secao, dadosGerais);
    for (const BlocoMensal& b : r.mensais)
        mensal(secao, r, b);
    acordos(secao, r);
    if (proprio)
        transferencias(secao);
    // Closes the data element, then the section opened by abreSecao.
    secao.fecha();
    secao.fecha();
}

} // namespace

void RegimesPrevidencia::quadro08(const SecaoContasAnuais& secao)
{
    escreve(secao, kProprio);
}

// Depends on the Quadro 8 packet as well: with only Quadro 9 packets stored, it writes the
// justification and none of its blocks.
void RegimesPrevidencia::quadro09(const SecaoContasAnuais& secao)
{
    escreve(secao, kGeral);
}
