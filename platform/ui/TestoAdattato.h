// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QFont;
class QLabel;
class QWidget;

// The windows ask for faces (Arial, Tahoma, Verdana, MS Sans Serif) that a system may lack; the
// face that stands in can draw wider. These make a text smaller, a quarter point at a time, until
// it fits the room its control was designed with, so that nothing is cut off.
namespace platform::ui {

// A word-wrapped label: its text fits the label's width and height.
void AdattaAlRiquadro(QLabel* l, double puntiMinimi = 7);

// A one-line control (label, check box, button): its text fits the given width in pixels; a label
// is then sized to its text.
void AdattaLarghezza(QWidget* w, int larghezza, double puntiMinimi = 6.5);

// A label "name (detail)" made to fit the given width in pixels: the name loses its end to "…" and
// the part in brackets at the end stays whole, so that a count it carries is never lost. A text
// that fits is returned as it is; a text without such a part is shortened at its end; when even
// the bracket does not fit only "…" stands before it.
QString AccorciaTenendoCoda(const QString& testo, const QFont& font, double larghezza);

} // namespace platform::ui
