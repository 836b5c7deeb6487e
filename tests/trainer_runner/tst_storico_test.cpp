// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test window keeps every answer in the history: by click and by key, in a resumed test, for
// put-off questions; and a history that cannot be used never stops the test.
#include "ProvaFinestra.h"

#include "trainer/logic/ModCaricaSessione.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cRegistroStorico.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>

using namespace prova;
namespace ui = platform::ui;

namespace {

const QDateTime kInizio = QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00+01:00"), Qt::ISODate);

QStringList RigheLog() {
    QStringList righe =
        QString::fromLatin1(Leggi(FileLog())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return righe;
}

bool Riepilogo() {
    for (const auto& m : ui::test::Messaggi())
        if (m.testo.contains(QLatin1String("TEST COMPLETATO!")))
            return true;
    return false;
}

QString Storico() {
    return ModStoricoTest::NomeFileStorico();
}

} // namespace

class tst_storico_test : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<ChiudiEsiti> m_chiudi;
    QDateTime m_ora;

    // The clock moves only when a test moves it.
    void Avanza(int secondi) { m_ora = m_ora.addSecs(secondi); }
    frmMain* Avvia() {
        frmMain* f = frmMain::MostraNuova();
        if (f)
            f->resize(1280, 800);
        return f;
    }
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }
    static void Tasto(frmMain* f, Qt::Key k) { QTest::keyClick(Figlio(f, QStringLiteral("lbQuesito")), k); }

private Q_SLOTS:
    void init() {
        m_amb = std::make_unique<Ambiente>();
        m_chiudi = std::make_unique<ChiudiEsiti>();
        m_ora = kInizio;
        cRegistroStorico::test::SetOrologio([this] { return m_ora; });
        cStorico::test::SetAttesaBlocco(20);
    }
    void cleanup() {
        m_chiudi.reset();
        m_amb.reset();
        cRegistroStorico::test::SetOrologio({});
    }

    void registraPerClicETasto() {
        PreparaTest(3, 4); // correct answers: B, C, D
        DescrizioneArgomento = QStringLiteral("Cardiologia");
        TestSettings.Ordine = 2;
        TestSettings.Minuti = 50;
        frmMain* f = Avvia();
        QVERIFY(f);
        Avanza(4);
        Clic(Figlio(f, QStringLiteral("picBoxRisposta1"))); // B, right
        Avanza(6);
        Tasto(f, Qt::Key_A); // wrong
        Avanza(9);
        Tasto(f, Qt::Key_D); // right; the test ends
        QTRY_VERIFY(Riepilogo());

        cStorico s;
        QVERIFY2(s.Apri(Storico(), cStorico::Modo::Lettura), qPrintable(s.Errore()));
        const QList<cProvaStorico> prove = s.Prove();
        QCOMPARE(prove.size(), 1);
        QCOMPARE(prove[0].Banca, kBanca);
        QCOMPARE(prove[0].Argomento, QStringLiteral("Cardiologia"));
        QCOMPARE(prove[0].Ordine, 2);
        QCOMPARE(prove[0].Numero, 3);
        QCOMPARE(prove[0].MinutiLimite, 50);
        QVERIFY(!prove[0].Ripresa);
        QCOMPARE(prove[0].Inizio, kInizio);
        QCOMPARE(prove[0].Fine, kInizio.addSecs(19));
        const QList<cRispostaStorico> r = s.Risposte(prove[0].Id);
        QCOMPARE(r.size(), 3);
        const int date[] = {2, 1, 4}, corrette[] = {2, 3, 4}, secondi[] = {4, 6, 9}, quando[] = {4, 10, 19};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r[i].Posizione, i + 1);
            QCOMPARE(r[i].Codice, i + 1);
            QCOMPARE(r[i].IDGazzetta, 101 + i);
            QCOMPARE(r[i].Argomento, QStringLiteral("Cardiologia"));
            QCOMPARE(r[i].Data, date[i]);
            QCOMPARE(r[i].Corretta, corrette[i]);
            QCOMPARE(r[i].Secondi, double(secondi[i]));
            QCOMPARE(r[i].Quando, kInizio.addSecs(quando[i]));
        }
        // The statistics and the log are kept as before.
        QCOMPARE(Record(1)[2], 1);
        QCOMPARE(Record(2)[3], 1);
        QCOMPARE(RigheLog().size(), 3);
    }

    // Each answer is kept under the code of its question, beside its place in the test.
    void codiceNonPosizione() {
        PreparaTest(3, 4, {3, 1, 2}); // correct answers: D (code 3), B (code 1), C (code 2)
        frmMain* f = Avvia();
        QVERIFY(f);
        Tasto(f, Qt::Key_D); // right
        Tasto(f, Qt::Key_A); // wrong
        Tasto(f, Qt::Key_C); // right; the test ends
        QTRY_VERIFY(Riepilogo());

        cStorico s;
        QVERIFY2(s.Apri(Storico(), cStorico::Modo::Lettura), qPrintable(s.Errore()));
        const QList<cProvaStorico> prove = s.Prove();
        QCOMPARE(prove.size(), 1);
        const QList<cRispostaStorico> r = s.Risposte(prove[0].Id);
        QCOMPARE(r.size(), 3);
        const int codici[] = {3, 1, 2}, date[] = {4, 1, 3}, corrette[] = {4, 2, 3};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r[i].Posizione, i + 1);
            QCOMPARE(r[i].Codice, codici[i]);
            QCOMPARE(r[i].IDGazzetta, 100 + codici[i]);
            QCOMPARE(r[i].Data, date[i]);
            QCOMPARE(r[i].Corretta, corrette[i]);
        }
    }

    void testRipresoSegnato() {
        PreparaTest(3, 4);
        // A saved test resumed at question 2, question 1 already answered.
        QuesitiTest->Item(1)->RispostaData = 2;
        PosizioneIniziale = 1;
        EsatteIniziali = 1;
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->Posizione(), 2);
        Tasto(f, Qt::Key_C);
        Tasto(f, Qt::Key_D);
        QTRY_VERIFY(Riepilogo());

        cStorico s;
        QVERIFY(s.Apri(Storico(), cStorico::Modo::Lettura));
        const QList<cProvaStorico> prove = s.Prove();
        QCOMPARE(prove.size(), 1);
        QVERIFY(prove[0].Ripresa);
        QVERIFY(prove[0].Fine.isValid());
        // Only the answers given in this sitting; the earlier one belongs to the test it was given in.
        const QList<cRispostaStorico> r = s.Risposte(prove[0].Id);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].Posizione, 2);
        QCOMPARE(r[1].Posizione, 3);
    }

    // A test saved, answered on, left, and resumed from its file to the end: its history knows the
    // two sittings as one test, with the figures of the summary.
    void ripresaStessoTest() {
        PreparaTest(4, 4); // correct answers: B, C, D, A
        TestSettings.DontMixAnswers = true;
        frmMain* f = Avvia();
        QVERIFY(f);
        Tasto(f, Qt::Key_B); // right
        Tasto(f, Qt::Key_A); // wrong
        QTRY_COMPARE(f->Posizione(), 3);
        const QString file = m_amb->Percorso(QStringLiteral("sospeso.test"));
        ui::test::AccodaFile(file);
        QTest::keyClick(Figlio(f, QStringLiteral("lbQuesito")), Qt::Key_S,
                        Qt::ControlModifier); // "Registra sessione"
        QVERIFY(QFile::exists(file));
        Avanza(60);
        Tasto(f, Qt::Key_D); // right, after the saving: the resumed test answers it again
        QTRY_COMPARE(f->Posizione(), 4);
        f->close();
        QApplication::processEvents();
        ChiudiTutto();

        Avanza(3600);
        const cEsitoCaricamento ripresa = CaricaSessioneDaFile(file);
        QVERIFY2(ripresa.Riuscito(), qPrintable(ripresa.Descrizione));
        f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->Posizione(), 3);
        Tasto(f, Qt::Key_A); // wrong
        Tasto(f, Qt::Key_A); // right; the test ends
        QTRY_VERIFY(Riepilogo());
        bool riepilogo = false;
        for (const auto& m : ui::test::Messaggi())
            riepilogo =
                riepilogo || m.testo.contains(QLatin1String("indovinati 2 quesiti, pari al 50% delle 4"));
        QVERIFY(riepilogo);

        cStorico s;
        QVERIFY(s.Apri(Storico(), cStorico::Modo::Lettura));
        const QList<cProvaStorico> prove = s.Prove();
        QCOMPARE(prove.size(), 2);
        QCOMPARE(prove[1].Continua, prove[0].Id);
        cModelloAndamento m;
        QVERIFY2(m.Carica(s, kInizio.date()), qPrintable(m.Errore()));
        QCOMPARE(m.Prove().size(), 1);
        const cRigaProva& r = m.Prove().first();
        QCOMPARE(r.Sedute, 2);
        QCOMPARE(r.Numero, 4);
        QCOMPARE(r.Risposte, 4);
        QCOMPARE(r.Esatte, 2);
        QCOMPARE(qint64(r.Percento()), 50);
        QVERIFY(r.Fine.isValid());
    }

    // A session file of another history (its test is not this history's) resumes as a test of its
    // own.
    void ripresaDiUnAltroStorico() {
        PreparaTest(2, 4);
        TestSettings.DontMixAnswers = true;
        frmMain* f = Avvia();
        QVERIFY(f);
        Tasto(f, Qt::Key_B);
        const QString file = m_amb->Percorso(QStringLiteral("altrove.test"));
        ui::test::AccodaFile(file);
        QTest::keyClick(Figlio(f, QStringLiteral("lbQuesito")), Qt::Key_S,
                        Qt::ControlModifier); // "Registra sessione"
        QVERIFY(QFile::exists(file));
        f->close();
        QApplication::processEvents();
        ChiudiTutto();
        QVERIFY(QFile::remove(Storico()));
        QFile::remove(Storico() + QStringLiteral("-wal"));
        QFile::remove(Storico() + QStringLiteral("-shm"));

        QVERIFY(CaricaSessioneDaFile(file).Riuscito());
        f = Avvia();
        QVERIFY(f);
        Tasto(f, Qt::Key_C);
        QTRY_VERIFY(Riepilogo());
        cStorico s;
        QVERIFY(s.Apri(Storico(), cStorico::Modo::Lettura));
        const QList<cProvaStorico> prove = s.Prove();
        QCOMPARE(prove.size(), 1);
        QVERIFY(prove[0].Ripresa);
        QCOMPARE(prove[0].Continua, 0);
    }

    void rimandateConPosizioneETempoVeri() {
        PreparaTest(3, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        Avanza(7);
        QTest::keyClick(f, Qt::Key_F3); // question 1 put off after 7 seconds
        QTRY_COMPARE(f->Posizione(), 2);
        Avanza(5);
        Tasto(f, Qt::Key_A);
        Avanza(3);
        Tasto(f, Qt::Key_A);
        QTRY_COMPARE(f->Posizione(), 1); // back to question 1
        Avanza(4);
        Tasto(f, Qt::Key_B);
        QTRY_VERIFY(Riepilogo());

        cStorico s;
        QVERIFY(s.Apri(Storico(), cStorico::Modo::Lettura));
        const QList<cRispostaStorico> r = s.Risposte(s.Prove().value(0).Id);
        QCOMPARE(r.size(), 3);
        // In test order, each with its place in the test, the moment it was given and its time on screen.
        QCOMPARE(r[0].Posizione, 1);
        QCOMPARE(r[0].Codice, 1);
        QCOMPARE(r[0].Quando, kInizio.addSecs(19));
        QCOMPARE(r[0].Secondi, 11.0);
        QCOMPARE(r[1].Posizione, 2);
        QCOMPARE(r[1].Secondi, 5.0);
        QCOMPARE(r[2].Posizione, 3);
        QCOMPARE(r[2].Quando, kInizio.addSecs(15));
    }

    void testChiusoPrimaDellaFine() {
        PreparaTest(3, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        Tasto(f, Qt::Key_B);
        QTRY_COMPARE(f->Posizione(), 2);
        f->close();
        cStorico s;
        QVERIFY(s.Apri(Storico(), cStorico::Modo::Lettura));
        const QList<cProvaStorico> prove = s.Prove();
        QCOMPARE(prove.size(), 1);
        QVERIFY(!prove[0].Fine.isValid());
        QCOMPARE(s.Risposte(prove[0].Id).size(), 1);
    }

    void storicoInutilizzabile_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("locked by another program") << "bloccato";
        QTest::newRow("damaged") << "danneggiato";
        QTest::newRow("cannot be created") << "non creabile";
        QTest::newRow("its folder a file") << "cartella file";
    }
    void storicoInutilizzabile() {
        QFETCH(QString, caso);
        PreparaTest(2, 4);
        const QString path = Storico();
        const QByteArray rovinato = QByteArray("non è un database SQLite ").repeated(100);
        std::unique_ptr<QSqlQuery> blocco;
        const QString connessione = QStringLiteral("altro-pelmora");
        if (caso == QLatin1String("bloccato")) {
            {
                cStorico s; // a history of the current schema
                QVERIFY(s.Apri(path));
            }
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            blocco = std::make_unique<QSqlQuery>(db);
            QVERIFY(blocco->exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            QVERIFY(blocco->exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(blocco->exec(QStringLiteral("DELETE FROM test")));
        } else if (caso == QLatin1String("danneggiato")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(rovinato);
        } else if (caso == QLatin1String("non creabile")) {
            QVERIFY(QDir().mkpath(path)); // a folder where the file should be
        } else {
            // The name leads into a folder that is a file: refused to every user, an
            // administrator too.
            QFile file(platform::InProgramFolder(QStringLiteral("non-cartella")));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("un file") == 7);
            file.close();
            QVERIFY(
                QFile::link(platform::InProgramFolder(QStringLiteral("non-cartella/storico.sqlite")), path));
        }

        frmMain* f = Avvia();
        QVERIFY(f);
        Tasto(f, Qt::Key_A); // wrong
        Tasto(f, Qt::Key_C); // right
        QTRY_VERIFY(Riepilogo());
        // The test ran to its summary with its feedback boxes and one warning about the history.
        QCOMPARE(m_chiudi->esiti.size(), 2);
        QCOMPARE(ui::test::Messaggi().size(), 2);
        QCOMPARE(ui::test::Messaggi()[0].titolo, QStringLiteral("Attenzione!"));
        QVERIFY(!QuesitiTest); // the window has unloaded

        if (caso == QLatin1String("cartella file")) {
            QVERIFY(!QFileInfo::exists(path));
            QCOMPARE(Leggi(platform::InProgramFolder(QStringLiteral("non-cartella"))), QByteArray("un file"));
        }
        // The statistics and the log went on as always.
        QCOMPARE(Record(1)[3], 1);
        QCOMPARE(Record(2)[2], 1);

        if (caso == QLatin1String("bloccato")) {
            QVERIFY(blocco->exec(QStringLiteral("ROLLBACK")));
            blocco.reset();
            QSqlDatabase::database(connessione, false).close();
            QSqlDatabase::removeDatabase(connessione);
            QCOMPARE(RigheLog().size(), 2);
            cStorico s;
            QVERIFY(s.Apri(path)); // untouched, still usable
            QCOMPARE(s.Prove().size(), 0);
        } else if (caso == QLatin1String("danneggiato")) {
            // Set aside under a dated name, never deleted; one log line says so; a new history
            // holds this test.
            const QStringList aParte =
                QDir(platform::ProgramFolder())
                    .entryList({QStringLiteral("prova.history.danneggiato-*.sqlite")}, QDir::Files);
            QCOMPARE(aParte.size(), 1);
            QCOMPARE(Leggi(platform::InProgramFolder(aParte[0])), rovinato);
            const QStringList log = RigheLog();
            QCOMPARE(log.size(), 3);
            QVERIFY2(log[0].startsWith(QLatin1String("DOM:")) && log[0].contains(aParte[0]),
                     qPrintable(log[0]));
            cStorico s;
            QVERIFY(s.Apri(path, cStorico::Modo::Lettura));
            QCOMPARE(s.Risposte().size(), 2);
        } else {
            QVERIFY(QFileInfo(path).isDir() || caso == QLatin1String("cartella file"));
            QCOMPARE(RigheLog().size(), 2);
        }
    }

    void rispostaTenutaSeIlProgrammaMuore() {
        // A real process answers one question and is killed while its feedback box is up.
        QProcess figlio;
        figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        figlio.setProcessEnvironment(env);
        figlio.start(QStringLiteral(FIGLIO_STORICO), {platform::ProgramFolder()});
        QVERIFY2(figlio.waitForStarted(), qPrintable(figlio.errorString()));
        QByteArray uscita;
        while (!uscita.contains("FEEDBACK") && figlio.state() == QProcess::Running) {
            if (figlio.waitForReadyRead(30000))
                uscita += figlio.readAllStandardOutput();
            else
                break;
        }
        QVERIFY2(uscita.contains("FEEDBACK"), uscita.constData());
        figlio.kill();
        QVERIFY(figlio.waitForFinished());
        QCOMPARE(figlio.exitStatus(), QProcess::CrashExit);

        cStorico s;
        QVERIFY2(s.Apri(Storico(), cStorico::Modo::Lettura), qPrintable(s.Errore()));
        const QList<cRispostaStorico> r = s.Risposte();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].Posizione, 1);
        QCOMPARE(r[0].Data, 3);
        QCOMPARE(r[0].Corretta, 2);
    }
};

QTEST_MAIN(tst_storico_test)
#include "tst_storico_test.moc"
