#include "annexes/engine/DespesasPorChave.h"

#include "annexes/engine/AnnexModule.h"

#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"
#include "platform/SqlList.h"
#include "platform/TrailingBlanks.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <deque>
#include <limits>
#include <string>
#include <unordered_map>

namespace {

// A text column of the current row as SQL compares it, in the bytes the server sends: Firebird tells
// texts apart without their trailing blanks, and a null apart from every text. False for a null
// (`texto` then empty).
bool texto(const FbStatement& q, int coluna, QByteArrayView& texto)
{
    if (!q.bytes(coluna, texto)) {
        texto = {};
        return false;
    }
    texto = withoutTrailingBlanks(texto);
    return true;
}

// A commitment's class as one key: the sheet, the accrual month, the commitment's year and sign, and
// texts (each null apart from every text).
class Classe
{
public:
    void inicia(int ficha, int apuracao, int anoEmpenho, int sinal)
    {
        m_chave.clear();
        acrescenta(&ficha, sizeof ficha);
        acrescenta(&apuracao, sizeof apuracao);
        acrescenta(&anoEmpenho, sizeof anoEmpenho);
        acrescenta(&sinal, sizeof sinal);
    }
    void acrescenta(const void* dados, size_t tamanho) { m_chave.append(static_cast<const char*>(dados), tamanho); }
    void acrescenta(bool nulo, QByteArrayView texto)
    {
        const quint32 tamanho = nulo ? 0xFFFFFFFFu : quint32(texto.size());
        acrescenta(&tamanho, sizeof tamanho);
        m_chave.append(texto.data(), size_t(texto.size()));
    }
    const std::string& chave() const { return m_chave; }

private:
    std::string m_chave;
};

// The year and month of a date column of the current row, -1 each for a null. The last day asked is
// kept: movements of one day mostly come one after another.
class MesDoDia
{
public:
    void le(const FbStatement& q, int coluna, int& ano, int& mes)
    {
        qint64 dia = 0;
        if (!q.julianDay(coluna, dia)) {
            ano = mes = -1;
            return;
        }
        if (dia != m_dia) {
            QDate::fromJulianDay(dia).getDate(&m_ano, &m_mes, nullptr);
            m_dia = dia;
        }
        ano = m_ano;
        mes = m_mes;
    }

private:
    qint64 m_dia = std::numeric_limits<qint64>::min();
    int m_ano = -1;
    int m_mes = -1;
};

// An amount column of the current row in whole cents, 0 for a null, as Money::cents gives it;
// read without a QVariant when the column keeps cents.
qint64 centavos(const FbStatement& q, int coluna)
{
    if (q.columns().at(coluna).scale != 2)
        return Money::cents(q.value(coluna));
    qint64 v = 0;
    return q.integer(coluna, v) ? v : 0;
}

// A whole-number column of the current row; `nulo` for a null.
int inteiro(const FbStatement& q, int coluna, int nulo = 0)
{
    qint64 v = 0;
    return q.integer(coluna, v) ? int(v) : nulo;
}

} // namespace

struct DespesasPorChave::Empenhos
{
    // The rules' classes (texts as stored), in the order their first commitment came, and their texts.
    std::vector<QExplicitlySharedDataPointer<ClasseDoEmpenho>> classes;
    std::shared_ptr<Textos> textos = std::make_shared<Textos>();
    // The sets of columns they keep apart (DespesasPorChave::Colunas).
    unsigned colunas = 0;
    // Each class's number by its key as le() makes it from a row, kept for the readings that follow.
    std::unordered_map<std::string, int> porTexto;
    // A commitment's class and, for the commitments' own sums, its date, amount and marks.
    struct Empenho
    {
        qint64 centavos = 0;
        int classe = 0;
        qint16 ano = -1;
        qint8 mes = -1;
        quint8 marcas = 0;
    };
    // Left out of the education and health spending: without a kind, of the payroll ('RD'), or
    // reinforcing a payroll's commitment (a null PKEMPA names commitment 0), as the rules' column
    // EmpenhoForaDosMinimos tells it.
    static constexpr quint8 kFora = 1;
    // Of the payroll or reinforcing one, as the rules' column EmpenhoRd tells it.
    static constexpr quint8 kRd = 2;
    // One per commitment, kept while the reading lives (a run keeps one reading per database): in
    // blocks rather than one list grown by doubling, which would hold up to three times the room
    // of the commitments while it grows, and twice it once read.
    std::deque<Empenho> empenhos;
    // PKEMP -> empenhos: by position when the keys are dense enough, else by hash.
    int menor = 0;
    std::vector<int> porPosicao;
    QHash<int, int> porHash;
    // The commitments are read by their date up to `ate`, or every one (`todos`); besides them, those
    // dated later that a movement read belongs to, read by their key.
    bool lidos = false;
    bool todos = false;
    QDate ate;
    // The keys asked for by key (lePorChave), so that a reading with more columns asks for them again.
    std::vector<int> porChave;
    // The keys of the payroll's commitments ('RD') known so far, and the keys looked up only to know
    // whether they are (commitments named by PKEMPA that were not read, and those that are none).
    QSet<int> daFolha;
    QSet<int> consultados;

    // Reads every commitment dated up to `dia` (null: every one, those without a date too) not read yet.
    void leAte(FbTransaction& tr, QDate dia);
    // Reads the commitments of `chaves` not read yet; a key of no commitment reads nothing.
    void lePorChave(FbTransaction& tr, std::vector<int> chaves);
    // Takes the commitments of `q` (executed, its columns colunasDoEmpenho's) not read yet, and their
    // payroll's marks, asking by key about the commitments they name that were not read.
    void le(FbTransaction& tr, FbStatement& q);
    // Indexes the commitments read from position `primeiro` on, whose keys and the keys they refer to
    // are `chaves`, and marks those of the payroll or reinforcing one.
    void marcaOsDaFolha(FbTransaction& tr, const std::vector<std::pair<int, int>>& chaves, size_t primeiro);
    // Adds the commitments' keys `novos` (PKEMP, position in empenhos) to the index.
    void indexa(std::vector<std::pair<int, int>> novos);

    int indice(int pkemp) const
    {
        if (!porPosicao.empty() || porHash.isEmpty()) {
            const qint64 i = qint64(pkemp) - menor;
            return i >= 0 && i < qint64(porPosicao.size()) ? porPosicao[size_t(i)] : -1;
        }
        return porHash.value(pkemp, -1);
    }
};
static_assert(sizeof(DespesasPorChave::Empenhos::Empenho) == 16, "a commitment's row is kept for every commitment");

qint32 DespesasPorChave::Textos::numero(const QVariant& valor)
{
    // Texts by their characters; a value of another type (ANO_REF may be a number) by its type and its
    // text, apart from a text written alike.
    const bool texto = valor.typeId() == QMetaType::QString;
    QHash<QString, qint32>& numeros = texto ? m_numeros : m_outros;
    const QString chave =
        texto ? valor.toString() : QString::number(valor.typeId()) + QLatin1Char(':') + valor.toString();
    auto it = numeros.constFind(chave);
    if (it == numeros.cend()) {
        it = numeros.insert(chave, qint32(m_valores.size()));
        m_valores.push_back(valor);
    }
    return *it;
}

const QVariant& DespesasPorChave::Textos::valor(Texto t) const
{
    static const QVariant nulo;
    return t.numero < 0 || size_t(t.numero) >= m_valores.size() ? nulo : m_valores[size_t(t.numero)];
}

const QVariant& DespesasPorChave::PorClasse::texto(Texto t) const
{
    static const QVariant nulo;
    return textos ? textos->valor(t) : nulo;
}

DespesasPorChave::DespesasPorChave(FbTransaction& transacao) : m_transacao(transacao) {}

DespesasPorChave::~DespesasPorChave() = default;

void DespesasPorChave::leEmpenhos(const QDate& ate, unsigned colunas)
{
    if (!m_empenhos || (colunas & ~m_empenhos->colunas)) {
        const unsigned antes = m_empenhos ? m_empenhos->colunas : 0;
        m_empenhos = std::make_shared<Empenhos>();
        m_empenhos->colunas = colunas | antes;
    }
    m_empenhos->leAte(m_transacao, ate);
}

namespace {

constexpr int kSemChave = std::numeric_limits<int>::min();

// The columns of a commitment the classes and marks are made of, in the order Empenhos::le reads them;
// kColunasDoResto adds those of the carried commitments (TPEM, read for the marks, is one of them too),
// kMesESaldo then what the open balance is made of (the month is DATAE's, read always).
QString colunasDoEmpenho(unsigned colunas)
{
    return QStringLiteral("SELECT PKEMP, FICHA, CATEC, CATEC_STN, FONTE_STN, COMPFR_STN, CATEC_ANT, DT_APURACAO, "
                          "DATAE, TPEM, PKEMPA, VADEM, SUBSTRING(CODLO_ANT FROM 1 FOR 4), ANO_REF") +
           (colunas & DespesasPorChave::kColunasDoResto
                ? QStringLiteral(", TIPO_MSC, CFPRO_ANT, ANO_RESTO, VINGRUPO || VINCODIGO, CODLO_ANT, SUBDESDOBRO, "
                                 "VINGRUPO, FRG")
                : QString()) +
           (colunas & DespesasPorChave::kMesESaldo ? QStringLiteral(", ANULA, SUBEMPENHADO") : QString()) +
           QStringLiteral(" FROM DESPES");
}

// How many keys one statement binds: the lots of keys read by key are few and short.
constexpr int kChavesPorConsulta = 500;

// Calls lote(marks, values) for `chaves`, a lot at a time: the marks of an "IN (...)" and its values.
template <typename Lote> void emLotes(const std::vector<int>& chaves, Lote lote)
{
    for (size_t i = 0; i < chaves.size(); i += kChavesPorConsulta) {
        const int n = int(std::min(chaves.size() - i, size_t(kChavesPorConsulta)));
        QVariantList valores;
        for (int j = 0; j < n; ++j)
            valores << chaves[i + size_t(j)];
        lote(SqlList::marks(n), valores);
    }
}

// The texts of a commitment's class as colunasDoEmpenho reads them: their columns, and how many of
// them a reading without the carried commitments' columns reads.
constexpr int kTextos = 16;
constexpr int kColunaDoTexto[kTextos] = {2, 3, 4, 5, 6, 12, 13, 14, 15, 9, 16, 17, 18, 19, 20, 21};
constexpr int kTextosSemResto = 7;

// A new class with the first `textosLidos` texts of the row of `q`, each kept once in `unicos`.
QExplicitlySharedDataPointer<DespesasPorChave::ClasseDoEmpenho> classeComOsTextos(const FbStatement& q, int textosLidos,
                                                                                  DespesasPorChave::Textos& unicos)
{
    QExplicitlySharedDataPointer<DespesasPorChave::ClasseDoEmpenho> d(new DespesasPorChave::ClasseDoEmpenho);
    DespesasPorChave::Texto* textos[kTextos] = {&d->catec,    &d->catecStn,    &d->fonteStn,     &d->compfrStn,
                                                &d->catecAnt, &d->orgaoAnt,    &d->anoRef,       &d->tipoMsc,
                                                &d->cfproAnt, &d->tpem,        &d->anoResto,     &d->vinculo,
                                                &d->codloAnt, &d->subdesdobro, &d->vinculoGrupo, &d->grupoFonte};
    for (int i = 0; i < textosLidos; ++i) {
        const QVariant t = q.value(kColunaDoTexto[i]);
        textos[i]->numero = AnnexModule::nulo(t) ? -1 : unicos.numero(t);
    }
    return d;
}

} // namespace

void DespesasPorChave::Empenhos::leAte(FbTransaction& tr, QDate dia)
{
    if (todos || (lidos && dia.isValid() && dia <= ate))
        return;
    // Where no commitment is dated after the day (the year's last, say), every one is read, with no
    // condition for the database to test on each.
    if (dia.isValid()) {
        FbStatement depois(tr, QStringLiteral("SELECT PKEMP FROM DESPES WHERE DATAE > ? ROWS 1"));
        depois.execute({dia});
        if (!depois.fetch())
            dia = QDate();
    }
    QString onde;
    QVariantList valores;
    if (lidos) {
        onde = dia.isValid() ? QStringLiteral(" WHERE DATAE > ? AND DATAE <= ?")
                             : QStringLiteral(" WHERE DATAE > ? OR DATAE IS NULL");
        valores << ate;
    } else if (dia.isValid()) {
        onde = QStringLiteral(" WHERE DATAE <= ?");
    }
    if (dia.isValid())
        valores << dia;
    FbStatement q(tr, colunasDoEmpenho(colunas) + onde);
    q.execute(valores);
    le(tr, q);
    lidos = true;
    todos = !dia.isValid();
    ate = dia;
}

void DespesasPorChave::Empenhos::lePorChave(FbTransaction& tr, std::vector<int> chaves)
{
    std::sort(chaves.begin(), chaves.end());
    chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
    chaves.erase(std::remove_if(chaves.begin(), chaves.end(), [this](int k) { return indice(k) >= 0; }), chaves.end());
    porChave.insert(porChave.end(), chaves.cbegin(), chaves.cend());
    emLotes(chaves, [&](const QString& marcas, const QVariantList& valores) {
        FbStatement q(tr, colunasDoEmpenho(colunas) + QStringLiteral(" WHERE PKEMP IN (%1)").arg(marcas));
        q.execute(valores);
        le(tr, q);
    });
}

namespace {

// A commitment's open balance as the statements compare it, in cents: 'S' where its amount less ANULA
// (column `anula`) and SUBEMPENHADO (the next) is above zero, 'N' otherwise, and 0 (null) where a part
// of it is null.
inline char saldoAberto(const FbStatement& q, bool comValor, qint64 valor, int anula)
{
    if (!comValor || q.isNull(anula) || q.isNull(anula + 1))
        return 0;
    return valor - centavos(q, anula) - centavos(q, anula + 1) > 0 ? 'S' : 'N';
}

} // namespace

void DespesasPorChave::Empenhos::le(FbTransaction& tr, FbStatement& q)
{
    // Each new commitment's key and the commitment it refers to (PKEMPA, kSemChave for a null), until
    // the index and the payroll's marks are made.
    std::vector<std::pair<int, int>> chaves;
    const size_t primeiro = empenhos.size();
    MesDoDia apuracao, data;
    Classe c;
    const bool doResto = colunas & kColunasDoResto;
    const int textosLidos = doResto ? kTextos : kTextosSemResto;
    // ANULA and SUBEMPENHADO, after the carried commitments' columns where they are read.
    const bool comSaldo = colunas & kMesESaldo;
    const int anula = doResto ? 22 : 14;
    while (q.fetch()) {
        const int pkemp = inteiro(q, 0);
        // Read by key before the reading by date reached it.
        if (indice(pkemp) >= 0)
            continue;
        const int ficha = inteiro(q, 1);
        int ano = -1, mes = -1;
        apuracao.le(q, 7, ano, mes);
        int anoEmpenho = -1, mesEmpenho = -1;
        data.le(q, 8, anoEmpenho, mesEmpenho);
        Empenho m;
        m.ano = qint16(anoEmpenho);
        m.mes = qint8(mesEmpenho);
        qint64 valor = 0;
        const bool comValor = q.columns().at(11).scale == 2 ? q.integer(11, valor) : !q.isNull(11);
        m.centavos = comValor ? centavos(q, 11) : 0;
        const int sinal = !comValor ? kSemSinal : m.centavos < 0 ? -1 : m.centavos > 0 ? 1 : 0;
        c.inicia(ficha, ano < 0 ? -1 : ano * 100 + mes, anoEmpenho, sinal);
        for (int i = 0; i < textosLidos; ++i) {
            QByteArrayView t;
            const bool comTexto = q.bytes(kColunaDoTexto[i], t);
            c.acrescenta(!comTexto, comTexto ? t : QByteArrayView());
        }
        const char saldo = comSaldo ? saldoAberto(q, comValor, m.centavos, anula) : 0;
        if (comSaldo) {
            c.acrescenta(&mesEmpenho, sizeof mesEmpenho);
            c.acrescenta(&saldo, sizeof saldo);
        }
        // Looked up before it is inserted: most commitments share a class already met, and an
        // insertion would copy the key first.
        auto it = porTexto.find(c.chave());
        if (it == porTexto.end()) {
            it = porTexto.emplace(c.chave(), int(classes.size())).first;
            // The texts as the first commitment of the class has them.
            QExplicitlySharedDataPointer<ClasseDoEmpenho> d = classeComOsTextos(q, textosLidos, *textos);
            d->ficha = ficha;
            if (ano >= 0)
                d->apuracao = QDate(ano, mes, 1);
            d->anoEmpenho = anoEmpenho;
            d->sinal = sinal;
            if (comSaldo) {
                d->mesEmpenho = mesEmpenho;
                if (saldo)
                    d->saldoAberto.numero = textos->numero(QString(QLatin1Char(saldo)));
            }
            classes.push_back(std::move(d));
        }
        m.classe = it->second;
        QByteArrayView tpem;
        const bool comTpem = texto(q, 9, tpem);
        const bool daFolhaEste = comTpem && tpem == "RD";
        if (daFolhaEste)
            daFolha.insert(pkemp);
        // Left out without a kind or as the payroll's; else when the commitment it refers to is
        // the payroll's, known once the commitment it names is.
        m.marcas = quint8((!comTpem || daFolhaEste ? kFora : 0) | (daFolhaEste ? kRd : 0));
        chaves.emplace_back(pkemp, inteiro(q, 10, kSemChave));
        empenhos.push_back(m);
    }
    q.close();
    marcaOsDaFolha(tr, chaves, primeiro);
}

void DespesasPorChave::Empenhos::marcaOsDaFolha(FbTransaction& tr, const std::vector<std::pair<int, int>>& chaves,
                                                size_t primeiro)
{
    std::vector<std::pair<int, int>> posicoes;
    posicoes.reserve(chaves.size());
    for (size_t i = 0; i < chaves.size(); ++i)
        posicoes.emplace_back(chaves[i].first, int(primeiro + i));
    indexa(posicoes);

    // The commitments named that were not read: whether they are the payroll's is asked by their key
    // (the minimums' mark looks for the payroll's commitment a null names as 0; the payroll's mark
    // finds none).
    std::vector<int> perguntar;
    for (const auto& [pkemp, referido] : chaves) {
        const int chave = referido == kSemChave ? 0 : referido;
        if (indice(chave) < 0 && !consultados.contains(chave)) {
            consultados.insert(chave);
            perguntar.push_back(chave);
        }
    }
    std::sort(perguntar.begin(), perguntar.end());
    emLotes(perguntar, [&](const QString& marcas, const QVariantList& valores) {
        FbStatement r(tr, QStringLiteral("SELECT PKEMP FROM DESPES WHERE TPEM = 'RD' AND PKEMP IN (%1)").arg(marcas));
        r.execute(valores);
        while (r.fetch())
            daFolha.insert(inteiro(r, 0));
    });
    if (daFolha.isEmpty())
        return;
    for (size_t i = 0; i < chaves.size(); ++i) {
        const int referido = chaves[i].second;
        Empenho& m = empenhos[primeiro + i];
        if (daFolha.contains(referido == kSemChave ? 0 : referido))
            m.marcas |= kFora;
        if (referido != kSemChave && daFolha.contains(referido))
            m.marcas |= kRd;
    }
}

void DespesasPorChave::Empenhos::indexa(std::vector<std::pair<int, int>> novos)
{
    if (novos.empty())
        return;
    // The keys indexed already join the new ones, and the index is made again: the commitments come
    // in one reading by their date and a few short ones after it.
    if (!porPosicao.empty()) {
        for (size_t i = 0; i < porPosicao.size(); ++i)
            if (porPosicao[i] >= 0)
                novos.emplace_back(int(qint64(menor) + qint64(i)), porPosicao[i]);
    } else {
        for (auto it = porHash.cbegin(); it != porHash.cend(); ++it)
            novos.emplace_back(it.key(), it.value());
    }
    porPosicao.clear();
    porHash.clear();
    menor = 0;
    const auto [a, b] = std::minmax_element(novos.cbegin(), novos.cend(),
                                            [](const auto& x, const auto& y) { return x.first < y.first; });
    const qint64 faixa = qint64(b->first) - a->first + 1;
    if (faixa <= 4 * qint64(novos.size()) + 65536) {
        menor = a->first;
        porPosicao.assign(size_t(faixa), -1);
        for (const auto& [chave, i] : novos)
            porPosicao[size_t(qint64(chave) - menor)] = i;
    } else {
        porHash.reserve(qsizetype(novos.size()));
        for (const auto& [chave, i] : novos)
            porHash.insert(chave, i);
    }
}

std::unique_ptr<FbStatement> DespesasPorChave::movimentos(Tipo tipo, const QString& onde, const QVariantList& valores)
{
    const bool liquidacoes = tipo == Tipo::Liquidacoes;
    const QString data = liquidacoes ? QStringLiteral("DATAE") : QStringLiteral("DTLAN");
    auto q = std::make_unique<FbStatement>(
        m_transacao, QStringLiteral("SELECT PKEMP, %1, %2 FROM %3")
                             .arg(data, liquidacoes ? QStringLiteral("VADEM") : QStringLiteral("VALOR"),
                                  liquidacoes ? QStringLiteral("VIEWLIQ") : QStringLiteral("RATEIO_PAGAMENTO")) +
                         QString(onde).replace(QLatin1String("%1"), data));
    q->execute(valores);
    return q;
}

namespace {

quint64 chaveDaSoma(int classe, int ano, int mes, char marca)
{
    return (quint64(quint32(classe)) << 32) | (quint64(quint16(ano + 1)) << 16) | (quint64(quint8(mes + 1)) << 8) |
           quint8(marca);
}

} // namespace

namespace {

// Sums movements into `somas` by their commitment's class, payroll mark, year and month. A reading's
// sums are rows of their own beside those of an earlier one.
class SomasDaClasse
{
public:
    explicit SomasDaClasse(QVector<DespesasPorChave::SomaDaClasse>& somas) : m_somas(somas) {}

    void soma(const DespesasPorChave::Empenhos::Empenho& m, int ano, int mes, qint64 centavos)
    {
        const bool rd = m.marcas & DespesasPorChave::Empenhos::kRd;
        const bool fora = m.marcas & DespesasPorChave::Empenhos::kFora;
        const quint64 chave = chaveDaSoma(m.classe, ano, mes, char((rd ? 1 : 0) | (fora ? 2 : 0)));
        auto it = m_indice.constFind(chave);
        if (it == m_indice.cend()) {
            DespesasPorChave::SomaDaClasse s;
            s.classe = m.classe;
            s.ano = qint16(ano);
            s.mes = qint8(mes);
            s.rd = rd;
            s.fora = fora;
            it = m_indice.insert(chave, int(m_somas.size()));
            m_somas.append(s);
        }
        DespesasPorChave::SomaDaClasse& s = m_somas[*it];
        s.centavos += centavos;
        ++s.quantos;
    }

private:
    QHash<quint64, int> m_indice;
    QVector<DespesasPorChave::SomaDaClasse>& m_somas;
};

// The commitments' own sums of the commitments of `e` from position `desde` on: each commitment read
// joins them once, when it is read.
void somaEmpenhos(const DespesasPorChave::Empenhos& e, size_t desde, QVector<DespesasPorChave::SomaDaClasse>& somas)
{
    SomasDaClasse s(somas);
    for (size_t i = desde; i < e.empenhos.size(); ++i) {
        const DespesasPorChave::Empenhos::Empenho& m = e.empenhos[i];
        s.soma(m, m.ano, m.mes, m.centavos);
    }
}

// The classes of `p`'s commitments made since it took them.
void acrescentaClasses(DespesasPorChave::PorClasse& p)
{
    const auto& classes = p.empenhos->classes;
    p.classes.insert(p.classes.end(), classes.begin() + qsizetype(p.classes.size()), classes.end());
}

// A movement read whose commitment, dated after the day the commitments are read up to, is read by
// its key once the movements are.
struct Pendente
{
    int pkemp;
    int ano;
    int mes;
    qint64 centavos;
};

// Sums the movements of `q` (executed: PKEMP, its date and its amount) by their commitment's class;
// those of a commitment not read yet are returned instead. A movement of no commitment joins nothing,
// as in the statements.
std::vector<Pendente> somaMovimentos(FbStatement& q, const DespesasPorChave::Empenhos& e, SomasDaClasse& somas)
{
    std::vector<Pendente> pendentes;
    MesDoDia data;
    while (q.fetch()) {
        qint64 pkemp = 0;
        if (!q.integer(0, pkemp))
            continue;
        const int i = e.indice(int(pkemp));
        if (i < 0 && e.todos)
            continue;
        int ano = -1, mes = -1;
        data.le(q, 1, ano, mes);
        if (i >= 0)
            somas.soma(e.empenhos[size_t(i)], ano, mes, centavos(q, 2));
        else
            pendentes.push_back({int(pkemp), ano, mes, centavos(q, 2)});
    }
    q.close();
    return pendentes;
}

// Reads by their key the commitments of the movements `pendentes`, which join `p`'s commitments and
// classes, and sums the movements.
void somaPendentes(FbTransaction& tr, DespesasPorChave::PorClasse& p, const std::vector<Pendente>& pendentes,
                   SomasDaClasse& somas)
{
    DespesasPorChave::Empenhos& e = *p.empenhos;
    std::vector<int> chaves;
    chaves.reserve(pendentes.size());
    for (const Pendente& m : pendentes)
        chaves.push_back(m.pkemp);
    const size_t desde = e.empenhos.size();
    e.lePorChave(tr, std::move(chaves));
    somaEmpenhos(e, desde, p.somas[int(DespesasPorChave::Tipo::Empenhos)]);
    acrescentaClasses(p);
    for (const Pendente& m : pendentes)
        if (const int i = e.indice(m.pkemp); i >= 0)
            somas.soma(e.empenhos[size_t(i)], m.ano, m.mes, m.centavos);
}

// Gives back the room the sums and classes of `p` grew into while they were read: they are kept for
// the whole run, and a list grown by doubling holds up to twice what it needs.
void aperta(DespesasPorChave::PorClasse& p)
{
    for (QVector<DespesasPorChave::SomaDaClasse>& somas : p.somas)
        somas.squeeze();
    p.classes.shrink_to_fit();
}

} // namespace

DespesasPorChave::PorClasse DespesasPorChave::porClasse(std::initializer_list<Tipo> tipos, const QDate& empenhosAte,
                                                        unsigned colunas)
{
    leEmpenhos(empenhosAte, colunas);
    PorClasse p;
    p.colunas = m_empenhos->colunas;
    p.classes = m_empenhos->classes;
    p.textos = m_empenhos->textos;
    p.empenhos = m_empenhos;
    p.ate[int(Tipo::Empenhos)] = m_empenhos->todos ? QDate() : m_empenhos->ate;
    somaEmpenhos(*m_empenhos, 0, p.somas[int(Tipo::Empenhos)]);
    for (Tipo tipo : tipos)
        somaPorClasse(p, tipo);
    aperta(p);
    return p;
}

DespesasPorChave::PorClasse DespesasPorChave::comColunas(PorClasse antes, unsigned colunas)
{
    const int k = int(Tipo::Empenhos);
    // What the reading again needs of `antes`; the rest of it (its classes, sums and commitments) is let
    // go before the commitments are read again, rather than held beside what replaces it.
    bool lidos[3];
    QDate ate[3];
    std::copy(std::begin(antes.lidos), std::end(antes.lidos), lidos);
    std::copy(std::begin(antes.ate), std::end(antes.ate), ate);
    const unsigned colunasAntes = antes.colunas;
    const std::vector<int> porChave = antes.empenhos ? antes.empenhos->porChave : std::vector<int>();
    antes = PorClasse();
    PorClasse p = porClasse({}, ate[k], colunas | colunasAntes);
    // The commitments read by key beyond that day (none where every one was read), by key again.
    if (!porChave.empty()) {
        const size_t desde = m_empenhos->empenhos.size();
        m_empenhos->lePorChave(m_transacao, porChave);
        somaEmpenhos(*m_empenhos, desde, p.somas[k]);
        acrescentaClasses(p);
    }
    for (Tipo tipo : {Tipo::Liquidacoes, Tipo::Pagamentos})
        if (lidos[int(tipo)])
            somaPorClasse(p, tipo, ate[int(tipo)]);
    aperta(p);
    return p;
}

bool DespesasPorChave::tem(const PorClasse& p, Tipo tipo, const QDate& ate)
{
    const int k = int(tipo);
    return p.lidos[k] && (!p.ate[k].isValid() || (ate.isValid() && ate <= p.ate[k]));
}

void DespesasPorChave::somaPorClasse(PorClasse& p, Tipo tipo, const QDate& ate)
{
    const int k = int(tipo);
    if (tem(p, tipo, ate))
        return;
    Empenhos& e = *p.empenhos;
    QVector<SomaDaClasse>& empenhados = p.somas[int(Tipo::Empenhos)];
    if (tipo == Tipo::Empenhos) {
        const size_t desde = e.empenhos.size();
        e.leAte(m_transacao, ate);
        somaEmpenhos(e, desde, empenhados);
        acrescentaClasses(p);
        p.ate[k] = e.todos ? QDate() : e.ate;
        aperta(p);
        return;
    }
    // The movements up to a day are those its date's index finds; those read already are not read
    // again, and a reading of every movement takes those without a date too. Where no movement is
    // dated after the day (the year's last, say), every movement is read, with no condition for the
    // database to test on each. The sums of a later reading join the kind's sums as rows of their own.
    QDate ultimo = ate;
    if (ultimo.isValid()) {
        std::unique_ptr<FbStatement> depois = movimentos(tipo, QStringLiteral(" WHERE %1 > ? ROWS 1"), {ultimo});
        if (!depois->fetch())
            ultimo = QDate();
    }
    QString onde;
    QVariantList valores;
    if (p.lidos[k]) {
        onde = ultimo.isValid() ? QStringLiteral(" WHERE %1 > ? AND %1 <= ?")
                                : QStringLiteral(" WHERE %1 > ? OR %1 IS NULL");
        valores << p.ate[k];
    } else if (ultimo.isValid()) {
        onde = QStringLiteral(" WHERE %1 <= ?");
    }
    if (ultimo.isValid())
        valores << ultimo;
    std::unique_ptr<FbStatement> q = movimentos(tipo, onde, valores);
    SomasDaClasse somas(p.somas[k]);
    // Where the commitments are read up to a day, a movement may be of a commitment dated after it:
    // those commitments are read by their key once the movements are, and their movements summed then.
    const std::vector<Pendente> pendentes = somaMovimentos(*q, e, somas);
    if (!pendentes.empty())
        somaPendentes(m_transacao, p, pendentes, somas);
    p.lidos[k] = true;
    p.ate[k] = ultimo;
    aperta(p);
    // Every commitment and every movement of every kind read: nothing is left to read by commitment.
    if (tem(p, Tipo::Empenhos, QDate()) && tem(p, Tipo::Liquidacoes, QDate()) && tem(p, Tipo::Pagamentos, QDate()))
        p.empenhos.reset();
}
