// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the saved state of a simulation not yet handed in: the reader either refuses
// them or gives a state within its bounds, which written again reads back the same, byte for byte
// the second time.

#include "FuzzFile.h"

#include "trainer/logic/cSimulazioneInCorso.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView testo(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<cStatoSimulazione> stato = cStatoSimulazione::DaTesto(testo);
    if (!stato)
        return 0;
    fuzz::Verifica(!stato->Voci.isEmpty());
    fuzz::Verifica(stato->Posizione >= 1 && stato->Posizione <= stato->Voci.size());
    fuzz::Verifica(stato->SecondiRestanti >= 0 && stato->Regole.Valide());
    for (const cVoceSimulazione& v : stato->Voci)
        fuzz::Verifica(v.Corretta >= 1 && v.Corretta <= 5 && v.Data >= 0 && v.Data <= 5 && v.Codice >= 1);
    const QByteArray scritto = stato->Testo();
    const std::optional<cStatoSimulazione> riletto = cStatoSimulazione::DaTesto(scritto);
    fuzz::Verifica(riletto.has_value());
    fuzz::Verifica(riletto->Testo() == scritto);
    return 0;
}
