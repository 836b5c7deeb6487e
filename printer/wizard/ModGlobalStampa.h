// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/logic/ModRigaComando.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Printer-wide state of TessaroQRV27 and the few procedures the wizard pages share.
namespace tessaro {

class CTessaro;
class frmMain;

// The program's display name: window title, title of the exit question and part of several texts.
inline QString NomeProgramma() {
    return QStringLiteral("Tessaro.QRV2027");
}

// Path of the hand-off file as taken from the command line, and whether to mix the answers.
extern QString g_sNomeFile;
extern bool g_bShuffle;
// The one printer object of the run: created by the start-up page, kept until the program ends.
extern std::shared_ptr<CTessaro> g_oPrinter;
// The wizard window while it is loaded.
extern QPointer<frmMain> g_frmMain;
// Chosen layout: 0 none, 1 "Su più righe", 2 "Su più colonne".
extern int g_nFormato;
extern bool g_bMostraArgomenti;
extern bool g_bMostraCodici;
extern bool g_bMostraDifficolta;

// Enabled state of "Indietro", "Avanti" and "Esci", in this order.
void SetWizardButtons(bool indietro, bool avanti, bool esci);
// The wizard's forward step, exactly as a click on "Avanti".
void WizardNext();
// Layout none, every option on.
void SetDefaultOptions();

// Ends the program at once without window, message or closing handler; the reason goes to the
// standard error stream only. Tests replace the ending with a handler of their own, after which
// the caller simply returns.
void FineSilenziosa(const QString& motivo);
namespace test {
void SetFineSilenziosa(std::function<void(const QString&)> handler);
}

} // namespace tessaro
