// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

// The encoded form of question and answer texts: groups of five symbols of a private 32-symbol
// alphabet, each group carrying three Windows-1252 characters; "-" may stand anywhere.
namespace ModEncoding {

// The code alphabet: symbol at position p stands for the 5-bit value p.
inline constexpr char Alfabeto[] = "K7Q2XWM9RT4BZ3HVN8CJ5DLP6FGSY0AE";
static_assert(sizeof(Alfabeto) == 33, "the alphabet has 32 symbols");

// Decodes to the plain Windows-1252 bytes, padding blanks included.
QByteArray DecodeBytes(QByteArrayView encoded);
// Decodes and converts to text.
QString DecodeText(QByteArrayView encoded);

// Encodes plain Windows-1252 bytes, padding with blanks to whole groups of three.
QByteArray EncodeBytes(QByteArrayView plain);

// One entity of the display rendering and the text it shows as.
struct Sostituzione {
    const char16_t* da;
    const char16_t* a;
};
// The entities in the order the rendering replaces them (letter case ignored).
std::span<const Sostituzione> Entita();

// The display rendering: underline marks, blanks, ellipsis, line breaks, entities, curly quotes
// and, when lowerCase, lower case after the first character. Not trimmed.
QString VisualText(QString decoded, bool lowerCase);
// A rendered text without the blanks at its two ends, as a question or an answer is shown.
QString SenzaSpaziEsterni(QString s);

} // namespace ModEncoding
