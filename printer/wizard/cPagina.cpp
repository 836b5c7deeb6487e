// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/cPagina.h"

#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"

#include <QLabel>

namespace tessaro {

namespace geo = platform::geo;
namespace ui = platform::ui;

// Sized to 7920 x 4005 twips as designed. The subclass constructors call Titolo before any
// ShowStep, so that fit reads this designed width. frmMain::ShowStep later stretches the page to
// the container.
cPagina::cPagina(QWidget* parent, const QString& titolo, const QString& descrizione, bool soloAvanti)
    : QWidget(parent), m_titolo(titolo), m_descrizione(descrizione), m_soloAvanti(soloAvanti) {
    resize(geo::TwipsToPxX(7920), geo::TwipsToPxY(4005));
    ui::ColoraSfondo(this, QColor(0, 96, 160));
}

// The title may use the page width less its left edge less a 120-twip margin. With the default x =
// 780, that is width() minus about 900 twips.
QLabel* cPagina::Titolo(const QString& testo, double x, double y, const QColor& colore) {
    QLabel* l = ui::Etichetta(this, testo, ui::Carattere(QStringLiteral("Arial"), 14.25, true), colore);
    l->setObjectName(QStringLiteral("lbTitolo"));
    l->move(geo::TwipsToPxX(x), geo::TwipsToPxY(y));
    // A wider stand-in face still keeps the title on the page.
    ui::AdattaLarghezza(l, width() - l->x() - geo::TwipsToPxX(120));
    return l;
}

QLabel* cPagina::Corpo(const QString& testo, double y, double larghezza, double altezza) {
    QLabel* l =
        ui::Etichetta(this, testo, ui::Carattere(QStringLiteral("Arial"), 12, false), QColor(224, 224, 224));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every body starts at the 780-twip left edge, with y and size from the caller.
    // AdattaAlRiquadro then works inside that fixed rectangle.
    l->setGeometry(geo::TwipsRect(780, y, larghezza, altezza));
    ui::AdattaAlRiquadro(l);
    return l;
}

} // namespace tessaro
