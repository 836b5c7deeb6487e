// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmZoomImmagine.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPasso = 1.25;
}

// Closing destroys the dialog, so no pointer to it may be used after it closes.
frmZoomImmagine::frmZoomImmagine(QWidget* parent, const QImage& immagine, const QString& titolo)
    : QDialog(parent), m_immagine(immagine) {
    setObjectName(QStringLiteral("frmZoomImmagine"));
    setWindowTitle(titolo);
    setAttribute(Qt::WA_DeleteOnClose);

    m_vista = new QWidget(this);
    m_vista->setObjectName(QStringLiteral("picVista"));
    m_vista->setMinimumSize(200, 150);
    m_vista->setMouseTracking(false);
    m_vista->setCursor(Qt::OpenHandCursor);
    // The view is a plain widget. This dialog's eventFilter handles its painting, resizing, wheel
    // and mouse events, so it needs no subclass of its own.
    m_vista->installEventFilter(this);

    auto* adatta = new QPushButton(QStringLiteral("Adatta alla finestra"), this);
    adatta->setObjectName(QStringLiteral("cmdAdatta"));
    auto* reale = new QPushButton(QStringLiteral("100 %"), this);
    reale->setObjectName(QStringLiteral("cmdReale"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("cmdChiudi"));
    // No button becomes the default, so Enter presses none of them, and clicking one does not take
    // the focus away from the dialog.
    for (QPushButton* b : {adatta, reale, chiudi}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("lbScala"));
    connect(adatta, &QPushButton::clicked, this, &frmZoomImmagine::Adatta);
    connect(reale, &QPushButton::clicked, this, &frmZoomImmagine::Reale);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto* barra = new QHBoxLayout;
    barra->addWidget(adatta);
    barra->addWidget(reale);
    barra->addWidget(m_stato, 1);
    barra->addWidget(new QLabel(QStringLiteral("Rotella o + / - per lo zoom, trascinare per spostare, "
                                               "Esc per chiudere"),
                                this));
    barra->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_vista, 1);
    layout->addLayout(barra);

    // Large enough for most images at 100 %, never larger than the screen.
    QSize misura = m_immagine.size().grownBy(QMargins(20, 20, 20, 60));
    // Example: an 800 x 600 image asks for 840 x 680. On a 1920 x 1040 available area the cap is
    // 1728 x 936, so that size stays. With no parent the primary screen is used.
    if (const QScreen* schermo = parent ? parent->screen() : QGuiApplication::primaryScreen())
        misura = misura.boundedTo(schermo->availableGeometry().size() * 9 / 10);
    // Even a tiny image gets a window of at least 480 x 360.
    resize(misura.expandedTo(QSize(480, 360)));
    // The label starts at 100 %. Because m_adatta starts true, the view's first Resize event fits
    // the image.
    AggiornaStato();
}

void frmZoomImmagine::Adatta() {
    // The flag is set before the early return, so a view with no size yet is fitted at its next
    // resize.
    m_adatta = true;
    if (m_immagine.isNull() || m_vista->width() <= 0 || m_vista->height() <= 0)
        return;
    // The smaller ratio fits both sides. Example: a 1200 x 400 image in a 600 x 400 view gets
    // min(0.5, 1.0) = 0.5 and origin (0, 100). The clamp gives a 10 x 10 image scale 16, not 40.
    m_scala = std::min(double(m_vista->width()) / m_immagine.width(),
                       double(m_vista->height()) / m_immagine.height());
    m_scala = std::clamp(m_scala, ScalaMinima, ScalaMassima);
    m_origine = QPointF((m_vista->width() - m_immagine.width() * m_scala) / 2,
                        (m_vista->height() - m_immagine.height() * m_scala) / 2);
    AggiornaStato();
}

void frmZoomImmagine::Reale() {
    const QPointF centro(m_vista->width() / 2.0, m_vista->height() / 2.0);
    // Factor 1 / m_scala brings the scale to 1 around the view's centre and, through Ingrandisci,
    // stops fitting.
    Ingrandisci(1.0 / m_scala, centro);
}

void frmZoomImmagine::Ingrandisci(double fattore, QPointF fisso) {
    const double nuova = std::clamp(m_scala * fattore, ScalaMinima, ScalaMassima);
    // The point of the image under `fisso` stays there.
    const QPointF inImmagine = (fisso - m_origine) / m_scala;
    m_scala = nuova;
    m_origine = fisso - inImmagine * m_scala;
    m_adatta = false;
    // Limita may still move that point when the image would leave the view or is smaller than it.
    Limita();
    AggiornaStato();
}

void frmZoomImmagine::Limita() {
    // An image smaller than the view stays centred; a larger one cannot be dragged out of it.
    const double w = m_immagine.width() * m_scala, h = m_immagine.height() * m_scala;
    const double vw = m_vista->width(), vh = m_vista->height();
    // Example: an image 1000 wide in a 600 wide view keeps its x between -400 and 0, so no
    // background shows at either side.
    m_origine.setX(w <= vw ? (vw - w) / 2 : std::clamp(m_origine.x(), vw - w, 0.0));
    m_origine.setY(h <= vh ? (vh - h) / 2 : std::clamp(m_origine.y(), vh - h, 0.0));
}

void frmZoomImmagine::AggiornaStato() {
    // The scale is rounded to a whole percent, so 0.333 shows as 33 %.
    m_stato->setText(QStringLiteral("%1 %").arg(int(std::lround(m_scala * 100))));
    m_vista->update();
}

void frmZoomImmagine::keyPressEvent(QKeyEvent* e) {
    const QPointF centro(m_vista->width() / 2.0, m_vista->height() / 2.0);
    // Keyboard zoom is always around the centre of the view. 0 and F fit the image; 1 shows it at
    // 100 %.
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        Ingrandisci(kPasso, centro);
        return;
    case Qt::Key_Minus:
        Ingrandisci(1 / kPasso, centro);
        return;
    case Qt::Key_0:
    case Qt::Key_F:
        Adatta();
        return;
    case Qt::Key_1:
        Reale();
        return;
    default:
        QDialog::keyPressEvent(e); // Esc closes
    }
}

bool frmZoomImmagine::eventFilter(QObject* obj, QEvent* e) {
    if (obj != m_vista)
        return QDialog::eventFilter(obj, e);
    switch (e->type()) {
    case QEvent::Paint: {
        QPainter p(m_vista);
        p.fillRect(m_vista->rect(), QColor(48, 48, 48));
        if (!m_immagine.isNull()) {
            // Smoothing is used only when shrinking, so enlarged pixels stay sharp.
            p.setRenderHint(QPainter::SmoothPixmapTransform, m_scala < 1.0);
            p.drawImage(QRectF(m_origine, QSizeF(m_immagine.size()) * m_scala), m_immagine);
        }
        // Returning true keeps the widget's own paint from running over this one.
        return true;
    }
    case QEvent::Resize:
        if (m_adatta)
            Adatta();
        else
            Limita();
        // Returning false lets the widget still handle its own resize.
        return false;
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(e);
        // One notch is 120 units, so -120 gives the factor 0.8 and a touchpad's half notch gives a
        // fractional step. The point under the pointer stays still.
        const int passi = w->angleDelta().y();
        if (passi != 0)
            Ingrandisci(std::pow(kPasso, passi / 120.0), w->position());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Only the left button drags, but every press is consumed.
        if (m->button() == Qt::LeftButton) {
            m_trascina = true;
            m_trascinaDa = m->position();
            m_vista->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m_trascina) {
            // The image moves by the change since the last move, then is clamped.
            m_origine += m->position() - m_trascinaDa;
            m_trascinaDa = m->position();
            Limita();
            m_vista->update();
        }
        return true;
    }
    // Releasing any button ends the drag.
    case QEvent::MouseButtonRelease:
        m_trascina = false;
        m_vista->setCursor(Qt::OpenHandCursor);
        return true;
    default:
        return false;
    }
}
