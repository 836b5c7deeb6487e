#include "platform/word/ScrittoreXml.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace platform::word {

namespace {
// The most bytes one code unit can become: "&quot;".
constexpr qsizetype MassimoPerUnita = 6;

// The ASCII characters that go out as they are in text and in attribute values alike.
constexpr std::array<bool, 128> tabellaSemplici() {
    std::array<bool, 128> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[size_t(c)] = c != '<' && c != '>' && c != '&' && c != '"';
    return t;
}
constexpr auto kSemplici = tabellaSemplici();
} // namespace

ScrittoreXml::ScrittoreXml(qsizetype capienza) {
    if (capienza > 0)
        Cresci(capienza);
}

void ScrittoreXml::Cresci(qsizetype n) {
    const qsizetype capienza = std::max({m_capienza * 2, m_lunghezza + n, qsizetype(4096)});
    auto nuovo = std::make_unique_for_overwrite<char[]>(size_t(capienza));
    if (m_lunghezza > 0)
        std::memcpy(nuovo.get(), m_buffer.get(), size_t(m_lunghezza));
    m_buffer = std::move(nuovo);
    m_capienza = capienza;
}

template <typename Unita>
void ScrittoreXml::ScriviUnita(const Unita* p, qsizetype n, Modo modo) {
    char* o = Spazio(n * MassimoPerUnita);
    const auto entita = [&o](const char* e, size_t lunghezza) {
        std::memcpy(o, e, lunghezza);
        o += lunghezza;
    };
    const Unita* const e = p + n;
    while (p < e) {
        const char32_t c = *p++;
        if (c < 0x80) {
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
        if constexpr (std::is_same_v<Unita, char8_t>) {
            *o++ = char(c); // UTF-8 already
        } else if constexpr (std::is_same_v<Unita, uchar>) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            if (c < 0x800) {
                *o++ = char(0xC0 | (c >> 6));
                *o++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c)) {
                if (p < e && QChar::isLowSurrogate(*p)) {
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
    m_lunghezza = o - m_buffer.get();
}

void ScrittoreXml::Scrivi(QAnyStringView s, Modo modo) {
    s.visit([&](auto v) {
        using Vista = decltype(v);
        if constexpr (std::is_same_v<Vista, QStringView>)
            ScriviUnita(v.utf16(), v.size(), modo);
        else if constexpr (std::is_same_v<Vista, QLatin1StringView>)
            ScriviUnita(reinterpret_cast<const uchar*>(v.data()), v.size(), modo);
        else
            ScriviUnita(reinterpret_cast<const char8_t*>(v.data()), v.size(), modo);
    });
}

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

void ScrittoreXml::writeStartElement(QAnyStringView nome) {
    ChiudiInizio();
    Aggiungi("<", 1);
    const qsizetype inizio = m_lunghezza;
    Scrivi(nome, Modo::Nome);
    m_aperti.emplace_back(inizio, m_lunghezza - inizio);
    m_inizioAperto = true;
}

void ScrittoreXml::writeEmptyElement(QAnyStringView nome) {
    ChiudiInizio();
    Aggiungi("<", 1);
    Scrivi(nome, Modo::Nome);
    m_inizioAperto = true;
    m_vuoto = true;
}

void ScrittoreXml::writeAttribute(QAnyStringView nome, QAnyStringView valore) {
    if (!m_inizioAperto)
        return;
    Aggiungi(" ", 1);
    Scrivi(nome, Modo::Nome);
    Aggiungi("=\"", 2);
    Scrivi(valore, Modo::Attributo);
    Aggiungi("\"", 1);
}

void ScrittoreXml::writeNamespace(QAnyStringView uri, QAnyStringView prefisso) {
    if (!m_inizioAperto)
        return;
    Aggiungi(" xmlns:", 7);
    Scrivi(prefisso, Modo::Nome);
    Aggiungi("=\"", 2);
    Scrivi(uri, Modo::Attributo);
    Aggiungi("\"", 1);
}

void ScrittoreXml::writeDefaultNamespace(QAnyStringView uri) {
    if (!m_inizioAperto)
        return;
    Aggiungi(" xmlns=\"", 8);
    Scrivi(uri, Modo::Attributo);
    Aggiungi("\"", 1);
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

void ScrittoreXml::writeEndElement() {
    if (m_aperti.empty()) {
        ChiudiInizio();
        return;
    }
    const auto [inizio, lunghezza] = m_aperti.back();
    m_aperti.pop_back();
    if (m_inizioAperto && !m_vuoto) {
        // Nothing went in: the start tag closes itself.
        m_inizioAperto = false;
        Aggiungi("/>", 2);
        return;
    }
    ChiudiInizio();
    char* o = Spazio(lunghezza + 3);
    o[0] = '<';
    o[1] = '/';
    std::memcpy(o + 2, m_buffer.get() + inizio, size_t(lunghezza));
    o[2 + lunghezza] = '>';
    m_lunghezza += lunghezza + 3;
}

void ScrittoreXml::writeEndDocument() {
    while (!m_aperti.empty())
        writeEndElement();
    ChiudiInizio();
    Aggiungi("\n", 1);
}

} // namespace platform::word
