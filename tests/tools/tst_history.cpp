// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank history: the summary and the CSV of a small history, and a history that is missing
// or damaged.
#include "Strumento.h"

#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QTemporaryDir>

using namespace prova;

namespace {

QDateTime Ora(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Two tests: the first finished with two answers, the second left after one.
bool Crea(const QString& path) {
    cStorico s;
    if (!s.Apri(path))
        return false;
    cProvaStorico p;
    p.Inizio = Ora("2026-03-01T09:00:00+01:00");
    p.Banca = QStringLiteral("qrv27.bin");
    p.Ordine = 1;
    p.Numero = 2;
    const qint64 a = s.NuovaProva(p);
    p.Inizio = Ora("2026-03-02T18:30:00+01:00");
    p.Ordine = 5;
    const qint64 b = s.NuovaProva(p);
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
    return a && b && risposta(a, 2, 17, "Cardiologia", 3, 3, "2026-03-01T09:01:10+01:00", 70) &&
           risposta(a, 1, 4, "Cuore, \"vasi\"", 1, 5, "2026-03-01T09:02:00+01:00", 12.4) &&
           s.ConcludiProva(a, Ora("2026-03-01T09:02:00+01:00")) &&
           risposta(b, 1, 9, "Cardiologia", 2, 2, "2026-03-02T18:31:00+01:00", 3);
}

} // namespace

class tst_history : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void csv() {
        QTemporaryDir dir;
        QVERIFY(Crea(dir.filePath(QStringLiteral("qrv27.history.sqlite"))));
        const Esito e = Esegui(
            {QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path(), QStringLiteral("--csv")});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        QCOMPARE(e.out,
                 QStringLiteral(
                     "test,started,topic,order,position,codice,given,correct,right,answered_at,seconds\n"
                     "1,2026-03-01T09:00:00+01:00,\"Cuore, \"\"vasi\"\"\",Prima le risposte errate,1,4,A,E,0,"
                     "2026-03-01T09:02:00+01:00,12.4\n"
                     "1,2026-03-01T09:00:00+01:00,Cardiologia,Prima le risposte errate,2,17,C,C,1,"
                     "2026-03-01T09:01:10+01:00,70.0\n"
                     "2,2026-03-02T18:30:00+01:00,Cardiologia,SIMULAZIONE ESAME,1,9,B,B,1,"
                     "2026-03-02T18:31:00+01:00,3.0\n"));
    }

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
        QCOMPARE(righe[5], QStringLiteral("  Cuore, \"vasi\"  1 risposta, 0 esatte (0,0%)"));
    }

    void storicoMancanteODanneggiato_data() {
        QTest::addColumn<QByteArray>("contenuto"); // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("damaged") << QByteArray("rovinato ").repeated(600);
    }
    void storicoMancanteODanneggiato() {
        QFETCH(QByteArray, contenuto);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qrv27.history.sqlite"));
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
};

QTEST_GUILESS_MAIN(tst_history)
#include "tst_history.moc"
