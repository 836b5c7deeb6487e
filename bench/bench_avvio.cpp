// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the trainer: the time from Main to a setup window ready for input, that is after
// its first showing has filled the topic list and loaded the settings. Measured on the sample
// bank and on a generated bank of 100,000 questions; only the topic block of the bank is read at
// start-up, so both should take about the same time.

#include "MainBench.h"
#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QDir>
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
    for (auto _ : state) {
        AzzeraStatoGlobale();
        if (!Main()) {
            state.SkipWithError("Main found no bank");
            return;
        }
        frmStart* f = FinestraAperta();
        while (f && f->PrimaVisualizzazione)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        righe = f ? f->lstArgomenti->count() : 0;
        if (f)
            f->ChiudiSenzaSalvare();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["argomenti"] = righe;
}

void BM_AvvioBancaCampione(benchmark::State& state) {
    Avvio(state, CartellaCampione());
}
void BM_AvvioBanca100000(benchmark::State& state) {
    Avvio(state, CartellaGrande());
}

BENCHMARK(BM_AvvioBancaCampione)->Unit(benchmark::kMillisecond);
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
    return 0;
}
