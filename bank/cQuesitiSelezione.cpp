// Selection and ordering operations of cQuesiti. Every result is a new collection that refers to
// the same question records as its source; the source is never changed.
#include "bank/IQuesitoSorter.h"
#include "bank/ModEdizione.h"
#include "bank/cErrore.h"
#include "bank/cQuesiti.h"
#include "platform/core/Random.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Widths of the text columns the rows are sorted by; shorter values are padded with blanks.
constexpr int LarghezzaRandom = 8;
constexpr int LarghezzaOrdine = 16;

// Digits of the random key: 00000 to 99000.
constexpr int CifreRandom = 5;

bool Annullato(const cQuesito& q) {
    return q.Difficolta == ModEdizione::DifficoltaAnnullato;
}

// The five-digit random key: r in [0, 1) times 99000, rounded half away from zero, zero-padded.
std::array<char, LarghezzaRandom> ChiaveCasuale() {
    const long n = std::lround(platform::Random::Rnd() * 99000.0);
    std::array<char, LarghezzaRandom> chiave;
    chiave.fill(' ');
    long resto = n;
    for (int i = CifreRandom - 1; i >= 0; --i) {
        chiave[size_t(i)] = char('0' + resto % 10);
        resto /= 10;
    }
    return chiave;
}

// One row of the sort: the order column (empty without a sorter), the random column and the
// place of the question in the source list, which stands for its code.
struct Riga {
    QByteArray ordine;
    std::array<char, LarghezzaRandom> random;
    qsizetype indice;
};

// Ascending text order of the padded columns: "Order" first, then "Random".
bool Precede(const Riga& a, const Riga& b) {
    if (const int c = a.ordine.compare(b.ordine); c != 0)
        return c < 0;
    return std::memcmp(a.random.data(), b.random.data(), LarghezzaRandom) < 0;
}

QByteArray ColonnaOrdine(const QString& chiave) {
    QByteArray testo = chiave.toUtf8();
    if (testo.size() < LarghezzaOrdine)
        testo.append(LarghezzaOrdine - testo.size(), ' ');
    return testo;
}

} // namespace

cQuesiti cQuesiti::GetFirstN(int quanti) const {
    cQuesiti risultato;
    const qsizetype n = std::clamp<qsizetype>(quanti, 0, m_items.size());
    risultato.Reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        risultato.AddObject(m_items[i]);
    return risultato;
}

cQuesiti cQuesiti::EliminaQuesitiAnnullati() const {
    cQuesiti risultato;
    risultato.Reserve(m_items.size());
    for (const cQuesitoPtr& q : m_items)
        if (!Annullato(*q))
            risultato.AddObject(q);
    return risultato;
}

cQuesiti cQuesiti::GetRangeGazzetta(qint32 primoID, qint32 ultimoID) const {
    if (ultimoID <= 0)
        ultimoID = 999999;
    cQuesiti risultato;
    for (const cQuesitoPtr& q : m_items)
        if (q->IDGazzetta >= primoID && q->IDGazzetta <= ultimoID && !Annullato(*q))
            risultato.AddObject(q);
    return risultato;
}

cQuesiti cQuesiti::FilterByArgomento(const cArgomentoPtr& argomento) const {
    cQuesiti risultato;
    for (const cQuesitoPtr& q : m_items)
        if (q->Argomento == argomento)
            risultato.AddObject(q);
    return risultato;
}

cQuesiti cQuesiti::GetRandomized(IQuesitoSorter* sorter) const {
    platform::Random::Randomize();

    // One row per candidate, random keys drawn in source order, one per row added. Without a
    // sorter annulled questions never become rows; with one, the sorter decides.
    std::vector<Riga> righe;
    righe.reserve(size_t(m_items.size()));
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const cQuesito& q = *m_items[i];
        if (sorter) {
            QByteArray ordine = ColonnaOrdine(sorter->GetOrder(q));
            righe.push_back(Riga{std::move(ordine), ChiaveCasuale(), i});
        } else if (!Annullato(q)) {
            righe.push_back(Riga{QByteArray(), ChiaveCasuale(), i});
        }
    }

    // Stable, so rows whose keys are all equal keep the order of the source list.
    std::stable_sort(righe.begin(), righe.end(), Precede);

    cQuesiti risultato;
    risultato.Reserve(qsizetype(righe.size()));
    for (const Riga& r : righe) {
        if (sorter && r.ordine.trimmed() == "_SKIP_")
            continue;
        const cQuesitoPtr& q = m_items[r.indice];
        // The source holds every code once, so this append cannot meet a duplicate; should it
        // ever, the row is passed over as a code that cannot be appended.
        if (!risultato.ItemByCodice(q->Codice))
            risultato.AddObject(q);
    }
    return risultato;
}
