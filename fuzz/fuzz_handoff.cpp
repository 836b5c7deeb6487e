// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's hand-off loader on arbitrary bytes: never a crash, a hang or a window; a load that
// succeeds holds each question once, in a list ready for the builder.
#include "FuzzFile.h"

#include "bank/ModGeneratore.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/cErrore.h"
#include "platform/word/ModelloWord.h"
#include "printer/logic/CTessaro.h"
#include "printer/logic/ModRigaComando.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
QString g_handoff;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // In memory: the hand-off is written again for every input.
    platform::SetProgramFolder(fuzz::Cartella().path());
    platform::Random::SetSeed(1);
    // The edition's bank, and one with the wrong topic count under another name.
    ModGeneratore::Opzioni o;
    o.quesiti = 60;
    if (!ModGeneratore::ScriviBanca(platform::InProgramFolder(QStringLiteral("qrv27.bin")), o))
        std::abort();
    o.argomenti = 3;
    o.quesiti = 10;
    if (!ModGeneratore::ScriviBanca(platform::InProgramFolder(QStringLiteral("small.bin")), o))
        std::abort();
    g_handoff = fuzz::Cartella().filePath(QStringLiteral("pmprint.tmp"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        QFile f(g_handoff);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const bool mescola = size > 0 && (data[0] & 1);

    tessaro::CTessaro t;
    bool caricato = false;
    try {
        t.CaricaQuesitiDaSessione(g_handoff, mescola);
        caricato = true;
    } catch (const cErrore&) {
        // Every failure of the load is an error the printer ends on: fine.
    }
    if (caricato) {
        if (t.Quesiti().NumRisposte != 5)
            std::abort();
        QSet<qint32> visti;
        for (const cQuesitoPtr& q : t.Quesiti()) {
            if (!q || visti.contains(q->Codice))
                std::abort();
            visti.insert(q->Codice);
        }
        // A small loaded test also goes through the builder, which must build whatever the loader
        // accepted: an error of its own is a fault, not a refused input.
        if (t.Quesiti().Count() <= 12) {
            t.Formato = size > 1 ? 1 + (data[1] & 1) : 1;
            t.MostraArgomenti = t.MostraCodici = t.MostraDifficolta = true;
            // The document model the writer and the recorder both run: its positions, tables and
            // refusals, without a line of text for every call.
            t.SetWordApp(std::make_unique<platform::word::ModelloApp>());
            try {
                t.Build();
            } catch (const cErrore& e) {
                std::fprintf(stderr, "the builder failed on a loaded test: %d %s\n", e.Numero(),
                             e.Descrizione().toUtf8().constData());
                std::abort();
            }
        }
    }

    // The same bytes as the program's argument string.
    const QString argomenti = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const tessaro::RigaComando riga = tessaro::AnalizzaRigaComando(argomenti);
    if (!riga.vuota && riga.nomeFile != riga.nomeFile.trimmed())
        std::abort();
    (void)tessaro::RisolviPercorso(riga.nomeFile);
    (void)tessaro::NomeBancaSicuro(argomenti);
    return 0;
}
