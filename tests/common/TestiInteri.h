// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "No text is cut off": every visible label, check box, option box and button under a window
// shows its whole text in the room it has, and lies inside each of the panels that hold it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace prova {

struct EsitoTesti {
    int controllati = 0;
    QStringList tagliati; // one line per control that cuts its text, saying what it needs
};

// Where a one-line label's text is inked, in the label's coordinates: a label may reach past its
// panel (a large letter in a narrow strip) as long as its glyphs do not.
inline QRect Inchiostro(const QLabel* l) {
    const QFontMetrics fm = l->fontMetrics();
    const QRect dentro = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QRect testo = fm.boundingRect(l->text());
    const Qt::Alignment a = l->alignment();
    int x = dentro.left();
    if (a & Qt::AlignRight)
        x = dentro.right() + 1 - testo.width();
    else if (a & Qt::AlignHCenter)
        x = dentro.left() + (dentro.width() - testo.width()) / 2;
    int y = dentro.top() + (dentro.height() - fm.height()) / 2;
    if (a & Qt::AlignTop)
        y = dentro.top();
    else if (a & Qt::AlignBottom)
        y = dentro.bottom() + 1 - fm.height();
    const QRect tinta = fm.tightBoundingRect(l->text());
    return tinta.translated(x, y + fm.ascent());
}

// Buttons whose captions wrap onto several lines (the test window's coloured buttons) are
// measured wrapped; every other button on one line. Controls named in `esclusi` (decorations
// placed partly outside their panel on purpose) are passed over.
inline EsitoTesti VerificaTestiInteri(const QWidget* finestra, bool pulsantiACapo = false,
                                      const QStringList& esclusi = {}) {
    EsitoTesti esito;
    const auto descrivi = [](const QWidget* w, const QString& testo, const QString& cosa) {
        return QStringLiteral("%1 \"%2\": %3").arg(w->objectName(), testo, cosa);
    };
    // Whether the part of w that shows its text (the whole control, or for a one-line label the
    // ink of its text) lies inside every panel that holds it.
    const auto dentroAntenati = [&](const QWidget* w, const QString& testo, QRect parte = {}) {
        if (parte.isNull())
            parte = w->rect();
        for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
            const QRect r(w->mapTo(a, parte.topLeft()), parte.size());
            if (!a->rect().contains(r))
                esito.tagliati << descrivi(w, testo,
                                           QStringLiteral("leaves %1 (%2,%3 %4x%5 in %6x%7)")
                                               .arg(a->objectName())
                                               .arg(r.x())
                                               .arg(r.y())
                                               .arg(r.width())
                                               .arg(r.height())
                                               .arg(a->width())
                                               .arg(a->height()));
            if (a == finestra)
                break;
        }
    };
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(finestra) || esclusi.contains(w->objectName()))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().trimmed().isEmpty())
                continue;
            ++esito.controllati;
            dentroAntenati(l, l->text(), l->wordWrap() ? QRect() : Inchiostro(l));
            if (l->wordWrap()) {
                const int serve = l->heightForWidth(l->width());
                if (serve > l->height())
                    esito.tagliati << descrivi(
                        l, l->text(), QStringLiteral("needs %1 px tall, has %2").arg(serve).arg(l->height()));
            } else {
                const QSize serve = l->sizeHint();
                if (serve.width() > l->width() || l->fontMetrics().height() > l->height())
                    esito.tagliati << descrivi(l, l->text(),
                                               QStringLiteral("needs %1x%2 px, has %3x%4")
                                                   .arg(serve.width())
                                                   .arg(l->fontMetrics().height())
                                                   .arg(l->width())
                                                   .arg(l->height()));
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            QString testo = b->text();
            testo.remove(QLatin1Char('&'));
            if (testo.trimmed().isEmpty())
                continue;
            ++esito.controllati;
            dentroAntenati(b, testo);
            const QFontMetrics fm = b->fontMetrics();
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                if (b->sizeHint().width() > b->width())
                    esito.tagliati << descrivi(b, testo,
                                               QStringLiteral("needs %1 px wide, has %2")
                                                   .arg(b->sizeHint().width())
                                                   .arg(b->width()));
            } else if (pulsantiACapo) {
                const QRect dentro = b->rect().adjusted(2, 1, -2, -1);
                const QRect serve = fm.boundingRect(dentro, Qt::AlignCenter | Qt::TextWordWrap, testo);
                if (serve.width() > dentro.width() || serve.height() > dentro.height())
                    esito.tagliati << descrivi(b, testo,
                                               QStringLiteral("needs %1x%2 px wrapped, has %3x%4")
                                                   .arg(serve.width())
                                                   .arg(serve.height())
                                                   .arg(dentro.width())
                                                   .arg(dentro.height()));
            } else if (fm.horizontalAdvance(testo) >= b->width() || fm.height() > b->height()) {
                esito.tagliati << descrivi(b, testo,
                                           QStringLiteral("needs %1x%2 px, has %3x%4")
                                               .arg(fm.horizontalAdvance(testo))
                                               .arg(fm.height())
                                               .arg(b->width())
                                               .arg(b->height()));
            }
        }
    }
    return esito;
}

// "Fits the screen": the window's frame lies inside the available part of its screen, and each of
// the given controls is shown whole (not scrolled away, not under the edge of a panel). One line
// per fault.
inline QStringList FuoriDalloSchermo(const QWidget* finestra, const QList<const QWidget*>& interi = {}) {
    QStringList fuori;
    const QScreen* schermo = finestra->screen();
    if (!schermo)
        return {QStringLiteral("%1: no screen").arg(finestra->objectName())};
    const QRect disponibile = schermo->availableGeometry();
    const QRect cornice = finestra->frameGeometry();
    if (!disponibile.contains(cornice))
        fuori << QStringLiteral("%1 at %2,%3 %4x%5 leaves the screen's %6,%7 %8x%9")
                     .arg(finestra->objectName())
                     .arg(cornice.x())
                     .arg(cornice.y())
                     .arg(cornice.width())
                     .arg(cornice.height())
                     .arg(disponibile.x())
                     .arg(disponibile.y())
                     .arg(disponibile.width())
                     .arg(disponibile.height());
    // A window squeezed under its least size (a platform that forces a maximised size does so) has
    // its layout cut short; a window manager would keep it at that size, past the screen's edge.
    const QSize minimo = finestra->minimumSize().expandedTo(finestra->minimumSizeHint());
    if (finestra->width() < minimo.width() || finestra->height() < minimo.height())
        fuori << QStringLiteral("%1 is %2x%3, under its least size %4x%5")
                     .arg(finestra->objectName())
                     .arg(finestra->width())
                     .arg(finestra->height())
                     .arg(minimo.width())
                     .arg(minimo.height());
    for (const QWidget* w : interi) {
        const QRect visto = w->visibleRegion().boundingRect();
        if (!w->isVisible() || visto != w->rect())
            fuori << QStringLiteral("%1 shows %2x%3 of its %4x%5")
                         .arg(w->objectName())
                         .arg(w->isVisible() ? visto.width() : 0)
                         .arg(w->isVisible() ? visto.height() : 0)
                         .arg(w->width())
                         .arg(w->height());
    }
    return fuori;
}

} // namespace prova

// Fails the running test with every control that cuts its text; at least `minimo` controls must
// have been looked at, so that an empty window cannot pass.
#define VERIFICA_TESTI_INTERI(finestra, minimo, ...)                                                         \
    do {                                                                                                     \
        const prova::EsitoTesti esito_ = prova::VerificaTestiInteri(finestra, ##__VA_ARGS__);                \
        QVERIFY2(esito_.tagliati.isEmpty(), qPrintable(esito_.tagliati.join(QStringLiteral("\n"))));         \
        QVERIFY2(esito_.controllati >= (minimo),                                                             \
                 qPrintable(QStringLiteral("only %1 texts looked at").arg(esito_.controllati)));             \
    } while (false)
