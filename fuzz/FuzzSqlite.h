// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SQLite's own memory in the fuzz targets of the history: blocks of the C library's allocator,
// kept for reuse, instead of AddressSanitizer's. SQLite is not instrumented, so its blocks gain
// nothing from the sanitizer, which recorded a stack for each of the thousands of small blocks a
// schema's parsing takes and held every freed one in quarantine. Every block SQLite hands out
// stays SQLite's (it frees what it allocates), so the two allocators never meet; our code and
// Qt's keep the sanitizer's. One thread only, as the targets have.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t);
}

namespace fuzz {

namespace sqlite_memoria {

// The allocator is the harness's, not code under test: its branches (a size class per request) would
// only add features that say nothing of the history's code, and its checks cost every block.
#define FUZZ_SENZA_STRUMENTI __attribute__((no_sanitize("coverage", "address", "undefined")))

// Blocks of a power of two, kept for the next request of their class once freed: the same
// connections are made and dropped for every input, and handing their memory back to the system
// each time (glibc trims the top of its heap) cost as much as the sanitizer did. A block begins
// with the size asked for and its class, as SQLite asks for the size of a block it holds.
constexpr size_t kTesta = 16;
constexpr int kClassi = 48;

struct Testa {
    size_t dimensione;
    size_t classe;
};

FUZZ_SENZA_STRUMENTI inline void*& Libere(int classe) {
    static void* libere[kClassi] = {};
    return libere[classe];
}

FUZZ_SENZA_STRUMENTI inline int Classe(size_t n) {
    int k = 5;
    while ((size_t(1) << k) < n + kTesta)
        ++k;
    return k;
}

FUZZ_SENZA_STRUMENTI inline void* Alloca(int n) {
    if (n < 0)
        return nullptr;
    const int k = Classe(size_t(n));
    if (k >= kClassi)
        return nullptr;
    void* blocco = Libere(k);
    if (blocco)
        Libere(k) = *static_cast<void**>(blocco);
    else if (!(blocco = __libc_malloc(size_t(1) << k)))
        return nullptr;
    *static_cast<Testa*>(blocco) = {size_t(n), size_t(k)};
    return static_cast<unsigned char*>(blocco) + kTesta;
}
FUZZ_SENZA_STRUMENTI inline void Libera(void* p) {
    if (!p)
        return;
    void* blocco = static_cast<unsigned char*>(p) - kTesta;
    const int k = int(static_cast<Testa*>(blocco)->classe);
    *static_cast<void**>(blocco) = Libere(k);
    Libere(k) = blocco;
}
FUZZ_SENZA_STRUMENTI inline int Dimensione(void* p) {
    return p ? int(reinterpret_cast<Testa*>(static_cast<unsigned char*>(p) - kTesta)->dimensione) : 0;
}
FUZZ_SENZA_STRUMENTI inline void* Rialloca(void* p, int n) {
    if (!p)
        return Alloca(n);
    auto* testa = reinterpret_cast<Testa*>(static_cast<unsigned char*>(p) - kTesta);
    if (n >= 0 && size_t(n) + kTesta <= (size_t(1) << testa->classe)) {
        testa->dimensione = size_t(n);
        return p;
    }
    void* q = Alloca(n);
    if (!q)
        return nullptr;
    std::memcpy(q, p, testa->dimensione);
    Libera(p);
    return q;
}
FUZZ_SENZA_STRUMENTI inline int Arrotonda(int n) {
    return (n + 7) & ~7;
}
inline int Avvia(void*) {
    return SQLITE_OK;
}
inline void Chiudi(void*) {}

#undef FUZZ_SENZA_STRUMENTI

} // namespace sqlite_memoria

// Must run before SQLite is first used (in LLVMFuzzerInitialize).
inline void SqliteSenzaSanitizer() {
    using namespace sqlite_memoria;
    static const sqlite3_mem_methods metodi{Alloca,    Libera, Rialloca, Dimensione,
                                            Arrotonda, Avvia,  Chiudi,   nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &metodi) != SQLITE_OK)
        std::abort();
    // No count of SQLite's memory, and no locks: each kept a mutex busy for every block.
    if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK ||
        sqlite3_config(SQLITE_CONFIG_SINGLETHREAD) != SQLITE_OK)
        std::abort();
    // One connection to a file at a time, in one process: locks taken once and kept until the
    // close, and the journal's index in memory instead of a shared file, spare a dozen system calls
    // a statement that prove nothing here.
    sqlite3_vfs* esclusivo = sqlite3_vfs_find("unix-excl");
    if (!esclusivo || sqlite3_vfs_register(esclusivo, 1) != SQLITE_OK)
        std::abort();
}

} // namespace fuzz
