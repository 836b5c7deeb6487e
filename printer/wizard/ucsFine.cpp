// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ucsFine.h"

#include "platform/ui/TestoAdattato.h"
#include "platform/word/WordApi.h"
#include "printer/logic/CTessaro.h"
#include "printer/wizard/ModGlobalStampa.h"

#include <QDir>
#include <QLabel>

namespace tessaro {

namespace ui = platform::ui;

ucsFine::ucsFine(QWidget* parent)
    : cPagina(parent, QStringLiteral("Fine operazione"), QStringLiteral("Arrivederci al prossimo documento!"),
              true) {
    Titolo(QStringLiteral("Operazione conclusa!"));
    Corpo(QStringLiteral("Clicca su \"Fine\" per uscire dal programma."), 1170);
    lbDocumento = Corpo(QString(), 1800, 6600, 1800);
    lbDocumento->setObjectName(QStringLiteral("lbDocumento"));
    lbDocumento->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ucsFine::Enter() {
    // The desktop may or may not have opened the document (an opener can start and then fail):
    // the page always says where it is.
    QString percorso;
    if (g_oPrinter && g_oPrinter->WordApp())
        percorso = g_oPrinter->WordApp()->DocumentoSalvato();
    if (percorso.isEmpty()) {
        lbDocumento->clear();
    } else {
        // A long path breaks after its separators rather than running off the page.
        QString righe = QDir::toNativeSeparators(percorso);
        righe.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
        lbDocumento->setText(QStringLiteral("Il documento è stato salvato in:\n") + righe);
        ui::AdattaAlRiquadro(lbDocumento);
    }
    // The build may have left the word processor in front: bring the wizard back.
    if (QWidget* finestra = window(); finestra != this) {
        finestra->raise();
        finestra->activateWindow();
    }
}

} // namespace tessaro
