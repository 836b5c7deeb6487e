#include "platform/core/Memory.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

void PreferHugePages(void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only the huge pages that lie wholly inside the block.
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    const auto inizio = (reinterpret_cast<std::uintptr_t>(data) + HugePage - 1) & ~(HugePage - 1);
    const auto fine = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(HugePage - 1);
    if (fine > inizio)
        madvise(reinterpret_cast<void*>(inizio), fine - inizio, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void GiveBackPages(void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_DONTNEED)
    constexpr std::uintptr_t Pagina = 4096;
    const auto inizio = (reinterpret_cast<std::uintptr_t>(data) + Pagina - 1) & ~(Pagina - 1);
    const auto fine = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(Pagina - 1);
    if (fine > inizio)
        madvise(reinterpret_cast<void*>(inizio), fine - inizio, MADV_DONTNEED);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace platform
