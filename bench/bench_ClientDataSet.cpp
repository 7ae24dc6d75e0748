// 100 000 records through the in-memory dataset and the datapacket: fill, write, read, filter,
// order and locate. Run by hand: ./build/bench/bench_ClientDataSet [records]
#include "bench/OpcoesBench.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {

// Restarting the timer returns the elapsed milliseconds and sets it back to zero, so each figure
// covers everything done since the previous call. Work placed between two calls is charged to the
// later label.
void report(const char* what, QElapsedTimer& timer)
{
    std::printf("%-32s %7lld ms\n", what, static_cast<long long>(timer.restart()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const OpcoesLidas lidas = leOpcoes(app.arguments().mid(1), {});
    bool ok = true;
    // An empty argument leaves ok at true and takes the default; text that is not a number, or
    // overflows int, makes toInt clear ok and ends in the usage message with exit code 2.
    const int rows = lidas.argumento.isEmpty() ? 100000 : lidas.argumento.toInt(&ok);
    if (!lidas.erro.isEmpty() || !ok || rows < 1) {
        QTextStream(stderr) << "bench_ClientDataSet: "
                            << (lidas.erro.isEmpty()
                                    ? QStringLiteral("quantidade de registros inválida: \"%1\"").arg(lidas.argumento)
                                    : lidas.erro)
                            << Qt::endl
                            << "uso: bench_ClientDataSet [registros]" << Qt::endl;
        return 2;
    }
    // The fixed seed yields the same records on every run with the same count, so timings can be
    // compared.
    QRandomGenerator rng(42);
    QElapsedTimer timer;
    timer.start();

    ClientDataSet ds;
    DataField& codigo = ds.addField("CODIGO", FieldType::Int32, 0, true);
    DataField& descricao = ds.addField("DESCRICAO", FieldType::String, 60);
    DataField& filtro = ds.addField("FILTRO", FieldType::String, 4);
    DataField& valor = ds.addField("VALOR", FieldType::Bcd, 2, false, 18);
    DataField& data = ds.addField("DATA", FieldType::Date);
    ds.createDataSet();
    static const char* const kinds[] = {"SQL", "SOMA", "MES"};
    for (int i = 0; i < rows; ++i) {
        ds.append();
        codigo.setInteger(i);
        descricao.setString(QStringLiteral("Receita %1 de São João").arg(rng.bounded(1000000)));
        filtro.setString(QLatin1String(kinds[rng.bounded(3)]));
        valor.setDecimal(Decimal(rng.bounded(100000000), 2));
        // bounded(366) gives 0 to 365, and 2020 is a leap year, so the dates run from 1 January to
        // 31 December.
        data.setDate(QDate(2020, 1, 1).addDays(rng.bounded(366)));
        ds.post();
    }
    // Merged before the report, so its cost counts as part of "append and post".
    ds.mergeChangeLog();
    report("append and post", timer);

    const QByteArray packet = DataPacket::write(ds);
    report("write packet", timer);
    std::printf("%-32s %7lld KB\n", "packet size", static_cast<long long>(packet.size() / 1024));

    ClientDataSet loaded;
    DataPacket::read(loaded, packet);
    report("read packet", timer);

    const DataField& f = loaded.field("FILTRO");
    // The predicate ignores its argument and reads through f, looked up once outside so that no
    // record pays for a search by name.
    loaded.setFilter([&f](const ClientDataSet&) { return f.asString() == QLatin1String("SQL"); });
    loaded.setFiltered(true);
    report("filter", timer);
    std::printf("%-32s %7d\n", "visible", loaded.recordCount());

    loaded.setIndexFieldNames("DESCRICAO");
    report("order by text", timer);
    loaded.setIndexFieldNames("VALOR;DATA");
    report("order by decimal and date", timer);

    double sum = 0;
    const DataField& v = loaded.field("VALOR");
    for (loaded.first(); !loaded.eof(); loaded.next())
        sum += v.asFloat();
    report("walk the visible records", timer);

    // The last record may hold SOMA or MES, which the filter hides, so it is switched off first;
    // that cost falls under "locate". Codes run from 0, so 100000 records end at 99999.
    loaded.setFiltered(false);
    const bool found = loaded.locate("CODIGO", rows - 1);
    report("locate", timer);
    std::printf("sum %.2f, found %d\n", sum, int(found));
    return 0;
}
