// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the lines of a readable source or of a bank, through the line conversions of
// pelmora-bank: no crash, and every line converted one way and back comes out as it went in.

#include "FuzzFile.h"

#include "tools/BancaTesto.h"

namespace {

bool Maiuscolo(QByteArrayView testo) {
    for (const char c : testo)
        if (c >= 'a' && c <= 'z')
            return false;
    return true;
}

void ProvaRiga(QByteArrayView riga) {
    QByteArray uscita, ritorno;
    QString motivo;
    const bool testo = BancaTesto::RigaDiTesto(riga);

    // Bank line -> readable line -> bank line.
    bool canonico = false;
    if (BancaTesto::RigaInLeggibile(riga, uscita, motivo, &canonico)) {
        fuzz::Verifica(!uscita.contains('\n'));
        if (canonico) {
            fuzz::Verifica(BancaTesto::RigaInBanca(uscita, ritorno, motivo));
            fuzz::Verifica(ritorno == riga);
        }
        if (testo) {
            const QByteArrayView valore = riga.sliced(3);
            const bool segnalato = !BancaTesto::ControllaCodifica(valore).isEmpty();
            // What check reports is exactly what decode cannot give back byte for byte, apart from
            // the harmless "-" and lower-case symbols.
            if (segnalato)
                fuzz::Verifica(!canonico);
            else if (!valore.contains('-') && Maiuscolo(valore))
                fuzz::Verifica(canonico);
        }
    } else {
        fuzz::Verifica(testo && !motivo.isEmpty());
    }

    // Readable line -> bank line -> readable line.
    if (BancaTesto::RigaInBanca(riga, uscita, motivo)) {
        fuzz::Verifica(!testo || BancaTesto::ControllaCodifica(uscita.sliced(3)).isEmpty());
        const bool bordo = testo && riga.size() > 3 && (riga.endsWith(' ') || riga.endsWith('\r'));
        if (BancaTesto::RigaInLeggibile(uscita, ritorno, motivo, &canonico)) {
            fuzz::Verifica(canonico);
            if (!bordo)
                fuzz::Verifica(ritorno == riga);
        } else {
            fuzz::Verifica(bordo);
        }
    } else {
        fuzz::Verifica(!motivo.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype inizio = 0;
    while (inizio <= input.size()) {
        qsizetype fine = input.indexOf('\n', inizio);
        if (fine < 0)
            fine = input.size();
        QByteArrayView riga = input.sliced(inizio, fine - inizio);
        if (riga.endsWith('\r'))
            riga.chop(1);
        ProvaRiga(riga);
        inizio = fine + 1;
    }
    return 0;
}
