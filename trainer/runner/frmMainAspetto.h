// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the test window's construction and its behaviour share: its designed sizes and the colours
// of the answer boxes.
#include "trainer/runner/frmMain.h"

#include <QColor>
#include <QString>

namespace aspetto {

inline constexpr double kAltezzaBoxDesign = 1335;
inline constexpr double kLarghezzaSide = 1800;
// The side column's reveal area ("Spostare QUI il mouse ..."): its designed top and height, and
// the least height its words need, wrapped.
inline constexpr double kTopRivela = 7000;
inline constexpr double kAltezzaRivela = 1035;
inline constexpr double kAltezzaRivelaMinima = 840;
// The wrong-answer panel's designed height.
inline constexpr double kAltezzaErrata = 1605;

// The colours of the answer-box schemes: strip, letter, box. Each letter stands out from its strip
// by at least 3:1, as large text must.
struct ColoriSchema {
    QColor striscia, lettera, box;
};
inline ColoriSchema Colori(frmMain::Schema s) {
    switch (s) {
    case frmMain::Schema::Evidenziata:
        return {QColor(0, 255, 0), QColor(0, 96, 0), QColor(160, 255, 160)};
    case frmMain::Schema::Corretta: // a dark strip, so that the white letter reads on it
        return {QColor(0, 112, 0), QColor(255, 255, 255), QColor(160, 255, 160)};
    case frmMain::Schema::Scelta:
        return {QColor(96, 255, 255), QColor(255, 0, 0), QColor(192, 255, 255)};
    case frmMain::Schema::Normale:
        break;
    }
    return {QColor(255, 255, 192), QColor(128, 128, 128), QColor(255, 224, 192)};
}

} // namespace aspetto
