// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Images of the questions decoded off the user-interface thread: a request returns at once and
// the image (or the reason it cannot be shown) arrives later as a signal on the thread that asked.
// The last images decoded are kept, so that a question shown again shows its image at once.

#include "platform/immagini/LetturaImmagine.h"

#include <QImage>
#include <QObject>
#include <QString>

namespace platform::ui {

class CaricatoreImmagini : public QObject {
    Q_OBJECT
public:
    explicit CaricatoreImmagini(QObject* parent = nullptr);
    ~CaricatoreImmagini() override;

    // Starts reading the file and returns the number of the request; an image already kept is
    // answered at once (before this returns) by Pronta. A newer request makes older ones stale:
    // their answers never arrive.
    quint64 Richiedi(const QString& percorso);
    // Forgets any request still running.
    void Annulla();
    // True while the last request has not been answered.
    bool InCorso() const { return m_inCorso; }

    // Empties the images kept by every loader (tests).
    static void SvuotaMemoria();

Q_SIGNALS:
    // The answer of the last request: an image, or a null one with the reason.
    void Pronta(const QImage& immagine, const QString& errore);

private:
    void Arrivata(quint64 richiesta, const QString& percorso, const platform::immagini::Esito& esito);

    quint64 m_ultima = 0;
    bool m_inCorso = false;
};

} // namespace platform::ui
