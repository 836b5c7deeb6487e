// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the trainer: the time from Main to a setup window ready for input, that is after
// its first showing has filled the topic list and loaded the settings. Measured on the sample
// bank and on a generated bank of 100,000 questions; only the topic block of the bank is read at
// start-up, so both should take about the same time. And the sample bank with a history of
// 1,000,000 answers; the scheduled review's counts come from a worker thread after the window is
// ready (conteggi_dopo_ms: how long after).

#include "MainBench.h"
#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/ModPercorsoStorico.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QSqlQuery>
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
        cStorico s;
        if (!s.Apri(path)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
            std::abort();
        }
        QSqlDatabase db = s.Database();
        db.transaction();
        QSqlQuery prova(db), risposta(db);
        prova.prepare(
            QStringLiteral("INSERT INTO test (started_at, bank, topic_id, topic, ordine, asked,"
                           " time_limit_minutes, resumed) VALUES (?, 'qrv27.bin', 0, '', 0, 50, 0, 0)"));
        risposta.prepare(
            QStringLiteral("INSERT INTO answer (test_id, position, codice, topic, gazzetta, given,"
                           " correct, is_right, answered_at, seconds, shown)"
                           " VALUES (?, ?, ?, 'Argomento', 0, 1, 1, ?, ?, 30, '')"));
        const QDateTime inizio(QDate(2025, 4, 1), QTime(8, 0), Qt::OffsetFromUTC, 7200);
        qint64 id = 0;
        for (int n = 0; n < 1000000; ++n) {
            const int giro = n / 100000, codice = 1 + n % 100000;
            const QString quando = TestoIstante(inizio.addDays(giro * 36 + codice % 30));
            if (n % 50 == 0) {
                prova.bindValue(0, quando);
                prova.exec();
                id = prova.lastInsertId().toLongLong();
            }
            risposta.bindValue(0, id);
            risposta.bindValue(1, 1 + n % 50);
            risposta.bindValue(2, codice);
            risposta.bindValue(3, n % 10 != 0 ? 1 : 0);
            risposta.bindValue(4, quando);
            risposta.exec();
        }
        db.commit();
        cMemoria m;
        m.Carica(s); // the memory kept beside the answers, as the trainer leaves it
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
