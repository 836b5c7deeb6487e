// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// TessaroQRV27: turns a test handed over by Pelmora into a word-processor document.
#include "platform/core/TraduzioniQt.h"
#include "platform/ui/IconaProgramma.h"
#include "printer/wizard/ModGlobalStampa.h"
#include "printer/wizard/frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(platform::ui::IconaProgramma());
    platform::CaricaTraduzioniQt();
    const QString argomenti = tessaro::StringaArgomenti(QCoreApplication::arguments());
    // Nothing to print: end before any window shows.
    if (tessaro::AnalizzaRigaComando(argomenti).vuota)
        return 0;

    auto* finestra = new tessaro::frmMain;
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    if (!finestra->Form_Load(argomenti))
        return 1;
    finestra->show();
    const int esito = app.exec();
    tessaro::g_oPrinter.reset();
    return esito;
}
