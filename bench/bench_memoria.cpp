// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The memory of every question for the scheduled review: computed from 1,000,000 answers over
// 100,000 questions, set against reading those answers from the history file (the aim: within 1.5
// times); read from the table kept beside the answers, as a start does; and the fit of the model
// on 100,000 answers, with the log loss before and after as counters.

#include "MainBench.h"
#include "trainer/logic/cAdattamento.h"
#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/cStorico.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

constexpr int kQuesiti = 100000;
constexpr int kPerQuesito = 10;
constexpr int kPerTest = 50;

std::unique_ptr<QTemporaryDir> g_dir;

// 1,000,000 answers: each of 100,000 questions answered ten times over a year, a tenth of them
// wrong, in tests of 50 written in time order; the kept table left as a start finds it.
QString Storico1000000() {
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    const QString path = g_dir->filePath(QStringLiteral("milione.history.sqlite"));
    if (QFileInfo::exists(path))
        return path;
    cStorico s;
    if (!s.Apri(path)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(s.Errore()));
        std::abort();
    }
    QSqlDatabase db = s.Database();
    db.transaction();
    QSqlQuery prova(db), risposta(db);
    prova.prepare(QStringLiteral("INSERT INTO test (started_at, bank, topic_id, topic, ordine, asked,"
                                 " time_limit_minutes, resumed) VALUES (?, 'qrv27.bin', 0, '', 7, ?, 0, 0)"));
    risposta.prepare(QStringLiteral("INSERT INTO answer (test_id, position, codice, topic, gazzetta, given,"
                                    " correct, is_right, answered_at, seconds, shown)"
                                    " VALUES (?, ?, ?, ?, 0, ?, 1, ?, ?, 30, '')"));
    const QDateTime inizio(QDate(2025, 4, 1), QTime(8, 0), Qt::OffsetFromUTC, 7200);
    std::mt19937 g(19);
    qint64 idProva = 0;
    int n = 0;
    // Round k answers every question once, on days 36 k apart plus a spread of its own.
    for (int giro = 0; giro < kPerQuesito; ++giro) {
        for (int c = 1; c <= kQuesiti; ++c, ++n) {
            if (n % kPerTest == 0) {
                prova.bindValue(0, TestoIstante(inizio.addDays(giro * 36 + (c * 7) % 30)));
                prova.bindValue(1, kPerTest);
                prova.exec();
                idProva = prova.lastInsertId().toLongLong();
            }
            const bool esatta = g() % 10 != 0;
            risposta.bindValue(0, idProva);
            risposta.bindValue(1, 1 + n % kPerTest);
            risposta.bindValue(2, c);
            risposta.bindValue(3, QStringLiteral("Argomento %1").arg(1 + c % 24));
            risposta.bindValue(4, esatta ? 1 : 2);
            risposta.bindValue(5, esatta ? 1 : 0);
            risposta.bindValue(
                6, TestoIstante(inizio.addDays(giro * 36 + (c * 7) % 30).addSecs(n % kPerTest * 30)));
            if (!risposta.exec()) {
                std::fprintf(stderr, "cannot write: %s\n", qPrintable(risposta.lastError().text()));
                std::abort();
            }
        }
    }
    db.commit();
    cMemoria m;
    m.Carica(s); // computes and keeps the table
    return path;
}

// The baseline: every answer's columns the model needs, read and converted, nothing computed.
void BM_LetturaRisposte1000000(benchmark::State& state) {
    const QString path = Storico1000000();
    cStorico s;
    s.Apri(path, cStorico::Modo::Lettura);
    qint64 n = 0;
    for (auto _ : state) {
        QSqlQuery q(s.Database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT codice, topic, is_right, answered_at FROM answer ORDER BY id"));
        n = 0;
        qint64 somma = 0;
        while (q.next()) {
            somma += q.value(0).toInt() + q.value(2).toInt() + q.value(1).toString().size() +
                     q.value(3).toString().size();
            ++n;
        }
        benchmark::DoNotOptimize(somma);
    }
    state.counters["risposte"] = double(n);
}

void BM_MemoriaDaRisposte1000000(benchmark::State& state) {
    const QString path = Storico1000000();
    cStorico s;
    s.Apri(path, cStorico::Modo::Lettura);
    qsizetype quesiti = 0;
    for (auto _ : state) {
        cMemoria m;
        m.Ricalcola(s);
        quesiti = m.Quesiti().size();
    }
    state.counters["quesiti"] = double(quesiti);
}

void BM_MemoriaDallaTabella100000Quesiti(benchmark::State& state) {
    const QString path = Storico1000000();
    qsizetype quesiti = 0;
    bool ricalcolato = false;
    for (auto _ : state) {
        cStorico s;
        s.Apri(path, cStorico::Modo::Lettura);
        cMemoria m;
        m.Carica(s);
        quesiti = m.Quesiti().size();
        ricalcolato = ricalcolato || m.Ricalcolato();
    }
    state.counters["quesiti"] = double(quesiti);
    if (ricalcolato)
        state.SkipWithError("the kept table was not used");
}

// 100,000 answers: 10,000 questions, each answered on the schedule of a model that forgets
// faster than the defaults say, by a user who sometimes comes early or late.
void BM_Adattamento100000Risposte(benchmark::State& state) {
    fsrs::Parametri vero = fsrs::ParametriPredefiniti;
    vero[0] = 0.1;
    vero[2] = 0.8;
    vero[8] = 0.8;
    vero[9] = 0.4;
    vero[20] = 0.5;
    const fsrs::cFsrs modello(vero);
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> u(0, 1);
    fsrs::cRisposte r;
    for (int q = 0; q < 10000; ++q) {
        r.NuovoQuesito();
        fsrs::cStatoMemoria st;
        long giorno = long(u(g) * 60), ultimo = giorno;
        for (int k = 0; k < 10; ++k) {
            const long t = k == 0 ? 0 : giorno - ultimo;
            const bool esatta = u(g) < (k == 0 ? 0.6 : modello.Recupero(double(t), st.Stabilita));
            r.Aggiungi(giorno, esatta);
            st = modello.Dopo(st, t, esatta ? fsrs::Good : fsrs::Again);
            ultimo = giorno;
            giorno += std::max(1L, long(std::lround(modello.Intervallo(st.Stabilita, 0.8 + 0.15 * u(g)))));
        }
    }
    fsrs::cAdattamento a;
    for (auto _ : state)
        a = fsrs::Adatta(r);
    state.counters["risposte"] = double(r.Numero());
    state.counters["logloss_prima"] = a.Predefiniti.LogLoss;
    state.counters["logloss_dopo"] = a.Adattati.LogLoss;
    state.counters["rmse_bins_prima"] = a.Predefiniti.RmseBins;
    state.counters["rmse_bins_dopo"] = a.Adattati.RmseBins;
    // The later quarter of the days, which the fit never saw: the figure that decides.
    state.counters["logloss_prima_ultimo_quarto"] = a.PredefinitiDopo.LogLoss;
    state.counters["logloss_dopo_ultimo_quarto"] = a.AdattatiDopo.LogLoss;
    state.counters["passi"] = a.Passi;
    state.counters["usato"] = a.Migliore ? 1 : 0;
}

// Several seconds each: the first readings after the history is written meet its pages still being
// written out.
BENCHMARK(BM_LetturaRisposte1000000)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_MemoriaDaRisposte1000000)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_MemoriaDallaTabella100000Quesiti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Adattamento100000Risposte)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (bench::EseguiBenchmark(argc, argv) != 0)
        return 1;
    g_dir.reset();
    return 0;
}
