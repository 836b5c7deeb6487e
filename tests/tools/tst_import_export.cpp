// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank import and export, run as bank makers run them.

#include "LimiteFile.h"
#include "Strumento.h"

#include "bank/ModEdizione.h"
#include "bank/cDocumento.h"
#include "bank/cRecordBase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace prova;

namespace {

// The sample bank built beside the tool. initTestCase fails early if it is absent.
const QString kSample = QStringLiteral(PELMORA_OUT_DIR "/qrv27.bin");

// The header line of the import CSV, with semicolon separators. Some tests trim it and add the
// commento and immagine columns.
QByteArray Header() {
    return "argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n";
}

// Three topics, five answers; question 2 has an answer that goes on two lines, question 3 is
// annulled.
QByteArray BancaPiccola() {
    // The export test shows how the QI fields read: "QI:101,1,1,2" comes out as number 101, topic
    // 1, difficolta 1, right answer B. Question 102 has right answer A and a "<br>" inside it.
    // Question 103 has difficolta 9 and right answer C.
    return Banca({"AM:Argomento 1", "AM:Argomento 2", "AM:Argomento 3", "NR:5", "QI:101,1,1,2", "T:QD:Prima?",
                  "T:R1:a", "T:R2:b", "QI:102,2,2,1", "T:QD:Seconda?", "T:R1:riga<br>due", "T:R2:c",
                  "QI:103,2,9,3", "T:QD:Terza?", "T:R1:x", "T:R2:y", "T:R3:z"});
}

// Two questions in a folder of their own: the first with an explanation and two images in the
// folder "immagini" beside the bank, the second with neither.
QString BancaIllustrata(const QString& cartella) {
    // mkpath creates cartella as well. The T:CM line holds the explanation and the two IM lines
    // name the files written into "immagini" below.
    QDir().mkpath(cartella + QStringLiteral("/immagini"));
    const QString banca = cartella + QStringLiteral("/illustrata.bin");
    Scrivi(banca, Banca({"AM:Cardiologia", "AM:Neurologia", "NR:5", "QI:201,1,2,2", "T:QD:Che ritmo?",
                         "T:R1:sinusale", "T:R2:fibrillazione atriale",
                         "T:CM:Manca l'onda P;<br>RR irregolare", "IM:ecg.png", "IM:rx torace.jpg",
                         "QI:202,2,1,1", "T:QD:Semplice?", "T:R1:s\xEC", "T:R2:no"}));
    Scrivi(cartella + QStringLiteral("/immagini/ecg.png"), "\x89PNG finta");
    Scrivi(cartella + QStringLiteral("/immagini/rx torace.jpg"), "\xFF\xD8 finta");
    return banca;
}

} // namespace

class tst_import_export : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole class. Each test uses file names of its own and removes any
    // output it expects the tool to create.
    QTemporaryDir m_dir;
    QString Percorso(const QString& nome) const { return m_dir.filePath(nome); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Without the built tool and sample, every test below would fail for reasons unrelated to
        // import or export.
        QVERIFY2(QFile::exists(QStringLiteral(PELMORA_OUT_DIR "/pelmora-bank")), "pelmora-bank is not built");
        QVERIFY2(QFile::exists(kSample), "the sample bank is not built");
    }

    // Export then import into a bank that does not exist yet: the new bank has the edition's
    // topics, and every question shows as in the sample bank.
    void giroCompleto_data() {
        QTest::addColumn<QString>("formato");
        QTest::newRow("aiken") << "aiken";
        QTest::newRow("gift") << "gift";
        QTest::newRow("csv") << "csv";
    }
    void giroCompleto() {
        QFETCH(QString, formato);
        const QString file = Percorso(QStringLiteral("campione.") + formato);
        const QString banca = Percorso(QStringLiteral("giro-") + formato + QStringLiteral(".bin"));
        // The bank is removed so the import has to create it, whatever an earlier row left.
        QFile::remove(banca);
        const Esito esportato = Esegui({QStringLiteral("export"), kSample, QStringLiteral("--format"),
                                        formato, QStringLiteral("--out"), file});
        QVERIFY2(esportato.codice == 0, qPrintable(esportato.err));
        QStringList importa{QStringLiteral("import"), file, QStringLiteral("--format"), formato,
                            QStringLiteral("--bank"), banca};
        // Aiken carries no topic, so the import needs --topic. "urologia" is given in lower case
        // and "Urologia" is expected, so the name is matched without regard to case and the bank's
        // spelling is kept.
        const bool conArgomenti = formato != QLatin1String("aiken");
        if (!conArgomenti)
            importa << QStringLiteral("--topic") << QStringLiteral("urologia");
        const Esito importato = Esegui(importa);
        QVERIFY2(importato.codice == 0, qPrintable(importato.err));

        cDocumento prima, dopo;
        prima.LoadFromText(kSample);
        dopo.LoadFromText(banca);
        // Requiring more than 300 questions keeps the comparison from passing on two empty banks.
        QVERIFY(prima.Quesiti().Count() > 300);
        QCOMPARE(dopo.Quesiti().Count(), prima.Quesiti().Count());
        QCOMPARE(dopo.NumRisposte(), 5);
        // The new bank gets the edition's full list of topics, compared by Descrizione from 1 to
        // NumeroArgomenti.
        QCOMPARE(dopo.Argomenti().Count(), ModEdizione::NumeroArgomenti);
        for (int t = 1; t <= ModEdizione::NumeroArgomenti; ++t)
            QCOMPARE(dopo.Argomenti().Item(t)->Descrizione, prima.Argomenti().Item(t)->Descrizione);
        // Aiken holds each text on one line, as Moodle writes it: a line break comes back a blank.
        const auto atteso = [&](const QString& testo) {
            // Visual texts mark a line break as "\r\n". Aiken keeps each text on one line, so each
            // break returns as one space.
            return conArgomenti ? testo : QString(testo).replace(QLatin1String("\r\n"), QLatin1String(" "));
        };
        int conMarche = 0, annullati = 0, valutati = 0;
        for (int i = 1; i <= prima.Quesiti().Count(); ++i) {
            const cQuesitoPtr a = prima.Quesiti().Item(i), b = dopo.Quesiti().Item(i);
            QCOMPARE(b->VisualDescrizione(), atteso(a->VisualDescrizione()));
            for (int k = 1; k <= 5; ++k)
                QCOMPARE(b->VisualRisposta(k), atteso(a->VisualRisposta(k)));
            QCOMPARE(b->RispostaCorretta, a->RispostaCorretta);
            QCOMPARE(b->Argomento->Descrizione,
                     conArgomenti ? a->Argomento->Descrizione : QStringLiteral("Urologia"));
            // GIFT and CSV give back every field but the code.
            if (conArgomenti) {
                QCOMPARE(b->IDGazzetta, a->IDGazzetta);
                QCOMPARE(b->Difficolta, a->Difficolta);
            }
            // Counts questions whose stored text differs even though the visual text matched. This
            // shows the import rebuilt the stored form from the rendered one.
            conMarche += a->Descrizione != b->Descrizione ? 1 : 0;
            // Difficolta 9 counts as annulled and 1 to 3 as rated. Both kinds must be present for
            // the loop to have covered them.
            annullati += a->Difficolta == 9 ? 1 : 0;
            valutati += a->Difficolta >= 1 && a->Difficolta <= 3 ? 1 : 0;
        }
        // The sample holds underline marks, entities and line breaks: the texts went through the
        // rendering and its inverse, not just copied; and annulled and rated questions.
        QVERIFY(conMarche > 0);
        QVERIFY(annullati > 0 && valutati > 0);
    }

    // New questions go to the end: the bank's bytes and the statistics file stay as they were,
    // so each record still belongs to its question.
    void statisticheAlLoroPosto() {
        const QString banca = Percorso(QStringLiteral("stat.bin"));
        QFile::remove(banca);
        QVERIFY(QFile::copy(kSample, banca));
        // Owner read and write are set so the import can append to the copy, whatever permissions
        // came with it.
        QFile::setPermissions(banca, QFile::ReadOwner | QFile::WriteOwner);
        cDocumento prima;
        prima.LoadFromText(banca);
        const int n = prima.Quesiti().Count();
        {
            // The block scope closes the store before the import opens the file. Each record gets
            // values derived from k (k % 7, k % 5, k % 3), so a record moved onto another question
            // would show.
            cRecordBase store;
            QVERIFY(store.CreateNew(banca + QStringLiteral(".rec")));
            for (int k = 1; k <= n; ++k) {
                cRecordSpec r;
                r.nVisualizzate = k;
                r.nEsatte = k % 7;
                r.nSbagliate = k % 5;
                r.bnUltimoEsito = k % 3;
                store.WriteRecord(k, r);
            }
        }
        const QByteArray bancaPrima = Leggi(banca);
        const QByteArray statistichePrima = Leggi(banca + QStringLiteral(".rec"));
        const QString csv = Percorso(QStringLiteral("nuovi.csv"));
        // The first row gives topic Cardiologia, number 900, difficolta 2 and answer A. The second
        // row has no topic and no difficolta. "--map-category =Neurologia" maps the empty
        // category, "--difficulty 3" fills the difficolta, and answer C becomes 3.
        Scrivi(csv, Header() + "Cardiologia;900;2;\"Nuova &amp; <u>vera</u>?\";s\xC3\xAC;no;;;;A\n"
                               ";901;;Seconda nuova;uno;due;tre;;;C\n");
        const Esito e =
            Esegui({QStringLiteral("import"), csv, QStringLiteral("--format"), QStringLiteral("csv"),
                    QStringLiteral("--bank"), banca, QStringLiteral("--map-category"),
                    QStringLiteral("=Neurologia"), QStringLiteral("--difficulty"), QStringLiteral("3")});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        // The new codes follow the last old one. With n = 400 the output must say "codici
        // 401-402".
        QVERIFY2(e.out.contains(QStringLiteral("codici %1-%2").arg(n + 1).arg(n + 2)), qPrintable(e.out));

        QCOMPARE(Leggi(banca + QStringLiteral(".rec")), statistichePrima);
        const QByteArray bancaDopo = Leggi(banca);
        // The old bytes are a prefix of the new file. The new questions are appended, so record k
        // in the .rec file still lines up with question k.
        QVERIFY(bancaDopo.startsWith(bancaPrima));
        cDocumento dopo;
        dopo.LoadFromText(banca);
        QCOMPARE(dopo.Quesiti().Count(), n + 2);
        for (int k = 1; k <= n; ++k)
            QCOMPARE(dopo.Quesiti().Item(k)->Serial(), prima.Quesiti().Item(k)->Serial());
        const cQuesitoPtr a = dopo.Quesiti().Item(n + 1), b = dopo.Quesiti().Item(n + 2);
        // The entity and the underline come back unchanged as visual text.
        QCOMPARE(a->VisualDescrizione(), QStringLiteral("Nuova &amp; <u>vera</u>?"));
        QCOMPARE(a->VisualRisposta(1), QStringLiteral("sì"));
        QCOMPARE(a->Argomento->Descrizione, QStringLiteral("Cardiologia"));
        QCOMPARE(a->Difficolta, 2);
        QCOMPARE(a->IDGazzetta, 900);
        QCOMPARE(b->Argomento->Descrizione, QStringLiteral("Neurologia"));
        QCOMPARE(b->Difficolta, 3);
        QCOMPARE(b->RispostaCorretta, 3);
        // The new questions start with empty statistics.
        cRecordBase store;
        QVERIFY(store.OpenExisting(banca + QStringLiteral(".rec")));
        // The store was written for codes 1 to n only, so code n+1 must read back with no views.
        QCOMPARE(store.ReadRecord(n + 1).nVisualizzate, 0);
    }

    // Any error leaves the bank as it was and names the file and line.
    void tuttoONiente_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QByteArray>("sorgente");
        QTest::addColumn<QStringList>("altri");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("messaggio"); // after "<source>"
        const QStringList argomento{QStringLiteral("--topic"), QStringLiteral("Argomento 1")};
        QTest::newRow("bad row after a good one") << "csv" << Header() + ";1;1;D;a;b;;;;A\n;2;1;D;a;b;;;;F\n"
                                                  << argomento << 2 << ":3: esatta";
        QTest::newRow("no topic") << "aiken" << QByteArray("D?\nA. a\nB. b\nANSWER: A\n") << QStringList{}
                                  << 2 << ":1: il file non dice l'argomento";
        QTest::newRow("category the bank lacks")
            << "gift"
            << QByteArray("$CATEGORY: $course$/top/Argomento 1\n\nUno? {=a ~b}\n\n$CATEGORY: Storia\n\nDue? "
                          "{=a ~b}\n")
            << QStringList{} << 2
            << ":5: l'argomento \"Storia\" non è nella banca, i cui argomenti sono: \"Argomento 1\", "
               "\"Argomento 2\", \"Argomento 3\"";
        QTest::newRow("a mapping to a topic the bank lacks")
            << "gift" << QByteArray("$CATEGORY: Storia\n\nUno? {=a ~b}\n")
            << QStringList{QStringLiteral("--map-category"), QStringLiteral("Storia=Geografia")} << 2
            << ""; // named by the command, not by a line of the file
        QTest::newRow("not UTF-8 when UTF-8 is asked")
            << "aiken" << QByteArray("D?\nA. \xE0\nB. b\nANSWER: A\n")
            << argomento + QStringList{QStringLiteral("--encoding"), QStringLiteral("utf-8")} << 2
            << ":2: la riga non è UTF-8";
        QTest::newRow("a NUL byte") << "aiken"
                                    << QByteArray("D?\nA. a\nB. b\nANSWER: A\n\nE?\nA. a") + '\0' +
                                           QByteArray("\nB. b\nANSWER: A\n")
                                    << argomento << 2 << ":7: carattere di controllo U+0000";
        QTest::newRow("a line past the limit")
            << "gift" << QByteArray("Uno? {=a ~b}\n\n") + QByteArray(2 << 20, 'x') << argomento << 2
            << ":3: riga più lunga di 1048576 byte";
        // 20001 characters, one over the 20000 limit.
        QTest::newRow("a text past the limit")
            << "csv" << Header() + ";1;1;" + QByteArray(20001, 'x') + ";a;b;;;;A\n"
            << argomento << 2 << ":2: un testo del quesito ha 20001 caratteri, al massimo 20000";
        QTest::newRow("no questions") << "gift" << QByteArray("// solo un commento\n") << argomento << 2
                                      << ": il file non contiene quesiti";
        // Skipped questions alone give exit 2, not the exit 1 used when some questions are added.
        QTest::newRow("only questions the bank cannot take")
            << "gift" << QByteArray("Vero? {T}\n") << argomento << 2
            << ":1: quesito saltato: domanda vero/falso";
    }
    void tuttoONiente() {
        QFETCH(QString, formato);
        QFETCH(QByteArray, sorgente);
        QFETCH(QStringList, altri);
        QFETCH(int, codice);
        QFETCH(QString, messaggio);
        const QString banca = Percorso(QStringLiteral("intatta.bin"));
        Scrivi(banca, BancaPiccola());
        const QString file = Percorso(QStringLiteral("sorgente.") + formato);
        Scrivi(file, sorgente);
        const Esito e = Esegui(QStringList{QStringLiteral("import"), file, QStringLiteral("--format"),
                                           formato, QStringLiteral("--bank"), banca} +
                               altri);
        QVERIFY2(e.codice == codice,
                 qPrintable(QStringLiteral("exit %1, stderr: %2").arg(e.codice).arg(e.err)));
        QVERIFY2(e.err.contains(messaggio.isEmpty() ? QStringLiteral("\"Geografia\" non è nella banca")
                                                    : file + messaggio),
                 qPrintable(e.err));
        // Whatever the error, the bank keeps exactly the bytes written before the run.
        QCOMPARE(Leggi(banca), BancaPiccola());
    }

    // A file that proves not to be UTF-8 part way is read again from its start as Windows-1252,
    // from a pipe too (which cannot be read again), and what the first reading found is said once
    // and in the order of the file (more questions skipped than are kept in memory), the new bank
    // begun by the first reading dropped.
    void letturaDaCapo_data() {
        QTest::addColumn<bool>("tubo");
        QTest::newRow("a file") << false;
        QTest::newRow("a pipe") << true;
    }
    void letturaDaCapo() {
        QFETCH(bool, tubo);
        const QString banca = Percorso(QStringLiteral("doppia.bin"));
        Scrivi(banca, BancaPiccola());
        const int saltati = 5000;
        const QByteArray gift =
            QByteArray("Vero? {T}\n\n").repeated(saltati) + "Uno? {=a ~b}\n\nDue \xE8? {=a ~b ~c ~d ~e}\n";
        // In the pipe row the tool reads /dev/stdin, fed from opzioni.ingresso.
        const QString file = tubo ? QStringLiteral("/dev/stdin") : Percorso(QStringLiteral("doppia.gift"));
        OpzioniProcesso opzioni;
        if (tubo)
            opzioni.ingresso = gift;
        else
            Scrivi(file, gift);
        const EsitoProcesso p = EseguiProcesso(QStringLiteral(PELMORA_OUT_DIR "/pelmora-bank"),
                                               {QStringLiteral("import"), file, QStringLiteral("--format"),
                                                QStringLiteral("gift"), QStringLiteral("--bank"), banca,
                                                QStringLiteral("--topic"), QStringLiteral("Argomento 2")},
                                               opzioni);
        const QString err = QString::fromUtf8(p.err);
        // Exit 1 because questions were skipped while others were added.
        QVERIFY2(p.codice == 1, qPrintable(err));
        QCOMPARE(QString::fromUtf8(p.out),
                 banca + QStringLiteral(": 2 quesiti aggiunti (codici 4-5), %1 saltati\n").arg(saltati));
        QCOMPARE(err.count(QStringLiteral("letto come Windows-1252")), 1);
        QCOMPARE(err.count(QStringLiteral(": quesito saltato: domanda vero/falso")), saltati);
        const QStringList righe = err.split(u'\n');
        QVERIFY2(righe.value(1).startsWith(file + QStringLiteral(":1: quesito saltato")),
                 qPrintable(righe.value(1)));
        QVERIFY2(righe.value(saltati).startsWith(file +
                                                 QStringLiteral(":%1: quesito saltato").arg(2 * saltati - 1)),
                 qPrintable(righe.value(saltati)));
        QVERIFY2(righe.value(saltati + 1)
                     .startsWith(
                         file + QStringLiteral(":%1: avviso: il quesito ha 2 risposte").arg(2 * saltati + 1)),
                 qPrintable(righe.value(saltati + 1)));
        // The new bank holds the three old questions and the two new ones, codes 4 and 5. The
        // second new question keeps all five answers.
        QVERIFY(Leggi(banca).startsWith(BancaPiccola()));
        cDocumento d;
        d.LoadFromText(banca);
        QCOMPARE(d.Quesiti().Count(), 5);
        QCOMPARE(d.Quesiti().Item(4)->VisualDescrizione(), QStringLiteral("Uno?"));
        QCOMPARE(d.Quesiti().Item(5)->VisualDescrizione(), QStringLiteral("Due è?"));
        QCOMPARE(d.Quesiti().Item(5)->VisualRisposta(5), QStringLiteral("e"));
    }

#ifdef Q_OS_UNIX
    // The disk fills while the new bank is being written, question by question: the bank stays as
    // it was and nothing is left beside it.
    void bancaSenzaSpazio() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString banca = dir.filePath(QStringLiteral("piena.bin"));
        Scrivi(banca, BancaPiccola());
        QByteArray aiken;
        for (int k = 1; k <= 500; ++k)
            aiken += "Quesito numero " + QByteArray::number(k) +
                     "?\nA. uno\nB. due\nC. tre\nD. quattro\nE. "
                     "cinque\nANSWER: C\n\n";
        const QString file = Percorso(QStringLiteral("piena.txt"));
        Scrivi(file, aiken);
        // The limit is set in the child process only. The bank's own size fits within it, but
        // adding 500 questions goes past it.
        const rlim_t limite = rlim_t(BancaPiccola().size()) + 4096;
        const Esito e = Esegui({QStringLiteral("import"), file, QStringLiteral("--format"),
                                QStringLiteral("aiken"), QStringLiteral("--bank"), banca,
                                QStringLiteral("--topic"), QStringLiteral("Argomento 1")},
                               [limite] { prova::LimiteFile::NelFiglio(limite); });
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(banca + QStringLiteral(": impossibile scrivere il file: file troppo grande")),
                 qPrintable(e.err));
        // Hidden entries are listed too, so any file left beside the bank would fail this. The
        // Aiken source is in m_dir, not in dir.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("piena.bin")});
        QCOMPARE(Leggi(banca), BancaPiccola());
    }
#endif

    // A question the bank cannot hold is skipped and listed; the others go in.
    void quesitoSaltato() {
        const QString banca = Percorso(QStringLiteral("saltati.bin"));
        Scrivi(banca, BancaPiccola());
        const QString file = Percorso(QStringLiteral("saltati.txt"));
        Scrivi(file, "Angolo \xCF\x80?\nA. uno\nB. due\nANSWER: A\n\n"
                     "Costa 5 &euro;?\nA. s\xC3\xAC\nB. no\nANSWER: B\n\n"
                     "Buona?\nA. s\xC3\xAC\nB. no\nANSWER: A\n");
        const Esito e =
            Esegui({QStringLiteral("import"), file, QStringLiteral("--format"), QStringLiteral("aiken"),
                    QStringLiteral("--bank"), banca, QStringLiteral("--topic"), QStringLiteral("ARGOMENTO 3"),
                    QStringLiteral("--difficulty"), QStringLiteral("2")});
        // Exit 1 because two questions were skipped and one was added.
        QVERIFY2(e.codice == 1, qPrintable(e.err));
        QVERIFY2(e.err.contains(file + QStringLiteral(":1: quesito saltato: domanda: il carattere U+03C0")),
                 qPrintable(e.err));
        QVERIFY2(e.err.contains(file + QStringLiteral(":6: quesito saltato: domanda: \"&euro;\"")),
                 qPrintable(e.err));
        // Added, with a word that the trainer shows three empty answers.
        QVERIFY2(e.err.contains(file +
                                QStringLiteral(":11: avviso: il quesito ha 2 risposte, la banca ne offre 5")),
                 qPrintable(e.err));
        cDocumento d;
        d.LoadFromText(banca);
        // Three questions from BancaPiccola plus the one added.
        QCOMPARE(d.Quesiti().Count(), 4);
        const cQuesitoPtr q = d.Quesiti().Item(4);
        QCOMPARE(q->VisualDescrizione(), QStringLiteral("Buona?"));
        QCOMPARE(q->Argomento->Codice, 3);
        QCOMPARE(q->Difficolta, 2);
        QVERIFY(Leggi(banca).startsWith(BancaPiccola()));
    }

    // Export of one topic; a question the format cannot hold is named by its "QI:" line.
    void esporta_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("argomento");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QByteArray>("atteso");
        // Topic 2 holds 102 and 103. Aiken turns "<br>" into a space, and annulled 103 is still
        // written.
        QTest::newRow("aiken, topic by number")
            << "aiken"
            << "2" << 0
            << QByteArray(
                   "Seconda?\nA. riga due\nB. c\nANSWER: A\n\nTerza?\nA. x\nB. y\nC. z\nANSWER: C\n\n");
        // GIFT writes the code between "::", difficulty and annulment as tag comments, the line
        // break as an escaped "\n" and the right answer with "=".
        QTest::newRow("gift, topic by name")
            << "gift"
            << "argomento 2" << 0
            << QByteArray("$CATEGORY: Argomento 2\n\n// [tag:difficolta-2]\n::102:: Seconda? "
                          "{\n=riga\\ndue\n~c\n}\n\n"
                          "// [tag:annullato]\n::103:: Terza? {\n~x\n~y\n=z\n}\n\n");
        // The CSV starts with fixed leading bytes and ends rows with CRLF. A cell with a line
        // break is quoted around a bare "\n", and difficolta 9 is written as it is.
        QTest::newRow("csv, every topic")
            << "csv"
            << "" << 0
            << QByteArray("\xEF\xBB\xBF"
                          "argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\r\n"
                          "Argomento 1;101;1;Prima?;a;b;;;;B\r\n"
                          "Argomento 2;102;2;Seconda?;\"riga\ndue\";c;;;;A\r\n"
                          "Argomento 2;103;9;Terza?;x;y;z;;;C\r\n");
    }
    void esporta() {
        QFETCH(QString, formato);
        QFETCH(QString, argomento);
        QFETCH(int, codice);
        QFETCH(QByteArray, atteso);
        const QString banca = Percorso(QStringLiteral("esporta.bin"));
        Scrivi(banca, BancaPiccola());
        const QString file = Percorso(QStringLiteral("esportato.") + formato);
        QStringList args{QStringLiteral("export"), banca, QStringLiteral("--format"), formato,
                         QStringLiteral("--out"),  file};
        if (!argomento.isEmpty())
            args << QStringLiteral("--topic") << argomento;
        const Esito e = Esegui(args);
        QVERIFY2(e.codice == codice,
                 qPrintable(QStringLiteral("exit %1, stderr: %2").arg(e.codice).arg(e.err)));
        QCOMPARE(Leggi(file), atteso);
    }

    // What a spreadsheet saves in Italy: Windows-1252, Excel's "sep=;" line, CR line ends on an
    // old Mac. Read, and the guess said on stderr.
    void foglioDiCalcolo() {
        const QString banca = Percorso(QStringLiteral("foglio.bin"));
        Scrivi(banca, BancaPiccola());
        const QString file = Percorso(QStringLiteral("foglio.csv"));
        // Every line ends with CR only and the first line is "sep=;". No --topic is needed because
        // the row names topic 3.
        Scrivi(file,
               "sep=;\r" + Header().replace('\n', '\r') + "Argomento 3;7;2;Perch\xE9 \x80?;s\xEC;no;;;;A\r");
        const Esito e = Esegui({QStringLiteral("import"), file, QStringLiteral("--format"),
                                QStringLiteral("csv"), QStringLiteral("--bank"), banca});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        QVERIFY2(e.err.contains(file + QStringLiteral(": avviso: il file non è UTF-8 valido, letto come "
                                                      "Windows-1252")),
                 qPrintable(e.err));
        cDocumento d;
        d.LoadFromText(banca);
        QCOMPARE(d.Quesiti().Count(), 4);
        QCOMPARE(d.Quesiti().Item(4)->VisualDescrizione(), QStringLiteral("Perché €?"));
        QCOMPARE(d.Quesiti().Item(4)->VisualRisposta(1), QStringLiteral("sì"));
        QCOMPARE(d.Quesiti().Item(4)->Argomento->Codice, 3);
    }

    // A question the format cannot hold is left out and named; with nothing left to write no file
    // is written, and the exit code tells the two apart.
    void esportaInParte_data() {
        QTest::addColumn<bool>("buona");
        QTest::addColumn<int>("codice");
        QTest::newRow("one left out, one written") << true << 1;
        QTest::newRow("nothing to write") << false << 2;
    }
    void esportaInParte() {
        QFETCH(bool, buona);
        QFETCH(int, codice);
        QList<QByteArray> righe{"AM:Argomento 1",       "NR:5",   "QI:1,1,1,4",
                                "T:QD:Esatta assente?", "T:R1:a", "T:R2:b"};
        if (buona)
            righe << "QI:2,1,1,1"
                  << "T:QD:Buona?"
                  << "T:R1:a"
                  << "T:R2:b";
        const QString banca = Percorso(QStringLiteral("parte.bin"));
        Scrivi(banca, Banca(righe));
        const QString file = Percorso(QStringLiteral("parte.gift"));
        QFile::remove(file);
        const Esito e = Esegui({QStringLiteral("export"), banca, QStringLiteral("--format"),
                                QStringLiteral("gift"), QStringLiteral("--out"), file});
        // Exit 1 when some questions are written and 2 when none are. In the second case no output
        // file is created.
        QCOMPARE(e.codice, codice);
        QVERIFY2(e.err.contains(banca + QStringLiteral(":3: quesito 1 non scritto: la risposta esatta (4)")),
                 qPrintable(e.err));
        if (buona) {
            QCOMPARE(
                Leggi(file),
                QByteArray("$CATEGORY: Argomento 1\n\n// [tag:difficolta-1]\n::2:: Buona? {\n=a\n~b\n}\n\n"));
        } else {
            QVERIFY2(e.err.contains(file + QStringLiteral(": nessun quesito da scrivere")),
                     qPrintable(e.err));
            QVERIFY(!QFile::exists(file));
        }
    }

    // Explanations and images survive an export and an import into a new bank elsewhere: CSV
    // takes the images along (beside the file, then beside the new bank), GIFT only the
    // explanation and says so; the CSV of the new bank is the same file again.
    void giroConSpiegazioniEImmagini_data() {
        QTest::addColumn<QString>("formato");
        QTest::newRow("csv") << "csv";
        QTest::newRow("gift") << "gift";
    }
    void giroConSpiegazioniEImmagini() {
        QFETCH(QString, formato);
        const QString radice = Percorso(QStringLiteral("illustrata-") + formato);
        const QString banca = BancaIllustrata(radice + QStringLiteral("/banca"));
        // The export goes to a folder away from the bank and the import to a third folder, so the
        // images must travel with the file.
        const QString file = radice + QStringLiteral("/scambio/quesiti.") + formato;
        QDir().mkpath(radice + QStringLiteral("/scambio"));
        const Esito esportato = Esegui({QStringLiteral("export"), banca, QStringLiteral("--format"), formato,
                                        QStringLiteral("--out"), file});
        QVERIFY2(esportato.codice == 0, qPrintable(esportato.err));
        const bool csv = formato == QLatin1String("csv");
        if (csv) {
            // With CSV nothing goes to stderr, and the images are copied into "immagini" beside
            // the exported file.
            QVERIFY2(esportato.err.isEmpty(), qPrintable(esportato.err));
            QCOMPARE(Leggi(radice + QStringLiteral("/scambio/immagini/ecg.png")),
                     QByteArray("\x89PNG finta"));
            QCOMPARE(Leggi(radice + QStringLiteral("/scambio/immagini/rx torace.jpg")),
                     QByteArray("\xFF\xD8 finta"));
        } else {
            // With GIFT exactly one warning is given, counting the two images left out, and no
            // images folder is made.
            QCOMPARE(esportato.err.count(QStringLiteral("avviso")), 1);
            QVERIFY2(
                esportato.err.contains(QStringLiteral("GIFT non ha immagini: lasciate fuori 2 immagini")),
                qPrintable(esportato.err));
            QVERIFY(!QFileInfo::exists(radice + QStringLiteral("/scambio/immagini")));
        }

        const QString nuova = radice + QStringLiteral("/nuova/banca.bin");
        QDir().mkpath(radice + QStringLiteral("/nuova"));
        const Esito importato = Esegui({QStringLiteral("import"), file, QStringLiteral("--format"), formato,
                                        QStringLiteral("--bank"), nuova});
        QVERIFY2(importato.codice == 0, qPrintable(importato.err));
        cDocumento prima, dopo;
        prima.LoadFromText(banca);
        dopo.LoadFromText(nuova);
        QCOMPARE(dopo.Quesiti().Count(), 2);
        const cQuesitoPtr illustrato = dopo.Quesiti().Item(1);
        QVERIFY(!prima.Quesiti().Item(1)->VisualCommento().isEmpty());
        QCOMPARE(illustrato->VisualCommento(), prima.Quesiti().Item(1)->VisualCommento());
        // The second question had no explanation, so none is made up.
        QCOMPARE(dopo.Quesiti().Item(2)->Commento, QByteArray());
        if (!csv) {
            QCOMPARE(illustrato->Immagini, QList<QByteArray>{});
            QVERIFY(!QFileInfo::exists(radice + QStringLiteral("/nuova/immagini")));
            return;
        }
        // Only CSV carries the images. They keep their names and land beside the new bank.
        QCOMPARE(illustrato->Immagini, prima.Quesiti().Item(1)->Immagini);
        QCOMPARE(Leggi(radice + QStringLiteral("/nuova/immagini/ecg.png")), QByteArray("\x89PNG finta"));
        QCOMPARE(Leggi(radice + QStringLiteral("/nuova/immagini/rx torace.jpg")),
                 QByteArray("\xFF\xD8 finta"));
        // Again, from the new bank: byte for byte the same file.
        const QString ancora = radice + QStringLiteral("/ancora.csv");
        const Esito riesportato = Esegui({QStringLiteral("export"), nuova, QStringLiteral("--format"),
                                          formato, QStringLiteral("--out"), ancora});
        QVERIFY2(riesportato.codice == 0, qPrintable(riesportato.err));
        // Exporting the new bank again gives a file byte for byte equal to the first export.
        QCOMPARE(Leggi(ancora), Leggi(file));
    }

    // An image the CSV names but cannot give refuses the whole file: the bank and its images
    // folder stay as they were, and the message names the file, the row and why.
    void immagineRifiutata_data() {
        QTest::addColumn<QByteArray>("cella");
        QTest::addColumn<QString>("preparazione");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("missing") << QByteArray("img/manca.png") << ""
                                 << "non esiste";
        QTest::newRow("another image under the name") << QByteArray("img/ecg.png") << "altra"
                                                      << "un'altra immagine";
        QTest::newRow("two images, one name") << QByteArray("\"img/ecg.png\nimg/bis/ecg.png\"") << ""
                                              << "due immagini diverse";
        QTest::newRow("absolute path") << QByteArray("/etc/hostname.png") << ""
                                       << "assoluto";
        QTest::newRow("parent folder") << QByteArray("../fuori.png") << ""
                                       << "\"..\"";
        QTest::newRow("link out of the folder") << QByteArray("img/link.png") << "link"
                                                << "porta fuori";
        QTest::newRow("a folder") << QByteArray("img/cartella.png") << ""
                                  << "non è un file";
        QTest::newRow("unsafe name") << QByteArray("img/ecg.exe") << ""
                                     << "formato";
    }
    void immagineRifiutata() {
        QFETCH(QByteArray, cella);
        QFETCH(QString, preparazione);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString csv = dir.filePath(QStringLiteral("scambio/quesiti.csv"));
        // The scambio/img/bis folder holds a second ecg.png with other bytes. cartella.png is
        // created as a folder, and fuori.png sits outside scambio.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("scambio/img/bis"))));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("scambio/img/cartella.png"))));
        Scrivi(dir.filePath(QStringLiteral("scambio/img/ecg.png")), "nuova");
        Scrivi(dir.filePath(QStringLiteral("scambio/img/bis/ecg.png")), "diversa");
        Scrivi(dir.filePath(QStringLiteral("fuori.png")), "fuori");
        if (preparazione == QLatin1String("link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("fuori.png")),
                                dir.filePath(QStringLiteral("scambio/img/link.png"))));
        Scrivi(csv, Header().trimmed() +
                        ";commento;immagine\nArgomento 1;;;Buona?;a;b;;;;A;;img/bis/ecg.png\n"
                        "Argomento 2;;;Con immagine?;a;b;;;;B;Perch\xC3\xA9;" +
                        cella + "\n");
        const QString banca = dir.filePath(QStringLiteral("banca/b.bin"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("banca/immagini"))));
        Scrivi(banca, BancaPiccola());
        if (preparazione == QLatin1String("altra"))
            Scrivi(dir.filePath(QStringLiteral("banca/immagini/ecg.png")), "vecchia");
        // The images folder as it was before, so the check after the run can show nothing was
        // added.
        const QStringList prima = QDir(dir.filePath(QStringLiteral("banca/immagini"))).entryList(QDir::Files);

        const Esito e = Esegui({QStringLiteral("import"), csv, QStringLiteral("--format"),
                                QStringLiteral("csv"), QStringLiteral("--bank"), banca});
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(csv + QStringLiteral(":3: ")), qPrintable(e.err));
        QVERIFY2(e.err.contains(motivo), qPrintable(e.err));
        QCOMPARE(Leggi(banca), BancaPiccola());
        QCOMPARE(QDir(dir.filePath(QStringLiteral("banca/immagini"))).entryList(QDir::Files), prima);
        if (preparazione == QLatin1String("altra"))
            QCOMPARE(Leggi(dir.filePath(QStringLiteral("banca/immagini/ecg.png"))), QByteArray("vecchia"));
    }

    // The same image already under its name is no conflict: nothing is copied, the question added.
    void stessaImmagineGiaPresente() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString csv = dir.filePath(QStringLiteral("quesiti.csv"));
        Scrivi(dir.filePath(QStringLiteral("ecg.png")), "uguale");
        Scrivi(csv, Header().trimmed() + ";immagine\nArgomento 1;;;Q?;a;b;;;;A;ecg.png\n");
        const QString banca = dir.filePath(QStringLiteral("banca/b.bin"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("banca/immagini"))));
        Scrivi(banca, BancaPiccola());
        // The file already in the bank has the same bytes as the one the CSV names.
        Scrivi(dir.filePath(QStringLiteral("banca/immagini/ecg.png")), "uguale");
        const Esito e = Esegui({QStringLiteral("import"), csv, QStringLiteral("--format"),
                                QStringLiteral("csv"), QStringLiteral("--bank"), banca});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        cDocumento d;
        d.LoadFromText(banca);
        QCOMPARE(d.Quesiti().Count(), 4);
        QCOMPARE(d.Quesiti().Item(4)->Immagini, QList<QByteArray>{"ecg.png"});
    }

    // Aiken has no place for explanations or images: the export says once what it left out, and
    // still succeeds.
    void aikenDiceCosaLasciaFuori() {
        const QString banca = BancaIllustrata(Percorso(QStringLiteral("aiken-illustrata")));
        const QString file = Percorso(QStringLiteral("aiken-illustrata/quesiti.txt"));
        const Esito e = Esegui({QStringLiteral("export"), banca, QStringLiteral("--format"),
                                QStringLiteral("aiken"), QStringLiteral("--out"), file});
        QCOMPARE(e.codice, 0);
        // Exactly one line on stderr, however many explanations and images are left out.
        QCOMPARE(e.err.count(u'\n'), 1);
        QVERIFY2(e.err.contains(
                     QStringLiteral("Aiken non ha spiegazioni né immagini: lasciate fuori le spiegazioni "
                                    "di 1 quesiti e 2 immagini")),
                 qPrintable(e.err));
        // Question 201's right answer is 2, written as "ANSWER: B".
        QVERIFY(Leggi(file).contains("ANSWER: B"));
    }

    // An image missing beside the bank leaves its question out of a CSV export, said with the line
    // of the question in the bank; the others are written.
    void esportaSenzaImmagineMancante() {
        const QString banca = BancaIllustrata(Percorso(QStringLiteral("mancante")));
        // Removing the second image leaves question 201 unable to give all its images.
        QVERIFY(QFile::remove(Percorso(QStringLiteral("mancante/immagini/rx torace.jpg"))));
        const QString file = Percorso(QStringLiteral("mancante/quesiti.csv"));
        const Esito e = Esegui({QStringLiteral("export"), banca, QStringLiteral("--format"),
                                QStringLiteral("csv"), QStringLiteral("--out"), file});
        QCOMPARE(e.codice, 1);
        QVERIFY2(e.err.contains(
                     banca + QStringLiteral(":4: quesito 1 non scritto: l'immagine \"rx torace.jpg\" manca")),
                 qPrintable(e.err));
        QVERIFY(Leggi(file).contains("Semplice?"));
        QVERIFY(!Leggi(file).contains("Che ritmo?"));
    }

    void cattivoUso_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("messaggio");
        // A folder that does not exist, so no row can create or change a file.
        const QString b = QStringLiteral("/nonexistent/b.bin");
        QTest::newRow("import without bank")
            << QStringList{"import", "x.txt", "--format", "aiken"} << "pelmora-bank import: servono";
        QTest::newRow("import unknown format")
            << QStringList{"import", "x", "--format", "moodle", "--bank", b}
            << "formato 'moodle' sconosciuto";
        QTest::newRow("import difficulty 9")
            << QStringList{"import", "x", "--format", "csv", "--bank", b, "--difficulty", "9"} << "1, 2 o 3";
        QTest::newRow("import missing file")
            << QStringList{"import", "/nonexistent/x", "--format", "csv", "--bank", b}
            << "/nonexistent/x: impossibile aprire";
        QTest::newRow("import unknown encoding")
            << QStringList{"import", "x", "--format", "csv", "--bank", b, "--encoding", "latin-9"}
            << "codifica 'latin-9' sconosciuta";
        QTest::newRow("import mapping without a topic")
            << QStringList{"import", "x", "--format", "gift", "--bank", b, "--map-category", "Storia"}
            << "--map-category vuole \"CATEGORIA=ARGOMENTO\"";
        QTest::newRow("export without out")
            << QStringList{"export", b, "--format", "csv"} << "pelmora-bank export: servono";
        QTest::newRow("export missing bank") << QStringList{"export", b, "--format", "csv", "--out", "y"}
                                             << "/nonexistent/b.bin: impossibile aprire";
        QTest::newRow("export unknown topic")
            << QStringList{"export", kSample, "--format", "csv", "--out", "/nonexistent/y", "--topic", "99"}
            << "l'argomento '99' non è nella banca";
    }
    void esportaNonSovrascriveLaBanca() {
        const QString banca = Percorso(QStringLiteral("stessa.bin"));
        Scrivi(banca, BancaPiccola());
        const Esito e =
            Esegui({QStringLiteral("export"), banca, QStringLiteral("--format"), QStringLiteral("csv"),
                    QStringLiteral("--out"), m_dir.path() + QStringLiteral("/./stessa.bin")});
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(QStringLiteral("è il file della banca")), qPrintable(e.err));
        QCOMPARE(Leggi(banca), BancaPiccola());
    }

    void cattivoUso() {
        QFETCH(QStringList, args);
        QFETCH(QString, messaggio);
        const Esito e = Esegui(args);
        // Every usage error gives exit 2, and the message is matched by a fragment.
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(messaggio), qPrintable(e.err));
    }
};

QTEST_GUILESS_MAIN(tst_import_export)
#include "tst_import_export.moc"
