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

// Why a statement of the history failed, in Italian ("il file è bloccato da un altro programma",
// "spazio esaurito", ...), for the user's eyes; Errore() keeps the database's own words for the log.
QString MotivoSqlite(const QSqlError& e);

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
    qint64 Continua = 0;     // the test whose saved session this one took up, 0 = none or unknown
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

// The score of a handed-in official simulation, kept beside its test.
struct cPunteggioStorico {
    qint64 IdProva = 0;
    QDateTime Inizio; // of the test (read only)
    QDateTime Fine;   // of the test (read only)
    double Punteggio = 0;
    double Massimo = 0;
    double PuntiEsatta = 1;
    double PuntiErrata = -0.25;
    double PuntiNonData = 0;
    qint32 Esatte = 0;
    qint32 Errate = 0;
    qint32 NonDate = 0;
};

// The history database: a SQLite file of the tests taken and of every answer given. Each write is
// committed at once (WAL journal), so a program that is killed keeps every answer already written.
// Nothing here throws: a failure makes the call return false (or an empty list) and Errore() says why.
class cStorico {
public:
    static constexpr int VersioneSchema = 6;

    cStorico();
    ~cStorico();
    cStorico(const cStorico&) = delete;
    cStorico& operator=(const cStorico&) = delete;

    enum class Modo { Scrittura, Lettura };
    // Opens the file, creating it (Scrittura) when it is missing, and brings an older schema up to
    // date in one transaction. A damaged file (or, for writing, one whose tables do not take the
    // writes and reads) is moved aside under a dated name and a new one is started (Scrittura), or
    // nothing is opened (Lettura); SpostatoIn() then names where it went, and what could still be
    // read of a damaged one is copied into the new one (ProveRecuperate, RisposteRecuperate).
    // Another program's database of that name (no version of ours, tables of its own) is never
    // written into: the history is kept beside it under another name (Percorso()), and
    // EstraneoLasciato() names it when that history was made by this call. A symbolic link in the
    // place of the file or its journals is refused.
    bool Apri(const QString& percorso, Modo modo = Modo::Scrittura);
    void Chiudi();
    bool Aperto() const { return m_aperto; }
    QString Errore() const { return m_errore; }
    // Why the last call failed, in Italian.
    QString Motivo() const { return m_motivo.isEmpty() ? m_errore : m_motivo; }
    QString SpostatoIn() const { return m_spostatoIn; }
    QString Percorso() const { return m_percorso; }
    QString EstraneoLasciato() const { return m_estraneo; }
    qint64 ProveRecuperate() const { return m_proveRecuperate; }
    qint64 RisposteRecuperate() const { return m_risposteRecuperate; }
    // Reads the whole open file: empty when sound, else why not (in Italian).
    QString Verifica();

    // Writing. NuovaProva returns the new test's Id, 0 on failure.
    qint64 NuovaProva(const cProvaStorico& prova);
    bool ConcludiProva(qint64 id, const QDateTime& fine);
    bool RegistraRisposta(const cRispostaStorico& risposta);
    // A whole test at once, in one transaction: the test, its answers (IdProva set here) and its
    // score (IdProva set here). Returns the test's Id, 0 when nothing was written.
    qint64 RegistraProvaCompleta(const cProvaStorico& prova, QList<cRispostaStorico> risposte,
                                 cPunteggioStorico punteggio);
    // The row of the last answer RegistraRisposta wrote, 0 before any.
    qint64 UltimaRisposta() const { return m_ultimaRisposta; }

    // Reading.
    QList<cProvaStorico> Prove() const;
    // The answers of one test in test order; idProva 0: every answer, by test and position.
    QList<cRispostaStorico> Risposte(qint64 idProva = 0) const;
    // The scores of the simulations, oldest first.
    QList<cPunteggioStorico> Punteggi() const;
    // Goes through every answer with its test, oldest test first, without holding them all.
    bool PerOgniRisposta(const std::function<void(const cProvaStorico&, const cRispostaStorico&)>& f) const;

    // The open connection, for the aggregate queries of the progress view.
    QSqlDatabase Database() const;

    // Tests: how long a write waits for another program's lock (default 250 ms).
    // A function run right after an opening has first read the file's version (a test holds two
    // programs there, to make them race for the making of a new file).
    // The bytes a new file starts with instead of nothing (a history already made by this class,
    // so that a fuzz run does not make the whole schema again for every input); empty: none.
    struct test {
        static void SetAttesaBlocco(int ms);
        static void SetDopoLetturaVersione(std::function<void()> f);
        static void SetModelloNuovoFile(const QByteArray& contenuto);
        // Whether each commit waits for the disk (true, the default); false only in a fuzz run,
        // where the file is thrown away after each input.
        static void SetSincronia(bool attesa);
    };

private:
    // NonAdatto: a sound file whose tables do not take every write; Estraneo: another program's.
    enum class Esito { Aperto, Fallito, NonAdatto, Estraneo };
    Esito apri(const QString& percorso, Modo modo);
    // apri, setting aside (for writing) a file whose tables do not fit.
    Esito apriAdatto(const QString& percorso, Modo modo);
    // Whether the open file's tables take every write and every read of this class.
    Esito tabelle();
    bool esegui(const QString& sql);
    // Brings an older schema up to date in one transaction, only if it then takes every write, else
    // nothing is changed; a file already up to date is checked only perScrivere.
    Esito migra(int versione, bool perScrivere);
    bool spostaDanneggiato();
    bool fallisci(const QString& cosa, const QSqlError& e);
    // Fails with a reason of our own.
    Esito rifiuta(const QString& errore, const QString& motivo);
    // user_version, -1 when it cannot be read.
    int leggiVersione();
    // True when the open file holds no table, index or trigger at all.
    bool vuoto();
    // Copies what can be read of the damaged file into the open one.
    void recupera(const QString& danneggiato);

    QString m_nome;
    QString m_percorso;
    QString m_errore;
    QString m_spostatoIn;
    QString m_motivo;
    QString m_estraneo;
    bool m_danneggiato = false;
    qint64 m_proveRecuperate = 0;
    qint64 m_risposteRecuperate = 0;
    bool m_aperto = false;
    qint64 m_ultimaRisposta = 0;
};
