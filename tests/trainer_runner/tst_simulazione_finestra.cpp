// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test window's face for the official simulation: the keys, the grid, the hand-in (asked, and
// at time out without asking), the closing choices and the result window with its review.
#include "ProvaFinestra.h"

#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/cSimulazioneInCorso.h"
#include "trainer/runner/cGrigliaQuesiti.h"
#include "trainer/runner/frmEsitoSimulazione.h"
#include "trainer/runner/frmSimulazione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace ui = platform::ui;
using S = cGrigliaQuesiti::Stato;

namespace {

// One key press for the tests: a Qt key code with its modifiers, none by default. A data row lists
// presses in order, and Premi sends them one by one.
struct Tasto {
    int key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

// Keeps only the text of each message ui::test::Messaggi returns, so a test can compare what the
// boxes said without their buttons or labels.
QList<QString> Messaggi() {
    QList<QString> m;
    for (const auto& x : ui::test::Messaggi())
        m << x.testo;
    return m;
}

} // namespace

// Lets QList<Tasto> travel through QVariant, which QTest::addColumn and QFETCH need for the
// "tasti" column.
Q_DECLARE_METATYPE(QList<Tasto>)

class TestSimulazioneFinestra : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::Ambiente> m_amb;
    // Counts the calls of the callback that init hands to SetDopoScarico. m_salvataPerDopo keeps
    // the flag of the last call.
    int m_dopoScarico = 0;
    bool m_salvataPerDopo = false;

    // Six questions of five answers, drawn as the simulation draws them, in a window.
    QPointer<frmSimulazione> Apri(int minuti = 210) {
        // Six questions of five answers with Numero = 6, so every question is drawn. The default
        // 210 minutes shows up as "03:30:00" in esitoERevisione. Apri(1) gives the 60 ticks used
        // in consegnaAlTempoScaduto.
        prova::PreparaTest(6, 5);
        TestSettings.Ordine = OrdineSimulazioneUfficiale;
        cRegoleSimulazione r;
        r.Numero = 6;
        r.Minuti = minuti;
        return frmSimulazione::MostraNuova(r, nullptr);
    }
    // Every press goes to the lbQuesito child of the window, in list order. So a row's later keys
    // act on the state the earlier ones left.
    void Premi(frmSimulazione* f, const QList<Tasto>& tasti) {
        for (const Tasto& t : tasti)
            QTest::keyClick(prova::Figlio(f, QStringLiteral("lbQuesito")), Qt::Key(t.key), t.mods);
    }

private Q_SLOTS:
    // Runs before each test function and each data row. It builds a fresh Ambiente and zeroes the
    // counters. The number hook always answers 5, which is where the "Ctrl+G va al numero" row
    // must land.
    void init() {
        m_amb = std::make_unique<prova::Ambiente>();
        m_dopoScarico = 0;
        m_salvataPerDopo = false;
        frmSimulazione::SetDopoScarico([this](bool perDopo) {
            ++m_dopoScarico;
            m_salvataPerDopo = perDopo;
        });
        frmSimulazione::test::SetChiediNumero([](int) { return std::optional<int>(5); });
    }
    // Deletes any result and simulation windows still open, then flushes deferred deletes. No
    // window from one row then outlives the Ambiente reset or reaches the next row. The number
    // hook is cleared so it is not left set after the test.
    void cleanup() {
        for (auto* f : prova::Finestre<frmEsitoSimulazione>())
            delete f;
        for (auto* f : prova::Finestre<frmSimulazione>())
            delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmSimulazione::test::SetChiediNumero({});
        m_amb.reset();
    }

    void tasti_data();
    void tasti();
    void tastiNonDellaFinestra();
    void grigliaContrasto_data();
    void grigliaContrasto();
    void grigliaStatiEClic();
    void consegnaChiedeENoNonConsegna();
    void consegnaAlTempoScaduto();
    void chiusura_data();
    void chiusura();
    void esitoERevisione();
    void spiegazioneSoloNellaRevisione();
};

// In "date", 0 means no answer and letters A to E give 1 to 5. For example, "destra e risposta al
// secondo" presses D at position 2 and expects {0, 4}.
void TestSimulazioneFinestra::tasti_data() {
    QTest::addColumn<QList<Tasto>>("tasti");
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QList<int>>("date"); // answers of positions 1 and 2
    QTest::addColumn<bool>("segnata");    // position 1 flagged
    QTest::addColumn<bool>("consegnata");
    // Neither position 1 nor position 2 answered.
    const QList<int> nessuna{0, 0};
    QTest::newRow("A sceglie") << QList<Tasto>{{Qt::Key_A}} << 1 << QList<int>{1, 0} << false << false;
    QTest::newRow("E sceglie") << QList<Tasto>{{Qt::Key_E}} << 1 << QList<int>{5, 0} << false << false;
    QTest::newRow("un'altra lettera cambia")
        << QList<Tasto>{{Qt::Key_C}, {Qt::Key_B}} << 1 << QList<int>{2, 0} << false << false;
    QTest::newRow("Canc toglie") << QList<Tasto>{{Qt::Key_C}, {Qt::Key_Delete}} << 1 << nessuna << false
                                 << false;
    QTest::newRow("Backspace toglie")
        << QList<Tasto>{{Qt::Key_C}, {Qt::Key_Backspace}} << 1 << nessuna << false << false;
    QTest::newRow("F2 segna") << QList<Tasto>{{Qt::Key_F2}} << 1 << nessuna << true << false;
    QTest::newRow("F2 due volte toglie il segno")
        << QList<Tasto>{{Qt::Key_F2}, {Qt::Key_F2}} << 1 << nessuna << false << false;
    QTest::newRow("destra e risposta al secondo")
        << QList<Tasto>{{Qt::Key_Right}, {Qt::Key_D}} << 2 << QList<int>{0, 4} << false << false;
    QTest::newRow("pagina giu") << QList<Tasto>{{Qt::Key_PageDown}} << 2 << nessuna << false << false;
    QTest::newRow("sinistra torna") << QList<Tasto>{{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Left}} << 2
                                    << nessuna << false << false;
    QTest::newRow("pagina su torna") << QList<Tasto>{{Qt::Key_PageDown}, {Qt::Key_PageUp}} << 1 << nessuna
                                     << false << false;
    QTest::newRow("sinistra al primo resta")
        << QList<Tasto>{{Qt::Key_Left}} << 1 << nessuna << false << false;
    // Ctrl+G asks for a number, and the hook from init answers 5, so the position becomes 5. Plain
    // G, in the next row, leaves it at 1.
    QTest::newRow("Ctrl+G va al numero")
        << QList<Tasto>{{Qt::Key_G, Qt::ControlModifier}} << 5 << nessuna << false << false;
    QTest::newRow("G senza Ctrl non fa nulla") << QList<Tasto>{{Qt::Key_G}} << 1 << nessuna << false << false;
    // Both Ctrl+Return and keypad Ctrl+Enter hand in. They are answered by the Si that tasti()
    // queues before pressing.
    QTest::newRow("Ctrl+Invio consegna") << QList<Tasto>{{Qt::Key_A}, {Qt::Key_Return, Qt::ControlModifier}}
                                         << 1 << QList<int>{1, 0} << false << true;
    QTest::newRow("Ctrl+Invio del tastierino consegna")
        << QList<Tasto>{{Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier}} << 1 << nessuna << false
        << true;
}

// Opens a window, presses the row's keys, then checks both the window's simulation and the
// suspended copy on disk. A row that hands in is checked instead by its result window and its
// single message.
void TestSimulazioneFinestra::tasti() {
    QFETCH(QList<Tasto>, tasti);
    QFETCH(int, posizione);
    QFETCH(QList<int>, date);
    QFETCH(bool, segnata);
    QFETCH(bool, consegnata);
    QPointer<frmSimulazione> f = Apri();
    QVERIFY(f);
    // Only the rows that hand in use this answer. The rest must show no message at all, as checked
    // at the end.
    ui::test::AccodaRisposta(ui::Risposta::Si); // the hand-in question, where a row asks it
    Premi(f, tasti);
    // The state as the window's simulation holds it, and as the file on disk holds it.
    const auto suDisco = cSimulazioneInCorso::Sospesa();
    // The one expected message is the hand-in question itself.
    if (consegnata) {
        QVERIFY(!suDisco);
        QCOMPARE(prova::Finestre<frmEsitoSimulazione>().size(), 1);
        QCOMPARE(Messaggi().size(), 1);
        return;
    }
    QVERIFY(f);
    QVERIFY(suDisco);
    // Runs the same three checks on the in-memory state and on the disk copy, so the two cannot
    // drift apart.
    for (const cStatoSimulazione& s : {f->Simulazione().Stato(), *suDisco}) {
        QCOMPARE(s.Posizione, posizione);
        QCOMPARE((QList<int>{s.Voci[0].Data, s.Voci[1].Data}), date);
        QCOMPARE(s.Voci[0].Segnata, segnata);
    }
    QCOMPARE(prova::Testo(f, "lbNumero"), QStringLiteral("Quesito n.%1 su 6").arg(posizione));
    QVERIFY(Messaggi().isEmpty());
}

// Alt+A must not count as A, and a B sent to a different shown widget must not reach the
// simulation. The final B proves the window was still taking keys, giving 2.
void TestSimulazioneFinestra::tastiNonDellaFinestra() {
    // Alt with a letter, or a key of another window, changes nothing.
    QPointer<frmSimulazione> f = Apri();
    Premi(f, {{Qt::Key_A, Qt::AltModifier}});
    QWidget altra;
    altra.show();
    QTest::keyClick(&altra, Qt::Key_B);
    QCOMPARE(f->Simulazione().Stato().Voci[0].Data, 0);
    Premi(f, {{Qt::Key_B}});
    QCOMPARE(f->Simulazione().Stato().Voci[0].Data, 2);
}

// One row per grid state, named by NomeStato, so a failure names the state.
void TestSimulazioneFinestra::grigliaContrasto_data() {
    QTest::addColumn<int>("stato");
    for (S s : {S::NonVisto, S::VistoSenzaRisposta, S::Risposto, S::Segnato, S::Attuale})
        QTest::newRow(qPrintable(cGrigliaQuesiti::NomeStato(s))) << int(s);
}

// Text on the state's background must reach a contrast of at least 4.5. For scale, black on white
// gives 21 in grigliaStatiEClic. The backgrounds must also differ pairwise, so no two states look
// alike.
void TestSimulazioneFinestra::grigliaContrasto() {
    QFETCH(int, stato);
    const auto c = cGrigliaQuesiti::ColoriStato(S(stato));
    QVERIFY2(cGrigliaQuesiti::Contrasto(c.sfondo, c.testo) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2").arg(c.testo.name(), c.sfondo.name())));
    // Each state has a face of its own.
    for (S altro : {S::NonVisto, S::VistoSenzaRisposta, S::Risposto, S::Segnato, S::Attuale})
        if (int(altro) != stato)
            QVERIFY(cGrigliaQuesiti::ColoriStato(altro).sfondo != c.sfondo);
}

void TestSimulazioneFinestra::grigliaStatiEClic() {
    QCOMPARE(cGrigliaQuesiti::Contrasto(Qt::black, Qt::white), 21.0);
    QPointer<frmSimulazione> f = Apri();
    // A answers position 1, Right moves to 2, and F2 flags it. Two more Rights pass 3, seen but
    // blank, and stop on 4. Position 5 is never visited and stays NonVisto.
    Premi(f, {{Qt::Key_A}, {Qt::Key_Right}, {Qt::Key_F2}, {Qt::Key_Right}, {Qt::Key_Right}});
    cGrigliaQuesiti* g = f->Griglia();
    QCOMPARE(
        (QList<S>{g->StatoCella(1), g->StatoCella(2), g->StatoCella(3), g->StatoCella(4), g->StatoCella(5)}),
        (QList<S>{S::Risposto, S::Segnato, S::VistoSenzaRisposta, S::Attuale, S::NonVisto}));
    // At the window's smallest size 140 cells still have room for their numbers.
    g->Imposta(QList<cGrigliaQuesiti::Cella>(140), 1);
    f->showNormal();
    f->resize(f->minimumSize());
    QCoreApplication::processEvents();
    QVERIFY2(g->RettangoloCella(140).height() >= 18 && g->RettangoloCella(140).width() >= 26,
             qPrintable(QStringLiteral("%1x%2")
                            .arg(g->RettangoloCella(140).width())
                            .arg(g->RettangoloCella(140).height())));
    QVERIFY(g->RettangoloCella(140).bottom() <= g->height());
    // A click on a cell goes there.
    g->Imposta(QList<cGrigliaQuesiti::Cella>(6), 4);
    QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloCella(6).center());
    QCOMPARE(f->Simulazione().Stato().Posizione, 6);
}

// B answers position 1 and F2 flags it. That leaves positions 2 to 6 blank, hence "5 quesiti senza
// risposta e 1 segnati". No answer is queued, so the box takes its default.
void TestSimulazioneFinestra::consegnaChiedeENoNonConsegna() {
    QPointer<frmSimulazione> f = Apri();
    Premi(f, {{Qt::Key_B}, {Qt::Key_F2}});
    QTest::mouseClick(prova::Figlio<QPushButton>(f, QStringLiteral("cmdConsegna")), Qt::LeftButton);
    QCOMPARE(Messaggi(), QList<QString>{QStringLiteral("Hai lasciato 5 quesiti senza risposta e 1 segnati. "
                                                       "Consegnare il test?")});
    QCOMPARE(ui::test::Messaggi()[0].pulsanti, ui::Pulsanti::SiNo); // No, the default, answered
    QVERIFY(f);
    QVERIFY(!f->Simulazione().Consegnata());
    QVERIFY(f->CountDownAttivo());
    // After a refusal the first field of question 1's record stays 0. In consegnaAlTempoScaduto
    // the forced hand-in makes it 1.
    QCOMPARE(prova::Record(1)[0], 0);
}

void TestSimulazioneFinestra::consegnaAlTempoScaduto() {
    // One minute of countdown. After 59 ticks "00:00:01" remains, so each tick is one second and
    // the 60th hands in without asking.
    QPointer<frmSimulazione> f = Apri(1);
    QVERIFY(f->CountDownAttivo());
    Premi(f, {{Qt::Key_A}});
    const int data = f->Simulazione().Stato().Voci[0].Data;
    for (int i = 0; i < 59; ++i)
        f->TickCountDown();
    QVERIFY(!f->Simulazione().Consegnata());
    QCOMPARE(prova::Testo(f, "lbTempo"), QStringLiteral("00:00:01"));
    f->TickCountDown();
    // Handed in without a question; the box says so over the result.
    QCOMPARE(Messaggi(), QList<QString>{QStringLiteral("Tempo scaduto: il test è stato consegnato.")});
    QCOMPARE(prova::Finestre<frmEsitoSimulazione>().size(), 1);
    QVERIFY(!cSimulazioneInCorso::Sospesa());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f);
    // The answer given counts in the statistics; the others are shown once.
    const bool esatta = data == 1 + (1 % 5);
    QCOMPARE(prova::Record(1)[0], 1);
    QCOMPARE(prova::Record(1)[2], esatta ? 1 : 0);
    QCOMPARE(prova::Record(1)[3], esatta ? 0 : 1);
    // Position 6 was never answered, yet its first record field still becomes 1.
    QCOMPARE(prova::Record(6)[0], 1);
    QCOMPARE(m_dopoScarico, 0); // the setup window comes when the result closes
    // Closing the result window fires the callback once, with perDopo false, since the simulation
    // was handed in.
    prova::Finestre<frmEsitoSimulazione>()[0]->close();
    QCOMPARE(m_dopoScarico, 1);
    QVERIFY(!m_salvataPerDopo);
}

// Si hands in and opens one result window. No closes the window and leaves the simulation
// suspended. Annulla keeps the window open, and the disk copy written by the earlier key press
// remains.
void TestSimulazioneFinestra::chiusura_data() {
    QTest::addColumn<int>("risposta");
    QTest::addColumn<bool>("aperta");
    QTest::addColumn<bool>("salvata");
    QTest::addColumn<int>("esiti");
    QTest::newRow("Consegna") << int(ui::Risposta::Si) << false << false << 1;
    QTest::newRow("Salva per dopo") << int(ui::Risposta::No) << false << true << 0;
    QTest::newRow("Annulla") << int(ui::Risposta::Annulla) << true << true << 0;
}

void TestSimulazioneFinestra::chiusura() {
    QFETCH(int, risposta);
    QFETCH(bool, aperta);
    QFETCH(bool, salvata);
    QFETCH(int, esiti);
    QPointer<frmSimulazione> f = Apri();
    Premi(f, {{Qt::Key_C}});
    ui::test::AccodaRisposta(ui::Risposta(risposta));
    f->close();
    // Flushes the work queued by close() and then the deferred deletes, so QPointer f shows
    // whether the window really went away.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto m = ui::test::Messaggi();
    QVERIFY(!m.isEmpty());
    QCOMPARE(m[0].testo, QStringLiteral("La simulazione non è stata consegnata."));
    QCOMPARE(m[0].etichette, (QStringList{QStringLiteral("Consegna"), QStringLiteral("Salva per dopo"),
                                          QStringLiteral("Annulla")}));
    QCOMPARE(bool(f), aperta);
    QCOMPARE(bool(cSimulazioneInCorso::Sospesa()), salvata);
    QCOMPARE(prova::Finestre<frmEsitoSimulazione>().size(), esiti);
    // The callback fires only on a close that saves for later. After Consegna it waits for the
    // result window, and after Annulla nothing closed.
    QCOMPARE(m_dopoScarico, salvata && !aperta ? 1 : 0);
    QCOMPARE(m_salvataPerDopo, salvata && !aperta);
    // C chose answer 3 before closing, and the saved copy keeps it.
    if (salvata)
        QCOMPARE(cSimulazioneInCorso::Sospesa()->Voci[0].Data, 3);
}

// Keys: position 1 gets B, which is right (slot 2), and position 2 gets A, which is wrong (slot
// 3). Position 3 is flagged and blank, and position 4 gets E, which is right (slot 5). Blanks are
// 3, 5 and 6. The score is 2 − 0.25 = 1,75, so the one wrong answer costs 0.25.
void TestSimulazioneFinestra::esitoERevisione() {
    QPointer<frmSimulazione> f = Apri();
    // Position k has its right answer in slot 1 + k % 5: right, wrong, blank and flagged, right.
    Premi(f, {{Qt::Key_B},
              {Qt::Key_Right},
              {Qt::Key_A},
              {Qt::Key_Right},
              {Qt::Key_F2},
              {Qt::Key_Right},
              {Qt::Key_E}});
    ui::test::AccodaRisposta(ui::Risposta::Si);
    QVERIFY(f->ChiediConsegna());
    QCOMPARE(prova::Finestre<frmEsitoSimulazione>().size(), 1);
    frmEsitoSimulazione* e = prova::Finestre<frmEsitoSimulazione>()[0];
    QCOMPARE(e->windowTitle(), QStringLiteral("Esito della simulazione"));
    QCOMPARE(prova::Testo(e, "lbPunteggio"), QStringLiteral("Punteggio: 1,75 su 6"));
    QCOMPARE(prova::Testo(e, "lbConteggi"), QStringLiteral("Esatte: 2    Errate: 1    Non date: 3"));
    QCOMPARE(prova::Testo(e, "lbPersi"), QStringLiteral("Punti persi per le risposte errate: 0,25"));
    QVERIFY(prova::Testo(e, "lbTempo").startsWith(QStringLiteral("Tempo impiegato: 00:00:00 su 03:30:00")));
    QCOMPARE(e->tblArgomenti->rowCount(), 1);
    QCOMPARE(e->tblArgomenti->item(0, 0)->text(), QStringLiteral("Cardiologia"));
    QCOMPARE(e->tblArgomenti->item(0, 5)->text(), QStringLiteral("1,75"));

    // Rivedi returns a dialog that the test then owns through the unique_ptr.
    std::unique_ptr<QDialog> d(e->Rivedi(false));
    auto* r = qobject_cast<frmRevisioneSimulazione*>(d.get());
    QVERIFY(r);
    // The expected positions for filters 0 to 3: all six, the wrong one, the blanks, and the
    // flagged one.
    const QList<QList<int>> attese{{1, 2, 3, 4, 5, 6}, {2}, {3, 5, 6}, {3}};
    for (int filtro = 0; filtro < 4; ++filtro) {
        r->cbFiltro->setCurrentIndex(filtro);
        QCOMPARE(r->Posizioni(), attese[filtro]);
    }
    r->cbFiltro->setCurrentIndex(frmRevisioneSimulazione::Errate);
    QVERIFY(r->lbDettaglio->text().contains(QStringLiteral("Domanda 2")));
    // The detail of the wrong question marks A, the answer given, with "<- data".
    QVERIFY(r->lbDettaglio->text().contains(QStringLiteral("A) Risposta 2-1  <- data")));
}

// The official simulation teaches only after the hand-in: while it runs no box, label or tip says
// the explanation of a question; its review says each one.
void TestSimulazioneFinestra::spiegazioneSoloNellaRevisione() {
    // Built like Apri, but each question first gets an explanation naming its IDGazzetta. The bank
    // is saved before the window opens so the drawn questions carry them.
    prova::PreparaTest(6, 5);
    for (const cQuesitoPtr& q : Documento->Quesiti())
        q->Commento = prova::Codifica(QStringLiteral("Perché %1").arg(q->IDGazzetta));
    Documento->SaveToFile(platform::InProgramFolder(prova::kBanca));
    TestSettings.Ordine = OrdineSimulazioneUfficiale;
    cRegoleSimulazione regole;
    regole.Numero = 6;
    regole.Minuti = 210;
    QPointer<frmSimulazione> f = frmSimulazione::MostraNuova(regole, nullptr);
    QVERIFY(f);
    // Collects the object names of shown widgets whose tooltip, title, status tip, label or button
    // text holds "Perché". Any message box with it is added too. An empty list means no
    // explanation leaked.
    const auto mostrata = [] {
        QStringList dove;
        for (QWidget* w : QApplication::allWidgets()) {
            QString testi = w->toolTip() + w->windowTitle() + w->statusTip();
            if (auto* l = qobject_cast<QLabel*>(w))
                testi += l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                testi += b->text();
            if (testi.contains(QStringLiteral("Perché")))
                dove << w->objectName();
        }
        for (const auto& m : ui::test::Messaggi())
            if (m.testo.contains(QStringLiteral("Perché")))
                dove << QStringLiteral("message box");
        return dove;
    };
    // Answered right, answered wrong, moved on: nothing tells why.
    Premi(f, {{Qt::Key_B}, {Qt::Key_Right}, {Qt::Key_A}, {Qt::Key_Right}});
    QCOMPARE(mostrata(), QStringList());
    QCOMPARE(ui::test::Messaggi().size(), 0);

    ui::test::AccodaRisposta(ui::Risposta::Si);
    QVERIFY(f->ChiediConsegna());
    QCOMPARE(prova::Finestre<frmEsitoSimulazione>().size(), 1);
    std::unique_ptr<QDialog> d(prova::Finestre<frmEsitoSimulazione>()[0]->Rivedi(false));
    auto* r = qobject_cast<frmRevisioneSimulazione*>(d.get());
    QVERIFY(r);
    QCOMPARE(r->Posizioni().size(), 6);
    // The detail's "Domanda n" must be followed by the explanation built from id 100 + n, placed
    // after the "E) " line, the last of the five answers.
    static const QRegularExpression domanda(QStringLiteral("Domanda (\\d+)"));
    for (int riga = 0; riga < 6; ++riga) {
        r->lstQuesiti->setCurrentRow(riga);
        const QString testo = r->lbDettaglio->text();
        const QRegularExpressionMatch m = domanda.match(testo);
        QVERIFY2(m.hasMatch(), qPrintable(testo));
        // Each question's own explanation, after its answers.
        const QString attesa = QStringLiteral("Spiegazione: Perché %1").arg(100 + m.captured(1).toInt());
        QVERIFY2(testo.contains(attesa) && testo.indexOf(attesa) > testo.indexOf(QStringLiteral("E) ")),
                 qPrintable(testo));
    }
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestSimulazioneFinestra)
#include "tst_simulazione_finestra.moc"
