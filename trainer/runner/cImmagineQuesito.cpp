// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/cImmagineQuesito.h"

#include "platform/ui/CaricatoreImmagini.h"

#include <QMouseEvent>
#include <QPainter>

// The loader is a child of the widget and hands each decoded image to Arrivata through Pronta; the
// widget starts hidden.
cImmagineQuesito::cImmagineQuesito(QWidget* parent)
    : QWidget(parent), m_caricatore(new platform::ui::CaricatoreImmagini(this)) {
    setObjectName(QStringLiteral("picImmagine"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Fare clic o premere I per ingrandire l'immagine"));
    connect(m_caricatore, &platform::ui::CaricatoreImmagini::Pronta, this, &cImmagineQuesito::Arrivata);
    hide();
}

void cImmagineQuesito::Mostra(const QString& percorso, const QString& nome) {
    m_percorso = percorso;
    m_nome = nome;
    // The previous image and placeholder are dropped first, so a new question never shows the last
    // question's picture while its own loads.
    m_immagine = QImage();
    m_segnaposto.clear();
    if (percorso.isEmpty() && nome.isEmpty()) {
        m_caricatore->Annulla();
        hide();
        return;
    }
    // With only a name, m_percorso takes the name so that HaImmagine stays true, and the
    // placeholder is made at once through Arrivata with a fixed reason; any pending load is
    // cancelled first.
    if (percorso.isEmpty()) {
        // A name that may not be opened: the question still shows, with the placeholder.
        m_caricatore->Annulla();
        m_percorso = nome;
        Arrivata(QImage(), QStringLiteral("nome del file non ammesso"));
    } else {
        m_segnaposto = QStringLiteral("Caricamento dell'immagine...");
        m_caricatore->Richiedi(percorso);
    }
    update();
}

bool cImmagineQuesito::InCaricamento() const {
    return m_caricatore->InCorso();
}

// A null image means failure: the placeholder names the file and the loader's reason, and the same
// text becomes the accessible name.
void cImmagineQuesito::Arrivata(const QImage& immagine, const QString& errore) {
    m_immagine = immagine;
    m_segnaposto = immagine.isNull() ? QStringLiteral("Immagine non disponibile: %1 (%2)").arg(m_nome, errore)
                                     : QString();
    setAccessibleName(immagine.isNull() ? m_segnaposto
                                        : QStringLiteral("Immagine del quesito: %1").arg(m_nome));
    update();
}

// Scaled down only, keeping the aspect ratio, then centred: an 800×600 image in a 400×400 widget
// becomes 400×300 at y = 50.
QRect cImmagineQuesito::RettangoloImmagine() const {
    if (m_immagine.isNull())
        return QRect();
    QSize misura = m_immagine.size();
    // Never larger than the image itself: a small image stays sharp.
    if (misura.width() > width() || misura.height() > height())
        misura = misura.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - misura.width()) / 2, (height() - misura.height()) / 2), misura);
}

void cImmagineQuesito::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_immagine.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(RettangoloImmagine(), m_immagine);
        return;
    }
    // With no image (loading or failed), a dark blue box with a dashed border and the placeholder
    // text, word-wrapped.
    p.fillRect(rect(), QColor(0, 0, 96));
    p.setPen(QPen(QColor(192, 192, 255), 1, Qt::DashLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, m_segnaposto);
}

void cImmagineQuesito::mouseReleaseEvent(QMouseEvent* e) {
    // The release must still be inside the widget, so dragging off before letting go opens
    // nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT Aperta();
}
