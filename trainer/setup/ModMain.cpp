// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/setup/ModMain.h"

#include "bank/ModEdizione.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/setup/frmStart.h"

bool Main() {
    // The global is set before the check. With no bank the user sees a critical message and false
    // is returned, so no window opens and no event loop should run.
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    if (!EsisteBanca()) {
        platform::ui::Messaggio(nullptr,
                                QStringLiteral("Errore in lettura del file di dati. Effettuare nuovamente "
                                               "l'installazione."),
                                platform::ui::Pulsanti::OK, platform::ui::Icona::Critico,
                                QStringLiteral("Attenzione!"));
        return false;
    }
    // The setup window deletes itself when closed.
    frmStart::MostraNuova();
    return true;
}
