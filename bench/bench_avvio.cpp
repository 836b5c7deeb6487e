// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the trainer: the time from Main to a setup window ready for input, that is after
// its first showing has filled the topic list and loaded the settings. Measured on the sample
// bank and on a generated bank of 100,000 questions; only the topic block of the bank is read at
// start-up, so both should take about the same time. And the sample bank with a history of
// 1,000,000 answers; the scheduled review's counts come from a worker thread after the window is
// ready (conteggi_dopo_ms: how long after).

#include "MainBench.h"
#include "StoricoSintetico.h"
#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/storico/ModPercorsoStorico.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_campione;
std::unique_ptr<QTemporaryDir> g_grande;
std::unique_ptr<QTemporaryDir> g_storico;

QString CartellaCampione() {
    if (!g_campione) {
        g_campione = std::make_unique<QTemporaryDir>();
        const QString origine =
            QDir(QStringLiteral(PELMORA_OUT_DIR)).filePath(ModEdizione::NomeFileBancaEdizione());
        if (!QFile::copy(origine, g_campione->filePath(ModEdizione::NomeFileBancaEdizione()))) {
            std::fprintf(stderr, "cannot copy the sample bank %s\n", qPrintable(origine));
            std::abort();
        }
    }
    return g_campione->path();
}

QString CartellaGrande() {
    if (!g_grande) {
        g_grande = std::make_unique<QTemporaryDir>();
        ModGeneratore::Opzioni o;
        o.quesiti = 100000;
        QString errore;
        if (!ModGeneratore::ScriviBanca(g_grande->filePath(ModEdizione::NomeFileBancaEdizione()), o,
                                        &errore)) {
            std::fprintf(stderr, "cannot write the bank: %s\n", qPrintable(errore));
            std::abort();
        }
    }
    return g_grande->path();
}

frmStart* FinestraAperta() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmStart*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

void Avvio(benchmark::State& state, const QString& cartella) {
    platform::SetProgramFolder(cartella);
    platform::Settings::test::SetFile(QDir(cartella).filePath(QStringLiteral("impostazioni.ini")));
    int righe = 0;
    double conteggio = 0;
    for (auto _ : state) {
        AzzeraStatoGlobale();
        if (!Main()) {
            state.SkipWithError("Main found no bank");
            return;
        }
        frmStart* f = FinestraAperta();
        // Ready: the settings loaded and every event of the first showing handled.
        while (f && f->PrimaVisualizzazione)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        state.PauseTiming();
        // The scheduled review is counted on a worker thread meanwhile: how long after the window
        // is ready its counts come, and never two runs' counts at once.
        QElapsedTimer attesa;
        attesa.start();
        while (f && !f->RipassoContato)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        conteggio += double(attesa.nsecsElapsed()) / 1e6;
        righe = f ? f->lstArgomenti->count() : 0;
        if (f)
            f->ChiudiSenzaSalvare();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["argomenti"] = righe;
    state.counters["conteggi_dopo_ms"] = benchmark::Counter(conteggio, benchmark::Counter::kAvgIterations);
}

void BM_AvvioBancaCampione(benchmark::State& state) {
    Avvio(state, CartellaCampione());
}
void BM_AvvioBanca100000(benchmark::State& state) {
    Avvio(state, CartellaGrande());
}

// The sample bank with a history of 1,000,000 answers over 100,000 questions (the memory kept
// beside them): the aim is within 1.2 times the start with no history.
void BM_AvvioStorico1000000(benchmark::State& state) {
    if (!g_storico) {
        g_storico = std::make_unique<QTemporaryDir>();
        QFile::copy(QDir(CartellaCampione()).filePath(ModEdizione::NomeFileBancaEdizione()),
                    g_storico->filePath(ModEdizione::NomeFileBancaEdizione()));
        const QString path = g_storico->filePath(NomeFileStoricoBanca(ModEdizione::NomeFileBancaEdizione()));
        if (!bench::ScriviStoricoSintetico(path, 1000000))
            std::abort();
    }
    Avvio(state, g_storico->path());
}

BENCHMARK(BM_AvvioBancaCampione)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvvioStorico1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvvioBanca100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::OffscreenSeNonScelto();
    QApplication app(argc, argv);
    // Nothing real is shown or started; the settings live in the temporary folders.
    platform::ui::test::Attiva();
    if (bench::EseguiBenchmark(argc, argv) != 0)
        return 1;
    g_campione.reset();
    g_grande.reset();
    g_storico.reset();
    return 0;
}
