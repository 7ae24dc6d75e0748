/*
 * Writes the yearly LDO files, all with the same code, driven by a table that holds for each file
 * its source, row order, layouts and code changes. The constructor picks the entry by number. gera
 * then reads the rows through one of two readers chosen by the exercise, from a datapacket or from
 * the database, and writes header, details and footer. The detail layout is the link between the
 * steps: colunas derives from it the columns to read, so value i of a row belongs to column i in
 * the readers and in gera alike.
 */
#include "export/text/GerarAnexoLdo.h"

#include "annexes/engine/VarianteAnexo.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/CourtTextFormat.h"
#include "export/text/LayoutRegistro.h"
#include "platform/ClientDataSet.h"
#include "platform/DataField.h"
#include "platform/DataPacket.h"
#include "platform/DateText.h"
#include "platform/FbStatement.h"
#include "platform/IniFile.h"
#include "platform/TransactionGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QPair>

#include <stdexcept>
#include <vector>

// One yearly file: where its rows come from and how its records are laid out. The detail layout
// names the columns it is written from: the line code COD (or SETOR and TRIBUTO in ANEXO35) and
// the amounts, in record order.
struct MembroLdo
{
    // Goes into the file name ("ANEXO29"), the header's mark ("A29_") and the layout names.
    int numero;
    QString tabela;         // the exercise's rows after 2013 (ANO = the exercise)
    QString arquivoAte2013; // the datapacket in the exercise's data folder up to 2013
    // Separated by semicolons, as the dataset's index expects; leDaTabela turns them into commas
    // for its ORDER BY.
    QString ordem;          // the row order, "COD" or "TRIBUTO;SETOR"
    LayoutRegistro cabecalho;
    LayoutRegistro detalhe;
    LayoutRegistro rodape;
    // Line codes the court numbers otherwise; with none, the code is written as read.
    QVector<QPair<int, int>> renumeracao;
};

namespace {

// gera recognises the line code by this name; ANEXO35 has no such column and is labelled by
// TRIBUTO.
const QString kCodigo = QStringLiteral("COD");

CampoLayout tipoDetalhe()
{
    return {QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")};
}

CampoLayout codigo()
{
    return {kCodigo, 2, CampoLayout::Numero};
}

CampoLayout brancos(int largura)
{
    return {QString(), largura, CampoLayout::Brancos};
}

CampoLayout valor(const char* coluna)
{
    return {QString::fromLatin1(coluna), 14, CampoLayout::Valor};
}

// The header: "0", "A29_" + year + bimester, year + bimester, delivery kind, date, time, body code
// and name (140 characters), `filler` blanks and the sequence.
LayoutRegistro cabecalho(int numero, int filler)
{
    // The length follows from the filler: ANEXO29 has 140 + 277 + 10 = 427 characters, and a
    // filler of 10 gives 160.
    return LayoutRegistro::cabecalho(QStringLiteral("ANEXO%1 cabeçalho").arg(numero), 140 + filler + 10, filler);
}

// The length is passed in because it does not follow from the detail: ANEXO29 has a detail of 219
// characters and a footer of 160, while in ANEXO30 both have 209.
LayoutRegistro rodape(int numero, int comprimento)
{
    return LayoutRegistro::rodape(QStringLiteral("ANEXO%1 rodapé").arg(numero), comprimento);
}

QString nomeDetalhe(int numero)
{
    return QStringLiteral("ANEXO%1 detalhe").arg(numero);
}

// Built on the first call and never changed afterwards, so references to its entries stay valid.
// In every detail layout the fields add up to 10 less than the declared length, the room of the
// sequence: ANEXO36 has 2 + 2 + 35 + 14 + 137 = 190 of 200. Column names in a layout must exist
// both in the table and in the datapacket, since both readers look them up.
const std::vector<MembroLdo>& membros()
{
    static const std::vector<MembroLdo> tabela = {
        {29,
         QStringLiteral("LDO_META"),
         QStringLiteral("LDOMETAS.XML"),
         kCodigo,
         cabecalho(29, 277),
         LayoutRegistro(nomeDetalhe(29), 219,
                        {tipoDetalhe(), codigo(), brancos(35), valor("VCRRA"), valor("VCSTA"), valor("VPIBA"),
                         valor("VRCLA"), valor("VCRRB"), valor("VCSTB"), valor("VPIBB"), valor("VRCLB"), valor("VCRRC"),
                         valor("VCSTC"), valor("VPIBC"), valor("VRCLC"), brancos(2)}),
         rodape(29, 160),
         {}},
        {30,
         QStringLiteral("LDO_AVALIACAO"),
         QStringLiteral("LDOAVA.XML"),
         kCodigo,
         cabecalho(30, 59),
         LayoutRegistro(nomeDetalhe(30), 209,
                        {tipoDetalhe(), codigo(), brancos(35), valor("VPREA"), valor("VPIBA"), valor("VRCLA"),
                         valor("VMREB"), valor("VPIBB"), valor("VRCLB"), valor("VCBAC"), valor("VCA1C"), brancos(48)}),
         rodape(30, 209),
         {}},
        {31,
         QStringLiteral("LDO_COMPARADA"),
         QStringLiteral("LDOCOMPARA.XML"),
         kCodigo,
         cabecalho(31, 10),
         LayoutRegistro(nomeDetalhe(31), 210,
                        {tipoDetalhe(), codigo(), brancos(35), valor("VANO1"), valor("VANO2"), valor("VPER1"),
                         valor("VANO3"), valor("VPER2"), valor("VANO4"), valor("VPER3"), valor("VANO5"), valor("VPER4"),
                         valor("VANO6"), valor("VPER5"), brancos(7)}),
         rodape(31, 160),
         {}},
        {32,
         QStringLiteral("LDO_PATRIMONIO"),
         QStringLiteral("LDOPATR.XML"),
         kCodigo,
         cabecalho(32, 10),
         LayoutRegistro(nomeDetalhe(32), 200,
                        {tipoDetalhe(), codigo(), brancos(35), valor("VANO1"), valor("VPER1"), valor("VANO2"),
                         valor("VPER2"), valor("VANO3"), valor("VPER3"), brancos(67)}),
         rodape(32, 160),
         {{5, 4}, {6, 5}, {7, 6}}},
        {33,
         QStringLiteral("LDO_ALIENACAO"),
         QStringLiteral("LDOATIVOS.XML"),
         kCodigo,
         cabecalho(33, 10),
         LayoutRegistro(
             nomeDetalhe(33), 200,
             {tipoDetalhe(), codigo(), brancos(35), valor("VANO1"), valor("VANO2"), valor("VANO3"), brancos(109)}),
         rodape(33, 160),
         {{7, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 10}, {13, 11}}},
        {35,
         QStringLiteral("LDO_RENUNCIA"),
         QStringLiteral("LDORENUNCIA.XML"),
         QStringLiteral("TRIBUTO;SETOR"),
         cabecalho(35, 10),
         LayoutRegistro(nomeDetalhe(35), 218,
                        {tipoDetalhe(),
                         {QStringLiteral("SETOR"), 50, CampoLayout::Texto},
                         {QStringLiteral("TRIBUTO"), 50, CampoLayout::Texto},
                         brancos(50),
                         valor("VANO3"),
                         valor("VANO2"),
                         valor("VANO1"),
                         {QStringLiteral("ZERO"), 14, CampoLayout::Fixo, QStringLiteral("00000000000000")}}),
         rodape(35, 160),
         {}},
        {36,
         QStringLiteral("LDO_MARGEM"),
         QStringLiteral("LDOMARGEM.XML"),
         kCodigo,
         cabecalho(36, 10),
         LayoutRegistro(nomeDetalhe(36), 200, {tipoDetalhe(), codigo(), brancos(35), valor("VANO1"), brancos(137)}),
         rodape(36, 160),
         {{9, 10}}},
    };
    return tabela;
}

// A number missing from the table, such as 34, is a programming error and throws instead of
// returning something empty.
const MembroLdo& membro(int numero)
{
    for (const MembroLdo& m : membros())
        if (m.numero == numero)
            return m;
    throw std::logic_error("ANEXO" + std::to_string(numero) + " não é um arquivo anual da LDO");
}

// The detail's fields that take a value: the columns a row is read from, in record order.
QVector<const CampoLayout*> colunas(const MembroLdo& m)
{
    // Blank and fixed fields are skipped because the layout fills them itself: ANEXO35 yields
    // SETOR, TRIBUTO and three amounts, without TIPO and ZERO. The pointers lead into the layout
    // of m, which must outlive them.
    QVector<const CampoLayout*> c;
    for (const CampoLayout& campo : m.detalhe.campos())
        if (campo.tipo != CampoLayout::Brancos && campo.tipo != CampoLayout::Fixo)
            c << &campo;
    return c;
}

using Linha = QVector<QVariant>; // one value per column

QVector<Linha> leDaTabela(ContextoEscritor& ctx, const MembroLdo& m)
{
    QStringList nomes;
    for (const CampoLayout* c : colunas(m))
        nomes << c->nome;
    TransactionGuard tr(ctx.conexao());
    // Table, column and order names come from the entry in membros(), as SQL takes no parameters
    // for names; only the exercise is bound. For ANEXO35 the order becomes "TRIBUTO, SETOR".
    FbStatement st(tr, QStringLiteral("SELECT ") + nomes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                           m.tabela + QStringLiteral(" WHERE ANO = ? ORDER BY ") +
                           m.ordem.split(QLatin1Char(';')).join(QStringLiteral(", ")));
    st.execute({ctx.periodo().anoTexto()});
    QVector<Linha> linhas;
    while (st.fetch()) {
        Linha l;
        for (int i = 0; i < nomes.size(); ++i)
            l << st.value(i);
        linhas << l;
    }
    return linhas;
}

// Up to 2013 the demonstratives were kept as datapackets in the exercise's data folder, named in
// any letter case.
QVector<Linha> leDoArquivo(ContextoEscritor& ctx, const MembroLdo& m)
{
    const QString caminho = IniFile::findNoCase(ctx.pastaDados(), m.arquivoAte2013);
    if (!QFileInfo::exists(caminho))
        throw CourtFileError(QStringLiteral("Arquivo %1 não Encontrado!!!").arg(QDir::toNativeSeparators(caminho)));
    ClientDataSet cds;
    DataPacket::readFile(cds, caminho);
    // Gives the rows the same order as the ORDER BY of leDaTabela.
    cds.setIndexFieldNames(m.ordem);
    // The fields are looked up once, before the loop; each pointer then gives the value of the row
    // the dataset stands on, so cds must stay alive while they are used.
    QVector<QPair<const DataField*, bool>> campos; // the field, and whether it is an amount
    for (const CampoLayout* c : colunas(m))
        campos.append({&cds.field(c->nome), c->tipo == CampoLayout::Valor});
    QVector<Linha> linhas;
    for (cds.first(); !cds.eof(); cds.next()) {
        Linha l;
        // A null stays a null value, an amount is kept as a decimal, and the rest, the line code
        // included, is passed on as text.
        for (const auto& [campo, quantia] : campos) {
            if (campo->isNull())
                l << QVariant();
            else if (quantia)
                l << QVariant::fromValue(campo->asDecimal());
            else
                l << QVariant(campo->asString());
        }
        linhas << l;
    }
    return linhas;
}

// Gives the code to write for the code read. With no renumbering the text is only trimmed, so "04"
// stays "04"; with one, an unlisted number is rewritten from its value and "04" becomes "4". Text
// that is not a number, or is empty, comes back trimmed.
QString renumera(const MembroLdo& m, const QString& lido)
{
    const QString codigo = lido.trimmed();
    if (m.renumeracao.isEmpty())
        return codigo;
    bool ok = false;
    const int n = codigo.toInt(&ok);
    if (!ok)
        return codigo;
    // The first match returns at once, so changes do not chain: in ANEXO33 a 9 becomes 7 and is
    // not taken on to 5 by the pair {7, 5}.
    for (const auto& [de, para] : m.renumeracao)
        if (n == de)
            return QString::number(para);
    return QString::number(n);
}

} // namespace

// An unknown number throws here, before any file is touched.
GerarAnexoLdo::GerarAnexoLdo(int numero) : m_membro(membro(numero)) {}

QVector<const LayoutRegistro*> GerarAnexoLdo::layouts() const
{
    return {&m_membro.cabecalho, &m_membro.detalhe, &m_membro.rodape};
}

namespace {

// Where an exercise's demonstratives are read: in files up to 2013, in the database after.
const Edicao<QVector<Linha> (*)(ContextoEscritor&, const MembroLdo&)> kLeiturasLdo[] = {
    {0, 2013, layouts::kTodos, &leDoArquivo},
    {2014, kSemFim, layouts::kTodos, &leDaTabela},
};

} // namespace

void GerarAnexoLdo::gera(ContextoEscritor& ctx)
{
    const MembroLdo& m = m_membro;
    const PeriodoAnexo& periodo = ctx.periodo();
    // The rows are read before the output file is opened: a missing datapacket throws without
    // starting a file, and the total below needs their number.
    const QVector<Linha> linhas = (*edicaoDe(VarianteAnexo::doAno(periodo.ano()), kLeiturasLdo))(ctx, m);
    const QVector<const CampoLayout*> campos = colunas(m);

    ctx.abreArquivoCodigo(QStringLiteral("ANEXO%1").arg(m.numero));
    // One record per row plus the header and the footer: 10 rows give 12.
    ctx.totalDoArquivo(int(linhas.size()) + 2);
    // The clock is read once, so the header's date and time belong to the same moment.
    const QDateTime agora = ctx.agora();
    const IdentidadeCabecalho& id = ctx.identidade();
    ctx.escreve(m.cabecalho,
                {QStringLiteral("A%1_").arg(m.numero) + periodo.anoBimestre(), periodo.anoBimestre(), id.tipo,
                 DateText::shown(agora.date()), agora.toString(QStringLiteral("HH:mm:ss")), id.codOrgao, id.nomeOrgao});
    ctx.atualiza();

    for (const Linha& l : linhas) {
        // How the log names the amounts of this row: by its line, or by its tribute in ANEXO35.
        QString linha;
        QVector<ValorCampo> valores;
        // Each branch adds exactly one value, which keeps valores aligned with campos for the
        // labelling below.
        for (int i = 0; i < campos.size(); ++i) {
            const QString& coluna = campos.at(i)->nome;
            if (coluna == kCodigo) {
                const QString cod = renumera(m, l.at(i).toString());
                bool estouro = false;
                // Called for its overflow flag alone; the formatted text is dropped. A code too
                // long for the field is logged, and the record is still written.
                formataValor(cod, campos.at(i)->largura, &estouro);
                if (estouro)
                    ctx.gravaLogErro(m.detalhe.registroNoLog(), CourtTextFile::InformacaoInvalida,
                                     kCodigo + QLatin1Char(' ') + cod);
                linha = QStringLiteral(" DA LINHA ") + cod;
                valores << cod;
            } else if (coluna == QLatin1String("TRIBUTO")) {
                linha = QStringLiteral(" DO TRIBUTO ") + l.at(i).toString().trimmed();
                valores << l.at(i);
            } else {
                valores << l.at(i);
            }
        }
        for (int i = 0; i < campos.size(); ++i)
            if (campos.at(i)->tipo == CampoLayout::Valor)
                valores[i].rotulo(campos.at(i)->nome + linha);
        ctx.escreve(m.detalhe, valores);
    }

    ctx.atualiza();
    ctx.escreve(m.rodape, {});
    ctx.fechaArquivo();
}
