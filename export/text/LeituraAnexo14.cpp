#include "export/text/LeituraAnexo14.h"

#include "export/text/CourtTextFormat.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TrailingBlanks.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

const QString kRegistro = QStringLiteral("ANEXO 14");

QDate primeiroDia(const PeriodoAnexo& p)
{
    return QDate(p.ano(), p.mes, 1);
}

} // namespace

LeituraAnexo14::LeituraAnexo14(ContextoEscritor& contexto, FbTransaction& transacao)
    : ctx(contexto), tr(transacao), inicio(primeiroDia(contexto.periodo())), fim(inicio.addMonths(1).addDays(-1))
{
}

BoundSql LeituraAnexo14::filtro(const QString& desdis) const
{
    return ctx.filtro(desdis + QStringLiteral(".EMPRESA"), desdis + QStringLiteral(".FUNDO"));
}

QString LeituraAnexo14::naoEnviado(const QString& alias) const
{
    return ctx.escolhas().vRegeracao ? QStringLiteral(" AND ") + alias + QStringLiteral(".DTENVIO_JUV IS NULL ")
                                     : QString();
}

QString LeituraAnexo14::restosOuCorrentes(const QString& desdis)
{
    const QString b = desdis + QLatin1Char('.');
    return QStringLiteral(" AND ((") + b + QStringLiteral("BALCO LIKE '3211%' AND ") + b +
           QStringLiteral("EXTRA = 'S') OR (") + b + QStringLiteral("EXTRA = 'N')) ");
}

QString LeituraAnexo14::codlo(const QString& despes, const QString& desdis)
{
    const QString d = despes + QLatin1Char('.');
    const QString b = desdis + QLatin1Char('.');
    return QStringLiteral("CASE WHEN ") + b + QStringLiteral("EXTRA = 'N' THEN COALESCE(") + d +
           QStringLiteral("CODLO_ANT, SUBSTRING(") + b +
           QStringLiteral("CODLO FROM 1 FOR 5)) ELSE COALESCE(U.CODJUV, ") + d + QStringLiteral("CODLO_ANT) END");
}

QString LeituraAnexo14::empenhoListado(const QString& despes) const
{
    return QStringLiteral("CAST(") + despes + QStringLiteral(".VADEM AS NUMERIC(14,2)) > 0.00") + naoEnviado(despes);
}

LeituraAnexo14::EmpenhoAlcancado LeituraAnexo14::EmpenhoAlcancado::le(const FbStatement& st, int primeira, bool pago)
{
    EmpenhoAlcancado e;
    e.pago = pago;
    const int inteiros[] = {primeira, primeira + 2, primeira + 3, primeira + 5};
    for (int i = Nempg; i < Inteiros; ++i) {
        qint64 n = 0;
        if (st.integer(inteiros[i], n))
            e.inteiros[i] = qint32(n);
        else
            e.nulos |= 1u << i;
    }
    const int textos[] = {primeira + 1, primeira + 4};
    QString* const destinos[] = {&e.proc, &e.codloAnt};
    for (int t = 0; t < 2; ++t) {
        if (st.isNull(textos[t]))
            e.nulos |= 1u << (Proc + t);
        else
            *destinos[t] = st.value(textos[t]).toString();
    }
    return e;
}

const LeituraAnexo14::EmpenhosDoMes& LeituraAnexo14::empenhosDoMes()
{
    if (m_empenhosDoMes)
        return *m_empenhosDoMes;
    // Grouped by the server: a month's thousands of records come back as one row per supplier. The
    // supplier is grouped as an expression ("+ 0"), so that the server sorts the month's records
    // rather than walk the suppliers' index and read them in its order, page after page again.
    FbStatement st(tr, QStringLiteral("SELECT D.CODIF + 0, SUM(IIF(") + empenhoListado(QStringLiteral("D")) +
                           QStringLiteral(", 1, 0)) FROM DESPES D WHERE D.DATAE BETWEEN ? AND ? GROUP BY 1"));
    st.execute({inicio, fim});
    EmpenhosDoMes doMes;
    while (st.fetch()) {
        if (!st.isNull(0))
            doMes.fornecedores.insert(st.value(0).toLongLong());
        doMes.listados += st.value(1).toInt();
    }
    m_empenhosDoMes = std::move(doMes);
    return *m_empenhosDoMes;
}

const QHash<qint64, LeituraAnexo14::EmpenhoAlcancado>& LeituraAnexo14::alcancados()
{
    if (m_alcancados)
        return *m_alcancados;
    QHash<qint64, EmpenhoAlcancado> empenhos;
    // The month's payments, each with its commitment: one pass gives the commitments the persons
    // list counts as paid and the rows of the payments lists. Every payment is read, of any sign and
    // sent or not, for the persons; the lists keep theirs, and find the payment record and the
    // liquidation of each below.
    FbStatement st(tr, QStringLiteral("SELECT R.PK_RATEIO_PAGAMENTO, R.PKEMP, R.NUMSUB, "
                                      "CASE WHEN CAST(R.VALOR AS NUMERIC(14,2)) > 0.00 THEN 1 "
                                      "WHEN CAST(R.VALOR AS NUMERIC(14,2)) < 0.00 THEN -1 ELSE 0 END, "
                                      "R.DTLAN, R.VALOR, R.CHEQN, R.CONTA, R.TIPODOCFINAN, R.FICHAREC, R.ORDPG, "
                                      "R.EMPRESA, D.NEMPG, D.PROC, D.FICHA, D.CODIF, D.CODLO_ANT, D.PKEMPR "
                                      "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES D ON D.PKEMP = R.PKEMP "
                                      "WHERE R.DTLAN BETWEEN ? AND ?"));
    enum {
        CHAVE,
        PKEMP,
        NUMSUB,
        SINAL,
        DTLAN,
        VALOR,
        CHEQN,
        CONTA,
        TIPODOCFINAN,
        FICHAREC,
        ORDPG,
        EMPRESA,
        NEMPG,
        PROC,
        FICHA,
        CODIF,
        CODLO_ANT,
        PKEMPR
    };
    st.execute({inicio, fim});
    m_rateios.clear();
    while (st.fetch()) {
        const qint64 pkemp = st.value(PKEMP).toLongLong();
        if (!empenhos.contains(pkemp))
            empenhos.insert(pkemp, EmpenhoAlcancado::le(st, NEMPG, true));
        const int sinal = st.value(SINAL).toInt();
        // Without a payment number no payment record is found.
        if (sinal == 0 || st.isNull(NUMSUB))
            continue;
        Rateio& r = m_rateios.emplace_back();
        r.chave = st.value(CHAVE).toLongLong();
        r.pkemp = pkemp;
        r.numsub = st.value(NUMSUB).toLongLong();
        r.valor = st.value(VALOR).value<Decimal>();
        r.data = st.value(DTLAN).toDate();
        r.sinal = sinal;
        r.cheque = texto(st.value(CHEQN));
        const int colunas[] = {CONTA, TIPODOCFINAN, FICHAREC, ORDPG, EMPRESA};
        for (int n = Rateio::Conta; n <= Rateio::Empresa; ++n) {
            if (st.isNull(colunas[n]))
                r.nulos |= 1u << n;
            else
                r.numeros[n] = st.value(colunas[n]).toLongLong();
        }
    }
    st.close();
    achaPagamentosELiquidacoes();

    // Put in order here, where the month is held anyway, rather than by the server with every
    // joined column of every row; the rows stay where they were read.
    m_ordemRateios.clear();
    for (const Rateio& r : m_rateios) {
        if (r.sinal != 0)
            m_ordemRateios.push_back(&r);
    }
    std::sort(m_ordemRateios.begin(), m_ordemRateios.end(), [](const Rateio* a, const Rateio* b) {
        return std::make_tuple(a->pkemp, a->numsub, a->data.toJulianDay(), a->chave) <
               std::make_tuple(b->pkemp, b->numsub, b->data.toJulianDay(), b->chave);
    });

    // The commitments of liquidations no payment of the month reached: their keys come from the
    // month's liquidations already in memory (in key order), 64 to a statement.
    std::vector<qint64> chaves;
    for (const Liquidacao& v : liquidacoes()) {
        if (!empenhos.contains(v.pkemp) && (chaves.empty() || chaves.back() != v.pkemp))
            chaves.push_back(v.pkemp);
    }
    const auto guarda = [&empenhos](FbStatement& lote) {
        while (lote.fetch())
            empenhos.insert(lote.value(0).toLongLong(), EmpenhoAlcancado::le(lote, 1, false));
    };
    porLotes(QStringLiteral("SELECT D.PKEMP, D.NEMPG, D.PROC, D.FICHA, D.CODIF, D.CODLO_ANT, D.PKEMPR "
                            "FROM DESPES D WHERE D.PKEMP IN ("),
             QStringLiteral(")"), chaves, {}, 64, guarda);
    m_alcancados = std::move(empenhos);
    return *m_alcancados;
}

void LeituraAnexo14::achaPagamentosELiquidacoes()
{
    using Chave = QPair<qint64, qint64>;
    // Keys of the commitments some of `chaves` belong to, ascending and distinct, for porLotes().
    const auto empenhosDe = [](const QSet<Chave>& chaves) {
        std::vector<qint64> empenhos;
        empenhos.reserve(std::size_t(chaves.size()));
        for (const Chave& c : chaves)
            empenhos.push_back(c.first);
        std::sort(empenhos.begin(), empenhos.end());
        empenhos.erase(std::unique(empenhos.begin(), empenhos.end()), empenhos.end());
        return empenhos;
    };

    // The payment record (DESSUB) of each apportionment: NUMLIQ, the liquidation it settles, and
    // whether it was stamped as sent. The month's records are read by their date, a range of the
    // date's index, instead of each looked up by its key; an apportionment whose record is dated
    // otherwise finds it by its commitment's key afterwards.
    struct Registro
    {
        QVariant numliq;
        bool enviado = false;
    };
    QHash<Chave, Registro> registros;
    const auto guardaRegistros = [&registros](FbStatement& st) {
        while (st.fetch())
            registros.insert({st.value(0).toLongLong(), st.value(1).toLongLong()}, {st.value(2), !st.isNull(3)});
    };
    {
        FbStatement st(tr, QStringLiteral("SELECT PKEMP, NUMSUB, NUMLIQ, DTENVIO_JUV FROM DESSUB "
                                          "WHERE DTPAG BETWEEN ? AND ?"));
        st.execute({inicio, fim});
        guardaRegistros(st);
    }
    QSet<Chave> faltam;
    for (const Rateio& r : m_rateios) {
        if (!registros.contains({r.pkemp, r.numsub}))
            faltam.insert({r.pkemp, r.numsub});
    }
    porLotes(QStringLiteral("SELECT PKEMP, NUMSUB, NUMLIQ, DTENVIO_JUV FROM DESSUB WHERE PKEMP IN ("),
             QStringLiteral(")"), empenhosDe(faltam), {}, 64, guardaRegistros);

    // In a "Regeração" what a marking stamped stays out of the lists. An apportionment without its
    // record, or whose record names no liquidation, is no payment of the lists (sinal 0).
    const bool soNaoEnviados = ctx.escolhas().vRegeracao;
    for (Rateio& r : m_rateios) {
        const auto registro = registros.constFind({r.pkemp, r.numsub});
        if (registro == registros.cend() || registro->numliq.isNull() || (soNaoEnviados && registro->enviado)) {
            r.sinal = 0;
            continue;
        }
        r.numeros[Rateio::Numliq] = registro->numliq.toLongLong();
    }
    registros.clear();

    // The liquidation each record settles: the month's, already in memory in the order of their
    // keys, or one of another month, looked up by its own key, 32 keys to a statement. A lot of
    // commitments' keys would bring every liquidation of those commitments, the month's ones again
    // among them; a statement per key costs more than the rows it finds in a month that pays many
    // liquidations of other months.
    const QVector<Liquidacao>& doMes = liquidacoes();
    const auto noMes = [&doMes](const Chave& c) -> const Liquidacao* {
        const auto achada = std::lower_bound(doMes.cbegin(), doMes.cend(), c, [](const Liquidacao& v, const Chave& k) {
            return v.pkemp != k.first ? v.pkemp < k.first : v.numsub < k.second;
        });
        return achada != doMes.cend() && achada->pkemp == c.first && achada->numsub == c.second ? &*achada : nullptr;
    };
    faltam.clear();
    for (const Rateio& r : m_rateios) {
        const Chave liquidacao{r.pkemp, r.numeros[Rateio::Numliq]};
        if (r.sinal != 0 && !noMes(liquidacao))
            faltam.insert(liquidacao);
    }
    // In the order of the keys, so that the lots walk the index forward.
    std::vector<Chave> deOutrosMeses(faltam.cbegin(), faltam.cend());
    std::sort(deOutrosMeses.begin(), deOutrosMeses.end());
    faltam.clear();
    QHash<Chave, QPair<int, QString>> deOutroMes;
    porLotes(
        QStringLiteral("SELECT PKEMP, NUMSUB, EXTRACT(YEAR FROM DATAE), NUMSUB_JUV FROM VIEWLIQ WHERE "),
        QStringLiteral("(PKEMP = ? AND NUMSUB = ?)"), QStringLiteral(" OR "), QString(), deOutrosMeses.size(),
        [&deOutrosMeses](std::size_t i, QVariantList& parametros) {
            parametros << deOutrosMeses[i].first << deOutrosMeses[i].second;
        },
        {}, 32,
        [&deOutroMes](FbStatement& st) {
            while (st.fetch())
                deOutroMes.insert({st.value(0).toLongLong(), st.value(1).toLongLong()},
                                  {st.value(2).toInt(), texto(st.value(3))});
        });
    for (Rateio& r : m_rateios) {
        if (r.sinal == 0)
            continue;
        const Chave c{r.pkemp, r.numeros[Rateio::Numliq]};
        if (const Liquidacao* v = noMes(c)) {
            r.numeros[Rateio::AnoLiquidacao] = v->dataLiquidacao.year();
            r.numsubJuv = v->numsubJuv;
            continue;
        }
        const auto achada = deOutroMes.constFind(c);
        if (achada == deOutroMes.cend()) {
            r.sinal = 0;
            continue;
        }
        r.numeros[Rateio::AnoLiquidacao] = achada->first;
        r.numsubJuv = achada->second;
    }
}

const std::vector<const LeituraAnexo14::Rateio*>& LeituraAnexo14::rateios()
{
    alcancados();
    return m_ordemRateios;
}

void LeituraAnexo14::porLotes(const QString& antes, const QString& depois, const std::vector<qint64>& chaves,
                              const QVariantList& valores, int lote, const std::function<void(FbStatement&)>& le)
{
    porLotes(
        antes, QStringLiteral("?"), QStringLiteral(", "), depois, chaves.size(),
        [&chaves](std::size_t i, QVariantList& parametros) { parametros << chaves[i]; }, valores, lote, le);
}

void LeituraAnexo14::porLotes(const QString& antes, const QString& marca, const QString& entre, const QString& depois,
                              std::size_t chaves, const std::function<void(std::size_t, QVariantList&)>& daChave,
                              const QVariantList& valores, int lote, const std::function<void(FbStatement&)>& le)
{
    if (chaves == 0)
        return;
    // A month with fewer keys than a lot is planned with a list as short as its keys.
    lote = int(std::min<std::size_t>(std::size_t(lote), chaves));
    QStringList marcas;
    for (int i = 0; i < lote; ++i)
        marcas << marca;
    FbStatement st(tr, antes + marcas.join(entre) + depois);
    QVariantList parametros;
    for (std::size_t inicioLote = 0; inicioLote < chaves; inicioLote += std::size_t(lote)) {
        // The last lot repeats its last key, which finds that key's rows once all the same.
        parametros.clear();
        for (std::size_t i = inicioLote; i < inicioLote + std::size_t(lote); ++i)
            daChave(std::min(i, chaves - 1), parametros);
        parametros += valores;
        st.execute(parametros);
        le(st);
    }
}

const QVector<LeituraAnexo14::Liquidacao>& LeituraAnexo14::liquidacoes()
{
    if (m_liquidacoes)
        return *m_liquidacoes;
    // A liquidation with several invoices comes in as many rows. The rows are put in the order of the
    // keys (and the invoices in the order they were entered) here rather than by the server, which
    // would sort every row of the month with its invoice's columns: the month is held whole anyway.
    FbStatement st(tr, QStringLiteral("SELECT V.PKEMP, V.NUMSUB, "
                                      "CASE WHEN CAST(V.VADEM AS NUMERIC(14,2)) > 0.00 THEN 1 "
                                      "WHEN CAST(V.VADEM AS NUMERIC(14,2)) < 0.00 THEN -1 ELSE 0 END, "
                                      "V.DTENVIO_JUV, V.DATAE, V.VADEM, V.CODIF_RESPATESTO, V.DOC, V.NUMSUB_JUV, "
                                      "N.PK_NOTA, N.NOTA, N.DTLAN, N.VALOR, N.SERIE, N.NFE_CHAVE_ACESSO, N.CHAVE_NOTA, "
                                      "N.DTATESTO, N.DATA_RECEBIMENTO_NF "
                                      "FROM VIEWLIQ V LEFT JOIN NOTA N ON N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB "
                                      "WHERE V.DATAE BETWEEN ? AND ?"));
    enum {
        PKEMP,
        NUMSUB,
        SINAL,
        ENVIO,
        DATAE,
        VADEM,
        RESPONSAVEL,
        DOC,
        NUMSUB_JUV,
        PK_NOTA,
        NOTA,
        DTLAN,
        VALOR,
        SERIE,
        NFE,
        CHAVE,
        ATESTO,
        RECEBIMENTO
    };
    st.execute({inicio, fim});
    QVector<Liquidacao> lidas;
    // Each liquidation's place in `lidas` by its key, and each invoice with its key and liquidation.
    QHash<QPair<qint64, qint64>, int> porChave;
    struct NotaLida
    {
        qint64 chave;
        int liquidacao;
        Nota nota;
    };
    std::vector<NotaLida> notas;
    while (st.fetch()) {
        const qint64 pkemp = st.value(PKEMP).toLongLong();
        const qint64 numsub = st.value(NUMSUB).toLongLong();
        // The rows of one liquidation mostly come one after another.
        int posicao = int(lidas.size()) - 1;
        if (posicao < 0 || lidas.at(posicao).pkemp != pkemp || lidas.at(posicao).numsub != numsub) {
            const auto achada = porChave.constFind({pkemp, numsub});
            if (achada != porChave.cend()) {
                posicao = *achada;
            } else {
                posicao = int(lidas.size());
                porChave.insert({pkemp, numsub}, posicao);
                Liquidacao v;
                v.pkemp = pkemp;
                v.numsub = numsub;
                v.sinal = st.value(SINAL).toInt();
                v.enviada = !st.isNull(ENVIO);
                v.dataLiquidacao = st.value(DATAE).toDate();
                v.quantia = st.value(VADEM).value<Decimal>();
                qint64 responsavel = 0;
                v.temResponsavel = st.integer(RESPONSAVEL, responsavel);
                v.codigoResponsavel = qint32(responsavel);
                v.temTipoNota = !st.isNull(DOC);
                if (v.temTipoNota)
                    v.documento = st.value(DOC).toString();
                v.numsubJuv = texto(st.value(NUMSUB_JUV));
                lidas.append(std::move(v));
            }
        }
        if (st.isNull(PK_NOTA))
            continue;
        Nota n;
        n.nota = texto(st.value(NOTA));
        n.serie = texto(st.value(SERIE));
        n.nfe = texto(st.value(NFE));
        n.nfeAnt = texto(st.value(CHAVE));
        const int datas[] = {DTLAN, RECEBIMENTO, ATESTO};
        for (int c = Nota::Emissao; c <= Nota::Atesto; ++c) {
            if (st.isNull(datas[c]))
                n.nulos |= 1u << c;
            else
                n.datas[c] = st.value(datas[c]).toDate();
        }
        if (st.isNull(VALOR))
            n.nulos |= 1u << Nota::Valor;
        else
            n.quantia = st.value(VALOR).value<Decimal>();
        notas.push_back({st.value(PK_NOTA).toLongLong(), posicao, std::move(n)});
    }
    st.close();
    porChave.clear();
    std::sort(notas.begin(), notas.end(), [](const NotaLida& a, const NotaLida& b) { return a.chave < b.chave; });
    for (NotaLida& n : notas)
        lidas[n.liquidacao].notas.append(std::move(n.nota));
    // The order is found on the keys alone and then each liquidation is moved once, along the cycles
    // of the permutation: sorting the liquidations themselves moves each of them many times over.
    std::vector<int> ordem(std::size_t(lidas.size()));
    for (std::size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = int(i);
    std::sort(ordem.begin(), ordem.end(), [&lidas](int a, int b) {
        const Liquidacao& x = lidas.at(a);
        const Liquidacao& y = lidas.at(b);
        return x.pkemp != y.pkemp ? x.pkemp < y.pkemp : x.numsub < y.numsub;
    });
    std::vector<bool> posta(ordem.size(), false);
    for (std::size_t inicioCiclo = 0; inicioCiclo < ordem.size(); ++inicioCiclo) {
        if (posta[inicioCiclo])
            continue;
        Liquidacao primeira = std::move(lidas[int(inicioCiclo)]);
        std::size_t j = inicioCiclo;
        for (;;) {
            posta[j] = true;
            const std::size_t k = std::size_t(ordem[j]);
            if (k == inicioCiclo) {
                lidas[int(j)] = std::move(primeira);
                break;
            }
            lidas[int(j)] = std::move(lidas[int(k)]);
            j = k;
        }
    }
    m_liquidacoes = std::move(lidas);
    return *m_liquidacoes;
}

void LeituraAnexo14::loga(const QString& tag, const QString& mensagem, const QVariant& numero)
{
    // A commitment without a number still gets its entry.
    bool ok = false;
    const int n = numero.isNull() ? 0 : numero.toInt(&ok);
    ctx.gravaLogErro(kRegistro, ok ? n : 0, mensagem, tag);
}

QString LeituraAnexo14::data(const QVariant& valor, const QString& tag, const QString& elemento, const QVariant& numero)
{
    const QString d = data(valor);
    if (d.isEmpty())
        loga(tag, elemento, numero);
    return d;
}

QString LeituraAnexo14::data(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    QDate d;
    if (valor.metaType().id() == QMetaType::QDate)
        d = valor.toDate();
    else if (valor.metaType().id() == QMetaType::QDateTime)
        d = valor.toDateTime().date();
    if (!d.isValid())
        return QString();
    // Every element of the month has a date or two: written by hand, as the locale's formatter
    // would write them, for the years of four digits.
    const int ano = d.year();
    if (ano < 1 || ano > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    const int digitos[] = {ano / 1000, ano / 100 % 10, ano / 10 % 10, ano % 10, -1, d.month() / 10, d.month() % 10,
                           -1,         d.day() / 10,   d.day() % 10};
    QString texto(10, Qt::Uninitialized);
    for (int i = 0; i < 10; ++i)
        texto[i] = digitos[i] < 0 ? QLatin1Char('-') : QLatin1Char(char('0' + digitos[i]));
    return texto;
}

QString LeituraAnexo14::valor(const QVariant& valor)
{
    if (valor.isNull())
        return valorTexto(Decimal(0, 2));
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valorTexto(valor.value<Decimal>());
    // An integer or a floating-point column.
    return valorTexto(valor.toDouble());
}

QString LeituraAnexo14::texto(const QVariant& valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

QString LeituraAnexo14::texto(const FbStatement& st, const char* coluna)
{
    return texto(st.value(QString::fromLatin1(coluna)));
}

QString LeituraAnexo14::semBrancosAoFim(const QString& texto)
{
    return withoutTrailingBlanks(texto).toString();
}

void folha(VuzXmlSaxBuilder& xml, const QString& nome, const QString& valor)
{
    xml.beginTag(nome).text(valor).endTag(nome);
}

void ListaAnexo14::item()
{
    if (!m_aberta)
        m_xml.beginTag(m_nome);
    m_aberta = true;
}

void ListaAnexo14::fecha()
{
    if (m_aberta)
        m_xml.endTag(m_nome);
    m_aberta = false;
}
