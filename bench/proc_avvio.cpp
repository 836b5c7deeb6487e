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
#include "StoricoSintetico.h"
#include "bank/ModEdizione.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool storico = argc == 4 && std::strcmp(argv[1], "--storico") == 0;
    if (argc != 2 && !storico) {
        std::fputs("uso: proc_avvio [--storico RISPOSTE] CARTELLA\n", stderr);
        return 2;
    }
    bench::OffscreenSeNonScelto();
    QApplication app(argc, argv);
    const QString cartella = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
    if (storico) {
        platform::SetProgramFolder(cartella);
        return bench::ScriviStoricoSintetico(ModStoricoTest::NomeFileStorico(), std::atol(argv[2])) ? 0 : 1;
    }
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
