// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole-process measure for scripts/bench: Pelmora from a fresh start to the first question of
// a new test (with ORDINE 6, of an official simulation). Starts the trainer as its main does (offscreen,
// nothing real shown), lets the setup window fill itself, presses "> INIZIA NUOVO TEST <" and ends the
// process the moment the test window shows its first question.
//
//   proc_primo_quesito CARTELLA [NUMERO [ORDINE]]
//
// CARTELLA holds the bank "qrv27.bin" (and its statistics file, made when missing); the settings
// live in a file of their own there. Exits 0 when the question showed, 1 otherwise.

#include "Offscreen.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/cSimulazioneInCorso.h"
#include "trainer/runner/frmMain.h"
#include "trainer/runner/frmSimulazione.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

template <typename W> W* Visibile() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("uso: proc_primo_quesito CARTELLA [NUMERO [ORDINE]]\n", stderr);
        return 2;
    }
    bench::OffscreenSeNonScelto();
    QApplication app(argc, argv);
    const QString cartella = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    platform::SetProgramFolder(cartella);
    platform::Settings::test::SetFile(QDir(cartella).filePath(QStringLiteral("proc_primo_quesito.ini")));
    platform::Settings::Scrivi(QStringLiteral("Argomento"), QStringLiteral("1"));
    platform::Settings::Scrivi(QStringLiteral("Numero"), QString::fromLocal8Bit(argc > 2 ? argv[2] : "60"));
    platform::Settings::Scrivi(QStringLiteral("Ordine"), QString::fromLocal8Bit(argc > 3 ? argv[3] : "0"));
    // No real message box or process: a box that would wait for the user ends the measure instead.
    platform::ui::test::Attiva();

    if (!Main())
        return 1;
    // Each run starts a new simulation: the one the previous run left saved would be offered for
    // resuming first.
    QFile::remove(cSimulazioneInCorso::NomeFile());
    bool premuto = false;
    QTimer controllo;
    controllo.setInterval(1);
    QObject::connect(&controllo, &QTimer::timeout, [&] {
        QWidget* test = Visibile<frmMain>();
        if (!test)
            test = Visibile<frmSimulazione>();
        auto* quesito = test ? test->findChild<QLabel*>(QStringLiteral("lbQuesito")) : nullptr;
        if (quesito && !quesito->text().isEmpty()) {
            std::fflush(stdout);
            // The measure ends here: what the process would free on its way out is not part of it.
            std::_Exit(0);
        }
        if (premuto)
            return;
        if (auto* setup = Visibile<frmStart>(); setup && !setup->PrimaVisualizzazione) {
            premuto = true;
            setup->cmdInizia->click();
        }
    });
    controllo.start();
    QTimer::singleShot(120000, [] { std::_Exit(1); });
    app.exec();
    return 1;
}
