// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/word/ScrittoreXml.h"

#include <QChar>
#include <QIODevice>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace platform::word {

namespace {
// What a device is given at a time.
constexpr qsizetype kBlocco = 64 * 1024;

// The most bytes one code unit can become: "&quot;".
constexpr qsizetype MassimoPerUnita = 6;

// The ASCII characters that go out as they are in text and in attribute values alike.
constexpr std::array<bool, 128> tabellaSemplici() {
    // Zero-initialised, so every code unit below 0x20, tab and line ends included, is false and
    // goes through the switch in ScriviUnita.
    std::array<bool, 128> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[size_t(c)] = c != '<' && c != '>' && c != '&' && c != '"';
    return t;
}
constexpr auto kSemplici = tabellaSemplici();
} // namespace

ScrittoreXml::ScrittoreXml(QIODevice* uscita) : m_uscita(uscita) {}

// A short write sets m_errore, which nothing clears. The length goes back to zero either way, so
// bytes a device refused are not offered again.
void ScrittoreXml::Consegna() {
    if (m_lunghezza > 0 && m_uscita && m_uscita->write(m_buffer.get(), m_lunghezza) != m_lunghezza)
        m_errore = true;
    m_lunghezza = 0;
}

// With a device the buffer is emptied first, so the request usually fits at once. Otherwise it
// grows to the largest of twice its size, what is written plus n, and 64 KiB. Without a device,
// capacity 65536 with 65500 written and n = 600 gives max(131072, 66100, 65536) = 131072.
void ScrittoreXml::Cresci(qsizetype n) {
    if (m_uscita)
        Consegna();
    if (m_capienza - m_lunghezza >= n)
        return;
    const qsizetype capienza = std::max({m_capienza * 2, m_lunghezza + n, kBlocco});
    // Left uninitialised; only the m_lunghezza bytes already written are copied over.
    auto nuovo = std::make_unique_for_overwrite<char[]>(size_t(capienza));
    if (m_lunghezza > 0)
        std::memcpy(nuovo.get(), m_buffer.get(), size_t(m_lunghezza));
    m_buffer = std::move(nuovo);
    m_capienza = capienza;
}

// Room for six bytes per unit is made once, so the loop never checks space. No unit writes more
// than that: a UTF-16 pair takes 12 reserved bytes and writes 4. For "a<b", 18 bytes are reserved
// and "a&lt;b", 6 bytes, is written.
template <typename Unita> qsizetype ScrittoreXml::ScriviUnita(const Unita* p, qsizetype n, Modo modo) {
    char* const inizio = Spazio(n * MassimoPerUnita);
    char* o = inizio;
    const auto entita = [&o](const char* e, size_t lunghezza) {
        std::memcpy(o, e, lunghezza);
        o += lunghezza;
    };
    const Unita* const e = p + n;
    while (p < e) {
        const char32_t c = *p++;
        if (c < 0x80) {
            // In names every ASCII unit is copied unchanged, markup and control characters too.
            if (kSemplici[c] || modo == Modo::Nome) {
                *o++ = char(c);
                continue;
            }
            switch (c) {
            case u'<':
                entita("&lt;", 4);
                break;
            case u'>':
                entita("&gt;", 4);
                break;
            case u'&':
                entita("&amp;", 5);
                break;
            case u'"':
                entita("&quot;", 6);
                break;
            // Tab, line feed and carriage return stay literal in text. In attribute values they
            // become references, because an XML parser turns literal ones there into spaces.
            case u'\t':
                if (modo == Modo::Attributo)
                    entita("&#9;", 4);
                else
                    *o++ = char(c);
                break;
            case u'\n':
                if (modo == Modo::Attributo)
                    entita("&#10;", 5);
                else
                    *o++ = char(c);
                break;
            case u'\r':
                if (modo == Modo::Attributo)
                    entita("&#13;", 5);
                else
                    *o++ = char(c);
                break;
            default:
                if (c >= 0x20)
                    *o++ = char(c);
                break; // other control characters are dropped
            }
            continue;
        }
        // A UTF-8 view's bytes at or above 0x80 already belong to encoded sequences. A Latin-1
        // byte becomes two bytes: 0xE9 gives 0xC3 0xA9.
        if constexpr (std::is_same_v<Unita, char8_t>) {
            *o++ = char(c); // UTF-8 already
        } else if constexpr (std::is_same_v<Unita, uchar>) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            // From UTF-16, U+20AC gives 0xE2 0x82 0xAC.
            if (c < 0x800) {
                *o++ = char(0xC0 | (c >> 6));
                *o++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c)) {
                if (p < e && QChar::isLowSurrogate(*p)) {
                    // The low surrogate is consumed as well: D83D DE00 becomes U+1F600, written F0
                    // 9F 98 80.
                    const char32_t u = QChar::surrogateToUcs4(char16_t(c), *p++);
                    *o++ = char(0xF0 | (u >> 18));
                    *o++ = char(0x80 | ((u >> 12) & 0x3F));
                    *o++ = char(0x80 | ((u >> 6) & 0x3F));
                    *o++ = char(0x80 | (u & 0x3F));
                } // a lone high surrogate is dropped
            } else if (!QChar::isLowSurrogate(c) && c < 0xFFFE) {
                *o++ = char(0xE0 | (c >> 12));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
            } // lone low surrogates, U+FFFE and U+FFFF are dropped
        }
    }
    // Advances by what was written, not by the room reserved.
    m_lunghezza += o - inizio;
    return o - inizio;
}

qsizetype ScrittoreXml::Scrivi(QAnyStringView s, Modo modo) {
    // UTF-8 views are read as char8_t so that ScriviUnita copies their upper bytes unchanged.
    return s.visit([&](auto v) {
        using Vista = decltype(v);
        if constexpr (std::is_same_v<Vista, QStringView>)
            return ScriviUnita(v.utf16(), v.size(), modo);
        else if constexpr (std::is_same_v<Vista, QLatin1StringView>)
            return ScriviUnita(reinterpret_cast<const uchar*>(v.data()), v.size(), modo);
        else
            return ScriviUnita(reinterpret_cast<const char8_t*>(v.data()), v.size(), modo);
    });
}

// The '>' is held back until something other than an attribute comes, so that writeAttribute can
// still add to the tag.
void ScrittoreXml::ChiudiInizio() {
    if (!m_inizioAperto)
        return;
    if (m_vuoto)
        Aggiungi("/>", 2);
    else
        Aggiungi(">", 1);
    m_inizioAperto = false;
    m_vuoto = false;
}

void ScrittoreXml::writeStartDocument() {
    static const char dichiarazione[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    Aggiungi(dichiarazione, qsizetype(sizeof(dichiarazione) - 1));
}

// The encoded name is copied out of the buffer right after writing it, so the end tag reuses those
// bytes and is not encoded again.
void ScrittoreXml::writeStartElement(QAnyStringView nome) {
    ChiudiInizio();
    Aggiungi("<", 1);
    const qsizetype lunghezza = Scrivi(nome, Modo::Nome);
    m_nomi.append(m_buffer.get() + m_lunghezza - lunghezza, size_t(lunghezza));
    m_lunghezzeNomi.push_back(lunghezza);
    m_inizioAperto = true;
}

// The name is not stacked, so no writeEndElement matches it; the next call that writes content or
// a tag closes it with "/>".
void ScrittoreXml::writeEmptyElement(QAnyStringView nome) {
    ChiudiInizio();
    Aggiungi("<", 1);
    Scrivi(nome, Modo::Nome);
    m_inizioAperto = true;
    m_vuoto = true;
}

void ScrittoreXml::writeAttribute(QAnyStringView nome, QAnyStringView valore) {
    // Once the start tag is closed, an attribute is silently ignored.
    if (!m_inizioAperto)
        return;
    Aggiungi(" ", 1);
    Scrivi(nome, Modo::Nome);
    Aggiungi("=\"", 2);
    Scrivi(valore, Modo::Attributo);
    Aggiungi("\"", 1);
}

// A declaration is written as the attribute it is.
void ScrittoreXml::writeNamespace(QAnyStringView uri, QAnyStringView prefisso) {
    writeAttribute(QStringLiteral("xmlns:") + prefisso.toString(), uri);
}

void ScrittoreXml::writeDefaultNamespace(QAnyStringView uri) {
    writeAttribute(u"xmlns", uri);
}

void ScrittoreXml::writeCharacters(QAnyStringView testo) {
    ChiudiInizio();
    Scrivi(testo, Modo::Testo);
}

void ScrittoreXml::writeTextElement(QAnyStringView nome, QAnyStringView testo) {
    writeStartElement(nome);
    writeCharacters(testo);
    writeEndElement();
}

// With no open element this only closes a pending empty element.
void ScrittoreXml::writeEndElement() {
    if (m_lunghezzeNomi.empty()) {
        ChiudiInizio();
        return;
    }
    const qsizetype lunghezza = m_lunghezzeNomi.back();
    m_lunghezzeNomi.pop_back();
    const size_t inizio = m_nomi.size() - size_t(lunghezza);
    // With an empty element still pending, the else branch closes it with "/>" and then writes the
    // end tag.
    if (m_inizioAperto && !m_vuoto) {
        // Nothing went in: the start tag closes itself.
        m_inizioAperto = false;
        Aggiungi("/>", 2);
    } else {
        ChiudiInizio();
        char* o = Spazio(lunghezza + 3);
        o[0] = '<';
        o[1] = '/';
        // The name comes from m_nomi, not from the buffer, so a flush inside Spazio cannot lose
        // it.
        std::memcpy(o + 2, m_nomi.data() + inizio, size_t(lunghezza));
        o[2 + lunghezza] = '>';
        m_lunghezza += lunghezza + 3;
    }
    m_nomi.resize(inizio);
}

// Without a device everything, the final line break included, stays readable through Dati.
void ScrittoreXml::writeEndDocument() {
    while (!m_lunghezzeNomi.empty())
        writeEndElement();
    ChiudiInizio();
    Aggiungi("\n", 1);
    if (m_uscita)
        Consegna();
}

} // namespace platform::word
