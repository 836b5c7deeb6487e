// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModCaricaSessione.h"

#include <QString>

// The message box the user sees for the outcome of loading a session (empty text for a resumed
// test).
QString TestoMessaggio(const cEsitoCaricamento& esito);
platform::ui::Icona IconaMessaggio(const cEsitoCaricamento& esito);
QString TitoloMessaggio(const cEsitoCaricamento& esito);
