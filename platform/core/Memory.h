// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>

namespace platform {

// Memory for a block that is filled soon after. A block of several megabytes starts on a huge
// page boundary and the system is asked to back it by huge pages where it has them: on some
// systems first touching thousands of ordinary pages one by one costs more than filling them. A
// smaller block is plain memory, so a small reading costs no more than its size. Fails with
// std::bad_alloc; the block is freed with LiberaBlocco.
void* AllocaBlocco(std::size_t byte);
void LiberaBlocco(void* blocco) noexcept;

} // namespace platform
