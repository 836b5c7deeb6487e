// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TestoAdattato.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace platform::ui {

namespace {

// Every round of shrinking takes a quarter point off the font.
constexpr double kPasso = 0.25;

QFont Rimpicciolito(QFont f) {
    f.setPointSizeF(f.pointSizeF() - kPasso);
    return f;
}

// A button's '&' marks its shortcut letter and is not drawn, so it is left out of the measure; a
// widget that is neither a label nor a button gives "", so only its extras count.
QString Testo(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return QString(b->text()).remove(QLatin1Char('&'));
    return {};
}

// The width the control needs for its text in the given font: for check and option boxes the
// indicator and its spacing come on top of the text.
int Necessaria(const QWidget* w, const QFont& f) {
    const QString testo = Testo(w);
    const int larghezzaTesto = QFontMetrics(f).horizontalAdvance(testo);
    // The indicator's width is what the size hint adds beyond the text in the current font: a hint
    // of 120 with a 100 pixel text leaves 20, and a text of 90 in the smaller font then needs 110.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return w->sizeHint().width() - w->fontMetrics().horizontalAdvance(testo) + larghezzaTesto;
    // A push button needs the style's button margin, plus its frame on both sides, around the
    // text.
    if (qobject_cast<const QPushButton*>(w))
        return larghezzaTesto + w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
               2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    return larghezzaTesto;
}

} // namespace

void AdattaAlRiquadro(QLabel* l, double puntiMinimi) {
    QFont f = l->font();
    // A font set in pixels reports a point size of -1 and is left as it is.
    if (f.pointSizeF() <= 0)
        return;
    const int margini = 2 * l->margin() + l->contentsMargins().left() + l->contentsMargins().right();
    const int larghezza = l->width() - margini;
    const int altezza =
        l->height() - 2 * l->margin() - l->contentsMargins().top() - l->contentsMargins().bottom();
    // The text is wrapped at the room's width inside a rectangle tall enough never to clip it, so
    // the result is the height the text needs.
    const auto serve = [&](const QFont& font) {
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, larghezza, 1000000), Qt::TextWordWrap | int(l->alignment()), l->text())
            .height();
    };
    // The step below the minimum is never taken: from 8 pt with a minimum of 7 the font goes no
    // lower than 7, even if the text still overflows.
    while (f.pointSizeF() - kPasso >= puntiMinimi && serve(f) > altezza)
        f = Rimpicciolito(f);
    // The font is set only when it changed, so a label that already fits keeps its own font.
    if (f != l->font())
        l->setFont(f);
}

void AdattaLarghezza(QWidget* w, int larghezza, double puntiMinimi) {
    QFont f = w->font();
    // A pixel-sized font is not shrunk, but a label is still sized to its text below.
    if (f.pointSizeF() > 0) {
        while (f.pointSizeF() - kPasso >= puntiMinimi && Necessaria(w, f) > larghezza)
            f = Rimpicciolito(f);
        if (f != w->font())
            w->setFont(f);
    }
    if (auto* l = qobject_cast<QLabel*>(w))
        l->adjustSize();
}

QString AccorciaTenendoCoda(const QString& testo, const QFont& font, double larghezza) {
    const QFontMetricsF fm(font);
    // A text that fits is returned untouched, without any search for its bracket.
    if (fm.horizontalAdvance(testo) <= larghezza)
        return testo;
    // The bracket at the end, with the blank before it.
    qsizetype inizioCoda = testo.size();
    // The tail exists only when the text ends with ')' and its last '(' is not the first
    // character; "(3)" alone is shortened at its end like a plain text.
    if (testo.endsWith(QLatin1Char(')'))) {
        const qsizetype aperta = testo.lastIndexOf(QLatin1Char('('));
        if (aperta > 0)
            inizioCoda = testo[aperta - 1] == QLatin1Char(' ') ? aperta - 1 : aperta;
    }
    const QString coda = testo.mid(inizioCoda);
    const QString puntini(QChar(0x2026));
    QString nome = testo.left(inizioCoda);
    for (;;) {
        // Never half of a surrogate pair, nor a blank, just before the ellipsis.
        nome.chop(nome.size() >= 2 && nome.back().isLowSurrogate() ? 2 : 1);
        while (!nome.isEmpty() && nome.back().isSpace())
            nome.chop(1);
        const QString accorciato = nome + puntini + coda;
        // An empty name ends the loop even when "…" and the tail are still too wide, so the loop
        // always stops.
        if (nome.isEmpty() || fm.horizontalAdvance(accorciato) <= larghezza)
            return accorciato;
    }
}

} // namespace platform::ui
