// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A trainer process for the test that kills it: it resumes the simulation saved in the program
// folder given, answers C, D and E to the first three questions, flags the third, moves to the
// fourth and answers A there, says "RISPOSTE" on its output and waits to be killed.
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/cSimulazioneInCorso.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    AzzeraStatoGlobale();
    platform::SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    platform::Settings::test::SetFile(platform::InProgramFolder(QStringLiteral("impostazioni.ini")));
    NomeFileBancaEdizione = QStringLiteral("qrv27.bin");
    const auto stato = cSimulazioneInCorso::Sospesa();
    cSimulazioneInCorso sim;
    if (!stato || !sim.Riprendi(*stato))
        return 3;
    if (!sim.Scegli(3) || !sim.Successivo() || !sim.Scegli(4) || !sim.Successivo() || !sim.Scegli(5) ||
        !sim.Segna() || !sim.Successivo() || !sim.Scegli(1))
        return 4;
    std::fputs("RISPOSTE\n", stdout);
    std::fflush(stdout);
    return app.exec(); // until killed
}
