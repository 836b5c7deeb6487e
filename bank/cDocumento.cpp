// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cDocumento.h"

#include "bank/ModCodepage.h"
#include "bank/ModFileTesto.h"
#include "bank/ModNumeri.h"
#include "bank/cRecordBase.h"
#include "platform/core/DataFolders.h"
#include "platform/core/Memory.h"
#include "platform/core/SafeFile.h"
#include "platform/core/cErrore.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

bool numero(QByteArrayView s, qint32& out) {
    return ModNumeri::LeggiIntero32(s, out) == 0;
}

enum class Tag { Nessuno, AM, NR, QI, QD, R };

Tag tagDi(QByteArrayView riga, int& slot) {
    if (riga.size() < 3 || riga[2] != ':')
        return Tag::Nessuno;
    const char a = riga[0], b = riga[1];
    if (a == 'A' && b == 'M')
        return Tag::AM;
    if (a == 'N' && b == 'R')
        return Tag::NR;
    if (a == 'Q' && b == 'I')
        return Tag::QI;
    if (a == 'Q' && b == 'D')
        return Tag::QD;
    if (a == 'R' && b >= '1' && b <= '5') {
        slot = b - '0';
        return Tag::R;
    }
    return Tag::Nessuno;
}

} // namespace

cDocumento::cDocumento() {
    m_quesiti.NumRisposte = m_numRisposte;
}

void cDocumento::SetNumRisposte(qint32 n) {
    m_numRisposte = n;
    m_quesiti.NumRisposte = n;
}

void cDocumento::Clear() {
    m_inParte = false;
    m_luoghi.clear();
    m_argomenti.Clear();
    m_quesiti.Clear();
    SetNumRisposte(4);
}

namespace {

// The questions of one reading of a bank file, side by side in blocks that never move. Every
// question of the document shares the ownership of the whole, which goes at once, without a
// release per question, when the last question goes.
class cBlocchiQuesiti {
public:
    explicit cBlocchiQuesiti(qsizetype capienza) : m_capienza(std::max<qsizetype>(capienza, 16)) {}
    ~cBlocchiQuesiti() {
        for (Blocco& b : m_blocchi)
            for (qsizetype i = 0; i < b.usati; ++i)
                b.Quesiti()[i].~cQuesito();
    }
    cBlocchiQuesiti(const cBlocchiQuesiti&) = delete;
    cBlocchiQuesiti& operator=(const cBlocchiQuesiti&) = delete;

    cQuesito& Nuovo() {
        if (m_blocchi.empty() || m_blocchi.back().usati == m_capienza) {
            // Only reserved: the part of a block that no question uses is never touched.
            // Filled from the first huge page boundary inside it: the bytes before are never touched.
            const size_t byte = size_t(m_capienza) * sizeof(cQuesito);
            std::unique_ptr<std::byte, Libera> memoria(
                static_cast<std::byte*>(std::malloc(byte + platform::HugePageSize)));
            if (!memoria)
                throw std::bad_alloc();
            auto* inizio =
                reinterpret_cast<cQuesito*>(platform::HugePageStart(reinterpret_cast<char*>(memoria.get())));
            platform::PreferHugePages(inizio, byte);
            m_blocchi.push_back(Blocco{std::move(memoria), inizio, 0});
        }
        Blocco& b = m_blocchi.back();
        cQuesito* q = new (b.Quesiti() + b.usati) cQuesito();
        ++b.usati;
        return *q;
    }

    // The reading is over: the part of the last block that no question uses goes back to the
    // system. A block is backed by huge pages where it can be, so the last page touched can hold
    // up to 2 MiB that no question needs.
    void Chiudi() {
        if (m_blocchi.empty())
            return;
        Blocco& b = m_blocchi.back();
        platform::GiveBackPages(b.Quesiti() + b.usati, size_t(m_capienza - b.usati) * sizeof(cQuesito));
    }

private:
    struct Libera {
        void operator()(std::byte* p) const { std::free(p); }
    };
    struct Blocco {
        std::unique_ptr<std::byte, Libera> memoria;
        cQuesito* inizio;
        qsizetype usati;
        cQuesito* Quesiti() { return inizio; }
    };
    qsizetype m_capienza;
    std::vector<Blocco> m_blocchi;
};

// Reads a file a piece at a time and hands its lines over as soon as they are whole: each piece
// is walked while it is still in the processor's cache. Either the whole file stays, in one
// buffer whose lines can be written over in place and shared (the byte after the last line is a
// 0, as after any QByteArray's data), or only a window of it, which a line handed over leaves at
// the next call: a reading that keeps little of the file then holds little memory, and touches
// none it has not used before.
class cLettoreBuffer {
public:
    enum class Modo { Intero, Finestra };

    cLettoreBuffer(QIODevice& f, Modo modo) : m_f(f), m_finestra(modo == Modo::Finestra) {
        const qint64 atteso = f.isSequential() ? -1 : f.size();
        if (m_finestra) {
            m_buffer = QByteArray(Finestra, Qt::Uninitialized);
        } else if (atteso <= 0 || atteso >= std::numeric_limits<qsizetype>::max()) {
            m_buffer = f.readAll();
            m_letti = m_buffer.size();
            m_fine = true;
        } else {
            // The file goes in from the first huge page boundary of the buffer on; the bytes
            // before it are never touched.
            m_buffer = QByteArray(qsizetype(atteso) + qsizetype(platform::HugePageSize), Qt::Uninitialized);
            const qsizetype davanti = platform::HugePageStart(m_buffer.data()) - m_buffer.data();
            m_buffer.resize(davanti + qsizetype(atteso));
            platform::PreferHugePages(m_buffer.data() + davanti, size_t(atteso));
            m_letti = m_pos = m_cercato = davanti;
        }
        m_dati = m_buffer.data();
        m_stimaFile = std::max<qint64>(atteso, m_letti);
        m_base = -m_pos;
    }

    // Where the last line handed over starts in the file.
    qint64 InizioRiga() const { return m_base + m_inizioRiga; }

    // The whole file's buffer (while it is read whole).
    QByteArray& Buffer() { return m_buffer; }
    // The size of the file as it was opened (0 when unknown).
    qint64 StimaFile() const { return m_stimaFile; }

    // The next line without its LF (a CR before it stays); false after the last line. A file
    // that does not end with a line end ends with its last line all the same. The byte after the
    // line may be written over.
    bool Prossima(char*& inizio, qsizetype& lunghezza) {
        for (;;) {
            if (auto* nl =
                    static_cast<char*>(std::memchr(m_dati + m_cercato, '\n', size_t(m_letti - m_cercato)))) {
                inizio = m_dati + m_pos;
                lunghezza = nl - inizio;
                m_inizioRiga = m_pos;
                m_pos = m_cercato = nl - m_dati + 1;
                return true;
            }
            m_cercato = m_letti;
            if (!m_fine) {
                m_finestra ? LeggiFinestra() : Leggi();
                continue;
            }
            if (m_pos >= m_letti)
                return false;
            inizio = m_dati + m_pos;
            lunghezza = m_letti - m_pos;
            m_inizioRiga = m_pos;
            m_pos = m_cercato = m_letti;
            // The window keeps a byte beyond its data for this end.
            m_dati[m_letti] = '\0';
            return true;
        }
    }

private:
    static constexpr qint64 Pezzo = qint64(1) << 20;
    static constexpr qsizetype Finestra = qsizetype(1) << 18;

    void Leggi() {
        const qsizetype previsti = m_buffer.size();
        if (m_letti < previsti) {
            const qint64 n = m_f.read(m_dati + m_letti, std::min<qint64>(Pezzo, previsti - m_letti));
            if (n > 0) {
                m_letti += qsizetype(n);
                return;
            }
            // The file became shorter while it was read: it ends here. Writing in place never
            // copies the buffer, which the texts taken so far share.
            m_dati[m_letti] = '\0';
        } else {
            // The file became longer while it was read: the rest joins the buffer (a copy of it,
            // so the texts taken so far keep the one they share).
            const QByteArray resto = m_f.readAll();
            if (!resto.isEmpty()) {
                m_buffer.append(resto);
                m_dati = m_buffer.data();
                m_letti = m_buffer.size();
            }
        }
        m_fine = true;
    }

    // The part not handed over yet goes to the front of the window, which grows only for a line
    // longer than itself; then the window is filled from the file as far as it goes (one byte
    // stays free for the 0 after a last line without a line end).
    void LeggiFinestra() {
        if (m_pos > 0) {
            m_base += m_pos;
            std::memmove(m_dati, m_dati + m_pos, size_t(m_letti - m_pos));
            m_letti -= m_pos;
            m_cercato -= m_pos;
            m_pos = 0;
        }
        if (m_buffer.size() - m_letti < Finestra / 2) {
            m_buffer.resize(m_buffer.size() * 2);
            m_dati = m_buffer.data();
        }
        const qint64 n = m_f.read(m_dati + m_letti, m_buffer.size() - 1 - m_letti);
        if (n > 0)
            m_letti += qsizetype(n);
        else
            m_fine = true;
    }

    QIODevice& m_f;
    const bool m_finestra;
    QByteArray m_buffer;
    char* m_dati = nullptr;
    qsizetype m_letti = 0;   // bytes of the file in the buffer
    qsizetype m_pos = 0;     // start of the next line
    qsizetype m_cercato = 0; // no line end before this place after m_pos
    bool m_fine = false;
    qint64 m_stimaFile = 0;
    qint64 m_base = 0;          // place in the file of the buffer's first byte
    qsizetype m_inizioRiga = 0; // start of the last line handed over
};

// The texts of the file as QByteArrays of their own that share the file's buffer: one reference
// more to the buffer each, no copy. The buffer lives as long as any text taken from it, whoever
// holds that text, and a text that is changed gets a copy of its own first, as any shared
// QByteArray does. The byte after a text must be a 0, as after the data of any QByteArray.
// The references are taken many at once (one atomic operation for thousands of texts instead of
// one each): the buffer always holds at least as many as its texts, and those not handed out go
// back when the reading ends, also through an exception.
class cTestiCondivisi {
public:
    cTestiCondivisi() = default;
    cTestiCondivisi(const cTestiCondivisi&) = delete;
    cTestiCondivisi& operator=(const cTestiCondivisi&) = delete;
    ~cTestiCondivisi() { Restituisci(); }

    QByteArray Testo(QByteArray& buffer, const char* inizio, qsizetype lunghezza) {
        if (lunghezza == 0)
            return QByteArray();
        QTypedArrayData<char>* d = buffer.data_ptr().d_ptr();
        if (d != m_d || m_liberi == 0) [[unlikely]] {
            // A buffer that grew while it was read is a new one: its texts take their own.
            Restituisci();
            d->ref_.fetchAndAddRelaxed(Blocco);
            m_d = d;
            m_dati = buffer.data_ptr().data();
            m_liberi = Blocco;
        }
        --m_liberi;
        return QByteArray(QByteArray::DataPointer(d, const_cast<char*>(inizio), lunghezza));
    }

private:
    static constexpr int Blocco = 4096;

    void Restituisci() {
        if (!m_d || m_liberi == 0)
            return;
        // All but one go at once (the buffer cannot end there: this one is still held); the last
        // goes as any QByteArray's, which frees the buffer if nothing else holds it.
        m_d->ref_.fetchAndSubRelaxed(m_liberi - 1);
        QByteArray ultimo(QByteArray::DataPointer(m_d, m_dati, 0));
        m_liberi = 0;
    }

    QTypedArrayData<char>* m_d = nullptr;
    char* m_dati = nullptr;
    int m_liberi = 0;
};

// Copies of the texts a reading keeps when it does not keep the file: side by side in blocks of
// their own, each ended by a 0, shared by the texts as the file's buffer would be.
class cCopieTesti {
public:
    QByteArray Copia(const char* inizio, qsizetype lunghezza) {
        if (lunghezza == 0)
            return QByteArray();
        if (m_liberi < lunghezza + 1) {
            // Each block as large as all before it, up to a limit: few blocks for many texts,
            // little room left unused for few. Backed by huge pages where it can be, as the
            // file's buffer.
            const qsizetype misura =
                std::max(std::clamp(m_totale, BloccoMinimo, BloccoMassimo), lunghezza + 1);
            m_blocco = QByteArray(misura + qsizetype(platform::HugePageSize), Qt::Uninitialized);
            // Written through this pointer only: the block is shared as soon as a text is taken.
            // Filled from its first huge page boundary on, as the file's buffer.
            m_scrivi = platform::HugePageStart(m_blocco.data());
            m_liberi = m_blocco.data() + m_blocco.size() - m_scrivi;
            platform::PreferHugePages(m_scrivi, size_t(m_liberi));
            m_totale += misura;
        }
        std::memcpy(m_scrivi, inizio, size_t(lunghezza));
        m_scrivi[lunghezza] = '\0';
        QByteArray t = m_testi.Testo(m_blocco, m_scrivi, lunghezza);
        m_scrivi += lunghezza + 1;
        m_liberi -= lunghezza + 1;
        return t;
    }

private:
    static constexpr qsizetype BloccoMinimo = qsizetype(2) << 20;
    static constexpr qsizetype BloccoMassimo = qsizetype(1) << 24;
    QByteArray m_blocco;
    qsizetype m_totale = 0;
    char* m_scrivi = nullptr;
    qsizetype m_liberi = 0;
    cTestiCondivisi m_testi; // last: its references go back while the block is still held
};

// The comma-separated fields of a "QI:" value, at most four.
int Campi(QByteArrayView valore, QByteArrayView (&campi)[4]) {
    int n = 0;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i <= valore.size() && n < 4; ++i) {
        if (i == valore.size() || valore[i] == ',') {
            campi[n++] = valore.sliced(inizio, i - inizio);
            inizio = i + 1;
        }
    }
    return n;
}

} // namespace

void cDocumento::LoadFromText(const QString& path, const Osservatore& osservatore) {
    Leggi(path, osservatore, nullptr);
}

void cDocumento::LoadFromText(const QString& path, const Parte& parte) {
    if (parte.tuttiIQuesiti && parte.testi && parte.risposte)
        Leggi(path, {}, nullptr);
    else
        Leggi(path, {}, &parte);
}

// One reading of a bank file: the line scanner hands each line to the handler of its tag, which
// adds what the line says to the document. A new tag needs a value of Tag, its recognition in
// tagDi and a handler here.
class cDocumento::Lettura {
public:
    Lettura(cDocumento& doc, const Parte* parte, const Osservatore& osservatore, cLettoreBuffer& lettore,
            std::vector<qint32> codici, std::vector<std::pair<qint64, qint32>> codiceDelPezzo)
        : m_doc(doc), m_parte(parte), m_osservatore(osservatore), m_lettore(lettore),
          m_codici(std::move(codici)), m_codiceDelPezzo(std::move(codiceDelPezzo)),
          m_testiQuesiti(!parte || parte->testi), m_risposte(!parte || parte->risposte),
          m_allePosizioni(parte && parte->luoghiDa),
          m_tieniLuoghi(parte && parte->luoghi && !parte->luoghiDa) {
        m_prossimoCodice = m_codici.cbegin();
        m_codiceAvviato = m_codiceDelPezzo.cbegin();
        // Room for questions of a few hundred bytes each; more blocks follow when needed.
        const qsizetype nelFile = std::min<qint64>(lettore.StimaFile() / 300, 1'000'000) + 64;
        if (m_tieniLuoghi)
            doc.m_luoghi.reserve(size_t(nelFile));
        qsizetype stima = nelFile;
        if (parte && !parte->tuttiIQuesiti)
            stima = std::min<qsizetype>(stima, qsizetype(m_codici.size()) + 1);
        m_blocchi = std::make_shared<cBlocchiQuesiti>(stima);
        doc.m_quesiti.Reserve(stima);
    }

    // One line without its line end (a CR before the LF is still there); the byte after it may be
    // written over.
    void Riga(char* inizio, qsizetype lung) {
        if (lung > 0 && inizio[lung - 1] == '\r')
            --lung;
        ++m_n;
        m_inizio = inizio;
        m_lung = lung;
        const QByteArrayView riga(inizio, lung);
        int slot = 0;
        const Tag tag = tagDi(riga, slot);
        const QByteArrayView valore = riga.size() > 3 ? riga.sliced(3) : QByteArrayView();
        switch (tag) {
        case Tag::AM:
            Argomento(valore);
            break;
        case Tag::NR:
            NumeroRisposte(valore);
            break;
        case Tag::QI:
            Intestazione(valore);
            break;
        case Tag::QD:
            Domanda();
            break;
        case Tag::R:
            Risposta(slot);
            break;
        case Tag::Nessuno:
            Sconosciuta(riga);
            break;
        }
    }

    // The reading is over.
    void Fine() { m_blocchi->Chiudi(); }

private:
    void Avvisa(const char* motivo) const {
        if (m_osservatore)
            m_osservatore(m_n, QString::fromUtf8(motivo));
    }

    // The value of the current line as a text: sharing the buffer, ended by a 0 written in place
    // of its line end, or copied.
    QByteArray Testo() {
        if (m_parte)
            return m_copie.Copia(m_inizio + 3, m_lung - 3);
        m_inizio[m_lung] = '\0';
        return m_testi.Testo(m_lettore.Buffer(), m_inizio + 3, m_lung - 3);
    }

    void Argomento(QByteArrayView valore) {
        // A reading at known places has the topics of the earlier reading already.
        if (!m_allePosizioni)
            m_doc.m_argomenti.Add(ModCodepage::DaCp1252(valore));
    }

    void NumeroRisposte(QByteArrayView valore) {
        qint32 v;
        if (numero(valore, v))
            m_doc.SetNumRisposte(v);
        else
            Avvisa("valore di \"NR:\" non numerico");
    }

    // Whether the question that starts on the current line is kept, and with which code.
    bool Tenuto() {
        if (m_allePosizioni) {
            // Only a "QI:" line where a piece starts opens a question, with the code of that piece.
            const qint64 qui = m_lettore.InizioRiga();
            while (m_codiceAvviato != m_codiceDelPezzo.cend() && m_codiceAvviato->first < qui)
                ++m_codiceAvviato;
            if (m_codiceAvviato == m_codiceDelPezzo.cend() || m_codiceAvviato->first != qui)
                return false;
            m_contatore = m_codiceAvviato->second;
        } else if (m_parte && !m_parte->tuttiIQuesiti) {
            while (m_prossimoCodice != m_codici.cend() && *m_prossimoCodice < m_contatore)
                ++m_prossimoCodice; // codes no question has
            if (m_prossimoCodice == m_codici.cend() || *m_prossimoCodice != m_contatore)
                return false;
            ++m_prossimoCodice;
        }
        return true;
    }

    void Intestazione(QByteArrayView valore) {
        // Codes count the questions from 1: no two of one reading are the same.
        ++m_contatore;
        if (m_tieniLuoghi)
            m_doc.m_luoghi.push_back(m_lettore.InizioRiga());
        if (!Tenuto()) {
            m_corrente = nullptr;
            m_tralasciato = true;
            return;
        }
        m_tralasciato = false;
        cQuesito& q = m_blocchi->Nuovo();
        q.Codice = m_contatore;
        m_doc.m_quesiti.AggiungiNuovo(cQuesitoPtr(m_blocchi, &q));
        m_corrente = &q;
        // Each field stands alone: a bad one keeps its previous value (0, or no topic).
        QByteArrayView campi[4];
        const int quanti = Campi(valore, campi);
        qint32 v;
        if (quanti > 0 && numero(campi[0], v))
            q.IDGazzetta = v;
        else
            Avvisa("\"QI:\": numero di gazzetta mancante o non numerico");
        if (quanti > 1 && numero(campi[1], v)) {
            if (cArgomentoPtr a = m_doc.m_argomenti.SafeItem(v))
                q.Argomento = std::move(a);
            else
                Avvisa("\"QI:\": argomento non ancora dichiarato");
        } else {
            Avvisa("\"QI:\": argomento mancante o non numerico");
        }
        if (quanti > 2 && numero(campi[2], v))
            q.Difficolta = v;
        else
            Avvisa("\"QI:\": difficoltà mancante o non numerica");
        if (quanti > 3 && numero(campi[3], v)) {
            q.RispostaCorretta = v;
            if (v < 1 || v > m_doc.m_numRisposte)
                Avvisa("\"QI:\": risposta corretta fuori intervallo");
        } else {
            Avvisa("\"QI:\": risposta corretta mancante o non numerica");
        }
    }

    void Domanda() {
        if (m_corrente) {
            if (m_testiQuesiti)
                m_corrente->Descrizione = Testo();
        } else if (!m_tralasciato) {
            Avvisa("testo prima del primo \"QI:\"");
        }
    }

    void Risposta(int slot) {
        if (m_corrente) {
            if (m_risposte)
                m_corrente->m_risposte[size_t(slot - 1)] = Testo();
        } else if (!m_tralasciato) {
            Avvisa("risposta prima del primo \"QI:\"");
        }
    }

    void Sconosciuta(QByteArrayView riga) const {
        if (!riga.trimmed().isEmpty())
            Avvisa("etichetta sconosciuta");
    }

    cDocumento& m_doc;
    const Parte* const m_parte;
    const Osservatore& m_osservatore;
    cLettoreBuffer& m_lettore;
    // The codes kept, in order (a reading of some questions).
    const std::vector<qint32> m_codici;
    std::vector<qint32>::const_iterator m_prossimoCodice;
    // Where each piece of a reading at known places starts, and the code of its question.
    const std::vector<std::pair<qint64, qint32>> m_codiceDelPezzo;
    std::vector<std::pair<qint64, qint32>>::const_iterator m_codiceAvviato;
    const bool m_testiQuesiti, m_risposte, m_allePosizioni, m_tieniLuoghi;
    std::shared_ptr<cBlocchiQuesiti> m_blocchi;
    cTestiCondivisi m_testi;
    cCopieTesti m_copie;

    qint32 m_contatore = 0;
    cQuesito* m_corrente = nullptr;
    bool m_tralasciato = false; // the lines of a question left out are passed over
    qint64 m_n = 0;             // number of the current line
    char* m_inizio = nullptr;   // the current line
    qsizetype m_lung = 0;
};

void cDocumento::Leggi(const QString& path, const Osservatore& osservatore, const Parte* parte) {
    // The codes kept, in order: the reading numbers its questions upwards.
    std::vector<qint32> codici;
    if (parte && !parte->tuttiIQuesiti) {
        codici = parte->codici;
        std::sort(codici.begin(), codici.end());
        codici.erase(std::unique(codici.begin(), codici.end()), codici.end());
    }
    // The places and topics of the earlier reading (this document's own are cleared below: taken
    // first). The topics are those of the earlier reading: a topic line may stand anywhere in the
    // file, also between questions that are not read again.
    std::vector<qint64> propri;
    if (parte && parte->luoghiDa == this)
        propri = std::move(m_luoghi);
    QStringList argomentiDa;
    if (parte && parte->luoghiDa)
        for (const cArgomentoPtr& a : parte->luoghiDa->m_argomenti)
            argomentiDa.append(a->Descrizione);
    const std::vector<qint64>& luoghi =
        parte && parte->luoghiDa && parte->luoghiDa != this ? parte->luoghiDa->m_luoghi : propri;

    Clear();
    m_inParte = parte != nullptr;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;

    // Reading at known places: the lines before the first question, then each question kept,
    // from where it started to where the next one started, one after the other in memory.
    QByteArray pezzi;
    std::vector<std::pair<qint64, qint32>> codiceDelPezzo;
    if (parte && parte->luoghiDa) {
        const qint64 misura = f.size();
        auto aggiungi = [&](qint64 da, qint64 a) {
            if (a <= da || !f.seek(da))
                return;
            const QByteArray letto = f.read(a - da);
            pezzi += letto;
            if (!pezzi.isEmpty() && !pezzi.endsWith('\n'))
                pezzi += '\n';
        };
        aggiungi(0, luoghi.empty() ? misura : luoghi.front());
        for (const qint32 c : codici) {
            if (c < 1 || size_t(c) > luoghi.size())
                continue;
            codiceDelPezzo.emplace_back(pezzi.size(), c);
            aggiungi(luoghi[size_t(c - 1)], size_t(c) < luoghi.size() ? luoghi[size_t(c)] : misura);
        }
    }
    QBuffer memoria(&pezzi);
    if (parte && parte->luoghiDa)
        memoria.open(QIODevice::ReadOnly);
    QIODevice& sorgente = parte && parte->luoghiDa ? static_cast<QIODevice&>(memoria) : f;

    // A reading of the whole bank keeps the file and its texts share it; a reading of a part keeps
    // copies of the texts it needs, and only a window of the file.
    for (const QString& a : argomentiDa)
        m_argomenti.Add(a);
    cLettoreBuffer lettore(sorgente, parte ? cLettoreBuffer::Modo::Finestra : cLettoreBuffer::Modo::Intero);
    Lettura lettura(*this, parte, osservatore, lettore, std::move(codici), std::move(codiceDelPezzo));
    char* inizio = nullptr;
    qsizetype lung = 0;
    while (lettore.Prossima(inizio, lung))
        lettura.Riga(inizio, lung);
    lettura.Fine();
}

void cDocumento::LoadArgomentiFromText(const QString& nomeFile) {
    m_argomenti.Clear();
    QFile f(platform::InBankFolder(nomeFile));
    if (!f.open(QIODevice::ReadOnly))
        return;
    ModFileTesto::cLettoreRighe lettore(f, 64 * 1024);
    QByteArrayView riga;
    bool iniziato = false;
    while (lettore.Prossima(riga)) {
        if (riga.startsWith("AM:")) {
            m_argomenti.Add(ModCodepage::DaCp1252(riga.sliced(3)));
            iniziato = true;
        } else if (iniziato) {
            break;
        }
    }
}

bool cDocumento::SaveToFile(const QString& path) const {
    // A document read in part would write a bank without the rest.
    if (m_inParte)
        return false;
    platform::SafeFile f(path);
    if (!f.Open())
        return false;
    QByteArray buf;
    auto riga = [&](const char* tag, QByteArrayView valore) {
        buf.append(tag);
        buf.append(valore);
        buf.append("\r\n");
    };
    for (const cArgomentoPtr& a : m_argomenti)
        riga("AM:", ModCodepage::ACp1252(a->Descrizione));
    if (m_numRisposte != 4)
        riga("NR:", QByteArray::number(m_numRisposte));
    static const char* const kRisposte[] = {"R1:", "R2:", "R3:", "R4:", "R5:"};
    for (const cQuesitoPtr& q : m_quesiti) {
        if (!q->Argomento)
            return false; // nothing replaces the previous file when the document cannot be written whole
        const QByteArray qi =
            QByteArray::number(q->IDGazzetta) + ',' + QByteArray::number(q->Argomento->Codice) + ',' +
            QByteArray::number(q->Difficolta) + ',' + QByteArray::number(q->RispostaCorretta);
        riga("QI:", qi);
        riga("QD:", q->Descrizione);
        for (int k = 1; k <= 5; ++k)
            riga(kRisposte[k - 1], q->Risposta(k));
        if (buf.size() > (1 << 20)) {
            if (!f.Write(buf))
                return false;
            buf.clear();
        }
    }
    return f.Write(buf) && f.Commit();
}

void cDocumento::InitializeRecordBase(const QString& path) const {
    if (QFile::exists(path)) {
        QFile::setPermissions(path,
                              QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        QFile::remove(path);
    }
    cRecordBase store;
    if (!store.CreateNew(path))
        return;
    try {
        // Writing the last record extends the file with all-zero records before it.
        if (m_quesiti.Count() > 0)
            store.ClearRecord(m_quesiti.Count());
    } catch (const cErrore&) {
        // A store that cannot be written is reported by nobody: readers see zeros.
    }
}
