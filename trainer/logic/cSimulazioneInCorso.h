// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/ModSimulazione.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One question of a simulation as it stands.
struct cVoceSimulazione {
    qint32 Codice = 0;   // the question's code in the bank
    QString Impronte;    // fingerprints of the answers in the order shown (ImpronteRisposte)
    qint32 Corretta = 0; // correct slot as shown, 1..5
    qint32 Data = 0;     // slot chosen, 0 = blank
    bool Segnata = false;
    bool Vista = false;
    qint32 Secondi = 0; // time the question was on screen
    bool operator==(const cVoceSimulazione&) const = default;
};

// Everything a simulation needs to go on after the program ended in any way: kept in a small
// text file in the user's data folder, written whole after every change.
struct cStatoSimulazione {
    QString Banca; // bank file name
    QDateTime Inizio;
    cRegoleSimulazione Regole;
    qint32 SecondiRestanti = 0;
    qint32 Posizione = 1; // 1-based
    QList<cVoceSimulazione> Voci;

    QByteArray Testo() const;
    // The state a file holds; empty when the text is not one (a damaged or foreign file).
    static std::optional<cStatoSimulazione> DaTesto(QByteArrayView testo);
    bool operator==(const cStatoSimulazione&) const = default;
};

// The simulation being taken, without a window: the answers, flags and moves, each kept on disk
// before the call returns; the countdown; the hand-in, which alone writes the statistics, the
// wrong-answer list and the history. It works on the program-wide test (QuesitiTest, Statistiche).
class cSimulazioneInCorso {
public:
    // The file of the simulation not yet handed in, beside the statistics.
    static QString NomeFile();
    // The state in the file; empty when there is none. A file that cannot be read is moved aside
    // under a dated name and *spostatoIn names it.
    static std::optional<cStatoSimulazione> Sospesa(QString* spostatoIn = nullptr);
    static void EliminaSospesa();

    // A new simulation on the test just drawn into QuesitiTest; the state is written at once.
    void Inizia(const cRegoleSimulazione& regole);
    // A simulation from its saved state: the bank is read again, the questions taken in the saved
    // order with their answers in the order shown. False when no question of it is left in the bank.
    bool Riprendi(const cStatoSimulazione& stato);

    // The commands; each is written to disk before it returns. False: nothing changed.
    bool Scegli(int slot); // 1..5
    bool Cancella();
    bool Segna();
    bool Vai(qint32 posizione);
    bool Successivo() { return Vai(m_stato.Posizione + 1); }
    bool Precedente() { return Vai(m_stato.Posizione - 1); }
    // One second less (the question on screen takes it); true when the time has just run out.
    bool Tick();

    // The score as it stands, the statistics, the wrong-answer list and the history written, the
    // state file removed. Only once; the result of the first call after that.
    cEsitoSimulazione Consegna();
    bool Consegnata() const { return m_consegnata; }

    const cStatoSimulazione& Stato() const { return m_stato; }
    qint32 Numero() const { return qint32(m_stato.Voci.size()); }
    qint32 Risposte() const;
    qint32 Segnate() const;
    bool TempoScaduto() const { return m_stato.SecondiRestanti <= 0; }
    // "hh:mm:ss"
    QString TestoTempo() const;
    // Writes the state once more (after a failed write); false when it fails again.
    bool SalvaOra() { return Salva(); }
    // Why the last write of the state failed; empty when it succeeded.
    QString ErroreSalvataggio() const { return m_errore; }
    // The id of the test in the history after the hand-in, 0 when it could not be written.
    qint64 IdStorico() const { return m_idStorico; }

private:
    bool Salva();
    void Mostra();

    cStatoSimulazione m_stato;
    cEsitoSimulazione m_esito;
    QString m_errore;
    qint64 m_idStorico = 0;
    bool m_consegnata = false;
};
