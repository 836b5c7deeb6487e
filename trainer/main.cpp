// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/DataFolders.h"
#include "platform/core/TraduzioniQt.h"
#include "platform/ui/IconaProgramma.h"
#include "trainer/setup/ModMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::SetApplicationIdentity();
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.pelmora.Pelmora"));
    QApplication::setWindowIcon(platform::ui::IconaProgramma());
    platform::CaricaTraduzioniQt();
    if (!Main())
        return 0;
    return app.exec();
}
