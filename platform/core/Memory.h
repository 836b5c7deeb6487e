// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// Tells the system that a large block just allocated, and not touched yet, is best backed by huge
// pages: first touching thousands of ordinary pages one by one can cost more than filling them
// (reading a whole file into the block, say). Only a hint; a no-op where there is no such thing
// or the block is too small.
void PreferHugePages(void* data, std::size_t size);

// The size of the huge pages that advice asks for (2 MiB where there are such pages): only the
// part of a block between two such boundaries can be backed by them, so a large block that is to
// be filled is best filled from the first boundary inside it.
constexpr std::size_t HugePageSize = std::size_t(2) << 20;
// The first huge page boundary at or after p.
inline char* HugePageStart(char* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return p + ((HugePageSize - a % HugePageSize) % HugePageSize);
}

// Gives the whole pages inside a part of an allocated block that will not be used again back to
// the system: they no longer count as memory the process holds, and read as zeros should they be
// read after all. Only a hint; a no-op where there is no such thing.
void GiveBackPages(void* data, std::size_t size);

} // namespace platform
