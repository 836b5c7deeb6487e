// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Controlli.h"

#include "platform/ui/Geometria.h"

#include <QLabel>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform::ui {

// The palette is copied, changed and set back. Without auto-fill a plain child widget would not
// paint its Window colour at all.
void ColoraSfondo(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QWidget* Pannello(QWidget* parent, const QString& nome, const QColor& sfondo) {
    auto* w = new QWidget(parent);
    w->setObjectName(nome);
    // The panel is left unplaced: its caller gives it a position and size.
    ColoraSfondo(w, sfondo);
    return w;
}

QFont Carattere(const QString& famiglia, double punti, bool grassetto, QFont::StyleHint stile) {
    QFont f(famiglia);
    // The style hint guides which face is chosen when the family is missing.
    f.setStyleHint(stile);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

QLabel* Etichetta(QWidget* parent, const QString& testo, const QFont& font, const QColor& colore) {
    auto* l = new QLabel(testo, parent);
    // The font and colour are set before adjustSize, so the label is sized to the text as it will
    // be drawn.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colore);
    l->setPalette(p);
    // With no fill of its own, the label shows its parent's face behind the text.
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    l->adjustSize();
    return l;
}

void PosizionaTw(QWidget* w, double left, double top, double width, double height) {
    // Either size below zero leaves the control untouched, position included: PosizionaTw(w, 0, 0,
    // -1, 300) does nothing.
    if (width < 0 || height < 0)
        return;
    w->setGeometry(geo::TwipsRect(left, top, width, height));
}

// Only the position changes; the size stays as it was.
void MuoviTw(QWidget* w, double left, double top) {
    w->move(geo::TwipsToPxX(left), geo::TwipsToPxY(top));
}

// The result is measured from the top of the parent, like the values PosizionaTw takes.
double TopTw(const QWidget* w) {
    return geo::PxToTwipsY(w->y());
}

double AltezzaTw(const QWidget* w) {
    return geo::PxToTwipsY(w->height());
}

void Descrivi(QWidget* w, const QString& nome, const QString& descrizione) {
    w->setAccessibleName(nome);
    w->setAccessibleDescription(descrizione);
}

void ColoraPulsante(QPushButton* b, const QColor& faccia, const QString& padding) {
    // The three arguments fill %1, %2 and %3 in order: the face, the face darkened by factor 115
    // for the pressed state, and the padding.
    b->setStyleSheet(
        // The focus mark is a navy ring two pixels wide, each pixel at least 3:1 against what it
        // covers (the grey border, the face), so that it is seen at once.
        QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #808080;"
                       " padding: %3; }"
                       "QPushButton:pressed { background-color: %2; }"
                       "QPushButton:focus { border: 2px solid #000080; }"
                       "QPushButton:disabled { color: #808080; }")
            .arg(faccia.name(), faccia.darker(115).name(), padding));
}

PulsanteColorato::PulsanteColorato(const QString& testo, const QColor& faccia, QWidget* parent)
    : QPushButton(testo, parent) {
    // The colour is kept in m_faccia so that Faccia() returns what the style sheet was given.
    ImpostaFaccia(faccia);
}

void PulsanteColorato::ImpostaFaccia(const QColor& c) {
    m_faccia = c;
    ColoraPulsante(this, c);
}

void PulsanteColorato::paintEvent(QPaintEvent*) {
    // The face as the style draws it, then the caption wrapped to the face's width.
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The caption is removed from the option so that the style draws only the face. The caption is
    // then drawn wrapped, inset 2 pixels at the sides and 1 at top and bottom.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    // These are the same black and #808080 the style sheet uses for enabled and disabled captions.
    p.setPen(isEnabled() ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    p.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace platform::ui
