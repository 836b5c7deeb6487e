// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ProgressSlider.h"

#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"

#include <QCoreApplication>
#include <QFrame>
#include <algorithm>
#include <cmath>

namespace tessaro {

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {
constexpr double kLarghezzaEsterna = 6015;
constexpr double kAltezzaEsterna = 375;

} // namespace

ProgressSlider::ProgressSlider(QWidget* parent) : QWidget(parent) {
    barOuter = new QFrame(this);
    barOuter->setObjectName(QStringLiteral("barOuter"));
    barOuter->setGeometry(geo::TwipsRect(0, 0, kLarghezzaEsterna, kAltezzaEsterna));
    ui::ColoraSfondo(barOuter, QColor(224, 224, 224));
    barInner = new QFrame(barOuter);
    barInner->setObjectName(QStringLiteral("barInner"));
    barInner->setGeometry(geo::TwipsRect(30, 30, 5925, 285));
    ui::ColoraSfondo(barInner, QColor(192, 192, 255));
    resize(barOuter->size());

    m_minimo = 15;
    m_massimo = 5925; // the designed width of the inner bar
    SetBarUpper(100);
    SetBarValue(0);
}

void ProgressSlider::SetBarUpper(int nUpper) {
    m_upper = nUpper;
}

void ProgressSlider::SetBarValue(int nValue) {
    if (m_upper != 0) {
        const double larghezza = (m_massimo - m_minimo) / double(m_upper) * double(nValue) + m_minimo;
        if (std::isfinite(larghezza)) {
            m_larghezza = larghezza;
            // Values above the upper bound draw beyond the outer box, which clips the bar.
            const double px = std::clamp(larghezza, -1e6, 1e6);
            barInner->resize(std::max(0, geo::TwipsToPxX(px)), barInner->height());
        }
    }
    QCoreApplication::processEvents();
}

void ProgressSlider::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The control keeps its designed size.
    if (size() != barOuter->size())
        resize(barOuter->size());
}

} // namespace tessaro
