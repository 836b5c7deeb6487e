// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QString>
#include <utility>

class QLabel;
class QWidget;

// The pieces every window is built from, placed in twips as the windows were designed: faces,
// labels, coloured buttons. One place, so that the windows look alike and a fix reaches them all.
namespace platform::ui {

// Fills w's face with colour c (a window's background, a panel).
void ColoraSfondo(QWidget* w, const QColor& c);
// A plain child widget with a face of its own, named for tests.
QWidget* Pannello(QWidget* parent, const QString& nome, const QColor& sfondo);

// A face asked for by name; where the family is missing the system's nearest face stands in.
QFont Carattere(const QString& famiglia, double punti, bool grassetto,
                QFont::StyleHint stile = QFont::SansSerif);

// A label on its parent's face, sized to its text. Its text is plain: a "<" in a question or an
// answer is never taken for markup.
QLabel* Etichetta(QWidget* parent, const QString& testo, const QFont& font, const QColor& colore);

// Placing a control in twips of its parent. A negative size leaves the control as it was.
void PosizionaTw(QWidget* w, double left, double top, double width, double height);
void MuoviTw(QWidget* w, double left, double top);
double TopTw(const QWidget* w);
double AltezzaTw(const QWidget* w);

// A control of type T made from the arguments (its parent last), named for tests and placed in
// twips of its parent.
template <class T, class... Argomenti>
T* Controllo(QWidget* parent, const QString& nome, double left, double top, double width, double height,
             Argomenti&&... argomenti) {
    auto* c = new T(std::forward<Argomenti>(argomenti)..., parent);
    c->setObjectName(nome);
    PosizionaTw(c, left, top, width, height);
    return c;
}

// What a screen reader says of a control: its name and what it does.
void Descrivi(QWidget* w, const QString& nome, const QString& descrizione);

// A flat button face in colour faccia (the system style would hide the colour), darker while
// pressed; padding as a style sheet writes it.
void ColoraPulsante(QPushButton* b, const QColor& faccia, const QString& padding = QStringLiteral("2px"));

// A coloured button whose caption wraps onto as many lines as its face needs.
class PulsanteColorato : public QPushButton {
public:
    PulsanteColorato(const QString& testo, const QColor& faccia, QWidget* parent);
    void ImpostaFaccia(const QColor& c);
    QColor Faccia() const { return m_faccia; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_faccia;
};

} // namespace platform::ui
