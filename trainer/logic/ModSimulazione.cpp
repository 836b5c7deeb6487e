// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModSimulazione.h"

#include "bank/ModEdizione.h"
#include "bank/cQuesito.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace {

namespace st = platform::Settings;

// These cap what Leggi accepts and Valide passes; 24 * 60 is one day of minutes.
constexpr qint32 kMaxQuesiti = 10000;
constexpr qint32 kMaxMinuti = 24 * 60;

const QString kNumero = QStringLiteral("SimulazioneNumero");
const QString kMinuti = QStringLiteral("SimulazioneMinuti");
const QString kEsatta = QStringLiteral("SimulazionePuntiEsatta");
const QString kErrata = QStringLiteral("SimulazionePuntiErrata");
const QString kNonData = QStringLiteral("SimulazionePuntiNonData");
const QString kObiettivo = QStringLiteral("SimulazioneObiettivo");

// Numbers are stored with a point, whatever the user's language.
QString Numero(double v) {
    // Seventeen significant digits let a double read back exactly, and QString::number always
    // writes a point, so the settings round-trip.
    return QString::number(v, 'g', 17);
}

// An empty, non-numeric, infinite or NaN value gives nullopt, so the caller keeps its default.
std::optional<double> LeggiNumero(const QString& chiave) {
    const QString t = st::Leggi(chiave, QString()).trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A whole number from 0 to n - 1 (n >= 1).
qsizetype Caso(qsizetype n) {
    // The min keeps the index below n even when the product rounds up to n. With n 3 and a draw of
    // 0.5, the result is 1.
    return std::min<qsizetype>(n - 1, qsizetype(platform::Random::Rnd() * double(n)));
}

// Fisher–Yates from the end: each place swaps with a random place at or before it.
template <class T> void Mescola(std::vector<T>& v) {
    for (qsizetype i = qsizetype(v.size()) - 1; i > 0; --i)
        std::swap(v[size_t(i)], v[size_t(Caso(i + 1))]);
}

// Questions without a topic are grouped under code 0.
qint32 CodiceArgomento(const cQuesito& q) {
    return q.Argomento ? q.Argomento->Codice : 0;
}

} // namespace

// Each value is read on its own, and a missing one keeps its default. A fractional count such as
// 140.7 truncates to 140.
cRegoleSimulazione cRegoleSimulazione::Leggi() {
    cRegoleSimulazione r;
    const cRegoleSimulazione predefinite;
    if (const auto v = LeggiNumero(kNumero); v && *v >= 1 && *v <= kMaxQuesiti)
        r.Numero = qint32(*v);
    if (const auto v = LeggiNumero(kMinuti); v && *v >= 1 && *v <= kMaxMinuti)
        r.Minuti = qint32(*v);
    if (const auto v = LeggiNumero(kEsatta))
        r.PuntiEsatta = *v;
    if (const auto v = LeggiNumero(kErrata))
        r.PuntiErrata = *v;
    if (const auto v = LeggiNumero(kNonData))
        r.PuntiNonData = *v;
    r.Obiettivo = LeggiNumero(kObiettivo);
    // Points are not range-checked while reading. So one of magnitude above 1e6 fails Valide, and
    // every rule reverts to its default, not just that one.
    return r.Valide() ? r : predefinite;
}

void cRegoleSimulazione::Scrivi() const {
    // A missing Obiettivo is written as an empty string, which LeggiNumero reads back as nullopt.
    st::Scrivi({
        {kNumero, QString::number(Numero)},
        {kMinuti, QString::number(Minuti)},
        {kEsatta, ::Numero(PuntiEsatta)},
        {kErrata, ::Numero(PuntiErrata)},
        {kNonData, ::Numero(PuntiNonData)},
        {kObiettivo, Obiettivo ? ::Numero(*Obiettivo) : QString()},
    });
}

bool cRegoleSimulazione::Valide() const {
    const auto finito = [](double v) { return std::isfinite(v) && std::abs(v) <= 1e6; };
    return Numero >= 1 && Numero <= kMaxQuesiti && Minuti >= 1 && Minuti <= kMaxMinuti &&
           finito(PuntiEsatta) && finito(PuntiErrata) && finito(PuntiNonData) &&
           (!Obiettivo || finito(*Obiettivo));
}

QString cRegoleSimulazione::Riga() const {
    return QStringLiteral("%1 quesiti, %2 minuti, %3 / %4 / %5")
        .arg(Numero)
        .arg(Minuti)
        .arg(ModSimulazione::TestoPuntiConSegno(PuntiEsatta), ModSimulazione::TestoPuntiConSegno(PuntiErrata),
             ModSimulazione::TestoPuntiConSegno(PuntiNonData));
}

namespace ModSimulazione {

// For example, 97.25 gives 9725 hundredths, then "97.25", then "97,25". 140 gives "140.00", then
// "140", and -0.004 rounds to -0, which equals 0 and so gives "0".
QString TestoPunti(double punti) {
    // Hundredths, rounded half away from zero; "-0" is written "0".
    const double centesimi = std::round(punti * 100);
    if (centesimi == 0)
        return QStringLiteral("0");
    QString t = QString::number(centesimi / 100, 'f', 2);
    // The 'f' format always writes a point here, so stripping zeros stops at it and never eats the
    // zeros of a whole number.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString TestoPuntiConSegno(double punti) {
    const QString t = TestoPunti(punti);
    // Only positive values get a '+'; zero and negative ones pass through.
    return t == QLatin1String("0") || t.startsWith(QLatin1Char('-')) ? t : QLatin1Char('+') + t;
}

// Largest remainder, with negative counts taken as 0. For vivi {5,3,2} and numero 4, totale is 10
// and the products 20, 12, 8 give quotas {2,1,0} with remainders 0, 2, 8. The one question left
// goes to the third topic, giving {2,1,1}.
QList<qint32> Quote(const QList<qint32>& vivi, qint32 numero) {
    QList<qint32> quote(vivi.size(), 0);
    qint64 totale = 0;
    for (qint32 v : vivi)
        totale += std::max(v, 0);
    if (totale <= numero) {
        for (qsizetype i = 0; i < vivi.size(); ++i)
            quote[i] = std::max(vivi[i], 0);
        return quote;
    }
    // Whole quotas first; each remainder is numero * vivi mod totale, compared exactly.
    std::vector<std::pair<qint64, qsizetype>> resti;
    qint64 assegnati = 0;
    for (qsizetype i = 0; i < vivi.size(); ++i) {
        const qint64 prodotto = qint64(numero) * std::max(vivi[i], 0);
        quote[i] = qint32(prodotto / totale);
        assegnati += quote[i];
        resti.emplace_back(prodotto % totale, i);
    }
    // The stable sort keeps topic order among equal remainders, so ties go to the earlier topic.
    std::stable_sort(resti.begin(), resti.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The remainders divided by totale sum to numero - assegnati, each below 1, so fewer places
    // are left than there are topics.
    for (qint64 k = 0; k < numero - assegnati; ++k)
        ++quote[resti[size_t(k)].second];
    return quote;
}

// Topics come out in ascending code order, since std::map orders its keys.
cQuesiti Estrai(const cQuesiti& banca, qint32 numero) {
    // The live questions of each topic, topics in their order (questions without one first).
    std::map<qint32, std::vector<cQuesitoPtr>> perArgomento;
    qint64 vivi = 0;
    for (const cQuesitoPtr& q : banca) {
        if (!q || q->Difficolta == ModEdizione::DifficoltaAnnullato)
            continue;
        perArgomento[CodiceArgomento(*q)].push_back(q);
        ++vivi;
    }
    QList<qint32> conteggi;
    for (const auto& [codice, lista] : perArgomento)
        conteggi << qint32(lista.size());
    const QList<qint32> quote =
        Quote(conteggi, numero > 0 ? numero : qint32(std::min<qint64>(vivi, INT32_MAX)));

    std::vector<cQuesitoPtr> presi;
    presi.reserve(size_t(std::accumulate(quote.begin(), quote.end(), qint64(0))));
    qsizetype i = 0;
    for (auto& [codice, lista] : perArgomento) {
        // A partial shuffle: the first quota places are a random choice in random order.
        const qsizetype quota = quote[i++];
        // The swaps reorder only the local copies in perArgomento, never the bank's list.
        for (qsizetype k = 0; k < quota; ++k) {
            const qsizetype j = k + Caso(qsizetype(lista.size()) - k);
            std::swap(lista[size_t(k)], lista[size_t(j)]);
            presi.push_back(lista[size_t(k)]);
        }
    }
    // The final shuffle mixes the topics, so the test does not run topic by topic.
    Mescola(presi);
    cQuesiti test;
    test.Reserve(qsizetype(presi.size()));
    for (const cQuesitoPtr& q : presi)
        test.AddObject(q);
    return test;
}

// Massimo comes from the questions actually scored, not from regole.Numero. The total's Argomento
// stays empty, and each topic takes its description from its first question.
cEsitoSimulazione Calcola(const cQuesiti& quesiti, const cRegoleSimulazione& regole) {
    cEsitoSimulazione e;
    e.Massimo = quesiti.Count() * regole.PuntiEsatta;
    std::map<qint32, cContoSimulazione> perArgomento;
    const auto conta = [&regole](cContoSimulazione& c, const cQuesito& q) {
        ++c.Quesiti;
        if (q.RispostaData == 0) {
            ++c.NonDate;
            c.Punti += regole.PuntiNonData;
        } else if (q.RispostaData == q.RispostaCorretta) {
            ++c.Esatte;
            c.Punti += regole.PuntiEsatta;
        } else {
            ++c.Errate;
            c.Punti += regole.PuntiErrata;
        }
    };
    for (const cQuesitoPtr& q : quesiti) {
        conta(e.Totale, *q);
        cContoSimulazione& c = perArgomento[CodiceArgomento(*q)];
        if (c.Quesiti == 0)
            c.Argomento = q->Argomento ? q->Argomento->Descrizione : QString();
        conta(c, *q);
    }
    for (auto& [codice, c] : perArgomento)
        e.PerArgomento << c;
    // What the wrong answers cost against leaving them blank.
    e.PuntiPersi = e.Totale.Errate * (regole.PuntiNonData - regole.PuntiErrata);
    return e;
}

QString TestoPunteggio(double punti, double massimo) {
    // Both numbers go through TestoPunti, so they show a decimal comma and no trailing zeros.
    return QStringLiteral("Punteggio: ") + TestoPunti(punti) + QStringLiteral(" su ") + TestoPunti(massimo);
}

} // namespace ModSimulazione
