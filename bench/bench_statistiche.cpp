// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What recording one answer costs, with the statistics file synced to the disk after the write
// (as the program does) and without (as it did): the statistics write alone, and together with the
// history's answer, which is synced already. The files lie beside the build output, on a real disk
// rather than a temporary folder that may live in memory, where a sync costs nothing.
#include "MainBench.h"

#include "bank/cQuesito.h"
#include "bank/cRecordBase.h"
#include "trainer/logic/storico/cRegistroStorico.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_dir;

QDir Cartella() {
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>(QStringLiteral(PELMORA_OUT_DIR "/bench-statistiche-XXXXXX"));
    return QDir(g_dir->path());
}

constexpr int kQuesiti = 10000;

// The statistics store of a bank of kQuesiti questions, every record written out.
bool ApriStore(cRecordBase& s, const QString& nome) {
    const QString path = Cartella().filePath(nome);
    QFile::remove(path);
    return s.CreateNew(path) && s.Riempi(kQuesiti);
}

// What an answer does to the statistics: read the question's record, count the answer, write it.
void Registra(cRecordBase& s, qint32 codice) {
    cRecordSpec r = s.ReadRecord(codice);
    ++r.nSbagliate;
    r.bnUltimoEsito = 2;
    s.WriteRecord(codice, r);
}

void BM_StatisticheUnaRisposta(benchmark::State& state) {
    const bool sincronizza = state.range(0) != 0;
    cRecordBase::test::SetSincronizza(sincronizza);
    cRecordBase s;
    if (!ApriStore(s, QStringLiteral("sola.rec"))) {
        state.SkipWithError("cannot make the statistics file");
        return;
    }
    qint32 codice = 0;
    for (auto _ : state) {
        codice = codice % kQuesiti + 1;
        Registra(s, codice);
    }
    cRecordBase::test::SetSincronizza(true);
    state.SetLabel(sincronizza ? "sync" : "no sync");
}

void BM_StatisticheEStoricoUnaRisposta(benchmark::State& state) {
    const bool sincronizza = state.range(0) != 0;
    cRecordBase::test::SetSincronizza(sincronizza);
    cRecordBase s;
    const QString storico =
        Cartella().filePath(QStringLiteral("insieme-%1.history.sqlite").arg(state.range(0)));
    cRegistroStorico registro(storico);
    if (!ApriStore(s, QStringLiteral("insieme.rec")) || !registro.Inizio(cProvaStorico{})) {
        state.SkipWithError("cannot make the files");
        return;
    }
    cQuesito q;
    q.IDGazzetta = 4242;
    q.RispostaCorretta = 2;
    q.RispostaData = 3;
    for (int k = 1; k <= 5; ++k)
        q.SetRisposta(k, QByteArray("K7Q2XWM9RT4BZ3HVN8CJ").repeated(k));
    qint32 posizione = 0;
    for (auto _ : state) {
        ++posizione;
        q.Codice = posizione % kQuesiti + 1;
        Registra(s, q.Codice);
        registro.Mostrato(posizione);
        if (!registro.Risposta(posizione, q, 5)) {
            state.SkipWithError("the answer was not written");
            break;
        }
    }
    registro.Fine(false);
    cRecordBase::test::SetSincronizza(true);
    state.SetLabel(sincronizza ? "sync" : "no sync");
}

BENCHMARK(BM_StatisticheUnaRisposta)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatisticheEStoricoUnaRisposta)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (bench::EseguiBenchmark(argc, argv) != 0)
        return 1;
    g_dir.reset();
    return 0;
}
