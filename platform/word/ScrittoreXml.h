#pragma once
#include <QAnyStringView>
#include <QByteArrayView>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// Writes XML as UTF-8 straight into a byte array: the few calls of QXmlStreamWriter the .docx
// parts need, with the same bytes as a QXmlStreamWriter without auto-formatting writes (an element
// closed with nothing in it as "<x/>", markup characters and '"' as entities, tab and line ends
// in attribute values as character references), but without its per-call encoder and device.
// Characters XML cannot carry (control characters but tab and line ends, U+FFFE, U+FFFF, lone
// surrogates) are dropped. Names are written as given.
namespace platform::word {

class ScrittoreXml {
public:
    // Room for about this many bytes is made beforehand.
    explicit ScrittoreXml(qsizetype capienza = 0);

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

    // What was written so far; valid until the next call.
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
    void Scrivi(QAnyStringView s, Modo modo);
    template <typename Unita>
    void ScriviUnita(const Unita* p, qsizetype n, Modo modo);

    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capienza = 0;
    qsizetype m_lunghezza = 0;
    std::vector<std::pair<qsizetype, qsizetype>> m_aperti; // where each open element's name was written
    bool m_inizioAperto = false;                            // a start tag still waits for its '>'
    bool m_vuoto = false;                                   // ... and it is an empty element
};

} // namespace platform::word
