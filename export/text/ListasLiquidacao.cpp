#include "export/text/ListasLiquidacao.h"

#include "app/FuncoesTexto.h"
#include "export/text/CourtTextFormat.h"
#include "export/text/LeituraAnexo14.h"
#include "export/text/RegrasAnexo14.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QHash>
#include <QVector>

#include <optional>

namespace {

using L = LeituraAnexo14;

const QString kTagNota = QStringLiteral("NOTA FISCAL");
const QString kNotaInvalida = QStringLiteral("NÚMERO DA NOTA COM CARACTER INVÁLIDO");
const QString kRetencaoSemCodigo = QStringLiteral("CÓD. DA RETENÇÃO DEVE SER CONFIGURADO NAS FICHAS DA RECEITA");

QString documentoFornecedor(const QVariant& nempg)
{
    return QStringLiteral("DOCUMENTO DO FORNECEDOR DO EMPENHO N.º ") + L::texto(nempg);
}

// The commitment's key as the court knows it: a liquidation of an earlier exercise belongs to the
// commitment as it was numbered then (PKEMPR), when that number is known.
qint64 chaveEmpenho(const QVariant& pkemp, const QVariant& anterior, const QVariant& anoLiquidacao, int ano)
{
    if (anoLiquidacao.toInt() == ano || anterior.isNull())
        return pkemp.toLongLong();
    return anterior.toLongLong();
}

// A date of an invoice, or the liquidation's when the invoice has none.
QString dataOu(const QVariant& data, const QString& liquidacao)
{
    const QString d = L::data(data);
    return d.isEmpty() ? liquidacao : d;
}

void notaFiscal(VuzXmlSaxBuilder& xml, const QString& documentoLiquidacao, const QString& tipo, const QString& numero,
                const QString& serie, const QString& emissao, const QString& chave, const QString& valor,
                const QString& recebimento, const QString& atesto)
{
    xml.beginTag(QStringLiteral("NotaFiscal"));
    folha(xml, QStringLiteral("NumeroDocumentoLiquidacao"), documentoLiquidacao);
    folha(xml, QStringLiteral("TipoDocumentoFiscal"), tipo);
    folha(xml, QStringLiteral("NumeroDocumentoFiscal"), numero);
    folha(xml, QStringLiteral("NumeroSerieDocumentoFiscal"), serie);
    folha(xml, QStringLiteral("DataEmissaoDocumentoFiscal"), emissao);
    folha(xml, QStringLiteral("ChaveAcessoNFE"), chave);
    folha(xml, QStringLiteral("ValorDocumentoFiscal"), valor);
    folha(xml, QStringLiteral("DataRecebimentoDocumentoFiscal"), recebimento);
    folha(xml, QStringLiteral("DataAtestoDocumentoFiscal"), atesto);
    xml.endTag(QStringLiteral("NotaFiscal"));
}

// Column 1 of every row by the integer key of column 0.
QHash<qint64, QVariant> porChave(LeituraAnexo14& l, const QString& sql)
{
    FbStatement st(l.tr, sql);
    st.execute();
    QHash<qint64, QVariant> valores;
    while (st.fetch())
        valores.insert(st.value(0).toLongLong(), st.value(1));
    return valores;
}

// What the catalogues answer for a movement of a commitment the run takes.
struct DoEmpenho
{
    QVariant codlo;     // the institutional number (LeituraAnexo14::codlo)
    QVariant documento; // the supplier's INSMF
    QVariant empresa;   // the record's entity
};

// The small tables the liquidations and payments of the month look up, read once for both lists in
// the pair's transaction: the server would otherwise look each one up by its index for every movement.
struct Catalogos
{
    struct Ficha
    {
        QVariant extra, codlo, empresa;
    };
    // The records the run takes (of the exercise or carried as unpaid, of the run's entity or fund).
    QHash<qint64, Ficha> fichas;
    QHash<qint64, QVariant> documentos;              // DESFOR: INSMF by CODIF
    QHash<QString, QVariant> unidades;               // TABUNIDADE: CODJUV by CODLO without trailing blanks
    QHash<qint64, QVariant> retencoes;               // RECDIS: SUBTIPO_JUV by FICHA
    QHash<qint64, QPair<QVariant, QVariant>> contas; // DESCON: BANCO and AGENCIA by CONTA
    QHash<qint64, QVariant> justificativas;          // ORDPAG: JUSTIFICATIVA (not null) by ORDPG
    QHash<qint64, QVariant> ordenadores;             // TABEMPRESA: CPF_ORDENA by EMPRESA

    explicit Catalogos(LeituraAnexo14& l)
    {
        BoundSql c;
        c.sql = QStringLiteral("SELECT B.FICHA, B.EXTRA, B.CODLO, B.EMPRESA FROM DESDIS B WHERE 1 = 1") +
                L::restosOuCorrentes(QStringLiteral("B"));
        c += l.filtro(QStringLiteral("B"));
        FbStatement st(l.tr, c.sql);
        st.execute(c.values);
        while (st.fetch())
            fichas.insert(st.value(0).toLongLong(), {st.value(1), st.value(2), st.value(3)});
        FbStatement u(l.tr, QStringLiteral("SELECT CODLO, CODJUV FROM TABUNIDADE"));
        u.execute();
        while (u.fetch())
            unidades.insert(L::semBrancosAoFim(u.value(0).toString()), u.value(1));
        FbStatement dc(l.tr, QStringLiteral("SELECT CONTA, BANCO, AGENCIA FROM DESCON"));
        dc.execute();
        while (dc.fetch())
            contas.insert(dc.value(0).toLongLong(), {dc.value(1), dc.value(2)});
        documentos = porChave(l, QStringLiteral("SELECT CODIF, INSMF FROM DESFOR"));
        retencoes = porChave(l, QStringLiteral("SELECT FICHA, SUBTIPO_JUV FROM RECDIS"));
        // Only the orders paid out of turn carry a justification: the others are not held.
        justificativas = porChave(l, QStringLiteral("SELECT ORDPG, JUSTIFICATIVA FROM ORDPAG "
                                                    "WHERE JUSTIFICATIVA IS NOT NULL"));
        ordenadores = porChave(l, QStringLiteral("SELECT EMPRESA, CPF_ORDENA FROM TABEMPRESA"));
    }

    // The value under a key that may be null; null when either is missing.
    template <typename T> static T de(const QHash<qint64, T>& tabela, const QVariant& chave)
    {
        return chave.isNull() ? T() : tabela.value(chave.toLongLong());
    }

    // For a commitment (its FICHA, CODIF and CODLO_ANT): nothing when its record
    // is not one the run takes or its supplier or unit (COALESCE(CODLO_ANT, the record's CODLO)) is
    // not known, as the inner joins of the statements had it.
    std::optional<DoEmpenho> aceita(const LeituraAnexo14::EmpenhoAlcancado& empenho) const
    {
        const QVariant chaveFicha = empenho.ficha();
        const QVariant codif = empenho.codif();
        if (chaveFicha.isNull() || codif.isNull())
            return std::nullopt;
        const auto ficha = fichas.constFind(chaveFicha.toLongLong());
        const auto fornecedor = documentos.constFind(codif.toLongLong());
        if (ficha == fichas.cend() || fornecedor == documentos.cend())
            return std::nullopt;
        const QVariant codloAnt = empenho.unidadeAnterior();
        const QVariant chaveUnidade = codloAnt.isNull() ? ficha->codlo : codloAnt;
        if (chaveUnidade.isNull())
            return std::nullopt;
        const auto unidade = unidades.constFind(L::semBrancosAoFim(chaveUnidade.toString()));
        if (unidade == unidades.cend())
            return std::nullopt;
        DoEmpenho d{QVariant(), *fornecedor, ficha->empresa};
        if (!ficha->extra.isNull() && L::semBrancosAoFim(ficha->extra.toString()) == QLatin1String("N"))
            d.codlo = !codloAnt.isNull()      ? codloAnt
                      : ficha->codlo.isNull() ? QVariant()
                                              : QVariant(ficha->codlo.toString().left(5));
        else
            d.codlo = !unidade->isNull() ? *unidade : codloAnt;
        return d;
    }
};

} // namespace

namespace {

// The month's positive liquidations with their invoices, from the one reading of the month's
// liquidations the persons list shares; their commitment comes from the reading the payments
// share, and the record, supplier, entity and unit conditions and the attesting person's document
// are answered from the catalogues.
void liquidacoesDoMes(LeituraAnexo14& l, VuzXmlSaxBuilder& xml, const Catalogos& catalogos)
{
    const QHash<qint64, LeituraAnexo14::EmpenhoAlcancado>& empenhos = l.alcancados();
    // In a "Regeração" what a marking stamped stays out.
    const bool soNaoEnviadas = l.ctx.escolhas().vRegeracao;

    const QString tag = QStringLiteral("LIQUIDAÇÃO");
    ListaAnexo14 lista(xml, QStringLiteral("ListaLiquidacao"));
    for (const LeituraAnexo14::Liquidacao& v : l.liquidacoes()) {
        if (v.sinal <= 0 || (soNaoEnviadas && v.enviada))
            continue;
        const qint64 pkemp = v.pkemp;
        const auto alcancado = empenhos.constFind(pkemp);
        if (alcancado == empenhos.cend())
            continue;
        // The record's entity must be known too.
        const std::optional<DoEmpenho> empenho = catalogos.aceita(*alcancado);
        if (!empenho || empenho->empresa.isNull() || !catalogos.ordenadores.contains(empenho->empresa.toLongLong()))
            continue;
        const QVariant nempg = alcancado->nempg();
        const qint64 numsub = v.numsub;
        QString processo = L::texto(alcancado->processo());
        if (processo.trimmed().isEmpty())
            processo = L::texto(nempg);
        const QString cpf = L::texto(Catalogos::de(catalogos.documentos, v.responsavel()));
        const QString insmf = L::texto(empenho->documento);
        if (cpf.trimmed().isEmpty())
            l.loga(tag,
                   QStringLiteral("Liquidação sem responsavel, Informar no ato liquidação ou em Parametros/Entidade"),
                   nempg);
        if (soNumeros(insmf).trimmed().isEmpty())
            l.loga(tag, documentoFornecedor(nempg), nempg);

        const QString documento = QString::number(pkemp) + L::texto(nempg).trimmed() + QString::number(numsub);
        const QString data = l.data(v.data(), tag, QStringLiteral("DataLiquidacao"), nempg);
        const QString valor = L::valor(v.valor());
        const QString tipoNota = L::texto(v.tipoNota());

        lista.item();
        xml.beginTag(QStringLiteral("Liquidacao"));
        folha(xml, QStringLiteral("NumeroClassificacaoInstitucional"), L::texto(empenho->codlo));
        folha(xml, QStringLiteral("NumeroDocumentoEmpenho"), L::texto(nempg));
        folha(xml, QStringLiteral("NumeroProcessoPagamento"), processo);
        folha(xml, QStringLiteral("NumeroDocumentoLiquidacao"), documento);
        folha(xml, QStringLiteral("DataLiquidacao"), data);
        folha(xml, QStringLiteral("ValorLiquidacao"), valor);
        folha(xml, QStringLiteral("NumeroDocumentoResponsavelAtesto"), soNumeros(cpf));
        xml.beginTag(QStringLiteral("ListaNotaFiscal"));
        const QVector<LeituraAnexo14::Nota>& daLiquidacao = v.notas;
        if (!RegrasAnexo14::liquidacaoSemNota(tipoNota) && !daLiquidacao.isEmpty()) {
            for (const LeituraAnexo14::Nota& n : daLiquidacao) {
                const RegrasAnexo14::DocumentoFiscal d =
                    RegrasAnexo14::documentoFiscal(n.nota, n.serie, n.nfe, n.nfeAnt, tipoNota);
                if (d.numeroInvalido)
                    l.loga(kTagNota, kNotaInvalida, nempg);
                notaFiscal(xml, documento, d.tipo, d.numero, d.serie, dataOu(n.emissao(), data), d.chave,
                           L::valor(n.valor()), dataOu(n.recebimento(), data), dataOu(n.atesto(), data));
            }
        } else {
            // Payroll, tickets, daily allowances, contracts and the like, or a liquidation without
            // invoices of the month: the liquidation describes itself.
            const QString zero = QStringLiteral("0");
            notaFiscal(xml, documento, RegrasAnexo14::tipoDocumentoSemNota(tipoNota), zero, zero, data, zero, valor,
                       data, data);
        }
        xml.endTag(QStringLiteral("ListaNotaFiscal"));
        xml.endTag(QStringLiteral("Liquidacao"));
        l.remessa.liquidacao(pkemp, numsub);
        l.ctx.atualiza();
    }
    lista.fecha();
}

} // namespace

void ListasLiquidacao::liquidacoes(LeituraAnexo14& l, VuzXmlSaxBuilder& xml)
{
    liquidacoesDoMes(l, xml, Catalogos(l));
}

void ListasLiquidacao::anulacoesLiquidacao(LeituraAnexo14& l, VuzXmlSaxBuilder& xml)
{
    // The month's annulments are found among the month's liquidations already in memory, and only
    // their commitments' are read again, by key, instead of the month's liquidations a second time.
    std::vector<qint64> chaves;
    for (const LeituraAnexo14::Liquidacao& v : l.liquidacoes()) {
        if (v.sinal < 0 && (chaves.empty() || chaves.back() != v.pkemp))
            chaves.push_back(v.pkemp);
    }
    const QString antes =
        QStringLiteral("SELECT D.NEMPG, ") + L::codlo(QStringLiteral("D"), QStringLiteral("B")) +
        QStringLiteral(" AS CODLO, N.NOTA, V.PKEMP, D.PKEMPR, A.DATAE AS DATA_ANULADA, V.NUMSUB, V.DATAE, "
                       "V.NUMSUBA, V.NUMSUB_JUV, V.VADEM * -1 AS VADEM, DF.INSMF, V.PRODU "
                       "FROM VIEWLIQ V "
                       "INNER JOIN VIEWLIQ A ON A.PKEMP = V.PKEMP AND A.NUMSUB = V.NUMSUBA "
                       "INNER JOIN DESPES D ON D.PKEMP = V.PKEMP "
                       "INNER JOIN DESFOR DF ON DF.CODIF = D.CODIF "
                       "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                       "INNER JOIN TABUNIDADE U ON U.CODLO = COALESCE(D.CODLO_ANT, B.CODLO) "
                       "LEFT JOIN NOTA N ON N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB "
                       "LEFT JOIN DESFOR DE ON DE.CODIF = V.CODIF_RESPATESTO "
                       "WHERE V.PKEMP IN (");
    BoundSql c;
    c.sql = QStringLiteral(") AND CAST(V.VADEM AS NUMERIC(14,2)) < 0.00") + L::restosOuCorrentes(QStringLiteral("B")) +
            QStringLiteral("AND V.DATAE BETWEEN ? AND ?");
    c.values << l.inicio << l.fim;
    c += l.filtro(QStringLiteral("B"));
    c.sql += l.naoEnviado(QStringLiteral("V")) + QStringLiteral(" ORDER BY V.PKEMP, V.NUMSUB, N.PK_NOTA");

    // A liquidation of an earlier exercise is known to the court by the commitment's key of then.
    const QDate inicioExercicio(l.ano(), 1, 1);
    const QString tag = QStringLiteral("ANULAÇÃO DE LIQUIDAÇÃO");
    ListaAnexo14 lista(xml, QStringLiteral("ListaAnulacaoLiquidacao"));
    // The join brings one row per invoice of the annulment: every invoice's number is checked, but
    // the annulment goes to the court once, with its amount once.
    qint64 chaveAnterior = -1, subAnterior = -1;
    l.porLotes(antes, c.sql, chaves, c.values, 16, [&](FbStatement& st) {
        while (st.fetch()) {
            const QVariant nempg = st.value(QStringLiteral("NEMPG"));
            const qint64 chave = st.value(QStringLiteral("PKEMP")).toLongLong();
            const qint64 sub = st.value(QStringLiteral("NUMSUB")).toLongLong();
            const bool outraNota = chave == chaveAnterior && sub == subAnterior;
            chaveAnterior = chave;
            subAnterior = sub;
            if (!outraNota && formataTexto(soNumeros(L::texto(st, "INSMF")), 14).trimmed().isEmpty())
                l.loga(tag,
                       QStringLiteral("DOCUMENTO DO FORNECEDOR DO EMPENHO N.º ") + formataTexto(L::texto(nempg), 15),
                       nempg);
            if (temCaracterInvalido(formataTexto(removePontos(L::texto(st, "NOTA")), 9)))
                l.loga(tag, kNotaInvalida, nempg);
            if (outraNota)
                continue;
            const QVariant pkempr = st.value(QStringLiteral("PKEMPR"));
            const QDate anulada = st.value(QStringLiteral("DATA_ANULADA")).toDate();
            const QVariant pkemp = anulada.isValid() && anulada <= inicioExercicio && !pkempr.isNull()
                                       ? pkempr
                                       : st.value(QStringLiteral("PKEMP"));

            lista.item();
            xml.beginTag(QStringLiteral("AnulacaoLiquidacao"));
            folha(xml, QStringLiteral("NumeroClassificacaoInstitucional"), L::texto(st, "CODLO"));
            folha(xml, QStringLiteral("NumeroDocumentoLiquidacao"),
                  RegrasAnexo14::documentoLiquidacao(L::texto(st, "NUMSUB_JUV"), pkemp, nempg,
                                                     st.value(QStringLiteral("NUMSUBA"))));
            folha(xml, QStringLiteral("NumeroDocumentoAnulacaoLiquidacao"),
                  RegrasAnexo14::documentoLiquidacao(QString(), pkemp, nempg, st.value(QStringLiteral("NUMSUB"))));
            folha(xml, QStringLiteral("ValorAnulacaoLiquidacao"), L::valor(st.value(QStringLiteral("VADEM"))));
            folha(xml, QStringLiteral("DataAnulacaoLiquidacao"),
                  l.data(st.value(QStringLiteral("DATAE")), tag, QStringLiteral("DataAnulacaoLiquidacao"), nempg));
            folha(xml, QStringLiteral("MotivoAnulacaoLiquidacao"),
                  formataTexto(limpaTextoArquivo(L::texto(st, "PRODU").left(50)), 50));
            xml.endTag(QStringLiteral("AnulacaoLiquidacao"));
            l.remessa.liquidacao(st.value(QStringLiteral("PKEMP")).toLongLong(),
                                 st.value(QStringLiteral("NUMSUB")).toLongLong());
            l.ctx.atualiza();
        }
    });
    lista.fecha();
}

namespace {

// An annulment of a payment of the month, as the payments' reading finds it; the annulments, few,
// wait for the payments list to close.
struct AnulacaoPagamento
{
    qint64 pkemp = 0, dsPkemp = 0, dsNumsub = 0;
    QVariant nempg, cheque, data, valor;
    QString codlo, documentoLiquidacao;
};

void escreveAnulacoes(LeituraAnexo14& l, VuzXmlSaxBuilder& xml, const QVector<AnulacaoPagamento>& anulacoes)
{
    ListaAnexo14 lista(xml, QStringLiteral("ListaAnulacaoPagamento"));
    if (anulacoes.isEmpty())
        return;
    // The motive is the commitment's description, looked up for the few annulments alone.
    FbStatement descricao(l.tr, QStringLiteral("SELECT PRODU FROM DESPES WHERE PKEMP = ?"));
    for (const AnulacaoPagamento& a : anulacoes) {
        descricao.execute({a.pkemp});
        const QString motivo = descricao.fetch() ? L::texto(descricao.value(0)) : QString();
        descricao.close();
        const QString cheque = L::texto(a.cheque);
        lista.item();
        xml.beginTag(QStringLiteral("AnulacaoPagamento"));
        folha(xml, QStringLiteral("NumeroClassificacaoInstitucional"), a.codlo);
        folha(xml, QStringLiteral("NumeroDocumentoLiquidacao"), a.documentoLiquidacao);
        folha(xml, QStringLiteral("NumeroDocumentoPagamentoOriginal"), cheque);
        folha(xml, QStringLiteral("NumeroDocumentoAnulacaoPagamento"), cheque);
        folha(xml, QStringLiteral("ValorAnulacaoPagamento"), L::valor(a.valor));
        folha(
            xml, QStringLiteral("DataAnulacaoPagamento"),
            l.data(a.data, QStringLiteral("ANULAÇÃO DE PAGAMENTO"), QStringLiteral("DataAnulacaoPagamento"), a.nempg));
        folha(xml, QStringLiteral("MotivoAnulacaoPagamento"), formataTexto(limpaTextoArquivo(motivo.left(50)), 50));
        xml.endTag(QStringLiteral("AnulacaoPagamento"));
        l.remessa.pagamento(a.dsPkemp, a.dsNumsub);
        l.ctx.atualiza();
    }
    lista.fecha();
}

// The payments list and the list of their annulments, as asked, from the month's apportionments of
// both signs read with the commitments they reach. Their commitment comes from that same reading,
// and the record, supplier and unit conditions and the small tables' columns are answered from the
// catalogues, for an annulment as for a payment.
void pagamentosDoMes(LeituraAnexo14& l, VuzXmlSaxBuilder& xml, const Catalogos& catalogos, bool pagamentos,
                     bool anulacoes)
{
    const QString tag = QStringLiteral("PAGAMENTO");
    const QHash<qint64, LeituraAnexo14::EmpenhoAlcancado>& empenhos = l.alcancados();
    ListaAnexo14 lista(xml, QStringLiteral("ListaPagamento"));
    QVector<AnulacaoPagamento> anuladas;
    using R = LeituraAnexo14::Rateio;
    for (const R* r : l.rateios()) {
        const bool anulacao = r->sinal < 0;
        if (anulacao ? !anulacoes : !pagamentos)
            continue;
        const auto alcancado = empenhos.constFind(r->pkemp);
        if (alcancado == empenhos.cend())
            continue;
        const std::optional<DoEmpenho> empenho = catalogos.aceita(*alcancado);
        if (!empenho)
            continue;
        const QVariant nempg = alcancado->nempg();
        const QString documentoLiquidacao = RegrasAnexo14::documentoLiquidacao(
            r->numsubJuv, chaveEmpenho(r->pkemp, alcancado->pkempr(), r->numero(R::AnoLiquidacao), l.ano()), nempg,
            r->numero(R::Numliq));
        if (anulacao) {
            anuladas.append({r->pkemp, r->pkemp, r->numsub, nempg, r->cheque, r->data, QVariant::fromValue(-r->valor),
                             L::texto(empenho->codlo), documentoLiquidacao});
            continue;
        }
        const QVariant fichaRec = r->numero(R::FichaRec);
        const QVariant tipoRetencao =
            fichaRec.isNull() ? QVariant(QStringLiteral("000")) : Catalogos::de(catalogos.retencoes, fichaRec);
        const QVariant numeroConta = r->numero(R::Conta);
        const QPair<QVariant, QVariant> conta = Catalogos::de(catalogos.contas, numeroConta);

        QString cheque = r->cheque;
        if (cheque.trimmed().isEmpty()) {
            l.loga(tag, QStringLiteral("CHEQUE"), nempg);
            cheque = QStringLiteral("N_INFORMAD");
        }
        // Without its date a payment is still written, with both dates empty, and logged once.
        const QString data = L::data(r->data);
        if (data.isEmpty())
            l.loga(tag, QStringLiteral("DATA DE PAGAMENTO"), nempg);
        if (L::texto(tipoRetencao).trimmed().isEmpty())
            l.loga(tag,
                   QStringLiteral("CÓD. JUV DA FICHA DESCONTO DO EMPENHO N.º ") + formataTexto(L::texto(nempg), 15),
                   nempg);
        const QString credor = soNumeros(L::texto(empenho->documento));
        if (credor.trimmed().isEmpty())
            l.loga(tag, documentoFornecedor(nempg), nempg);

        lista.item();
        xml.beginTag(QStringLiteral("Pagamento"));
        folha(xml, QStringLiteral("NumeroClassificacaoInstitucional"), L::texto(empenho->codlo));
        folha(xml, QStringLiteral("NumeroDocumentoLiquidacao"), documentoLiquidacao);
        folha(xml, QStringLiteral("TipoDocumentoPagamento"),
              RegrasAnexo14::tipoDocumentoPagamento(r->numero(R::TipoDocumento)));
        folha(xml, QStringLiteral("NumeroDocumentoPagamento"), cheque);
        folha(xml, QStringLiteral("DataPagamento"), data);
        folha(xml, QStringLiteral("ValorPagamento"), L::valor(QVariant::fromValue(r->valor)));
        folha(xml, QStringLiteral("DataEfetivaTransferenciaValor"), data);
        folha(xml, QStringLiteral("JustificativaQuebraOrdem"),
              formataTexto(L::texto(Catalogos::de(catalogos.justificativas, r->numero(R::Ordpg))).trimmed(), 255));
        folha(xml, QStringLiteral("NumeroDocumentoOrdenador"),
              soNumeros(L::texto(Catalogos::de(catalogos.ordenadores, r->numero(R::Empresa)))));
        folha(xml, QStringLiteral("NumeroDocumentoCredorPagamento"), credor);
        xml.beginTag(QStringLiteral("ContaBancaria"));
        folha(xml, QStringLiteral("CodigoBanco"), RegrasAnexo14::codigoBanco(L::texto(conta.first)));
        folha(xml, QStringLiteral("NumeroAgencia"), L::texto(conta.second).trimmed().left(4));
        folha(xml, QStringLiteral("NumeroConta"), soNumeros(L::texto(numeroConta).trimmed()));
        xml.endTag(QStringLiteral("ContaBancaria"));
        xml.endTag(QStringLiteral("Pagamento"));
        l.remessa.pagamento(r->pkemp, r->numsub);
        l.ctx.atualiza();
    }
    lista.fecha();
    if (anulacoes)
        escreveAnulacoes(l, xml, anuladas);
}

} // namespace

void ListasLiquidacao::pagamentos(LeituraAnexo14& l, VuzXmlSaxBuilder& xml, bool anulacoes)
{
    pagamentosDoMes(l, xml, Catalogos(l), !anulacoes, anulacoes);
}

namespace {

// Which withholdings a reading of the retentions takes.
enum class Sinal { Retencoes, Anulacoes, Ambos };

// The month's distinct retentions of `sinal` in the order the lists write them, annulments (ANULA
// 1) after the retentions: a payment's several revenue entries do not repeat its retentions, and
// every entry behind a retention is kept for the marking. The amount of an annulment is positive.
//
// Most of the month's payments withhold nothing, so the month's withholdings of the wanted sign
// are found first, from the payments' date, and only they look up their commitment, liquidation
// and unit. Left alone the server looks those up for every payment of the month before it asks
// whether the payment withholds anything; the sort on expressions keeps the derived table a stream
// of its own, read before the joins, instead of being merged into them.
BoundSql retencoesDoMes(LeituraAnexo14& l, Sinal sinal)
{
    const QString condicao = sinal == Sinal::Retencoes   ? QStringLiteral("> 0")
                             : sinal == Sinal::Anulacoes ? QStringLiteral("< 0")
                                                         : QStringLiteral("<> 0");
    BoundSql c;
    c.sql = QStringLiteral("SELECT ") + L::codlo(QStringLiteral("DESPES"), QStringLiteral("B")) +
            QStringLiteral(" AS CODLO, DESPES.PKEMP, DESPES.PKEMPR, EXTRACT(YEAR FROM VL.DATAE) AS ANO_LIQUIDACAO, "
                           "DESPES.NEMPG, A.NUMLIQ, G.ORDPG, A.DTPAG, DESFOR.INSMF AS FORN_CNPJ, "
                           "RECDIS.SUBTIPO_JUV AS TIPO_RETENCAO, VL.NUMSUB_JUV, "
                           "CASE A.ANULA WHEN 1 THEN COALESCE(A.VALOR, 0) * -1 ELSE COALESCE(A.VALOR, 0) END AS VALOR, "
                           "LIST(DISTINCT R.PK_RECEIT) AS CHAVES, A.ANULA "
                           "FROM (SELECT A.PKEMP, A.NUMSUB, A.FICHA, A.VALOR, S.NUMLIQ, S.DTPAG, "
                           "CASE WHEN CAST(A.VALOR AS NUMERIC(14, 2)) < 0 THEN 1 ELSE 0 END AS ANULA "
                           "FROM DESSUB S INNER JOIN DESCSUB A ON A.PKEMP = S.PKEMP AND A.NUMSUB = S.NUMSUB "
                           "WHERE S.DTPAG BETWEEN ? AND ? AND (CAST(A.VALOR AS NUMERIC(14, 2)) ") +
            condicao +
            QStringLiteral(") ORDER BY A.PKEMP + 0, A.NUMSUB + 0) A "
                           "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                           "INNER JOIN DESDIS B ON DESPES.FICHA = B.FICHA "
                           "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                           "INNER JOIN VIEWLIQ VL ON VL.PKEMP = A.PKEMP AND VL.NUMSUB = A.NUMLIQ "
                           "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA "
                           "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE "
                           "INNER JOIN RECEIT R ON R.PKEMP = A.PKEMP AND R.NUMSUB = A.NUMSUB "
                           "INNER JOIN ORDCRE G ON G.ORDCRE = R.ORDCRE "
                           "INNER JOIN TABUNIDADE U ON U.CODLO = COALESCE(DESPES.CODLO_ANT, B.CODLO) "
                           "WHERE 1 = 1") +
            L::restosOuCorrentes(QStringLiteral("B"));
    c.values << l.inicio << l.fim;
    c += l.filtro(QStringLiteral("B"));
    c.sql += l.naoEnviado(QStringLiteral("R")) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14 "
                                                                "ORDER BY 14, 2, 6, 7, 10, 12, 1, 3, 4, 5, 8, 9, 11");
    return c;
}

// The columns of a retention, by their place in retencoesDoMes().
struct Retencao
{
    enum {
        CODLO,
        PKEMP,
        PKEMPR,
        ANO_LIQUIDACAO,
        NEMPG,
        NUMLIQ,
        ORDPG,
        DTPAG,
        FORN_CNPJ,
        TIPO_RETENCAO,
        NUMSUB_JUV,
        VALOR,
        CHAVES,
        ANULA,
        COLUNAS
    };
    QVariant valores[COLUNAS];

    explicit Retencao(const FbStatement& st)
    {
        for (int i = 0; i < COLUNAS; ++i)
            valores[i] = st.value(i);
    }
    const QVariant& operator[](int coluna) const { return valores[coluna]; }
    bool anulacao() const { return valores[ANULA].toInt() == 1; }
};

// The retentions or their annulments, as a list of the document (written only when it has rows).
class ListaRetencoes
{
public:
    ListaRetencoes(LeituraAnexo14& l, VuzXmlSaxBuilder& xml, bool anulacoes)
        : m_l(l), m_xml(xml), m_anulacoes(anulacoes),
          m_tag(anulacoes ? QStringLiteral("ANULAÇÃO DE RETENÇÃO") : QStringLiteral("RETENÇÃO")),
          m_elemento(anulacoes ? QStringLiteral("AnulacaoRetencao") : QStringLiteral("RetencaoPagamento")),
          m_lista(xml, anulacoes ? QStringLiteral("ListaAnulacaoRetencaoPagamento")
                                 : QStringLiteral("ListaRetencaoPagamento"))
    {
    }

    void escreve(const Retencao& r)
    {
        using R = Retencao;
        const QVariant& nempg = r[R::NEMPG];
        const QString codigo = L::texto(r[R::TIPO_RETENCAO]);
        if (codigo.trimmed().isEmpty())
            m_l.loga(m_tag, kRetencaoSemCodigo, nempg);

        m_lista.item();
        m_xml.beginTag(m_elemento);
        folha(m_xml, QStringLiteral("NumeroClassificacaoInstitucional"), L::texto(r[R::CODLO]));
        folha(m_xml, QStringLiteral("NumeroDocumentoLiquidacao"),
              RegrasAnexo14::documentoLiquidacao(
                  L::texto(r[R::NUMSUB_JUV]), chaveEmpenho(r[R::PKEMP], r[R::PKEMPR], r[R::ANO_LIQUIDACAO], m_l.ano()),
                  nempg, r[R::NUMLIQ]));
        folha(m_xml, QStringLiteral("NumeroDocumentoPagamento"), L::texto(r[R::ORDPG]));
        folha(m_xml, QStringLiteral("CodigoRetencao"), codigo);
        if (m_anulacoes) {
            folha(m_xml, QStringLiteral("ValorAnulacaoRetencao"), L::valor(r[R::VALOR]));
            folha(m_xml, QStringLiteral("DataAnulacaoRetencao"),
                  m_l.data(r[R::DTPAG], m_tag, QStringLiteral("DataAnulacaoRetencao"), nempg));
            folha(m_xml, QStringLiteral("MotivoAnulacaoRetencao"), QStringLiteral("ANULAÇÃO DE RETENÇÃO"));
        } else {
            folha(m_xml, QStringLiteral("ValorRetencao"), L::valor(r[R::VALOR]));
            folha(m_xml, QStringLiteral("DataRetencao"),
                  m_l.data(r[R::DTPAG], m_tag, QStringLiteral("DataRetencao"), nempg));
            folha(m_xml, QStringLiteral("NumeroDocumentoPessoaRetencaoPagamento"),
                  soNumeros(L::texto(r[R::FORN_CNPJ])));
        }
        m_xml.endTag(m_elemento);
        m_l.remessa.receitas(L::texto(r[R::CHAVES]));
        m_l.ctx.atualiza();
    }

    void fecha() { m_lista.fecha(); }

private:
    LeituraAnexo14& m_l;
    VuzXmlSaxBuilder& m_xml;
    const bool m_anulacoes;
    const QString m_tag;
    const QString m_elemento;
    ListaAnexo14 m_lista;
};

// Both lists of retentions from one reading of the month's withholdings: the annulments, few, wait
// in memory while the retentions are written.
void retencoesEAnulacoes(LeituraAnexo14& l, VuzXmlSaxBuilder& xml)
{
    const BoundSql c = retencoesDoMes(l, Sinal::Ambos);
    FbStatement st(l.tr, c.sql);
    st.execute(c.values);
    ListaRetencoes retencoes(l, xml, false);
    QVector<Retencao> anulacoes;
    while (st.fetch()) {
        Retencao r(st);
        if (r.anulacao())
            anulacoes.append(std::move(r));
        else
            retencoes.escreve(r);
    }
    retencoes.fecha();
    ListaRetencoes lista(l, xml, true);
    for (const Retencao& r : anulacoes)
        lista.escreve(r);
    lista.fecha();
}

} // namespace

void ListasLiquidacao::retencoes(LeituraAnexo14& l, VuzXmlSaxBuilder& xml, bool anulacoes)
{
    const BoundSql c = retencoesDoMes(l, anulacoes ? Sinal::Anulacoes : Sinal::Retencoes);
    FbStatement st(l.tr, c.sql);
    st.execute(c.values);
    ListaRetencoes lista(l, xml, anulacoes);
    while (st.fetch())
        lista.escreve(Retencao(st));
    lista.fecha();
}

void ListasLiquidacao::escreve(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml)
{
    // The liquidations and the payments answer from the same catalogues, read once for both.
    const Catalogos catalogos(leitura);
    liquidacoesDoMes(leitura, xml, catalogos);
    anulacoesLiquidacao(leitura, xml);
    pagamentosDoMes(leitura, xml, catalogos, true, true);
    retencoesEAnulacoes(leitura, xml);
}
