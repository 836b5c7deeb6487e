// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a bank file read for its topic list only: no crash, and the list is always
// the start of the topic list the full reader sees.

#include "FuzzFile.h"

#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pronto = [] {
        platform::SetProgramFolder(fuzz::Cartella().path());
        return true;
    }();
    (void)pronto;
    const QString path = fuzz::ScriviInput(QStringLiteral("topics.bin"), data, size);

    cDocumento soloArgomenti;
    soloArgomenti.LoadArgomentiFromText(QStringLiteral("topics.bin"));
    fuzz::Verifica(soloArgomenti.Quesiti().Count() == 0);

    cDocumento tutto;
    tutto.LoadFromText(path);
    const cArgomenti& primi = soloArgomenti.Argomenti();
    fuzz::Verifica(primi.Count() <= tutto.Argomenti().Count());
    for (int i = 1; i <= primi.Count(); ++i) {
        fuzz::Verifica(primi.Item(i)->Codice == i);
        fuzz::Verifica(primi.Item(i)->Descrizione == tutto.Argomenti().Item(i)->Descrizione);
    }
    return 0;
}
