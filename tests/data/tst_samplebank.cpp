// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the sample bank that ships beside the programs: the facts the setup window, the
// extraction, the test window and the printer rely on, and that the compiled qrv27.bin holds
// exactly what the readable data/qrv27.txt says.

#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Absolute path built from the PELMORA_OUT_DIR macro; initTestCase fails at once if the compiled
// bank is not there, so no other test runs on a missing file.
const QString kBanca = QStringLiteral(PELMORA_OUT_DIR "/qrv27.bin");
// The readable counterpart of kBanca, parsed independently by compiledBankMatchesSource and
// compared field by field with what the reader loaded from the compiled file.
const QString kSorgente = QStringLiteral(PELMORA_SOURCE_DIR "/data/qrv27.txt");

// One question as the readable source writes it.
struct QuesitoSorgente {
    // One-based number of the QI: line in the source, used only to point failure messages at the
    // right place.
    int riga = 0;
    QStringList campi; // IDGazzetta, topic, difficulty, correct slot
    QString testo;
    // Indexed by slot minus one, so the R3: line lands in risposte[2].
    QString risposte[5];
};

// The decoded text without the one or two blanks that fill the last group of three.
QString SenzaRiempimento(QString s) {
    // Removes at most two trailing blanks, so "Si  " becomes "Si" while a third trailing blank
    // would stay and make the comparison fail.
    for (int i = 0; i < 2 && s.endsWith(QLatin1Char(' ')); ++i)
        s.chop(1);
    return s;
}

} // namespace

// The bank is loaded once into m_doc by initTestCase and every later slot only reads it, so the
// slots do not depend on each other's order.
class tst_samplebank : public QObject {
    Q_OBJECT
    cDocumento m_doc;
    // Filled by the reader's callback, one entry per passed-over line; readerSkipsNothing fails if
    // it holds anything.
    QStringList m_saltate;
    // Lives as long as the test object, so the program folder set to it and the bank copy placed
    // in it stay valid for every slot.
    QTemporaryDir m_dir;

    // Joins every rendered question text with newlines so that one contains() call can search the
    // whole bank for a rendered feature.
    QString tutteLeDescrizioni() const {
        QStringList v;
        for (const cQuesitoPtr& q : m_doc.Quesiti())
            v << q->VisualDescrizione();
        return v.join(QLatin1Char('\n'));
    }

private Q_SLOTS:
    // Steps run in this order: the program folder and the rendering case are set before the load,
    // so no Visual text produced later is rendered with other settings.
    void initTestCase() {
        QVERIFY2(QFileInfo::exists(kBanca), qPrintable("compiled sample bank missing: " + kBanca));
        QVERIFY(m_dir.isValid());
        // As tst_datafolders shows, a program folder set this way makes the copy portable, so the
        // test reads and writes only inside m_dir.
        platform::SetProgramFolder(m_dir.path());
        cQuesito::SetLowerCaseRendering(false);
        // Although the method name says text, it is given the compiled .bin; each line the reader
        // passes over is reported through the lambda with its number and reason.
        m_doc.LoadFromText(kBanca, [this](qint64 riga, const QString& motivo) {
            m_saltate << QStringLiteral("line %1: %2").arg(riga).arg(motivo);
        });
        // Guards the later loops: over an empty list they would check nothing and pass.
        QVERIFY2(m_doc.Quesiti().Count() > 0, "the sample bank loaded no question");
    }

    void readerSkipsNothing() {
        QVERIFY2(m_saltate.isEmpty(), qPrintable("lines the reader passed over:\n" + m_saltate.join('\n')));
    }

    void topicsAndAnswerCount() {
        QCOMPARE(m_doc.Argomenti().Count(), ModEdizione::NumeroArgomenti);
        // Both the document and its question list must report five answers, matching the five R
        // lines of every question.
        QCOMPARE(m_doc.NumRisposte(), 5);
        QCOMPARE(m_doc.Quesiti().NumRisposte, 5);
        // The name is trimmed first, so a topic named only with blanks also fails.
        for (const cArgomentoPtr& a : m_doc.Argomenti())
            QVERIFY2(!a->Descrizione.trimmed().isEmpty(),
                     qPrintable(QStringLiteral("topic %1 has no name").arg(a->Codice)));
    }

    // The setup window reads the topics alone, from the first block of "AM:" lines: it must see
    // the same 24 topics in the same order.
    void topicListAloneMatchesFullLoad() {
        // LoadArgomentiFromText receives only the file name, so the bank is copied under that name
        // into the temporary program folder; the earlier remove is needed because QFile::copy does
        // not overwrite an existing file.
        const QString copia = m_dir.filePath(ModEdizione::NomeFileBancaEdizione());
        QFile::remove(copia);
        QVERIFY(QFile::copy(kBanca, copia));
        cDocumento soloArgomenti;
        soloArgomenti.LoadArgomentiFromText(ModEdizione::NomeFileBancaEdizione());
        QCOMPARE(soloArgomenti.Argomenti().Count(), m_doc.Argomenti().Count());
        // Topics are numbered from 1, so Item(1) to Item(Count) covers them all and they are
        // compared by position, which also checks their order.
        for (int i = 1; i <= m_doc.Argomenti().Count(); ++i)
            QCOMPARE(soloArgomenti.Argomenti().Item(i)->Descrizione, m_doc.Argomenti().Item(i)->Descrizione);
        // No question may come with a topic-only load.
        QCOMPARE(soloArgomenti.Quesiti().Count(), 0);
    }

    void questionsPerTopic_data() {
        QTest::addColumn<int>("argomento");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("minimoValidi");
        for (int t = 1; t <= ModEdizione::NumeroArgomenti; ++t) {
            // The exam simulation draws 40 questions from the common topic, annulled ones excluded.
            const bool comune = t == ModEdizione::IdArgomentoComune;
            // One row per topic: for example topic 3 needs at least 10 questions with 8 not
            // annulled, while the common topic needs 45 with 40 not annulled.
            QTest::addRow("topic %d", t) << t << (comune ? 45 : 10) << (comune ? 40 : 8);
        }
    }

    void questionsPerTopic() {
        QFETCH(int, argomento);
        QFETCH(int, minimo);
        QFETCH(int, minimoValidi);
        // A null result means the topic is not declared, and the QVERIFY2 below ends the row
        // before FilterByArgomento uses it.
        const cArgomentoPtr a = m_doc.Argomenti().SafeItem(argomento);
        QVERIFY2(a, qPrintable(QStringLiteral("topic %1 is not declared").arg(argomento)));
        const cQuesiti delTopic = m_doc.Quesiti().FilterByArgomento(a);
        const cQuesiti validi = delTopic.EliminaQuesitiAnnullati();
        QVERIFY2(delTopic.Count() >= minimo,
                 qPrintable(QStringLiteral("%1: expected at least %2 questions, found %3")
                                .arg(a->Descrizione)
                                .arg(minimo)
                                .arg(delTopic.Count())));
        QVERIFY2(validi.Count() >= minimoValidi,
                 qPrintable(QStringLiteral("%1: expected at least %2 questions not annulled, found %3")
                                .arg(a->Descrizione)
                                .arg(minimoValidi)
                                .arg(validi.Count())));
    }

    void everyQuestionIsWellFormed() {
        // Gazette numbers seen so far across the whole bank, so a number reused by any later
        // question is caught.
        QSet<qint32> gazzetta;
        for (const cQuesitoPtr& q : m_doc.Quesiti()) {
            const QString chi = QStringLiteral("question %1 (gazette %2)").arg(q->Codice).arg(q->IDGazzetta);
            QVERIFY2(q->Argomento, qPrintable(chi + " has no topic"));
            QVERIFY2(q->RispostaCorretta >= 1 && q->RispostaCorretta <= 5,
                     qPrintable(chi + QStringLiteral(": correct slot %1").arg(q->RispostaCorretta)));
            // Difficulty must be 1, 2, 3 or the annulled marker; any other value fails.
            QVERIFY2(QList<int>({1, 2, 3, ModEdizione::DifficoltaAnnullato}).contains(q->Difficolta),
                     qPrintable(chi + QStringLiteral(": difficulty %1").arg(q->Difficolta)));
            QVERIFY2(q->IDGazzetta > 0, qPrintable(chi + " has no gazette number"));
            QVERIFY2(!gazzetta.contains(q->IDGazzetta), qPrintable(chi + ": gazette number used twice"));
            gazzetta.insert(q->IDGazzetta);
            QVERIFY2(!q->VisualDescrizione().isEmpty(), qPrintable(chi + " has an empty text"));
            // The five rendered answers go into a set, so fewer than five entries means two slots
            // show the same text after rendering.
            QSet<QString> risposte;
            for (int l = 1; l <= 5; ++l) {
                const QString r = q->VisualRisposta(l);
                QVERIFY2(!r.isEmpty(),
                         qPrintable(chi + QStringLiteral(": answer %1 is empty").arg(QChar('A' + l - 1))));
                risposte.insert(r);
            }
            QVERIFY2(risposte.size() == 5, qPrintable(chi + " offers the same answer twice"));
        }
    }

    void spreadOfDifficultiesAndSlots() {
        // Counts questions per difficulty and per correct slot; operator[] starts a missing key at
        // zero before the increment.
        QMap<int, int> difficolta, corrette;
        for (const cQuesitoPtr& q : m_doc.Quesiti()) {
            ++difficolta[q->Difficolta];
            ++corrette[q->RispostaCorretta];
        }
        for (int d : {1, 2, 3, ModEdizione::DifficoltaAnnullato})
            QVERIFY2(difficolta.value(d) > 0,
                     qPrintable(QStringLiteral("no question of difficulty %1").arg(d)));
        // Both bounds use integer division of the total: with 1000 questions fewer than 50 may be
        // annulled, and each letter must be correct at least 100 times.
        QVERIFY2(difficolta.value(ModEdizione::DifficoltaAnnullato) < m_doc.Quesiti().Count() / 20,
                 "annulled questions should stay a few");
        // With the answers shown unmixed, the correct letter must not be predictable.
        for (int l = 1; l <= 5; ++l)
            QVERIFY2(corrette.value(l) >= m_doc.Quesiti().Count() / 10,
                     qPrintable(QStringLiteral("letter %1 is correct only %2 times")
                                    .arg(QChar('A' + l - 1))
                                    .arg(corrette.value(l))));
    }

    void gazetteOrderFollowsFileOrder() {
        // Starting from 0 means the first number must be positive, and the strict comparison also
        // rejects two equal numbers in a row.
        qint32 precedente = 0;
        for (const cQuesitoPtr& q : m_doc.Quesiti()) {
            QVERIFY2(
                q->IDGazzetta > precedente,
                qPrintable(QStringLiteral("gazette number %1 after %2").arg(q->IDGazzetta).arg(precedente)));
            precedente = q->IDGazzetta;
        }
    }

    // The marks and entities the texts use all come out rendered; none is left raw on screen.
    void renderingFeaturesPresent_data() {
        QTest::addColumn<QString>("atteso");
        QTest::newRow("underline open") << QStringLiteral("<<NON>>");
        QTest::newRow("underline except") << QStringLiteral("<<TRANNE>>");
        QTest::newRow("degree") << QStringLiteral("°C");
        QTest::newRow("plus-minus") << QStringLiteral("±");
        // The line break must appear as CR LF in the rendered text.
        QTest::newRow("line break") << QStringLiteral(".\r\nQual");
        // The ellipsis is expected as three dots, matching nothingLeftUnrendered, which forbids
        // the single U+2026 character.
        QTest::newRow("ellipsis") << QStringLiteral("coscienza...");
        QTest::newRow("alpha") << QStringLiteral("alfa");
        QTest::newRow("beta") << QStringLiteral("beta-lattamici");
        // The blanks around these rows make them match comparison signs in the prose rather than
        // any bracketed marker.
        QTest::newRow("greater or equal") << QStringLiteral(">= ");
        QTest::newRow("less or equal") << QStringLiteral("<= ");
        QTest::newRow("less than") << QStringLiteral(" < 20");
        QTest::newRow("cube") << QStringLiteral("mm³");
        // Straight double quotes are expected here, since nothingLeftUnrendered rejects the curly
        // U+201C and U+201D.
        QTest::newRow("curly quotes") << QStringLiteral("\"B\"");
        QTest::newRow("accented letters") << QStringLiteral("è");
    }

    void renderingFeaturesPresent() {
        QFETCH(QString, atteso);
        QVERIFY2(tutteLeDescrizioni().contains(atteso), qPrintable("no question text shows " + atteso));
    }

    void nothingLeftUnrendered() {
        // Matches any named or numeric entity left as written, such as &amp; or &#176;.
        static const QRegularExpression entita(QStringLiteral("&[#A-Za-z0-9]+;"));
        // Case-insensitive, so <U>, </U> and <BR> are caught as well as the lower-case forms.
        static const QRegularExpression segni(QStringLiteral("</?u>|<br>"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (const cQuesitoPtr& q : m_doc.Quesiti()) {
            // The description and all five answers of each question are checked.
            QStringList testi{q->VisualDescrizione()};
            for (int l = 1; l <= 5; ++l)
                testi << q->VisualRisposta(l);
            for (const QString& t : testi) {
                // The first 60 characters identify the offending text in the message without
                // printing it whole.
                const QString chi = QStringLiteral("question %1: ").arg(q->Codice) + t.left(60);
                QVERIFY2(!entita.match(t).hasMatch(), qPrintable(chi + " keeps a raw entity"));
                QVERIFY2(!segni.match(t).hasMatch(), qPrintable(chi + " keeps a raw mark"));
                QVERIFY2(!t.contains(QChar(0x201C)) && !t.contains(QChar(0x201D)) &&
                             !t.contains(QChar(0x2026)),
                         qPrintable(chi + " keeps a typographic character"));
                QVERIFY2(!t.contains(QLatin1String("  ")), qPrintable(chi + " has a double blank"));
            }
        }
    }

    // The test window steps its font down for texts above 300, 500 and 720 characters and for
    // answers above 200; the sample bank exercises every step.
    void longTextsForEveryFontStep_data() {
        QTest::addColumn<int>("oltre");
        QTest::newRow("over 300") << 300;
        QTest::newRow("over 500") << 500;
        QTest::newRow("over 720") << 720;
    }

    void longTextsForEveryFontStep() {
        QFETCH(int, oltre);
        bool trovato = false;
        for (const cQuesitoPtr& q : m_doc.Quesiti())
            trovato = trovato || q->VisualDescrizione().size() > oltre;
        QVERIFY2(trovato,
                 qPrintable(QStringLiteral("no question text longer than %1 characters").arg(oltre)));
    }

    void longAnswerPresent() {
        int piuLunga = 0;
        for (const cQuesitoPtr& q : m_doc.Quesiti())
            for (int l = 1; l <= 5; ++l)
                piuLunga = qMax(piuLunga, int(q->VisualRisposta(l).size()));
        QVERIFY2(piuLunga > 200,
                 qPrintable(QStringLiteral("longest answer has %1 characters").arg(piuLunga)));
    }

    // The compiled bank holds the readable source exactly: same questions, numbers and texts.
    void compiledBankMatchesSource() {
        QFile f(kSorgente);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable("cannot read " + kSorgente));
        // Split on LF alone; a CR left at the end of a line is removed in the loop, so CRLF and LF
        // sources parse the same way.
        const QStringList righe = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        QStringList argomenti;
        QList<QuesitoSorgente> quesiti;
        for (int i = 0; i < righe.size(); ++i) {
            QString r = righe[i];
            if (r.endsWith(QLatin1Char('\r')))
                r.chop(1);
            // The first three characters are the tag and the rest is the value; lines with any
            // other tag, including blank lines, are ignored.
            const QString tag = r.left(3), valore = r.mid(3);
            if (tag == QLatin1String("AM:")) {
                argomenti << valore;
            } else if (tag == QLatin1String("QI:")) {
                QuesitoSorgente q;
                q.riga = i + 1;
                // The fields are not counted here; the count of four is checked before any is used
                // below.
                q.campi = valore.split(QLatin1Char(','));
                quesiti << q;
            } else if (tag == QLatin1String("QD:")) {
                QVERIFY2(!quesiti.isEmpty(),
                         qPrintable(QStringLiteral("source line %1: text before QI").arg(i + 1)));
                quesiti.last().testo = valore;
            } else if (tag.size() == 3 && tag[0] == QLatin1Char('R') && tag[2] == QLatin1Char(':')) {
                // digitValue returns -1 for a non-digit, so a tag such as RX: fails the range
                // check instead of indexing outside risposte.
                const int slot = tag[1].digitValue();
                QVERIFY2(slot >= 1 && slot <= 5 && !quesiti.isEmpty(),
                         qPrintable(QStringLiteral("source line %1: bad answer tag").arg(i + 1)));
                quesiti.last().risposte[slot - 1] = valore;
            }
        }
        QCOMPARE(argomenti.size(), m_doc.Argomenti().Count());
        for (int i = 0; i < argomenti.size(); ++i)
            QCOMPARE(m_doc.Argomenti().Item(i + 1)->Descrizione, argomenti[i]);
        // Questions are matched by position: the i-th QI block must be Item(i + 1) of the loaded
        // list.
        QCOMPARE(quesiti.size(), m_doc.Quesiti().Count());
        for (int i = 0; i < quesiti.size(); ++i) {
            const QuesitoSorgente& s = quesiti[i];
            const cQuesitoPtr q = m_doc.Quesiti().Item(i + 1);
            const QString dove = QStringLiteral("source line %1").arg(s.riga);
            // Checked before campi[0] to campi[3] are read, so a short QI line stops the test
            // rather than indexing past the list.
            QVERIFY2(s.campi.size() == 4, qPrintable(dove + ": QI needs four fields"));
            QCOMPARE(q->IDGazzetta, s.campi[0].toInt());
            // A question the reader left without a topic compares as 0 here.
            QCOMPARE(q->Argomento ? q->Argomento->Codice : 0, s.campi[1].toInt());
            QCOMPARE(q->Difficolta, s.campi[2].toInt());
            QCOMPARE(q->RispostaCorretta, s.campi[3].toInt());
            // Compares the stored text after DecodeText and padding removal, not the Visual
            // rendering, so marks and entities must match the source exactly as written.
            QVERIFY2(SenzaRiempimento(ModEncoding::DecodeText(q->Descrizione)) == s.testo,
                     qPrintable(dove + ": compiled text differs from the source"));
            for (int l = 1; l <= 5; ++l)
                QVERIFY2(
                    SenzaRiempimento(ModEncoding::DecodeText(q->Risposta(l))) == s.risposte[l - 1],
                    qPrintable(dove + QStringLiteral(": compiled answer %1 differs from the source").arg(l)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_samplebank)
#include "tst_samplebank.moc"
