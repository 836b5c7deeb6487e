// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the images of the questions, which come from outside: every reading has a limit on the
// memory the decoder may take, and an image whose header announces more is refused before any
// pixel is allocated. Safe to call from any thread (it makes QImages, never QPixmaps).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform::immagini {

// What the decoder may allocate for one image, in MiB (QImageReader::setAllocationLimit).
inline constexpr int LimiteAllocazioneMiB = 256;
// The longest side an image may announce.
inline constexpr int LatoMassimo = 20000;

struct Esito {
    QImage immagine; // null when the image could not be read
    QString errore;  // why, in Italian, when it could not
    QSize originale; // the size the file announces (also when refused)
};

// Reads the image file. With a size given, the image is decoded no larger than needed to fill
// it without distortion (a large JPEG or an SVG is decoded straight at that size).
Esito Leggi(const QString& percorso, QSize almassimo = QSize());
// The same from bytes already read (a format is told by the bytes, not by a name).
Esito LeggiDati(const QByteArray& dati, QSize almassimo = QSize());

} // namespace platform::immagini
