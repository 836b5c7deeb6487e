// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image of a question in the test window, between the question and its answers: scaled to
// fit without distortion, decoded off the user-interface thread (the question shows at once, the
// image when it is ready), a clear placeholder when it cannot be read. A click opens the zoom.

#include <QImage>
#include <QString>
#include <QWidget>

namespace platform::ui {
class CaricatoreImmagini;
}

class cImmagineQuesito : public QWidget {
    Q_OBJECT
public:
    explicit cImmagineQuesito(QWidget* parent = nullptr);

    // Shows the image of this file (an empty name: no image, and the widget hides). nome is what
    // the placeholder names when the file cannot be read.
    void Mostra(const QString& percorso, const QString& nome);
    bool HaImmagine() const { return !m_percorso.isEmpty(); }

    // What is shown, for the zoom window and for tests.
    const QImage& Immagine() const { return m_immagine; }
    bool InCaricamento() const;
    QString Segnaposto() const { return m_segnaposto; }
    // Where the image is drawn inside the widget (empty while there is none).
    QRect RettangoloImmagine() const;

Q_SIGNALS:
    void Aperta();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Arrivata(const QImage& immagine, const QString& errore);

    platform::ui::CaricatoreImmagini* m_caricatore;
    QString m_percorso;
    QString m_nome;
    QImage m_immagine;
    QString m_segnaposto;
};
