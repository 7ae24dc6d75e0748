#include "export/text/ListasEmpenho.h"

#include "app/FuncoesTexto.h"
#include "controls/CheckDigits.h"
#include "export/text/CourtTextFormat.h"
#include "export/text/LeituraAnexo14.h"
#include "export/text/RegrasAnexo14.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <functional>

namespace {

using L = LeituraAnexo14;

const QString kTagEmpenho = QStringLiteral("EMPENHO");

// One commitment as the court reads it: every column but the amount and the key, by which equal
// records are taken together.
struct Empenho
{
    QVariant numero; // NEMPG
    QString processo, tpem, produ, foninduso, vingrupo, vincodigo, codtip, documento;
    QVariant data;
    QString anexo38, anexo23, licit, cpfAdmin1, carona, codlo, funcao, subfuncao, categoria, grupo, modalidade,
        elemento, programa;
    Decimal valor = Decimal(0, 2);
    QVector<qint64> chaves;

    QString agrupamento() const
    {
        return QStringList{L::texto(numero), processo,  tpem,          produ,     foninduso, vingrupo, vincodigo,
                           codtip,           documento, L::data(data), anexo38,   anexo23,   licit,    cpfAdmin1,
                           carona,           codlo,     funcao,        subfuncao, categoria, grupo,    modalidade,
                           elemento,         programa}
            .join(QChar(0x1f));
    }
};

} // namespace

// Every member moves as its bytes do: the list of a busy month grows by reallocation, not by moving
// tens of thousands of commitments one member at a time.
Q_DECLARE_TYPEINFO(Empenho, Q_RELOCATABLE_TYPE);

namespace {

// What the small tables answer for a commitment's record (DESDIS with its entity, function and
// subfunction), supplier (DESFOR), bid (CADLICITACAO), source (VINCODIGO) and nature (TABCATEC),
// read once per list: the server would otherwise look each of them up by its index for every
// commitment of the month. Keys are matched as the database compares them, trailing blanks aside.
struct CatalogosEmpenho
{
    struct Ficha
    {
        QString foninduso, codlo, projativ, cpfAdmin1, funcao, subfuncao;
    };
    struct Fornecedor
    {
        QString codtip, documento;
    };
    // The run's records of the exercise whose entity, function and subfunction are known.
    QHash<qint64, Ficha> fichas;
    QHash<qint64, Fornecedor> fornecedores;
    // CARONA of the bid of each number. A number shared by two bids is one commitment all the same:
    // it takes the first bid by key, never a second copy of its amount.
    QHash<QString, QString> caronas;
    // VINGRUPO and VINCODIGO as the source table keeps them, by both codes.
    QHash<QPair<QString, QString>, QPair<QString, QString>> fontes;
    QSet<QString> naturezas;

    explicit CatalogosEmpenho(LeituraAnexo14& l)
    {
        BoundSql c;
        c.sql = QStringLiteral("SELECT B.FICHA, B.FONINDUSO, B.CODLO, B.PROJATIV, TE.CPF_ADMIN1, TF.FUNCAO_JUV, "
                               "TSF.SUBFUNCAO_JUV FROM DESDIS B "
                               "INNER JOIN TABEMPRESA TE ON TE.EMPRESA = B.EMPRESA "
                               "INNER JOIN TABFUNCAO TF ON TF.FUNCAO = B.FUNCAO "
                               "INNER JOIN TABSUBFUNCAO TSF ON TSF.SUBFUNCAO = B.SUBFUNCAO "
                               "WHERE B.EXTRA = 'N'");
        const BoundSql filtro = l.filtro(QStringLiteral("B"));
        c.sql += filtro.sql;
        FbStatement b(l.tr, c.sql);
        b.execute(filtro.values);
        while (b.fetch())
            fichas.insert(b.value(0).toLongLong(), {L::texto(b.value(1)), L::texto(b.value(2)), L::texto(b.value(3)),
                                                    L::texto(b.value(4)), L::texto(b.value(5)), L::texto(b.value(6))});
        FbStatement d(l.tr, QStringLiteral("SELECT CODIF, CODTIP, COALESCE(INSMF, '00000000000000') FROM DESFOR"));
        d.execute();
        while (d.fetch())
            fornecedores.insert(d.value(0).toLongLong(), {L::texto(d.value(1)), L::texto(d.value(2))});
        FbStatement lic(l.tr, QStringLiteral("SELECT NLICITACAO, CARONA FROM CADLICITACAO ORDER BY NUMLIC"));
        lic.execute();
        while (lic.fetch()) {
            const QString numero = L::semBrancosAoFim(L::texto(lic.value(0)));
            if (!caronas.contains(numero))
                caronas.insert(numero, L::texto(lic.value(1)));
        }
        FbStatement v(l.tr, QStringLiteral("SELECT VINGRUPO, VINCODIGO FROM VINCODIGO"));
        v.execute();
        while (v.fetch()) {
            const QString grupo = L::texto(v.value(0));
            const QString codigo = L::texto(v.value(1));
            fontes.insert({L::semBrancosAoFim(grupo), L::semBrancosAoFim(codigo)}, {grupo, codigo});
        }
        FbStatement n(l.tr, QStringLiteral("SELECT CATEC FROM TABCATEC"));
        n.execute();
        while (n.fetch())
            naturezas.insert(L::semBrancosAoFim(L::texto(n.value(0))));
    }

    bool catalogada(const QVariant& natureza) const
    {
        return !natureza.isNull() && naturezas.contains(L::semBrancosAoFim(natureza.toString()));
    }
};

// The month's commitments of the exercise's records with a positive amount. The nature catalogue
// is a condition, not a join: a commitment whose current and former natures are both catalogued is
// still one commitment with its own amount. Records that agree in every column the court reads are
// one commitment with their amounts summed, as they always were; that is done here rather than by
// the server, which would sort each row's description of up to 4 KB to group them. Such records
// share their number, and the month is read in the order of the numbers, so only the groups of the
// current number are held: each number's commitments go to `escreve` once the next number comes,
// and memory stays flat however busy the month. The progress counts the month's records.
void leEmpenhos(LeituraAnexo14& l, const std::function<void(QVector<Empenho>&)>& escreve)
{
    const CatalogosEmpenho catalogos(l);
    l.ctx.totalDoArquivo(l.empenhosDoMes().listados + 2);

    FbStatement st(l.tr, QStringLiteral("SELECT A.PKEMP, A.NEMPG, A.PROC, A.TPEM, A.PRODU, A.FICHA, A.CODIF, "
                                        "A.NUMLIC, A.VINGRUPO, A.VINCODIGO, A.CATEC, A.CATEC_ANT, A.DATAE, "
                                        "A.LICITACAO_JUV, A.CONTRATO_JUV, A.LICIT, A.CATEGORIA, A.GRUPO, "
                                        "A.MODALIDADE, A.ELEMENTO, A.VADEM FROM DESPES A WHERE ") +
                             l.empenhoListado(QStringLiteral("A")) +
                             QStringLiteral(" AND A.DATAE BETWEEN ? AND ? ORDER BY A.NEMPG, A.PKEMP"));
    enum {
        PKEMP,
        NEMPG,
        PROC,
        TPEM,
        PRODU,
        FICHA,
        CODIF,
        NUMLIC,
        VINGRUPO,
        VINCODIGO,
        CATEC,
        CATEC_ANT,
        DATAE,
        LICITACAO_JUV,
        CONTRATO_JUV,
        LICIT,
        CATEGORIA,
        GRUPO,
        MODALIDADE,
        ELEMENTO,
        VADEM
    };
    st.execute({l.inicio, l.fim});
    QVector<Empenho> empenhos;
    // The place of each of the current number's commitments by its grouping. Most numbers have one
    // record: the grouping, which carries the description, is only built once a second comes.
    QHash<QString, int> indice;
    QString numeroAtual;
    while (st.fetch()) {
        l.ctx.passo();
        const auto ficha = catalogos.fichas.constFind(st.value(FICHA).toLongLong());
        const QVariant codif = st.value(CODIF);
        const auto fornecedor =
            codif.isNull() ? catalogos.fornecedores.cend() : catalogos.fornecedores.constFind(codif.toLongLong());
        if (ficha == catalogos.fichas.cend() || fornecedor == catalogos.fornecedores.cend() ||
            !(catalogos.catalogada(st.value(CATEC)) || catalogos.catalogada(st.value(CATEC_ANT))))
            continue;

        Empenho e;
        e.numero = st.value(NEMPG);
        e.processo = L::texto(st.value(PROC));
        if (e.processo.trimmed().isEmpty())
            e.processo = L::texto(e.numero);
        e.tpem = L::texto(st.value(TPEM));
        e.produ = L::texto(st.value(PRODU)).left(4096);
        e.foninduso = ficha->foninduso;
        const QVariant vingrupo = st.value(VINGRUPO);
        const QVariant vincodigo = st.value(VINCODIGO);
        if (!vingrupo.isNull() && !vincodigo.isNull()) {
            const auto fonte = catalogos.fontes.constFind(
                {L::semBrancosAoFim(vingrupo.toString()), L::semBrancosAoFim(vincodigo.toString())});
            if (fonte != catalogos.fontes.cend()) {
                e.vingrupo = fonte->first;
                e.vincodigo = fonte->second;
            }
        }
        e.codtip = fornecedor->codtip;
        e.documento = fornecedor->documento;
        e.data = st.value(DATAE);
        e.anexo38 = L::texto(st.value(LICITACAO_JUV));
        e.anexo23 = L::texto(st.value(CONTRATO_JUV));
        e.licit = L::texto(st.value(LICIT));
        e.cpfAdmin1 = ficha->cpfAdmin1;
        e.codlo = ficha->codlo;
        e.funcao = ficha->funcao;
        e.subfuncao = ficha->subfuncao;
        e.categoria = L::texto(st.value(CATEGORIA));
        e.grupo = L::texto(st.value(GRUPO));
        e.modalidade = L::texto(st.value(MODALIDADE));
        e.elemento = L::texto(st.value(ELEMENTO));
        e.programa = ficha->projativ;
        const Decimal vadem = st.value(VADEM).value<Decimal>();
        const qint64 chave = st.value(PKEMP).toLongLong();

        const QString numero = L::texto(e.numero);
        if (numero != numeroAtual) {
            escreve(empenhos);
            empenhos.clear();
            indice.clear();
            numeroAtual = numero;
        }
        const QVariant numlic = st.value(NUMLIC);
        if (!numlic.isNull())
            e.carona = catalogos.caronas.value(L::semBrancosAoFim(numlic.toString()));
        int posicao = -1;
        if (!empenhos.isEmpty()) {
            for (int i = int(indice.size()); i < empenhos.size(); ++i)
                indice.insert(empenhos.at(i).agrupamento(), i);
            const QString grupo = e.agrupamento();
            posicao = indice.value(grupo, -1);
            if (posicao < 0)
                indice.insert(grupo, int(empenhos.size()));
        }
        if (posicao < 0) {
            posicao = int(empenhos.size());
            empenhos.append(std::move(e));
        }
        Empenho& destino = empenhos[posicao];
        destino.valor = destino.valor + vadem;
        destino.chaves.append(chave);
    }
    escreve(empenhos);
}

// The checks of one commitment, in the court's order; each problem is one log entry.
void confere(LeituraAnexo14& l, Empenho& e, const QString& procedimento)
{
    const QString numero = L::texto(e.numero);
    if (e.processo.trimmed().isEmpty()) {
        l.loga(kTagEmpenho, QStringLiteral("PROCESSO DO EMPENHO: ") + numero, e.numero);
        e.processo = numero;
    }
    if (soNumeros(e.cpfAdmin1).trimmed().isEmpty())
        l.loga(kTagEmpenho,
               QStringLiteral("CPF Responsável pelos empenhos em CONTAS/Cad. Aux./Aut. Desp./Unid. Orç. ou no "
                              "QULT/Parâmetros / Entidade"),
               e.numero);
    if (e.foninduso.trimmed().isEmpty() && e.vingrupo.trimmed().isEmpty() && e.vincodigo.trimmed().isEmpty())
        l.loga(kTagEmpenho, QStringLiteral("FONTE DE RECURSO NA FICHA DA DESPESA NÃO INFORMADO "), e.numero);
    const QString tipoFor = RegrasAnexo14::tipoFornecedor(e.codtip);
    if (tipoFor == QLatin1String("9"))
        l.loga(kTagEmpenho, QStringLiteral("TIPO DE FORNECEDOR INVALIDO DO EMPENHO: ") + numero, e.numero);
    if (limpaTextoArquivo(e.documento).trimmed().isEmpty())
        l.loga(kTagEmpenho, QStringLiteral("DOCUMENTO DO FORNECEDOR DO EMPENHO: ") + numero, e.numero);
    else if (tipoFor == QLatin1String("1") && !validaCNPJ(e.documento))
        l.loga(kTagEmpenho, QStringLiteral("CNPJ INVÁLIDO: ") + e.documento, e.numero);
    else if (tipoFor == QLatin1String("0") && !validaCPF(e.documento))
        l.loga(kTagEmpenho, QStringLiteral("CPF INVÁLIDO"), e.numero);
    if (formataTexto(e.anexo38, 10).trimmed().isEmpty() &&
        RegrasAnexo14::exigeReciboAnexo38(e.data.toDate(), procedimento))
        l.loga(kTagEmpenho, QStringLiteral("Nº RECIBO ANEXO 38"), e.numero);
    if (e.funcao.trimmed().isEmpty())
        l.loga(kTagEmpenho, QStringLiteral("FUNCIONAL PROGRAMÁTICA: \"FUNÇÃO\" DO JUV NÃO INFORMADA"), e.numero);
    if (e.subfuncao.trimmed().isEmpty())
        l.loga(kTagEmpenho, QStringLiteral("FUNCIONAL PROGRAMÁTICA: \"SUBFUNÇÃO\" DO JUV NÃO INFORMADA"), e.numero);
}

} // namespace

void ListasEmpenho::escreve(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml)
{
    pessoas(leitura, xml);
    empenhos(leitura, xml);
    anulacoes(leitura, xml);
}

namespace {

void escrevePessoa(VuzXmlSaxBuilder& xml, ListaAnexo14& lista, const QVariant& tipo, const QVariant& documento,
                   const QVariant& nome)
{
    lista.item();
    xml.beginTag(QStringLiteral("Pessoa"));
    folha(xml, QStringLiteral("TipoDocumentoPessoa"), L::texto(tipo));
    folha(xml, QStringLiteral("NumeroDocumentoPessoa"), soNumeros(L::texto(documento)));
    folha(xml, QStringLiteral("NomePessoa"), limpaTextoArquivo(L::texto(nome)));
    xml.endTag(QStringLiteral("Pessoa"));
}

// Two texts as the database's DISTINCT compares them: null only equals null, and trailing blanks do
// not count.
bool mesmoTexto(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return L::semBrancosAoFim(a.toString()) == L::semBrancosAoFim(b.toString());
}

// A row of the persons table with the columns the list writes.
struct Pessoa
{
    qint64 codif = 0;
    QVariant tipo, documento, nome;
};

// The persons table, small, read whole in the order the database sorts the list's columns.
QVector<Pessoa> pessoasEmOrdem(LeituraAnexo14& l)
{
    FbStatement st(l.tr, QStringLiteral("SELECT A.CODIF, CASE A.CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 ELSE 3 END "
                                        "AS TIPO, A.INSMF AS DOC, A.NOME FROM DESFOR A ORDER BY 2, 3, 4"));
    st.execute();
    QVector<Pessoa> pessoas;
    while (st.fetch())
        pessoas.append({st.value(0).toLongLong(), st.value(1), st.value(2), st.value(3)});
    return pessoas;
}

// One part of the list: the persons of `codigos`, distinct by kind, document and name, in that
// order, as a DISTINCT over the persons table joined to the codes would give them.
void parte(LeituraAnexo14& l, VuzXmlSaxBuilder& xml, ListaAnexo14& lista, const QVector<Pessoa>& pessoas,
           const QSet<qint64>& codigos)
{
    if (codigos.isEmpty())
        return;
    const Pessoa* anterior = nullptr;
    for (const Pessoa& p : pessoas) {
        if (!codigos.contains(p.codif))
            continue;
        // Equal persons are next to each other in the database's order: the first of them stands.
        if (anterior && p.tipo.toInt() == anterior->tipo.toInt() && mesmoTexto(p.documento, anterior->documento) &&
            mesmoTexto(p.nome, anterior->nome))
            continue;
        escrevePessoa(xml, lista, p.tipo, p.documento, p.nome);
        l.ctx.atualiza();
        anterior = &p;
    }
}

} // namespace

void ListasEmpenho::pessoas(LeituraAnexo14& l, VuzXmlSaxBuilder& xml)
{
    // Suppliers of the month's commitments (part 1), suppliers of commitments paid in the month
    // (part 2) and persons who attested a liquidation of the month (part 3); one who is in two parts
    // is listed twice. No entity condition: a person belongs to the whole municipality. Each part
    // first gathers the distinct persons' codes of the month's movements, so that only those are
    // looked up in the persons table, read once in order, not one row per movement: part 1 from
    // the month's commitments in the pass that counts the commitments list too, part 2 from the
    // commitments the payments list reads as well, part 3 from the month's liquidations the
    // liquidations list reads as well.
    const QSet<qint64>& fornecedores = l.empenhosDoMes().fornecedores;
    QSet<qint64> pagos;
    for (const LeituraAnexo14::EmpenhoAlcancado& e : l.alcancados()) {
        const QVariant codif = e.codif();
        if (e.pago && !codif.isNull())
            pagos.insert(codif.toLongLong());
    }
    QSet<qint64> responsaveis;
    for (const LeituraAnexo14::Liquidacao& v : l.liquidacoes()) {
        if (v.temResponsavel)
            responsaveis.insert(v.codigoResponsavel);
    }

    ListaAnexo14 lista(xml, QStringLiteral("ListaPessoa"));
    const QVector<Pessoa> pessoas = pessoasEmOrdem(l);
    const QSet<qint64>* const partes[] = {&fornecedores, &pagos, &responsaveis};
    for (const QSet<qint64>* codigos : partes)
        parte(l, xml, lista, pessoas, *codigos);
    lista.fecha();
}

namespace {

// One commitment as an element of the list, after its checks; the records behind it are kept for
// the marking.
void escreveEmpenho(LeituraAnexo14& l, VuzXmlSaxBuilder& xml, ListaAnexo14& lista, Empenho& e)
{
    const QString procedimento = RegrasAnexo14::tipoProcedimento(e.licit, e.tpem, e.carona);
    confere(l, e, procedimento);

    lista.item();
    xml.beginTag(QStringLiteral("Empenho"));
    folha(xml, QStringLiteral("NumeroClassificacaoInstitucional"), formataTextoDireita(e.codlo, 5));
    folha(xml, QStringLiteral("NumeroProcessoDespesa"), e.processo);
    folha(xml, QStringLiteral("NumeroDocumentoEmpenho"), L::texto(e.numero));
    folha(xml, QStringLiteral("TipoProcedimentoLicitatorio"), procedimento);
    folha(xml, QStringLiteral("NumeroReciboAnexo38"), e.anexo38);
    folha(xml, QStringLiteral("NumeroReciboAnexo23"), e.anexo23);
    folha(xml, QStringLiteral("TipoEmpenho"), RegrasAnexo14::tipoEmpenho(e.tpem));
    folha(xml, QStringLiteral("DataEmpenho"), l.data(e.data, kTagEmpenho, QStringLiteral("DataEmpenho"), e.numero));
    folha(xml, QStringLiteral("ValorEmpenho"), valorTexto(e.valor));
    folha(xml, QStringLiteral("CodigoInstrumentoPrograma"), e.programa);
    xml.beginTag(QStringLiteral("NaturezaDespesa"));
    folha(xml, QStringLiteral("CategoriaEconomica"), e.categoria);
    folha(xml, QStringLiteral("GrupoDespesa"), e.grupo);
    folha(xml, QStringLiteral("ModalidadeAplicacao"), e.modalidade);
    folha(xml, QStringLiteral("ElementoDespesa"), e.elemento);
    folha(xml, QStringLiteral("DesdobramentoDespesa"), QStringLiteral("99"));
    xml.endTag(QStringLiteral("NaturezaDespesa"));
    folha(xml, QStringLiteral("NumeroDocumentoOrdenador"), formataValor(soNumeros(e.cpfAdmin1).trimmed(), 11));
    folha(xml, QStringLiteral("PrazoMaximoLiquidacao"), QStringLiteral("00030"));
    folha(xml, QStringLiteral("Justificativa"), ajustaTexto(limpaTextoArquivo(e.produ), 255));
    xml.beginTag(QStringLiteral("ClassificacaoFuncional"));
    folha(xml, QStringLiteral("CodigoFuncao"), e.funcao.trimmed());
    folha(xml, QStringLiteral("CodigoSubFuncao"), e.subfuncao.trimmed());
    xml.endTag(QStringLiteral("ClassificacaoFuncional"));
    xml.beginTag(QStringLiteral("FonteRecurso"));
    folha(xml, QStringLiteral("CodigoGrupoExercicioFonte"), e.foninduso);
    folha(xml, QStringLiteral("CodigoClassificacaoFonte"), e.vingrupo);
    folha(xml, QStringLiteral("CodigoDetalhamentoFonte"), QLatin1Char('0') + e.vincodigo);
    xml.endTag(QStringLiteral("FonteRecurso"));
    folha(xml, QStringLiteral("NumeroDocumentoCredorEmpenho"), soNumeros(e.documento));
    xml.endTag(QStringLiteral("Empenho"));

    for (qint64 chave : e.chaves)
        l.remessa.empenho(chave);
}

} // namespace

void ListasEmpenho::empenhos(LeituraAnexo14& l, VuzXmlSaxBuilder& xml)
{
    ListaAnexo14 lista(xml, QStringLiteral("ListaEmpenho"));
    leEmpenhos(l, [&](QVector<Empenho>& doNumero) {
        for (Empenho& e : doNumero)
            escreveEmpenho(l, xml, lista, e);
    });
    lista.fecha();
}

void ListasEmpenho::anulacoes(LeituraAnexo14& l, VuzXmlSaxBuilder& xml)
{
    // Annulments of commitments of the exercise's records and of those carried as unpaid; the unit
    // must be known (TABUNIDADE). Equal annulments are one, with their amounts summed and every
    // record behind them kept for the marking.
    BoundSql c;
    c.sql = QStringLiteral("SELECT Z.NEMPG AS EMPENHO_ANULACAO, D.NEMPG AS EMPENHO_ORIGINAL, "
                           "CASE WHEN D.PROC IS NULL OR D.PROC = '' THEN CAST(D.NEMPG AS VARCHAR(20)) ELSE D.PROC END "
                           "AS PROCESSO, ") +
            L::codlo(QStringLiteral("D"), QStringLiteral("A")) +
            QStringLiteral(" AS CODLO, CAST(SUBSTRING(D.PRODU FROM 1 FOR 50) AS VARCHAR(50)) AS MOTIVO_ANULACAO, "
                           "D.DATAE AS DATA_ANULACAO, EXTRACT(YEAR FROM Z.DATAE) AS DATA_EMPENHO, "
                           "SUM(D.VADEM) * -1 AS VALOR_ANULACAO, LIST(D.PKEMP) AS CHAVES "
                           "FROM DESPES D "
                           "INNER JOIN DESDIS A ON A.FICHA = D.FICHA "
                           "INNER JOIN DESPES Z ON Z.PKEMP = D.PKEMPA "
                           "INNER JOIN TABUNIDADE U ON U.CODLO = COALESCE(D.CODLO_ANT, A.CODLO) "
                           "WHERE CAST(D.VADEM AS NUMERIC(14,2)) < 0.00 AND D.TPEM IN ('AN', 'DA')");
    const BoundSql filtro = l.filtro(QStringLiteral("A"));
    c.sql += filtro.sql + l.naoEnviado(QStringLiteral("D")) + QStringLiteral(" AND D.DATAE BETWEEN ? AND ?") +
             L::restosOuCorrentes(QStringLiteral("A")) +
             QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7");
    c.values = filtro.values;
    c.values << l.inicio << l.fim;

    FbStatement st(l.tr, c.sql);
    st.execute(c.values);
    ListaAnexo14 lista(xml, QStringLiteral("ListaAnulacaoEmpenho"));
    while (st.fetch()) {
        lista.item();
        const QVariant numero = st.value(QStringLiteral("EMPENHO_ORIGINAL"));
        xml.beginTag(QStringLiteral("AnulacaoEmpenho"));
        folha(xml, QStringLiteral("NumeroClassificacaoInstitucional"),
              RegrasAnexo14::unidadeAnulacao(L::texto(st, "CODLO"), st.value(QStringLiteral("DATA_EMPENHO")).toInt()));
        folha(xml, QStringLiteral("NumeroDocumentoEmpenhoOriginal"), L::texto(numero));
        folha(xml, QStringLiteral("NumeroDocumentoAnulacaoEmpenho"), L::texto(st, "EMPENHO_ANULACAO"));
        folha(xml, QStringLiteral("ValorAnulacaoEmpenho"), L::valor(st.value(QStringLiteral("VALOR_ANULACAO"))));
        folha(xml, QStringLiteral("DataAnulacaoEmpenho"),
              l.data(st.value(QStringLiteral("DATA_ANULACAO")), QStringLiteral("ANULAÇÃO DE EMPENHO"),
                     QStringLiteral("DataAnulacaoEmpenho"), numero));
        folha(xml, QStringLiteral("MotivoAnulacaoEmpenho"),
              formataTexto(limpaTextoArquivo(L::texto(st, "MOTIVO_ANULACAO")), 50));
        xml.endTag(QStringLiteral("AnulacaoEmpenho"));
        l.remessa.empenhos(L::texto(st, "CHAVES"));
        l.ctx.atualiza();
    }
    lista.fecha();
}
