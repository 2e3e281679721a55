#pragma once
// Counts the program's heap allocations: the global operator new and delete, replaced on malloc and free.
// Include it in one source file of a benchmark program only (it defines the replacements); link the
// program with pelorin_bench_counting_new's flags (GCC cannot see the pairing through them).
#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<long long> g_count{0};
// Allocations since the program started.
inline long long count() {
    return g_count.load(std::memory_order_relaxed);
}
}  // namespace benchalloc

void* operator new(std::size_t n) {
    benchalloc::g_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    benchalloc::g_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
