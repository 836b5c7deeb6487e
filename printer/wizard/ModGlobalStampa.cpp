// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ModGlobalStampa.h"

#include "printer/logic/CTessaro.h"
#include "printer/wizard/frmMain.h"

#include <cstdio>
#include <cstdlib>

namespace tessaro {

// These option defaults match what SetDefaultOptions restores.
QString g_sNomeFile;
bool g_bShuffle = false;
std::shared_ptr<CTessaro> g_oPrinter;
QPointer<frmMain> g_frmMain;
int g_nFormato = 0;
bool g_bMostraArgomenti = true;
bool g_bMostraCodici = true;
bool g_bMostraDifficolta = true;

namespace {
// The handler is a function-local static, so it exists on first use whatever the order of static
// initialisation.
std::function<void(const QString&)>& gestoreFine() {
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

// QPointer becomes null once the window is destroyed, after which these calls do nothing.
void SetWizardButtons(bool indietro, bool avanti, bool esci) {
    if (g_frmMain)
        g_frmMain->SetButtons(indietro, avanti, esci);
}

void WizardNext() {
    if (g_frmMain)
        g_frmMain->NextStep();
}

void SetDefaultOptions() {
    g_nFormato = 0;
    g_bMostraArgomenti = true;
    g_bMostraCodici = true;
    g_bMostraDifficolta = true;
}

void FineSilenziosa(const QString& motivo) {
    // The reason is flushed here because std::_Exit ends the process without flushing streams or
    // running exit handlers.
    std::fprintf(stderr, "TessaroQRV27: %s\n", motivo.toLocal8Bit().constData());
    std::fflush(stderr);
    if (gestoreFine()) {
        gestoreFine()(motivo);
        return;
    }
    // No window handler, no message: the process just ends.
    std::_Exit(1);
}

// Passing an empty function brings back the immediate std::_Exit ending.
void test::SetFineSilenziosa(std::function<void(const QString&)> handler) {
    gestoreFine() = std::move(handler);
}

} // namespace tessaro
