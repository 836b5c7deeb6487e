// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/SalvaSessione.h"

#include "platform/ui/UiServices.h"
#include "trainer/logic/ModSessione.h"

// ScriviSessione fills descrizione with the reason only when it fails, so the critical message box
// is shown only in that case, quoting that reason, and false tells the caller that nothing new was
// saved.
bool SalvaSessione(const QString& nomeFile, qint32 posizione) {
    QString descrizione;
    if (ScriviSessione(nomeFile, posizione, &descrizione))
        return true;
    platform::ui::Messaggio(nullptr,
                            QStringLiteral("Errore inaspettato nella registrazione della sessione: ") +
                                descrizione + QStringLiteral("."),
                            platform::ui::Pulsanti::OK, platform::ui::Icona::Critico,
                            QStringLiteral("Pelmora"));
    return false;
}
