// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModCodepage.h"

#include <array>

namespace ModCodepage {

namespace {
// 0x80..0x9F; the five bytes Windows-1252 leaves undefined map to the C1 control of the same value,
// as Windows itself converts them, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kAlto = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// The character of every byte.
constexpr std::array<char16_t, 256> tabellaCaratteri() {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = b >= 0x80 && b <= 0x9F ? kAlto[size_t(b - 0x80)] : char16_t(b);
    return t;
}
constexpr auto kCaratteri = tabellaCaratteri();
} // namespace

char16_t Carattere(unsigned char b) {
    return kCaratteri[b];
}

QString DaCp1252(QByteArrayView bytes) {
    // One UTF-16 unit per byte, so the uninitialized buffer is filled whole by the loop; empty
    // input gives an empty string.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = kCaratteri[s[i]];
    return out;
}

// Reverse of Carattere: ASCII and 0xA0..0xFF are their own byte; anything else is searched among
// the 32 entries of kAlto, so U+0081 returns 0x81 and an unmapped character, such as a lone
// surrogate, returns -1.
int Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] == c)
            return 0x80 + i;
    return -1;
}

bool ACp1252(QStringView text, QByteArray& out, qsizetype* primoErrore) {
    // Each UTF-16 unit becomes exactly one byte, so a surrogate pair turns into two '?'.
    out.resize(text.size());
    char* d = out.data();
    qsizetype errore = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = Byte(text[i].unicode());
        if (b < 0) {
            // Only the first failing index is kept; later failures still become '?'.
            if (errore < 0)
                errore = i;
            d[i] = '?';
        } else {
            d[i] = char(b);
        }
    }
    if (primoErrore)
        *primoErrore = errore;
    return errore < 0;
}

QByteArray ACp1252(QStringView text) {
    QByteArray out;
    // Unconvertible characters become '?' and the success flag is dropped.
    ACp1252(text, out);
    return out;
}

QString DescriviCarattere(QStringView testo, qsizetype indice) {
    char32_t codice = testo[indice].unicode();
    qsizetype lunghezza = 1;
    // A high surrogate followed by a low one is read as one code point spanning two units; a lone
    // surrogate is described by its own value.
    if (testo[indice].isHighSurrogate() && indice + 1 < testo.size() && testo[indice + 1].isLowSurrogate()) {
        codice = QChar::surrogateToUcs4(testo[indice], testo[indice + 1]);
        lunghezza = 2;
    }
    // Upper-case hex padded to four digits: 0x41 gives "0041", 0x20AC gives "20AC"; above U+FFFF
    // five or six digits stay.
    const QString esadecimale = QString::number(quint32(codice), 16).toUpper().rightJustified(4, u'0');
    if (QChar::isPrint(codice))
        return QStringLiteral("U+%1 '%2'").arg(esadecimale, testo.sliced(indice, lunghezza).toString());
    return QStringLiteral("U+%1").arg(esadecimale);
}

} // namespace ModCodepage
