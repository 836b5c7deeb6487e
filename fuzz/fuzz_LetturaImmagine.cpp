// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a question's image: the reader gives an image or a reason, never a crash,
// and never an image beyond its limits, whatever the header announces.

#include "FuzzFile.h"

#include "platform/immagini/LetturaImmagine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace im = platform::immagini;
    const QByteArray dati(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QSize almassimo : {QSize(), QSize(64, 48)}) {
        const im::Esito esito = im::LeggiDati(dati, almassimo);
        fuzz::Verifica(esito.immagine.isNull() != esito.errore.isEmpty());
        if (!esito.immagine.isNull()) {
            fuzz::Verifica(esito.immagine.width() <= im::LatoMassimo &&
                           esito.immagine.height() <= im::LatoMassimo);
            fuzz::Verifica(esito.immagine.sizeInBytes() <= qsizetype(im::LimiteAllocazioneMiB) * 1024 * 1024);
        }
    }
    return 0;
}
