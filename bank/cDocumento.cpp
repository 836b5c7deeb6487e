// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cDocumento.h"

#include "platform/core/FileUtente.h"

#include "bank/ModCodepage.h"
#include "bank/ModFileTesto.h"
#include "bank/ModImmagini.h"
#include "bank/ModNumeri.h"
#include "bank/cRecordBase.h"
#include "platform/core/DataFolders.h"
#include "platform/core/Memory.h"
#include "platform/core/SafeFile.h"
#include "platform/core/cErrore.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

bool numero(QByteArrayView s, qint32& out) {
    return ModNumeri::LeggiIntero32(s, out) == 0;
}

enum class Tag { Nessuno, AM, NR, QI, QD, R, CM, IM };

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
    if (a == 'C' && b == 'M')
        return Tag::CM;
    if (a == 'I' && b == 'M')
        return Tag::IM;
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
    m_percorso.clear();
    m_luoghi.clear();
    m_argomenti.Clear();
    m_quesiti.Clear();
    SetNumRisposte(4);
}

namespace {

// The questions of one reading of a bank file, side by side in blocks that never move. Every
// question of the document shares the ownership of the whole, which goes at once, without a
// release per question, when the last question goes. The first block is as large as the file can
// need, so a small bank takes little memory and a large one few blocks.
class cBlocchiQuesiti {
public:
    explicit cBlocchiQuesiti(qsizetype capienza) : m_capienza(std::max<qsizetype>(capienza, 16)) {}
    ~cBlocchiQuesiti() {
        for (Blocco& b : m_blocchi)
            for (qsizetype i = 0; i < b.usati; ++i)
                b.quesiti.get()[i].~cQuesito();
    }
    cBlocchiQuesiti(const cBlocchiQuesiti&) = delete;
    cBlocchiQuesiti& operator=(const cBlocchiQuesiti&) = delete;

    cQuesito& Nuovo() {
        if (m_blocchi.empty() || m_blocchi.back().usati == m_capienza) {
            // Only reserved: the part of a block that no question uses is never touched.
            std::unique_ptr<cQuesito, Libera> blocco(
                static_cast<cQuesito*>(platform::AllocaBlocco(size_t(m_capienza) * sizeof(cQuesito))));
            m_blocchi.push_back(Blocco{std::move(blocco), 0});
        }
        Blocco& b = m_blocchi.back();
        cQuesito* q = new (b.quesiti.get() + b.usati) cQuesito();
        ++b.usati;
        return *q;
    }

private:
    struct Libera {
        void operator()(cQuesito* p) const { platform::LiberaBlocco(p); }
    };
    struct Blocco {
        std::unique_ptr<cQuesito, Libera> quesiti;
        qsizetype usati;
    };
    qsizetype m_capienza;
    std::vector<Blocco> m_blocchi;
};

// The line scanner: reads a file a window at a time and hands its lines over as soon as they are
// whole, so each piece is walked while it is still in the processor's cache. A line handed over
// stays valid until the next call. The window is as large as the file, up to a limit: a small
// file costs a small window, a large one never more than the limit, which grows only for a line
// longer than itself.
class cScannerRighe {
public:
    explicit cScannerRighe(QIODevice& f) : m_f(f) {
        const qint64 atteso = f.isSequential() ? -1 : f.size();
        m_stimaFile = std::max<qint64>(atteso, 0);
        // One byte more than the file, so that its end is seen at once.
        m_capienza = atteso < 0 ? Finestra : qsizetype(std::clamp<qint64>(atteso + 1, 64, Finestra));
        m_buffer.reset(new char[size_t(m_capienza)]);
    }

    // Where the last line handed over starts in the file.
    qint64 InizioRiga() const { return m_base + m_inizioRiga; }
    // The size of the file as it was opened (0 when unknown).
    qint64 StimaFile() const { return m_stimaFile; }

    // The next line without its LF (a CR before it stays); false after the last line. A file
    // that does not end with a line end ends with its last line all the same.
    bool Prossima(const char*& inizio, qsizetype& lunghezza) {
        for (;;) {
            char* const dati = m_buffer.get();
            if (auto* nl =
                    static_cast<char*>(std::memchr(dati + m_cercato, '\n', size_t(m_letti - m_cercato)))) {
                inizio = dati + m_pos;
                lunghezza = nl - inizio;
                m_inizioRiga = m_pos;
                m_pos = m_cercato = nl - dati + 1;
                return true;
            }
            m_cercato = m_letti;
            if (!m_fine) {
                Riempi();
                continue;
            }
            if (m_pos >= m_letti)
                return false;
            inizio = dati + m_pos;
            lunghezza = m_letti - m_pos;
            m_inizioRiga = m_pos;
            m_pos = m_cercato = m_letti;
            return true;
        }
    }

private:
    static constexpr qsizetype Finestra = qsizetype(1) << 18;

    // The part not handed over yet goes to the front of the window, which doubles only when a
    // line fills it; then the window is filled from the file as far as it goes.
    void Riempi() {
        if (m_pos > 0) {
            m_base += m_pos;
            std::memmove(m_buffer.get(), m_buffer.get() + m_pos, size_t(m_letti - m_pos));
            m_letti -= m_pos;
            m_cercato -= m_pos;
            m_pos = 0;
        }
        if (m_letti == m_capienza) {
            std::unique_ptr<char[]> grande(new char[size_t(m_capienza) * 2]);
            std::memcpy(grande.get(), m_buffer.get(), size_t(m_letti));
            m_buffer = std::move(grande);
            m_capienza *= 2;
        }
        const qint64 n = m_f.read(m_buffer.get() + m_letti, m_capienza - m_letti);
        if (n > 0)
            m_letti += qsizetype(n);
        else
            m_fine = true;
    }

    QIODevice& m_f;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capienza = 0;
    qsizetype m_letti = 0;   // bytes of the file in the window
    qsizetype m_pos = 0;     // start of the next line
    qsizetype m_cercato = 0; // no line end before this place after m_pos
    bool m_fine = false;
    qint64 m_stimaFile = 0;
    qint64 m_base = 0;          // place in the file of the window's first byte
    qsizetype m_inizioRiga = 0; // start of the last line handed over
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

QString cDocumento::PercorsoImmagine(QByteArrayView nome) const {
    return m_percorso.isEmpty() ? QString() : ModImmagini::Percorso(m_percorso, ModImmagini::Nome(nome));
}

void cDocumento::LoadFromText(const QString& path, const Osservatore& osservatore) {
    Leggi(path, osservatore, nullptr);
}

void cDocumento::LoadSenzaTesti(const QString& path) {
    Parte parte;
    parte.testi = false;
    parte.risposte = false;
    parte.luoghi = true;
    Leggi(path, {}, &parte);
}

void cDocumento::LoadQuesiti(const QString& path, const std::vector<qint32>& codici, bool risposte,
                             const cDocumento* senzaTesti) {
    Parte parte;
    parte.tuttiIQuesiti = false;
    parte.codici = codici;
    parte.risposte = risposte;
    // A few questions are read where they stand; many in one pass over the whole file, which
    // costs less than as many jumps.
    if (senzaTesti && !senzaTesti->m_luoghi.empty() && codici.size() <= 4096)
        parte.luoghiDa = senzaTesti;
    Leggi(path, {}, &parte);
}

// One reading of a bank file: the line scanner hands each line to the handler of its tag, which
// adds what the line says to the document. A new tag needs a value of Tag, its recognition in
// tagDi and a handler here.
class cDocumento::Lettura {
public:
    Lettura(cDocumento& doc, const Parte* parte, const Osservatore& osservatore, cScannerRighe& lettore,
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

    // One line without its line end (a CR before the LF is still there).
    void Riga(const char* inizio, qsizetype lung) {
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
        case Tag::CM:
            Commento();
            break;
        case Tag::IM:
            Immagine(valore);
            break;
        case Tag::Nessuno:
            Sconosciuta(riga);
            break;
        }
    }

private:
    void Avvisa(const char* motivo) const {
        if (m_osservatore)
            m_osservatore(m_n, QString::fromUtf8(motivo));
    }

    // The value of the current line as a text of its own.
    QByteArray Testo() const { return m_lung > 3 ? QByteArray(m_inizio + 3, m_lung - 3) : QByteArray(); }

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

    // "CM:": the explanation of the question started last, an encoded text as "QD:" (a repeated
    // line replaces it). Kept with the question's text.
    void Commento() {
        if (m_corrente) {
            if (m_testiQuesiti)
                m_corrente->Commento = Testo();
        } else if (!m_tralasciato) {
            Avvisa("spiegazione prima del primo \"QI:\"");
        }
    }

    // "IM:": one more image of the question started last, a file name as the bank holds it.
    // Whether the name may be opened is asked only where an image is opened.
    void Immagine(QByteArrayView valore) {
        if (m_corrente) {
            if (m_testiQuesiti)
                m_corrente->Immagini.append(valore.toByteArray());
        } else if (!m_tralasciato) {
            Avvisa("immagine prima del primo \"QI:\"");
        }
    }

    void Sconosciuta(QByteArrayView riga) const {
        if (!riga.trimmed().isEmpty())
            Avvisa("etichetta sconosciuta");
    }

    cDocumento& m_doc;
    const Parte* const m_parte;
    const Osservatore& m_osservatore;
    cScannerRighe& m_lettore;
    // The codes kept, in order (a reading of some questions).
    const std::vector<qint32> m_codici;
    std::vector<qint32>::const_iterator m_prossimoCodice;
    // Where each piece of a reading at known places starts, and the code of its question.
    const std::vector<std::pair<qint64, qint32>> m_codiceDelPezzo;
    std::vector<std::pair<qint64, qint32>>::const_iterator m_codiceAvviato;
    const bool m_testiQuesiti, m_risposte, m_allePosizioni, m_tieniLuoghi;
    std::shared_ptr<cBlocchiQuesiti> m_blocchi;

    qint32 m_contatore = 0;
    cQuesito* m_corrente = nullptr;
    bool m_tralasciato = false;     // the lines of a question left out are passed over
    qint64 m_n = 0;                 // number of the current line
    const char* m_inizio = nullptr; // the current line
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
    m_percorso = QFileInfo(path).absoluteFilePath();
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

    for (const QString& a : argomentiDa)
        m_argomenti.Add(a);
    cScannerRighe lettore(sorgente);
    Lettura lettura(*this, parte, osservatore, lettore, std::move(codici), std::move(codiceDelPezzo));
    const char* inizio = nullptr;
    qsizetype lung = 0;
    while (lettore.Prossima(inizio, lung))
        lettura.Riga(inizio, lung);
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
        // After the answers, and only when there is something: a bank without explanations or
        // images is written as before.
        if (!q->Commento.isEmpty())
            riga("CM:", q->Commento);
        for (const QByteArray& immagine : q->Immagini)
            riga("IM:", immagine);
        if (buf.size() > (1 << 20)) {
            if (!f.Write(buf))
                return false;
            buf.clear();
        }
    }
    return f.Write(buf) && f.Commit();
}

bool cDocumento::InitializeRecordBase(const QString& path, QString* motivo) const {
    QString errore;
    const auto fallito = [&](const QString& perche) {
        if (motivo)
            *motivo = perche;
        return false;
    };
    // A link in the file's place is left alone: deleting or writing it would reach another file.
    if (platform::ECollegamento(path))
        return fallito(platform::MotivoCollegamento());
    if (QFile::exists(path)) {
        QFile::setPermissions(path,
                              QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        QFile::remove(path);
    }
    cRecordBase store;
    if (!store.CreateNew(path))
        return fallito(store.Errore().isEmpty() ? QStringLiteral("impossibile creare il file")
                                                : store.Errore());
    // Every record is written, so a disk without room for them says so now rather than at the
    // first answers; a file left short would be taken for a whole one next time.
    if (!store.Riempi(m_quesiti.Count())) {
        errore = store.Errore();
        store.CloseRecordBase();
        QFile::remove(path);
        return fallito(errore);
    }
    return true;
}
