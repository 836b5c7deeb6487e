// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A move in the official simulation: the next question shown, its state kept on disk and the
// window with its grid of 140 cells repainted, on a simulation drawn from a generated bank of
// 100,000 questions. Each run makes 140 moves (the last one goes back to the first question) and
// reports the median move ("mediana_ms", the figure that counts) beside the mean.

#include "MainBench.h"
#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/cGrigliaQuesiti.h"
#include "trainer/runner/frmSimulazione.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QTemporaryDir> g_grande;

void BM_MossaSimulazione(benchmark::State& state) {
    g_grande = std::make_unique<QTemporaryDir>();
    ModGeneratore::Opzioni o;
    o.quesiti = 100000;
    QString errore;
    if (!ModGeneratore::ScriviBanca(g_grande->filePath(ModEdizione::NomeFileBancaEdizione()), o, &errore)) {
        state.SkipWithError("cannot write the bank");
        return;
    }
    platform::SetProgramFolder(g_grande->path());
    platform::Settings::test::SetFile(g_grande->filePath(QStringLiteral("impostazioni.ini")));
    AzzeraStatoGlobale();
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;
    TestSettings.Ordine = OrdineSimulazioneUfficiale;
    TestSettings.Numero = 140;
    EstraiQuesiti();
    frmSimulazione* f = frmSimulazione::MostraNuova(cRegoleSimulazione{}, nullptr);
    QCoreApplication::processEvents();

    std::vector<double> mosse;
    for (auto _ : state) {
        mosse.clear();
        for (int i = 0; i < 140; ++i) {
            const auto inizio = std::chrono::steady_clock::now();
            const int prossima = f->Simulazione().Stato().Posizione % 140 + 1;
            f->Vai(prossima);
            f->repaint();
            mosse.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count());
        }
    }
    std::sort(mosse.begin(), mosse.end());
    state.counters["mediana_ms"] = mosse.empty() ? 0 : mosse[mosse.size() / 2];
    state.counters["peggiore_ms"] = mosse.empty() ? 0 : mosse.back();
    state.counters["celle"] = f->Griglia()->RettangoloCella(140).isValid() ? 140 : 0;
    delete f;
    AzzeraStatoGlobale();
}

BENCHMARK(BM_MossaSimulazione)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    bench::OffscreenSeNonScelto();
    QApplication app(argc, argv);
    // Nothing real is shown; the settings and the simulation's file live in the temporary folder.
    platform::ui::test::Attiva();
    if (bench::EseguiBenchmark(argc, argv) != 0)
        return 1;
    g_grande.reset();
    return 0;
}
