// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank history: the summary and the CSV of a small history, and a history that is missing
// or damaged.
#include "BancaProva.h"
#include "Strumento.h"

#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QTemporaryDir>

using namespace prova;

namespace {

// Reads an ISO 8601 text into a QDateTime. Every instant written into these histories carries its
// own offset, so what is stored does not depend on the TZ that initTestCase sets.
QDateTime Ora(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Two tests: the first finished with two answers, the second left after one.
bool Crea(const QString& path) {
    cStorico s;
    if (!s.Apri(path))
        return false;
    // One cProvaStorico serves both tests: before the second NuovaProva only Inizio and Ordine
    // change, so the second test keeps Banca and Numero. The expected CSV shows Ordine 1 as "Prima
    // le risposte errate" and Ordine 5 as "SIMULAZIONE ESAME".
    cProvaStorico p;
    p.Inizio = Ora("2026-03-01T09:00:00+01:00");
    p.Banca = QStringLiteral("qrv27.bin");
    p.Ordine = 1;
    p.Numero = 2;
    const qint64 a = s.NuovaProva(p);
    p.Inizio = Ora("2026-03-02T18:30:00+01:00");
    p.Ordine = 5;
    const qint64 b = s.NuovaProva(p);
    // Data is the answer given and Corretta the right one, each written as a letter counted from
    // 1. Data 3 with Corretta 3 becomes "C,C" with right 1; Data 1 with Corretta 5 becomes "A,E"
    // with right 0.
    auto risposta = [&](qint64 prova, int pos, int codice, const char* argomento, int data, int corretta,
                        const char* quando, double secondi) {
        cRispostaStorico r;
        r.IdProva = prova;
        r.Posizione = pos;
        r.Codice = codice;
        r.Argomento = QString::fromUtf8(argomento);
        r.Data = data;
        r.Corretta = corretta;
        r.Quando = Ora(quando);
        r.Secondi = secondi;
        return s.RegistraRisposta(r);
    };
    // The first test records position 2 before position 1, yet the CSV lists position 1 first.
    // Only the first test gets ConcludiProva, which is why the summary reads "1 completato". The
    // && chain stops at the first step that fails.
    return a && b && risposta(a, 2, 17, "Cardiologia", 3, 3, "2026-03-01T09:01:10+01:00", 70) &&
           risposta(a, 1, 4, "Cuore, \"vasi\"", 1, 5, "2026-03-01T09:02:00+01:00", 12.4) &&
           s.ConcludiProva(a, Ora("2026-03-01T09:02:00+01:00")) &&
           risposta(b, 1, 9, "Cardiologia", 2, 2, "2026-03-02T18:31:00+01:00", 3);
}

// Four questions: 1 and 2 of topic 1, 3 and 4 (annulled) of topic 2. Answers: 1 right and 2
// wrong on 1 March, 4 wrong the same day, 3 right on 9 March.
bool CreaRipasso(const QDir& dir) {
    QList<prova::Domanda> d = prova::Argomento(1, 2);
    d.append(prova::Argomento(2, 2));
    // d[3] is the fourth question, code 4 below. It gets difficolta 9, the value the import test
    // counts as annulled, and the due list leaves it out.
    d[3].difficolta = 9;
    if (!prova::ScriviBanca(dir.filePath(QStringLiteral("qrv27.bin")), d))
        return false;
    cStorico s;
    if (!s.Apri(dir.filePath(QStringLiteral("qrv27.history.sqlite"))))
        return false;
    cProvaStorico p;
    p.Inizio = Ora("2026-03-01T10:00:00+01:00");
    const qint64 id = s.NuovaProva(p);
    int posizione = 0;
    // Each answer takes the next position. Corretta is fixed at 1, so Data 1 is a right answer and
    // Data 2 a wrong one. Question 3 is answered eight days after the others, so a due list asked
    // for an earlier --at must ignore it.
    auto risposta = [&](int codice, bool esatta, const char* quando) {
        cRispostaStorico r;
        r.IdProva = id;
        r.Posizione = ++posizione;
        r.Codice = codice;
        r.Corretta = 1;
        r.Data = esatta ? 1 : 2;
        r.Quando = Ora(quando);
        return s.RegistraRisposta(r);
    };
    // id is tested first, so no answer is recorded against a NuovaProva that returned 0.
    return id && risposta(1, true, "2026-03-01T10:00:00+01:00") &&
           risposta(2, false, "2026-03-01T10:01:00+01:00") &&
           risposta(4, false, "2026-03-01T10:02:00+01:00") && risposta(3, true, "2026-03-09T10:00:00+01:00");
}

} // namespace

class tst_history : public QObject {
    Q_OBJECT

    QTemporaryDir m_impostazioni;

private Q_SLOTS:
    void initTestCase() {
        // Days and due times in a known zone; the retention at its default, not the user's.
        qputenv("TZ", "Europe/Rome");
        // m_impostazioni is a member, so the folder outlives every test function. It is set here
        // so it takes effect before any command runs.
        qputenv("XDG_CONFIG_HOME", m_impostazioni.path().toLocal8Bit());
    }

    void dovuti_data() {
        QTest::addColumn<QStringList>("opzioni");
        QTest::addColumn<QString>("atteso");
        // Every row expects this header. The data rows follow in rising retrievability, the least
        // retrievable first.
        const QString intestazione =
            QStringLiteral("codice,topic,stability,difficulty,retrievability,due_at\n");
        // Recall on 5 March: 2 (stability 0.212) 0.632538, 1 (2.3065) 0.857986; 3 was answered
        // after that moment; 4 is annulled.
        QTest::newRow("least retrievable first")
            << QStringList{QStringLiteral("--at"), QStringLiteral("2026-03-05T12:00:00")}
            << intestazione + QStringLiteral("2,1,0.2120,6.4133,0.632538,2026-03-02T04:00:00+01:00\n"
                                             "1,1,2.3065,2.1181,0.857986,2026-03-04T04:00:00+01:00\n");
        // --at has no offset, so it is read in the zone set by TZ. Question 2 was answered wrong
        // on the first day and is due at 04:00 the next day. One minute before that it is not
        // listed.
        QTest::newRow("before 04:00 the day has not turned")
            << QStringList{QStringLiteral("--at"), QStringLiteral("2026-03-02T03:59:00")} << intestazione;
        // At exactly 04:00 question 2 is listed, with retrievability 0.766196. This is higher than
        // the 0.632538 of the row above, whose --at is more than three days later.
        QTest::newRow("at 04:00 it has")
            << QStringList{QStringLiteral("--at"), QStringLiteral("2026-03-02T04:00:00")}
            << intestazione + QStringLiteral("2,1,0.2120,6.4133,0.766196,2026-03-02T04:00:00+01:00\n");
        // Topic 2 holds questions 3 and 4. Question 4 is annulled, so only 3 is listed, due at
        // 04:00 three days after its answer.
        QTest::newRow("another topic")
            << QStringList{QStringLiteral("--at"), QStringLiteral("2026-03-20T12:00:00"),
                           QStringLiteral("--topic"), QStringLiteral("2")}
            << intestazione + QStringLiteral("3,2,2.3065,2.1181,0.765127,2026-03-12T04:00:00+01:00\n");
    }
    // Each row builds a fresh history in its own folder, so no row sees another's answers. The
    // row's options go after --due.
    void dovuti() {
        QFETCH(QStringList, opzioni);
        QFETCH(QString, atteso);
        QTemporaryDir dir;
        QVERIFY(CreaRipasso(QDir(dir.path())));
        const Esito e = Esegui(QStringList{QStringLiteral("history"), QStringLiteral("--bank-dir"),
                                           dir.path(), QStringLiteral("--due")} +
                               opzioni);
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        QCOMPARE(e.out, atteso);
    }

    // Each row is a usage error: an --at that is no time, topics 30 and 0, --at given with --csv
    // instead of --due, and --due together with --fsrs.
    void dovutiRifiuti_data() {
        QTest::addColumn<QStringList>("opzioni");
        QTest::newRow("a time that is none")
            << QStringList{QStringLiteral("--due"), QStringLiteral("--at"), QStringLiteral("ieri")};
        QTest::newRow("a topic beyond the bank")
            << QStringList{QStringLiteral("--due"), QStringLiteral("--topic"), QStringLiteral("30")};
        QTest::newRow("topic zero") << QStringList{QStringLiteral("--due"), QStringLiteral("--topic"),
                                                   QStringLiteral("0")};
        QTest::newRow("--at without --due") << QStringList{QStringLiteral("--csv"), QStringLiteral("--at"),
                                                           QStringLiteral("2026-03-05T12:00:00")};
        QTest::newRow("two reports at once")
            << QStringList{QStringLiteral("--due"), QStringLiteral("--fsrs")};
    }
    // Only the outcome is checked, not the wording: exit 2, nothing on stdout, something on
    // stderr.
    void dovutiRifiuti() {
        QFETCH(QStringList, opzioni);
        QTemporaryDir dir;
        QVERIFY(CreaRipasso(QDir(dir.path())));
        const Esito e = Esegui(
            QStringList{QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path()} + opzioni);
        QCOMPARE(e.codice, 2);
        QVERIFY(e.out.isEmpty());
        QVERIFY(!e.err.isEmpty());
    }

    // Too few answers to fit: the defaults' figures, and no fit kept.
    void fsrsSottoLaSoglia() {
        // The four answers are those of CreaRipasso, far below the 1000 the message asks for.
        // righe[1] is left unchecked.
        QTemporaryDir dir;
        QVERIFY(CreaRipasso(QDir(dir.path())));
        const Esito e = Esegui(
            {QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path(), QStringLiteral("--fsrs")});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        const QStringList righe = e.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(righe.size() >= 3, qPrintable(e.out));
        QCOMPARE(righe[0], QStringLiteral("Risposte usate: 4 (previste dal modello: 0)"));
        QCOMPARE(righe[2],
                 QStringLiteral("Parametri adattati: nessuno, servono almeno 1000 risposte previste"));
    }

    void csv() {
        QTemporaryDir dir;
        QVERIFY(Crea(dir.filePath(QStringLiteral("qrv27.history.sqlite"))));
        const Esito e = Esegui(
            {QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path(), QStringLiteral("--csv")});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        // The second topic holds a comma and quotes, so it is quoted and its quotes are doubled.
        // Seconds keep at least one decimal, so 70 is written 70.0 and 3 is written 3.0. No test
        // here continues another, so first_test equals test.
        QCOMPARE(e.out,
                 QStringLiteral(
                     "test,started,topic,order,position,codice,given,correct,right,answered_at,seconds,"
                     "first_test\n"
                     "1,2026-03-01T09:00:00+01:00,\"Cuore, \"\"vasi\"\"\",Prima le risposte errate,1,4,A,E,0,"
                     "2026-03-01T09:02:00+01:00,12.4,1\n"
                     "1,2026-03-01T09:00:00+01:00,Cardiologia,Prima le risposte errate,2,17,C,C,1,"
                     "2026-03-01T09:01:10+01:00,70.0,1\n"
                     "2,2026-03-02T18:30:00+01:00,Cardiologia,SIMULAZIONE ESAME,1,9,B,B,1,"
                     "2026-03-02T18:31:00+01:00,3.0,2\n"));
    }

    // The sittings of a test saved and resumed share the first one's number; a sitting that names a
    // test this history does not hold stands alone.
    void csvSedute() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qrv27.history.sqlite"));
        {
            cStorico s;
            QVERIFY(s.Apri(path));
            // Sitting 1 continues nothing and stands alone. Sitting 2 continues 1. Sitting 3
            // continues 2, which continues 1, so the chain is followed back to 1. Sitting 4 names
            // 99, which this history does not hold, so it keeps its own number 4.
            const qint64 continua[] = {0, 1, 2, 99};
            for (int i = 0; i < 4; ++i) {
                cProvaStorico p;
                p.Inizio = Ora("2026-03-01T09:00:00+01:00").addSecs(600 * i);
                p.Numero = 4;
                p.Ripresa = i > 0;
                p.Continua = continua[i];
                const qint64 id = s.NuovaProva(p);
                // The ids are expected to run 1 to 4 in order, which the continua values above
                // depend on.
                QCOMPARE(id, qint64(i + 1));
                cRispostaStorico r;
                r.IdProva = id;
                r.Posizione = i + 1;
                r.Codice = i + 1;
                r.Data = 1;
                r.Corretta = 1;
                r.Quando = p.Inizio.addSecs(60);
                QVERIFY(s.RegistraRisposta(r));
            }
        }
        const Esito e = Esegui(
            {QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path(), QStringLiteral("--csv")});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        QStringList primi;
        // mid(1) drops the header. Section 0 is the test column and section -1 the last column,
        // first_test.
        for (const QString& riga : e.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1))
            primi << riga.section(QLatin1Char(','), 0, 0) + QLatin1Char(':') +
                         riga.section(QLatin1Char(','), -1);
        QCOMPARE(primi, (QStringList{"1:1", "2:1", "3:1", "4:4"}));
    }

    // righe[0] is left unchecked. Three answers with two right gives 2/3, written 66,7% with a
    // decimal comma.
    void riassunto() {
        QTemporaryDir dir;
        QVERIFY(Crea(dir.filePath(QStringLiteral("qrv27.history.sqlite"))));
        const Esito e = Esegui({QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path()});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        const QStringList righe = e.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(righe.size(), 6);
        QCOMPARE(righe[1], QStringLiteral("Test: 2 (1 completato)"));
        QCOMPARE(righe[2], QStringLiteral("Risposte: 3, esatte 2 (66,7%)"));
        QCOMPARE(righe[3], QStringLiteral("Per argomento:"));
        // The topics padded to the longest, so that the figures stand in columns.
        QCOMPARE(righe[4], QStringLiteral("  Cardiologia    2 risposte, 2 esatte (100,0%)"));
        // "Cuore, \"vasi\"" is 13 characters and "Cardiologia" is 11. Each name is padded to 13
        // and followed by two spaces, so both counts start at column 17 after the two-space
        // indent.
        QCOMPARE(righe[5], QStringLiteral("  Cuore, \"vasi\"  1 risposta, 0 esatte (0,0%)"));
    }

    void simulazioni() {
        // A handed-in simulation: its blank answer has an empty "given" and right 0, and the
        // summary lists its score.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qrv27.history.sqlite"));
        {
            cStorico s;
            QVERIFY(s.Apri(path));
            cProvaStorico p;
            p.Inizio = Ora("2026-04-10T08:30:00+02:00");
            p.Fine = Ora("2026-04-10T11:50:00+02:00");
            p.Ordine = 6;
            p.Numero = 3;
            p.MinutiLimite = 210;
            // RegistraProvaCompleta stores the test, all its answers and the score in one call,
            // with no NuovaProva or RegistraRisposta.
            QList<cRispostaStorico> r(3);
            // Every Corretta is 2. Data 2 is right, Data 0 is blank and Data 4 is wrong, matching
            // Esatte, NonDate and Errate of 1 each.
            const int date[] = {2, 0, 4};
            for (int i = 0; i < 3; ++i) {
                r[i].Posizione = i + 1;
                r[i].Codice = 10 + i;
                r[i].Argomento = QStringLiteral("Cardiologia");
                r[i].Data = date[i];
                r[i].Corretta = 2;
                r[i].Quando = p.Fine;
            }
            cPunteggioStorico punti;
            punti.Punteggio = 0.75;
            punti.Massimo = 3;
            punti.Esatte = 1;
            punti.Errate = 1;
            punti.NonDate = 1;
            QVERIFY(s.RegistraProvaCompleta(p, r, punti) > 0);
        }
        const Esito csv = Esegui(
            {QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path(), QStringLiteral("--csv")});
        QVERIFY2(csv.codice == 0, qPrintable(csv.err));
        const QStringList righe = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The header and one row for each of the three answers.
        QCOMPARE(righe.size(), 4);
        QCOMPARE(
            righe[0],
            QStringLiteral("test,started,topic,order,position,codice,given,correct,right,answered_at,seconds,"
                           "first_test"));
        // Position 2 is the blank answer: the given column is empty and right is 0.
        QCOMPARE(righe[2],
                 QStringLiteral("1,2026-04-10T08:30:00+02:00,Cardiologia,SIMULAZIONE UFFICIALE,2,11,,B,0,"
                                "2026-04-10T11:50:00+02:00,0.0,1"));
        const Esito riassunto = Esegui({QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path()});
        QVERIFY2(riassunto.codice == 0, qPrintable(riassunto.err));
        // Inizio is printed as 08:30 local time, which under the TZ set here agrees with its
        // +02:00 offset. The score 0.75 is written with a decimal comma.
        QVERIFY2(riassunto.out.endsWith(QStringLiteral("Simulazioni ufficiali:\n"
                                                       "  2026-04-10 08:30  punteggio 0,75 su 3 (esatte 1, "
                                                       "errate 1, non date 1)\n")),
                 qPrintable(riassunto.out));
    }

    void storicoMancanteODanneggiato_data() {
        QTest::addColumn<QByteArray>("contenuto"); // empty: no file
        QTest::newRow("missing") << QByteArray();
        // 600 copies of a 9-byte word make 5400 bytes of text that is no database.
        QTest::newRow("damaged") << QByteArray("rovinato ").repeated(600);
    }
    void storicoMancanteODanneggiato() {
        QFETCH(QByteArray, contenuto);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qrv27.history.sqlite"));
        // An empty row value means no file is written, so the "missing" row runs against a folder
        // with no history.
        if (!contenuto.isEmpty())
            Scrivi(path, contenuto);
        const Esito e = Esegui(
            {QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path(), QStringLiteral("--csv")});
        QCOMPARE(e.codice, 2);
        QCOMPARE(e.err.count(QLatin1String("qrv27.history.sqlite")), 1); // the path named once
        if (contenuto.isEmpty())
            QVERIFY2(e.err.trimmed().endsWith(QLatin1String(": nessuno storico")), qPrintable(e.err));
        QVERIFY(e.out.isEmpty());
        // Reading never moves nor changes the file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), contenuto.isEmpty() ? 0 : 1);
        if (!contenuto.isEmpty())
            QCOMPARE(Leggi(path), contenuto);
    }

    // One damaged page: no partial totals given as whole, but exit 2 with the reason; the file is
    // read, never moved or changed.
    void paginaDanneggiata_data() {
        QTest::addColumn<bool>("csv");
        QTest::newRow("summary") << false;
        QTest::newRow("csv") << true;
    }
    void paginaDanneggiata() {
        QFETCH(bool, csv);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qrv27.history.sqlite"));
        {
            cStorico s;
            QVERIFY(s.Apri(path));
            cProvaStorico p;
            p.Inizio = Ora("2026-03-01T09:00:00+01:00");
            p.Banca = QStringLiteral("qrv27.bin");
            const qint64 id = s.NuovaProva(p);
            // 300 answers make the file span several 4096-byte blocks. The instant of answer 150
            // then lies in a block after the first.
            for (int i = 1; i <= 300; ++i) {
                cRispostaStorico r;
                r.IdProva = id;
                r.Posizione = i;
                r.Argomento = QStringLiteral("Cardiologia");
                r.Data = 1 + i % 5;
                r.Corretta = 1;
                r.Quando = p.Inizio.addSecs(60 * i);
                QVERIFY(s.RegistraRisposta(r));
            }
        }
        QByteArray dati = Leggi(path);
        // Looks for the stored text of answer 150's instant in the raw bytes. If the text is not
        // found, at is -1 and the check below fails.
        const qsizetype at =
            dati.indexOf(TestoIstante(Ora("2026-03-01T09:00:00+01:00").addSecs(60 * 150)).toLatin1());
        // Requiring at >= 4096 keeps the damage away from the first block of the file.
        QVERIFY(at >= 4096);
        // at / 4096 * 4096 rounds down to the start of the block. An offset of 9000 gives 8192,
        // and the 4096 bytes from there are overwritten with one repeated byte.
        dati.replace(at / 4096 * 4096, 4096, QByteArray(4096, char(0x5a)));
        Scrivi(path, dati);
        QStringList args{QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path()};
        if (csv)
            args << QStringLiteral("--csv");
        const Esito e = Esegui(args);
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(QStringLiteral("qrv27.history.sqlite: il file è danneggiato")),
                 qPrintable(e.err));
        // dati is the damaged content written just before the run, so equality shows the command
        // did not write to the file.
        QCOMPARE(Leggi(path), dati);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("qrv27.history.sqlite")});
    }
};

QTEST_GUILESS_MAIN(tst_history)
#include "tst_history.moc"
