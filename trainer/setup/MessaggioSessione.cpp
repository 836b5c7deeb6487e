// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/setup/MessaggioSessione.h"

// For Ripresa the text is empty, so no message is shown. ErroreInaspettato, and any value not
// named here, falls through to the generic text with the outcome's Descrizione appended.
QString TestoMessaggio(const cEsitoCaricamento& esito) {
    switch (esito.Esito) {
    case EsitoSessione::Ripresa:
        return {};
    case EsitoSessione::AltraBanca:
        return QStringLiteral("Il file selezionato non è relativo alla lingua straniera selezionata.");
    case EsitoSessione::NonSessione:
        return QStringLiteral("Il file selezionato non è una sessione creata con questo programma!");
    case EsitoSessione::ErroreInaspettato:
        break;
    }
    return QStringLiteral("Errore inaspettato nel caricamento della sessione: ") + esito.Descrizione +
           QStringLiteral(".");
}

// Another bank only warns; a file that is no session and an unexpected error are critical.
platform::ui::Icona IconaMessaggio(const cEsitoCaricamento& esito) {
    switch (esito.Esito) {
    case EsitoSessione::Ripresa:
        return platform::ui::Icona::Nessuna;
    case EsitoSessione::AltraBanca:
        return platform::ui::Icona::Esclamazione;
    case EsitoSessione::NonSessione:
    case EsitoSessione::ErroreInaspettato:
        break;
    }
    return platform::ui::Icona::Critico;
}

QString TitoloMessaggio(const cEsitoCaricamento& esito) {
    // Only the unexpected error is titled with the program's name.
    return esito.Esito == EsitoSessione::ErroreInaspettato ? QStringLiteral("Pelmora")
                                                           : QStringLiteral("Attenzione!");
}
