// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

class QFrame;

namespace tessaro {

// The progress bar of the processing page: an outer box and an inner bar whose width follows the
// value. Every new value lets the application process pending events, so the window repaints
// while the caller goes on working.
class ProgressSlider : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSlider(QWidget* parent = nullptr);

    void SetBarUpper(int nUpper);
    void SetBarValue(int nValue);

    // Width of the inner bar in twips.
    double LarghezzaBarra() const { return m_larghezza; }
    int Upper() const { return m_upper; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* barOuter;
    QFrame* barInner;
    double m_minimo = 15;
    double m_massimo = 5925;
    int m_upper = 100;
    double m_larghezza = 15;
};

} // namespace tessaro
