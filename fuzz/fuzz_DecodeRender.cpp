// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as an encoded question text: decoding and both display renderings.

#include "FuzzFile.h"

#include "bank/ModEncoding.h"
#include "bank/cQuesito.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));

    // Three characters per whole group of five symbols; "-" counts for nothing.
    const QByteArray chiaro = ModEncoding::DecodeBytes(input);
    fuzz::Verifica(chiaro.size() == (input.size() - input.count('-')) / 5 * 3);
    const QString testo = ModEncoding::DecodeText(input);
    fuzz::Verifica(testo.size() == chiaro.size());
    // Encoding what was decoded gives it back.
    fuzz::Verifica(ModEncoding::DecodeBytes(ModEncoding::EncodeBytes(chiaro)) == chiaro);

    const QString normale = ModEncoding::VisualText(testo, false);
    const QString minuscolo = ModEncoding::VisualText(testo, true);
    fuzz::Verifica(normale.isEmpty() == minuscolo.isEmpty());

    cQuesito q;
    q.Descrizione = input.toByteArray();
    q.SetRisposta(1, q.Descrizione);
    const bool prima = cQuesito::LowerCaseRendering();
    for (const bool lower : {false, true}) {
        cQuesito::SetLowerCaseRendering(lower);
        const QString d = q.VisualDescrizione();
        fuzz::Verifica(d == q.VisualRisposta(1));
        fuzz::Verifica(!d.startsWith(u' ') && !d.endsWith(u' '));
    }
    cQuesito::SetLowerCaseRendering(prima);
    return 0;
}
