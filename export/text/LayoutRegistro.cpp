/*
 * Turns tables of declared fields into fixed-width text records. The constructor checks a table
 * once and keeps the first defect as text instead of throwing, so a faulty constant can still be
 * built and listed, and only monta() refuses it. monta() then walks the fields and the caller's
 * values side by side, the field's kind choosing the formatter. Nothing here changes a layout
 * after construction, so one constant serves any number of records.
 */
#include "export/text/LayoutRegistro.h"

#include "export/text/CourtTextFormat.h"
#include "platform/Money.h"

#include <stdexcept>

namespace {

// Counted in the constructor's sum and taken off the trailer's filler, but not written by monta().
const int kSequencia = 10;

QString texto(const QVariant& v)
{
    // Decimal is a custom type to QVariant, so its own toString() is called rather than relying on
    // a registered conversion.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    return v.toString();
}

// The amount as the text formataValor takes; false for a value no amount field can hold.
bool textoValor(const QVariant& v, QString& saida)
{
    if (v.isNull() || !v.isValid()) {
        saida = QStringLiteral("0.00");
        return true;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        try {
            saida = valorTexto(v.value<Decimal>());
            return true;
        } catch (const std::overflow_error&) {
            return false;
        }
    }
    if (v.metaType() == QMetaType::fromType<QString>()) {
        saida = v.toString(); // already an amount text: the writer chose its rounding
        return true;
    }
    bool ok = false;
    const Decimal d = Money::toCents(v.toDouble(), &ok);
    saida = d.toString();
    return ok;
}

} // namespace

LayoutRegistro::LayoutRegistro(const QString& nome, int comprimento, std::initializer_list<CampoLayout> campos)
    : m_nome(nome), m_comprimento(comprimento), m_campos(campos)
{
    int soma = kSequencia;
    for (const CampoLayout& c : m_campos) {
        soma += c.largura;
        if (c.largura <= 0 && m_erro.isEmpty())
            m_erro = QStringLiteral("layout %1: o campo %2 não tem largura").arg(m_nome, c.nome);
        // monta() appends the constant as it stands, so a shorter or longer one would shift every
        // field after it.
        if (c.tipo == CampoLayout::Fixo && c.fixo.size() != c.largura && m_erro.isEmpty())
            m_erro = QStringLiteral("layout %1: a constante \"%2\" não ocupa as %3 posições do campo %4")
                         .arg(m_nome, c.fixo)
                         .arg(c.largura)
                         .arg(c.nome);
    }
    // Checked last, so a bad field is reported before the wrong total it may cause. For the PES_
    // person record: 1+1+14+100+1+291 is 408, plus 10 makes 418.
    if (soma != m_comprimento && m_erro.isEmpty())
        m_erro = QStringLiteral("layout %1: os campos e a sequência somam %2 posições, o registro tem %3")
                     .arg(m_nome)
                     .arg(soma)
                     .arg(m_comprimento);
}

// `filler` is not derived: with a one-character type and a length of 418 it must be 268, and any
// other width ends up in erro().
LayoutRegistro LayoutRegistro::cabecalho(const QString& nome, int comprimento, int filler, const QString& tipo)
{
    return LayoutRegistro(nome, comprimento,
                          {{QStringLiteral("TIPO"), int(tipo.size()), CampoLayout::Fixo, tipo},
                           {QStringLiteral("CODIGO_ARQUIVO"), 10, CampoLayout::Texto},
                           {QStringLiteral("ANO_BIMESTRE"), 6, CampoLayout::Texto},
                           {QStringLiteral("TIPO_ARQUIVO"), 1, CampoLayout::Texto},
                           {QStringLiteral("DATA"), 10, CampoLayout::Texto},
                           {QStringLiteral("HORA"), 8, CampoLayout::Texto},
                           {QStringLiteral("COD_ORGAO"), 4, CampoLayout::Texto},
                           {QStringLiteral("NOME_ORGAO"), 100, CampoLayout::Texto},
                           {QString(), filler, CampoLayout::Brancos}});
}

// The filler is derived, so the sum matches by itself: 418 with type "9" leaves 407 blanks. A
// length too short for type and sequence gives a width of zero or less, which the constructor
// records as an error.
LayoutRegistro LayoutRegistro::rodape(const QString& nome, int comprimento, const QString& tipo)
{
    return LayoutRegistro(nome, comprimento,
                          {{QStringLiteral("TIPO"), int(tipo.size()), CampoLayout::Fixo, tipo},
                           {QString(), comprimento - int(tipo.size()) - kSequencia, CampoLayout::Brancos}});
}

int LayoutRegistro::quantidadeValores() const
{
    int n = 0;
    for (const CampoLayout& c : m_campos)
        if (c.tipo != CampoLayout::Brancos && c.tipo != CampoLayout::Fixo)
            ++n;
    return n;
}

// A layout without a constant field gives an empty name.
QString LayoutRegistro::registroNoLog() const
{
    for (const CampoLayout& c : m_campos)
        if (c.tipo == CampoLayout::Fixo)
            return c.fixo.trimmed();
    return QString();
}

QString LayoutRegistro::monta(const QVector<ValorCampo>& valores, QStringList* estouros) const
{
    if (!m_erro.isEmpty())
        throw std::logic_error(m_erro.toStdString());
    // The loop below advances `valor` without a bounds check; this equality is what keeps it
    // inside the list.
    if (valores.size() != quantidadeValores())
        throw std::logic_error(QStringLiteral("layout %1: %2 valores para %3 campos")
                                   .arg(m_nome)
                                   .arg(valores.size())
                                   .arg(quantidadeValores())
                                   .toStdString());
    QString registro;
    registro.reserve(m_comprimento);
    auto valor = valores.cbegin();
    for (const CampoLayout& c : m_campos) {
        switch (c.tipo) {
        case CampoLayout::Brancos:
            registro += QString(c.largura, QLatin1Char(' '));
            // Skips the ++valor at the loop's end, since fillers and constants use up no value.
            continue;
        case CampoLayout::Fixo:
            registro += c.fixo;
            continue;
        case CampoLayout::Texto:
            registro += formataTexto(texto(valor->valor()), c.largura);
            break;
        case CampoLayout::TextoDireita:
            registro += formataTextoDireita(texto(valor->valor()), c.largura);
            break;
        case CampoLayout::Numero:
            // No overflow flag is passed, so a number that loses digits here is not named in
            // `estouros`.
            registro += formataValor(texto(valor->valor()).trimmed(), c.largura);
            break;
        case CampoLayout::Bruto:
            registro += texto(valor->valor());
            break;
        case CampoLayout::Valor: {
            QString quantia;
            // An amount can fail twice: here, with no usable text, where zeros keep the field's
            // width, or in formataValor, which reports through the same flag.
            bool estouro = !textoValor(valor->valor(), quantia);
            if (estouro)
                registro += QString(c.largura, QLatin1Char('0'));
            else
                registro += formataValor(quantia, c.largura, &estouro);
            if (estouro && estouros)
                *estouros << (valor->rotulo().isEmpty() ? c.nome : valor->rotulo());
            break;
        }
        }
        ++valor;
    }
    return registro;
}
