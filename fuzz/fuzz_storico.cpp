// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the history file, read as the progress window, the review, the memory model
// and pelmora-bank read it: never a crash, a file found damaged is never set aside by a reader
// (it must reach the next writer as it is), and no database connection is left behind. Opening
// the same bytes for writing is fuzz_storico_scrittura's.

#include "FuzzStorico.h"

#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/ModRevisione.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cStorico.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PreparaStorico();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::ScriviInput(QStringLiteral("qrv27.history.sqlite"), data, size);
    cStorico::test::SetAttesaBlocco(0);

    {
        // Reading, as the window and pelmora-bank do.
        cStorico s;
        if (s.Apri(path, cStorico::Modo::Lettura)) {
            cModelloAndamento m;
            m.Carica(s, QDate(2026, 3, 31));
            m.Andamento();
            m.Attivita(QStringLiteral("x"));
            // A topic's numbers are read from the file when first asked for.
            if (!m.PerArgomento().isEmpty()) {
                m.Andamento(m.PerArgomento().first().Argomento);
                m.Attivita(m.PerArgomento().first().Argomento);
            }
            for (const cProvaStorico& p : s.Prove())
                ModRevisione::Componi(s.Risposte(p.Id), nullptr);
            // The memory of each question, from the kept table or from every answer.
            cMemoria memoria;
            memoria.Carica(s);
        }
        fuzz::Verifica(s.SpostatoIn().isEmpty());
    }
    // Every connection opened on the way is gone again: nothing piles up over a long session.
    fuzz::Verifica(QSqlDatabase::connectionNames().isEmpty());
    fuzz::Sgombra(path);
    return 0;
}
