// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Building the printed test into a .docx: both layouts, 100 to 10,000 questions, from a generated
// bank. After the benchmarks, one reference figure: LibreOffice converting the 1,000-question
// layout-1 document to PDF (when soffice is installed).
#include "bank/ModGeneratore.h"
#include "bank/cDocumento.h"
#include "platform/word/DocxWriter.h"
#include "printer/logic/CTessaro.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Generates a 10,000-question bank once, then times how long the printer object takes to write a
// .docx from the first n questions, in layout 1 and in layout 2. Filling and freeing the printer
// are kept out of the timing, so only Build is measured. Every benchmark run overwrites the same
// bench.docx, and its size is read after the last iteration. Once the benchmarks finish, a
// separate LibreOffice conversion to PDF is timed by hand and printed.
constexpr int kMassimo = 10000;

// The temporary folder holds every file this program writes, including the bank file that banca is
// loaded from.
struct Dati {
    QTemporaryDir cartella;
    cDocumento banca;
};

Dati& dati() {
    // Built on the first call; every later call returns the same object.
    static Dati* d = [] {
        auto* nuovi = new Dati;
        ModGeneratore::Opzioni o;
        o.quesiti = kMassimo;
        o.seme = 2027;
        const QString path = nuovi->cartella.filePath(QStringLiteral("qrv27.bin"));
        // Aborts if the bank cannot be written or loads with a count other than kMassimo, so no
        // benchmark runs on a short bank.
        if (!ModGeneratore::ScriviBanca(path, o))
            std::abort();
        nuovi->banca.LoadFromText(path);
        if (nuovi->banca.Quesiti().Count() != kMassimo)
            std::abort();
        return nuovi;
    }();
    return *d;
}

// The first n questions of the bank in a printer object that writes to the given file.
std::unique_ptr<tessaro::CTessaro> Printer(int n, int formato, const QString& file) {
    auto t = std::make_unique<tessaro::CTessaro>();
    t->Quesiti().Reserve(n);
    // Copies items 1 through n, so n must not exceed kMassimo.
    for (int i = 1; i <= n; ++i)
        t->Quesiti().AddObject(dati().banca.Quesiti().Item(i));
    t->Formato = formato;
    t->MostraArgomenti = true;
    t->MostraCodici = true;
    platform::word::DocxWriter::Opzioni o;
    o.file = file;
    o.apri = false;
    t->SetWordApp(std::make_unique<platform::word::DocxWriter>(o));
    return t;
}

void BM_Build(benchmark::State& state) {
    const int n = int(state.range(0));
    const int formato = int(state.range(1));
    const QString file = dati().cartella.filePath(QStringLiteral("bench.docx"));
    for (auto _ : state) {
        // Building the printer (n copies) and destroying it with its writer are excluded, so the
        // time covers Build alone.
        state.PauseTiming();
        auto t = Printer(n, formato, file);
        state.ResumeTiming();
        t->Build();
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    // The rate is n times the iterations divided by the time: for example, n = 1000 at 50 ms per
    // build gives 20,000 questions/s.
    state.counters["questions/s"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
    // Size of the file left by the last iteration.
    state.counters["docx KiB"] = double(QFileInfo(file).size()) / 1024.0;
}

// One registration per layout, each with three sizes; Complexity(oN) fits the times as linear in
// the n set by SetComplexityN.
BENCHMARK(BM_Build)
    ->ArgNames({"questions", "layout"})
    ->ArgsProduct({{100, 1000, 10000}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Build)
    ->ArgNames({"questions", "layout"})
    ->ArgsProduct({{100, 1000, 10000}, {2}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One conversion of the 1,000-question layout-1 document, for comparison with the build.
void RiferimentoLibreOffice() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("LibreOffice reference: soffice not found, skipped\n");
        return;
    }
    const QString docx = dati().cartella.filePath(QStringLiteral("riferimento.docx"));
    Printer(1000, 1, docx)->Build();
    const QString profilo = dati().cartella.filePath(QStringLiteral("profilo-lo"));
    const QString pdf = dati().cartella.filePath(QStringLiteral("riferimento.pdf"));
    // The first run also creates the private profile; the second is the conversion alone.
    for (const char* giro : {"first run, new profile", "second run"}) {
        // Removing the old PDF lets the existence check prove that this run produced it.
        QFile::remove(pdf);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer orologio;
        orologio.start();
        p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profilo,
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                          QStringLiteral("--outdir"), dati().cartella.path(), docx});
        // Waits up to 300,000 ms; a timeout or a missing PDF prints the merged output and ends the
        // reference.
        const bool finito = p.waitForFinished(300000);
        const qint64 ms = orologio.elapsed();
        if (!finito || !QFileInfo::exists(pdf)) {
            std::printf("LibreOffice reference: conversion failed (%s)\n", p.readAll().constData());
            return;
        }
        std::printf(
            "LibreOffice reference (%s): 1000 questions, layout 1, .docx to PDF in %lld ms, PDF %lld KiB\n",
            giro, static_cast<long long>(ms), static_cast<long long>(QFileInfo(pdf).size() / 1024));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the run with status 1 before the bank is generated.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Generating the bank before any benchmark keeps its cost out of every run and aborts early if
    // it fails.
    dati();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after Shutdown, so its lines follow the benchmark report.
    RiferimentoLibreOffice();
    return 0;
}
