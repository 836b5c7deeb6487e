// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/storico/cRegistroStorico.h"

#include "bank/cQuesito.h"
#include "trainer/logic/cMemoria.h"

#include <QFileInfo>
#include <QtGlobal>

namespace {

std::function<QDateTime()>& orologio() {
    static std::function<QDateTime()> f;
    return f;
}

} // namespace

void cRegistroStorico::test::SetOrologio(std::function<QDateTime()> o) {
    orologio() = std::move(o);
}

QDateTime cRegistroStorico::Adesso() {
    return orologio() ? orologio()() : QDateTime::currentDateTime();
}

cRegistroStorico::cRegistroStorico(QString percorso, Log log)
    : m_percorso(std::move(percorso)), m_log(std::move(log)) {}

bool cRegistroStorico::Inizio(cProvaStorico prova) {
    m_id = 0;
    m_mostrato = 0;
    m_secondi.clear();
    const bool aperto = m_db.Apri(m_percorso);
    if (!m_db.SpostatoIn().isEmpty() && m_log) {
        m_log(QStringLiteral("Storico danneggiato: spostato in %1, iniziato uno storico nuovo")
                  .arg(QFileInfo(m_db.SpostatoIn()).fileName()));
    }
    if (!aperto) {
        qWarning("Storico non disponibile: %s", qPrintable(m_db.Errore()));
        return false;
    }
    // The test's row is written with its first answer, so a test left without answers leaves nothing.
    prova.Inizio = Adesso();
    prova.Fine = QDateTime();
    m_prova = prova;
    return true;
}

double cRegistroStorico::trascorsi() const {
    if (m_mostrato == 0 || !m_mostratoDa.isValid())
        return 0;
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
        m_id = m_db.NuovaProva(m_prova);
        if (m_id == 0) {
            qWarning("Storico: test non registrato: %s", qPrintable(m_db.Errore()));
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
    r.Secondi = m_secondi.value(posizione) + (posizione == m_mostrato ? trascorsi() : 0.0);
    QList<QByteArray> testi;
    for (int i = 1; i <= qBound(1, numRisposte, 5); ++i)
        testi << q.Risposta(i);
    r.Impronte = ImpronteRisposte(testi);
    m_secondi.remove(posizione);
    if (posizione == m_mostrato)
        m_mostrato = 0;
    if (!m_db.RegistraRisposta(r)) {
        qWarning("Storico: risposta non registrata: %s", qPrintable(m_db.Errore()));
        return false;
    }
    // The memory of the question follows the answer; if this fails, the next reading of the
    // history finds the states behind and computes them again.
    cMemoria::Registra(m_db, r, m_db.UltimaRisposta());
    return true;
}

void cRegistroStorico::Fine(bool completato) {
    if (Attivo() && completato && m_id != 0 && !m_db.ConcludiProva(m_id, Adesso()))
        qWarning("Storico: fine del test non registrata: %s", qPrintable(m_db.Errore()));
    m_id = 0;
    m_mostrato = 0;
    m_db.Chiudi();
}
