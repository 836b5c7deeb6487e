// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ucsConferma.h"

namespace tessaro {

// Not forward-only, so UpdateButtons keeps Indietro enabled here. Both bodies keep the default
// 6600 x 600 twips: the first spans 1170 to 1770, leaving 150 twips before the second at 1920.
ucsConferma::ucsConferma(QWidget* parent)
    : cPagina(parent, QStringLiteral("Clicca su Avanti!"),
              QStringLiteral("Tutto è pronto per la generazione del documento")) {
    Titolo(QStringLiteral("Clicca su \"Avanti\" per creare il documento!"));
    Corpo(QStringLiteral("Sono state raccolte tutte le informazioni necessarie per generare l'elenco dei "
                         "quesiti."),
          1170);
    Corpo(QStringLiteral("Verrà creato un documento Word, che potrai stampare, inviare, registrare su disco, "
                         "ecc..."),
          1920);
}

} // namespace tessaro
