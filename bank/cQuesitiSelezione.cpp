// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Selection and ordering operations of cQuesiti. Every result is a new collection that refers to
// the same question records as its source; the source is never changed.
#include "bank/IQuesitoSorter.h"
#include "bank/ModEdizione.h"
#include "bank/cQuesiti.h"
#include "platform/core/Random.h"
#include "platform/core/cErrore.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Widths of the text columns the rows are sorted by; shorter values are padded with blanks.
constexpr qsizetype LarghezzaRandom = 8;
constexpr qsizetype LarghezzaOrdine = 16;

// Digits of the random key: 00000 to 99000.
constexpr int CifreRandom = 5;

bool Annullato(const cQuesito& q) {
    return q.Difficolta == ModEdizione::DifficoltaAnnullato;
}

// The largest random key.
constexpr quint32 MassimoCasuale = 99000;

// The random key: r in [0, 1) times 99000, rounded half away from zero.
quint32 ChiaveCasuale() {
    return quint32(std::lround(platform::Random::Rnd() * double(MassimoCasuale)));
}

// The random key written zero-padded to five digits into its blank-padded column.
void ScriviColonnaCasuale(char* colonna, quint32 chiave) {
    quint32 n = chiave;
    std::memset(colonna, ' ', LarghezzaRandom);
    for (int i = CifreRandom - 1; i >= 0; --i) {
        colonna[i] = char('0' + n % 10);
        n /= 10;
    }
}

// The order column as text bytes, padded with blanks to its width.
void ScriviColonnaOrdine(char* colonna, qsizetype larghezza, QStringView chiave) {
    std::memset(colonna, ' ', size_t(larghezza));
    bool ascii = true;
    for (qsizetype i = 0; i < chiave.size() && ascii; ++i) {
        const char16_t c = chiave[i].unicode();
        ascii = c < 0x80;
        colonna[i] = char(c);
    }
    if (!ascii) {
        const QByteArray utf8 = chiave.toUtf8();
        std::memset(colonna, ' ', size_t(larghezza));
        std::memcpy(colonna, utf8.constData(), size_t(utf8.size()));
    }
}

qsizetype LunghezzaTesto(QStringView chiave) {
    for (QChar c : chiave)
        if (c.unicode() >= 0x80)
            return chiave.toUtf8().size();
    return chiave.size();
}

// "_SKIP_" with blanks at either end, as the padded column holds it.
bool Salta(QStringView chiave) {
    qsizetype inizio = 0, fine = chiave.size();
    while (inizio < fine && chiave[inizio] == u' ')
        ++inizio;
    while (fine > inizio && chiave[fine - 1] == u' ')
        --fine;
    return chiave.sliced(inizio, fine - inizio) == u"_SKIP_";
}

} // namespace

cQuesiti cQuesiti::GetFirstN(int quanti) const {
    cQuesiti risultato;
    const qsizetype n = std::clamp<qsizetype>(quanti, 0, m_items.size());
    risultato.Reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        risultato.AggiungiNuovo(m_items[i]);
    return risultato;
}

cQuesiti cQuesiti::EliminaQuesitiAnnullati() const {
    cQuesiti risultato;
    risultato.Reserve(m_items.size());
    for (const cQuesitoPtr& q : m_items)
        if (!Annullato(*q))
            risultato.AggiungiNuovo(q);
    return risultato;
}

cQuesiti cQuesiti::GetRangeGazzetta(qint32 primoID, qint32 ultimoID) const {
    if (ultimoID <= 0)
        ultimoID = 999999;
    cQuesiti risultato;
    for (const cQuesitoPtr& q : m_items)
        if (q->IDGazzetta >= primoID && q->IDGazzetta <= ultimoID && !Annullato(*q))
            risultato.AggiungiNuovo(q);
    return risultato;
}

cQuesiti cQuesiti::FilterByArgomento(const cArgomentoPtr& argomento) const {
    cQuesiti risultato;
    for (const cQuesitoPtr& q : m_items)
        if (q->Argomento == argomento)
            risultato.AggiungiNuovo(q);
    return risultato;
}

cQuesiti cQuesiti::GetRandomized(IQuesitoSorter* sorter, int quanti) const {
    platform::Random::Randomize();

    // One row per candidate. Without a sorter annulled questions never become rows; with one,
    // the sorter decides. Rows sort by their padded columns compared as text, "Order" (with a
    // sorter) then "Random"; an order key of up to 16 bytes is kept as two big-endian numbers,
    // which compare as its text does.
    struct Riga {
        quint64 alto = 0, basso = 0;
        quint32 casuale = 0, riga = 0;
    };
    // With a sorter every question is a row, in the order of the source list; without one, the
    // place in the source list of each row.
    std::vector<quint32> fonte;
    std::vector<Riga> chiavi;
    std::vector<char> salta;                        // with a sorter: the row is left out
    std::vector<std::pair<size_t, QString>> lunghe; // the order keys longer than their column
    qsizetype larghezzaOrdine = 0;
    if (sorter) {
        larghezzaOrdine = LarghezzaOrdine;
        chiavi.resize(size_t(m_items.size()));
        salta.resize(size_t(m_items.size()));
        char colonna[LarghezzaOrdine];
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            const size_t r = size_t(i);
            const QString chiave = sorter->GetOrder(*m_items[i]);
            salta[r] = Salta(chiave);
            const qsizetype lunghezza = LunghezzaTesto(chiave);
            if (lunghezza <= LarghezzaOrdine) {
                ScriviColonnaOrdine(colonna, LarghezzaOrdine, chiave);
                chiavi[r].alto = qFromBigEndian<quint64>(colonna);
                chiavi[r].basso = qFromBigEndian<quint64>(colonna + 8);
            } else {
                // A key longer than its column widens the column for every row alike.
                lunghe.emplace_back(r, chiave);
                larghezzaOrdine = std::max(larghezzaOrdine, lunghezza);
            }
        }
    } else {
        fonte.reserve(size_t(m_items.size()));
        for (qsizetype i = 0; i < m_items.size(); ++i)
            if (!Annullato(*m_items[i]))
                fonte.push_back(quint32(i));
    }

    // Random keys are drawn in the order of the source list, one per row.
    const size_t righe = sorter ? chiavi.size() : fonte.size();
    std::vector<quint32> casuali;
    if (sorter) {
        for (size_t r = 0; r < righe; ++r)
            chiavi[r].casuale = ChiaveCasuale();
    } else {
        casuali.resize(righe);
        for (size_t r = 0; r < righe; ++r)
            casuali[r] = ChiaveCasuale();
    }

    // Ascending; rows whose columns are all equal keep the order of the source list. When only
    // the first rows are wanted, only they are put in order.
    const size_t voluti = quanti > 0 ? size_t(quanti) : righe;
    std::vector<quint32> ordine;
    if (!sorter && righe < 1024) {
        // The random column alone, for a list far shorter than the keys' range: a stable sort of
        // the rows by their key, the order the counting sort below gives, without its table of
        // every key (400 KB made and cleared for each draw, however few the rows).
        ordine.resize(righe);
        for (size_t r = 0; r < righe; ++r)
            ordine[r] = quint32(r);
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](quint32 a, quint32 b) { return casuali[a] < casuali[b]; });
    } else if (!sorter) {
        // The random column alone: five zero-padded digits, which sort as text as their number
        // does. A counting sort by that number, stable.
        std::vector<quint32> inizio(size_t(MassimoCasuale) + 2, 0);
        for (const quint32 c : casuali)
            ++inizio[c + 1];
        if (voluti < righe) {
            // The rows up to the key where the wanted ones end, in source order, then by key.
            quint32 soglia = 0;
            for (size_t prima = 0; prima + inizio[soglia + 1] < voluti; ++soglia)
                prima += inizio[soglia + 1];
            for (size_t r = 0; r < righe; ++r)
                if (casuali[r] <= soglia)
                    ordine.push_back(quint32(r));
            std::stable_sort(ordine.begin(), ordine.end(),
                             [&](quint32 a, quint32 b) { return casuali[a] < casuali[b]; });
        } else {
            ordine.resize(righe);
            for (size_t k = 1; k < inizio.size(); ++k)
                inizio[k] += inizio[k - 1];
            for (size_t r = 0; r < righe; ++r)
                ordine[inizio[casuali[r]]++] = quint32(r);
        }
    } else if (lunghe.empty()) {
        // The rows left out never take part.
        size_t tenute = 0;
        for (size_t r = 0; r < righe; ++r) {
            if (salta[r])
                continue;
            chiavi[tenute] = chiavi[r];
            chiavi[tenute].riga = quint32(r);
            ++tenute;
        }
        chiavi.resize(tenute);
        const auto minore = [](const Riga& a, const Riga& b) {
            return std::tie(a.alto, a.basso, a.casuale, a.riga) <
                   std::tie(b.alto, b.basso, b.casuale, b.riga);
        };
        // The row number is the last key: no two rows are equal, so a partial sort puts the
        // first rows as the whole sort does.
        if (voluti < tenute) {
            std::partial_sort(chiavi.begin(), chiavi.begin() + qsizetype(voluti), chiavi.end(), minore);
            chiavi.resize(voluti);
        } else {
            std::sort(chiavi.begin(), chiavi.end(), minore);
        }
        ordine.reserve(chiavi.size());
        for (const Riga& k : chiavi)
            ordine.push_back(k.riga);
    } else {
        // A wider order column: the columns side by side in one buffer, compared as text.
        const size_t larghezza = size_t(larghezzaOrdine + LarghezzaRandom);
        std::vector<char> testo(righe * larghezza);
        for (size_t r = 0; r < righe; ++r) {
            char* chiave = testo.data() + r * larghezza;
            std::memset(chiave, ' ', size_t(larghezzaOrdine));
            qToBigEndian(chiavi[r].alto, chiave);
            qToBigEndian(chiavi[r].basso, chiave + 8);
            ScriviColonnaCasuale(chiave + larghezzaOrdine, chiavi[r].casuale);
        }
        for (const auto& [r, chiave] : lunghe)
            ScriviColonnaOrdine(testo.data() + r * larghezza, larghezzaOrdine, chiave);
        ordine.resize(righe);
        for (size_t r = 0; r < righe; ++r)
            ordine[r] = quint32(r);
        std::stable_sort(ordine.begin(), ordine.end(), [&](quint32 a, quint32 b) {
            return std::memcmp(testo.data() + a * larghezza, testo.data() + b * larghezza, larghezza) < 0;
        });
    }

    cQuesiti risultato;
    risultato.Reserve(qsizetype(std::min(voluti, ordine.size())));
    for (const quint32 r : ordine) {
        if (size_t(risultato.Count()) == voluti)
            break;
        if (sorter && salta[r])
            continue;
        risultato.AggiungiNuovo(m_items[sorter ? qsizetype(r) : qsizetype(fonte[r])]);
    }
    return risultato;
}
