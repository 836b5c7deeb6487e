// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the setup window on the sample bank, after its first showing, into a PNG file.
// Everything it touches lives in a temporary folder; nothing of the user's is read or written.
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: schermata_setup <file.png>\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString banca = QDir(QStringLiteral(PELMORA_OUT_DIR)).filePath(QStringLiteral("qrv27.bin"));
    if (!dir.isValid() || !QFile::copy(banca, dir.filePath(QStringLiteral("qrv27.bin")))) {
        std::fprintf(stderr, "cannot copy the sample bank %s\n", qPrintable(banca));
        return 1;
    }
    platform::SetProgramFolder(dir.path());
    platform::Settings::test::SetFile(dir.filePath(QStringLiteral("impostazioni.ini")));
    platform::ui::test::Attiva();

    if (!Main())
        return 1;
    frmStart* finestra = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmStart*>(w))
            finestra = f;
    if (!finestra || !QTest::qWaitFor([&] { return !finestra->PrimaVisualizzazione; }, 5000))
        return 1;
    if (argc > 2 && QByteArray(argv[2]) == "completa") {
        // Every control that can show: the time limit and the start number.
        finestra->ckAbilitaTempo->click();
        finestra->cbOrdine->setCurrentIndex(3);
    }
    QTest::qWait(100);
    if (!finestra->grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    finestra->ChiudiSenzaSalvare();
    return 0;
}
