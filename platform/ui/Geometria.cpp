// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Geometria.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform::geo {

namespace {
// The height set by test::SetAltezzaSchermo; AltezzaSchermoPx takes it only while it is above 0,
// so 0 or a negative value means the real screen.
int& altezzaTest() {
    static int h = 0;
    return h;
}
// Without a primary screen, or when it reports 0 or less, 96 DPI stands in, so the twips-per-pixel
// division never divides by zero.
double dpiX() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double d = s ? s->logicalDotsPerInchX() : 96.0;
    return d > 0 ? d : 96.0;
}
double dpiY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double d = s ? s->logicalDotsPerInchY() : 96.0;
    return d > 0 ? d : 96.0;
}
} // namespace

// 1440 twips make an inch: at 96 DPI a pixel is 15 twips, at 120 DPI it is 12.
double TwipsPerPixelX() {
    return 1440.0 / dpiX();
}
double TwipsPerPixelY() {
    return 1440.0 / dpiY();
}
// Rounded to the nearest pixel: 100 twips at 96 DPI are 6.67 pixels, so 7.
int TwipsToPxX(double twips) {
    return int(std::lround(twips / TwipsPerPixelX()));
}
int TwipsToPxY(double twips) {
    return int(std::lround(twips / TwipsPerPixelY()));
}
double PxToTwipsX(int px) {
    return px * TwipsPerPixelX();
}
double PxToTwipsY(int px) {
    return px * TwipsPerPixelY();
}

// Each value is converted and rounded on its own, so the width is not derived from a rounded right
// edge.
QRect TwipsRect(double left, double top, double width, double height) {
    return QRect(TwipsToPxX(left), TwipsToPxY(top), TwipsToPxX(width), TwipsToPxY(height));
}

// The low byte is red: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF; bits above the blue byte
// are ignored.
QColor ColoreBGR(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Without a primary screen the sizes fall back to 1024 by 768.
int AltezzaSchermoPx() {
    if (altezzaTest() > 0)
        return altezzaTest();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

int LarghezzaSchermoPx() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

void test::SetAltezzaSchermo(int px) {
    altezzaTest() = px;
}

} // namespace platform::geo
