// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test window driven as a candidate would: answers by click and key, putting off, marking,
// revealing, the countdown, saving, the summary and the way back to the setup window, with the
// statistics file and the log checked after each.
#include "ProvaFinestra.h"

#include "platform/ui/Controlli.h"
#include "trainer/logic/ModEstrazione.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>

using namespace prova;
namespace ui = platform::ui;

namespace {

// Notes the keys that reach a control, to tell a consumed key from one passed on.
class SondaTasti : public QObject {
public:
    QList<int> tasti;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress)
            tasti.append(static_cast<QKeyEvent*>(e)->key());
        return false;
    }
};

// What a label puts on screen: its text, or what Qt makes of it when it takes it for markup.
QString Mostrato(const QLabel* l) {
    const bool markup = l->textFormat() == Qt::RichText || l->textFormat() == Qt::MarkdownText ||
                        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (!markup)
        return l->text();
    QTextDocument d;
    if (l->textFormat() == Qt::MarkdownText)
        d.setMarkdown(l->text());
    else
        d.setHtml(l->text());
    return d.toPlainText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QStringList RigheLog() {
    QStringList righe = QString::fromLatin1(Leggi(FileLog())).split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

// The message boxes shown so far whose title is this one.
QStringList Messaggi(const QString& titolo) {
    QStringList out;
    for (const auto& m : ui::test::Messaggi())
        if (m.titolo == titolo)
            out.append(m.testo);
    return out;
}

} // namespace

class tst_frmmain : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<ChiudiEsiti> m_chiudi;

    frmMain* Avvia() {
        frmMain* f = frmMain::MostraNuova();
        if (f)
            f->resize(1280, 800);
        return f;
    }
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }
    static QWidget* Box(frmMain* f, int i) { return Figlio(f, QStringLiteral("picBoxRisposta%1").arg(i)); }
    static QPushButton* Pulsante(frmMain* f, const char* nome) {
        return Figlio<QPushButton>(f, QLatin1String(nome));
    }

private Q_SLOTS:
    void init() {
        m_amb = std::make_unique<Ambiente>();
        m_chiudi = std::make_unique<ChiudiEsiti>();
    }
    void cleanup() {
        m_chiudi.reset();
        m_amb.reset();
    }

    void rispostaPerClicETasto_data() {
        QTest::addColumn<QString>("controllo"); // control clicked, empty for a key
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<int>("indice"); // box answered
        // Question 1 has its correct answer in slot 2 (B).
        QTest::newRow("click on box B") << "picBoxRisposta1" << 0 << 0 << 1;
        QTest::newRow("click on letter A") << "lbLetter0" << 0 << 0 << 0;
        QTest::newRow("click on text of C") << "lbRisposta2" << 0 << 0 << 2;
        QTest::newRow("click on strip of D") << "picRispSide3" << 0 << 0 << 3;
        QTest::newRow("key b") << "" << int(Qt::Key_B) << 0 << 1;
        QTest::newRow("key Shift+C") << "" << int(Qt::Key_C) << int(Qt::ShiftModifier) << 2;
        QTest::newRow("key Ctrl+A") << "" << int(Qt::Key_A) << int(Qt::ControlModifier) << 0;
        QTest::newRow("key d with four answers") << "" << int(Qt::Key_D) << 0 << 3;
    }
    void rispostaPerClicETasto() {
        QFETCH(QString, controllo);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(int, indice);
        PreparaTest(3, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(QuesitiTest->Item(1)->RispostaCorretta, 2);
        if (!controllo.isEmpty())
            Clic(Figlio(f, controllo));
        else
            QTest::keyClick(Figlio(f, QStringLiteral("lbQuesito")), Qt::Key(tasto),
                            Qt::KeyboardModifiers(modificatori));

        const bool esatta = indice == 1;
        QCOMPARE(QuesitiTest->Item(1)->RispostaData, indice + 1);
        QCOMPARE(m_chiudi->esiti.size(), 1);
        QCOMPARE(m_chiudi->esiti[0].riga1,
                 esatta ? QStringLiteral("Risposta esatta!") : QStringLiteral("Risposta errata!"));
        QCOMPARE(m_chiudi->esiti[0].riga2,
                 esatta ? QString() : QStringLiteral("La risposta corretta è la 'B'"));
        // The next question is on screen and counted as seen.
        QCOMPARE(f->Posizione(), 2);
        QCOMPARE(Testo(f, "lbQuesito"), QStringLiteral("Domanda 2"));
        const auto r1 = Record(1);
        QCOMPARE(r1[0], 1);              // views
        QCOMPARE(r1[2], esatta ? 1 : 0); // right
        QCOMPARE(r1[3], esatta ? 0 : 1); // wrong
        QCOMPARE(r1[4], esatta ? 0 : 2); // on the wrong-answer list
        QCOMPARE(Record(2)[0], 1);
        const QStringList log = RigheLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^DOM:.+\\|1\\|%1$").arg(esatta ? 1 : 0))
                     .match(log[0])
                     .hasMatch(),
                 qPrintable(log[0]));
    }

    // A drawn test rarely holds its questions in bank order: what the window shows, records and
    // logs belongs to the code of the question on screen, never to its position in the test.
    void codiceNonPosizione_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<bool>("esatta");
        // Code 3 stands first; its correct answer is in slot 4 (D).
        QTest::newRow("right") << int(Qt::Key_D) << true;
        QTest::newRow("wrong") << int(Qt::Key_A) << false;
    }
    void codiceNonPosizione() {
        QFETCH(int, tasto);
        QFETCH(bool, esatta);
        PreparaTest(3, 4, {3, 1, 2});
        Statistiche->WriteRecord(3, cRecordSpec{7, 4, 2, 5, 0});
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(Testo(f, "lbQuesito"), QStringLiteral("Domanda 3"));
        // The panel shows code 3's counters as they were before this view.
        QCOMPARE(Testo(f, "lbnVisual"), QStringLiteral("7"));
        QCOMPARE(Testo(f, "lbnEsatte"), QStringLiteral("2"));
        QCOMPARE(Testo(f, "lbnErrate"), QStringLiteral("5"));
        QTest::keyClick(Figlio(f, QStringLiteral("lbQuesito")), Qt::Key(tasto));
        QCOMPARE(m_chiudi->esiti.size(), 1);
        QCOMPARE(m_chiudi->esiti[0].riga1,
                 esatta ? QStringLiteral("Risposta esatta!") : QStringLiteral("Risposta errata!"));
        QCOMPARE(QuesitiTest->Item(1)->RispostaData, esatta ? 4 : 1);
        QCOMPARE(Testo(f, "lbQuesito"), QStringLiteral("Domanda 1"));
        const std::array<qint32, 5> atteso3{8, 4, esatta ? 3 : 2, esatta ? 5 : 6, esatta ? 0 : 2};
        QCOMPARE(Record(3), atteso3);
        // Code 1 is on screen now, seen once; code 2 not yet.
        QCOMPARE(Record(1), (std::array<qint32, 5>{1, 0, 0, 0, 0}));
        QCOMPARE(Record(2), (std::array<qint32, 5>{}));
        const QStringList log = RigheLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^DOM:.+\\|3\\|%1$").arg(esatta ? 1 : 0))
                     .match(log[0])
                     .hasMatch(),
                 qPrintable(log[0]));
    }

    // A click that lands on an answer box while the guard after a new question runs is dropped
    // (the second click of a double click on the start button); after it, a click answers.
    void guardiaDopoNuovoQuesito_data() {
        QTest::addColumn<int>("guardiaMs");
        QTest::addColumn<bool>("attendi");  // wait for the guard to run out before clicking
        QTest::addColumn<bool>("conTasto"); // a key instead of a click
        QTest::newRow("click during the guard") << 60000 << false << false;
        QTest::newRow("click after the guard") << 30 << true << false;
        QTest::newRow("key during the guard") << 60000 << false << true;
    }
    void guardiaDopoNuovoQuesito() {
        QFETCH(int, guardiaMs);
        QFETCH(bool, attendi);
        QFETCH(bool, conTasto);
        frmMain::test::SetGuardiaRisposte(guardiaMs);
        PreparaTest(3, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        auto* guardia = Figlio<QTimer>(f, QStringLiteral("timGuardia"));
        QVERIFY(guardia->isActive());
        QCOMPARE(guardia->interval(), guardiaMs);
        if (attendi)
            QTRY_VERIFY(!guardia->isActive());
        if (conTasto)
            QTest::keyClick(Figlio(f, QStringLiteral("lbQuesito")), Qt::Key_A);
        else
            Clic(Box(f, 0));
        // Keys are always meant: only a click is dropped.
        const bool risposto = attendi || conTasto;
        QCOMPARE(QuesitiTest->Item(1)->RispostaData, risposto ? 1 : 0);
        QCOMPARE(m_chiudi->esiti.size(), risposto ? 1 : 0);
        QCOMPARE(Record(1)[2] + Record(1)[3], risposto ? 1 : 0);
        QCOMPARE(f->Posizione(), risposto ? 2 : 1);
        // The next question starts its own guard.
        QVERIFY(guardia->isActive());
    }

    // The normal guard outlasts the desktop's double click and never holds a second.
    void guardiaNormale() {
        frmMain::test::SetGuardiaRisposte(-1);
        const int ms = frmMain::GuardiaRisposteMs();
        QVERIFY2(ms >= QApplication::doubleClickInterval() || ms == 1000, qPrintable(QString::number(ms)));
        QVERIFY2(ms >= 500 && ms <= 1000, qPrintable(QString::number(ms)));
    }

    void tastiDEConPocheRisposte_data() {
        QTest::addColumn<int>("numRisposte");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<bool>("agisce");
        QTest::newRow("3 answers, D") << 3 << int(Qt::Key_D) << false;
        QTest::newRow("3 answers, E") << 3 << int(Qt::Key_E) << false;
        QTest::newRow("4 answers, D") << 4 << int(Qt::Key_D) << true;
        QTest::newRow("4 answers, E") << 4 << int(Qt::Key_E) << false;
        QTest::newRow("5 answers, E") << 5 << int(Qt::Key_E) << true;
        QTest::newRow("F3 with Shift") << 4 << (int(Qt::Key_F3) | int(Qt::ShiftModifier)) << false;
        QTest::newRow("F3 with Ctrl") << 4 << (int(Qt::Key_F3) | int(Qt::ControlModifier)) << false;
        QTest::newRow("other key") << 5 << int(Qt::Key_F) << false;
    }
    void tastiDEConPocheRisposte() {
        QFETCH(int, numRisposte);
        QFETCH(int, tasto);
        QFETCH(bool, agisce);
        PreparaTest(2, numRisposte);
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(Box(f, 3)->isHidden(), numRisposte < 4);
        QCOMPARE(Box(f, 4)->isHidden(), numRisposte < 5);
        auto* destinatario = Figlio<QLabel>(f, QStringLiteral("lbQuesito"));
        SondaTasti sonda;
        destinatario->installEventFilter(&sonda);
        const int key = tasto & ~int(Qt::KeyboardModifierMask);
        QTest::keyClick(destinatario, Qt::Key(key),
                        Qt::KeyboardModifiers(tasto & int(Qt::KeyboardModifierMask)));
        // Consumed when acted on, passed on to the control otherwise.
        QCOMPARE(sonda.tasti.contains(key), !agisce);
        QCOMPARE(QuesitiTest->Item(1)->RispostaData != 0, agisce);
        QCOMPARE(f->Posizione(), agisce ? 2 : 1);
        QCOMPARE(Record(1)[0], 1);
    }

    // The commands of the side panel have keys, named in their tooltips; a key with other
    // modifiers does nothing.
    void tastiDeiComandi_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QString>("comando"); // the control whose key it is, empty for none
        QTest::newRow("F4 marks") << int(Qt::Key_F4) << 0 << "cmdAddRipetere";
        QTest::newRow("F5 reveals") << int(Qt::Key_F5) << 0 << "cmdRispostaCorretta";
        QTest::newRow("Ctrl+S saves") << int(Qt::Key_S) << int(Qt::ControlModifier) << "cmdSalva";
        QTest::newRow("S alone") << int(Qt::Key_S) << 0 << "";
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << "";
        QTest::newRow("Shift+F4") << int(Qt::Key_F4) << int(Qt::ShiftModifier) << "";
        QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << int(Qt::ControlModifier) << "";
    }
    void tastiDeiComandi() {
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QString, comando);
        PreparaTest(2, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        ui::test::AccodaFile(QString()); // the save dialog, if one opens, is cancelled
        QTest::keyClick(Figlio(f, QStringLiteral("lbQuesito")), Qt::Key(tasto),
                        Qt::KeyboardModifiers(modificatori));
        QCOMPARE(Record(1)[4], comando == QLatin1String("cmdAddRipetere") ? 2 : 0);
        QCOMPARE(Messaggi(QStringLiteral("Pelmora")),
                 comando == QLatin1String("cmdRispostaCorretta")
                     ? QStringList{QStringLiteral("La risposta corretta per questa domanda è la 'B'.")}
                     : QStringList());
        QCOMPARE(ui::test::Dialoghi().size(), comando == QLatin1String("cmdSalva") ? 1 : 0);
        // No answer was given; the key is named where the mouse rests on its command.
        QCOMPARE(f->Posizione(), 1);
        QCOMPARE(QuesitiTest->Item(1)->RispostaData, 0);
        if (!comando.isEmpty()) {
            const QString nome = QKeySequence(tasto | modificatori).toString(QKeySequence::NativeText);
            const QString suggerimento = Pulsante(f, qPrintable(comando))->toolTip();
            QVERIFY2(suggerimento.endsWith(QStringLiteral("(%1)").arg(nome)), qPrintable(suggerimento));
        }
    }

    void rispondiDopoTornaDopoLaFine() {
        PreparaTest(3, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        // Put off question 1 with F3, question 2 with the button.
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 2);
        QCOMPARE(QuesitiTest->Item(1)->RispostaData, 0);
        Clic(Pulsante(f, "cmdRispDopo"));
        QTRY_COMPARE(f->Posizione(), 3);
        QCOMPARE(Record(1)[0], 1);
        QCOMPARE(Record(2)[0], 1);
        // Answer 3: the list starts again from its first unanswered question.
        QTest::keyClick(f, Qt::Key_A);
        QCOMPARE(f->Posizione(), 1);
        QCOMPARE(Record(1)[0], 2);
        QCOMPARE(Record(1)[2] + Record(1)[3], 0);             // putting off records no answer
        QCOMPARE(Testo(f, "lbnVisual"), QStringLiteral("1")); // counts from before this view
        // The score counts the passed questions: 3 once the end has been passed, none of them
        // right (question 3's correct answer is D).
        QCOMPARE(f->NumProposti(), 3);
        QCOMPARE(Testo(f, "lbContaRisposte"), QStringLiteral("Risposte esatte: 0 su 3  (0%)"));
        // Answer 1; question 2 is then the only one left: putting it off shows it again at once.
        QTest::keyClick(f, Qt::Key_A);
        QCOMPARE(f->Posizione(), 2);
        QCOMPARE(Record(2)[0], 2);
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(Record(2)[0], 3);
        QCOMPARE(f->Posizione(), 2);
        QCOMPARE(QuesitiTest->Item(2)->RispostaData, 0);
    }

    void contrassegnoEPannello() {
        PreparaTest(2, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        auto* cmd = Pulsante(f, "cmdAddRipetere");
        const QString contrassegna =
            QStringLiteral("Clicca qui per contrassegnare questo quesito come \"ERRATO\"");
        QCOMPARE(cmd->text(), contrassegna);
        QCOMPARE(Testo(f, "lbDaRipetere"), QString());
        QCOMPARE(cmd->geometry(), platform::geo::TwipsRect(30, 30, 1725, 1515));
        QCOMPARE(Record(1)[4], 0);

        cmd->click();
        QCOMPARE(Record(1)[4], 2);
        QCOMPARE(Testo(f, "lbDaRipetere"),
                 QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\"."));
        QCOMPARE(cmd->text(), QStringLiteral("Clicca qui per rimuoverla dalla lista"));
        QCOMPARE(cmd->geometry(), platform::geo::TwipsRect(30, 750, 1725, 795));

        cmd->click();
        QCOMPARE(Record(1)[4], 1);
        QCOMPARE(cmd->text(), contrassegna);
        QCOMPARE(Testo(f, "lbDaRipetere"), QString());
        // Marking is not an answer.
        QCOMPARE(Record(1)[2] + Record(1)[3], 0);
        QCOMPARE(f->Posizione(), 1);
    }

    void rispostaErrataRimetteInLista() {
        PreparaTest(2, 4);
        // The user had taken question 1 off the list before.
        QVERIFY(Statistiche && Statistiche->Initialized());
        Statistiche->WriteRecord(1, {4, 0, 1, 3, 1});
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(Testo(f, "lbnVisual"), QStringLiteral("4"));
        QCOMPARE(Testo(f, "lbnEsatte"), QStringLiteral("1"));
        QCOMPARE(Testo(f, "lbnErrate"), QStringLiteral("3"));
        QTest::keyClick(f, Qt::Key_C); // correct is B
        const auto r = Record(1);
        QCOMPARE(r, (std::array<qint32, 5>{5, 0, 1, 4, 2}));
    }

    void rivelaLaRisposta() {
        PreparaTest(2, 5);
        frmMain* f = Avvia();
        QVERIFY(f);
        const QByteArray prima = Leggi(FileStatistiche());
        Pulsante(f, "cmdRispostaCorretta")->click();
        const QStringList m = Messaggi(QStringLiteral("Pelmora"));
        QCOMPARE(m, QStringList{QStringLiteral("La risposta corretta per questa domanda è la 'B'.")});
        QCOMPARE(ui::test::Messaggi().last().icona, ui::Icona::Informazione);
        QCOMPARE(Leggi(FileStatistiche()), prima);
        QCOMPARE(QuesitiTest->Item(1)->RispostaData, 0);
    }

    void punteggio() {
        PreparaTest(4, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(Testo(f, "lbContaRisposte"), QStringLiteral("Risposte esatte: 0 su 0"));
        // Correct letters: 1 -> B, 2 -> C, 3 -> D.
        QTest::keyClick(f, Qt::Key_B);
        QCOMPARE(Testo(f, "lbContaRisposte"), QStringLiteral("Risposte esatte: 1 su 1  (100%)"));
        QTest::keyClick(f, Qt::Key_C);
        QTest::keyClick(f, Qt::Key_A);
        QCOMPARE(Testo(f, "lbContaRisposte"), QStringLiteral("Risposte esatte: 2 su 3  (66%)"));
        QCOMPARE(Testo(f, "lbNumero"), QStringLiteral("Quesito n.4 su 4 totali - (codice 104)"));
    }

    void difficoltaEQuesitoAnnullato() {
        PreparaTest(3, 4);
        QuesitiTest->Item(2)->Difficolta = 9;
        frmMain* f = Avvia();
        QVERIFY(f);
        auto* diff = Figlio<QLabel>(f, QStringLiteral("lbDifficolta"));
        QCOMPARE(diff->text(), QStringLiteral("facile"));
        QCOMPARE(diff->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        QVERIFY(Messaggi(QStringLiteral("Quesito annullato")).isEmpty());
        QTest::keyClick(f, Qt::Key_B);
        // The annulled question: no difficulty word, the colour left as it was, and the message.
        QCOMPARE(diff->text(), QString());
        QCOMPARE(diff->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        const QString atteso = QStringLiteral(
            "Il quesito attualmente visualizzato è stato ufficialmente annullato.\n"
            "Esso NON verrà proposto in sede d'esame, e quindi NON è necessario memorizzarlo.\n\n"
            "In questo test la risposta esatta è la lettera  --C--");
        QCOMPARE(Messaggi(QStringLiteral("Quesito annullato")), QStringList{atteso});
        QCOMPARE(ui::test::Messaggi().last().icona, ui::Icona::Informazione);
        // It can be answered and counts like any other; the next one is "difficile".
        QTest::keyClick(f, Qt::Key_C);
        QCOMPARE(f->NumEsatte(), 2);
        QCOMPARE(diff->text(), QStringLiteral("difficile"));
        QCOMPARE(diff->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    }

    void tempoScaduto() {
        PreparaTest(3, 4);
        TestSettings.Minuti = 1;
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->TestoTempo(), QStringLiteral("00:01:00"));
        QVERIFY(f->CountDownAttivo());
        QCOMPARE(Figlio(f, QStringLiteral("lbTempo"))->pos(), QPoint(0, platform::geo::TwipsToPxY(3700)));
        for (int i = 0; i < 59; ++i)
            f->TickCountDown();
        QCOMPARE(f->TestoTempo(), QStringLiteral("00:00:01"));
        QVERIFY(Messaggi(QStringLiteral("Attenzione!")).isEmpty());
        f->TickCountDown();
        QCOMPARE(f->TestoTempo(), QStringLiteral("00:00:00"));
        QCOMPARE(Messaggi(QStringLiteral("Attenzione!")),
                 QStringList{QStringLiteral("\n!!! TEMPO SCADUTO !!!\n \n")});
        QCOMPARE(ui::test::Messaggi().last().icona, ui::Icona::Critico);
        QVERIFY(!f->CountDownAttivo());
        // The message comes once; the display stays at zero and the test goes on.
        f->TickCountDown();
        QCOMPARE(f->TestoTempo(), QStringLiteral("00:00:00"));
        QCOMPARE(Messaggi(QStringLiteral("Attenzione!")).size(), 1);
        QTest::keyClick(f, Qt::Key_B);
        QCOMPARE(f->Posizione(), 2);
    }

    // The countdown runs on its one-second timer: each of its timeouts (delivered here as the
    // timer events the event loop would send, without waiting for the clock) takes one second off;
    // at zero the timer stops, so that no second message can come.
    void tempoCheScorreDalTimer() {
        PreparaTest(2, 4);
        TestSettings.Ore = 0;
        TestSettings.Minuti = 1;
        frmMain* f = Avvia();
        QVERIFY(f);
        auto* timer = f->findChild<QTimer*>(QStringLiteral("timCountDown"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        auto scatta = [timer] {
            QTimerEvent e(timer->timerId());
            QCoreApplication::sendEvent(timer, &e);
        };
        for (int s = 0; s < 59; ++s)
            scatta();
        QCOMPARE(f->TestoTempo(), QStringLiteral("00:00:01"));
        QVERIFY(Messaggi(QStringLiteral("Attenzione!")).isEmpty());
        scatta();
        QCOMPARE(f->TestoTempo(), QStringLiteral("00:00:00"));
        QCOMPARE(Messaggi(QStringLiteral("Attenzione!")).size(), 1);
        QVERIFY(!timer->isActive());
        QVERIFY(!f->CountDownAttivo());
    }

    void formatoTempo_data() {
        QTest::addColumn<int>("ore");
        QTest::addColumn<int>("minuti");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("no limit") << 0 << 0 << "";
        QTest::newRow("1 h 5 min") << 1 << 5 << "01:05:00";
        QTest::newRow("hours only") << 2 << 0 << "02:00:00";
        QTest::newRow("50 min") << 0 << 50 << "00:50:00";
    }
    void formatoTempo() {
        QFETCH(int, ore);
        QFETCH(int, minuti);
        QFETCH(QString, atteso);
        PreparaTest(1, 4);
        TestSettings.Ore = ore;
        TestSettings.Minuti = minuti;
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->TestoTempo(), atteso);
        QCOMPARE(f->CountDownAttivo(), !atteso.isEmpty());
        QCOMPARE(Figlio(f, QStringLiteral("lbHdrTempo"))->isHidden(), atteso.isEmpty());
        if (!atteso.isEmpty()) {
            f->TickCountDown();
            QCOMPARE(f->TestoTempo().right(2), QStringLiteral("59"));
        }
    }

    void riepilogoEFineTest() {
        PreparaTest(10, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        QPointer<frmMain> finestra(f);
        // 7 right answers of 10, putting off two questions along the way.
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 2);
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 3);
        const auto lettera = [](int slot) { return Qt::Key(Qt::Key_A + slot - 1); };
        int giuste = 0;
        while (finestra && f->Posizione() != 0 && m_chiudi->esiti.size() < 10) {
            const cQuesitoPtr q = QuesitiTest->Item(f->Posizione());
            const bool rispondiGiusto = giuste < 7;
            giuste += rispondiGiusto;
            const int slot = rispondiGiusto ? q->RispostaCorretta : 1 + q->RispostaCorretta % 4;
            QTest::keyClick(f, lettera(slot));
        }
        QCOMPARE(m_chiudi->esiti.size(), 10);
        const QStringList fine = Messaggi(QStringLiteral("Pelmora"));
        QCOMPARE(fine, QStringList{QStringLiteral("  TEST COMPLETATO!\n\nSono stati indovinati 7 quesiti, "
                                                  "pari al 70% delle 10 domande totali.")});
        QCOMPARE(ui::test::Messaggi().last().icona, ui::Icona::Esclamazione);
        // The window unloads: everything released, a fresh setup window in its place.
        QVERIFY(!Statistiche);
        QVERIFY(!Documento);
        QVERIFY(!QuesitiTest);
        QTRY_VERIFY(!finestra);
        const QList<frmStart*> setup = Finestre<frmStart>();
        QCOMPARE(setup.size(), 1);
        QVERIFY(setup[0]->isVisible());
        // Ten answer lines, in answer order.
        const QStringList log = RigheLog();
        QCOMPARE(log.size(), 10);
        for (const QString& riga : log)
            QVERIFY2(QRegularExpression(QStringLiteral("^DOM:[^|]+\\|\\d+\\|[01]$")).match(riga).hasMatch(),
                     qPrintable(riga));
        QVERIFY(log[0].endsWith(QStringLiteral("|3|1")));
        QVERIFY(log[7].endsWith(QStringLiteral("|10|0")));
        QVERIFY(log[8].endsWith(QStringLiteral("|1|0")));
        // The statistics file: the views, answers and wrong-answer marks of every question.
        const QByteArray rec = Leggi(FileStatistiche());
        QCOMPARE(rec.size(), 200);
        qint32 esatte = 0, sbagliate = 0;
        for (int k = 1; k <= 10; ++k) {
            const auto r = Record(k);
            QCOMPARE(r[0], (k <= 2) ? 2 : 1);
            QCOMPARE(r[1], 0);
            QCOMPARE(r[2] + r[3], 1);
            QCOMPARE(r[4], r[3] ? 2 : 0);
            esatte += r[2];
            sbagliate += r[3];
        }
        QCOMPARE(esatte, 7);
        QCOMPARE(sbagliate, 3);
    }

    void riepilogoSenzaRinvii() {
        // Answered straight through, the score never passes the end of the list (2 of 2 passed
        // when the last question shows); the summary still counts all three questions.
        PreparaTest(3, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_B);
        QTest::keyClick(f, Qt::Key_C);
        QCOMPARE(f->NumProposti(), 2);
        QTest::keyClick(f, Qt::Key_A);
        QCOMPARE(Messaggi(QStringLiteral("Pelmora")),
                 QStringList{QStringLiteral("  TEST COMPLETATO!\n\nSono stati indovinati 2 quesiti, "
                                            "pari al 66% delle 3 domande totali.")});
    }

    // With wrong answers the summary offers "Ripeti le errate di questo test"; chosen, a new test
    // of just those questions follows, recorded in the same statistics file; not chosen (or with
    // no wrong answer) the setup window comes back.
    void ripetiLeErrate_data() {
        QTest::addColumn<QString>("risposte"); // the letter given to questions 1..4 (right: B C D A)
        QTest::addColumn<bool>("sceglie");
        QTest::addColumn<QList<int>>("ripetute"); // codes of the new test, in order
        QTest::newRow("two wrong, repeated") << "ACDB" << true << QList<int>{1, 4};
        QTest::newRow("two wrong, not repeated") << "ACDB" << false << QList<int>{};
        QTest::newRow("all right, nothing offered") << "BCDA" << true << QList<int>{};
    }
    void ripetiLeErrate() {
        QFETCH(QString, risposte);
        QFETCH(bool, sceglie);
        QFETCH(QList<int>, ripetute);
        PreparaTest(4, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        QPointer<frmMain> prima(f);
        if (sceglie)
            ui::test::AccodaRisposta(ui::Risposta::Si);
        for (const QChar c : risposte)
            QTest::keyClick(f, Qt::Key(Qt::Key_A + (c.unicode() - 'A')));
        const auto ultimo = ui::test::Messaggi().last();
        QVERIFY2(ultimo.testo.startsWith(QStringLiteral("  TEST COMPLETATO!")), qPrintable(ultimo.testo));
        const bool offerto = risposte != QLatin1String("BCDA");
        QCOMPARE(ultimo.azione, offerto ? QStringLiteral("Ripeti le errate di questo test") : QString());
        QTRY_VERIFY(!prima);
        if (ripetute.isEmpty()) {
            QTRY_COMPARE(Finestre<frmStart>().size(), 1);
            QVERIFY(Finestre<frmMain>().isEmpty());
            QVERIFY(!QuesitiTest);
            return;
        }
        QTRY_COMPARE(Finestre<frmMain>().size(), 1);
        QVERIFY(Finestre<frmStart>().isEmpty());
        frmMain* g = Finestre<frmMain>().first();
        QVERIFY(QuesitiTest);
        QList<int> codici;
        for (const cQuesitoPtr& q : *QuesitiTest) {
            codici << q->Codice;
            QCOMPARE(q->RispostaData, 0);
        }
        QCOMPARE(codici, ripetute);
        QCOMPARE(g->Posizione(), 1);
        QCOMPARE(Testo(g, "lbQuesito"), QStringLiteral("Domanda 1"));
        // Answered right this time, in the same statistics file: seen twice, wrong once, right once.
        QTest::keyClick(g, Qt::Key_B);
        const auto r1 = Record(1);
        QCOMPARE(r1[0], 2);
        QCOMPARE(r1[2], 1);
        QCOMPARE(r1[3], 1);
        QCOMPARE(Testo(g, "lbQuesito"), QStringLiteral("Domanda 4"));
    }

    // Closing an unfinished test asks whether to save it first; only a saved test or a plain No
    // lets the window go.
    void chiusuraAMeta_data() {
        QTest::addColumn<int>("risposta"); // ui::Risposta given to the question
        QTest::addColumn<QString>("nome"); // file chosen in the save dialog ("" = cancelled)
        QTest::addColumn<bool>("chiusa");
        QTest::addColumn<bool>("salvata");
        QTest::newRow("No closes without saving") << int(ui::Risposta::No) << "" << true << false;
        QTest::newRow("Annulla keeps the test") << int(ui::Risposta::Annulla) << "" << false << false;
        QTest::newRow("Sì saves, then closes") << int(ui::Risposta::Si) << "sospeso.test" << true << true;
        QTest::newRow("Sì, dialog cancelled: stays") << int(ui::Risposta::Si) << "" << false << false;
        QTest::newRow("Sì, save failed: stays")
            << int(ui::Risposta::Si) << "manca/sospeso.test" << false << false;
    }
    void chiusuraAMeta() {
        QFETCH(int, risposta);
        QFETCH(QString, nome);
        QFETCH(bool, chiusa);
        QFETCH(bool, salvata);
        PreparaTest(3, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        QPointer<frmMain> finestra(f);
        QTest::keyClick(f, Qt::Key_B);
        ui::test::AccodaRisposta(ui::Risposta(risposta));
        const QString path = nome.isEmpty() ? QString() : m_amb->Percorso(nome);
        ui::test::AccodaFile(path);
        f->close();
        const QStringList domande = Messaggi(QStringLiteral("Pelmora"));
        QVERIFY(!domande.isEmpty());
        QCOMPARE(domande[0], QStringLiteral("Il test non è terminato. Salvarlo prima di uscire?"));
        QCOMPARE(ui::test::Messaggi()[0].pulsanti, ui::Pulsanti::SiNoAnnulla);
        QCOMPARE(!path.isEmpty() && QFile::exists(path), salvata);
        if (salvata)
            QCOMPARE(Leggi(path).split('\n').value(2).trimmed(), QByteArray("2"));
        if (chiusa) {
            QTRY_VERIFY(!finestra);
            QVERIFY(!Statistiche && !Documento && !QuesitiTest);
            QCOMPARE(Finestre<frmStart>().size(), 1);
        } else {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(finestra);
            QVERIFY(Finestre<frmStart>().isEmpty());
            QCOMPARE(f->Posizione(), 2);
            QTest::keyClick(f, Qt::Key_C); // the test goes on
            QCOMPARE(f->Posizione(), 3);
        }
        // The answer given stays recorded.
        QCOMPARE(Record(1)[2], 1);
    }

    // The buttons never hold the focus: Tab, arrows, Space and Enter cannot put a question off,
    // save or mark it; only the window's own keys act.
    void pulsantiSenzaFocus_data() {
        QTest::addColumn<int>("tasto");
        QTest::newRow("Tab, then Space") << int(Qt::Key_Tab);
        QTest::newRow("Right, then Space") << int(Qt::Key_Right);
        QTest::newRow("Down, then Space") << int(Qt::Key_Down);
        QTest::newRow("Backtab, then Space") << int(Qt::Key_Backtab);
    }
    void pulsantiSenzaFocus() {
        QFETCH(int, tasto);
        PreparaTest(3, 4);
        // A put-off flash started by any of these keys would still be on when they are checked.
        frmMain::test::SetPausaRispDopo(3600 * 1000);
        frmMain* f = Avvia();
        QVERIFY(f);
        auto* rispDopo = static_cast<platform::ui::PulsanteColorato*>(Pulsante(f, "cmdRispDopo"));
        const QColor facciaARiposo = rispDopo->Faccia();
        QApplication::setActiveWindow(f);
        for (int volte = 0; volte < 6; ++volte) {
            QWidget* bersaglio = QApplication::focusWidget() ? QApplication::focusWidget() : f;
            QTest::keyClick(bersaglio, Qt::Key(tasto));
            const auto* pulsante = qobject_cast<QPushButton*>(QApplication::focusWidget());
            QVERIFY2(!pulsante, qPrintable(pulsante ? pulsante->objectName() : QString()));
            bersaglio = QApplication::focusWidget() ? QApplication::focusWidget() : f;
            QTest::keyClick(bersaglio, Qt::Key_Space);
            QTest::keyClick(bersaglio, Qt::Key_Return);
        }
        QCOMPARE(rispDopo->Faccia(), facciaARiposo); // no put-off flash started
        QCOMPARE(f->Posizione(), 1);
        QVERIFY(ui::test::Dialoghi().isEmpty());
        QCOMPARE(Record(1)[4], 0);
        frmMain::test::SetPausaRispDopo(20);
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(rispDopo->Faccia(), QColor(0, 255, 0)); // the window's own key does flash
        QTRY_COMPARE(f->Posizione(), 2);
    }

    // Texts from the bank reach the screen as rendered: a "<" or an entity in them is no markup.
    void testiComeResi_data() {
        QTest::addColumn<QString>("banca"); // the text as the bank holds it (before encoding)
        QTest::newRow("escaped entity") << QStringLiteral("&amp;lt; 5 mmol/l");
        QTest::newRow("tag-like italics") << QStringLiteral("&lt;i&gt;E. coli&lt;/i&gt; produce");
        QTest::newRow("comparisons") << QStringLiteral("a&lt;b e b&gt;c");
        QTest::newRow("tag with attribute") << QStringLiteral("&lt;x y=1&gt;testo");
        QTest::newRow("line break") << QStringLiteral("prima riga<br>&lt;b&gt;seconda&lt;/b&gt; riga");
    }
    void testiComeResi() {
        QFETCH(QString, banca);
        PreparaTest(2, 4);
        const cQuesitoPtr q = QuesitiTest->Item(1);
        q->Descrizione = Codifica(banca);
        q->SetRisposta(3, Codifica(banca));
        Documento->Argomenti().Item(1)->Descrizione = QStringLiteral("<b>Cardiologia</b>");
        const QString resa = q->VisualDescrizione();
        QVERIFY2(resa.contains(QLatin1Char('<')) || resa.contains(QLatin1Char('&')), qPrintable(resa));
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(Mostrato(Figlio<QLabel>(f, QStringLiteral("lbQuesito"))), resa);
        QCOMPARE(Mostrato(Figlio<QLabel>(f, QStringLiteral("lbRisposta2"))), q->VisualRisposta(3));
        QCOMPARE(Mostrato(Figlio<QLabel>(f, QStringLiteral("lbArgomento"))),
                 QStringLiteral("<b>Cardiologia</b>"));
        // The feedback box that follows shows its own lines as they are, too.
        m_chiudi.reset();
        QStringList righe, mostrate;
        QTimer sonda;
        sonda.setInterval(1);
        connect(&sonda, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
                for (QLabel* l : box->findChildren<QLabel*>()) {
                    righe << l->text();
                    mostrate << Mostrato(l);
                }
                box->accept();
            }
        });
        sonda.start();
        QTest::keyClick(f, Qt::Key_A);
        QVERIFY(!righe.isEmpty());
        QCOMPARE(mostrate, righe);
    }

    void ripresaDiUnTestSalvato() {
        PreparaTest(4, 4);
        // Saved with question 3 on screen and question 1 answered right.
        QuesitiTest->Item(1)->RispostaData = QuesitiTest->Item(1)->RispostaCorretta;
        PosizioneIniziale = 2;
        EsatteIniziali = 1;
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->Posizione(), 3);
        QCOMPARE(f->NumEsatte(), 1);
        QCOMPARE(Testo(f, "lbQuesito"), QStringLiteral("Domanda 3"));
        QCOMPARE(Record(2)[0], 1); // the first unanswered one is counted once
        QCOMPARE(Record(3)[0], 0); // the saved one comes back without a view
        QCOMPARE(Record(1)[0], 0);
        QCOMPARE(Testo(f, "lbnVisual"), QStringLiteral("0"));
        QTest::keyClick(f, Qt::Key_D); // right
        QCOMPARE(f->NumEsatte(), 2);
        QCOMPARE(f->Posizione(), 4);
    }

    void ripresaConTuttoRisposto() {
        PreparaTest(2, 4);
        for (const cQuesitoPtr& q : *QuesitiTest)
            q->RispostaData = q->RispostaCorretta;
        PosizioneIniziale = 1;
        EsatteIniziali = 2;
        QVERIFY(!frmMain::MostraNuova());
        QCOMPARE(Messaggi(QStringLiteral("Pelmora")).size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Finestre<frmMain>().isEmpty());
        QCOMPARE(Finestre<frmStart>().size(), 1);
    }

    void statisticheNonDisponibili_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("no store") << 0;
        QTest::newRow("closed store") << 1;
        QTest::newRow("a device in the file's place") << 2;
    }
    void statisticheNonDisponibili() {
        QFETCH(int, caso);
        PreparaTest(3, 4);
        Statistiche->WriteRecord(1, {7, 0, 3, 2, 2});
        if (caso == 0) {
            Statistiche.reset();
        } else if (caso == 1) {
            Statistiche->CloseRecordBase();
        } else {
            // A device that takes no data is no statistics file: it is refused at the opening, and
            // the test goes on as without a store.
            if (!QFile::exists(QStringLiteral("/dev/full")))
                QSKIP("no device that refuses every write on this system");
            Statistiche = std::make_shared<cRecordBase>();
            QVERIFY(!Statistiche->OpenExisting(QStringLiteral("/dev/full")));
        }
        const QByteArray prima = Leggi(FileStatistiche());
        frmMain* f = Avvia();
        QVERIFY(f);
        QPointer<frmMain> finestra(f);
        QCOMPARE(Testo(f, "lbnVisual"), QStringLiteral("0"));
        Pulsante(f, "cmdAddRipetere")->click();
        QTest::keyClick(f, Qt::Key_A);
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 3);
        QTest::keyClick(f, Qt::Key_A);
        QTest::keyClick(f, Qt::Key_A);
        QTRY_VERIFY(!finestra);
        // The test ran to its summary, without an error box, and nothing was recorded; a store
        // known unusable at the start was said once then.
        const QStringList pelmora = Messaggi(QStringLiteral("Pelmora"));
        QCOMPARE(pelmora.size(), 1);
        QVERIFY(pelmora[0].contains(QStringLiteral("TEST COMPLETATO!")));
        QCOMPARE(Messaggi(QStringLiteral("Attenzione!")).size(), 1);
        QCOMPARE(ui::test::Messaggi().size(), 2);
        QCOMPARE(m_chiudi->esiti.size(), 3);
        QCOMPARE(Leggi(FileStatistiche()), prima);
        QCOMPARE(RigheLog().size(), 3);
    }

    // A statistics file that cannot be written is said once, when the test starts, naming it;
    // the test runs all the same.
    void statisticheNonScrivibili_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("atteso"); // what the warning must name ("*" = the store's file)
        QTest::newRow("file that can only be read") << 0 << "*";
        QTest::newRow("file that cannot be opened") << 1 << kBanca + QStringLiteral(".rec");
        QTest::newRow("folder where it cannot be made") << 2 << QString();
    }
    void statisticheNonScrivibili() {
        QFETCH(int, caso);
        QFETCH(QString, atteso);
        PreparaTest(2, 4);
        if (caso == 0) {
            // A file the system lets nobody write, not even an administrator.
            const QString soloLettura = QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
            if (!QFile::exists(soloLettura))
                QSKIP("no file that refuses writing to every user on this system");
            Statistiche = std::make_shared<cRecordBase>();
            QVERIFY(Statistiche->OpenExisting(soloLettura));
            QVERIFY(Statistiche->SolaLettura());
            atteso = soloLettura;
        } else {
            Statistiche->CloseRecordBase();
            if (caso == 2)
                QVERIFY(QFile::remove(FileStatistiche()));
        }
        frmMain* f = Avvia();
        QVERIFY(f);
        const QStringList avvisi = Messaggi(QStringLiteral("Attenzione!"));
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(
            avvisi[0].startsWith(QStringLiteral("Le statistiche di questo test non verranno registrate: ")),
            qPrintable(avvisi[0]));
        const QString cartella = QDir::toNativeSeparators(QFileInfo(FileStatistiche()).absolutePath());
        QVERIFY2(avvisi[0].contains(caso == 2 ? cartella : atteso), qPrintable(avvisi[0]));
        QCOMPARE(ui::test::Messaggi()[0].icona, ui::Icona::Esclamazione);
        // Said once: answering goes on without another word.
        QTest::keyClick(f, Qt::Key_A);
        QCOMPARE(f->Posizione(), 2);
        QCOMPARE(Messaggi(QStringLiteral("Attenzione!")).size(), 1);
    }

    // A store that records raises no warning.
    void statisticheScrivibiliSenzaAvviso() {
        PreparaTest(2, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_A);
        QVERIFY(Messaggi(QStringLiteral("Attenzione!")).isEmpty());
        QCOMPARE(Record(1)[0], 1);
    }

    void registraSessione_data() {
        QTest::addColumn<QString>("nome"); // "" = dialog cancelled
        QTest::addColumn<bool>("scritto");
        QTest::addColumn<bool>("errore");
        QTest::newRow("saved") << "sessione.test" << true << false;
        QTest::newRow("cancelled") << "" << false << false;
        QTest::newRow("folder missing") << "manca/sessione.test" << false << true;
    }
    void registraSessione() {
        QFETCH(QString, nome);
        QFETCH(bool, scritto);
        QFETCH(bool, errore);
        PreparaTest(3, 4);
        frmMain* f = Avvia();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_B);
        const QString path = nome.isEmpty() ? QString() : m_amb->Percorso(nome);
        ui::test::AccodaFile(path);
        Pulsante(f, "cmdSalva")->click();
        const auto dialoghi = ui::test::Dialoghi();
        QCOMPARE(dialoghi.size(), 1);
        QCOMPARE(dialoghi[0].titolo, QStringLiteral("Registra sessione"));
        QCOMPARE(dialoghi[0].filtro, QStringLiteral("Test in sospeso (*.test)|*.test|"));
        QVERIFY(dialoghi[0].salvataggio);
        QCOMPARE(!path.isEmpty() && QFile::exists(path), scritto);
        if (scritto) {
            const QList<QByteArray> righe = Leggi(path).split('\n');
            QVERIFY(righe.size() >= 6);
            QVERIFY(righe[0].startsWith("pelmora QRV27 SaveFile"));
            QCOMPARE(righe[2].trimmed(), QByteArray("2")); // the position on screen
            QCOMPARE(righe[4].trimmed(), QByteArray("200"));
        }
        const QStringList m = Messaggi(QStringLiteral("Pelmora"));
        QCOMPARE(m.size(), errore ? 1 : 0);
        if (errore)
            QVERIFY2(
                m[0].startsWith(QStringLiteral("Errore inaspettato nella registrazione della sessione: ")) &&
                    m[0].endsWith(QLatin1Char('.')),
                qPrintable(m[0]));
        // The test goes on in any case.
        QCOMPARE(f->Posizione(), 2);
        QTest::keyClick(f, Qt::Key_C);
        QCOMPARE(f->Posizione(), 3);
    }

    void prossimoQuesitoNonRileggeLaBanca() {
        PreparaTest(3, 4);
        // A real draw from the bank file, then the bank goes away under the running test.
        AzzeraStatoGlobale();
        NomeFileBancaEdizione = kBanca;
        TestSettings.NomeFileBanca = kBanca;
        TestSettings.Ordine = 3;
        TestSettings.DontMixAnswers = true;
        EstraiQuesiti();
        QVERIFY(QuesitiTest && QuesitiTest->Count() == 3);
        frmMain* f = Avvia();
        QVERIFY(f);
        QVERIFY(QFile::remove(platform::InProgramFolder(kBanca)));
        QTest::keyClick(f, Qt::Key_B);
        QCOMPARE(f->Posizione(), 2);
        QCOMPARE(Testo(f, "lbQuesito"), QStringLiteral("Domanda 2"));
        QCOMPARE(Testo(f, "lbRisposta1"), QStringLiteral("Risposta 2-2"));
        QCOMPARE(Record(2)[0], 1);
    }

    void didascaliaEdEtichette() {
        PreparaTest(2, 4);
        frmMain* f = frmMain::MostraNuova();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(f->isMaximized());
        QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(f->windowTitle(), QStringLiteral("Pelmora Software - "));
        // Fonts are asked for by name; a system without them shows its nearest font.
        const auto famiglia = [f](const char* nome) {
            return Figlio(f, QLatin1String(nome))->font().family();
        };
        QCOMPARE(famiglia("lbQuesito"), QStringLiteral("Verdana"));
        QCOMPARE(famiglia("lbRisposta0"), QStringLiteral("Tahoma"));
        QCOMPARE(famiglia("lbLetter0"), QStringLiteral("Arial Black"));
        QCOMPARE(famiglia("cmdRispostaCorretta"), QStringLiteral("MS Sans Serif"));
        QVERIFY(!QFontInfo(Figlio(f, QStringLiteral("lbQuesito"))->font()).family().isEmpty());
        QCOMPARE(Testo(f, "lbArgomento"), QStringLiteral("Cardiologia"));
        QCOMPARE(Testo(f, "lbNumero"), QStringLiteral("Quesito n.1 su 2 totali - (codice 101)"));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Testo(f, qPrintable(QStringLiteral("lbRisposta%1").arg(i))),
                     QStringLiteral("Risposta 1-%1").arg(i + 1));
            QCOMPARE(Testo(f, qPrintable(QStringLiteral("lbLetter%1").arg(i))), QString(QChar(u'A' + i)));
        }
        QCOMPARE(Pulsante(f, "cmdSalva")->text(), QStringLiteral("Registra sessione"));
        QCOMPARE(Pulsante(f, "cmdRispDopo")->text(), QStringLiteral("F3 - Rispondi DOPO"));
        QCOMPARE(Pulsante(f, "cmdRispostaCorretta")->text(),
                 QStringLiteral("Spostare QUI il mouse per visualizzare la Risposta Corretta !"));
        QCOMPARE(Testo(f, "lbMarchio"), QStringLiteral("pelmora"));
    }
};

QTEST_MAIN(tst_frmmain)
#include "tst_frmmain.moc"
