// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/word/MisuraTesto.h"

#include <QStringList>
#include <algorithm>

namespace platform::word {

namespace {

using metriche::Larghezze;

// Picks one of eight width tables by face class and cut. The face name is matched as a lower-case
// substring, so "Liberation Sans" or "Calibri Light" count as sans-serif, and every other name, an
// empty one included, falls to the serif tables.
const Larghezze& Tabella(const QString& font, bool grassetto, bool corsivo) {
    static const QStringList sans{QStringLiteral("arial"),   QStringLiteral("helvetica"),
                                  QStringLiteral("sans"),    QStringLiteral("tahoma"),
                                  QStringLiteral("verdana"), QStringLiteral("calibri")};
    const QString nome = font.toLower();
    const bool senzaGrazie =
        std::any_of(sans.begin(), sans.end(), [&](const QString& s) { return nome.contains(s); });
    if (senzaGrazie)
        return grassetto ? (corsivo ? metriche::kSansGrassettoCorsivo : metriche::kSansGrassetto)
                         : (corsivo ? metriche::kSansCorsivo : metriche::kSans);
    return grassetto ? (corsivo ? metriche::kSerifGrassettoCorsivo : metriche::kSerifGrassetto)
                     : (corsivo ? metriche::kSerifCorsivo : metriche::kSerif);
}

// The Windows-1252 byte of a character, -1 when the code page has none.
int Byte(char16_t c) {
    // ASCII and the range 0xA0–0xFF keep their own value as the byte, so only characters outside
    // these need the table below.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    static constexpr char16_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // A match at index i is byte 0x80 + i. The zero slots never match, because a zero character
    // has already returned above.
    for (int i = 0; i < 32; ++i)
        if (k80[i] == c)
            return 0x80 + i;
    return -1;
}

bool FineRiga(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

bool Spazio(QChar c) {
    return c == u' ' || c == u'\t' || FineRiga(c);
}

} // namespace

MisuraTesto::MisuraTesto(const QString& font, double punti, bool grassetto, bool corsivo)
    : m_larghezze(&Tabella(font, grassetto, corsivo)), m_punti(punti) {}

unsigned MisuraTesto::Millesimi(QChar c) const {
    // Characters outside Windows-1252 (or control characters) count as an average letter.
    const int b = Byte(c.unicode());
    // The tables begin at the space, so byte b is entry b − 0x20: 'A' (0x41) reads entry 0x21. A
    // result of -1 and control bytes below 0x20 both fall to the width of 'n'.
    return b >= 0x20 && b <= 0xFF ? (*m_larghezze)[size_t(b - 0x20)] : (*m_larghezze)[u'n' - 0x20];
}

double MisuraTesto::Larghezza(QStringView testo) const {
    quint64 millesimi = 0;
    for (QChar c : testo)
        millesimi += Millesimi(c);
    // Integer thousandths are summed first and scaled once, so nothing is rounded per character:
    // 1500 thousandths at 12 points give 18 points.
    return double(millesimi) * m_punti / 1000.0;
}

MisuraTesto::Estremi MisuraTesto::Misure(QStringView testo) const {
    // Widths add up in thousandths of the em; the largest sum gives the largest width.
    quint64 parola = 0, riga = 0, parolaMassima = 0, rigaMassima = 0;
    for (QChar c : testo) {
        if (FineRiga(c)) {
            rigaMassima = std::max(rigaMassima, riga);
            parolaMassima = std::max(parolaMassima, parola);
            riga = parola = 0;
            continue;
        }
        // A space or tab widens the line but closes the word. For "ab cd", the word width is the
        // wider of "ab" and "cd", and the line width covers all five characters.
        const unsigned w = Millesimi(c);
        riga += w;
        if (Spazio(c)) {
            parolaMassima = std::max(parolaMassima, parola);
            parola = 0;
        } else {
            parola += w;
        }
    }
    // The last line and word have no line end after them, so they are folded in here; empty text
    // gives {0, 0}.
    rigaMassima = std::max(rigaMassima, riga);
    parolaMassima = std::max(parolaMassima, parola);
    return {double(parolaMassima) * m_punti / 1000.0, double(rigaMassima) * m_punti / 1000.0};
}

} // namespace platform::word
