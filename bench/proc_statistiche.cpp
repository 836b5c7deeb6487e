// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole-process measure for scripts/bench: the statistics window of Pelmora filled for all
// topics, from a fresh start. Opens the window offscreen on the bank of the folder and ends the
// process the moment its list holds the questions.
//
//   proc_statistiche CARTELLA
//
// CARTELLA holds the bank "qrv27.bin" and, if there is one, its statistics file. Exits 0 when the
// list was filled, 1 otherwise.

#include "Offscreen.h"
#include "bank/ModEdizione.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/frmStatistiche.h"
#include "trainer/runner/frmStatisticheModello.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("uso: proc_statistiche CARTELLA\n", stderr);
        return 2;
    }
    bench::OffscreenSeNonScelto();
    QApplication app(argc, argv);
    platform::SetProgramFolder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    platform::ui::test::Attiva();
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;

    auto* finestra = new frmStatistiche;
    finestra->IndiceArgomento = 0;
    QTimer controllo;
    controllo.setInterval(1);
    QObject::connect(&controllo, &QTimer::timeout, [&] {
        if (finestra->Modello()->rowCount() > 0) {
            std::fflush(stdout);
            // The measure ends here: what the process would free on its way out is not part of it.
            std::_Exit(0);
        }
    });
    controllo.start();
    QTimer::singleShot(120000, [] { std::_Exit(1); });
    finestra->show();
    app.exec();
    return 1;
}
