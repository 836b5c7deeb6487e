// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history of answers: opening the progress window on 100,000 answers, set against reading a
// bank of 100,000 questions (LoadFromText), which the trainer already does before every test; the
// numbers of the window alone; and the cost of keeping one answer (committed to disk before the
// feedback box may show).

#include "MainBench.h"
#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "bank/cDocumento.h"
#include "bank/cQuesito.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cRegistroStorico.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/runner/frmAndamento.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kRisposte = 100000;
constexpr int kPerTest = 30;
// A fixed "today" for the window and the model, so the dates written below and the numbers shown
// do not depend on the day the benchmark runs.
const QDate kOggi(2026, 3, 31);

std::unique_ptr<QTemporaryDir> g_dir;

// Made on first use and shared by every benchmark of the process; main removes it with
// g_dir.reset().
QTemporaryDir& Cartella() {
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    return *g_dir;
}

// 100,000 answers in tests of 30 over the last year, in the edition's topics.
QString Storico100000() {
    const QString path = Cartella().filePath(QStringLiteral("grande.history.sqlite"));
    // Built once per process: the later benchmarks reuse the file already written.
    if (QFileInfo::exists(path))
        return path;
    cStorico s;
    if (!s.Apri(path)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(s.Errore()));
        std::abort();
    }
    QSqlDatabase db = s.Database();
    // All the inserts go into one transaction, committed at the end, so the history is not
    // committed once per answer.
    db.transaction();
    // One more test than 100,000 / 30 holds: 3,333 full tests take 99,990 answers and the last one
    // takes the remaining 10, since the loops stop once scritte reaches kRisposte.
    const int prove = kRisposte / kPerTest + 1;
    const QDateTime inizio = kOggi.startOfDay().addDays(-365);
    int scritte = 0;
    for (int t = 0; t < prove && scritte < kRisposte; ++t) {
        cProvaStorico p;
        // Test starts are spread evenly over the year, t × 365 × 86400 / prove seconds after the
        // start. The product is taken as qint64 because it passes the int range from t = 69.
        p.Inizio = inizio.addSecs(qint64(t) * 365 * 86400 / prove);
        p.Banca = QStringLiteral("qrv27.bin");
        p.Argomento = cModelloAndamento::Tutti;
        p.Numero = kPerTest;
        const qint64 id = s.NuovaProva(p);
        for (int i = 1; i <= kPerTest && scritte < kRisposte; ++i, ++scritte) {
            cRispostaStorico r;
            r.IdProva = id;
            r.Posizione = i;
            // Codes cycle within 1..6000. For example, t = 0 and i = 1 give 1 + 101 = 102.
            r.Codice = 1 + (t * 37 + i * 101) % 6000;
            r.Argomento = QStringLiteral("Argomento %1").arg(1 + r.Codice % ModEdizione::NumeroArgomenti);
            r.Corretta = 1 + i % 5;
            // When t + i is a multiple of four, the given answer is shifted by two from the
            // correct one, so it is wrong. For example, t = 0 and i = 4 give Corretta 5 and Data
            // 2. Every other answer is right.
            r.Data = (t + i) % 4 == 0 ? 1 + (i + 2) % 5 : r.Corretta;
            r.Quando = p.Inizio.addSecs(40 * i);
            r.Secondi = 40;
            r.Impronte = QStringLiteral("1a2b,3c4d,5e6f,7a8b,9c0d");
            s.RegistraRisposta(r);
        }
        // Each test ends 10 seconds after its thirtieth answer, which comes 30 × 40 = 1,200
        // seconds in.
        s.ConcludiProva(id, p.Inizio.addSecs(40 * kPerTest + 10));
    }
    db.commit();
    return path;
}

QString Banca100000() {
    // The bank has the edition's file name and is generated only when missing.
    const QString path = Cartella().filePath(ModEdizione::NomeFileBancaEdizione());
    if (QFileInfo::exists(path))
        return path;
    ModGeneratore::Opzioni o;
    o.quesiti = 100000;
    QString errore;
    if (!ModGeneratore::ScriviBanca(path, o, &errore)) {
        std::fprintf(stderr, "cannot write the bank: %s\n", qPrintable(errore));
        std::abort();
    }
    return path;
}

void BM_LoadFromText100000Quesiti(benchmark::State& state) {
    const QString path = Banca100000();
    int quesiti = 0;
    for (auto _ : state) {
        // A fresh document each iteration, so every load starts from empty.
        cDocumento doc;
        doc.LoadFromText(path);
        quesiti = doc.Quesiti().Count();
    }
    state.counters["quesiti"] = quesiti;
}

void BM_FinestraAndamento100000Risposte(benchmark::State& state) {
    const QString path = Storico100000();
    int righe = 0;
    for (auto _ : state) {
        frmAndamento w(nullptr, path, kOggi);
        w.show();
        // Runs the pending events of the showing, so the time includes the window filling itself.
        QCoreApplication::processEvents();
        righe = w.lvProve->model()->rowCount();
        // Hiding is left out of the time. The window is still destroyed inside it, at the end of
        // each iteration.
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
    state.counters["test"] = righe;
}

void BM_NumeriAndamento100000Risposte(benchmark::State& state) {
    const QString path = Storico100000();
    qint64 risposte = 0;
    for (auto _ : state) {
        cStorico s;
        s.Apri(path, cStorico::Modo::Lettura);
        cModelloAndamento m;
        m.Carica(s, kOggi);
        // Keeps the three computed lists from being optimized away.
        benchmark::DoNotOptimize(m.Andamento().size() + m.Attivita().size() + m.PerArgomento().size());
        risposte = m.RisposteTotali();
    }
    state.counters["risposte"] = double(risposte);
}

void BM_RegistraUnaRisposta(benchmark::State& state) {
    // A history of its own, apart from the large one. Every iteration adds one answer to the same
    // test.
    const QString path = Cartella().filePath(QStringLiteral("registro.history.sqlite"));
    cRegistroStorico registro(path);
    if (!registro.Inizio(cProvaStorico{})) {
        state.SkipWithError("cannot open the history");
        return;
    }
    cQuesito q;
    q.Codice = 17;
    q.IDGazzetta = 4242;
    q.RispostaCorretta = 2;
    q.RispostaData = 3;
    for (int s = 1; s <= 5; ++s)
        q.SetRisposta(s, QByteArray("K7Q2XWM9RT4BZ3HVN8CJ").repeated(s));
    qint32 posizione = 0;
    for (auto _ : state) {
        // Each iteration uses the next position of the one test begun above, marked shown and then
        // answered.
        ++posizione;
        registro.Mostrato(posizione);
        if (!registro.Risposta(posizione, q, 5)) {
            state.SkipWithError("the answer was not written");
            return;
        }
    }
    registro.Fine(true);
}

BENCHMARK(BM_LoadFromText100000Quesiti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinestraAndamento100000Risposte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumeriAndamento100000Risposte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistraUnaRisposta)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Chooses the platform before the QApplication exists, since Qt reads it only at construction.
    bench::OffscreenSeNonScelto();
    QApplication app(argc, argv);
    platform::ui::test::Attiva();
    if (bench::EseguiBenchmark(argc, argv) != 0)
        return 1;
    // Removes the temporary folder and its files explicitly before returning.
    g_dir.reset();
    return 0;
}
