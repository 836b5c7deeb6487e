// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/cGrigliaQuesiti.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Smallest cell width and normal cell height in pixels: minimumSizeHint multiplies them by the
// columns and rows, and the legend's swatches take the same width (and 2 px less height) so that
// they look like the cells.
constexpr int kLarghezzaMinima = 30;
constexpr int kAltezzaMinima = 22;
// A compact cell: a bold number of the smallest size painted (9 px) and its border.
constexpr int kAltezzaCompatta = 16;

double Luminanza(const QColor& c) {
    const auto canale = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canale(c.redF()) + 0.7152 * canale(c.greenF()) + 0.0722 * canale(c.blueF());
}

} // namespace

// Attuale leaves the switch and takes the purple face below, so the function returns a pair for
// every state and the compiler sees no missing return.
cGrigliaQuesiti::Colori cGrigliaQuesiti::ColoriStato(Stato s) {
    switch (s) {
    case Stato::NonVisto:
        return {QColor(255, 255, 255), QColor(0, 0, 0)};
    case Stato::VistoSenzaRisposta:
        return {QColor(200, 200, 200), QColor(0, 0, 0)};
    case Stato::Risposto:
        return {QColor(31, 78, 154), QColor(255, 255, 255)};
    case Stato::Segnato:
        return {QColor(255, 176, 0), QColor(0, 0, 0)};
    case Stato::Attuale:
        break;
    }
    return {QColor(106, 27, 154), QColor(255, 255, 255)};
}

QString cGrigliaQuesiti::NomeStato(Stato s) {
    switch (s) {
    case Stato::NonVisto:
        return QStringLiteral("Non visto");
    case Stato::VistoSenzaRisposta:
        return QStringLiteral("Visto, senza risposta");
    case Stato::Risposto:
        return QStringLiteral("Risposta data");
    case Stato::Segnato:
        return QStringLiteral("Segnato");
    case Stato::Attuale:
        break;
    }
    return QStringLiteral("Attuale");
}

// Lighter luminance plus 0.05 over darker plus 0.05, so the order of the arguments does not
// matter: white on black gives 1.05 / 0.05 = 21, and a colour against itself gives 1.
double cGrigliaQuesiti::Contrasto(const QColor& a, const QColor& b) {
    const double la = Luminanza(a), lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

cGrigliaQuesiti::cGrigliaQuesiti(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("grigliaQuesiti"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Griglia dei quesiti"));
}

// Only a change in the number of cells can change the rows and columns, so only then is the layout
// asked for a new size; a change of state or of current cell just repaints.
void cGrigliaQuesiti::Imposta(const QList<Cella>& celle, int attuale) {
    const bool nuoveCelle = celle.size() != m_celle.size();
    m_celle = celle;
    m_attuale = attuale;
    if (nuoveCelle)
        updateGeometry();
    update();
}

// The current cell is tested before the range check, so it wins over every other state; then
// flagged beats answered, and answered beats seen. A position outside 1..size that is not current
// reads as NonVisto.
cGrigliaQuesiti::Stato cGrigliaQuesiti::StatoCella(int posizione) const {
    if (posizione == m_attuale)
        return Stato::Attuale;
    if (posizione < 1 || posizione > m_celle.size())
        return Stato::NonVisto;
    const Cella& c = m_celle[posizione - 1];
    if (c.segnata)
        return Stato::Segnato;
    if (c.risposta)
        return Stato::Risposto;
    return c.vista ? Stato::VistoSenzaRisposta : Stato::NonVisto;
}

void cGrigliaQuesiti::SetCompatta(bool compatta) {
    m_compatta = compatta;
    updateGeometry();
}

// 10 columns up to 200 cells and 20 beyond: 200 cells make 20 rows of 10, while 201 make 11 rows
// of 20.
int cGrigliaQuesiti::Colonne() const {
    return m_celle.size() <= 200 ? 10 : 20;
}

// Edges come from integer division of the full width and height, so leftover pixels are spread and
// the cells tile with no gap. Width 305 with 10 columns puts cell 1 at 0..30 and cell 2 at 30..61.
// At least one row is kept so an empty grid never divides by zero.
QRect cGrigliaQuesiti::RettangoloCella(int posizione) const {
    const int colonne = Colonne();
    const int righe = std::max<int>(1, int((m_celle.size() + colonne - 1) / colonne));
    const int i = posizione - 1;
    const int x0 = width() * (i % colonne) / colonne, x1 = width() * (i % colonne + 1) / colonne;
    const int y0 = height() * (i / colonne) / righe, y1 = height() * (i / colonne + 1) / righe;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The inverse of RettangoloCella: the column is x × columns / width, clamped to the last one, and
// the row likewise. With 45 cells (10 columns, 5 rows), a point in row 5, column 7 gives 47, past
// the end, so 0.
int cGrigliaQuesiti::CellaIn(const QPoint& p) const {
    if (m_celle.isEmpty() || !rect().contains(p))
        return 0;
    const int colonne = Colonne();
    const int righe = int((m_celle.size() + colonne - 1) / colonne);
    const int c = std::min(colonne - 1, p.x() * colonne / std::max(1, width()));
    const int r = std::min(righe - 1, p.y() * righe / std::max(1, height()));
    const int posizione = r * colonne + c + 1;
    return posizione <= m_celle.size() ? posizione : 0;
}

QSize cGrigliaQuesiti::minimumSizeHint() const {
    const int colonne = Colonne();
    const int righe = std::max<int>(1, int((m_celle.size() + colonne - 1) / colonne));
    // Compact mode lowers only the row height, to 16 px; the width per column stays 30 px.
    return {colonne * kLarghezzaMinima, righe * (m_compatta ? kAltezzaCompatta : kAltezzaMinima)};
}

QSize cGrigliaQuesiti::sizeHint() const {
    const QSize m = minimumSizeHint();
    // A third more than the minimum each way: 10 columns and 5 normal rows give 300×110 minimum
    // and 400×146 preferred.
    return {m.width() * 4 / 3, m.height() * 4 / 3};
}

void cGrigliaQuesiti::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The constructor sets WA_OpaquePaintEvent, so Qt does not clear the widget first; this fill
    // covers the gaps between cells and any blank slots.
    p.fillRect(rect(), palette().color(QPalette::Window));
    QFont f = font();
    f.setBold(true);
    // The numbers fill about half of a cell's height, whatever the window's size.
    const QRect primo = RettangoloCella(1);
    // Half the first cell's height, clamped to 9..18 px: a 22 px row gives 11 px, and a 16 px
    // compact row (8) is raised to 9.
    f.setPixelSize(std::clamp(primo.height() / 2, 9, 18));
    p.setFont(f);
    for (int i = 1; i <= m_celle.size(); ++i) {
        // The 1 px inset on each side leaves a 2 px gap between neighbouring cells.
        const QRect r = RettangoloCella(i).adjusted(1, 1, -1, -1);
        const Stato s = StatoCella(i);
        const Colori c = ColoriStato(s);
        p.fillRect(r, c.sfondo);
        p.setPen(QColor(96, 96, 96));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (s == Stato::Segnato &&
            m_celle[i - 1].risposta) // flagged and answered: a bar of the answered colour
            p.fillRect(QRect(r.left() + 1, r.bottom() - 3, r.width() - 2, 3),
                       ColoriStato(Stato::Risposto).sfondo);
        p.setPen(c.testo);
        p.drawText(r, Qt::AlignCenter, QString::number(i));
    }
}

void cGrigliaQuesiti::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // CellaIn gives 0 outside every cell, so a release on a blank slot or outside the widget emits
    // nothing.
    if (const int posizione = CellaIn(e->position().toPoint()))
        Q_EMIT CellaScelta(posizione);
}

cLegendaGriglia::cLegendaGriglia(QWidget* parent, int colonne) : QWidget(parent) {
    setObjectName(QStringLiteral("legendaGriglia"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    using S = cGrigliaQuesiti::Stato;
    // At least one column; the rows are the five states divided by the columns, rounded up, and
    // the entries fill each column downwards. With 2 columns there are 3 rows: entries 0..2 go in
    // grid columns 0–1 and entries 3–4 in columns 2–3.
    colonne = std::max(1, colonne);
    const int righe = (5 + colonne - 1) / colonne;
    int voce = 0;
    for (S s : {S::NonVisto, S::VistoSenzaRisposta, S::Risposto, S::Segnato, S::Attuale}) {
        const int riga = voce % righe, colonna = 2 * (voce / righe);
        const auto c = cGrigliaQuesiti::ColoriStato(s);
        auto* campione = new QLabel(QStringLiteral("12"), this);
        campione->setAlignment(Qt::AlignCenter);
        campione->setFixedSize(kLarghezzaMinima, kAltezzaMinima - 2);
        campione->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #606060;"
                           " font-weight: bold; }")
                .arg(c.sfondo.name(), c.testo.name()));
        g->addWidget(campione, riga, colonna);
        g->addWidget(new QLabel(cGrigliaQuesiti::NomeStato(s), this), riga, colonna + 1);
        ++voce;
    }
    // Only the odd grid columns, which hold the names, stretch; the swatch columns keep their
    // fixed size.
    for (int c = 0; c < colonne; ++c)
        g->setColumnStretch(2 * c + 1, 1);
}
