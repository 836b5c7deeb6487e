#pragma once
// Line-level helpers shared by the subcommands that read and write bank files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace BancaTesto {

// True for the lines whose value is a question or answer text ("QD:", "R1:" to "R5:"): those
// are encoded in the bank and plain in the readable form.
bool RigaDiTesto(QByteArrayView riga);

// Removes the blanks (at most two) that fill the last group of an encoded text.
QByteArray TogliRiempimento(QByteArray testo);

// Describes one character for a message: U+20AC '€'.
QString DescriviCarattere(QStringView testo, qsizetype indice);

// 1-based column (in characters, not UTF-16 units) of an index into a text.
qsizetype Colonna(QStringView testo, qsizetype indice);

} // namespace BancaTesto
