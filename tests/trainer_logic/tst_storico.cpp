// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history file: what a new file holds, that every write is committed at once, that older and
// newer schemas are handled as a whole, and that a damaged, locked or unwritable file never costs
// the file itself.
#include "StoricoProva.h"

#include "platform/core/FileUtente.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

using namespace storico_prova;

namespace {

cProvaStorico Prova(const QString& argomento = QStringLiteral("Cardiologia")) {
    cProvaStorico p;
    p.Inizio = Ora(QStringLiteral("2026-03-01T09:00:00+01:00"));
    p.Banca = QStringLiteral("qrv27.bin");
    p.IdArgomento = 3;
    p.Argomento = argomento;
    p.Ordine = 2;
    p.Numero = 30;
    p.MinutiLimite = 50;
    return p;
}

cRispostaStorico Risposta(qint64 prova, int posizione, int data, int corretta) {
    cRispostaStorico r;
    r.IdProva = prova;
    r.Posizione = posizione;
    r.Codice = 1000 + posizione;
    r.Argomento = QStringLiteral("Cardiologia");
    r.IDGazzetta = 500 + posizione;
    r.Data = data;
    r.Corretta = corretta;
    r.Quando = Ora(QStringLiteral("2026-03-01T09:00:00+01:00")).addSecs(60 * posizione);
    r.Secondi = 12.5;
    r.Impronte = QStringLiteral("1,2,3,4,5");
    return r;
}

// A file of the current schema holding one test of n answers.
void Riempi(const QString& path, int n) {
    cStorico s;
    QVERIFY2(s.Apri(path), qPrintable(s.Errore()));
    const qint64 id = s.NuovaProva(Prova());
    QVERIFY(id > 0);
    for (int i = 1; i <= n; ++i)
        QVERIFY2(s.RegistraRisposta(Risposta(id, i, 1 + i % 5, 1 + i % 3)), qPrintable(s.Errore()));
}

} // namespace

class tst_storico : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_file = m_dir->filePath(QStringLiteral("qrv27.history.sqlite"));
        cStorico::test::SetAttesaBlocco(20);
    }
    void cleanup() { m_dir.reset(); }

    void nuovoFile() {
        cStorico s;
        QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
        Connessione c(m_file);
        QVERIFY(c.Ok());
        QCOMPARE(c.Valore(QStringLiteral("PRAGMA user_version")).toInt(), cStorico::VersioneSchema);
        QCOMPARE(c.Valore(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    }

    void rileggeCioCheScrive() {
        cStorico s;
        QVERIFY(s.Apri(m_file));
        const qint64 id = s.NuovaProva(Prova());
        QVERIFY(id > 0);
        QVERIFY(s.RegistraRisposta(Risposta(id, 2, 3, 3)));
        QVERIFY(s.RegistraRisposta(Risposta(id, 1, 1, 4)));
        QVERIFY(s.ConcludiProva(id, Ora(QStringLiteral("2026-03-01T09:40:00+01:00"))));
        s.Chiudi();

        cStorico l;
        QVERIFY(l.Apri(m_file, cStorico::Modo::Lettura));
        const QList<cProvaStorico> prove = l.Prove();
        QCOMPARE(prove.size(), 1);
        QCOMPARE(prove[0].Argomento, QStringLiteral("Cardiologia"));
        QCOMPARE(prove[0].Numero, 30);
        QCOMPARE(prove[0].MinutiLimite, 50);
        QCOMPARE(prove[0].Ordine, 2);
        QVERIFY(!prove[0].Ripresa);
        QCOMPARE(prove[0].Inizio, Ora(QStringLiteral("2026-03-01T09:00:00+01:00")));
        QCOMPARE(prove[0].Fine, Ora(QStringLiteral("2026-03-01T09:40:00+01:00")));
        // In test order, whatever the order of answering.
        const QList<cRispostaStorico> r = l.Risposte(id);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].Posizione, 1);
        QCOMPARE(r[0].Data, 1);
        QCOMPARE(r[0].Corretta, 4);
        QVERIFY(!r[0].Esatta());
        QCOMPARE(r[1].Posizione, 2);
        QVERIFY(r[1].Esatta());
        QCOMPARE(r[1].Secondi, 12.5);
        QCOMPARE(r[1].Impronte, QStringLiteral("1,2,3,4,5"));
        QCOMPARE(r[1].IDGazzetta, 502);
        // Times keep their offset from UTC in the file.
        Connessione c(m_file);
        QCOMPARE(c.Valore(QStringLiteral("SELECT answered_at FROM answer WHERE position = 2")).toString(),
                 QStringLiteral("2026-03-01T09:02:00+01:00"));
    }

    void ogniRispostaSubitoNelFile() {
        // Another connection sees the answer as soon as the call returns: nothing waits in memory.
        cStorico s;
        QVERIFY(s.Apri(m_file));
        const qint64 id = s.NuovaProva(Prova());
        Connessione c(m_file);
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(s.RegistraRisposta(Risposta(id, i, 1, 1)));
            QCOMPARE(c.Valore(QStringLiteral("SELECT COUNT(*) FROM answer")).toInt(), i);
        }
        // And each commit waits for the disk (FULL), unless a fuzz run has said otherwise.
        QSqlQuery q(s.Database());
        QVERIFY(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
    }

    void versionePiuRecenteNonToccata() {
        {
            Connessione c(m_file);
            QVERIFY(c.Esegui(QStringLiteral("CREATE TABLE futuro (x)")));
            QVERIFY(c.Esegui(QStringLiteral("PRAGMA user_version = 9")));
        }
        const QByteArray prima = Leggi(m_file);
        cStorico s;
        QVERIFY(!s.Apri(m_file));
        QVERIFY2(s.Errore().contains(QStringLiteral("più recente")), qPrintable(s.Errore()));
        QVERIFY(s.SpostatoIn().isEmpty());
        s.Chiudi();
        QCOMPARE(Leggi(m_file), prima);
    }

    void migrazioneFallitaNonLasciaNulla() {
        // A file of version 0 whose tables clash with the new schema is another program's: no step
        // of ours goes into it, the history is kept beside it.
        {
            Connessione c(m_file);
            QVERIFY(c.Esegui(QStringLiteral("CREATE TABLE answer (altro TEXT)")));
            QVERIFY(c.Esegui(QStringLiteral("INSERT INTO answer VALUES ('tenuto')")));
        }
        cStorico s;
        QVERIFY(s.Apri(m_file));
        QVERIFY(s.Percorso() != m_file);
        s.Chiudi();
        Connessione c(m_file);
        QCOMPARE(c.Valore(QStringLiteral("PRAGMA user_version")).toInt(), 0);
        QCOMPARE(c.Valore(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'test'")).toInt(),
                 0);
        QCOMPARE(c.Valore(QStringLiteral("SELECT altro FROM answer")).toString(), QStringLiteral("tenuto"));
    }

    void totaliDopoLaMigrazioneEDopoOgniRisposta() {
        // Two tests over two topics and two days, written by a program of version 1.
        {
            cStorico s;
            QVERIFY(s.Apri(m_file));
            const qint64 a = s.NuovaProva(Prova());
            QVERIFY(s.RegistraRisposta(Risposta(a, 1, 2, 2)));
            QVERIFY(s.RegistraRisposta(Risposta(a, 2, 1, 3)));
            cRispostaStorico altro = Risposta(a, 3, 4, 4);
            altro.Argomento = QStringLiteral("Neurologia");
            QVERIFY(s.RegistraRisposta(altro));
            const qint64 b = s.NuovaProva(Prova());
            cRispostaStorico dopo = Risposta(b, 1, 5, 5);
            dopo.Quando = Ora(QStringLiteral("2026-03-02T00:10:00+01:00"));
            QVERIFY(s.RegistraRisposta(dopo));
        }
        QVERIFY(RiportaAllaVersione1(m_file));
        {
            Connessione c(m_file);
            QCOMPARE(c.Valore(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'topic_day'"))
                         .toInt(),
                     0);
        }

        cStorico s;
        QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
        Connessione c(m_file);
        QCOMPARE(c.Valore(QStringLiteral("PRAGMA user_version")).toInt(), cStorico::VersioneSchema);
        QCOMPARE(c.Righe(QStringLiteral("SELECT id, answers, rights, last_answer_at FROM test ORDER BY id")),
                 QStringLiteral("1 3 2 2026-03-01T09:03:00+01:00; 2 1 1 2026-03-02T00:10:00+01:00"));
        QCOMPARE(c.Righe(QStringLiteral("SELECT topic, day, answers, rights FROM topic_day ORDER BY 1, 2")),
                 QStringLiteral(
                     "Cardiologia 2026-03-01 2 1; Cardiologia 2026-03-02 1 1; Neurologia 2026-03-01 1 1"));
        QCOMPARE(
            c.Righe(QStringLiteral("SELECT topic, test_id, answers, rights FROM topic_test ORDER BY 1, 2")),
            QStringLiteral("Cardiologia 1 2 1; Cardiologia 2 1 1; Neurologia 1 1 1"));

        // Each new answer moves the totals in the same statement.
        cRispostaStorico nuova = Risposta(2, 2, 1, 2);
        nuova.Quando = Ora(QStringLiteral("2026-03-02T00:20:00+01:00"));
        QVERIFY(s.RegistraRisposta(nuova));
        QCOMPARE(c.Righe(QStringLiteral("SELECT id, answers, rights, last_answer_at FROM test ORDER BY id")),
                 QStringLiteral("1 3 2 2026-03-01T09:03:00+01:00; 2 2 1 2026-03-02T00:20:00+01:00"));
        QCOMPARE(c.Righe(QStringLiteral("SELECT topic, day, answers, rights FROM topic_day ORDER BY 1, 2")),
                 QStringLiteral(
                     "Cardiologia 2026-03-01 2 1; Cardiologia 2026-03-02 2 1; Neurologia 2026-03-01 1 1"));
        QCOMPARE(
            c.Righe(QStringLiteral("SELECT topic, test_id, answers, rights FROM topic_test ORDER BY 1, 2")),
            QStringLiteral("Cardiologia 1 2 1; Cardiologia 2 2 1; Neurologia 1 1 1"));
    }

    void migrazioneDallaVersione1FallitaNonLasciaNulla() {
        Riempi(m_file, 4);
        QVERIFY(RiportaAllaVersione1(m_file));
        {
            // A table of that name already there: the step that creates it fails.
            Connessione c(m_file);
            QVERIFY(c.Esegui(QStringLiteral("CREATE TABLE topic_test (x)")));
        }
        cStorico s;
        QVERIFY(!s.Apri(m_file));
        QVERIFY(s.SpostatoIn().isEmpty());
        s.Chiudi();
        Connessione c(m_file);
        QCOMPARE(c.Valore(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        // The columns added before the failing step are gone again, the answers still there.
        QVERIFY(!c.Valore(QStringLiteral("SELECT answers FROM test")).isValid());
        QCOMPARE(
            c.Valore(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'topic_day'")).toInt(),
            0);
        QCOMPARE(c.Valore(QStringLiteral("SELECT COUNT(*) FROM answer")).toInt(), 4);
    }

    void fileDanneggiatoMessoDaParte_data() {
        QTest::addColumn<int>("danno");
        QTest::newRow("not a database") << 0;
        QTest::newRow("pages overwritten") << 1;
    }
    void fileDanneggiatoMessoDaParte() {
        QFETCH(int, danno);
        if (danno == 0) {
            QVERIFY(Scrivi(m_file, QByteArray("questo non è uno storico\n").repeated(200)));
        } else {
            Riempi(m_file, 200);
            {
                // Fold the journal into the file, then spoil its pages after the first.
                Connessione c(m_file);
                QVERIFY(c.Esegui(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
                QVERIFY(c.Esegui(QStringLiteral("PRAGMA journal_mode=DELETE")));
            }
            QByteArray dati = Leggi(m_file);
            QVERIFY(dati.size() > 3 * 4096);
            for (qsizetype i = 4096; i < dati.size(); ++i)
                dati[i] = char((i * 7919) & 0xff);
            QVERIFY(Scrivi(m_file, dati));
        }
        const QByteArray danneggiato = Leggi(m_file);

        cStorico s;
        QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
        // Set aside with the date in its name, byte for byte; a new history in its place.
        QVERIFY(!s.SpostatoIn().isEmpty());
        QVERIFY2(QFileInfo(s.SpostatoIn())
                     .fileName()
                     .contains(QRegularExpression(
                         QStringLiteral("^qrv27\\.history\\.danneggiato-\\d{8}-\\d{6}\\.sqlite$"))),
                 qPrintable(s.SpostatoIn()));
        QCOMPARE(Leggi(s.SpostatoIn()), danneggiato);
        const qint64 id = s.NuovaProva(Prova());
        QVERIFY(id > 0);
        QVERIFY(s.RegistraRisposta(Risposta(id, 1, 2, 2)));
        QCOMPARE(s.Risposte(id).size(), 1);
    }

    // An index of the answers that no longer holds what the table does (here: its entries keyed
    // on the columns the other way round, as a damaged page could leave them) passes a quick check
    // and gives one test the answers of another. Found before anything is written: the file is set
    // aside and every answer copied from the table into a new one, whose index is sound.
    void indiceDanneggiatoMessoDaParte() {
        Riempi(m_file, 200);
        {
            Connessione c(m_file);
            QVERIFY(c.Esegui(QStringLiteral("PRAGMA writable_schema=ON")));
            QVERIFY(c.Esegui(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX answer_test ON"
                                            " answer(position, test_id)' WHERE name = 'answer_test'")));
            QVERIFY(c.Esegui(QStringLiteral("PRAGMA writable_schema=OFF")));
        }
        const QByteArray danneggiato = Leggi(m_file);

        cStorico s;
        QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
        QVERIFY(!s.SpostatoIn().isEmpty());
        QCOMPARE(Leggi(s.SpostatoIn()), danneggiato);
        QCOMPARE(s.RisposteRecuperate(), 200);
        const qint64 id = s.NuovaProva(Prova());
        QVERIFY(id > 0);
        QVERIFY(s.RegistraRisposta(Risposta(id, 1, 2, 2)));
        QCOMPARE(s.Risposte(id).size(), 1);
        const QList<cRispostaStorico> vecchie = s.Risposte(1);
        QCOMPARE(vecchie.size(), 200);
        for (int i = 0; i < vecchie.size(); ++i)
            QCOMPARE(vecchie[i].Posizione, i + 1);
        QCOMPARE(s.Verifica(), QString());
    }

    void tabelleCheNonPrendonoLeRispostePoiMesseDaParte_data() {
        QTest::addColumn<bool>("vecchio");
        QTest::newRow("this version, a table missing") << false;
        QTest::newRow("older version, a column renamed") << true;
    }
    void tabelleCheNonPrendonoLeRispostePoiMesseDaParte() {
        // A sound file whose tables would not take the writes would lose every answer.
        QFETCH(bool, vecchio);
        Riempi(m_file, 3);
        if (vecchio)
            QVERIFY(RiportaAllaVersione1(m_file));
        {
            Connessione c(m_file);
            QVERIFY(c.Esegui(vecchio ? QStringLiteral("ALTER TABLE test RENAME COLUMN finished_at TO fine")
                                     : QStringLiteral("DROP TABLE topic_test")));
            // As another program may leave it: without a write-ahead journal.
            QVERIFY(c.Esegui(QStringLiteral("PRAGMA journal_mode=DELETE")));
        }
        const QByteArray prima = Leggi(m_file);
        {
            // A reader does not bring such a file up to date, nor moves it.
            cStorico l;
            QCOMPARE(l.Apri(m_file, cStorico::Modo::Lettura), !vecchio);
            QVERIFY(l.SpostatoIn().isEmpty());
        }
        QCOMPARE(Leggi(m_file), prima);
        cStorico s;
        QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
        QVERIFY(!s.SpostatoIn().isEmpty());
        // Set aside as it was found, not even its journal mode touched.
        QCOMPARE(Leggi(s.SpostatoIn()), prima);
        {
            Connessione daParte(s.SpostatoIn());
            QCOMPARE(daParte.Valore(QStringLiteral("SELECT COUNT(*) FROM answer")).toInt(), 3);
        }
        const qint64 id = s.NuovaProva(Prova());
        QVERIFY(id > 0);
        QVERIFY2(s.RegistraRisposta(Risposta(id, 1, 2, 2)), qPrintable(s.Errore()));
        QCOMPARE(s.Risposte().size(), 1);
    }

    // A damaged tree that answers "the row after 0" with row 0 again: the recovery passes it like
    // an unreadable row instead of going round it for ever, and the file is set aside unchanged.
    void recuperoDiRigheFuoriOrdine() {
        QFile fixture(QStringLiteral(FIXTURES_DIR "/storico_righe_fuori_ordine.sqlite"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray danneggiato = fixture.readAll();
        QVERIFY(Scrivi(m_file, danneggiato));
        cStorico s;
        QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
        QVERIFY(!s.SpostatoIn().isEmpty());
        QCOMPARE(Leggi(s.SpostatoIn()), danneggiato);
        const qint64 id = s.NuovaProva(Prova());
        QVERIFY(id > 0);
        QVERIFY(s.RegistraRisposta(Risposta(id, 1, 2, 2)));
    }

    void danneggiatoInLetturaNonSpostato() {
        QVERIFY(Scrivi(m_file, QByteArray(5000, 'x')));
        cStorico s;
        QVERIFY(!s.Apri(m_file, cStorico::Modo::Lettura));
        QVERIFY(s.SpostatoIn().isEmpty());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("qrv27.history.sqlite")});
    }

    void bloccatoDaUnAltroProgramma() {
        Riempi(m_file, 3);
        {
            Connessione altro(m_file);
            QVERIFY(altro.Esegui(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            QVERIFY(altro.Esegui(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(altro.Esegui(
                QStringLiteral("INSERT INTO test (started_at, bank, topic_id, topic, ordine, asked,"
                               " time_limit_minutes, resumed) VALUES ('x', 'b', 0, 't', 0, 0, 0, 0)")));
            cStorico s;
            QVERIFY(!s.Apri(m_file));
            // Locked is not damaged: the file stays where it is.
            QVERIFY(s.SpostatoIn().isEmpty());
            QVERIFY(QFileInfo::exists(m_file));
            QVERIFY(altro.Esegui(QStringLiteral("ROLLBACK")));
        }
        cStorico s;
        QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
        QCOMPARE(s.Risposte().size(), 3);
    }

    void percorsoNonScrivibile() {
        // The folder the history should go in is a plain file: nothing can be created there.
        const QString falsaCartella = m_dir->filePath(QStringLiteral("non-una-cartella"));
        QVERIFY(Scrivi(falsaCartella, "x"));
        cStorico s;
        QVERIFY(!s.Apri(falsaCartella + QStringLiteral("/qrv27.history.sqlite")));
        QVERIFY(!s.Errore().isEmpty());
        QCOMPARE(s.NuovaProva(Prova()), 0);
        QVERIFY(!s.RegistraRisposta(Risposta(1, 1, 1, 1)));
        QCOMPARE(Leggi(falsaCartella), QByteArray("x"));
    }

    // One damaged page of answers: every answer on the other pages, and the test, are copied into
    // the new history with their totals rebuilt; the damaged file is kept as it was.
    void paginaDanneggiataRecuperata() {
        Riempi(m_file, 300);
        {
            Connessione c(m_file);
            QVERIFY(c.Esegui(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
            QVERIFY(c.Esegui(QStringLiteral("PRAGMA journal_mode=DELETE")));
        }
        // The page holding the answer given at minute 150 (its time is written nowhere else).
        QByteArray dati = Leggi(m_file);
        const QByteArray segno = TestoIstante(Risposta(1, 150, 1, 1).Quando).toLatin1();
        const qsizetype at = dati.indexOf(segno);
        QVERIFY(at >= 4096);
        dati.replace(at / 4096 * 4096, 4096, QByteArray(4096, char(0x5a)));
        QVERIFY(Scrivi(m_file, dati));

        cStorico s;
        QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
        QCOMPARE(Leggi(s.SpostatoIn()), dati);
        QCOMPARE(s.ProveRecuperate(), 1);
        const QList<cRispostaStorico> r = s.Risposte();
        QCOMPARE(s.RisposteRecuperate(), r.size());
        QVERIFY2(r.size() > 200 && r.size() < 300, qPrintable(QString::number(r.size())));
        // Each answer copied whole, the one at minute 150 among those lost.
        for (const cRispostaStorico& x : r) {
            const cRispostaStorico atteso =
                Risposta(1, x.Posizione, 1 + x.Posizione % 5, 1 + x.Posizione % 3);
            QCOMPARE(x.Data, atteso.Data);
            QCOMPARE(x.Corretta, atteso.Corretta);
            QCOMPARE(x.Quando, atteso.Quando);
            QCOMPARE(x.Impronte, atteso.Impronte);
            QVERIFY(x.Posizione != 150);
        }
        const QList<cProvaStorico> prove = s.Prove();
        QCOMPARE(prove.size(), 1);
        QCOMPARE(prove[0].Argomento, Prova().Argomento);
        QCOMPARE(prove[0].MinutiLimite, Prova().MinutiLimite);
        const qint64 esatte = std::count_if(r.cbegin(), r.cend(), [](const auto& x) { return x.Esatta(); });
        QSqlQuery totali(s.Database());
        QVERIFY(totali.exec(QStringLiteral("SELECT answers, rights FROM test")) && totali.next());
        QCOMPARE(totali.value(0).toLongLong(), qint64(r.size()));
        QCOMPARE(totali.value(1).toLongLong(), esatte);
        QCOMPARE(s.Verifica(), QString());
    }

    // Another program's database by the same name (no version of ours, tables of its own) is never
    // written into: the history is kept beside it, and readers find it there.
    void databaseDiUnAltroProgramma() {
        {
            Connessione c(m_file);
            QVERIFY(c.Esegui(QStringLiteral("CREATE TABLE test (nome TEXT)")));
            QVERIFY(c.Esegui(QStringLiteral("INSERT INTO test VALUES ('Anna')")));
        }
        const QByteArray prima = Leggi(m_file);
        {
            cStorico l;
            QVERIFY(!l.Apri(m_file, cStorico::Modo::Lettura));
            QVERIFY2(l.Motivo().contains(QStringLiteral("non è uno storico di Pelmora")),
                     qPrintable(l.Motivo()));
        }
        const QString accanto = m_dir->filePath(QStringLiteral("qrv27.history-2.sqlite"));
        {
            cStorico s;
            QVERIFY2(s.Apri(m_file), qPrintable(s.Errore()));
            QCOMPARE(s.Percorso(), accanto);
            QCOMPARE(s.EstraneoLasciato(), m_file);
            QVERIFY(s.RegistraRisposta(Risposta(s.NuovaProva(Prova()), 1, 2, 2)));
        }
        {
            cStorico s; // said once: the history beside it is simply used
            QVERIFY(s.Apri(m_file));
            QCOMPARE(s.Percorso(), accanto);
            QVERIFY(s.EstraneoLasciato().isEmpty());
        }
        cStorico l;
        QVERIFY(l.Apri(m_file, cStorico::Modo::Lettura));
        QCOMPARE(l.Risposte().size(), 1);
        QCOMPARE(Leggi(m_file), prima);
        QVERIFY(!QFileInfo::exists(m_file + QStringLiteral("-wal")));
    }

    // A link in the place of the history or of its journal is refused, and what it leads to is
    // left alone.
    void collegamentoRifiutato_data() {
        QTest::addColumn<QString>("coda");
        QTest::newRow("the history") << "";
        QTest::newRow("its write-ahead journal") << "-wal";
        QTest::newRow("its shared memory") << "-shm";
    }
    void collegamentoRifiutato() {
        QFETCH(QString, coda);
        const QString altro = m_dir->filePath(QStringLiteral("mio.sqlite"));
        {
            Connessione c(altro);
            QVERIFY(c.Esegui(QStringLiteral("CREATE TABLE spese (voce TEXT)")));
        }
        const QByteArray prima = Leggi(altro);
        QVERIFY(QFile::link(altro, m_file + coda));
        for (cStorico::Modo modo : {cStorico::Modo::Scrittura, cStorico::Modo::Lettura}) {
            cStorico s;
            QVERIFY(!s.Apri(m_file, modo));
            QCOMPARE(s.Motivo(), platform::MotivoCollegamento());
        }
        QCOMPARE(Leggi(altro), prima);
        QVERIFY(QFileInfo(m_file + coda).isSymLink());
    }

    void istanteConFusoOrario_data() {
        QTest::addColumn<QDateTime>("istante");
        QTest::addColumn<QString>("testo");
        QTest::newRow("east of UTC") << QDateTime(QDate(2026, 7, 1), QTime(8, 5, 9), Qt::OffsetFromUTC, 7200)
                                     << "2026-07-01T08:05:09+02:00";
        QTest::newRow("west of UTC") << QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59), Qt::OffsetFromUTC,
                                                  -5 * 3600)
                                     << "2026-01-31T23:59:59-05:00";
        QTest::newRow("UTC") << QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC) << "2026-01-01T00:00:00Z";
    }
    void istanteConFusoOrario() {
        QFETCH(QDateTime, istante);
        QFETCH(QString, testo);
        QCOMPARE(TestoIstante(istante), testo);
        QCOMPARE(LeggiIstante(testo), istante);
    }

    // The times written are read back by a short path of their own; whatever the text, it must give
    // what Qt's ISO 8601 reader gives: the same moment, time zone and validity.
    void istanteLettoComeQt_data() {
        QTest::addColumn<QString>("testo");
        for (const char* t :
             {"2026-03-01T09:15:02+01:00", "2026-07-01T23:59:59-05:30", "2026-01-01T00:00:00Z",
              "2026-01-01T00:00:00+00:00", "2024-02-29T12:00:00+14:00", "2026-02-30T10:00:00+01:00",
              "2026-03-01T24:00:00+01:00", "2026-03-01T10:60:00+01:00", "2026-03-01T09:15:02.500+01:00",
              "2026-03-01T09:15:02z", "2026-03-01 09:15:02+01:00", "2026-03-01T09:15:02+1:00",
              "2026-03-01T09:15:02+01:0x", "2026-3-01T09:15:02+01:00", "2026-03-01T09:15+01:00",
              "2026-03-01T09:15:02", "-026-03-01T09:15:02+01:00", "0000-03-01T09:15:02+01:00",
              "2026-03-01T09:15:02+24:00"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void istanteLettoComeQt() {
        QFETCH(QString, testo);
        const QDateTime letto = LeggiIstante(testo), qt = QDateTime::fromString(testo, Qt::ISODate);
        QCOMPARE(letto.isValid(), qt.isValid());
        if (qt.isValid()) {
            QCOMPARE(letto, qt);
            QCOMPARE(letto.timeSpec(), qt.timeSpec());
            QCOMPARE(letto.offsetFromUtc(), qt.offsetFromUtc());
            QCOMPARE(letto.toString(Qt::ISODate), qt.toString(Qt::ISODate));
        }
    }
};

QTEST_GUILESS_MAIN(tst_storico)
#include "tst_storico.moc"
