// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/cTestInCorso.h"

#include "platform/core/cErrore.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/storico/ModStoricoTest.h"

#include <algorithm>
#include <exception>

namespace {
// Zero-padded to two digits: 5 gives "05", while 123 stays "123".
QString dueCifre(qint32 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

void cTestInCorso::Inizia() {
    m_posizione = 0;
    m_numEsatte = 0;
    m_numProposti = 0;
    m_ultimaEsatta = false;
    // A time limit only when hours or minutes are set; the countdown starts with seconds at 0.
    m_haTempo = TestSettings.Ore != 0 || TestSettings.Minuti != 0;
    m_ore = m_haTempo ? TestSettings.Ore : 0;
    m_minuti = m_haTempo ? TestSettings.Minuti : 0;
    m_secondi = 0;
}

void cTestInCorso::Riprendi(qint32 posizione, qint32 esatte) {
    // Clamped to 0..number of questions; the right answers are taken as given and the proposed
    // count stays as it was.
    m_posizione = std::clamp<qint32>(posizione, 0, NumeroQuesiti());
    m_numEsatte = esatte;
}

int cTestInCorso::NumeroQuesiti() const {
    return QuesitiTest ? int(QuesitiTest->Count()) : 0;
}

cQuesitoPtr cTestInCorso::QuesitoCorrente() const {
    if (!QuesitiTest || m_posizione < 1 || m_posizione > QuesitiTest->Count())
        return {};
    return QuesitiTest->Item(m_posizione);
}

bool cTestInCorso::ProssimoQuesito() {
    const int n = NumeroQuesiti();
    // Example: 4 questions, 1, 2 and 4 answered, position 4: past the end the first unanswered is
    // 3, so the position becomes 2 and is then stepped to 3, which is returned as unanswered.
    while (n > 0) {
        if (m_posizione >= n) {
            int primo = 0;
            for (int i = 1; i <= n; ++i) {
                if (QuesitiTest->Item(i)->RispostaData == 0) {
                    primo = i;
                    break;
                }
            }
            if (primo == 0)
                return false;
            // Going round means every question has been proposed once.
            AggiornaProposti(n + 1);
            m_posizione = primo - 1;
        }
        ++m_posizione;
        if (QuesitiTest->Item(m_posizione)->RispostaData == 0)
            return true;
    }
    return false;
}

cRecordSpec cTestInCorso::VisualizzaQuesito(bool senzaVista) {
    const cQuesitoPtr q = QuesitoCorrente();
    if (!q)
        return {};
    ModStoricoTest::Mostrato(m_posizione);
    // Read before the showing is counted, so the caller sees the record as it was before this
    // showing.
    const cRecordSpec rec = LeggiRecord(q->Codice);
    if (!senzaVista) {
        cRecordSpec visto = rec;
        ++visto.nVisualizzate;
        ScriviRecord(q->Codice, visto);
    }
    // Showing question 3 counts at least 2 as proposed.
    AggiornaProposti(m_posizione);
    return rec;
}

bool cTestInCorso::Rispondi(int indice) {
    const cQuesitoPtr q = QuesitoCorrente();
    // Only an unanswered question; indice 0..4 becomes slot 1..5.
    if (!q || q->RispostaData != 0 || indice < 0 || indice > 4)
        return false;
    q->RispostaData = indice + 1;
    m_ultimaEsatta = q->RispostaData == q->RispostaCorretta;
    ScriviLog(QStringLiteral("DOM:") + DataOraCorrente() + QLatin1Char('|') + QString::number(q->Codice) +
              QLatin1Char('|') + (m_ultimaEsatta ? QLatin1Char('1') : QLatin1Char('0')));
    if (m_ultimaEsatta)
        ++m_numEsatte;

    cRecordSpec rec = LeggiRecord(q->Codice);
    if (m_ultimaEsatta) {
        ++rec.nEsatte;
    } else {
        rec.bnUltimoEsito = 2;
        ++rec.nSbagliate;
    }
    ScriviRecord(q->Codice, rec);
    ModStoricoTest::Risposta(m_posizione, *q); // committed before the caller shows the feedback
    return true;
}

cRecordSpec cTestInCorso::ContrassegnaErrata() {
    const cQuesitoPtr q = QuesitoCorrente();
    if (!q)
        return {};
    cRecordSpec rec = LeggiRecord(q->Codice);
    // On the list (2) becomes 1; any other value becomes 2.
    rec.bnUltimoEsito = rec.bnUltimoEsito == 2 ? 1 : 2;
    ScriviRecord(q->Codice, rec);
    // Reread, so a dropped write returns what the store really holds.
    return LeggiRecord(q->Codice);
}

void cTestInCorso::AggiornaProposti(qint32 pos) {
    // Never decreases, whatever position is passed.
    m_numProposti = std::max(m_numProposti, pos - 1);
}

QString cTestInCorso::TestoContaRisposte() const {
    QString testo = QStringLiteral("Risposte esatte: ") + QString::number(m_numEsatte) +
                    QStringLiteral(" su ") + QString::number(m_numProposti);
    if (m_numProposti > 0)
        testo += QStringLiteral("  (") + QString::number(qint64(m_numEsatte) * 100 / m_numProposti) +
                 QStringLiteral("%)");
    return testo;
}

QList<cQuesitoPtr> cTestInCorso::Errate() const {
    QList<cQuesitoPtr> errate;
    if (QuesitiTest)
        for (const cQuesitoPtr& q : *QuesitiTest)
            if (q->RispostaData != 0 && q->RispostaData != q->RispostaCorretta)
                errate.append(q);
    return errate;
}

QString cTestInCorso::TestoRiepilogo() const {
    const int n = NumeroQuesiti();
    // Out of every question of the test, not of those proposed.
    const qint64 percento = n > 0 ? qint64(m_numEsatte) * 100 / n : 0;
    return QStringLiteral("  TEST COMPLETATO!\n\nSono stati indovinati ") + QString::number(m_numEsatte) +
           QStringLiteral(" quesiti, pari al ") + QString::number(percento) + QStringLiteral("% delle ") +
           QString::number(n) + QStringLiteral(" domande totali.");
}

bool cTestInCorso::TickCountDown() {
    // A test without a time limit reads as expired from the start, so its countdown never moves.
    if (TempoScaduto())
        return false;
    // Borrowing across units: 01:00:00 becomes 00:59:59.
    if (--m_secondi < 0) {
        m_secondi = 59;
        if (--m_minuti < 0) {
            m_minuti = 59;
            --m_ore;
        }
    }
    return TempoScaduto();
}

QString cTestInCorso::TestoTempo() const {
    return dueCifre(m_ore) + QLatin1Char(':') + dueCifre(m_minuti) + QLatin1Char(':') + dueCifre(m_secondi);
}

cRecordSpec cTestInCorso::LeggiRecord(qint32 codice) {
    // Any std::exception from the store reads as a record of zeros.
    try {
        if (Statistiche && Statistiche->Initialized())
            return Statistiche->ReadRecord(codice);
    } catch (const std::exception&) {
        // A failing store reads as an unseen question.
    }
    return {};
}

void cTestInCorso::ScriviRecord(qint32 codice, const cRecordSpec& rec) {
    try {
        if (Statistiche && Statistiche->Initialized())
            Statistiche->WriteRecord(codice, rec);
    } catch (const cErrore& e) {
        // Nothing is recorded; the user is told once and the test goes on.
        SegnalaStatisticheNonScritte(e.Descrizione());
    } catch (const std::exception&) {
        SegnalaStatisticheNonScritte(DescrizioneEccezione());
    }
}
