// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <functional>

// Times in the history are ISO 8601 with the offset from UTC of the moment ("2026-03-01T09:15:02+01:00").
QString TestoIstante(const QDateTime& istante);
QDateTime LeggiIstante(const QString& testo);

// Fingerprints of the answer texts as a test showed them, one per slot, so that a review can put a
// freshly read (unmixed) bank back into the order the user saw.
QString ImpronteRisposte(const QList<QByteArray>& testiMostrati);
QList<quint16> LeggiImpronte(const QString& impronte);
quint16 ImprontaTesto(const QByteArray& testoCodificato);

// One test taken, as the history keeps it.
struct cProvaStorico {
    qint64 Id = 0;
    QDateTime Inizio;
    QDateTime Fine;          // invalid while the test was not finished
    QString Banca;           // bank file name
    qint32 IdArgomento = 0;  // the chosen topic's ID, 0 = none
    QString Argomento;       // the chosen topic's name as the setup window showed it
    qint32 Ordine = 0;       // extraction order, as the settings store it
    qint32 Numero = 0;       // questions in the test
    qint32 MinutiLimite = 0; // time limit in minutes, 0 = none
    bool Ripresa = false;    // resumed from a saved session
};

// One answer given.
struct cRispostaStorico {
    qint64 IdProva = 0;
    qint32 Posizione = 0;  // 1-based place in the test's order
    qint32 Codice = 0;     // question code (statistics record number)
    QString Argomento;     // the question's topic
    qint32 IDGazzetta = 0; // the question's official number
    qint32 Data = 0;       // letter given, 1..5 = A..E, as shown in the test
    qint32 Corretta = 0;   // correct letter, as shown in the test
    QDateTime Quando;
    double Secondi = 0; // time the question was on screen before the answer
    QString Impronte;   // ImpronteRisposte of the answers as shown
    bool Esatta() const { return Data == Corretta; }
};

// The history database: a SQLite file of the tests taken and of every answer given. Each write is
// committed at once (WAL journal), so a program that is killed keeps every answer already written.
// Nothing here throws: a failure makes the call return false (or an empty list) and Errore() says why.
class cStorico {
public:
    static constexpr int VersioneSchema = 3;

    cStorico();
    ~cStorico();
    cStorico(const cStorico&) = delete;
    cStorico& operator=(const cStorico&) = delete;

    enum class Modo { Scrittura, Lettura };
    // Opens the file, creating it (Scrittura) when it is missing, and brings an older schema up to
    // date in one transaction. A damaged file (or, for writing, one whose tables do not take the
    // writes and reads) is moved aside under a dated name and a new one is started (Scrittura), or nothing is
    // opened (Lettura); SpostatoIn() then names where it went.
    bool Apri(const QString& percorso, Modo modo = Modo::Scrittura);
    void Chiudi();
    bool Aperto() const { return m_aperto; }
    QString Errore() const { return m_errore; }
    QString SpostatoIn() const { return m_spostatoIn; }
    QString Percorso() const { return m_percorso; }

    // Writing. NuovaProva returns the new test's Id, 0 on failure.
    qint64 NuovaProva(const cProvaStorico& prova);
    bool ConcludiProva(qint64 id, const QDateTime& fine);
    bool RegistraRisposta(const cRispostaStorico& risposta);
    // The row of the last answer RegistraRisposta wrote, 0 before any.
    qint64 UltimaRisposta() const { return m_ultimaRisposta; }

    // Reading.
    QList<cProvaStorico> Prove() const;
    // The answers of one test in test order; idProva 0: every answer, by test and position.
    QList<cRispostaStorico> Risposte(qint64 idProva = 0) const;
    // Goes through every answer with its test, oldest test first, without holding them all.
    bool PerOgniRisposta(const std::function<void(const cProvaStorico&, const cRispostaStorico&)>& f) const;

    // The open connection, for the aggregate queries of the progress view.
    QSqlDatabase Database() const;

    // Tests: how long a write waits for another program's lock (default 250 ms).
    struct test {
        static void SetAttesaBlocco(int ms);
    };

private:
    // NonAdatto: a sound file whose tables do not take every write.
    enum class Esito { Aperto, Fallito, NonAdatto };
    Esito apri(const QString& percorso, Modo modo);
    // Whether the open file's tables take every write and every read of this class.
    Esito tabelle();
    bool esegui(const QString& sql);
    // Brings an older schema up to date in one transaction, only if it then takes every write, else
    // nothing is changed; a file already up to date is checked only perScrivere.
    Esito migra(int versione, bool perScrivere);
    bool spostaDanneggiato();
    bool fallisci(const QString& cosa, const QSqlError& e);

    QString m_nome;
    QString m_percorso;
    QString m_errore;
    QString m_spostatoIn;
    bool m_aperto = false;
    qint64 m_ultimaRisposta = 0;
};
