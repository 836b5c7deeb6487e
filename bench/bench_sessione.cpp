// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the statistics window and of saving and resuming a test, on synthetic banks.
//
// Reference points: filling the statistics window's list for all topics of a 100,000-question
// bank (reading the bank and every statistics record, decoding every text, building the rows)
// should stay within twice the time of loading that bank alone (BM_CaricaBanca). Saving and
// resuming a session of 1,000 questions is shown on a bank of 1,100 (a few questions are annulled
// and never drawn) and on one of 100,000 questions, where the resume is dominated by reading the
// bank again.

#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "bank/cDocumento.h"
#include "bank/cRecordBase.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModCaricaSessione.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModSessione.h"
#include "trainer/runner/SalvaSessione.h"
#include "trainer/runner/frmStatistiche.h"
#include "trainer/runner/frmStatisticheModello.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// A program folder holding a generated bank of that many questions and its statistics file,
// with every tenth question marked as answered wrongly. Made once per process.
QString Cartella(int quesiti) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> fatte;
    auto& dir = fatte[quesiti];
    if (dir)
        return dir->path();
    dir = std::make_unique<QTemporaryDir>();
    const QString banca = dir->filePath(ModEdizione::NomeFileBancaEdizione());
    ModGeneratore::Opzioni o;
    o.quesiti = quesiti;
    QString errore;
    if (!ModGeneratore::ScriviBanca(banca, o, &errore)) {
        std::fprintf(stderr, "cannot write the bank: %s\n", qPrintable(errore));
        std::abort();
    }
    cRecordBase rb;
    rb.CreateNew(banca + QStringLiteral(".rec"));
    for (int k = 1; k <= quesiti; ++k) {
        cRecordSpec r;
        r.nVisualizzate = k % 13;
        r.nEsatte = k % 7;
        r.nSbagliate = k % 5;
        r.bnUltimoEsito = k % 10 == 0 ? 2 : 0;
        rb.WriteRecord(k, r);
    }
    return dir->path();
}

void Usa(int quesiti) {
    AzzeraStatoGlobale();
    platform::SetProgramFolder(Cartella(quesiti));
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;
}

void BM_CaricaBanca(benchmark::State& state) {
    Usa(int(state.range(0)));
    const QString path = platform::InProgramFolder(TestSettings.NomeFileBanca);
    for (auto _ : state) {
        cDocumento doc;
        doc.LoadFromText(path);
        benchmark::DoNotOptimize(doc.Quesiti().Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CaricaBanca)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RiempiStatistiche(benchmark::State& state) {
    Usa(int(state.range(0)));
    frmStatistiche dlg;
    dlg.IndiceArgomento = 0;
    for (auto _ : state) {
        dlg.CaricaStatistiche();
        benchmark::DoNotOptimize(dlg.Modello()->rowCount());
    }
    state.counters["righe"] = dlg.Modello()->rowCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RiempiStatistiche)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

// A sort by column header on the filled list (text compare of the formatted cells).
void BM_OrdinaStatistiche(benchmark::State& state) {
    Usa(int(state.range(0)));
    frmStatistiche dlg;
    dlg.CaricaStatistiche();
    int colonna = 0;
    for (auto _ : state) {
        dlg.ClickIntestazione(colonna);
        colonna = (colonna + 1) % frmStatisticheModello::NumeroColonne;
    }
}
BENCHMARK(BM_OrdinaStatistiche)->Arg(100000)->Unit(benchmark::kMillisecond);

// A test of the first 1,000 questions drawn from the bank, half of them answered.
void PreparaSessione(int quesiti) {
    Usa(quesiti);
    TestSettings.Argomento = 0;
    TestSettings.Ordine = 0;
    TestSettings.Numero = 1000;
    EstraiQuesiti();
    int i = 0;
    for (const cQuesitoPtr& q : *QuesitiTest)
        if (++i % 2 == 0)
            q->RispostaData = 1 + i % 5;
}

void BM_SalvaSessione(benchmark::State& state) {
    PreparaSessione(int(state.range(0)));
    const QString path = QDir(Cartella(int(state.range(0)))).filePath(QStringLiteral("bench.test"));
    for (auto _ : state)
        if (!SalvaSessione(path, 500))
            state.SkipWithError("the session was not written");
    state.counters["quesiti"] = QuesitiTest->Count();
}
BENCHMARK(BM_SalvaSessione)->Arg(1100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RiprendiSessione(benchmark::State& state) {
    PreparaSessione(int(state.range(0)));
    const QString path = QDir(Cartella(int(state.range(0)))).filePath(QStringLiteral("bench.test"));
    if (!SalvaSessione(path, 500)) {
        state.SkipWithError("the session was not written");
        return;
    }
    const int salvati = QuesitiTest->Count();
    for (auto _ : state) {
        const cEsitoCaricamento esito = CaricaSessioneDaFile(path);
        if (!esito.Riuscito() || QuesitiTest->Count() != salvati)
            state.SkipWithError("the session was not resumed");
    }
    state.counters["quesiti"] = salvati;
}
BENCHMARK(BM_RiprendiSessione)->Arg(1100)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ui::test::Attiva();
    platform::Random::SetSeed(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AzzeraStatoGlobale();
    return 0;
}
