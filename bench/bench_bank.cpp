// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and memory of reading question banks, on synthetic banks of realistic size.
//
// Reference points: "wc -l" on the same file (reading 100,000 questions should stay within five
// times its time) and the peak resident memory of a fresh process that loads the 100,000-question
// bank (should stay under 1.5 times the file size plus 40 MB).

#include "MainBench.h"
#include "bank/ModGeneratore.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <sys/resource.h>

namespace {

const char kFlagMemoria[] = "--peak-memory-of-load";

QTemporaryDir& Cartella() {
    static QTemporaryDir dir;
    return dir;
}

QString NomeBanca(int quesiti) {
    return QStringLiteral("bank-%1.bin").arg(quesiti);
}

// The bank of that many questions, generated once per process.
QString Banca(int quesiti) {
    static std::map<int, QString> fatte;
    auto it = fatte.find(quesiti);
    if (it != fatte.end())
        return it->second;
    const QString path = Cartella().filePath(NomeBanca(quesiti));
    QString errore;
    if (!ModGeneratore::ScriviBanca(path, {quesiti, 2027, ModEdizione::NumeroArgomenti}, &errore)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(errore));
        std::exit(1);
    }
    return fatte[quesiti] = path;
}

// Kilobytes of a "Vm..." line of /proc/self/status.
long long VmKB(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray chiave = QByteArray(campo) + ':';
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith(chiave))
            return riga.mid(chiave.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

struct TempoWc {
    double reale = -1; // wall seconds, process start included
    double cpu = -1;   // user + system seconds of the wc process alone
};

double SecondiCpuFigli() {
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The quickest of a few "wc -l" runs on the file (the machine may be busy: the best run is the
// one least disturbed).
TempoWc MisuraWc(const QString& path) {
    static std::map<QString, TempoWc> misurati;
    auto it = misurati.find(path);
    if (it != misurati.end())
        return it->second;
    TempoWc t{1e9, 1e9};
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer orologio;
        const double cpuPrima = SecondiCpuFigli();
        orologio.start();
        QProcess wc;
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
        if (!wc.waitForFinished(60000) || wc.exitCode() != 0)
            return misurati[path] = TempoWc{};
        t.reale = std::min(t.reale, orologio.nsecsElapsed() / 1e9);
        t.cpu = std::min(t.cpu, SecondiCpuFigli() - cpuPrima);
    }
    return misurati[path] = t;
}

double SecondiCpuProcesso() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void BM_LoadFromText(benchmark::State& state) {
    const QString path = Banca(int(state.range(0)));
    const TempoWc wc = MisuraWc(path);
    double migliore = 1e9, miglioreCpu = 1e9;
    int quesiti = 0;
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        const double cpu = SecondiCpuProcesso();
        cDocumento doc;
        doc.LoadFromText(path);
        quesiti = doc.Quesiti().Count();
        benchmark::DoNotOptimize(quesiti);
        miglioreCpu = std::min(miglioreCpu, SecondiCpuProcesso() - cpu);
        migliore = std::min(migliore,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
    }
    if (quesiti != state.range(0))
        state.SkipWithError("the bank did not load whole");
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() * quesiti);
    state.counters["file_MB"] = QFileInfo(path).size() / 1e6;
    state.counters["best_ms"] = migliore * 1e3;
    state.counters["best_cpu_ms"] = miglioreCpu * 1e3;
    state.counters["wc_ms"] = wc.reale * 1e3;
    state.counters["wc_cpu_ms"] = wc.cpu * 1e3;
    // One load as a multiple of "wc -l" on the same file: wall time, and CPU time (which a busy
    // machine disturbs less).
    if (wc.reale > 0)
        state.counters["x_wc"] = migliore / wc.reale;
    if (wc.cpu > 0)
        state.counters["x_wc_cpu"] = miglioreCpu / wc.cpu;
}
BENCHMARK(BM_LoadFromText)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// A bank of about 1 KB (three topics, one question): what a reading costs whatever the file,
// as each input of the bank reader's fuzz target does. Read whole, and without texts as a test of
// some questions first reads it.
QString BancaPiccola() {
    static const QString path = [] {
        const QString p = Cartella().filePath(QStringLiteral("bank-small.bin"));
        QString errore;
        if (!ModGeneratore::ScriviBanca(p, {1, 2027, 3}, &errore)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(p), qPrintable(errore));
            std::exit(1);
        }
        return p;
    }();
    return path;
}

void BM_LoadSmallBank(benchmark::State& state) {
    const QString path = BancaPiccola();
    int quesiti = 0;
    for (auto _ : state) {
        cDocumento doc;
        if (state.range(0) == 0)
            doc.LoadFromText(path);
        else
            doc.LoadSenzaTesti(path);
        // Through a constant: Debian's Google Benchmark (1.7) lets GCC keep a non-constant int
        // passed to DoNotOptimize in a register it then loses, and the count read back was garbage.
        const int n = doc.Quesiti().Count();
        benchmark::DoNotOptimize(n);
        quesiti = n;
    }
    if (quesiti != 1)
        state.SkipWithError("the bank did not load whole");
    state.counters["file_bytes"] = double(QFileInfo(path).size());
    state.SetLabel(state.range(0) == 0 ? "whole" : "without texts");
}
BENCHMARK(BM_LoadSmallBank)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WcL(benchmark::State& state) {
    const QString path = Banca(int(state.range(0)));
    for (auto _ : state) {
        QProcess wc;
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
        if (!wc.waitForFinished(60000) || wc.exitCode() != 0) {
            state.SkipWithError("wc -l failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_WcL)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadArgomentiFromText(benchmark::State& state) {
    const QString path = Banca(int(state.range(0)));
    platform::SetProgramFolder(Cartella().path());
    int sbagliati = 0;
    for (auto _ : state) {
        cDocumento doc;
        doc.LoadArgomentiFromText(NomeBanca(int(state.range(0))));
        sbagliati += doc.Argomenti().Count() != ModEdizione::NumeroArgomenti;
    }
    if (sbagliati > 0)
        state.SkipWithError("wrong topic count");
}
BENCHMARK(BM_LoadArgomentiFromText)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Every text of a bank decoded and rendered for display, as the test window and the printer do.
void BM_DecodeAndRender(benchmark::State& state) {
    cDocumento doc;
    doc.LoadFromText(Banca(int(state.range(0))));
    const bool lower = state.range(1) != 0;
    const bool prima = cQuesito::LowerCaseRendering();
    cQuesito::SetLowerCaseRendering(lower);
    qint64 caratteri = 0;
    for (auto _ : state) {
        for (const cQuesitoPtr& q : doc.Quesiti()) {
            caratteri += q->VisualDescrizione().size();
            for (int s = 1; s <= 5; ++s)
                caratteri += q->VisualRisposta(s).size();
        }
    }
    cQuesito::SetLowerCaseRendering(prima);
    benchmark::DoNotOptimize(caratteri);
    state.SetItemsProcessed(state.iterations() * doc.Quesiti().Count() * 6);
    state.counters["texts_per_s"] =
        benchmark::Counter(double(doc.Quesiti().Count() * 6), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeAndRender)->Args({10'000, 0})->Args({10'000, 1})->Unit(benchmark::kMillisecond);

// Peak resident memory of a fresh process that loads the bank, against the file size.
void BM_PeakMemoryOfLoad(benchmark::State& state) {
    const QString path = Banca(int(state.range(0)));
    const double fileMB = QFileInfo(path).size() / 1048576.0;
    double piccoMB = -1, baseMB = -1;
    for (auto _ : state) {
        QProcess figlio;
        figlio.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFlagMemoria), path});
        if (!figlio.waitForFinished(300000) || figlio.exitCode() != 0) {
            state.SkipWithError("the measuring process failed");
            break;
        }
        // "<peak kB before loading> <peak kB after> <questions>"
        const QList<QByteArray> campi = figlio.readAllStandardOutput().trimmed().split(' ');
        if (campi.size() != 3 || campi[2].toInt() != state.range(0)) {
            state.SkipWithError("the measuring process did not load the bank");
            break;
        }
        baseMB = campi[0].toLongLong() / 1024.0;
        piccoMB = campi[1].toLongLong() / 1024.0;
    }
    state.counters["file_MiB"] = fileMB;
    state.counters["peak_MiB"] = piccoMB;
    state.counters["before_load_MiB"] = baseMB;
    state.counters["limit_MiB"] = 1.5 * fileMB + 40;
    state.counters["peak_per_file"] = piccoMB / fileMB;
}
BENCHMARK(BM_PeakMemoryOfLoad)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int MisuraMemoria(const char* path) {
    const long long prima = VmKB("VmHWM");
    cDocumento doc;
    doc.LoadFromText(QString::fromLocal8Bit(path));
    const long long dopo = VmKB("VmHWM");
    std::printf("%lld %lld %d\n", prima, dopo, doc.Quesiti().Count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kFlagMemoria) == 0)
        return MisuraMemoria(argv[2]);
    QCoreApplication app(argc, argv);
    if (!Cartella().isValid())
        return 1;
    if (bench::EseguiBenchmark(argc, argv) != 0)
        return 1;
    return 0;
}
