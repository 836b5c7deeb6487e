#include "bank/cDocumento.h"

#include "bank/ModCodepage.h"
#include "bank/ModFileTesto.h"
#include "bank/ModNumeri.h"
#include "platform/core/cErrore.h"
#include "bank/cRecordBase.h"
#include "platform/core/DataFolders.h"
#include "platform/core/Memory.h"
#include "platform/core/SafeFile.h"

#include <QFile>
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
            const size_t byte = size_t(m_capienza) * sizeof(cQuesito);
            std::unique_ptr<std::byte, Libera> memoria(static_cast<std::byte*>(std::malloc(byte)));
            if (!memoria)
                throw std::bad_alloc();
            platform::PreferHugePages(memoria.get(), byte);
            m_blocchi.push_back(Blocco{std::move(memoria), 0});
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
        qsizetype usati;
        cQuesito* Quesiti() { return reinterpret_cast<cQuesito*>(memoria.get()); }
    };
    qsizetype m_capienza;
    std::vector<Blocco> m_blocchi;
};

// Reads a whole file into one buffer, a piece at a time, and hands its lines over as soon as they
// are whole: each piece is walked while it is still in the processor's cache, instead of the
// whole file being written first and read again from memory. A line can be written over in place
// (the byte after the last line is a 0, as after any QByteArray's data).
class cLettoreBuffer {
public:
    explicit cLettoreBuffer(QFile& f) : m_f(f) {
        const qint64 atteso = f.isSequential() ? -1 : f.size();
        if (atteso <= 0 || atteso >= std::numeric_limits<qsizetype>::max()) {
            m_buffer = f.readAll();
            m_letti = m_buffer.size();
            m_fine = true;
        } else {
            m_buffer = QByteArray(qsizetype(atteso), Qt::Uninitialized);
            platform::PreferHugePages(m_buffer.data(), size_t(atteso));
        }
        m_dati = m_buffer.data();
    }

    QByteArray& Buffer() { return m_buffer; }

    // The next line without its LF (a CR before it stays); false after the last line. A file
    // that does not end with a line end ends with its last line all the same.
    bool Prossima(char*& inizio, qsizetype& lunghezza) {
        for (;;) {
            if (auto* nl = static_cast<char*>(
                    std::memchr(m_dati + m_cercato, '\n', size_t(m_letti - m_cercato)))) {
                inizio = m_dati + m_pos;
                lunghezza = nl - inizio;
                m_pos = m_cercato = nl - m_dati + 1;
                return true;
            }
            m_cercato = m_letti;
            if (!m_fine) {
                Leggi();
                continue;
            }
            if (m_pos >= m_letti)
                return false;
            inizio = m_dati + m_pos;
            lunghezza = m_letti - m_pos;
            m_pos = m_cercato = m_letti;
            return true;
        }
    }

private:
    static constexpr qint64 Pezzo = qint64(1) << 20;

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

    QFile& m_f;
    QByteArray m_buffer;
    char* m_dati = nullptr;
    qsizetype m_letti = 0;   // bytes of the file in the buffer
    qsizetype m_pos = 0;     // start of the next line
    qsizetype m_cercato = 0; // no line end before this place after m_pos
    bool m_fine = false;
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
    Clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    cLettoreBuffer lettore(f);
    QByteArray& buffer = lettore.Buffer();
    // Room for questions of a few hundred bytes each; more blocks follow when needed.
    const qsizetype stima = std::min<qsizetype>(buffer.size() / 300, 1'000'000) + 64;
    auto lettura = std::make_shared<cBlocchiQuesiti>(stima);
    m_quesiti.Reserve(stima);
    cTestiCondivisi testi;

    auto avvisa = [&](qint64 riga, const char* motivo) {
        if (osservatore)
            osservatore(riga, QString::fromUtf8(motivo));
    };

    qint32 contatore = 0;
    cQuesito* corrente = nullptr;
    qint64 n = 0;
    char* inizio = nullptr;
    qsizetype lung = 0;
    while (lettore.Prossima(inizio, lung)) {
        if (lung > 0 && inizio[lung - 1] == '\r')
            --lung;
        ++n;
        const QByteArrayView riga(inizio, lung);
        int slot = 0;
        const Tag tag = tagDi(riga, slot);
        const QByteArrayView valore = riga.size() > 3 ? riga.sliced(3) : QByteArrayView();
        // A text shares the buffer, ended by a 0 written in place of its line end.
        auto testo = [&](QByteArray& dove) {
            inizio[lung] = '\0';
            dove = testi.Testo(buffer, inizio + 3, lung - 3);
        };
        switch (tag) {
        case Tag::AM:
            m_argomenti.Add(ModCodepage::DaCp1252(valore));
            break;
        case Tag::NR: {
            qint32 v;
            if (numero(valore, v))
                SetNumRisposte(v);
            else
                avvisa(n, "valore di \"NR:\" non numerico");
            break;
        }
        case Tag::QI: {
            // Codes count the questions from 1: no two of one reading are the same.
            ++contatore;
            cQuesito& q = lettura->Nuovo();
            q.Codice = contatore;
            m_quesiti.AggiungiNuovo(cQuesitoPtr(lettura, &q));
            corrente = &q;
            // Each field stands alone: a bad one keeps its previous value (0, or no topic).
            QByteArrayView campi[4];
            const int quanti = Campi(valore, campi);
            qint32 v;
            if (quanti > 0 && numero(campi[0], v))
                corrente->IDGazzetta = v;
            else
                avvisa(n, "\"QI:\": numero di gazzetta mancante o non numerico");
            if (quanti > 1 && numero(campi[1], v)) {
                if (cArgomentoPtr a = m_argomenti.SafeItem(v))
                    corrente->Argomento = std::move(a);
                else
                    avvisa(n, "\"QI:\": argomento non ancora dichiarato");
            } else {
                avvisa(n, "\"QI:\": argomento mancante o non numerico");
            }
            if (quanti > 2 && numero(campi[2], v))
                corrente->Difficolta = v;
            else
                avvisa(n, "\"QI:\": difficoltà mancante o non numerica");
            if (quanti > 3 && numero(campi[3], v)) {
                corrente->RispostaCorretta = v;
                if (v < 1 || v > m_numRisposte)
                    avvisa(n, "\"QI:\": risposta corretta fuori intervallo");
            } else {
                avvisa(n, "\"QI:\": risposta corretta mancante o non numerica");
            }
            break;
        }
        case Tag::QD:
            if (corrente)
                testo(corrente->Descrizione);
            else
                avvisa(n, "testo prima del primo \"QI:\"");
            break;
        case Tag::R:
            if (corrente)
                testo(corrente->m_risposte[size_t(slot - 1)]);
            else
                avvisa(n, "risposta prima del primo \"QI:\"");
            break;
        case Tag::Nessuno:
            if (!riga.trimmed().isEmpty())
                avvisa(n, "etichetta sconosciuta");
            break;
        }
    }
    lettura->Chiudi();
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
