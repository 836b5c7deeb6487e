// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/storico/ModStoricoTest.h"

#include "platform/core/DataFolders.h"
#include "trainer/logic/ModAvvisi.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/storico/ModPercorsoStorico.h"
#include "trainer/logic/storico/cRegistroStorico.h"

#include <memory>

namespace ModStoricoTest {

namespace {
// One registry serves the whole program. It is null whenever no test is being recorded, and every
// entry point checks for that.
std::unique_ptr<cRegistroStorico>& registro() {
    // Never destroyed at exit, when the SQL drivers may already be gone; every answer is on disk
    // by then anyway.
    static auto* r = new std::unique_ptr<cRegistroStorico>;
    return *r;
}
// This holds the link given to ImpostaRipresa until the next Inizio uses it.
QString& ripresa() {
    static QString legame;
    return legame;
}
} // namespace

QString NomeFileStorico() {
    const QString banca =
        TestSettings.NomeFileBanca.isEmpty() ? NomeFileBancaEdizione : TestSettings.NomeFileBanca;
    return platform::InUserDataFolder(NomeFileStoricoBanca(banca));
}

void Inizio() {
    // Assigning the new registry drops any previous one without a Fine call from here.
    registro() = std::make_unique<cRegistroStorico>(
        NomeFileStorico(),
        [](const QString& riga) {
            // Each history log line is tagged "DOM:" and stamped with the current date and time.
            ScriviLog(QStringLiteral("DOM:") + DataOraCorrente() + QLatin1Char('|') + riga);
        },
        [](const QString& chiave, const QString& testo) { ModAvvisi::Segnala(chiave, testo); });
    cProvaStorico p;
    p.Banca = TestSettings.NomeFileBanca;
    p.IdArgomento = TestSettings.Argomento;
    p.Argomento = DescrizioneArgomento;
    p.Ordine = TestSettings.Ordine;
    // Numero is 0 when there is no drawn test.
    p.Numero = QuesitiTest ? QuesitiTest->Count() : 0;
    p.MinutiLimite = TestSettings.Ore * 60 + TestSettings.Minuti;
    // A PosizioneIniziale other than -1 marks a resumed test.
    p.Ripresa = PosizioneIniziale != -1;
    // The stored link is used only by a resumed test. It is cleared either way, so it never
    // carries over into a later, unrelated test.
    const QString continua = p.Ripresa ? ripresa() : QString();
    ripresa().clear();
    // If the start fails, the registry is dropped, and every later call does nothing until the
    // next Inizio.
    if (!registro()->Inizio(p, continua))
        registro().reset();
}

QString Legame() {
    return registro() ? registro()->Legame() : QString();
}

void ImpostaRipresa(const QString& legame) {
    ripresa() = legame;
}

void Mostrato(qint32 posizione) {
    if (registro())
        registro()->Mostrato(posizione);
}

void Risposta(qint32 posizione, const cQuesito& q) {
    if (registro())
        registro()->Risposta(posizione, q, Documento ? Documento->NumRisposte() : 5);
}

void Fine(bool completato) {
    if (registro()) {
        // The registry ends after a single Fine. Later calls do nothing until the next Inizio.
        registro()->Fine(completato);
        registro().reset();
    }
}

} // namespace ModStoricoTest
