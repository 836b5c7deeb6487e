// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Every text and control mark can be read": the contrast of what a window puts on screen,
// measured on its rendered pixels as the accessibility guidelines define it (relative luminance,
// 4.5:1 for text, 3:1 for large text and for the mark of a check box or option box).
#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace prova {

inline double Luminanza(const QColor& c) {
    const auto canale = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canale(c.redF()) + 0.7152 * canale(c.greenF()) + 0.0722 * canale(c.blueF());
}

inline double Contrasto(const QColor& a, const QColor& b) {
    const double la = Luminanza(a), lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background of a region (its most frequent colour) and the strongest contrast any pixel of
// the region makes with it: the core of the glyphs (or of a mark) is drawn in its full colour.
struct MisuraContrasto {
    QColor sfondo, inchiostro;
    double rapporto = 1;
};
inline MisuraContrasto Misura(const QImage& img, const QRect& regione) {
    MisuraContrasto m;
    const QRect r = regione.intersected(img.rect());
    if (r.isEmpty())
        return m;
    QHash<QRgb, int> frequenze;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++frequenze[img.pixel(x, y) | 0xff000000u];
    QRgb sfondo = 0;
    int massimo = -1;
    for (auto it = frequenze.cbegin(); it != frequenze.cend(); ++it)
        if (it.value() > massimo) {
            massimo = it.value();
            sfondo = it.key();
        }
    m.sfondo = QColor::fromRgb(sfondo);
    m.inchiostro = m.sfondo;
    for (auto it = frequenze.cbegin(); it != frequenze.cend(); ++it) {
        const double c = Contrasto(m.sfondo, QColor::fromRgb(it.key()));
        if (c > m.rapporto) {
            m.rapporto = c;
            m.inchiostro = QColor::fromRgb(it.key());
        }
    }
    return m;
}

// Large text: 18 points, or 14 points bold.
inline bool TestoGrande(const QFont& f) {
    return f.pointSizeF() >= 18 || (f.bold() && f.pointSizeF() >= 14);
}

// Every visible label and button with text under `finestra`, and the mark of every ticked check
// box and chosen option box, measured on the window's own rendering (enabled controls only). One line per
// control short of its threshold. Controls named in `esclusi` (a brand mark) are passed over.
inline QStringList ContrastiInsufficienti(QWidget* finestra, const QStringList& esclusi = {},
                                          int* misurati = nullptr) {
    QStringList out;
    const QImage img = finestra->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = finestra->devicePixelRatioF();
    const auto inImmagine = [&](const QWidget* w, const QRect& r) {
        const QRect f(w->mapTo(finestra, r.topLeft()), r.size());
        return QRect(QPoint(qRound(f.left() * dpr), qRound(f.top() * dpr)),
                     QSize(qRound(f.width() * dpr), qRound(f.height() * dpr)));
    };
    const auto controlla = [&](const QWidget* w, const QRect& r, double soglia, const QString& cosa) {
        const MisuraContrasto m = Misura(img, inImmagine(w, r));
        if (misurati)
            ++*misurati;
        if (m.rapporto + 1e-9 < soglia)
            out << QStringLiteral("%1 (%2): %3 on %4 is %5:1, needs %6:1")
                       .arg(w->objectName(), cosa, m.inchiostro.name(), m.sfondo.name())
                       .arg(m.rapporto, 0, 'f', 2)
                       .arg(soglia);
    };
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        // A disabled control is not read as text (the guidelines leave it out).
        if (!w->isVisibleTo(finestra) || !w->isEnabled() || esclusi.contains(w->objectName()) ||
            w->window() != finestra)
            continue;
        const double soglia = TestoGrande(w->font()) ? 3.0 : 4.5;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().trimmed().isEmpty())
                controlla(l, l->contentsRect(), soglia, l->text().left(30));
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const bool casella = qobject_cast<QCheckBox*>(w) != nullptr;
            const QRect testo = b->style()->subElementRect(
                casella ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
            if (!b->text().isEmpty())
                controlla(b, testo, soglia, b->text().left(30));
            if (b->isChecked()) {
                // The mark against the face of its box, inside the box's border.
                const QRect segno =
                    b->style()
                        ->subElementRect(
                            casella ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b)
                        .adjusted(2, 2, -2, -2);
                controlla(b, segno, 3.0, QStringLiteral("mark"));
            }
        } else if (auto* p = qobject_cast<QAbstractButton*>(w)) {
            if (!p->text().isEmpty())
                controlla(p, p->rect().adjusted(3, 3, -3, -3), soglia, p->text().left(30));
        }
    }
    return out;
}

} // namespace prova
