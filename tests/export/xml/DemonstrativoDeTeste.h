#pragma once

#include "app/XmlDataPacketStore.h"
#include "export/xml/BalancoFinanceiro.h"
#include "export/xml/BalancoPatrimonial.h"
#include "export/xml/VariacoesPatrimoniais.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"

#include <QCryptographicHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A row of a keyed statement of the ledger module: its keys and the amounts it holds by column.
struct LinhaDemonstrativo
{
    QString entidade;
    QString tipo;
    QString exercicio;
    QVariantMap valores;
};

// Stores a keyed statement as the ledger module does: the key columns ENTIDADE, TIPO_REGISTRO and
// EXERCICIO, then the amount columns `campos` as money or, with `tipo` String, as text (a column a
// row leaves out is null). With `pasta` the packet is written as a file of that folder instead, as
// the ledger module leaves it for the program to import.
inline void guardaDemonstrativo(XmlDataPacketStore& store, const QString& nome, const QStringList& campos,
                                const QList<LinhaDemonstrativo>& linhas, FieldType tipo = FieldType::Currency,
                                const QString& pasta = QString())
{
    ClientDataSet cds;
    for (const char* chave : {"ENTIDADE", "TIPO_REGISTRO", "EXERCICIO"})
        cds.addField(QLatin1String(chave), FieldType::String, 2);
    for (const QString& campo : campos)
        cds.addField(campo, tipo, tipo == FieldType::String ? 30 : 0);
    cds.createDataSet();
    for (const LinhaDemonstrativo& l : linhas) {
        cds.append();
        cds.field(QStringLiteral("ENTIDADE")).setString(l.entidade);
        cds.field(QStringLiteral("TIPO_REGISTRO")).setString(l.tipo);
        cds.field(QStringLiteral("EXERCICIO")).setString(l.exercicio);
        for (auto it = l.valores.cbegin(); it != l.valores.cend(); ++it)
            cds.field(it.key()).setValue(it.value());
        cds.post();
    }
    if (pasta.isEmpty())
        store.saveXmlDbVazio(cds, nome);
    else
        DataPacket::writeFile(cds, pasta + QLatin1Char('/') + nome, true);
}

// Stores the financial surplus by resource source, "BPC_ANEXO14_FONTES.XML": rows of ENTIDADE,
// FONTE, Nome and the current and previous exercise's amounts, in the order given.
inline void guardaFontes(XmlDataPacketStore& store, const QList<QVariantList>& linhas)
{
    ClientDataSet cds;
    cds.addField(QStringLiteral("ENTIDADE"), FieldType::String, 2);
    cds.addField(QStringLiteral("FONTE"), FieldType::String, 10);
    cds.addField(QStringLiteral("Nome"), FieldType::String, 100);
    cds.addField(QStringLiteral("Valorexercicioatual"), FieldType::Currency);
    cds.addField(QStringLiteral("Valorexercicioanterior"), FieldType::Currency);
    cds.createDataSet();
    for (const QVariantList& l : linhas) {
        cds.append();
        for (int i = 0; i < l.size(); ++i)
            cds.fieldAt(i).setValue(l.at(i));
        cds.post();
    }
    store.saveXmlDbVazio(cds, QStringLiteral("BPC_ANEXO14_FONTES.XML"));
}

// An amount made from a column's name and its record, different for every column and record
// ("12345,67"), so that a value written under another element shows.
inline QString quantiaDoNome(const QString& campo, const QString& tipo, const QString& exercicio)
{
    const QByteArray h = QCryptographicHash::hash(
        (campo.toUpper() + QLatin1Char('|') + tipo + QLatin1Char('|') + exercicio).toUtf8(), QCryptographicHash::Md5);
    const quint32 n = (quint32(quint8(h[0])) << 24 | quint32(quint8(h[1])) << 16 | quint32(quint8(h[2])) << 8 |
                       quint32(quint8(h[3]))) %
                      10000000u;
    return QStringLiteral("%1,%2").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0'));
}

// Every keyed statement with the columns its blocks read, each holding an amount made from its
// name, for the consolidated entity in both exercises; another entity's rows hold other amounts.
inline void guardaTodos(XmlDataPacketStore& store)
{
    struct Pacote
    {
        QString nome;
        QStringList tipos;
        const Blocos& blocos;
        QString outro;
    };
    const std::vector<Pacote> pacotes = {
        {DemonstrativosRazao::kIngressos,
         {"10", "30"},
         BalancoFinanceiro::blocos(),
         QStringLiteral("VL_RECORC_OUTRAS_DEST_RECUR")},
        {DemonstrativosRazao::kDispendios,
         {"20"},
         BalancoFinanceiro::blocos(),
         QStringLiteral("VL_DESORC_OUTRAS_DEST_RECUR")},
        {DemonstrativosRazao::kAtivoCirculante, {"10"}, BalancoPatrimonial::blocos(), {}},
        {DemonstrativosRazao::kAtivoNaoCirculante, {"20"}, BalancoPatrimonial::blocos(), {}},
        {DemonstrativosRazao::kPassivoCirculante, {"30"}, BalancoPatrimonial::blocos(), {}},
        {DemonstrativosRazao::kPassivoNaoCirculante, {"40"}, BalancoPatrimonial::blocos(), {}},
        {DemonstrativosRazao::kPatrimonioLiquido, {"50"}, BalancoPatrimonial::blocos(), {}},
        {DemonstrativosRazao::kBlocoB, {"60"}, BalancoPatrimonial::blocos(), {}},
        {DemonstrativosRazao::kBlocoC, {"70"}, BalancoPatrimonial::blocos(), {}},
        {DemonstrativosRazao::kAumentativas, {"10"}, VariacoesPatrimoniais::blocos(), {}},
        {DemonstrativosRazao::kDiminutivas, {"20"}, VariacoesPatrimoniais::blocos(), {}},
        {DemonstrativosRazao::kQualitativas, {"30"}, VariacoesPatrimoniais::blocos(), {}},
    };
    for (const Pacote& p : pacotes) {
        QStringList campos;
        QList<LinhaDemonstrativo> linhas;
        for (const QString& tipo : p.tipos)
            for (const QString& exercicio : {QStringLiteral("1"), QStringLiteral("2")}) {
                QVariantMap valores, outros;
                QStringList lidos = camposDe(p.blocos, {tipo, exercicio});
                if (!p.outro.isEmpty())
                    lidos << p.outro;
                for (const QString& campo : lidos) {
                    if (!campos.contains(campo))
                        campos << campo;
                    valores.insert(campo, quantiaDoNome(campo, tipo, exercicio));
                    outros.insert(campo, 1.0);
                }
                linhas << LinhaDemonstrativo{QStringLiteral("1"), tipo, exercicio, outros}
                       << LinhaDemonstrativo{QStringLiteral("0"), tipo, exercicio, valores};
            }
        guardaDemonstrativo(store, p.nome, campos, linhas);
    }
}
