// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and resuming a test: the session file's lines, both layouts of the reader, the refusals
// and errors as the setup window shows them, a bank that changed since the save, the hand-off
// file's place and the command line of the printing program. A small bank in a temporary program
// folder, settings in a temporary file, the UI seam answering every box.
#include "BancaSessione.h"
#include "LimiteFile.h"

#include "bank/ModEdizione.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModCaricaSessione.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModSessione.h"
#include "trainer/runner/SalvaSessione.h"
#include "trainer/runner/frmMain.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace ui = platform::ui;
using fixture::Domanda;

namespace {

// Topic 1: codes 1..10, topic 2: codes 11..20, topic 3: codes 21..30, topic 19: codes 31..35.
QList<Domanda> DomandeBanca() {
    QList<Domanda> d = fixture::DiArgomento(1, 10);
    d += fixture::DiArgomento(2, 10);
    d += fixture::DiArgomento(3, 10);
    // Topic 19 supplies codes 31..35, so the tests can mix questions of a second topic into a
    // test, as ripresa does with codes 31 and 33.
    d += fixture::DiArgomento(19, 5);
    return d;
}

// Keeps the collection's order, so each comparison checks the sequence of codes and not only which
// codes are present.
QList<qint32> Codici(const cQuesiti& q) {
    QList<qint32> c;
    for (const cQuesitoPtr& x : q)
        c.append(x->Codice);
    return c;
}

// Moves the correct answer of a question to slot s, as a shuffle would.
void CorrettaIn(cQuesito& q, int s) {
    // Swaps the texts of the two slots instead of rewriting one, so no answer text is lost; e.g.
    // correct in 1 and s = 4 puts slot 4's text in 1, the correct text in 4, and sets
    // RispostaCorretta to 4.
    if (q.RispostaCorretta == s)
        return;
    const QByteArray a = q.Risposta(q.RispostaCorretta);
    q.SetRisposta(q.RispostaCorretta, q.Risposta(s));
    q.SetRisposta(s, a);
    q.RispostaCorretta = s;
}

// Splits on LF only, so every element keeps its trailing CR and a file ending in CR LF yields one
// final empty element.
QList<QByteArray> RigheFile(const QString& path) {
    const QByteArray dati = fixture::LeggiFile(path);
    QList<QByteArray> righe = dati.split('\n');
    return righe;
}

// Snapshot of every global a session load may touch; quesiti holds the same pointer as
// QuesitiTest, not a copy of the questions.
struct StatoPrima {
    std::shared_ptr<cQuesiti> quesiti;
    cTestSettings impostazioni;
    qint32 posizione;
    qint32 esatte;
    QString descrizione;
};

// QuesitiTest is compared by pointer, so a load that rebuilt an identical list of questions would
// still count as a change.
bool StessoStato(const StatoPrima& s) {
    const cTestSettings& t = TestSettings;
    return QuesitiTest == s.quesiti && t.Argomento == s.impostazioni.Argomento &&
           t.Ordine == s.impostazioni.Ordine && t.Numero == s.impostazioni.Numero &&
           t.DontMixAnswers == s.impostazioni.DontMixAnswers &&
           t.RecordErrors == s.impostazioni.RecordErrors && t.Ore == s.impostazioni.Ore &&
           t.Minuti == s.impostazioni.Minuti && PosizioneIniziale == s.posizione &&
           EsatteIniziali == s.esatte && DescrizioneArgomento == s.descrizione;
}

} // namespace

class TestSessione : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void righeDelFile();
    void fileDiStampa();
    void senzaTest();
    void salvataggioFallitoTieneIlFile();

    void ripresaTreQuesiti_data();
    void ripresaTreQuesiti();
    void ripresa_data();
    void ripresa();
    void vecchioFormato();
    void scartati_data();
    void scartati();
    void bancaCambiata();

    void rifiuti_data();
    void rifiuti();
    void dialogoAnnullato();
    void ripresaDallaFinestra();

    void fileDiStampaPrivato_data();
    void fileDiStampaPrivato();
    void lanciaStampa_data();
    void lanciaStampa();
    void stampanteMancante();

private:
    // Draws the whole bank (answers mixed) and makes a test of these codes, in this order.
    void PreparaTest(const QList<qint32>& codici);
    // On failure QVERIFY returns only from this helper; the test that called it is already marked
    // failed but goes on running.
    void ScriviBanca(const QList<Domanda>& domande) {
        QVERIFY(fixture::ScriviFile(m_dir.filePath(QStringLiteral("qrv27.bin")), fixture::Banca(domande)));
    }
    QString Percorso(const QString& nome) const { return m_dir.filePath(nome); }
    void ChiudiTutto();

    // Serves as the program folder: it holds the bank, every settings file and every session file
    // the tests write.
    QTemporaryDir m_dir;
    // Set as XDG_RUNTIME_DIR and TMPDIR in initTestCase, so the print hand-off file lands here.
    QTemporaryDir m_runtime;
    // Raised by each init, giving every test a settings file and a random seed of its own.
    int m_ini = 0;
};

void TestSessione::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(m_runtime.isValid());
    // Both variables point at the private folder before any window is built, so a hand-off file
    // never reaches the user's real folders.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    qputenv("TMPDIR", m_runtime.path().toLocal8Bit());
    // From here on boxes, file dialogs and launched programs go through the seam, whose records
    // the tests read with Messaggi, Dialoghi and Processi and whose answers they queue.
    ui::test::Attiva();
    // Replaces frmStart's end-of-program action with one that does nothing, so closing a setup
    // window leaves the test program running.
    frmStart::test::SetTerminaProgramma([] {});
}

void TestSessione::init() {
    // Windows are closed before the globals are reset, so no window left by the previous test acts
    // on the new state.
    ChiudiTutto();
    AzzeraStatoGlobale();
    platform::SetProgramFolder(m_dir.path());
    // impostazioni1.ini for the first test, impostazioni2.ini for the second and so on, so
    // settings one test stores never reach the next; ripresaDallaFinestra rebuilds this name from
    // m_ini.
    platform::Settings::test::SetFile(m_dir.filePath(QStringLiteral("impostazioni%1.ini").arg(++m_ini)));
    ui::test::Azzera();
    // The first test gets seed 20261, the second 20262: each test's shuffles repeat from run to
    // run yet differ between tests.
    platform::Random::SetSeed(20260 + quint64(m_ini));
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;
    TestSettings.RecordErrors = true;
    TestSettings.Minuti = 50;
    TestSettings.IDIniziale = 1;
    // Removes qrv27.bin.rec from the program folder so none carries over from an earlier test.
    QFile::remove(Percorso(QStringLiteral("qrv27.bin.rec")));
    // Rewritten for every test because bancaCambiata replaces the bank with a shorter one.
    ScriviBanca(DomandeBanca());
}

void TestSessione::cleanup() {
    ChiudiTutto();
    AzzeraStatoGlobale();
}

void TestSessione::ChiudiTutto() {
    // Repeats until a pass finds no visible window, at most five passes, so windows that appear
    // while others close are reached as well.
    for (int giro = 0; giro < 5; ++giro) {
        bool aperte = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            aperte = true;
            // frmStart goes through ChiudiSenzaSalvare rather than close(), so tearing down never
            // stores setup settings.
            if (auto* f = qobject_cast<frmStart*>(w))
                f->ChiudiSenzaSalvare();
            else {
                // A test left unfinished asks whether to save it: the answer is no.
                if (qobject_cast<frmMain*>(w))
                    ui::test::AccodaRisposta(ui::Risposta::No);
                w->close();
            }
        }
        // Posted events run first, then deferred deletions, so windows freed with deleteLater are
        // gone before the next pass and before the globals are reset.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!aperte)
            break;
    }
}

void TestSessione::PreparaTest(const QList<qint32>& codici) {
    // EstraiQuesiti reads TestSettings, so the three fields are changed only for the draw and the
    // caller's settings come back afterwards.
    const cTestSettings salvate = TestSettings;
    TestSettings.Argomento = 0;
    TestSettings.Ordine = 0;
    TestSettings.DontMixAnswers = false;
    EstraiQuesiti();
    TestSettings = salvate;
    // The draw is expected to load the bank into Documento; without it no code can be looked up.
    QVERIFY(Documento);
    auto test = std::make_shared<cQuesiti>();
    for (qint32 c : codici) {
        // The test shares the bank's own records rather than copies, which is what
        // ripresaTreQuesiti checks after a reload.
        const cQuesitoPtr q = Documento->Quesiti().ItemByCodice(c);
        QVERIFY2(q, qPrintable(QStringLiteral("code %1 missing from the fixture bank").arg(c)));
        // The records are shared with the bank, so every question starts unanswered whatever an
        // earlier draw left in it.
        q->RispostaData = 0;
        test->AddObject(q);
    }
    QuesitiTest = test;
}

void TestSessione::righeDelFile() {
    PreparaTest({12, 7, 30});
    // Item is 1-based: Item(1) is code 12, here answered B.
    QuesitiTest->Item(1)->RispostaData = 2;
    TestSettings.Argomento = 0;
    TestSettings.Ordine = 0;
    TestSettings.Numero = 30;
    const QString path = Percorso(QStringLiteral("tre.test"));
    // Saved at position 2; with topic 0, order 0 and number 30 set just above and init's
    // RecordErrors true, Minuti 50, IDIniziale 1, the settings line reads 0, qrv27.bin, 0, 30,
    // False, True, 0, 50, 1 after its first field.
    QVERIFY(SalvaSessione(path, 2));
    QVERIFY(ui::test::Messaggi().isEmpty());

    const QByteArray dati = fixture::LeggiFile(path);
    // Every line, the last included, ends with CR LF, and there are six of them.
    QCOMPARE(dati.count("\r\n"), 6);
    QCOMPARE(dati.count('\n'), 6);
    QVERIFY(dati.endsWith("\r\n"));
    const QList<QByteArray> righe = dati.split('\n');
    QCOMPARE(righe.size(), 7);
    QCOMPARE(righe[0], QByteArray("pelmora QRV27 SaveFile\r"));
    // chopped(1) drops the CR before splitting; the first field is only required to be non-empty
    // since its value is not fixed.
    const QList<QByteArray> campi = righe[1].chopped(1).split('|');
    QCOMPARE(campi.size(), 10);
    QVERIFY(!campi[0].isEmpty());
    QCOMPARE(campi.mid(1), QByteArray("0|qrv27.bin|0|30|False|True|0|50|1").split('|'));
    QCOMPARE(righe[2], QByteArray("2\r"));
    QCOMPARE(righe[3], QByteArray("12;7;30;\r"));
    QCOMPARE(righe[4], QByteArray("200\r"));
    const QByteArray corrette = righe[5].chopped(1);
    QCOMPARE(corrette.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(corrette[i] - '0', QuesitiTest->Item(i + 1)->RispostaCorretta);
    // The element after the sixth LF is empty: nothing follows the last CR LF.
    QVERIFY(righe[6].isEmpty());
}

void TestSessione::fileDiStampa() {
    PreparaTest({3, 4});
    const QString path = Percorso(QStringLiteral("pmprint.tmp"));
    // The old content is longer than the new session, so any leftover tail would show up as extra
    // lines.
    QVERIFY(fixture::ScriviFile(path, "una stampa precedente, piu' lunga di quella nuova\r\n"));
    QVERIFY(SalvaSessione(path, 0));
    const QList<QByteArray> righe = RigheFile(path);
    // Exactly seven elements: the longer old text is entirely gone, not partly overwritten.
    QCOMPARE(righe.size(), 7);
    QCOMPARE(righe[2], QByteArray("0\r"));
    QCOMPARE(righe[3], QByteArray("3;4;\r"));
    // Two unanswered questions give 00, and position 0 is written as 0.
    QCOMPARE(righe[4], QByteArray("00\r"));
}

void TestSessione::senzaTest() {
    // With no test to save the call must fail, create no file and show one critical box.
    QuesitiTest.reset();
    const QString path = Percorso(QStringLiteral("nulla.test"));
    QVERIFY(!SalvaSessione(path, 1));
    QVERIFY(!QFileInfo::exists(path));
    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].testo.startsWith(QStringLiteral("Errore inaspettato nella registrazione della sessione: ")),
             qPrintable(m[0].testo));
    QVERIFY(m[0].testo.endsWith(QLatin1Char('.')));
    // Something must stand between the colon and the final period: the box names a description of
    // the error.
    QVERIFY(m[0].testo.size() >
            QStringLiteral("Errore inaspettato nella registrazione della sessione: .").size());
    QCOMPARE(m[0].titolo, QStringLiteral("Pelmora"));
    QCOMPARE(m[0].icona, ui::Icona::Critico);
}

void TestSessione::salvataggioFallitoTieneIlFile() {
#ifdef Q_OS_LINUX
    // A file size limit makes the write fail half way (also for a privileged user).
    QList<qint32> codici;
    // All 35 codes make the file longer than the 64-byte limit set below, so the write stops part
    // way through.
    for (qint32 c = 1; c <= 35; ++c)
        codici.append(c);
    PreparaTest(codici);
    const QString path = Percorso(QStringLiteral("buona.test"));
    const QByteArray vecchio = "pelmora QRV27 SaveFile\r\nuna sessione buona\r\n";
    QVERIFY(fixture::ScriviFile(path, vecchio));

    bool scritto = true;
    {
        // The limit is held only while limite is in scope, so only the save runs under it.
        prova::LimiteFile limite(64);
        QVERIFY(limite.Attivo());
        scritto = SalvaSessione(path, 5);
    }

    QVERIFY(!scritto);
    // The old session survives byte for byte after the failed save.
    QCOMPARE(fixture::LeggiFile(path), vecchio);
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("buona.test*")}, QDir::Files),
             QStringList{QStringLiteral("buona.test")});
    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].testo.startsWith(QStringLiteral("Errore inaspettato nella registrazione della sessione: ")),
             qPrintable(m[0].testo));
    QCOMPARE(m[0].icona, ui::Icona::Critico);
    QCOMPARE(m[0].titolo, QStringLiteral("Pelmora"));
#else
    QSKIP("needs a file size limit");
#endif
}

void TestSessione::ripresaTreQuesiti_data() {
    QTest::addColumn<int>("correttaDi12");
    QTest::addColumn<int>("esatte");
    // Slot 2 is B: with B correct the answer given counts as one right answer, with the correct
    // answer in 4 it counts as none.
    QTest::newRow("B era la corretta") << 2 << 1;
    QTest::newRow("B era sbagliata") << 4 << 0;
}

// Codes 12, 7 and 30, the first answered B, saved while question 2 is on screen.
void TestSessione::ripresaTreQuesiti() {
    QFETCH(int, correttaDi12);
    QFETCH(int, esatte);
    PreparaTest({12, 7, 30});
    cQuesito& q12 = *QuesitiTest->Item(1);
    CorrettaIn(q12, correttaDi12);
    q12.RispostaData = 2;
    // Kept to check after the reload that the same text sits behind the recorded correct letter.
    const QByteArray testoCorretto = q12.Risposta(q12.RispostaCorretta);
    const QString path = Percorso(QStringLiteral("tre.test"));
    QVERIFY(SalvaSessione(path, 2));

    // Another run: other settings, another shuffle.
    QuesitiTest.reset();
    Documento.reset();
    TestSettings.Ordine = 2;
    TestSettings.DontMixAnswers = true;
    platform::Random::SetSeed(777);
    const cEsitoCaricamento esito = CaricaSessioneDaFile(path);
    QVERIFY2(esito.Riuscito(), qPrintable(esito.Descrizione));

    QVERIFY(QuesitiTest);
    QCOMPARE(Codici(*QuesitiTest), (QList<qint32>{12, 7, 30}));
    QCOMPARE(QuesitiTest->RisposteDate(), QByteArray("200"));
    const cQuesito& r12 = *QuesitiTest->Item(1);
    QCOMPARE(r12.RispostaCorretta, correttaDi12);
    QCOMPARE(r12.Risposta(r12.RispostaCorretta), testoCorretto);
    // The answer given keeps its meaning: B is right exactly when it was right.
    QCOMPARE(r12.Risposta(2) == testoCorretto, correttaDi12 == 2);
    // Saved position 2 comes back as PosizioneIniziale 1, one less than the saved value.
    QCOMPARE(PosizioneIniziale, 1);
    QCOMPARE(EsatteIniziali, esatte);
    // Order and mixing come from the file, not from the values set just before loading.
    QCOMPARE(TestSettings.Ordine, 0);
    QCOMPARE(TestSettings.DontMixAnswers, false);
    // The resumed questions are the bank's own records.
    QVERIFY(Documento->Quesiti().ItemByCodice(12).get() == &r12);
}

void TestSessione::ripresa_data() {
    QTest::addColumn<int>("argomento");
    QTest::addColumn<int>("ordine");
    QTest::addColumn<bool>("nonMischiare");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("posizione");
    // Columns: topic, order, DontMixAnswers, number of questions and saved position; each row
    // saves with these and checks they return.
    QTest::newRow("casuale, risposte mischiate") << 1 << 0 << false << 30 << 4;
    QTest::newRow("casuale, ordine originale") << 2 << 0 << true << 0 << 1;
    QTest::newRow("prima le errate") << 3 << 1 << false << 0 << 3;
    QTest::newRow("meno proposti") << 1 << 2 << false << 100 << 5;
    QTest::newRow("gazzetta") << 2 << 3 << true << 0 << 2;
    // No question is marked as wrong any more: the saved ones come back all the same.
    QTest::newRow("solo le errate, poi tolte") << 1 << 4 << false << 0 << 2;
    // A simulation: the sets of a fresh window are empty, the saved questions come back.
    QTest::newRow("simulazione") << 3 << 5 << false << 60 << 3;
    // Position 0 comes back as PosizioneIniziale -1, by the posizione - 1 check at the end.
    QTest::newRow("stampa, posizione 0") << 1 << 0 << false << 0 << 0;
}

void TestSessione::ripresa() {
    QFETCH(int, argomento);
    QFETCH(int, ordine);
    QFETCH(bool, nonMischiare);
    QFETCH(int, numero);
    QFETCH(int, posizione);

    // A mix of topics, as a simulation has.
    const QList<qint32> codici{(argomento - 1) * 10 + 4, 33, (argomento - 1) * 10 + 1,
                               (argomento - 1) * 10 + 9, 31};
    PreparaTest(codici);
    TestSettings.Argomento = argomento;
    TestSettings.Ordine = ordine;
    TestSettings.DontMixAnswers = nonMischiare;
    TestSettings.RecordErrors = false;
    TestSettings.Numero = numero;
    TestSettings.Ore = 2;
    TestSettings.Minuti = 15;
    // Answers: right, wrong, none, right, wrong.
    QList<QByteArray> corretti;
    // 1 means right, 0 wrong, -1 left unanswered.
    const QList<int> esito{1, 0, -1, 1, 0};
    for (int i = 0; i < codici.size(); ++i) {
        cQuesito& q = *QuesitiTest->Item(i + 1);
        if (esito[i] == 1)
            q.RispostaData = q.RispostaCorretta;
        else if (esito[i] == 0)
            q.RispostaData = q.RispostaCorretta % 4 + 1;
        corretti.append(q.Risposta(q.RispostaCorretta));
    }
    const QByteArray date = QuesitiTest->RisposteDate();
    const QByteArray corrette = QuesitiTest->RisposteCorrette();
    const QString path = Percorso(QStringLiteral("sessione.test"));
    QVERIFY(SalvaSessione(path, posizione));

    // The globals are reset and given values the load must replace or keep: IDIniziale 7 survives
    // it, Ordine 99 and Ore 9 are overwritten.
    AzzeraStatoGlobale();
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;
    TestSettings.IDIniziale = 7;
    TestSettings.Ordine = 99;
    TestSettings.Ore = 9;
    platform::Random::SetSeed(4242);
    const cEsitoCaricamento risultato = CaricaSessioneDaFile(path);
    QVERIFY2(risultato.Riuscito(), qPrintable(risultato.Descrizione));
    QCOMPARE(risultato.QuesitiScartati, 0);

    QCOMPARE(TestSettings.Argomento, argomento);
    QCOMPARE(TestSettings.Ordine, ordine);
    QCOMPARE(TestSettings.DontMixAnswers, nonMischiare);
    QCOMPARE(TestSettings.RecordErrors, false);
    // Number, hours and minutes come back as 0 even though 30 or 100, 2 and 15 were saved.
    QCOMPARE(TestSettings.Numero, 0);
    QCOMPARE(TestSettings.Ore, 0);
    QCOMPARE(TestSettings.Minuti, 0);
    QCOMPARE(TestSettings.IDIniziale, 7);
    QCOMPARE(DescrizioneArgomento, QStringLiteral("Argomento %1").arg(argomento));

    QCOMPARE(Codici(*QuesitiTest), codici);
    QCOMPARE(QuesitiTest->RisposteDate(), date);
    for (int i = 0; i < codici.size(); ++i) {
        const cQuesito& q = *QuesitiTest->Item(i + 1);
        // Only answered questions must keep the recorded correct letter and its text.
        if (q.RispostaData == 0)
            continue;
        QCOMPARE(q.RispostaCorretta, corrette[i] - '0');
        QCOMPARE(q.Risposta(q.RispostaCorretta), corretti[i]);
    }
    // Two right answers, the first and fourth questions; wrong and missing answers do not count.
    QCOMPARE(EsatteIniziali, 2);
    QCOMPARE(PosizioneIniziale, posizione - 1);
}

// The older layout: bank name, topic, position, codes, given and correct answers.
void TestSessione::vecchioFormato() {
    // Seven lines: header, bank file, topic 1, position 2, codes 3, 1 and 2, answers given,
    // correct letters.
    const QString path = Percorso(QStringLiteral("vecchio.test"));
    QVERIFY(fixture::ScriviFile(
        path, "__pm_dummyQRV27 SaveFile\r\nqrv27.bin\r\n1\r\n2\r\n3;1;2;\r\n120\r\n134\r\n"));
    // Values the old layout does not hold; loading it sets order 0, number 0, DontMixAnswers false
    // and RecordErrors true whatever they were.
    TestSettings.Ordine = 4;
    TestSettings.Numero = 30;
    TestSettings.DontMixAnswers = true;
    TestSettings.RecordErrors = false;
    const cEsitoCaricamento esito = CaricaSessioneDaFile(path);
    QVERIFY2(esito.Riuscito(), qPrintable(esito.Descrizione));
    QCOMPARE(Codici(*QuesitiTest), (QList<qint32>{3, 1, 2}));
    QCOMPARE(TestSettings.Argomento, 1);
    QCOMPARE(TestSettings.Ordine, 0);
    QCOMPARE(TestSettings.Numero, 0);
    QCOMPARE(TestSettings.DontMixAnswers, false);
    QCOMPARE(TestSettings.RecordErrors, true);
    // Saved position 2 becomes 1, as in the newer layout.
    QCOMPARE(PosizioneIniziale, 1);
    QCOMPARE(QuesitiTest->RisposteDate(), QByteArray("120"));
    // Code 3 answered A, recorded correct A; code 1 answered B, recorded correct C.
    const cQuesito& q3 = *QuesitiTest->Item(1);
    const cQuesito& q1 = *QuesitiTest->Item(2);
    QCOMPARE(q3.RispostaCorretta, 1);
    QCOMPARE(q1.RispostaCorretta, 3);
    // The bank's correct answer text moved to the recorded letter (fixture: code k correct in 1 + (k-1)%4).
    QCOMPARE(ModEncoding::DecodeBytes(q3.Risposta(1)).trimmed(), fixture::TestoRisposta(3, 3));
    QCOMPARE(ModEncoding::DecodeBytes(q1.Risposta(3)).trimmed(), fixture::TestoRisposta(1, 1));
    // Code 3 answered A with A correct is right; code 1 answered B with C correct is wrong; code 2
    // is unanswered: one right answer.
    QCOMPARE(EsatteIniziali, 1);
}

void TestSessione::scartati_data() {
    QTest::addColumn<QByteArray>("codici");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("corrette");
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QList<qint32>>("attesi");
    QTest::addColumn<QByteArray>("dateAttese");
    QTest::addColumn<int>("posizioneAttesa");
    QTest::addColumn<int>("scartati");
    // Code 99 is past the bank's last code 35: it drops out with its digits 3 and 1, so 130
    // becomes 10; code 2 was on screen at position 3 and is now second, so PosizioneIniziale is 1.
    QTest::newRow("codice che la banca non ha")
        << QByteArray("5;99;2;") << QByteArray("130") << QByteArray("111") << 3 << QList<qint32>{5, 2}
        << QByteArray("10") << 1 << 1;
    // The second 5 and its digits 1 and 2 go, leaving given 23; position 2 was the dropped copy,
    // so the test resumes after code 5, at PosizioneIniziale 1.
    QTest::newRow("codice ripetuto") << QByteArray("5;5;2;") << QByteArray("213") << QByteArray("121") << 2
                                     << QList<qint32>{5, 2} << QByteArray("23") << 1 << 1;
    // Places without a code lose their digits too, whatever those are.
    QTest::newRow("elementi vuoti e non numerici")
        << QByteArray("5;;x7;2;") << QByteArray("1x#3") << QByteArray("1??2") << 4 << QList<qint32>{5, 2}
        << QByteArray("13") << 1 << 1;
    // Codes 0 and -3 are both dropped, scartati 2; position 1 pointed at code 0 and nothing is
    // kept before it, so PosizioneIniziale is 0.
    QTest::newRow("codici negativi e zero") << QByteArray("0;-3;4;") << QByteArray("994") << QByteArray("994")
                                            << 1 << QList<qint32>{4} << QByteArray("4") << 0 << 2;
    QTest::newRow("la domanda a video scartata")
        << QByteArray("5;99;2;") << QByteArray("100") << QByteArray("111") << 2 << QList<qint32>{5, 2}
        << QByteArray("10") << 1 << 1;
}

void TestSessione::scartati() {
    QFETCH(QByteArray, codici);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, corrette);
    QFETCH(int, posizione);
    QFETCH(QList<qint32>, attesi);
    QFETCH(QByteArray, dateAttese);
    QFETCH(int, posizioneAttesa);
    QFETCH(int, scartati);
    const QString path = Percorso(QStringLiteral("scartati.test"));
    // A current-layout file whose settings line is fixed, so only the four varying lines differ
    // between rows.
    QVERIFY(fixture::ScriviFile(path, "pelmora QRV27 SaveFile\r\nieri|0|qrv27.bin|0|0|False|True|0|0|1\r\n" +
                                          QByteArray::number(posizione) + "\r\n" + codici + "\r\n" + date +
                                          "\r\n" + corrette + "\r\n"));
    const cEsitoCaricamento esito = CaricaSessioneDaFile(path);
    QVERIFY2(esito.Riuscito(), qPrintable(esito.Descrizione));
    QCOMPARE(Codici(*QuesitiTest), attesi);
    QCOMPARE(QuesitiTest->RisposteDate(), dateAttese);
    QCOMPARE(PosizioneIniziale, posizioneAttesa);
    QCOMPARE(esito.QuesitiScartati, scartati);
}

// The bank lost questions after the session was saved: every given answer stays with its own
// question, and the correct letters are those recorded.
void TestSessione::bancaCambiata() {
    PreparaTest({25, 8, 3, 30});
    // 25 and 30 get the right answers and 8 a wrong one; 3 stays unanswered.
    QuesitiTest->Item(1)->RispostaData = QuesitiTest->Item(1)->RispostaCorretta;         // 25 right
    QuesitiTest->Item(2)->RispostaData = QuesitiTest->Item(2)->RispostaCorretta % 4 + 1; // 8 wrong
    QuesitiTest->Item(4)->RispostaData = QuesitiTest->Item(4)->RispostaCorretta;         // 30 right
    const qint32 data8 = QuesitiTest->Item(2)->RispostaData;
    const qint32 corretta8 = QuesitiTest->Item(2)->RispostaCorretta;
    const QString path = Percorso(QStringLiteral("cambiata.test"));
    QVERIFY(SalvaSessione(path, 4));

    // The bank now ends at code 24.
    ScriviBanca(DomandeBanca().mid(0, 24));
    const cEsitoCaricamento esito = CaricaSessioneDaFile(path);
    QVERIFY2(esito.Riuscito(), qPrintable(esito.Descrizione));
    QCOMPARE(Codici(*QuesitiTest), (QList<qint32>{8, 3}));
    QCOMPARE(QuesitiTest->Item(1)->RispostaData, data8);
    QCOMPARE(QuesitiTest->Item(1)->RispostaCorretta, corretta8);
    QCOMPARE(QuesitiTest->Item(2)->RispostaData, 0);
    // Both right answers belonged to dropped questions, so none is left.
    QCOMPARE(EsatteIniziali, 0);
    QCOMPARE(esito.QuesitiScartati, 2);
    // Question 30 was on screen; it is gone, so the test resumes after the last question kept.
    QCOMPARE(PosizioneIniziale, 2);
}

void TestSessione::rifiuti_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("icona");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<bool>("nullaCambia");

    const QString altraBanca =
        QStringLiteral("Il file selezionato non è relativo alla lingua straniera selezionata.");
    const QString nonSessione =
        QStringLiteral("Il file selezionato non è una sessione creata con questo programma!");
    // An unexpected error: the text begins so and names a description.
    const QString inaspettato = QStringLiteral("Errore inaspettato nel caricamento della sessione: *");
    // Stored as int in the data table and compared the same way in rifiuti.
    const int escl = int(ui::Icona::Esclamazione);
    const int crit = int(ui::Icona::Critico);
    const QString att = QStringLiteral("Attenzione!");
    const QString pel = QStringLiteral("Pelmora");
    const QByteArray h = "pelmora QRV27 SaveFile\r\n";
    const QByteArray imp = "ieri|1|qrv27.bin|0|0|False|True|0|0|1\r\n";

    // The bank name must match exactly: another name, upper case, an empty name and a relative
    // path are all refused alike.
    QTest::newRow("altra banca") << h + "ieri|1|altra.bin|0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n"
                                 << altraBanca << escl << att << true;
    QTest::newRow("banca in maiuscolo")
        << h + "ieri|1|QRV27.BIN|0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n"
        << altraBanca << escl << att << true;
    QTest::newRow("banca vuota") << h + "ieri|1||0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n"
                                 << altraBanca << escl << att << true;
    QTest::newRow("percorso al posto della banca")
        << h + "ieri|1|../qrv27.bin|0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n"
        << altraBanca << escl << att << true;
    QTest::newRow("altra banca, vecchio formato")
        << QByteArray("__pm_dummyQRV27 SaveFile\r\nqrv28.bin\r\n1\r\n1\r\n1;\r\n0\r\n1\r\n") << altraBanca
        << escl << att << true;
    // The header is matched whole; one trailing space is enough to refuse the file.
    QTest::newRow("intestazione con uno spazio")
        << QByteArray("pelmora QRV27 SaveFile \r\n") + imp << nonSessione << crit << att << true;
    QTest::newRow("un testo qualsiasi")
        << QByteArray("Caro diario,\r\noggi...\r\n") << nonSessione << crit << att << true;
    // From here on the rows are errors: a critical box titled Pelmora, and the settings read
    // before the error may have changed.
    QTest::newRow("file vuoto") << QByteArray() << inaspettato << crit << pel << false;
    QTest::newRow("solo l'intestazione") << h << inaspettato << crit << pel << false;
    QTest::newRow("troncato dopo la posizione") << h + imp + "1\r\n" << inaspettato << crit << pel << false;
    QTest::newRow("troncato prima delle corrette") << h + imp + "1\r\n1;2;\r\n10\r\n"
                                                   << inaspettato << crit << pel << false;
    QTest::newRow("vecchio formato troncato") << QByteArray("__pm_dummyQRV27 SaveFile\r\nqrv27.bin\r\n1\r\n")
                                              << inaspettato << crit << pel << false;
    QTest::newRow("impostazioni senza campi") << h + "ieri|1|qrv27.bin\r\n1\r\n1;\r\n0\r\n1\r\n"
                                              << inaspettato << crit << pel << false;
    QTest::newRow("argomento non numerico")
        << h + "ieri|uno|qrv27.bin|0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n"
        << inaspettato << crit << pel << false;
    QTest::newRow("posizione non numerica") << h + imp + "2a\r\n1;\r\n0\r\n1\r\n"
                                            << inaspettato << crit << pel << false;
    QTest::newRow("booleano illeggibile")
        << h + "ieri|1|qrv27.bin|0|0|Forse|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n"
        << inaspettato << crit << pel << false;
    QTest::newRow("argomento oltre la banca")
        << h + "ieri|30|qrv27.bin|0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n"
        << inaspettato << crit << pel << false;
    QTest::newRow("risposte date troppo corte") << h + imp + "1\r\n1;2;3;\r\n10\r\n111\r\n"
                                                << inaspettato << crit << pel << false;
    QTest::newRow("risposte corrette troppo corte") << h + imp + "1\r\n1;2;3;\r\n101\r\n11\r\n"
                                                    << inaspettato << crit << pel << false;
    QTest::newRow("risposta data oltre la E") << h + imp + "1\r\n1;\r\n7\r\n1\r\n"
                                              << inaspettato << crit << pel << false;
    QTest::newRow("corretta fuori dalle lettere") << h + imp + "1\r\n1;\r\n2\r\n0\r\n"
                                                  << inaspettato << crit << pel << false;
    // 2 << 20 is 2097152 semicolons on the codes line.
    QTest::newRow("riga dei codici di megabyte")
        << h + imp + "1\r\n" + QByteArray(2 << 20, ';') + "\r\n0\r\n1\r\n"
        << inaspettato << crit << pel << false;
    // 99999999999 needs more than 32 bits.
    QTest::newRow("posizione oltre i 32 bit") << h + imp + "99999999999\r\n1;\r\n0\r\n1\r\n"
                                              << inaspettato << crit << pel << false;
}

// Every refusal and error as the setup window shows it; the window stays open.
void TestSessione::rifiuti() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, testo);
    QFETCH(int, icona);
    QFETCH(QString, titolo);
    QFETCH(bool, nullaCambia);

    const QString path = Percorso(QStringLiteral("rifiuto.test"));
    QVERIFY(fixture::ScriviFile(path, contenuto));
    QPointer<frmStart> f = frmStart::MostraNuova();
    // Waits up to 5 seconds for the window to finish its first display before the load starts.
    QVERIFY(QTest::qWaitFor([&] { return f && !f->PrimaVisualizzazione; }, 5000));
    // A known, non-default state, PosizioneIniziale -1 included, so StessoStato can tell whether a
    // refused load touched anything.
    PreparaTest({1, 2});
    TestSettings.Argomento = 2;
    TestSettings.Ordine = 3;
    TestSettings.DontMixAnswers = true;
    PosizioneIniziale = -1;
    DescrizioneArgomento = QStringLiteral("prima");
    const StatoPrima prima{QuesitiTest, TestSettings, PosizioneIniziale, EsatteIniziali,
                           DescrizioneArgomento};

    // Cleared after the window is up, so only the load's dialog and box are counted.
    ui::test::Azzera();
    // The queued file is what the next open-file dialog answers.
    ui::test::AccodaFile(path);
    f->CaricaSessione();
    QApplication::processEvents();

    const auto dialoghi = ui::test::Dialoghi();
    QCOMPARE(dialoghi.size(), 1);
    QCOMPARE(dialoghi[0].titolo, QStringLiteral("Selezionare la sessione da caricare"));
    QCOMPARE(dialoghi[0].filtro, QStringLiteral("Test in sospeso (*.test)|*.test|"));
    QCOMPARE(dialoghi[0].salvataggio, false);
    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 1);
    // A trailing '*' marks a prefix: the message starts with the text before it, ends with '.',
    // and is longer than prefix and period together, so a description stands between them.
    if (testo.endsWith(QLatin1Char('*'))) {
        QVERIFY2(m[0].testo.startsWith(testo.chopped(1)), qPrintable(m[0].testo));
        QVERIFY2(m[0].testo.endsWith(QLatin1Char('.')) && m[0].testo.size() > testo.size() + 1,
                 qPrintable(m[0].testo));
    } else {
        QCOMPARE(m[0].testo, testo);
    }
    QCOMPARE(int(m[0].icona), icona);
    QCOMPARE(m[0].titolo, titolo);
    QCOMPARE(m[0].pulsanti, ui::Pulsanti::OK);
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QCOMPARE(f->SalvataggioSospeso, false);
    // A refusal leaves everything as it was; an error may leave the settings read so far.
    if (nullaCambia)
        QVERIFY(StessoStato(prima));
}

void TestSessione::dialogoAnnullato() {
    PreparaTest({1});
    const auto prima = QuesitiTest;
    // No file is queued in this test, so the dialog comes back without one, as if cancelled.
    QPointer<frmStart> f = new frmStart;
    f->show();
    ui::test::Azzera();
    f->CaricaSessione();
    QApplication::processEvents();
    QCOMPARE(ui::test::Dialoghi().size(), 1);
    QVERIFY(ui::test::Messaggi().isEmpty());
    QVERIFY(f && f->isVisible());
    // Same pointer: a cancelled dialog leaves the current test untouched.
    QVERIFY(QuesitiTest == prima);
    QCOMPARE(f->SalvataggioSospeso, false);
}

// A resumed test: the setup window closes without storing its settings and the test window
// opens at the saved place.
void TestSessione::ripresaDallaFinestra() {
    PreparaTest({12, 7, 30});
    QuesitiTest->Item(1)->RispostaData = 1;
    TestSettings.Argomento = 2;
    const QString path = Percorso(QStringLiteral("finestra.test"));
    QVERIFY(SalvaSessione(path, 2));
    AzzeraStatoGlobale();
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();

    // Uses m_ini as init left it, not a new number: this is the settings file of the running test.
    const QString ini = m_dir.filePath(QStringLiteral("impostazioni%1.ini").arg(m_ini));
    QPointer<frmStart> f = frmStart::MostraNuova();
    QVERIFY(QTest::qWaitFor([&] { return f && !f->PrimaVisualizzazione; }, 5000));
    // No setting may be stored yet, so the check after the window closes shows the resume stored
    // none either.
    QVERIFY(!QFileInfo::exists(ini) || QSettings(ini, QSettings::IniFormat).allKeys().isEmpty());
    ui::test::Azzera();
    ui::test::AccodaFile(path);
    f->CaricaSessione();
    QVERIFY2(ui::test::Messaggi().isEmpty(),
             qPrintable(ui::test::Messaggi().isEmpty() ? QString() : ui::test::Messaggi().first().testo));
    // Either the window is already destroyed or it is merely hidden; both count as closed.
    QVERIFY(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 5000));

    frmMain* test = nullptr;
    // If more than one frmMain were visible, the last one found is kept.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMain*>(w); m && m->isVisible())
            test = m;
    QVERIFY(test);
    QCOMPARE(Codici(*QuesitiTest), (QList<qint32>{12, 7, 30}));
    QCOMPARE(TestSettings.Argomento, 2);
    QCOMPARE(DescrizioneArgomento, QStringLiteral("Argomento 2"));
    // The window resumes at question 2 of 3.
    QCOMPARE(test->Posizione(), 2);
    // Closing a window after a resumed test stores no settings.
    QVERIFY(!QFileInfo::exists(ini) || QSettings(ini, QSettings::IniFormat).allKeys().isEmpty());
}

void TestSessione::fileDiStampaPrivato_data() {
    QTest::addColumn<bool>("cartellaRuntime");
    QTest::newRow("cartella di runtime dell'utente") << true;
    QTest::newRow("senza cartella di runtime") << false;
}

void TestSessione::fileDiStampaPrivato() {
    QFETCH(bool, cartellaRuntime);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray runtimePrima = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpPrima = qgetenv("TMPDIR");
    // Owner-only permissions on tmp, which the check below also expects of the folder that holds
    // the file.
    QVERIFY(QFile::setPermissions(tmp.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // With a runtime folder the file goes straight into it; without one it goes into a subfolder
    // of TMPDIR, as the startsWith check requires.
    if (cartellaRuntime)
        qputenv("XDG_RUNTIME_DIR", tmp.path().toLocal8Bit());
    else
        qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());

    QString nome;
    {
        // The window lives only in this block, so it is destroyed before the environment is
        // restored.
        frmStart f;
        nome = f.NomeFileStampa();
    }
    // Restores the values initTestCase set, so later tests again use m_runtime.
    qputenv("XDG_RUNTIME_DIR", runtimePrima);
    qputenv("TMPDIR", tmpPrima);

    const QFileInfo fi(nome);
    QCOMPARE(fi.fileName(), QStringLiteral("pmprint.tmp"));
    const QString cartella = fi.absolutePath();
    if (cartellaRuntime)
        QCOMPARE(QDir(cartella).canonicalPath(), QDir(tmp.path()).canonicalPath());
    else
        QVERIFY2(
            QDir(cartella).canonicalPath().startsWith(QDir(tmp.path()).canonicalPath() + QLatin1Char('/')),
            qPrintable(cartella));
#ifdef Q_OS_UNIX
    // Nobody but the user may enter the folder.
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(cartella).constData(), &st) == 0);
    // No group or other permission bit is set on the folder.
    QCOMPARE(int(st.st_mode & 077), 0);
    QCOMPARE(st.st_uid, ::getuid());
#endif
}

void TestSessione::lanciaStampa_data() {
    QTest::addColumn<bool>("nonMischiare");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("argomento");
    // When answers are to be mixed the single argument is the path with a leading '*'; when
    // DontMixAnswers is set it is the bare path.
    QTest::newRow("risposte da mischiare") << false << QStringLiteral("/run/user/1000/pmprint.tmp")
                                           << QStringLiteral("*/run/user/1000/pmprint.tmp");
    QTest::newRow("ordine originale") << true << QStringLiteral("/run/user/1000/pmprint.tmp")
                                      << QStringLiteral("/run/user/1000/pmprint.tmp");
    // A path with spaces, quotes and a semicolon must reach the program unchanged as one argument.
    QTest::newRow("percorso con spazi e virgolette")
        << false << QStringLiteral("/tmp/a b/\"x\" ; rm -rf/pmprint.tmp")
        << QStringLiteral("*/tmp/a b/\"x\" ; rm -rf/pmprint.tmp");
}

void TestSessione::lanciaStampa() {
    QFETCH(bool, nonMischiare);
    QFETCH(QString, file);
    QFETCH(QString, argomento);
    TestSettings.DontMixAnswers = nonMischiare;
    frmStart f;
    ui::test::Azzera();
    f.LanciaStampa(file);
    // The seam records each launch instead of starting a real program.
    const auto p = ui::test::Processi();
    QCOMPARE(p.size(), 1);
#ifdef Q_OS_WIN
    QCOMPARE(p[0].programma, platform::InProgramFolder(QStringLiteral("TessaroQRV27.exe")));
#else
    QCOMPARE(p[0].programma, platform::InProgramFolder(QStringLiteral("TessaroQRV27")));
#endif
    // One argument, passed without a shell.
    QCOMPARE(p[0].argomenti, QStringList{argomento});
    QVERIFY(ui::test::Messaggi().isEmpty());
}

void TestSessione::stampanteMancante() {
    QPointer<frmStart> f = new frmStart;
    f->show();
    ui::test::Azzera();
    // The next launch the seam records reports failure.
    ui::test::AccodaEsitoProcesso(false);
    f->LanciaStampa(QStringLiteral("/tmp/pmprint.tmp"));
    // The launch is still attempted once before the box appears.
    QCOMPARE(ui::test::Processi().size(), 1);
    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m[0].titolo, QStringLiteral("Attenzione!"));
    QCOMPARE(m[0].testo, QStringLiteral("Impossibile avviare il programma di stampa dei test. Verificare "
                                        "che TessaroQRV27 si trovi nella cartella di Pelmora."));
    QCOMPARE(m[0].icona, ui::Icona::Esclamazione);
    QCOMPARE(m[0].pulsanti, ui::Pulsanti::OK);
    // The window stays usable.
    QVERIFY(f && f->isVisible() && f->isEnabled());
    QVERIFY(f->cmdInizia->isEnabled());
}

// QTEST_MAIN builds a QApplication, which the windows these tests show need.
QTEST_MAIN(TestSessione)
#include "tst_sessione.moc"
