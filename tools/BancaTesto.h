// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line-level helpers shared by the subcommands that read and write bank files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace BancaTesto {

// Calls leggi with each line of the file (without its line end) and its 1-based number. False,
// once it has written why to stderr, when the file cannot be opened or read to its end.
bool LeggiRighe(const QString& file, const std::function<void(QByteArrayView riga, qint64 numero)>& leggi);

// True for the lines whose value is a question, answer or explanation text ("QD:", "R1:" to "R5:",
// "CM:"): those are encoded in the bank and plain in the readable form.
bool RigaDiTesto(QByteArrayView riga);

// Removes the blanks (at most two) that fill the last group of an encoded text.
QByteArray TogliRiempimento(QByteArray testo);

// One line of the readable form (UTF-8, texts plain) as a line of the bank (Windows-1252, texts
// encoded). False, with the reason, when the line is no UTF-8 or holds a character Windows-1252
// cannot hold.
bool RigaInBanca(QByteArrayView riga, QByteArray& uscita, QString& motivo);

// One line of the bank as a line of the readable form. False, with the reason, when a decoded text
// holds a line break. *canonico (when given) tells whether encoding the result gives the line
// back byte for byte.
bool RigaInLeggibile(QByteArrayView riga, QByteArray& uscita, QString& motivo, bool* canonico = nullptr);

// What is wrong with an encoded text that the decoder would silently read some other way (symbol
// outside the alphabet, group above 24 bits, incomplete final group); empty when nothing is.
QString ControllaCodifica(QByteArrayView testo);

// 1-based column (in characters, not UTF-16 units) of an index into a text.
qsizetype Colonna(QStringView testo, qsizetype indice);

} // namespace BancaTesto
