#pragma once
#include <cstddef>

namespace platform {

// Tells the system that a large block just allocated, and not touched yet, is best backed by huge
// pages: first touching thousands of ordinary pages one by one can cost more than filling them
// (reading a whole file into the block, say). Only a hint; a no-op where there is no such thing
// or the block is too small.
void PreferHugePages(void* data, std::size_t size);

// Gives the whole pages inside a part of an allocated block that will not be used again back to
// the system: they no longer count as memory the process holds, and read as zeros should they be
// read after all. Only a hint; a no-op where there is no such thing.
void GiveBackPages(void* data, std::size_t size);

} // namespace platform
