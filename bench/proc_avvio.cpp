// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole-process measure for scripts/bench: Pelmora from a fresh start to its setup window ready
// for input (the settings loaded, the first showing handled). Starts the trainer as its main does
// (offscreen, nothing real shown) and ends the process at that moment.
//
//   proc_avvio CARTELLA
//   proc_avvio --storico RISPOSTE CARTELLA    only writes a history of that many answers (over the
//                                             sample bank's codes, ten a question) beside the bank
//
// CARTELLA holds the bank "qrv27.bin"; the settings live in a file of their own there. Exits 0 when
// the window was ready, 1 otherwise.

#include "Offscreen.h"
#include "bank/ModEdizione.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Answers to questions 1..quesiti in tests of 50, ten rounds 36 days apart, a tenth wrong; the
// memory kept beside them as the trainer leaves it.
int ScriviStorico(const QString& cartella, long risposte) {
    platform::SetProgramFolder(cartella);
    const QString path = ModStoricoTest::NomeFileStorico();
    cStorico s;
    if (!s.Apri(path)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(s.Errore()));
        return 1;
    }
    QSqlDatabase db = s.Database();
    db.transaction();
    QSqlQuery prova(db), risposta(db);
    prova.prepare(
        QStringLiteral("INSERT INTO test (started_at, bank, topic_id, topic, ordine, asked,"
                       " time_limit_minutes, resumed) VALUES (?, 'qrv27.bin', 0, '', 0, 50, 0, 0)"));
    risposta.prepare(QStringLiteral("INSERT INTO answer (test_id, position, codice, topic, gazzetta, given,"
                                    " correct, is_right, answered_at, seconds, shown)"
                                    " VALUES (?, ?, ?, 'Argomento', 0, 1, 1, ?, ?, 30, '')"));
    const long quesiti = std::max(1L, risposte / 10);
    const QDateTime inizio(QDate(2025, 4, 1), QTime(8, 0), Qt::OffsetFromUTC, 7200);
    qint64 id = 0;
    for (long n = 0; n < risposte; ++n) {
        const long giro = n / quesiti, codice = 1 + n % quesiti;
        const QString quando = TestoIstante(inizio.addDays(giro * 36 + codice % 30));
        if (n % 50 == 0) {
            prova.bindValue(0, quando);
            prova.exec();
            id = prova.lastInsertId().toLongLong();
        }
        risposta.bindValue(0, id);
        risposta.bindValue(1, int(1 + n % 50));
        risposta.bindValue(2, qint32(codice));
        risposta.bindValue(3, n % 10 != 0 ? 1 : 0);
        risposta.bindValue(4, quando);
        if (!risposta.exec()) {
            std::fprintf(stderr, "cannot write the history\n");
            return 1;
        }
    }
    db.commit();
    cMemoria m;
    m.Carica(s);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool storico = argc == 4 && std::strcmp(argv[1], "--storico") == 0;
    if (argc != 2 && !storico) {
        std::fputs("uso: proc_avvio [--storico RISPOSTE] CARTELLA\n", stderr);
        return 2;
    }
    bench::OffscreenSeNonScelto();
    QApplication app(argc, argv);
    const QString cartella = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
    if (storico)
        return ScriviStorico(cartella, std::atol(argv[2]));
    platform::SetProgramFolder(cartella);
    platform::Settings::test::SetFile(QDir(cartella).filePath(QStringLiteral("proc_avvio.ini")));
    // No real message box: a box that would wait for the user ends the measure instead.
    platform::ui::test::Attiva();

    if (!Main())
        return 1;
    QTimer controllo;
    controllo.setInterval(1);
    QObject::connect(&controllo, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmStart*>(w); f && f->isVisible() && !f->PrimaVisualizzazione) {
                // Every event of the first showing handled, then the measure ends.
                QCoreApplication::processEvents();
                std::fflush(stdout);
                std::_Exit(0);
            }
    });
    controllo.start();
    QTimer::singleShot(120000, [] { std::_Exit(1); });
    app.exec();
    return 1;
}
