// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/wizard/cPagina.h"

#include <QAbstractButton>
#include <QLabel>
#include <array>

namespace tessaro {

// A thumbnail of one print layout, drawn by the program; a click chooses the layout. It is a button,
// so that the keyboard (Tab, then Space) and a screen reader reach it as well.
class cMiniaturaFormato : public QAbstractButton {
    Q_OBJECT
public:
    cMiniaturaFormato(int indice, QWidget* parent);
    void SetSfondo(const QColor& colore);
    QColor Sfondo() const { return m_sfondo; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_indice;
    QColor m_sfondo;
};

// A label that reports a click.
class cEtichettaCliccabile : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Step 3: the choice of the print layout.
class ucsFormato : public cPagina {
    Q_OBJECT
public:
    explicit ucsFormato(QWidget* parent = nullptr);
    void Initialize() override;
    void Enter() override;
    bool Validate() override;

    // Index 0 "Su più righe", index 1 "Su più colonne".
    void Scegli(int indice);

    std::array<cMiniaturaFormato*, 2> picFormat{};
    std::array<cEtichettaCliccabile*, 2> lbHeaderFormato{};

    // From this many questions on, layout 1 asks before going on.
    static constexpr int SogliaAvviso = 500;
};

} // namespace tessaro
