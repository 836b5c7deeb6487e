// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAnyStringView>
#include <QByteArrayView>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class QIODevice;

// Writes XML as UTF-8 into a buffer of its own: the few calls of QXmlStreamWriter the .docx
// parts need, with the same bytes as a QXmlStreamWriter without auto-formatting writes (an element
// closed with nothing in it as "<x/>", markup characters and '"' as entities, tab and line ends
// in attribute values as character references), but without its per-call encoder and device
// writes. Characters XML cannot carry (control characters but tab and line ends, U+FFFE, U+FFFF,
// lone surrogates) are dropped. Names are written as given.
namespace platform::word {

class ScrittoreXml {
public:
    // Without a device everything stays in memory (Dati). With one, the buffer goes to the device
    // whenever it holds a block (64 KiB: few writes, and a buffer that stays in the cache), and
    // what is left at writeEndDocument.
    explicit ScrittoreXml(QIODevice* uscita = nullptr);

    // The declaration: version 1.0, UTF-8, standalone.
    void writeStartDocument();
    void writeStartElement(QAnyStringView nome);
    void writeEmptyElement(QAnyStringView nome);
    // Of the element just started.
    void writeAttribute(QAnyStringView nome, QAnyStringView valore);
    void writeNamespace(QAnyStringView uri, QAnyStringView prefisso);
    void writeDefaultNamespace(QAnyStringView uri);
    void writeCharacters(QAnyStringView testo);
    void writeTextElement(QAnyStringView nome, QAnyStringView testo);
    void writeEndElement();
    // Closes every open element and ends with a line break.
    void writeEndDocument();
    // Whether the device refused a write.
    bool hasError() const { return m_errore; }

    // What was written and not yet handed to a device; valid until the next call.
    QByteArrayView Dati() const { return {m_buffer.get(), m_lunghezza}; }

private:
    enum class Modo { Nome, Testo, Attributo };
    void ChiudiInizio();
    // Room for n more bytes after what was written: where they go.
    char* Spazio(qsizetype n) {
        if (m_capienza - m_lunghezza < n)
            Cresci(n);
        return m_buffer.get() + m_lunghezza;
    }
    void Cresci(qsizetype n);
    void Aggiungi(const char* s, qsizetype n) {
        std::memcpy(Spazio(n), s, size_t(n));
        m_lunghezza += n;
    }
    void Consegna();
    // Each returns how many bytes it wrote, all after the one place it made room.
    qsizetype Scrivi(QAnyStringView s, Modo modo);
    template <typename Unita> qsizetype ScriviUnita(const Unita* p, qsizetype n, Modo modo);

    QIODevice* m_uscita;
    bool m_errore = false;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capienza = 0;
    qsizetype m_lunghezza = 0;
    std::string m_nomi;                     // the names of the open elements, one after the other
    std::vector<qsizetype> m_lunghezzeNomi; // ... and the length of each
    bool m_inizioAperto = false;            // a start tag still waits for its '>'
    bool m_vuoto = false;                   // ... and it is an empty element
};

} // namespace platform::word
