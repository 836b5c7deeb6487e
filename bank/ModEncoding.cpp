// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModEncoding.h"

#include "bank/ModCodepage.h"

#include <array>
#include <string_view>

namespace ModEncoding {

namespace {
// What each byte counts for in an encoded text: its value as a symbol, letter case ignored; 0 for
// a byte outside the alphabet; -1 for the dash, which counts for nothing.
constexpr std::array<signed char, 256> tabellaSimboli() {
    std::array<signed char, 256> t{};
    for (int p = 0; p < 32; ++p) {
        const unsigned char c = static_cast<unsigned char>(Alfabeto[p]);
        t[c] = static_cast<signed char>(p);
        if (c >= 'A' && c <= 'Z')
            t[c + ('a' - 'A')] = static_cast<signed char>(p);
    }
    t['-'] = -1;
    return t;
}
constexpr auto kSimboli = tabellaSimboli();

// Applied in this order; "&lt;" comes before "&amp;", so "&amp;lt;" shows as "&lt;".
constexpr Sostituzione kEntita[] = {
    {u"&alpha;", u"alfa"},
    {u"&beta;", u"beta"},
    {u"&gamma;", u"gamma"},
    {u"&delta;", u"delta"},
    {u"&sect;", u"\u00A7"},
    {u"&plusmn;", u"\u00B1"},
    {u"&deg;", u"\u00B0"},
    {u"&middot;", u"\u00B7"},
    {u"&sup1;", u"\u00B9"},
    {u"&sup2;", u"\u00B2"},
    {u"&sup3;", u"\u00B3"},
    {u"&gt;", u">"},
    {u"&lt;", u"<"},
    {u"&le;", u"<="},
    {u"&ge;", u">="},
    {u"&ne;", u"<>"},
    {u"&infin;", u"[infinito]"},
    {u"&amp;", u"&"},
    {u"&pound;", u"\u00A3"},
    {u"&pi;", u"PI"},
    {u"&euro;", u"\u20AC"},
    {u"&#36;", u"$"},
    {u"&#64;", u"@"},
    {u"&rarr;", u"-->"},
    {u"&lambda;", u"[lambda]"},
    {u"&xi;", u"[xi]"},
    {u"&psi;", u"[psi]"},
};
} // namespace

std::span<const Sostituzione> Entita() {
    return kEntita;
}

QByteArray DecodeBytes(QByteArrayView encoded) {
    QByteArray out(encoded.size() / 5 * 3, Qt::Uninitialized);
    char* o = out.data();
    // Five symbols give three bytes; p5 of a correct text is below 16, larger values keep their
    // low byte.
    const auto gruppo = [&o](int a, int b, int c, int d, int e) {
        const quint32 g =
            quint32(a) | quint32(b) << 5 | quint32(c) << 10 | quint32(d) << 15 | quint32(e) << 20;
        *o++ = char((g >> 16) & 0xFF);
        *o++ = char((g >> 8) & 0xFF);
        *o++ = char(g & 0xFF);
    };
    const auto* s = reinterpret_cast<const unsigned char*>(encoded.data());
    const auto* const fine = s + encoded.size();
    int p[5];
    int n = 0;
    while (s < fine) {
        // The usual group: five symbols in a row, no dash among them.
        if (n == 0 && fine - s >= 5) {
            const int a = kSimboli[s[0]], b = kSimboli[s[1]], c = kSimboli[s[2]], d = kSimboli[s[3]],
                      e = kSimboli[s[4]];
            if ((a | b | c | d | e) >= 0) {
                gruppo(a, b, c, d, e);
                s += 5;
                continue;
            }
        }
        const int v = kSimboli[*s++];
        if (v < 0)
            continue; // a dash
        p[n++] = v;
        if (n == 5) {
            gruppo(p[0], p[1], p[2], p[3], p[4]);
            n = 0;
        }
    }
    // Dashes took no room: the groups are fewer than the bytes allowed for.
    out.truncate(o - out.constData());
    return out;
}

QString DecodeText(QByteArrayView encoded) {
    return ModCodepage::DaCp1252(DecodeBytes(encoded));
}

QByteArray EncodeBytes(QByteArrayView plain) {
    QByteArray testo = plain.toByteArray();
    while (testo.size() % 3 != 0)
        testo.append(' ');
    QByteArray out;
    out.reserve(testo.size() / 3 * 5);
    for (qsizetype i = 0; i < testo.size(); i += 3) {
        const quint32 g = quint32(quint8(testo[i])) << 16 | quint32(quint8(testo[i + 1])) << 8 |
                          quint32(quint8(testo[i + 2]));
        for (int k = 0; k < 5; ++k)
            out.append(Alfabeto[(g >> (5 * k)) & 31]);
    }
    return out;
}

namespace {

// The rendering as a chain of whole-text replacements, each ignoring letter case the way QString
// does. Kept for the rare text where that differs from comparing ASCII letters alone.
QString VisualTextSostituzioni(const QString& decoded, bool lowerCase) {
    QString t = decoded;
    if (t.contains(u'<')) {
        t.replace(QStringLiteral("<u>"), QStringLiteral("<<"), Qt::CaseInsensitive);
        t.replace(QStringLiteral("</u>"), QStringLiteral(">>"), Qt::CaseInsensitive);
    }
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    t.replace(QChar(0x2026), QLatin1String("..."));
    if (t.contains(u'<'))
        t.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    if (t.contains(u'&')) {
        for (const Sostituzione& s : kEntita) {
            const QString da = QString::fromUtf16(s.da);
            t.replace(da, QString::fromUtf16(s.a), Qt::CaseInsensitive);
        }
    }
    t.replace(QChar(0x201C), QChar(u'"'));
    t.replace(QChar(0x201D), QChar(u'"'));
    if (lowerCase && t.size() > 1)
        t = t.left(1) + t.mid(1).toLower();
    return t;
}

// Whether, letter case ignored, a character other than an ASCII one could stand for an ASCII
// letter: the long s, the Kelvin sign, the dotted and dotless i and their kind, and surrogate
// pairs, which the string search folds as whole characters. No Windows-1252 character does.
bool PiegaSuAscii(QStringView t) {
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u < 0x100)
            continue; // Latin-1 letters fold among themselves
        if (c.isSurrogate() || QChar::toCaseFolded(u) < 0x80 || QChar::toLower(u) < 0x80 ||
            QChar::toUpper(u) < 0x80)
            return true;
    }
    return false;
}

constexpr char16_t MinuscolaAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Whether t holds the pattern (ASCII, in lower case) at position i, letter case ignored.
bool Presente(QStringView t, qsizetype i, std::u16string_view modello) {
    if (t.size() - i < qsizetype(modello.size()))
        return false;
    for (size_t k = 0; k < modello.size(); ++k)
        if (MinuscolaAscii(t[i + qsizetype(k)].unicode()) != modello[k])
            return false;
    return true;
}

// t.replace(da, a, Qt::CaseInsensitive) for a pattern in lower case that starts with a symbol:
// every occurrence, left to right, none overlapping, none looked for again in what replaced it.
void Sostituisci(QString& t, std::u16string_view da, std::u16string_view a) {
    qsizetype i = t.indexOf(QChar(da.front()));
    while (i >= 0 && !Presente(t, i, da))
        i = t.indexOf(QChar(da.front()), i + 1);
    if (i < 0)
        return;
    QString out;
    out.reserve(t.size());
    qsizetype copiato = 0;
    while (i >= 0) {
        out.append(QStringView(t).sliced(copiato, i - copiato));
        out.append(QStringView(a.data(), qsizetype(a.size())));
        copiato = i + qsizetype(da.size());
        i = t.indexOf(QChar(da.front()), copiato);
        while (i >= 0 && !Presente(t, i, da))
            i = t.indexOf(QChar(da.front()), i + 1);
    }
    out.append(QStringView(t).sliced(copiato));
    t = std::move(out);
}

// The entity of kEntita at position i, from the given index on; -1 for none.
int EntitaIn(QStringView t, qsizetype i, size_t dalla, size_t salta) {
    for (size_t k = dalla; k < std::size(kEntita); ++k)
        if (Presente(t, i, std::u16string_view(kEntita[k].da).substr(salta)))
            return int(k);
    return -1;
}

constexpr int IndiceEntita(std::u16string_view da) {
    for (size_t k = 0; k < std::size(kEntita); ++k)
        if (std::u16string_view(kEntita[k].da) == da)
            return int(k);
    return -1;
}
constexpr int kAmp = IndiceEntita(u"&amp;");
static_assert(kAmp >= 0);

// Every entity replaced in one pass, with the result of replacing them one after the other in
// the order of kEntita: the "&" that "&amp;" leaves can start an entity replaced later ("&amp;pi;"
// shows as "PI"), not one replaced before ("&amp;lt;" shows as "&lt;"). No other replacement
// text holds a character of an entity.
void SostituisciEntita(QString& t) {
    qsizetype i = t.indexOf(u'&');
    if (i < 0)
        return;
    QString out;
    out.reserve(t.size() + 8);
    qsizetype copiato = 0;
    for (; i >= 0; i = t.indexOf(u'&', i)) {
        int k = EntitaIn(t, i, 0, 0);
        if (k < 0) {
            ++i;
            continue;
        }
        out.append(QStringView(t).sliced(copiato, i - copiato));
        qsizetype fine = i + qsizetype(std::char_traits<char16_t>::length(kEntita[k].da));
        if (k == kAmp) {
            const int dopo = EntitaIn(t, fine, size_t(kAmp) + 1, 1);
            if (dopo >= 0) {
                k = dopo;
                fine += qsizetype(std::char_traits<char16_t>::length(kEntita[k].da)) - 1;
            }
        }
        out.append(QStringView(kEntita[k].a));
        copiato = i = fine;
    }
    out.append(QStringView(t).sliced(copiato));
    t = std::move(out);
}

// Every run of blanks shortened to one.
void UnSoloSpazio(QString& t) {
    const qsizetype n = t.size();
    const QChar* s = t.constData();
    qsizetype i = 0;
    while (i + 1 < n && !(s[i] == u' ' && s[i + 1] == u' '))
        ++i;
    if (i + 1 >= n)
        return;
    QChar* d = t.data();
    qsizetype o = i + 1;
    for (qsizetype j = i + 2; j < n; ++j)
        if (d[j] != u' ' || d[o - 1] != u' ')
            d[o++] = d[j];
    t.truncate(o);
}

// The ellipsis as three dots and curly double quotes as straight ones. None of them, nor a dot or
// a straight quote, is part of a pattern replaced before or after, so they go in one pass, last.
void Tipografia(QString& t) {
    const auto sostituito = [](char16_t c) { return c == 0x2026 || c == 0x201C || c == 0x201D; };
    const qsizetype n = t.size();
    const QChar* s = t.constData();
    qsizetype i = 0;
    while (i < n && !sostituito(s[i].unicode()))
        ++i;
    if (i == n)
        return;
    // The quotes keep the length: in place. Each ellipsis grows the text by two.
    qsizetype puntini = 0;
    QChar* d = t.data();
    for (qsizetype j = i; j < n; ++j) {
        if (d[j].unicode() == 0x2026)
            ++puntini;
        else if (sostituito(d[j].unicode()))
            d[j] = u'"';
    }
    if (puntini == 0)
        return;
    QString out;
    out.reserve(n + 2 * puntini);
    qsizetype copiato = 0;
    for (qsizetype j = i; j < n; ++j) {
        if (d[j].unicode() != 0x2026)
            continue;
        out.append(QStringView(t).sliced(copiato, j - copiato));
        out.append(QLatin1String("..."));
        copiato = j + 1;
    }
    out.append(QStringView(t).sliced(copiato));
    t = std::move(out);
}

} // namespace

QString VisualText(QString decoded, bool lowerCase) {
    const bool marcatura = decoded.contains(u'<');
    const bool entita = decoded.contains(u'&');
    if ((marcatura || entita) && PiegaSuAscii(decoded))
        return VisualTextSostituzioni(decoded, lowerCase);
    // A text just decoded is changed in place.
    QString t = std::move(decoded);
    if (marcatura) {
        Sostituisci(t, u"<u>", u"<<");
        Sostituisci(t, u"</u>", u">>");
    }
    UnSoloSpazio(t);
    if (marcatura)
        Sostituisci(t, u"<br>", u"\r\n");
    if (entita)
        SostituisciEntita(t);
    Tipografia(t);
    if (lowerCase && t.size() > 1)
        t = t.left(1) + t.mid(1).toLower();
    return t;
}

QString SenzaSpaziEsterni(QString s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ')
        ++a;
    while (b > a && s.at(b - 1) == u' ')
        --b;
    // In place: a text just rendered is trimmed without a copy.
    s.truncate(b);
    s.remove(0, a);
    return s;
}

} // namespace ModEncoding
