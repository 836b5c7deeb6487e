// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts (file dialog buttons, standard message-box buttons, context menus) in Italian,
// like the rest of the programs, whatever the system's language. Numbers keep the C locale: only
// translations are installed, the default locale is left alone.
namespace platform {

// Installs Qt's Italian translations ("qtbase_it") in the running application, looked for in
// Qt's translations folder and then in a "translations" folder beside the executable. False when
// none could be loaded: Qt's texts then stay in English and the program goes on.
bool CaricaTraduzioniQt();

} // namespace platform
