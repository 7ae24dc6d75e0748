#pragma once

#include "export/text/ContextoEscritor.h"
#include "export/text/RemessaEnviada.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class FbStatement;
class FbTransaction;
class VuzXmlSaxBuilder;

// What every list of the annex-14 pair shares while it is written: the run's context, the one
// read transaction (so that every list sees the same month), the month's first and last day, the
// conditions on the entity or fund and on what was already sent, the rows behind the exported
// elements, and the conversions of the pair's values.
class LeituraAnexo14
{
public:
    // A commitment some liquidation or payment of the month belongs to, with the columns the persons,
    // liquidations and payments lists take from it. Held for every commitment a busy month reaches,
    // so the columns are kept as numbers and texts with a bit for each null, not as variants; each
    // reads back as the statement gave it.
    struct EmpenhoAlcancado
    {
        enum Inteiro { Nempg, Ficha, Codif, Pkempr, Inteiros };
        enum Texto { Proc = Inteiros, CodloAnt };

        qint32 inteiros[Inteiros] = {};
        QString proc, codloAnt;
        // One bit per column (Inteiro, then Texto) that is null.
        quint8 nulos = 0;
        // Some apportionment of a payment of the month (any sign, sent or not) belongs to it.
        bool pago = false;

        // NEMPG, PROC, FICHA, CODIF, CODLO_ANT and PKEMPR from six columns of `st` in that order, the
        // first at `primeira`.
        static EmpenhoAlcancado le(const FbStatement& st, int primeira, bool pago);

        QVariant nempg() const { return inteiro(Nempg); }
        QVariant ficha() const { return inteiro(Ficha); }
        QVariant codif() const { return inteiro(Codif); }
        QVariant pkempr() const { return inteiro(Pkempr); }
        QVariant processo() const { return nulos & (1u << Proc) ? QVariant() : QVariant(proc); }
        QVariant unidadeAnterior() const { return nulos & (1u << CodloAnt) ? QVariant() : QVariant(codloAnt); }

    private:
        QVariant inteiro(Inteiro i) const { return nulos & (1u << i) ? QVariant() : QVariant(int(inteiros[i])); }
    };

    // The month's commitments as the persons and commitments lists first need them.
    struct EmpenhosDoMes
    {
        // The suppliers of every commitment of the month, of any sign, sent or not.
        QSet<qint64> fornecedores;
        // How many of the month's records the commitments list reads (empenhoListado).
        int listados = 0;
    };

    // One invoice of a liquidation of the month; its dates and amount read back as the statement
    // gave them, null or not.
    struct Nota
    {
        enum Coluna { Emissao, Recebimento, Atesto, Valor };

        QString nota, serie, nfe, nfeAnt;
        QDate datas[3];
        Decimal quantia;
        // One bit per Coluna that is null.
        quint8 nulos = 0;

        QVariant emissao() const { return dataDe(Emissao); }
        QVariant recebimento() const { return dataDe(Recebimento); }
        QVariant atesto() const { return dataDe(Atesto); }
        QVariant valor() const { return nulos & (1u << Valor) ? QVariant() : QVariant::fromValue(quantia); }

    private:
        QVariant dataDe(Coluna c) const { return nulos & (1u << c) ? QVariant() : QVariant(datas[c]); }
    };

    // One liquidation or annulment of a liquidation of the month (VIEWLIQ), with its invoices in the
    // order they were entered. Its date and amount are never null (DATAE and VADEM).
    struct Liquidacao
    {
        qint64 pkemp = 0, numsub = 0;
        // Sign of the amount to the cent (1, -1 or 0): a liquidation is positive, its annulment negative.
        int sinal = 0;
        // Already stamped as sent (DTENVIO_JUV).
        bool enviada = false;
        // The person who attested it (CODIF_RESPATESTO) and the kind of its document (DOC) are known.
        bool temResponsavel = false, temTipoNota = false;
        qint32 codigoResponsavel = 0;
        QDate dataLiquidacao;
        Decimal quantia;
        QString documento;
        // The court's number of the liquidation (NUMSUB_JUV).
        QString numsubJuv;
        QVector<Nota> notas;

        QVariant data() const { return dataLiquidacao; }
        QVariant valor() const { return QVariant::fromValue(quantia); }
        QVariant responsavel() const { return temResponsavel ? QVariant(int(codigoResponsavel)) : QVariant(); }
        QVariant tipoNota() const { return temTipoNota ? QVariant(documento) : QVariant(); }
    };

    // One apportionment of a payment of the month (RATEIO_PAGAMENTO) of a known commitment, of either
    // sign, whose payment (DESSUB, of the same PKEMP and NUMSUB) and the liquidation it settles
    // (VIEWLIQ, NUMLIQ) are known: what the payments list and the list of their annulments write.
    // Held for a whole busy month, so the nullable numbers are kept as numbers, not as variants.
    struct Rateio
    {
        enum Numero { Conta, TipoDocumento, FichaRec, Ordpg, Empresa, Numliq, AnoLiquidacao, Numeros };

        qint64 chave = 0; // PK_RATEIO_PAGAMENTO
        qint64 pkemp = 0, numsub = 0;
        Decimal valor;
        QDate data;
        // Sign of the amount to the cent (1 or -1); 0 while reading, for one the lists do not take.
        int sinal = 0;
        QString cheque, numsubJuv;
        qint64 numeros[Numeros] = {};
        // One bit per Numero that is null.
        unsigned nulos = 0;

        // CONTA, TIPODOCFINAN, FICHAREC, ORDPG and EMPRESA of the apportionment, NUMLIQ of its payment
        // and the year of its liquidation; null as read.
        QVariant numero(Numero n) const { return nulos & (1u << n) ? QVariant() : QVariant(numeros[n]); }
    };

    // The month is the run's (periodo().mes of periodo().ano()).
    LeituraAnexo14(ContextoEscritor& ctx, FbTransaction& tr);

    ContextoEscritor& ctx;
    FbTransaction& tr;
    const QDate inicio;
    const QDate fim;
    // The rows behind the elements written so far.
    RemessaEnviada remessa;

    int ano() const { return inicio.year(); }
    // The entity or fund condition on the expense record of alias `desdis` ("B", "A").
    BoundSql filtro(const QString& desdis) const;
    // " AND alias.DTENVIO_JUV IS NULL " in a "Regeração", so that what a marking stamped stays out.
    QString naoEnviado(const QString& alias) const;
    // The expense records of the exercise and those of commitments carried from earlier exercises
    // as unpaid (ledger account 3211...), on the expense record of alias `desdis`.
    static QString restosOuCorrentes(const QString& desdis);
    // CODLO of the expense unit: of a current record the carried commitment's own unit or the first
    // five characters of the record's; of a carried record the court's code of its unit or the
    // commitment's own unit. `despes` and `desdis` are the aliases of the commitment and its record,
    // U that of the unit (TABUNIDADE).
    static QString codlo(const QString& despes, const QString& desdis);

    // The condition on a commitment of alias `despes` of the month that the commitments list reads:
    // a positive amount to the cent and, in a "Regeração", not yet stamped as sent.
    QString empenhoListado(const QString& despes) const;
    // The month's suppliers and listed commitments, read on the first call in one pass over the
    // month's commitments, which the persons list and the commitments list's progress would
    // otherwise each read in a pass of their own.
    const EmpenhosDoMes& empenhosDoMes();

    // The commitments of the month's liquidations and payments by key, each read once, on the first
    // call: the persons list and the payments reach the same commitments, and most of the month's
    // liquidations too. A key no commitment has is not there, as an inner join would drop it. The
    // month's payments are read in the same pass, with their commitment, payment and liquidation,
    // and kept for rateios().
    const QHash<qint64, EmpenhoAlcancado>& alcancados();

    // The month's apportionments the payments lists write, of either sign and, in a "Regeração", of
    // payments not yet stamped as sent, in the order of their commitment, payment, date and key: read
    // with the commitments they reach (alcancados()), the month's payments being read once for both.
    const std::vector<const Rateio*>& rateios();

    // Every liquidation and annulment of the month, sent or not, with its invoices, in the order of
    // the keys, read on the first call and kept: the commitments they reach, the persons who attested
    // them and the liquidations list all come from this one reading. A month's rows, not the year's.
    const QVector<Liquidacao>& liquidacoes();

    // Runs antes + "?, ?, ..." + depois once for each lot of `lote` keys of `chaves` (ascending and
    // distinct, so that the lots follow the order of the keys), with the lot's keys as the first
    // parameters and `valores` after them, and hands the executed statement to `le` to fetch its
    // rows. The last lot repeats its last key. Nothing runs without keys. The server plans a longer
    // list for longer, the more so the more tables the statement joins: a statement of many joins
    // takes shorter lots.
    void porLotes(const QString& antes, const QString& depois, const std::vector<qint64>& chaves,
                  const QVariantList& valores, int lote, const std::function<void(FbStatement&)>& le);
    // The same for keys of any shape: each of the `chaves` keys adds `marca` to the lot's text, joined
    // by `entre`, and `daChave` appends the values of the key it is given to the parameters.
    void porLotes(const QString& antes, const QString& marca, const QString& entre, const QString& depois,
                  std::size_t chaves, const std::function<void(std::size_t, QVariantList&)>& daChave,
                  const QVariantList& valores, int lote, const std::function<void(FbStatement&)>& le);

    // One entry of the pair's log, in its "ANEXO 14" form: the list's tag, the message and the
    // commitment number (0 when there is none).
    void loga(const QString& tag, const QString& mensagem, const QVariant& numero);
    // A date as "yyyy-MM-dd"; an empty or unreadable one is written empty and logged under the
    // element's name.
    QString data(const QVariant& valor, const QString& tag, const QString& elemento, const QVariant& numero);
    static QString data(const QVariant& valor);
    // An amount with two decimals and a point ("-1234.50"); null is zero.
    static QString valor(const QVariant& valor);
    // A column as text; null is empty. Nothing is trimmed.
    static QString texto(const QVariant& valor);
    static QString texto(const FbStatement& st, const char* coluna);
    // A text key as Firebird compares it: trailing blanks do not count.
    static QString semBrancosAoFim(const QString& texto);

private:
    std::optional<EmpenhosDoMes> m_empenhosDoMes;
    // Finds the payment record and the liquidation of each of the month's apportionments; one
    // without either is no payment of the lists.
    void achaPagamentosELiquidacoes();

    std::optional<QHash<qint64, EmpenhoAlcancado>> m_alcancados;
    // Kept in blocks, which growing never moves, and put in order by pointers.
    std::deque<Rateio> m_rateios;
    std::vector<const Rateio*> m_ordemRateios;
    std::optional<QVector<Liquidacao>> m_liquidacoes;
};

// Every member moves as its bytes do: a busy month's liquidations and invoices grow by reallocation,
// not by moving tens of thousands of them one member at a time.
Q_DECLARE_TYPEINFO(LeituraAnexo14::Nota, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(LeituraAnexo14::Liquidacao, Q_RELOCATABLE_TYPE);

// A leaf element: start tag, value (possibly empty) and end tag.
void folha(VuzXmlSaxBuilder& xml, const QString& nome, const QString& valor);

// A list element ("ListaEmpenho") that is written only once it has an item.
class ListaAnexo14
{
public:
    ListaAnexo14(VuzXmlSaxBuilder& xml, const QString& nome) : m_xml(xml), m_nome(nome) {}
    // Call before each item: the first opens the list.
    void item();
    // Closes the list when it was opened.
    void fecha();

private:
    VuzXmlSaxBuilder& m_xml;
    QString m_nome;
    bool m_aberta = false;
};
