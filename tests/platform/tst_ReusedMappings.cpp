#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

// The test programs run with tests/support/ReusedMappings.c preloaded, which keeps the small
// anonymous mappings a process unmaps for its next requests. A region it hands back must read as a
// fresh mapping does, and a region another call reached must never come back.
namespace {

constexpr size_t kBlock = 64 * 1024;

void* mapa(size_t tamanho)
{
    return mmap(nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}

// Whether [p, p + tamanho) is mapped in the process (mincore refuses an unmapped page).
bool mapeado(void* p, size_t tamanho)
{
    unsigned char paginas[512];
    return mincore(p, tamanho, paginas) == 0;
}

bool zerado(const void* p, size_t tamanho)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < tamanho; ++i)
        if (b[i] != 0)
            return false;
    return true;
}

} // namespace

class TestReusedMappings : public QObject
{
    Q_OBJECT

private slots:
    void devolveZerado();
    void regiaoAlcancadaVaiAoNucleo_data();
    void regiaoAlcancadaVaiAoNucleo();
};

// A block unmapped is kept, and the next request of its size gets it back zeroed and writable.
void TestReusedMappings::devolveZerado()
{
    void* p = mapa(kBlock);
    QVERIFY(p != MAP_FAILED);
    std::memset(p, 0xAB, kBlock);
    QCOMPARE(munmap(p, kBlock), 0);
    QVERIFY2(mapeado(p, kBlock), "the library is not preloaded");
    void* q = mapa(kBlock);
    QCOMPARE(q, p);
    QVERIFY(zerado(q, kBlock));
    std::memset(q, 0xCD, kBlock);
    QCOMPARE(munmap(q, kBlock), 0);
}

void TestReusedMappings::regiaoAlcancadaVaiAoNucleo_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("protection changed") << "mprotect";
    QTest::newRow("first page unmapped, then the rest") << "partial";
    QTest::newRow("remapped") << "mremap";
    QTest::newRow("larger than kept") << "large";
    QTest::newRow("fixed mapping over a kept block") << "fixed";
}

// A region that a call other than its whole unmapping reached is unmapped for real, and never
// handed out again.
void TestReusedMappings::regiaoAlcancadaVaiAoNucleo()
{
    QFETCH(QString, como);
    const size_t tamanho = como == "large" ? 2 * 1024 * 1024 : kBlock;
    void* p = mapa(tamanho);
    QVERIFY(p != MAP_FAILED);
    std::memset(p, 0xAB, tamanho);
    const long pagina = sysconf(_SC_PAGESIZE);
    void* fim = p;
    size_t fimTamanho = tamanho;
    if (como == "mprotect") {
        QCOMPARE(mprotect(p, tamanho, PROT_READ), 0);
        QCOMPARE(munmap(p, tamanho), 0);
    } else if (como == "partial") {
        QCOMPARE(munmap(p, size_t(pagina)), 0);
        fim = static_cast<char*>(p) + pagina;
        fimTamanho = tamanho - size_t(pagina);
        QCOMPARE(munmap(fim, fimTamanho), 0);
    } else if (como == "mremap") {
        void* movido = mremap(p, tamanho, tamanho, MREMAP_MAYMOVE);
        QVERIFY(movido != MAP_FAILED);
        QCOMPARE(munmap(movido, tamanho), 0);
        fim = movido;
    } else if (como == "large") {
        QCOMPARE(munmap(p, tamanho), 0);
    } else {
        // Kept, then a read-only mapping placed over it: the block must not come back.
        QCOMPARE(munmap(p, tamanho), 0);
        void* fixo = mmap(p, tamanho, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        QCOMPARE(fixo, p);
        void* q = mapa(tamanho);
        QVERIFY(q != MAP_FAILED);
        QVERIFY(q != p);
        QVERIFY(zerado(q, tamanho));
        QCOMPARE(munmap(q, tamanho), 0);
        QCOMPARE(munmap(fixo, tamanho), 0);
        QVERIFY(!mapeado(p, tamanho));
        return;
    }
    QVERIFY(!mapeado(fim, fimTamanho));
    QCOMPARE(errno, ENOMEM);
    void* q = mapa(tamanho);
    QVERIFY(q != MAP_FAILED);
    QVERIFY(zerado(q, tamanho));
    QCOMPARE(munmap(q, tamanho), 0);
}

QTEST_APPLESS_MAIN(TestReusedMappings)
#include "tst_ReusedMappings.moc"
