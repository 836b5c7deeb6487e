// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/storico/cRegistroStorico.h"

#include "bank/cQuesito.h"
#include "trainer/logic/cMemoria.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace {

// A function-local static, so a clock set by a test is in place whatever runs first; while it is
// empty the real clock is used.
std::function<QDateTime()>& orologio() {
    static std::function<QDateTime()> f;
    return f;
}

} // namespace

void cRegistroStorico::test::SetOrologio(std::function<QDateTime()> o) {
    orologio() = std::move(o);
}

// Every time this class writes goes through here: the start, the moment a question appears, each
// answer and the end. A clock set through SetOrologio therefore governs all of them together.
QDateTime cRegistroStorico::Adesso() {
    return orologio() ? orologio()() : QDateTime::currentDateTime();
}

cRegistroStorico::cRegistroStorico(QString percorso, Log log, Avviso avviso)
    : m_percorso(std::move(percorso)), m_log(std::move(log)), m_avviso(std::move(avviso)) {}

// Logs the database's own error and sends the user the reason, keyed by the history's path.
void cRegistroStorico::nonScritto(const QString& cosa) {
    qWarning("Storico: %s: %s", qPrintable(cosa), qPrintable(m_db.Errore()));
    if (m_avviso)
        m_avviso(m_percorso,
                 QStringLiteral("Una risposta di questo test non è stata registrata nello storico "
                                "\"%1\": %2.")
                     .arg(QDir::toNativeSeparators(m_db.Percorso()), m_db.Motivo()));
}

namespace {

// The text "id;start", e.g. "42;" followed by the start as TestoIstante writes it; Inizio splits
// it back at the first ';'.
QString testoLegame(qint64 id, const QDateTime& inizio) {
    return QStringLiteral("%1;%2").arg(id).arg(TestoIstante(inizio));
}

} // namespace

// Before the first answer gives this test a row, a session saved now still names the test it took
// up, so the chain of sittings is not broken.
QString cRegistroStorico::Legame() const {
    return m_id != 0 ? testoLegame(m_id, m_prova.Inizio) : m_continua;
}

// The state of the previous test is cleared before opening, so a failed open leaves none of it
// behind.
bool cRegistroStorico::Inizio(cProvaStorico prova, const QString& continua) {
    m_id = 0;
    m_continua.clear();
    m_mostrato = 0;
    m_secondi.clear();
    const bool aperto = m_db.Apri(m_percorso);
    const QString nome = QDir::toNativeSeparators(m_percorso);
    if (!m_db.SpostatoIn().isEmpty()) {
        if (m_log)
            m_log(QStringLiteral("Storico danneggiato: spostato in %1, iniziato uno storico nuovo")
                      .arg(QFileInfo(m_db.SpostatoIn()).fileName()));
        // The "#spostato" key keeps this notice apart from the write failures, which are keyed by
        // the path alone.
        if (m_avviso)
            m_avviso(m_percorso + QStringLiteral("#spostato"),
                     QStringLiteral("Lo storico \"%1\" era danneggiato: è stato conservato come \"%2\" e nel "
                                    "nuovo storico sono stati recuperati %3 test e %4 risposte.")
                         .arg(nome, QFileInfo(m_db.SpostatoIn()).fileName())
                         .arg(m_db.ProveRecuperate())
                         .arg(m_db.RisposteRecuperate()));
    }
    if (!m_db.EstraneoLasciato().isEmpty() && m_avviso)
        m_avviso(m_percorso + QStringLiteral("#estraneo"),
                 QStringLiteral("Il file \"%1\" non è uno storico di Pelmora ed è stato lasciato com'è: lo "
                                "storico dei test è ora \"%2\".")
                     .arg(QDir::toNativeSeparators(m_db.EstraneoLasciato()),
                          QDir::toNativeSeparators(m_db.Percorso())));
    if (!aperto) {
        qWarning("Storico non disponibile: %s", qPrintable(m_db.Errore()));
        if (m_avviso)
            m_avviso(m_percorso, QStringLiteral("Le risposte di questo test non verranno registrate nello "
                                                "storico \"%1\": %2.")
                                     .arg(nome, m_db.Motivo()));
        // The history stays closed, so Attivo() is false and Mostrato and Risposta do nothing for
        // this test.
        return false;
    }
    // The test's row is written with its first answer, so a test left without answers leaves nothing.
    prova.Inizio = Adesso();
    prova.Fine = QDateTime();
    prova.Continua = 0;
    // The test a resumed one takes up must be this history's own: a session file copied from
    // another computer, or kept across a history started afresh, names another test or none.
    const qsizetype separatore = continua.indexOf(QLatin1Char(';'));
    bool numero = false;
    // For "42;…" the separator is at index 2 and id is 42. Text with no ';' or with ';' first
    // gives 0, so nothing is taken up.
    const qint64 id = separatore > 0 ? continua.left(separatore).toLongLong(&numero) : 0;
    if (prova.Ripresa && numero && id > 0) {
        const QDateTime inizio = LeggiIstante(continua.mid(separatore + 1));
        for (const cProvaStorico& p : m_db.Prove()) {
            // All four must match, and an unreadable start matches nothing.
            if (p.Id == id && inizio.isValid() && p.Inizio == inizio && p.Banca == prova.Banca &&
                p.Numero == prova.Numero) {
                prova.Continua = id;
                // Rebuilt from the start as stored, so that Legame() gives the row's own text.
                m_continua = testoLegame(id, p.Inizio);
            }
        }
    }
    m_prova = prova;
    return true;
}

double cRegistroStorico::trascorsi() const {
    if (m_mostrato == 0 || !m_mostratoDa.isValid())
        return 0;
    // The result is clamped at 0, so a clock that went back adds no negative time.
    return qMax<qint64>(0, m_mostratoDa.msecsTo(Adesso())) / 1000.0;
}

void cRegistroStorico::Mostrato(qint32 posizione) {
    if (!Attivo())
        return;
    if (m_mostrato != 0)
        m_secondi[m_mostrato] += trascorsi(); // put off: its time so far is kept for later
    m_mostrato = posizione;
    m_mostratoDa = Adesso();
}

bool cRegistroStorico::Risposta(qint32 posizione, const cQuesito& q, int numRisposte) {
    if (!Attivo())
        return false;
    if (m_id == 0) {
        // m_id stays 0 on failure, so the row is created at the next answer instead.
        m_id = m_db.NuovaProva(m_prova);
        if (m_id == 0) {
            nonScritto(QStringLiteral("test non registrato"));
            return false; // tried again at the next answer
        }
    }
    cRispostaStorico r;
    r.IdProva = m_id;
    r.Posizione = posizione;
    r.Codice = q.Codice;
    r.Argomento = q.Argomento ? q.Argomento->Descrizione : QString();
    r.IDGazzetta = q.IDGazzetta;
    r.Data = q.RispostaData;
    r.Corretta = q.RispostaCorretta;
    r.Quando = Adesso();
    // This is the time kept from earlier visits plus the current visit when this question is still
    // on screen.
    r.Secondi = m_secondi.value(posizione) + (posizione == m_mostrato ? trascorsi() : 0.0);
    QList<QByteArray> testi;
    // Between 1 and 5 shown texts are fingerprinted. A count of 0 fingerprints one, and a count of
    // 7 fingerprints five.
    for (int i = 1; i <= qBound(1, numRisposte, 5); ++i)
        testi << q.Risposta(i);
    r.Impronte = ImpronteRisposte(testi);
    // The kept time is dropped whether or not the write below succeeds.
    m_secondi.remove(posizione);
    if (posizione == m_mostrato)
        m_mostrato = 0;
    if (!m_db.RegistraRisposta(r)) {
        nonScritto(QStringLiteral("risposta non registrata"));
        return false;
    }
    // The memory of the question follows the answer; if this fails, the next reading of the
    // history finds the states behind and computes them again.
    cMemoria::Registra(m_db, r, m_db.UltimaRisposta());
    return true;
}

void cRegistroStorico::Fine(bool completato) {
    // Only a completed test that got a row has its end written; a test with no answers has nothing
    // to conclude.
    if (Attivo() && completato && m_id != 0 && !m_db.ConcludiProva(m_id, Adesso())) {
        qWarning("Storico: fine del test non registrata: %s", qPrintable(m_db.Errore()));
        if (m_avviso)
            m_avviso(m_percorso, QStringLiteral("La fine di questo test non è stata registrata nello storico "
                                                "\"%1\": %2.")
                                     .arg(QDir::toNativeSeparators(m_db.Percorso()), m_db.Motivo()));
    }
    m_id = 0;
    m_mostrato = 0;
    // The history is closed in every case, so each new test must call Inizio again before anything
    // is recorded.
    m_db.Chiudi();
}
