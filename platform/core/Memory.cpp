// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Memory.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

namespace {
#if defined(__linux__) && defined(MADV_HUGEPAGE) && !defined(PELMORA_SENZA_PAGINE_GRANDI)
#define PELMORA_PAGINE_GRANDI
constexpr std::size_t kPaginaGrande = std::size_t(2) << 20;
// Below this a block holds too few huge pages to pay for the advice and the alignment.
constexpr std::size_t kSogliaPagineGrandi = 4 * kPaginaGrande;
#endif
} // namespace

void* AllocaBlocco(std::size_t byte) {
#ifdef PELMORA_PAGINE_GRANDI
    if (byte >= kSogliaPagineGrandi) {
        const std::size_t intero = (byte + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
        void* blocco = std::aligned_alloc(kPaginaGrande, intero);
        if (!blocco)
            throw std::bad_alloc();
        madvise(blocco, intero, MADV_HUGEPAGE);
        return blocco;
    }
#endif
    void* blocco = std::malloc(byte > 0 ? byte : 1);
    if (!blocco)
        throw std::bad_alloc();
    return blocco;
}

void LiberaBlocco(void* blocco) noexcept {
    std::free(blocco);
}

} // namespace platform
