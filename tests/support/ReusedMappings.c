// Preloaded into the test programs (LD_PRELOAD): keeps the small anonymous mappings a process unmaps
// and hands them back, zeroed, to its next request of the same size, instead of returning them to
// the kernel. The embedded database engine maps and unmaps its memory in blocks of 64 KB and a few
// other sizes, thousands of times in a test program (every statement prepared and released, every
// attachment closed), and on the project's virtual machines each unmapping costs a TLB flush
// through the hypervisor and each new block its page faults again: about half the processor time of
// the database tests went there (tst_RreoAnexo1: 25 s of CPU, 11 s with this library).
//
// Only regions this library handed out with that shape (private, anonymous, read and write, placed
// by the kernel, at most kLargest bytes) are kept, kKeptBytes at most; every other call goes to the
// kernel unchanged, and a region that another call reaches (a fixed mapping over it, a change of
// protection, a remapping, a partial unmapping) is forgotten and left to the kernel.
#define _GNU_SOURCE
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

enum {
    kPage = 4096,
    kLargest = 1024 * 1024,
    kKept = 16384,    // regions kept for reuse
    kTable = 1 << 17, // slots of the table of regions handed out
    kTableLoad = kTable / 2,
};
// An annex test's program frees more than 200 MB of blocks when it closes a database, and the rules'
// comparisons on the demo more than 400 MB, nearly all of it the statements the attachment kept. What
// is kept was mapped a moment before, so keeping it adds nothing to the program's peak.
static const size_t kKeptBytes = (size_t)1024 * 1024 * 1024;

static const uintptr_t kEmpty = 0;
static const uintptr_t kRemoved = 1;

struct Region
{
    uintptr_t start;
    size_t length;
};

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static struct Region kept[kKept]; // unmapped by their owners, still mapped here
static int keptCount;
static size_t keptBytes;
static struct Region table[kTable]; // handed out and still mapped, by start address
static int tableUsed;               // slots not empty (removed ones included)

static void* kernelMap(void* addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    return (void*)syscall(SYS_mmap, addr, length, prot, flags, fd, offset);
}

static int kernelUnmap(void* addr, size_t length)
{
    return (int)syscall(SYS_munmap, addr, length);
}

static size_t slotOf(uintptr_t a)
{
    return (size_t)((a / kPage) * 0x9E3779B97F4A7C15ull >> 47) & (kTable - 1);
}

static int find(uintptr_t a)
{
    for (size_t i = slotOf(a), n = 0; n < kTable; i = (i + 1) & (kTable - 1), ++n) {
        if (table[i].start == kEmpty)
            return -1;
        if (table[i].start == a)
            return (int)i;
    }
    return -1;
}

static void insert(struct Region r)
{
    size_t i = slotOf(r.start);
    while (table[i].start > kRemoved)
        i = (i + 1) & (kTable - 1);
    if (table[i].start == kEmpty)
        ++tableUsed;
    table[i] = r;
}

static void rebuild(void)
{
    static struct Region live[kTable];
    int n = 0;
    for (int i = 0; i < kTable; ++i)
        if (table[i].start > kRemoved)
            live[n++] = table[i];
    memset(table, 0, sizeof table);
    tableUsed = 0;
    for (int k = 0; k < n; ++k)
        insert(live[k]);
}

// Remembers a region handed out; one that finds the table full is not kept when it is unmapped.
static void track(uintptr_t start, size_t length)
{
    if (tableUsed >= kTableLoad) {
        rebuild();
        if (tableUsed >= kTableLoad)
            return;
    }
    const struct Region r = {start, length};
    insert(r);
}

// Forgets the regions handed out that meet [start, start + length), and the kept ones there: unmapped
// when `unmap`, or only dropped when a new mapping has just taken their place.
static void forget(void* start, size_t length, int unmap)
{
    const uintptr_t a = (uintptr_t)start;
    const uintptr_t end = a + length;
    const uintptr_t first = a > kLargest ? a - kLargest + kPage : 0;
    if (end < a)
        return;
    if ((end - first) / kPage > kTable) {
        for (int i = 0; i < kTable; ++i)
            if (table[i].start > kRemoved && table[i].start < end && table[i].start + table[i].length > a)
                table[i].start = kRemoved;
    } else if (tableUsed > 0) {
        for (uintptr_t p = first; p < end; p += kPage) {
            const int i = find(p);
            if (i >= 0 && table[i].start + table[i].length > a)
                table[i].start = kRemoved;
        }
    }
    for (int k = 0; k < keptCount;) {
        const struct Region r = kept[k];
        if (r.start < end && r.start + r.length > a) {
            if (unmap)
                kernelUnmap((void*)r.start, r.length);
            keptBytes -= r.length;
            kept[k] = kept[--keptCount];
        } else {
            ++k;
        }
    }
}

static int reusable(void* addr, size_t length, int prot, int flags, int fd)
{
    return addr == NULL && length > 0 && length <= kLargest && length % kPage == 0 &&
           prot == (PROT_READ | PROT_WRITE) && flags == (MAP_PRIVATE | MAP_ANONYMOUS) && fd == -1;
}

void* mmap(void* addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    if (reusable(addr, length, prot, flags, fd)) {
        uintptr_t p = 0;
        pthread_mutex_lock(&lock);
        for (int k = keptCount - 1; k >= 0; --k) {
            if (kept[k].length == length) {
                p = kept[k].start;
                keptBytes -= length;
                kept[k] = kept[--keptCount];
                track(p, length);
                break;
            }
        }
        pthread_mutex_unlock(&lock);
        if (p) {
            memset((void*)p, 0, length);
            return (void*)p;
        }
        void* fresh = kernelMap(addr, length, prot, flags, fd, offset);
        if (fresh != MAP_FAILED) {
            pthread_mutex_lock(&lock);
            // Nothing handed out can be there unless a call this library did not see unmapped it.
            forget(fresh, length, 0);
            track((uintptr_t)fresh, length);
            pthread_mutex_unlock(&lock);
        }
        return fresh;
    }
    void* p = kernelMap(addr, length, prot, flags, fd, offset);
    if (p != MAP_FAILED) {
        pthread_mutex_lock(&lock);
        forget(p, length, 0);
        pthread_mutex_unlock(&lock);
    }
    return p;
}

void* mmap64(void* addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    return mmap(addr, length, prot, flags, fd, offset);
}

int munmap(void* addr, size_t length)
{
    pthread_mutex_lock(&lock);
    const int i = find((uintptr_t)addr);
    if (i >= 0 && table[i].length == length && keptCount < kKept && keptBytes + length <= kKeptBytes) {
        table[i].start = kRemoved;
        kept[keptCount].start = (uintptr_t)addr;
        kept[keptCount].length = length;
        ++keptCount;
        keptBytes += length;
        pthread_mutex_unlock(&lock);
        return 0;
    }
    forget(addr, length, 1);
    pthread_mutex_unlock(&lock);
    return kernelUnmap(addr, length);
}

int mprotect(void* addr, size_t length, int prot)
{
    pthread_mutex_lock(&lock);
    forget(addr, length, 1);
    pthread_mutex_unlock(&lock);
    return (int)syscall(SYS_mprotect, addr, length, prot);
}

void* mremap(void* old, size_t oldLength, size_t length, int flags, ...)
{
    void* target = NULL;
    if (flags & MREMAP_FIXED) {
        va_list args;
        va_start(args, flags);
        target = va_arg(args, void*);
        va_end(args);
    }
    pthread_mutex_lock(&lock);
    forget(old, oldLength, 1);
    if (flags & MREMAP_FIXED)
        forget(target, length, 1);
    pthread_mutex_unlock(&lock);
    return (void*)syscall(SYS_mremap, old, oldLength, length, flags, target);
}

// A process forked while another thread holds the lock would find it held for ever.
static void lockForFork(void)
{
    pthread_mutex_lock(&lock);
}

static void unlockAfterFork(void)
{
    pthread_mutex_unlock(&lock);
}

__attribute__((constructor)) static void registerForkHandlers(void)
{
    pthread_atfork(lockForFork, unlockAfterFork, unlockAfterFork);
}
