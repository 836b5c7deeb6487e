// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>

// Window geometry is designed in twips (1440 per inch); colours are often written &H00BBGGRR&.
namespace platform::geo {

// Twips per pixel of the primary screen, from its logical DPI (15 at 96 DPI).
double TwipsPerPixelX();
double TwipsPerPixelY();

int TwipsToPxX(double twips);
int TwipsToPxY(double twips);
double PxToTwipsX(int px);
double PxToTwipsY(int px);
QRect TwipsRect(double left, double top, double width, double height);

// A colour written as &H00BBGGRR& (blue, green, red).
QColor ColoreBGR(quint32 bgr);

// Screen height and width in pixels of the primary screen.
int AltezzaSchermoPx();
int LarghezzaSchermoPx();

// Tests may pretend another screen: a height in pixels (0 = the real screen).
namespace test {
void SetAltezzaSchermo(int px);
}

} // namespace platform::geo
