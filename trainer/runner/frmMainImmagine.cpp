// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test window's image of the question and its zoom window.
#include "bank/ModImmagini.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/cImmagineQuesito.h"
#include "trainer/runner/frmMain.h"
#include "trainer/runner/frmZoomImmagine.h"

#include <algorithm>

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {
// The image never takes more than this, and is left out below the least that still shows it.
constexpr double kAltezzaMassimaTw = 6000;
constexpr double kAltezzaMinimaTw = 450;
constexpr double kSpazioTw = 60;
} // namespace

double frmMain::DisponiImmagine(double sinistra, double sopra, double larghezza, double altezzaRisposte) {
    if (!picImmagine)
        return 0;
    if (!picImmagine->HaImmagine()) {
        picImmagine->hide();
        return 0;
    }
    // The answers keep their room: the image takes what is left, so at the window's smallest
    // size they stay where they would be without it (the key I still opens the zoom).
    const double libera = geo::PxToTwipsY(height()) - sopra - altezzaRisposte - 2 * kSpazioTw;
    const double altezza = std::min(libera, kAltezzaMassimaTw);
    if (altezza < kAltezzaMinimaTw || larghezza < kAltezzaMinimaTw) {
        picImmagine->hide();
        return 0;
    }
    ui::PosizionaTw(picImmagine, sinistra, sopra, larghezza, altezza);
    picImmagine->show();
    return altezza + kSpazioTw;
}

void frmMain::MostraImmagineQuesito(const cQuesito& q) {
    const bool prima = picImmagine->HaImmagine();
    if (q.Immagini.isEmpty() || !Documento) {
        picImmagine->Mostra(QString(), QString());
    } else {
        // The first image of the question; a name that may not be opened shows the placeholder.
        const QByteArray& nome = q.Immagini.first();
        picImmagine->Mostra(Documento->PercorsoImmagine(nome), ModImmagini::Nome(nome));
    }
    if (prima || picImmagine->HaImmagine())
        Disponi();
}

void frmMain::ApriZoom() {
    // While it loads, or when it cannot be read, there is nothing to enlarge.
    if (!picImmagine->HaImmagine() || picImmagine->Immagine().isNull())
        return;
    auto* zoom = new frmZoomImmagine(this, picImmagine->Immagine(), QStringLiteral("Immagine del quesito"));
    zoom->open();
}
