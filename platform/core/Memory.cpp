// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Memory.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

namespace {
#ifdef __linux__
// Gives the system an advice about the pages of the given size that lie wholly inside the block:
// the pages at its edges hold other data.
void ConsigliaPagineInterne(void* data, std::size_t size, std::uintptr_t pagina, int consiglio) {
    const auto inizio = (reinterpret_cast<std::uintptr_t>(data) + pagina - 1) & ~(pagina - 1);
    const auto fine = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(pagina - 1);
    if (fine > inizio)
        madvise(reinterpret_cast<void*>(inizio), fine - inizio, consiglio);
}
#endif
} // namespace

void PreferHugePages(void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    ConsigliaPagineInterne(data, size, std::uintptr_t(2) << 20, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void GiveBackPages(void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_DONTNEED)
    ConsigliaPagineInterne(data, size, 4096, MADV_DONTNEED);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace platform
