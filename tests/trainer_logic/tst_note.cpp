// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Personal notes in the history file: found again by the question's text when a new edition of
// the bank renumbers it, removed by an empty text, shown by the review with the explanation.
#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "trainer/logic/storico/ModNote.h"
#include "trainer/logic/storico/ModRevisione.h"
#include "trainer/logic/storico/cStorico.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Gives the bytes the bank stores for a text: Windows-1252 first, then ModEncoding.
QByteArray Codifica(const QString& testo) {
    return ModEncoding::EncodeBytes(ModCodepage::ACp1252(testo));
}

// Builds a question with only a code, an IDGazzetta of 100 plus the code (for example, 7 gives
// 107) and an encoded text.
cQuesitoPtr Quesito(int codice, const QString& testo) {
    auto q = std::make_shared<cQuesito>();
    q->Codice = codice;
    q->IDGazzetta = 100 + codice;
    q->Descrizione = Codifica(testo);
    return q;
}

} // namespace

class tst_note : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The note follows the question's text, not its code: a new edition that puts it elsewhere
    // (another code, other padding of its last group) finds it; another question does not.
    void survivesANewEdition_data() {
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("trovata");
        QTest::newRow("same question, same code") << 7 << QStringLiteral("Quale ritmo?") << true;
        QTest::newRow("new edition: another code") << 19 << QStringLiteral("Quale ritmo?") << true;
        QTest::newRow("blanks around the text") << 19 << QStringLiteral("  Quale ritmo?   ") << true;
        QTest::newRow("another question, same code") << 7 << QStringLiteral("Quale onda?") << false;
    }
    // Every row opens the same history file and writes the same note for code 7 "Quale ritmo?",
    // and then looks it up with the key of the row's question. It is found even under code 19 or
    // with blanks around the text, but not for another text under code 7, so the key does not
    // depend on the code alone.
    void survivesANewEdition() {
        QFETCH(int, codice);
        QFETCH(QString, testo);
        QFETCH(bool, trovata);
        cStorico s;
        QVERIFY(s.Apri(m_dir.filePath(QStringLiteral("edizioni.sqlite"))));
        QVERIFY(ModNote::Scrivi(s, ModNote::NotaPer(*Quesito(7, QStringLiteral("Quale ritmo?")),
                                                    QStringLiteral("qrv27.bin"),
                                                    QStringLiteral("FA, non flutter"))));
        QCOMPARE(ModNote::Testo(s, ModNote::ChiaveQuesito(*Quesito(codice, testo))),
                 trovata ? QStringLiteral("FA, non flutter") : QString());
    }

    void rewriteAndRemove() {
        cStorico s;
        QVERIFY(s.Apri(m_dir.filePath(QStringLiteral("riscritta.sqlite"))));
        const cQuesitoPtr q = Quesito(3, QStringLiteral("Domanda"));
        const cQuesitoPtr altra = Quesito(4, QStringLiteral("Altra domanda"));
        // Notes for two questions in bank "a.bin".
        QVERIFY(ModNote::Scrivi(s, ModNote::NotaPer(*q, QStringLiteral("a.bin"), QStringLiteral("prima"))));
        QVERIFY(
            ModNote::Scrivi(s, ModNote::NotaPer(*altra, QStringLiteral("a.bin"), QStringLiteral("resta"))));
        // A second write for the same question with another bank replaces its note rather than
        // adding one, so the count stays 2 and the rewritten note, now with bank "b.bin", comes
        // second.
        QVERIFY(ModNote::Scrivi(s, ModNote::NotaPer(*q, QStringLiteral("b.bin"), QStringLiteral("dopo"))));
        QList<cNota> tutte = ModNote::Tutte(s);
        QCOMPARE(tutte.size(), 2);
        QCOMPARE(tutte[1].Testo, QStringLiteral("dopo"));
        QCOMPARE(tutte[1].Banca, QStringLiteral("b.bin"));
        // Text made only of blanks removes the question's note, and the other question's note is
        // left alone.
        QVERIFY(ModNote::Scrivi(s, ModNote::NotaPer(*q, QStringLiteral("b.bin"), QStringLiteral("  \n"))));
        tutte = ModNote::Tutte(s);
        QCOMPARE(tutte.size(), 1);
        QCOMPARE(tutte[0].Testo, QStringLiteral("resta"));
    }

    // A history of the version before notes gains their table when opened, keeping its tests.
    void olderHistoryGainsNotes() {
        const QString path = m_dir.filePath(QStringLiteral("vecchio.sqlite"));
        {
            cStorico s;
            QVERIFY(s.Apri(path));
            cProvaStorico p;
            p.Inizio = QDateTime::currentDateTime();
            p.Banca = QStringLiteral("qrv27.bin");
            QVERIFY(s.NuovaProva(p) > 0);
            QSqlQuery q(s.Database());
            QVERIFY(q.exec(QStringLiteral("DROP TABLE note")));
            // Notes came two steps before the current schema (the link of resumed tests is the last).
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version=%1").arg(cStorico::VersioneSchema - 2)));
        }
        cStorico s;
        // Opening must upgrade the file, keeping the one recorded test and adding the notes table
        // back; a note with an empty bank name is then accepted.
        QVERIFY2(s.Apri(path), qPrintable(s.Errore()));
        QCOMPARE(s.Prove().size(), 1);
        QVERIFY(ModNote::Scrivi(
            s, ModNote::NotaPer(*Quesito(1, QStringLiteral("X")), QString(), QStringLiteral("n"))));
        QCOMPARE(ModNote::Tutte(s).size(), 1);
    }

    // The review shows each question's explanation, its first image and the note.
    void reviewShowsThem() {
        cDocumento banca;
        const cArgomentoPtr a = banca.Argomenti().Add(QStringLiteral("Cardiologia"));
        for (int k = 1; k <= 2; ++k) {
            cQuesitoPtr q = banca.Quesiti().Add(k);
            q->Argomento = a;
            q->RispostaCorretta = 1;
            q->Descrizione = Codifica(QStringLiteral("Domanda %1").arg(k));
            for (int s = 1; s <= 4; ++s)
                q->SetRisposta(s, Codifica(QStringLiteral("R%1").arg(s)));
        }
        // Only question 1 gets an explanation and images; its "&alpha;" entity is expected to
        // appear as "alfa" in the review.
        banca.Quesiti().Item(1)->Commento = Codifica(QStringLiteral("Perché &alpha;."));
        banca.Quesiti().Item(1)->Immagini = {"ecg.png", "altra.png"};
        const QString file = m_dir.filePath(QStringLiteral("revisione.bin"));
        // The bank is saved and read back from the file, so the review works on what a reading of
        // the file gives.
        QVERIFY(banca.SaveToFile(file));
        cDocumento letta;
        letta.LoadFromText(file);
        cStorico s;
        QVERIFY(s.Apri(m_dir.filePath(QStringLiteral("revisione.sqlite"))));
        QVERIFY(ModNote::Scrivi(
            s, ModNote::NotaPer(*letta.Quesiti().Item(1), file, QStringLiteral("Ripassare"))));
        QList<cRispostaStorico> risposte;
        // Questions 1 and 2 are recorded at positions 1 and 2, answered 2 while 1 was correct.
        for (int k = 1; k <= 2; ++k) {
            cRispostaStorico r;
            r.Posizione = k;
            r.Codice = k;
            r.Data = 2;
            r.Corretta = 1;
            risposte << r;
        }
        // With false every answer is kept, and the history supplies the notes. The image path is
        // built from an "immagini" folder in the temporary folder, and only the first image is
        // used. Question 2 has no explanation, image or note, so all three are empty.
        const QList<cVoceRevisione> voci = ModRevisione::Componi(risposte, &letta, false, &s);
        QCOMPARE(voci.size(), 2);
        QCOMPARE(voci[0].Spiegazione, QStringLiteral("Perché alfa."));
        QCOMPARE(voci[0].NomeImmagine, QStringLiteral("ecg.png"));
        QCOMPARE(voci[0].Immagine,
                 QDir(m_dir.filePath(QStringLiteral("immagini"))).filePath(QStringLiteral("ecg.png")));
        QCOMPARE(voci[0].Nota, QStringLiteral("Ripassare"));
        QCOMPARE(voci[1].Spiegazione, QString());
        QCOMPARE(voci[1].Immagine, QString());
        QCOMPARE(voci[1].Nota, QString());
        // Without the history, no note.
        QCOMPARE(ModRevisione::Componi(risposte, &letta)[0].Nota, QString());
    }
};

QTEST_GUILESS_MAIN(tst_note)
#include "tst_note.moc"
