// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of every text file of the programs. A full table: 0x80..0x9F are
// not Latin-1 (0x80 is the euro sign, 0x85 the ellipsis, 0x93/0x94 the curly double quotes).
namespace ModCodepage {

// The Unicode character of one byte. The five bytes 1252 leaves undefined map to U+0081 etc.
char16_t Carattere(unsigned char b);
QString DaCp1252(QByteArrayView bytes);

// The byte of one character, or -1 when Windows-1252 cannot hold it.
int Byte(char16_t c);
// Converts; a character that cannot be held becomes '?' and, when given, *primoErrore gets the
// index of the first such character (else -1). Returns true when every character was held.
bool ACp1252(QStringView text, QByteArray& out, qsizetype* primoErrore = nullptr);
QByteArray ACp1252(QStringView text);

// Describes the character at an index for a message: U+20AC '€' (a surrogate pair counts as one).
QString DescriviCarattere(QStringView testo, qsizetype indice);

} // namespace ModCodepage
