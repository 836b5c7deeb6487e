// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup window's session and print hand-off procedures: resuming a saved test, the hand-off
// file's place and starting the printing program.
#include "platform/core/ProgramFolder.h"
#include "platform/core/cErrore.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/frmMain.h"
#include "trainer/setup/MessaggioSessione.h"
#include "trainer/setup/frmStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ui = platform::ui;

namespace {

// The session file dialog of the setup window: what PreparaDialogoSessione sets and CaricaSessione
// shows. A cancelled dialog gives an empty name, never an error.
struct cDialogoSessione {
    QString filtro;
    QString nomeFile;
};
cDialogoSessione& dialogoSessione() {
    static cDialogoSessione d;
    return d;
}

const QString kFileStampa = QStringLiteral("pmprint.tmp");

#ifdef Q_OS_UNIX
// A folder of the temporary folder that only this user can enter: created with owner-only rights,
// or, when already there, accepted only as a real folder of this user that nobody else can open.
// Anything else (a link, another owner, wider rights) is refused rather than written into.
QString cartellaPrivataTemporanea() {
    const QString dir =
        QDir(QDir::tempPath()).filePath(QStringLiteral("pelmora-") + QString::number(::getuid()));
    const QByteArray locale = QFile::encodeName(dir);
    if (::mkdir(locale.constData(), 0700) != 0 && errno != EEXIST)
        throw cErrore(Err::PathFileAccess);
    struct stat st {};
    if (::lstat(locale.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        throw cErrore(Err::PathFileAccess);
    return dir;
}
#endif

// The user's own temporary folder for the hand-off file.
QString cartellaStampa() {
#ifdef Q_OS_WIN
    // The user's temporary folder is private to the user already.
    return QDir::tempPath();
#else
    // The runtime folder belongs to the user alone (Qt checks its owner and rights).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
#ifdef Q_OS_UNIX
    return cartellaPrivataTemporanea();
#else
    return QDir::tempPath();
#endif
#endif
}

} // namespace

void frmStart::PreparaDialogoSessione() {
    cDialogoSessione& d = dialogoSessione();
    d.filtro = QStringLiteral("Test in sospeso (*.test)|*.test|");
    d.nomeFile.clear();
}

void frmStart::CaricaSessione() {
    try {
        PreparaDialogoSessione();
        cDialogoSessione& d = dialogoSessione();
        d.nomeFile = ui::ApriFile(this, QStringLiteral("Selezionare la sessione da caricare"), d.filtro);
        if (d.nomeFile.isEmpty())
            return;

        const cEsitoCaricamento esito =
            CaricaSessioneDaFile(d.nomeFile, [this] { AggiornaDescrizioneArgomento(); });
        if (!esito.Riuscito()) {
            ui::Messaggio(this, TestoMessaggio(esito), ui::Pulsanti::OK, IconaMessaggio(esito),
                          TitoloMessaggio(esito));
            return;
        }

        // The resumed test takes over: this window closes without storing its settings. The test
        // window comes first, so that the program never runs out of windows in between.
        SalvataggioSospeso = true;
        frmMain::MostraNuova();
        ChiudiSenzaSalvare();
    } catch (...) {
        ui::Messaggio(this,
                      QStringLiteral("Errore inaspettato nel caricamento della sessione: ") +
                          DescrizioneEccezione() + QStringLiteral("."),
                      ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Pelmora"));
    }
}

QString frmStart::NomeFileStampa() {
    return QDir(cartellaStampa()).filePath(kFileStampa);
}

void frmStart::LanciaStampa(const QString& nomeFile) {
    QCoreApplication::processEvents();
#ifdef Q_OS_WIN
    const QString programma = platform::InProgramFolder(QStringLiteral("TessaroQRV27.exe"));
#else
    const QString programma = platform::InProgramFolder(QStringLiteral("TessaroQRV27"));
#endif
    // No shell and one argument: "*" (mix the answers anew) joined to the path, blanks and all.
    const QString argomento = (TestSettings.DontMixAnswers ? QString() : QStringLiteral("*")) + nomeFile;
    if (!ui::AvviaProcesso(programma, {argomento}))
        ui::Messaggio(this,
                      QStringLiteral("Impossibile avviare il programma di stampa dei test. Verificare che "
                                     "TessaroQRV27 si trovi nella cartella di Pelmora."),
                      ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
}
