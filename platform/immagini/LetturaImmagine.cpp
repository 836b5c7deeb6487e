// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/immagini/LetturaImmagine.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace platform::immagini {

namespace {

Esito Decodifica(QImageReader& lettore, QSize almassimo) {
    Esito esito;
    // The limit and the automatic orientation are set before canRead, size and read, so they apply
    // to every step of the decoding.
    lettore.setAllocationLimit(LimiteAllocazioneMiB);
    lettore.setAutoTransform(true);
    if (!lettore.canRead()) {
        esito.errore = QStringLiteral("formato dell'immagine non riconosciuto");
        return esito;
    }
    // The header first: a size beyond the limits is refused before anything is decoded.
    const QSize dichiarata = lettore.size();
    esito.originale = dichiarata;
    // A header that tells no size skips these checks. Only the allocation limit then guards the
    // decoding.
    if (dichiarata.isValid()) {
        // The size is counted at 4 bytes a pixel, in 64 bits so large sides cannot overflow. For
        // example, 10000 x 8000 is 320,000,000 bytes, above the 268,435,456 of 256 MiB. It is
        // refused even though both sides are under LatoMassimo.
        const qint64 byte = qint64(dichiarata.width()) * dichiarata.height() * 4;
        if (dichiarata.width() > LatoMassimo || dichiarata.height() > LatoMassimo ||
            byte > qint64(LimiteAllocazioneMiB) * 1024 * 1024) {
            esito.errore = QStringLiteral("immagine troppo grande (%1 x %2 pixel)")
                               .arg(dichiarata.width())
                               .arg(dichiarata.height());
            return esito;
        }
        // The image is only ever shrunk, and only by handlers that can decode at a smaller size;
        // others decode at full size. The expandedTo(1,1) keeps a thin image from getting a zero
        // side: 4000 x 10 into 100 x 100 gives 100 x 0, raised to 100 x 1.
        if (almassimo.isValid() && !almassimo.isEmpty() &&
            (dichiarata.width() > almassimo.width() || dichiarata.height() > almassimo.height()) &&
            lettore.supportsOption(QImageIOHandler::ScaledSize))
            lettore.setScaledSize(dichiarata.scaled(almassimo, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    // A reader may also succeed with no pixel at all (an SVG of height 0): that is no image either.
    const bool letta = lettore.read(&esito.immagine);
    if (!letta || esito.immagine.isNull()) {
        // A failed read may leave a partial image behind, so it is cleared and the caller always
        // gets a null image with the reason.
        esito.immagine = QImage();
        esito.errore = letta ? QStringLiteral("immagine vuota: nessun pixel da mostrare")
                             : QStringLiteral("immagine non leggibile: %1").arg(lettore.errorString());
        return esito;
    }
    // This happens only when the header gave no size, in which case no scaled size was set. The
    // decoded size is then the image's real one.
    if (!esito.originale.isValid())
        esito.originale = esito.immagine.size();
    return esito;
}

} // namespace

Esito Leggi(const QString& percorso, QSize almassimo) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        Esito esito;
        esito.errore = QStringLiteral("impossibile aprire l'immagine: %1").arg(f.errorString());
        return esito;
    }
    QImageReader lettore(&f);
    // The format is told by the file's bytes, not by its suffix.
    lettore.setDecideFormatFromContent(true);
    return Decodifica(lettore, almassimo);
}

Esito LeggiDati(const QByteArray& dati, QSize almassimo) {
    QBuffer buffer;
    // The buffer lives until Decodifica has returned, which is all the reader needs.
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    lettore.setDecideFormatFromContent(true);
    return Decodifica(lettore, almassimo);
}

} // namespace platform::immagini
