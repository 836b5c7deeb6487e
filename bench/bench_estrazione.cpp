// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of drawing a test from a bank of 100,000 questions, for each of the six orders, against
// loading that bank alone. Target: every order within twice the time of the load.
//
// The extraction runs as the trainer runs it: the whole bank reloaded, the statistics file
// opened (a tenth of the questions marked as wrong), the answers of every question mixed, the
// whole bank ordered (no topic, so the longest lists), nothing cut.

#include "MainBench.h"
#include "bank/ModGeneratore.h"
#include "bank/cDocumento.h"
#include "bank/cRecordBase.h"
#include "platform/core/ProgramFolder.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kQuesiti = 100000;

const char* const kNomiOrdini[] = {"Casuale",
                                   "Prima le risposte errate",
                                   "Prima i quesiti meno proposti",
                                   "Originale come da gazzetta",
                                   "Solo le risposte errate",
                                   "SIMULAZIONE ESAME"};

QTemporaryDir& Cartella() {
    static QTemporaryDir dir;
    return dir;
}

// The bank and a statistics file with varied counts, written once per process.
void Prepara() {
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    if (!Cartella().isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::exit(1);
    }
    platform::SetProgramFolder(Cartella().path());
    const QString banca = platform::InProgramFolder(ModEdizione::NomeFileBancaEdizione());
    QString errore;
    if (!ModGeneratore::ScriviBanca(banca, {kQuesiti, 2027, ModEdizione::NumeroArgomenti}, &errore)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(banca), qPrintable(errore));
        std::exit(1);
    }
    cRecordBase statistiche;
    if (!statistiche.CreateNew(banca + ".rec")) {
        std::fprintf(stderr, "cannot create the statistics file\n");
        std::exit(1);
    }
    for (qint32 k = 1; k <= kQuesiti; ++k) {
        cRecordSpec r;
        r.nVisualizzate = k % 17;
        r.nEsatte = k % 5;
        r.nSbagliate = k % 7;
        r.bnUltimoEsito = k % 10 == 0 ? 2 : (k % 3 == 0 ? 1 : 0);
        statistiche.WriteRecord(k, r);
    }
}

void BM_CaricaBanca(benchmark::State& state) {
    Prepara();
    const QString banca = platform::InProgramFolder(ModEdizione::NomeFileBancaEdizione());
    for (auto _ : state) {
        cDocumento d;
        d.LoadFromText(banca);
        benchmark::DoNotOptimize(d.Quesiti().Count());
    }
    state.SetLabel("loading the bank alone (reference)");
}

void BM_EstraiQuesiti(benchmark::State& state) {
    Prepara();
    const int ordine = int(state.range(0));
    AzzeraStatoGlobale();
    TestSettings.NomeFileBanca = ModEdizione::NomeFileBancaEdizione();
    TestSettings.Ordine = ordine;
    TestSettings.Argomento = 0;
    TestSettings.IDIniziale = 1;
    TestSettings.RecordErrors = true;
    if (ordine == 5) {
        TestSettings.Argomento = 3;
        ComponiSimulazione();
    }
    qint64 quesiti = 0;
    for (auto _ : state) {
        EstraiQuesiti();
        quesiti = QuesitiTest->Count();
        // Release as the test window does, outside the timing of the next draw.
        state.PauseTiming();
        AzzeraStatoGlobale();
        TestSettings.NomeFileBanca = ModEdizione::NomeFileBancaEdizione();
        TestSettings.Ordine = ordine;
        TestSettings.Argomento = ordine == 5 ? 3 : 0;
        TestSettings.IDIniziale = 1;
        if (ordine == 5)
            ComponiSimulazione();
        state.ResumeTiming();
    }
    state.counters["questions"] = double(quesiti);
    state.SetLabel(kNomiOrdini[ordine]);
    AzzeraStatoGlobale();
}

} // namespace

BENCHMARK(BM_CaricaBanca)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EstraiQuesiti)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (bench::EseguiBenchmark(argc, argv) != 0)
        return 1;
    return 0;
}
