// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a Gift file for pelmora-bank import.

#include "FuzzInterscambio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ProvaImportazione(ModInterscambio::Formato::Gift, data, size);
    return 0;
}
