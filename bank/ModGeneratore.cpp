// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModGeneratore.h"

#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "platform/core/SafeFile.h"

#include <QStringList>
#include <random>

namespace ModGeneratore {

namespace {

// Topic names by 1-based code: nomeArgomento takes entry codice - 1.
const char16_t* const kArgomenti[] = {
    u"Anatomia umana",
    u"Fisiologia",
    u"Biochimica",
    u"Patologia generale",
    u"Farmacologia",
    u"Microbiologia",
    u"Igiene e sanità pubblica",
    u"Medicina interna",
    u"Chirurgia generale",
    u"Pediatria",
    u"Ginecologia e ostetricia",
    u"Neurologia",
    u"Psichiatria",
    u"Cardiologia",
    u"Malattie dell’apparato respiratorio",
    u"Gastroenterologia",
    u"Nefrologia",
    u"Endocrinologia",
    u"Area comune",
    u"Dermatologia",
    u"Oftalmologia",
    u"Otorinolaringoiatria",
    u"Ortopedia e traumatologia",
    u"Medicina legale",
};

// Openings used only for questions; answers start straight with words.
const char16_t* const kAperture[] = {
    u"Quale delle seguenti affermazioni",
    u"In un paziente di 54 anni con",
    u"Indicare quale",
    u"Qual è il principale",
    u"Nella diagnosi differenziale di",
    u"Secondo le linee guida più recenti,",
    u"Perché la",
    u"Un uomo di 67 anni giunge in pronto soccorso per",
    u"Quale dei seguenti farmaci",
    u"La terapia di prima scelta per",
};

// The word pool, many with accented letters, which survive the Windows-1252 conversion of the bank
// form.
const char16_t* const kParole[] = {
    u"il",
    u"la",
    u"dei",
    u"della",
    u"nel",
    u"con",
    u"è",
    u"più",
    u"perché",
    u"può",
    u"già",
    u"così",
    u"attività",
    u"qualità",
    u"età",
    u"capacità",
    u"sensibilità",
    u"virtù",
    u"paziente",
    u"diagnosi",
    u"terapia",
    u"sindrome",
    u"cellule",
    u"tessuto",
    u"arteria",
    u"vena",
    u"nervo",
    u"muscolo",
    u"rene",
    u"fegato",
    u"cuore",
    u"polmone",
    u"encefalo",
    u"midollo",
    u"ghiandola",
    u"ormone",
    u"enzima",
    u"recettore",
    u"proteina",
    u"infezione",
    u"infiammazione",
    u"necrosi",
    u"ischemia",
    u"emorragia",
    u"febbre",
    u"dolore",
    u"insufficienza",
    u"cronica",
    u"acuta",
    u"frequente",
    u"rara",
    u"caratteristica",
    u"principale",
    u"secondaria",
    u"pressione",
    u"arteriosa",
    u"glicemia",
    u"colesterolo",
    u"emoglobina",
    u"piastrine",
    u"leucociti",
    u"linfociti",
    u"anticorpi",
    u"vaccino",
    u"antibiotico",
    u"dose",
    u"somministrazione",
    u"ospedale",
    u"prognosi",
    u"esame",
    u"ecografia",
    u"radiografia",
    u"tomografia",
    u"biopsia",
    u"sintomo",
    u"segno",
    u"clinico",
    u"quadro",
    u"evoluzione",
    u"complicanza",
    u"mortalità",
    u"incidenza",
    u"prevalenza",
    u"rischio",
};

// Marks and characters the display rendering has to deal with.
const char16_t* const kSpeciali[] = {
    u"37&deg;C",      u"&plusmn; 5%",   u"&alpha;",  u"&beta;-bloccante",
    u"<br>",          u"<u>non</u>",    u"…",        u"“classica”",
    u"20 €",          u"&ge; 140 mmHg", u"&lt; 5",   u"&sup2;",
    u"<U>sempre</U>", u"&rarr;",        u"‘tipica’",
};

// Seeded once from Opzioni::seme: the same seed and the same sequence of calls give the same bank
// byte for byte.
class Generatore {
public:
    explicit Generatore(quint64 seme) : m_rng(seme) {}

    // Uniform in [0, n).
    quint64 sotto(quint64 n) { return m_rng() % n; }
    // Uniform in [0, 1).
    double unitario() { return double(m_rng() >> 11) * 0x1.0p-53; }

    // A length in [minimo, massimo] leaning towards the short end, as real texts do.
    int lunghezza(int minimo, int massimo) {
        // Squaring u leans to the short end: for 80..400 the span is 321, u = 0.5 gives 80 +
        // int(0.25 * 321) = 160, and about 71% of texts fall below 240. Since u < 1, the result
        // never exceeds massimo.
        const double u = unitario();
        return minimo + int(u * u * (massimo - minimo + 1));
    }

    // Words are added until the target length; a word that would pass massimo ends the text early.
    // The closing "?" or "." comes after the loop, so the text can be one character longer than
    // massimo.
    QString testo(int minimo, int massimo, bool domanda) {
        const int obiettivo = lunghezza(minimo, massimo);
        QString t;
        t.reserve(obiettivo + 40);
        if (domanda)
            t += QStringView(kAperture[sotto(std::size(kAperture))]);
        while (t.size() < obiettivo) {
            // About one pick in twelve is a special mark, the rest plain words.
            const char16_t* parola =
                sotto(12) == 0 ? kSpeciali[sotto(std::size(kSpeciali))] : kParole[sotto(std::size(kParole))];
            const QStringView p(parola);
            // Whole words and marks only: a cut entity would show as stray text.
            if (t.size() + 1 + p.size() > massimo)
                break;
            if (!t.isEmpty())
                t += u' ';
            t += p;
        }
        while (t.endsWith(u' '))
            t.chop(1);
        // Only the first character is raised: a text that starts with "<br>" or an entity stays
        // unchanged.
        if (!t.isEmpty())
            t[0] = t[0].toUpper();
        t += domanda ? u'?' : u'.';
        return t;
    }

private:
    std::mt19937_64 m_rng;
};

// Codes past the table get a numbered name.
QString nomeArgomento(int codice) {
    if (codice >= 1 && codice <= int(std::size(kArgomenti)))
        return QStringView(kArgomenti[codice - 1]).toString();
    return QStringLiteral("Argomento %1").arg(codice);
}

// Walks the bank: riga(tag, value, isText) for every line.
void genera(const Opzioni& o,
            const std::function<void(const char* tag, const QString& valore, bool testo)>& riga) {
    // Line order: every AM line, one NR line, then seven lines per question (QI, QD, R1 to R5).
    // The generator is drawn in a fixed order, so reordering any call changes the bank for the
    // same seed.
    Generatore g(o.seme);
    // At least one topic, so sotto never takes a modulo by zero.
    const int argomenti = qMax(1, o.argomenti);
    for (int a = 1; a <= argomenti; ++a)
        riga("AM:", nomeArgomento(a), false);
    riga("NR:", QStringLiteral("5"), false);
    static const char* const kRisposte[] = {"R1:", "R2:", "R3:", "R4:", "R5:"};
    for (int i = 0; i < o.quesiti; ++i) {
        // Every topic gets a question before any gets a second; the common area is larger.
        int argomento;
        // The first argomenti questions take topics 1, 2, … in turn. After that, one in six goes
        // to the common area when it is among the topics, and the rest are uniform over all
        // topics, the common area included.
        if (i < argomenti)
            argomento = i + 1;
        else if (argomenti >= ModEdizione::IdArgomentoComune && g.sotto(6) == 0)
            argomento = ModEdizione::IdArgomentoComune;
        else
            argomento = int(g.sotto(quint64(argomenti))) + 1;
        // 3% annulled, 2% difficulty 0, 30% difficulty 1, 40% difficulty 2 and 25% difficulty 3.
        const quint64 d = g.sotto(100);
        const int difficolta = d < 3    ? ModEdizione::DifficoltaAnnullato
                               : d < 5  ? 0
                               : d < 35 ? 1
                               : d < 75 ? 2
                                        : 3;
        const int corretta = int(g.sotto(5)) + 1;
        // QI fields: 1-based number, topic, difficulty, correct answer (1..5).
        riga("QI:", QStringLiteral("%1,%2,%3,%4").arg(i + 1).arg(argomento).arg(difficolta).arg(corretta),
             false);
        riga("QD:", g.testo(80, 400, true), true);
        for (int s = 0; s < 5; ++s)
            riga(kRisposte[s], g.testo(10, 150, false), true);
    }
}

} // namespace

// One buffer is reused for every line, so the view passed to riga is valid only during that call
// and callers must copy it. Only question and answer texts are encoded; tags and other values stay
// plain Windows-1252.
void GeneraBanca(const Opzioni& opzioni, const std::function<void(QByteArrayView riga)>& riga) {
    QByteArray linea;
    genera(opzioni, [&](const char* tag, const QString& valore, bool testo) {
        linea = tag;
        const QByteArray byte = ModCodepage::ACp1252(valore);
        linea += testo ? ModEncoding::EncodeBytes(byte) : byte;
        riga(linea);
    });
}

// Texts stay plain and every line is UTF-8, so accents and curly quotes keep their Unicode form.
void GeneraLeggibile(const Opzioni& opzioni, const std::function<void(QByteArrayView riga)>& riga) {
    QByteArray linea;
    genera(opzioni, [&](const char* tag, const QString& valore, bool) {
        linea = tag;
        linea += valore.toUtf8();
        riga(linea);
    });
}

QList<QByteArray> RigheBanca(const Opzioni& opzioni) {
    QList<QByteArray> righe;
    // Seven lines per question, one per topic, plus the NR line; genera raises a topic count below
    // 1 to 1, which this estimate does not.
    righe.reserve(qsizetype(opzioni.quesiti) * 7 + opzioni.argomenti + 1);
    GeneraBanca(opzioni, [&](QByteArrayView r) { righe.append(r.toByteArray()); });
    return righe;
}

QList<QByteArray> RigheLeggibili(const Opzioni& opzioni) {
    QList<QByteArray> righe;
    righe.reserve(qsizetype(opzioni.quesiti) * 7 + opzioni.argomenti + 1);
    GeneraLeggibile(opzioni, [&](QByteArrayView r) { righe.append(r.toByteArray()); });
    return righe;
}

// Lines gather in a buffer written out once it passes 1 MiB. After a failed write no further write
// is tried, and Commit runs only when every write succeeded.
bool ScriviBanca(const QString& path, const Opzioni& opzioni, QString* errore) {
    platform::SafeFile f(path);
    bool ok = f.Open();
    QByteArray buf;
    GeneraBanca(opzioni, [&](QByteArrayView r) {
        buf += r;
        buf += "\r\n";
        if (ok && buf.size() > (1 << 20)) {
            ok = f.Write(buf);
            buf.clear();
        }
    });
    // The final write sends whatever is left, possibly nothing, before the commit.
    ok = ok && f.Write(buf) && f.Commit();
    if (!ok && errore)
        *errore = f.ErrorString();
    return ok;
}

} // namespace ModGeneratore
