// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Explanations and images: what they cost where a user would feel it.
//
// Reference points: loading the 100,000-question bank with an explanation on every question
// should take at most 1.3 times the same bank without; showing an image question whose 4 MB JPEG
// is not yet decoded should keep the window's thread under one frame (16 ms): the image is decoded
// on another thread and arrives later.

#include "MainBench.h"
#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"
#include "bank/ModGeneratore.h"
#include "bank/cDocumento.h"
#include "platform/ui/CaricatoreImmagini.h"
#include "trainer/runner/cImmagineQuesito.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>

namespace {

constexpr int kQuesiti = 100000;

QTemporaryDir& Cartella() {
    static QTemporaryDir dir;
    return dir;
}

// The generated 100,000-question bank, and the same bank with an explanation of a realistic
// length (about 200 characters) on every question.
const QString& Banca(bool conSpiegazioni) {
    static const QString senza = [] {
        const QString path = Cartella().filePath(QStringLiteral("senza.bin"));
        QString errore;
        if (!ModGeneratore::ScriviBanca(path, {kQuesiti, 2027, ModEdizione::NumeroArgomenti}, &errore)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(errore));
            std::exit(1);
        }
        return path;
    }();
    static const QString con = [] {
        cDocumento d;
        d.LoadFromText(senza);
        int n = 0;
        for (const cQuesitoPtr& q : d.Quesiti())
            q->Commento = ModEncoding::EncodeBytes(
                QByteArray("Spiegazione del quesito ") + QByteArray::number(++n) +
                ": la risposta esatta segue dal meccanismo descritto, le altre confondono cause ed "
                "effetti oppure descrivono un quadro clinico diverso da quello del testo.");
        const QString path = Cartella().filePath(QStringLiteral("con.bin"));
        if (!d.SaveToFile(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        return path;
    }();
    return conSpiegazioni ? con : senza;
}

void Carica(benchmark::State& state, bool conSpiegazioni, bool senzaTesti = false) {
    const QString& path = Banca(conSpiegazioni);
    for (auto _ : state) {
        cDocumento d;
        if (senzaTesti)
            d.LoadSenzaTesti(path);
        else
            d.LoadFromText(path);
        benchmark::DoNotOptimize(d.Quesiti().Count());
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_CaricaSenzaSpiegazioni(benchmark::State& state) {
    Carica(state, false);
}
void BM_CaricaConSpiegazioni(benchmark::State& state) {
    Carica(state, true);
}

// A noisy photograph-like JPEG of about 4 MB.
QString Jpeg4MB() {
    static const QString path = [] {
        QImage img(3000, 2000, QImage::Format_RGB32);
        QRandomGenerator caso(27);
        for (int y = 0; y < img.height(); ++y) {
            auto* riga = reinterpret_cast<quint32*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                riga[x] = 0xFF000000u | (caso.generate() & 0x7F7F7Fu) | quint32((x ^ y) & 0x80);
        }
        const QString p = Cartella().filePath(QStringLiteral("lastra.jpg"));
        img.save(p, "JPEG", 92);
        return p;
    }();
    return path;
}

// The window's thread from a new image question to its first frame drawn: the question's text
// set, the image asked for (not cached: decoding starts elsewhere), the whole frame painted.
void BM_PrimoFrameDomandaConImmagine(benchmark::State& state) {
    const QString jpeg = Jpeg4MB();
    QWidget finestra;
    finestra.resize(1280, 800);
    auto* layout = new QVBoxLayout(&finestra);
    auto* domanda = new QLabel(&finestra);
    domanda->setWordWrap(true);
    auto* immagine = new cImmagineQuesito(&finestra);
    layout->addWidget(domanda);
    layout->addWidget(immagine, 1);
    finestra.show();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        domanda->setText(QStringLiteral("Quesito %1: quale alterazione mostra la radiografia?").arg(++n));
        immagine->Mostra(jpeg, QStringLiteral("lastra.jpg"));
        immagine->show();
        finestra.repaint();
        state.PauseTiming();
        // The decoding ends before the next round, which starts again from an empty cache.
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
        platform::ui::CaricatoreImmagini::SvuotaMemoria();
        if (immagine->Immagine().isNull())
            state.SkipWithError("the image was not decoded");
        state.ResumeTiming();
    }
    state.counters["JPEG_MB"] = double(QFileInfo(jpeg).size()) / 1e6;
}

// The reading the programs make of a whole bank (a draw, the statistics window, the printer):
// every question without its texts, explanations included.
void BM_CaricaSenzaTestiSenzaSpiegazioni(benchmark::State& state) {
    Carica(state, false, true);
}
void BM_CaricaSenzaTestiConSpiegazioni(benchmark::State& state) {
    Carica(state, true, true);
}

BENCHMARK(BM_CaricaSenzaSpiegazioni)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CaricaSenzaTestiSenzaSpiegazioni)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CaricaSenzaTestiConSpiegazioni)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CaricaConSpiegazioni)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PrimoFrameDomandaConImmagine)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    bench::OffscreenSeNonScelto();
    QApplication app(argc, argv);
    return bench::EseguiBenchmark(argc, argv);
}
