// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ucsStartup.h"

#include "platform/core/cErrore.h"
#include "printer/logic/CTessaro.h"
#include "printer/wizard/ModGlobalStampa.h"

#include <QTimer>
#include <exception>

namespace tessaro {

ucsStartup::ucsStartup(QWidget* parent) : cPagina(parent) {
    Titolo(QStringLiteral("Attendere prego..."));
    Corpo(QStringLiteral("E' in corso la lettura dei quesiti da stampare..."), 1170);
    // Enter only starts this timer, so the load runs from the event loop at least 150 ms after
    // Enter has returned.
    timStarter = new QTimer(this);
    timStarter->setInterval(150);
    connect(timStarter, &QTimer::timeout, this, &ucsStartup::timStarter_Timer);
}

QString ucsStartup::AHeader() const {
    return QStringLiteral("Attendere!");
}
QString ucsStartup::ADescription() const {
    return QStringLiteral("E' in corso l'avvio di ") + NomeProgramma() + QStringLiteral("...");
}

void ucsStartup::Initialize() {
    // All three button flags are false: the page leaves only through WizardNext or FineSilenziosa
    // in the timer handler.
    SetWizardButtons(false, false, false);
}
void ucsStartup::Enter() {
    timStarter->start();
}

void ucsStartup::timStarter_Timer() {
    // Stopped first so the load runs once per Enter instead of every 150 ms.
    timStarter->stop();
    // Any failure of the load ends the program silently: nothing on screen.
    try {
        // A new CTessaro replaces whatever g_oPrinter held before the file is read.
        g_oPrinter = std::make_shared<CTessaro>();
        g_oPrinter->CaricaQuesitiDaSessione(RisolviPercorso(g_sNomeFile), g_bShuffle);
    } catch (const cErrore& e) {
        FineSilenziosa(QStringLiteral("errore %1: %2").arg(e.Numero()).arg(e.Descrizione()));
        return;
    } catch (const std::exception& e) {
        FineSilenziosa(QString::fromLocal8Bit(e.what()));
        return;
    }
    // Reached only when the load threw nothing.
    WizardNext();
}

} // namespace tessaro
