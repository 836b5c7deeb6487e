// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModRicerca.h"

#include "bank/cDocumento.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"

#include <QSet>
#include <vector>

namespace ModRicerca {

// For example, "Perché" becomes "perche".
QString Normalizza(const QString& testo) {
    // Compatibility decomposition splits "é" into "e" and its accent, "ﬁ" into "fi"; the marks
    // are then dropped and what is left folded to one case.
    const QString scomposto = testo.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(scomposto.size());
    for (const QChar c : scomposto) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            continue;
        default:
            out.append(c);
        }
    }
    return out.toCaseFolded();
}

// Any character that is neither letter nor number ends a word: "L'onda, l'ONDA" gives "l", "onda",
// "l", "onda", reduced to "l", "onda".
QStringList Parole(const QString& query) {
    QStringList parole;
    QString parola;
    const QString n = Normalizza(query);
    for (const QChar c : n) {
        if (c.isLetterOrNumber()) {
            parola.append(c);
        } else if (!parola.isEmpty()) {
            parole.append(parola);
            parola.clear();
        }
    }
    if (!parola.isEmpty())
        parole.append(parola);
    parole.removeDuplicates();
    return parole;
}

// Matching is by substring, not whole word: "onda" matches "ondata". An empty word list matches
// nothing.
bool Corrisponde(const QString& testoNormalizzato, const QStringList& parole) {
    if (parole.isEmpty())
        return false;
    for (const QString& p : parole)
        if (!testoNormalizzato.contains(p))
            return false;
    return true;
}

void cIndice::Costruisci(const QString& banca, const QList<qint32>& codici, const cDocumento* senzaTesti) {
    cDocumento testi;
    // Only the texts of the listed codes are read, as in the second reading of an extraction.
    testi.LoadQuesiti(banca, std::vector<qint32>(codici.begin(), codici.end()), true, senzaTesti);
    Costruisci(testi.Quesiti());
}

void cIndice::Costruisci(const cQuesiti& quesiti) {
    // Rebuilding drops the earlier index; a code seen twice keeps the later text.
    m_testi.clear();
    m_testi.reserve(quesiti.Count());
    for (const cQuesitoPtr& q : quesiti) {
        // The question and its answers on lines of their own, so that no word runs across two.
        QString testo = q->VisualDescrizione();
        for (int lettera = 1; lettera <= 5; ++lettera) {
            const QString r = q->VisualRisposta(lettera);
            if (!r.isEmpty())
                testo += QLatin1Char('\n') + r;
        }
        m_testi.insert(q->Codice, Normalizza(testo));
    }
}

// Results keep the order of codici; codes not in the index are skipped.
QList<qint32> cIndice::Cerca(const QList<qint32>& codici, const QString& query) const {
    const QStringList parole = Parole(query);
    QList<qint32> trovati;
    if (parole.isEmpty())
        return trovati;
    for (const qint32 c : codici) {
        const auto it = m_testi.constFind(c);
        if (it != m_testi.cend() && Corrisponde(*it, parole))
            trovati.append(c);
    }
    return trovati;
}

void EstraiQuesitiScelti(const QList<qint32>& codici) {
    // With Numero at 0 the whole ordering is drawn in one reading, and the setting stays 0
    // afterwards.
    TestSettings.Numero = 0;
    EstraiQuesiti();
    const QSet<qint32> scelti(codici.begin(), codici.end());
    auto presi = std::make_shared<cQuesiti>();
    presi->NumRisposte = QuesitiTest ? QuesitiTest->NumRisposte : 0;
    // The kept questions follow the drawn order, not the order of codici; with no test drawn the
    // result is empty.
    if (QuesitiTest)
        for (const cQuesitoPtr& q : *QuesitiTest)
            if (scelti.contains(q->Codice))
                presi->AddObject(q);
    QuesitiTest = presi;
}

} // namespace ModRicerca
