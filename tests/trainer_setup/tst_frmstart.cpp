// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup window driven under the offscreen platform: a small bank of the edition's 24 topics
// in a temporary program folder, settings in a temporary file, message boxes answered through the
// UI seam.
#include "Accessibile.h"
#include "ChiudiModale.h"
#include "Contrasto.h"
#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cRegistroStorico.h"
#include "trainer/runner/frmMain.h"
#include "trainer/runner/frmStatistiche.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmImpostazioni.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

namespace {

// Questions per topic in the fixture bank; the other topics hold none.
constexpr int kDomandeArgomento1 = 3;
// Topic 5 sits at row 5 of the list; the stampa case on that row expects the print to be refused
// with the 1000-question message.
constexpr int kDomandeArgomento5 = 1001; // one more than a print hand-off takes
// Exactly at the print limit: the stampa case on row 6 (topic 6) expects the hand-off file to be
// written and one printer process started.
constexpr int kDomandeArgomento6 = 1000;
// Topic 20 is shown at row 19, because the common topic 19 is moved to row 0. ripassoConteggi
// counts both of its questions as new, and ripassoNienteDaFare derives their codes from the three
// counts above.
constexpr int kDomandeArgomento20 = 2;
// Row of a topic without questions (rows 1..18 hold topics 1..18).
constexpr int kRigaVuota = 2;

// Saves a bank of numeroArgomenti topics named "Argomento N" with four answers per question and
// returns whether the save succeeded. With conDomande it also fills topics 1, 5, 6 and 20. Their
// codes run consecutively in that order: 1..3, 4..1004, 1005..2004 and 2005..2006.
bool ScriviBanca(const QString& path, int numeroArgomenti, bool conDomande) {
    cDocumento doc;
    for (int t = 1; t <= numeroArgomenti; ++t)
        doc.Argomenti().Add(QStringLiteral("Argomento %1").arg(t));
    doc.SetNumRisposte(4);
    if (conDomande) {
        // One counter is shared by every call of aggiungi, so codes never repeat across topics and
        // follow the order of the calls below.
        int codice = 0;
        auto aggiungi = [&](int argomento, int n) {
            for (int i = 1; i <= n; ++i) {
                // The counter is pre-incremented, so the first question gets code 1 and a topic's
                // codes are contiguous.
                cQuesitoPtr q = doc.Quesiti().Add(++codice);
                // IDGazzetta restarts at 1 in each topic, unlike Codice, which keeps counting
                // across topics.
                q->IDGazzetta = i;
                q->Difficolta = 1;
                // The correct answer cycles through the four answers: i = 1, 2, 3, 4 gives 2, 3,
                // 4, 1, which stays within the four set by SetNumRisposte.
                q->RispostaCorretta = 1 + i % 4;
                q->Argomento = doc.Argomenti().Item(argomento);
                // The text carries the global code, so topic 5's first question reads "Domanda 4".
                q->Descrizione = QByteArray("Domanda ") + QByteArray::number(codice);
                for (int s = 1; s <= 4; ++s)
                    q->SetRisposta(s, QByteArray("Risposta ") + QByteArray::number(s));
            }
        };
        // The order of these calls fixes the code ranges that ripassoConteggi and
        // ripassoNienteDaFare rely on; reordering them moves every code.
        aggiungi(1, kDomandeArgomento1);
        aggiungi(5, kDomandeArgomento5);
        aggiungi(6, kDomandeArgomento6);
        aggiungi(20, kDomandeArgomento20);
    }
    return doc.SaveToFile(path);
}

// Counts calls to the termination hook installed in initTestCase. init resets it to zero, and
// bancaDiAltraEdizione waits for it to reach 1.
int g_terminazioni = 0;
// Stands in for ending the program: it only counts, so the test process keeps running after the
// window asks to terminate.
void TerminaDiProva() {
    ++g_terminazioni;
}

// Lists only visible setup windows. A window that has been closed but not yet deleted is left out,
// so after a restart the count settles at 1.
QList<frmStart*> FinestreSetup() {
    QList<frmStart*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmStart*>(w); f && f->isVisible())
            l.append(f);
    return l;
}

// Same filter for the test windows, so an empty list means no test was started or every test
// window is hidden.
QList<frmMain*> FinestreTest() {
    QList<frmMain*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmMain*>(w); f && f->isVisible())
            l.append(f);
    return l;
}

// Returns the texts of the message boxes recorded by the UI seam since the last Azzera, in the
// order they were shown; tests compare them as one list.
QStringList TestiMessaggi() {
    QStringList t;
    for (const auto& m : ui::test::Messaggi())
        t.append(m.testo);
    return t;
}

} // namespace

// Qt Test runs the private slots in the order declared: initTestCase once, then init and cleanup
// around each case, and each _data slot supplies rows to the case of the same name.
class TestFrmStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void elencoArgomenti();
    void tastoSulPulsanteAttivo_data();
    void tastoSulPulsanteAttivo();
    void segnoDelFuoco();
    void contrasto();
    void accessibile();
    void impostazioniPredefinite();
    void testiInteri();
    void etichetteStatiche();
    void barraDiScorrimento();
    void impostazioniLette_data();
    void impostazioniLette();
    void impostazioniSalvate();
    void sessioneRipresaNonSalva();
    void simulazioneBloccaNumero();
    void gazzettaMostraCampo_data();
    void gazzettaMostraCampo();

    void rifiuti_data();
    void rifiuti();
    void gazzettaChiedePrima();
    void tempo_data();
    void tempo();
    void stampaIgnoraTempo();
    void simulazione();
    void numeroIniziale_data();
    void numeroIniziale();
    void argomentoOltreLaBanca();
    void nuovoTestApreFinestraTest();
    void stampa_data();
    void stampa();
    void statisticheSenzaArgomenti();
    void testDeiTrovati();
    void bancaDiAltraEdizione();
    void esciSalva();
    void ripassoNellElenco();
    void ripassoConteggi();
    void ripassoNienteDaFare();
    void impostazioniRitenzione();

    // These two drive the program entry Main rather than a window opened by the test, and they
    // swap the program folder or the global bank name that init later restores.
    void mainSenzaBanca();
    void mainConBanca();

private:
    // Opens a fresh setup window and waits up to five seconds for its first showing. On a timeout
    // it only warns, so the case then fails at its own checks.
    frmStart* Apri();
    void ChiudiTutto();
    // Starts a test from the window and waits for the restart that an empty draw causes.
    void AvviaSuArgomentoVuoto(frmStart* f, bool stampa);

    // Program folder holding the fixture bank, each case's settings file and the log that the draw
    // writes.
    QTemporaryDir m_dir;
    // Target of both runtime and temporary-folder variables, so the print hand-off file lands here
    // and stampa can check its path.
    QTemporaryDir m_runtime;
    // Numbers the settings files, so each case reads and writes a store no earlier case has
    // touched.
    int m_ini = 0;
};

void TestFrmStart::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(m_runtime.isValid());
    // The print hand-off goes to the user's private runtime folder: keep it in a temporary one.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    qputenv("TMPDIR", m_runtime.path().toLocal8Bit());
    platform::SetProgramFolder(m_dir.path());
    // The bank is written once for the whole run. Cases that need another bank switch the program
    // folder and switch it back.
    QVERIFY(ScriviBanca(m_dir.filePath(QStringLiteral("qrv27.bin")), ModEdizione::NumeroArgomenti, true));
    // From here on, message boxes and process starts go through the test seam, which records them
    // and answers from its queue instead of waiting for a user.
    ui::test::Attiva();
    // Replaces program termination for every case; bancaDiAltraEdizione is the case that triggers
    // it.
    frmStart::test::SetTerminaProgramma(&TerminaDiProva);
    // Numbers typed in the time fields are read in the test's own locale.
    QLocale::setDefault(QLocale::c());
}

void TestFrmStart::init() {
    // Windows left open by a case that failed halfway are closed first, so FinestreSetup and
    // FinestreTest start from empty.
    ChiudiTutto();
    // Resets the trainer's global state, so values such as TestSettings, QuesitiTest or
    // StampaPendente left by one case cannot satisfy another case's checks.
    AzzeraStatoGlobale();
    // mainConBanca clears this name, so it is set again before every case.
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    // Restored here as well, because a case that switched folders and then failed a QVERIFY
    // returns before switching back.
    platform::SetProgramFolder(m_dir.path());
    // A fresh settings store for every case.
    platform::Settings::test::SetFile(m_dir.filePath(QStringLiteral("impostazioni%1.ini").arg(++m_ini)));
    // Empties what the seam recorded, so message counts such as "exactly one" refer to this case
    // alone.
    ui::test::Azzera();
    g_terminazioni = 0;
}

// Removes the draw's log, so rifiuti can require that no log exists and tempo reads only its own
// settings line.
void TestFrmStart::cleanup() {
    ChiudiTutto();
    QFile::remove(m_dir.filePath(QStringLiteral("qrv27.log")));
}

// Closes every visible top-level window. Passes repeat while the last pass found something
// visible, up to five times, so windows shown while earlier ones closed are caught too.
void TestFrmStart::ChiudiTutto() {
    for (int giro = 0; giro < 5; ++giro) {
        const QWidgetList finestre = QApplication::topLevelWidgets();
        bool aperte = false;
        for (QWidget* w : finestre) {
            if (w->isVisible()) {
                aperte = true;
                // Setup windows are closed through ChiudiSenzaSalvare, so none of their choices
                // reach the settings store.
                if (auto* f = qobject_cast<frmStart*>(w))
                    f->ChiudiSenzaSalvare();
                else {
                    // A test left unfinished asks whether to save it: the answer is no.
                    if (qobject_cast<frmMain*>(w))
                        ui::test::AccodaRisposta(ui::Risposta::No);
                    w->close();
                }
            }
        }
        // Runs the events queued by the closes, such as restart timers and hide events.
        QApplication::processEvents();
        // processEvents alone does not run deleteLater deletions at this loop level; sending
        // DeferredDelete destroys the closed windows, which turns the cases' QPointer guards null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Stops once a pass started with nothing visible; otherwise it tries again, at most five
        // passes in all.
        if (!aperte)
            break;
    }
}

frmStart* TestFrmStart::Apri() {
    frmStart* f = frmStart::MostraNuova();
    // PrimaVisualizzazione stays true until the window's first showing has run; the list, settings
    // and visibility checks depend on that work.
    if (!QTest::qWaitFor([&] { return !f->PrimaVisualizzazione; }, 5000))
        qWarning("the first showing did not run");
    return f;
}

namespace {

// Answers written as the trainer writes them, at the moment given, to questions of these codes.
void Rispondi(const QDateTime& quando, const QList<int>& codici, bool esatta) {
    // Fixes the registry's clock at quando, so every answer is dated then. The clock is cleared at
    // the end, so later registries use the real time again.
    cRegistroStorico::test::SetOrologio([quando] { return quando; });
    cRegistroStorico r(ModStoricoTest::NomeFileStorico());
    // Opens one session with a default cProvaStorico; each Risposta then belongs to it.
    QVERIFY(r.Inizio(cProvaStorico{}));
    int posizione = 0;
    for (int codice : codici) {
        cQuesito q;
        q.Codice = codice;
        q.RispostaCorretta = 1;
        // The correct answer is always 1, so giving 1 records a right answer and giving 2 a wrong
        // one.
        q.RispostaData = esatta ? 1 : 2;
        // Positions count from 1 in the order of codici, and each question is recorded with four
        // answers.
        QVERIFY(r.Risposta(++posizione, q, 4));
    }
    r.Fine(true);
    cRegistroStorico::test::SetOrologio({});
}

// Removes the history file together with the two files that share its name plus -wal and -shm, so
// no earlier answers survive between cases.
void CancellaStorico() {
    const QString storico = ModStoricoTest::NomeFileStorico();
    for (const QString& f : {storico, storico + QStringLiteral("-wal"), storico + QStringLiteral("-shm")})
        QFile::remove(f);
}

} // namespace

// Row kRigaVuota shows topic 2, which has no questions, so the draw always comes up empty. The
// QPointer goes null if the old window is deleted, and the wait ends once exactly one fresh setup
// window is visible.
void TestFrmStart::AvviaSuArgomentoVuoto(frmStart* f, bool stampa) {
    QPointer<frmStart> vecchia(f);
    f->lstArgomenti->setCurrentRow(kRigaVuota);
    // stampa picks the print path, which reads different fields than a start; see
    // stampaIgnoraTempo.
    QTest::mouseClick(stampa ? f->cmdStampa : f->cmdInizia, Qt::LeftButton);
    // An empty draw says so and restarts the window.
    QTRY_VERIFY(vecchia.isNull() || !vecchia->isVisible());
    QTRY_COMPARE(FinestreSetup().size(), 1);
}

void TestFrmStart::elencoArgomenti() {
    frmStart* f = Apri();
    QCOMPARE(f->lstArgomenti->count(), ModEdizione::NumeroArgomenti);
    // The common topic first, then the others in bank order without it.
    QCOMPARE(f->lstArgomenti->item(0)->text(), QStringLiteral("Argomento 19"));
    // Row 0 holds topic 19. Rows 1..18 hold topics 1..18, and from row 19 on each row holds the
    // next topic: row 19 is topic 20 and row 23 is topic 24.
    QCOMPARE(f->IdArgomentoRiga[0], 19);
    for (int r = 1; r < ModEdizione::NumeroArgomenti; ++r) {
        const int atteso = r <= 18 ? r : r + 1;
        QCOMPARE(f->IdArgomentoRiga[size_t(r)], atteso);
        QCOMPARE(f->lstArgomenti->item(r)->text(), QStringLiteral("Argomento %1").arg(atteso));
    }
    // Expected with nothing after the dash for this fixture bank.
    QCOMPARE(f->windowTitle(), QStringLiteral("Pelmora - "));
    // The short quizzes come before "30".
    QStringList numeri;
    for (int i = 0; i < f->cbNumero->count(); ++i)
        numeri << f->cbNumero->itemText(i);
    QCOMPARE(numeri, (QStringList{QStringLiteral("Tutti"), QStringLiteral("10"), QStringLiteral("20"),
                                  QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("100"),
                                  QStringLiteral("200"), QStringLiteral("500")}));
    // Opening the window records the bank's file name in TestSettings.
    QCOMPARE(TestSettings.NomeFileBanca, QStringLiteral("qrv27.bin"));
}

void TestFrmStart::impostazioniPredefinite() {
    frmStart* f = Apri();
    // A fresh settings file has no stored choices, so every control below shows its built-in
    // default.
    QCOMPARE(f->lstArgomenti->currentRow(), 0);
    QCOMPARE(f->cbNumero->currentText(), QStringLiteral("Tutti"));
    QCOMPARE(f->cbOrdine->currentIndex(), 0);
    QCOMPARE(f->cbOrdine->currentText(), QStringLiteral("Casuale"));
    QCOMPARE(f->txtNumeroIniziale->text(), QStringLiteral("1"));
    QCOMPARE(f->ckDontMixAnswers->isChecked(), false);
    QCOMPARE(f->ckRecordBad->isChecked(), true);
    QCOMPARE(f->ckLowerCase->isChecked(), false);
    // After the first showing: the lower-case box and the print button are shown, the language
    // area is not; the time limit starts off with its designed values.
    QVERIFY(f->ckLowerCase->isVisible());
    QVERIFY(f->cmdStampa->isVisible());
    QVERIFY(!f->lbArea->isVisible());
    QVERIFY(!f->optArea0->isVisible());
    QVERIFY(!f->optArea1->isVisible());
    QVERIFY(!f->ckAbilitaTempo->isChecked());
    QVERIFY(!f->picBack->isVisible());
    QCOMPARE(f->txtOre->text(), QString());
    QCOMPARE(f->txtMin->text(), QStringLiteral("50"));
    QVERIFY(!f->txtNumeroIniziale->isVisible());
    QVERIFY(!f->lbHdrNumeroIniziale->isVisible());
    QVERIFY(f->cbNumero->isEnabled());

    // Each click toggles the time panel picBack. Clicking twice checks that unticking hides the
    // panel again.
    QTest::mouseClick(f->ckAbilitaTempo, Qt::LeftButton);
    QVERIFY(f->picBack->isVisible());
    QTest::mouseClick(f->ckAbilitaTempo, Qt::LeftButton);
    QVERIFY(!f->picBack->isVisible());
}

void TestFrmStart::testiInteri() {
    frmStart* f = Apri();
    // Every control that can show, shown.
    QTest::mouseClick(f->ckAbilitaTempo, Qt::LeftButton);
    // Order 3 shows the start-number field and its header, so those are measured as well.
    f->cbOrdine->setCurrentIndex(3);
    int controllati = 0;
    for (QLabel* l : f->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        ++controllati;
        // The intersection equals the label's own geometry only if the label lies entirely inside
        // its parent.
        const QRect dentro = l->geometry().intersected(l->parentWidget()->rect());
        QVERIFY2(dentro == l->geometry(), qPrintable(l->text() + " leaves its window"));
        // Wrapped labels must fit their text in their height at their width; single-line labels
        // must fit their preferred width.
        if (l->wordWrap())
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->text()));
        else
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
    }
    // Check boxes are measured even when hidden, so the lower-case box and the others are all
    // included.
    for (QCheckBox* c : f->findChildren<QCheckBox*>()) {
        ++controllati;
        QVERIFY2(c->sizeHint().width() <= c->width(), qPrintable(c->text()));
    }
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        ++controllati;
        // The caption must be strictly narrower than the button, which leaves at least one pixel
        // to spare.
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
    }
    // Guards against the loops passing trivially: with fewer than 20 controls measured, the window
    // did not build or show as expected.
    QVERIFY2(controllati >= 20, qPrintable(QString::number(controllati)));
    // The labels next to the fields end before the fields.
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->isVisible() && l->y() > f->cbOrdine->y() - 10 && l->x() < f->cbOrdine->x() &&
            l->y() < f->ckDontMixAnswers->y())
            QVERIFY2(l->geometry().right() < f->cbOrdine->x(), qPrintable(l->text()));
}

// The static labels stand where the window was designed and in its colours: light yellow or
// white on the window's dark red, with no face of their own.
void TestFrmStart::etichetteStatiche() {
    frmStart* f = Apri();
    auto* tempo = f->findChild<QLabel*>(QStringLiteral("lbTempoMassimo"));
    QVERIFY(tempo);
    QCOMPARE(tempo->text(), QStringLiteral("Tempo massimo:"));
    // The designed position is given in twips and converted with the same geometry helpers the
    // window uses, so the comparison is exact in pixels.
    QCOMPARE(tempo->pos(), QPoint(platform::geo::TwipsToPxX(690), platform::geo::TwipsToPxY(5160)));
    auto* versione = f->findChild<QLabel*>(QStringLiteral("lbVersione"));
    QVERIFY(versione);
    QCOMPARE(versione->text(), QStringLiteral(" v3.27 "));
    const QImage immagine = f->grab().toImage();
    const QRect r = versione->geometry();
    // Its background is the window's own, and its text is light yellow.
    const QColor sfondo = immagine.pixelColor(r.left() + 1, r.top() + 1);
    QCOMPARE(sfondo, QColor(128, 0, 0));
    bool giallo = false;
    // Scans every pixel of the label until one is exactly the light yellow (255, 255, 192) of its
    // text.
    for (int x = r.left(); x <= r.right() && !giallo; ++x)
        for (int y = r.top(); y <= r.bottom() && !giallo; ++y)
            giallo = immagine.pixelColor(x, y) == QColor(255, 255, 192);
    QVERIFY2(giallo, "no light yellow text in the version label");
}

// The topic list's scroll bar: its handle can be told from its track at a glance.
void TestFrmStart::barraDiScorrimento() {
    frmStart* f = Apri();
    QScrollBar* barra = f->lstArgomenti->verticalScrollBar();
    QVERIFY(barra->isVisible());
    // The option mirrors the bar's current range and position, so the style reports the handle
    // where it is actually drawn.
    QStyleOptionSlider opt;
    opt.initFrom(barra);
    opt.orientation = Qt::Vertical;
    opt.minimum = barra->minimum();
    opt.maximum = barra->maximum();
    opt.sliderPosition = barra->sliderPosition();
    opt.sliderValue = barra->value();
    opt.pageStep = barra->pageStep();
    opt.singleStep = barra->singleStep();
    opt.subControls = QStyle::SC_All;
    const QRect maniglia =
        barra->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, barra);
    // The handle must end more than 10 pixels above the bar's bottom, so the sample taken 5 pixels
    // from the bottom falls on the track, not on the handle.
    QVERIFY(maniglia.isValid() && maniglia.bottom() < barra->height() - 10);
    const QImage immagine = barra->grab().toImage();
    const QColor dentro = immagine.pixelColor(maniglia.center());
    const QColor binario = immagine.pixelColor(maniglia.center().x(), barra->height() - 5);
    // Gray levels run from 0 to 255; a difference of 48 or more is required between the handle's
    // centre and the track below it.
    const int differenza = std::abs(qGray(dentro.rgb()) - qGray(binario.rgb()));
    QVERIFY2(differenza >= 48,
             qPrintable(QStringLiteral("handle %1, track %2").arg(dentro.name(), binario.name())));
}

// Each row stores one raw value under one key and names the control to read back, with the text it
// must show afterwards.
void TestFrmStart::impostazioniLette_data() {
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("atteso");

    // The stored Argomento is a row, not a topic: row 19 gives topic 20. Out-of-range, negative or
    // non-numeric rows fall back to row 0, which is topic 19.
    QTest::newRow("riga 19 = argomento 20") << "Argomento"
                                            << "19"
                                            << "argomento"
                                            << "20";
    QTest::newRow("riga 3 = argomento 3") << "Argomento"
                                          << "3"
                                          << "argomento"
                                          << "3";
    QTest::newRow("riga inesistente") << "Argomento"
                                      << "99"
                                      << "argomento"
                                      << "19";
    QTest::newRow("riga negativa") << "Argomento"
                                   << "-1"
                                   << "argomento"
                                   << "19";
    QTest::newRow("riga non numerica") << "Argomento"
                                       << "abc"
                                       << "argomento"
                                       << "19";
    // Ordine is an index. Index 4 is kept, while 9 and "x" leave the box with no choice at all
    // (index -1).
    QTest::newRow("ordine 4") << "Ordine"
                              << "4"
                              << "ordine"
                              << "4";
    QTest::newRow("ordine 9: nessuno") << "Ordine"
                                       << "9"
                                       << "ordine"
                                       << "-1";
    QTest::newRow("ordine non numerico") << "Ordine"
                                         << "x"
                                         << "ordine"
                                         << "-1";
    // Numero is matched by its text after trimming, so " 100 " selects 100. "7" is not in the list
    // and falls back to "Tutti"; "tutti" also ends on "Tutti".
    QTest::newRow("numero con spazi") << "Numero"
                                      << " 100 "
                                      << "numero"
                                      << "100";
    QTest::newRow("numero sconosciuto") << "Numero"
                                        << "7"
                                        << "numero"
                                        << "Tutti";
    QTest::newRow("numero, altre maiuscole") << "Numero"
                                             << "tutti"
                                             << "numero"
                                             << "Tutti";
    QTest::newRow("numero 500") << "Numero"
                                << "500"
                                << "numero"
                                << "500";
    // Stored by text: the short quizzes added before "30" change no stored choice.
    QTest::newRow("numero 10") << "Numero"
                               << "10"
                               << "numero"
                               << "10";
    QTest::newRow("numero 30, stored before 10 and 20") << "Numero"
                                                        << "30"
                                                        << "numero"
                                                        << "30";
    QTest::newRow("numero iniziale") << "IDIniziale"
                                     << "250"
                                     << "iniziale"
                                     << "250";
    // Booleans: "true" in any case, a non-zero number and an unreadable word all tick the box.
    QTest::newRow("True minuscolo") << "DontMixAnswers"
                                    << "true"
                                    << "dontmix"
                                    << "1";
    QTest::newRow("TRUE maiuscolo") << "DontMixAnswers"
                                    << "TRUE"
                                    << "dontmix"
                                    << "1";
    QTest::newRow("numero non zero") << "DontMixAnswers"
                                     << "2"
                                     << "dontmix"
                                     << "1";
    QTest::newRow("valore illeggibile: spuntata") << "DontMixAnswers"
                                                  << "forse"
                                                  << "dontmix"
                                                  << "1";
    // "False" in any case and "0" untick it. An empty LowerCase value falls among the unreadable
    // ones and ticks it.
    QTest::newRow("False") << "RecordErrors"
                           << "False"
                           << "record"
                           << "0";
    QTest::newRow("zero") << "RecordErrors"
                          << "0"
                          << "record"
                          << "0";
    QTest::newRow("fALSE") << "RecordErrors"
                           << "fALSE"
                           << "record"
                           << "0";
    QTest::newRow("LowerCase True") << "LowerCase"
                                    << "True"
                                    << "lower"
                                    << "1";
    QTest::newRow("LowerCase illeggibile") << "LowerCase"
                                           << ""
                                           << "lower"
                                           << "1";
}

void TestFrmStart::impostazioniLette() {
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    QFETCH(QString, campo);
    QFETCH(QString, atteso);

    // The key is written before the window opens, so the first showing reads it.
    platform::Settings::Scrivi(chiave, valore);
    frmStart* f = Apri();
    QString letto;
    if (campo == QLatin1String("argomento")) {
        // Copies the current row's topic into TestSettings.Argomento and DescrizioneArgomento, so
        // the row is checked through the topic it names.
        f->LeggiArgomentoSelezionato();
        letto = QString::number(TestSettings.Argomento);
        QCOMPARE(DescrizioneArgomento, QStringLiteral("Argomento ") + atteso);
    } else if (campo == QLatin1String("ordine")) {
        letto = QString::number(f->cbOrdine->currentIndex());
    } else if (campo == QLatin1String("numero")) {
        letto = f->cbNumero->currentText();
    } else if (campo == QLatin1String("iniziale")) {
        letto = f->txtNumeroIniziale->text();
    } else {
        QCheckBox* ck = campo == QLatin1String("dontmix")  ? f->ckDontMixAnswers
                        : campo == QLatin1String("record") ? f->ckRecordBad
                                                           : f->ckLowerCase;
        letto = ck->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    QCOMPARE(letto, atteso);
}

void TestFrmStart::impostazioniSalvate() {
    frmStart* f = Apri();
    // Row 19 is topic 20, but the store keeps the row: "19" is expected below.
    f->lstArgomenti->setCurrentRow(19);
    f->cbOrdine->setCurrentIndex(2);
    f->cbNumero->setCurrentIndex(f->cbNumero->findText(QStringLiteral("200")));
    // Stored trimmed as "12", and the reopened window shows it without the spaces.
    f->txtNumeroIniziale->setText(QStringLiteral(" 12 "));
    f->ckDontMixAnswers->setChecked(true);
    f->ckRecordBad->setChecked(false);
    f->ckLowerCase->setChecked(true);
    // close returns true when the window accepted the close; accepting it is what writes the
    // choices checked below.
    QVERIFY(f->close());

    // Booleans are written as "True" and "False" whatever form was read. Area is written as "0"
    // although the language area is hidden.
    const QList<QPair<QString, QString>> attese{
        {"Area", "0"},        {"Argomento", "19"},        {"Numero", "200"},         {"Ordine", "2"},
        {"IDIniziale", "12"}, {"DontMixAnswers", "True"}, {"RecordErrors", "False"}, {"LowerCase", "True"}};
    for (const auto& [chiave, valore] : attese)
        QCOMPARE(platform::Settings::Leggi(chiave, QStringLiteral("<mancante>")), valore);

    // A new window comes back to the same choices.
    frmStart* g = Apri();
    QCOMPARE(g->lstArgomenti->currentRow(), 19);
    QCOMPARE(g->cbOrdine->currentIndex(), 2);
    QCOMPARE(g->cbNumero->currentText(), QStringLiteral("200"));
    QCOMPARE(g->txtNumeroIniziale->text(), QStringLiteral("12"));
    QVERIFY(g->ckDontMixAnswers->isChecked());
    QVERIFY(!g->ckRecordBad->isChecked());
    QVERIFY(g->ckLowerCase->isChecked());
}

void TestFrmStart::sessioneRipresaNonSalva() {
    frmStart* f = Apri();
    f->cbOrdine->setCurrentIndex(4);
    // With SalvataggioSospeso set, closing writes nothing, so the Ordine key stays missing and the
    // default marker comes back.
    f->SalvataggioSospeso = true;
    QVERIFY(f->close());
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("Ordine"), QStringLiteral("<mancante>")),
             QStringLiteral("<mancante>"));
}

void TestFrmStart::simulazioneBloccaNumero() {
    frmStart* f = Apri();
    // Order 5 locks the count: the box is disabled and forced to "60".
    f->cbOrdine->setCurrentIndex(5);
    QVERIFY(!f->cbNumero->isEnabled());
    QCOMPARE(f->cbNumero->currentText(), QStringLiteral("60"));
    // Leaving order 5 enables the box again but keeps the forced "60" rather than restoring the
    // earlier choice.
    f->cbOrdine->setCurrentIndex(1);
    QVERIFY(f->cbNumero->isEnabled());
    QCOMPARE(f->cbNumero->currentText(), QStringLiteral("60"));
}

void TestFrmStart::gazzettaMostraCampo_data() {
    QTest::addColumn<int>("ordine");
    QTest::addColumn<bool>("visibile");
    // Rows for orders 0..5; only order 3 shows the start-number field.
    for (int o = 0; o <= 5; ++o)
        QTest::addRow("ordine %d", o) << o << (o == 3);
}

void TestFrmStart::gazzettaMostraCampo() {
    QFETCH(int, ordine);
    QFETCH(bool, visibile);
    frmStart* f = Apri();
    // Selecting 3 first means every row changes away from a shown field. For row 3 the second call
    // fires no change, so the field must still be shown from the first one.
    f->cbOrdine->setCurrentIndex(3);
    f->cbOrdine->setCurrentIndex(ordine);
    QCOMPARE(f->txtNumeroIniziale->isVisible(), visibile);
    QCOMPARE(f->lbHdrNumeroIniziale->isVisible(), visibile);
    QCOMPARE(f->lbHdrNumeroIniziale->text(), QStringLiteral("A partire dal quesito N.:"));
}

void TestFrmStart::rifiuti_data() {
    QTest::addColumn<bool>("senzaArgomenti");
    QTest::addColumn<int>("ordine");
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("ore");
    QTest::addColumn<QString>("minuti");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<int>("icona");

    // Topic and specialisation refusals use the exclamation icon; unreadable time fields use the
    // critical icon.
    const int escl = int(ui::Icona::Esclamazione), crit = int(ui::Icona::Critico);
    QTest::newRow("elenco vuoto") << true << 0 << 0 << ""
                                  << "50"
                                  << "Selezionare l'argomento." << escl;
    QTest::newRow("simulazione sull'argomento comune") << false << 5 << 0 << ""
                                                       << "50"
                                                       << "Selezionare la specializzazione." << escl;
    QTest::newRow("ore non numeriche") << false << 0 << 1 << "x"
                                       << "50"
                                       << "Ore non indicate correttamente!" << crit;
    // Both fields are unreadable here, but only the hours message appears, so hours are checked
    // before minutes.
    QTest::newRow("ore prima dei minuti") << false << 0 << 1 << "x"
                                          << "abc"
                                          << "Ore non indicate correttamente!" << crit;
    QTest::newRow("minuti non numerici") << false << 0 << 1 << "1"
                                         << "abc"
                                         << "Minuti non indicati correttamente!" << crit;
    // 3000000000 is more than a 32-bit int holds (2147483647), so it is refused as unreadable
    // rather than wrapping round.
    QTest::newRow("ore oltre 32 bit") << false << 0 << 1 << "3000000000"
                                      << "0"
                                      << "Ore non indicate correttamente!" << crit;
    QTest::newRow("minuti oltre 32 bit") << false << 0 << 1 << "0"
                                         << "99999999999"
                                         << "Minuti non indicati correttamente!" << crit;
    // 120 minutes carry 2 hours, and 2147483647 + 2 overflows an int, so the hours are refused
    // even though each field alone is readable.
    QTest::newRow("ore traboccanti dai minuti") << false << 0 << 1 << "2147483647"
                                                << "120"
                                                << "Ore non indicate correttamente!" << crit;
}

void TestFrmStart::rifiuti() {
    QFETCH(bool, senzaArgomenti);
    QFETCH(int, ordine);
    QFETCH(int, riga);
    QFETCH(QString, ore);
    QFETCH(QString, minuti);
    QFETCH(QString, messaggio);
    QFETCH(int, icona);

    frmStart* f = Apri();
    QPointer<frmStart> guardia(f);
    // Loading with an empty name leaves the topic list empty, which is the "elenco vuoto" row's
    // case.
    if (senzaArgomenti)
        f->CaricaArgomenti(QString());
    f->cbOrdine->setCurrentIndex(ordine);
    if (!senzaArgomenti)
        f->lstArgomenti->setCurrentRow(riga);
    QTest::mouseClick(f->ckAbilitaTempo, Qt::LeftButton);
    f->txtOre->setText(ore);
    f->txtMin->setText(minuti);
    // Sentinels: a refused start must leave the stored hours and minutes exactly as they were.
    TestSettings.Ore = 7;
    TestSettings.Minuti = 8;

    QTest::mouseClick(f->cmdInizia, Qt::LeftButton);

    const auto messaggi = ui::test::Messaggi();
    QCOMPARE(messaggi.size(), 1);
    QCOMPARE(messaggi[0].testo, messaggio);
    QCOMPARE(messaggi[0].titolo, QStringLiteral("Attenzione!"));
    QCOMPARE(int(messaggi[0].icona), icona);
    QCOMPARE(messaggi[0].pulsanti, ui::Pulsanti::OK);
    // Nothing was drawn and the window stays as it was.
    QVERIFY(!QuesitiTest);
    QCOMPARE(TestSettings.Ore, 7);
    QCOMPARE(TestSettings.Minuti, 8);
    // No restart is on its way: the window stays.
    QVERIFY(!guardia.isNull() && guardia->isVisible());
    // An active restart timer would mean the window was about to be replaced, which a refusal must
    // not do.
    QVERIFY(!guardia->timRestarter->isActive());
    QCOMPARE(FinestreSetup().size(), 1);
    QCOMPARE(f->cbOrdine->currentIndex(), ordine);
    // No log means the refusal came before the draw, since the draw writes its settings line
    // first.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("qrv27.log"))));
}

void TestFrmStart::tastoSulPulsanteAttivo_data() {
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("preme");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    // Escape presses no button, so no message appears and the count stays 0.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
}

// Enter on the focused start button starts, as Space and a click do: the official order with a
// topic first asks whether to go on.
void TestFrmStart::tastoSulPulsanteAttivo() {
    QFETCH(int, tasto);
    QFETCH(bool, preme);
    frmStart* f = Apri();
    // Order 3 on topic row 1 always asks the yes/no question. The queued No stops the start, so
    // one message proves the key pressed the button.
    f->cbOrdine->setCurrentIndex(3);
    f->lstArgomenti->setCurrentRow(1);
    // The window is made active first so that setFocus under the offscreen platform actually gives
    // the button focus.
    QApplication::setActiveWindow(f);
    f->cmdInizia->setFocus();
    QVERIFY(f->cmdInizia->hasFocus());
    ui::test::AccodaRisposta(ui::Risposta::No);
    QTest::keyClick(f->cmdInizia, Qt::Key(tasto));
    // Space presses on release: the message comes once the key is up.
    QCOMPARE(TestiMessaggi().size(), preme ? 1 : 0);
    QVERIFY(!QuesitiTest);
}

// The focused button wears a mark that is seen at once: on every side a ring at least two pixels
// wide whose pixels change by 3:1 or more from the unfocused button.
void TestFrmStart::segnoDelFuoco() {
    frmStart* f = Apri();
    QApplication::setActiveWindow(f);
    f->cmdEsci->setFocus();
    // The unfocused image is taken while focus sits on the exit button, so the two grabs differ
    // only by the focus mark.
    const QImage senza = f->cmdInizia->grab().toImage();
    f->cmdInizia->setFocus();
    QVERIFY(f->cmdInizia->hasFocus());
    const QImage con = f->cmdInizia->grab().toImage();
    QCOMPARE(con.size(), senza.size());
    // Sides are sampled at mid-height on the left and right and at a quarter of the width on the
    // top and bottom, walking inwards from each edge.
    const int w = con.width(), h = con.height();
    // From each edge inwards, at the middle of the side: the first four pixels.
    const struct {
        const char* lato;
        QPoint inizio, passo;
    } lati[] = {{"left", {0, h / 2}, {1, 0}},
                {"right", {w - 1, h / 2}, {-1, 0}},
                {"top", {w / 4, 0}, {0, 1}},
                {"bottom", {w / 4, h - 1}, {0, -1}}};
    for (const auto& l : lati) {
        int cambiati = 0;
        for (int i = 0; i < 4; ++i) {
            const QPoint p = l.inizio + l.passo * i;
            cambiati += prova::Contrasto(con.pixelColor(p), senza.pixelColor(p)) >= 3 ? 1 : 0;
        }
        // At least two of the four pixels from each edge must change by a ratio of 3 or more, as
        // returned by prova::Contrasto.
        QVERIFY2(cambiati >= 2, l.lato);
    }
}

// A screen reader finds every control of the setup window by name and learns what it does.
void TestFrmStart::accessibile() {
    frmStart* f = Apri();
    // Showing the time fields brings them into the walk; hidden controls would otherwise not be
    // checked.
    f->ckAbilitaTempo->click(); // the time fields show
    int visitati = 0;
    const QStringList mancanti = prova::ControlliSenzaNome(f, &visitati);
    QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QLatin1Char('\n'))));
    // At least 12 controls must be visited, so an empty walk cannot pass.
    QVERIFY2(visitati >= 12, qPrintable(QString::number(visitati)));
}

// Every text of the setup window, and the marks of its ticked boxes and chosen options, read.
void TestFrmStart::contrasto() {
    frmStart* f = Apri();
    // The box is ticked so that its tick mark is among the marks measured.
    f->ckRecordBad->setChecked(true);
    int misurati = 0;
    const QStringList deboli = prova::ContrastiInsufficienti(f, {}, &misurati);
    QVERIFY2(deboli.isEmpty(), qPrintable(deboli.join(QLatin1Char('\n'))));
    // At least 10 measurements guard against a pass with nothing read.
    QVERIFY2(misurati >= 10, qPrintable(QString::number(misurati)));
}

void TestFrmStart::gazzettaChiedePrima() {
    frmStart* f = Apri();
    f->cbOrdine->setCurrentIndex(3);
    f->lstArgomenti->setCurrentRow(1);
    // The queued No answers the reduced-randomness question, which stops the start before any
    // draw.
    ui::test::AccodaRisposta(ui::Risposta::No);
    QTest::mouseClick(f->cmdInizia, Qt::LeftButton);

    const auto messaggi = ui::test::Messaggi();
    QCOMPARE(messaggi.size(), 1);
    QCOMPARE(messaggi[0].testo,
             QStringLiteral("Per via delle impostazioni selezionate, il livello di casualità del "
                            "test sarà ridotto.\n\nSi vuole iniziare il test con queste "
                            "impostazioni?"));
    QCOMPARE(messaggi[0].titolo, QStringLiteral("Attenzione!"));
    QCOMPARE(messaggi[0].icona, ui::Icona::Esclamazione);
    QCOMPARE(messaggi[0].pulsanti, ui::Pulsanti::SiNo);
    QVERIFY(!QuesitiTest);
    // Still 0 after the No: the topic is only copied into TestSettings when the start goes ahead.
    QCOMPARE(TestSettings.Argomento, 0);
    QVERIFY(!f->timRestarter->isActive()); // no restart on its way
    QCOMPARE(FinestreSetup(), QList<frmStart*>{f});
    QCOMPARE(f->cbOrdine->currentIndex(), 3);
    QCOMPARE(f->lstArgomenti->currentRow(), 1);
}

void TestFrmStart::tempo_data() {
    QTest::addColumn<bool>("abilitato");
    QTest::addColumn<QString>("ore");
    QTest::addColumn<QString>("minuti");
    QTest::addColumn<int>("oreAttese");
    QTest::addColumn<int>("minutiAttesi");

    // Minutes over 59 carry into hours: 130 minutes is 2 h 10 min, so 1 h + 130 min gives 3 h 10
    // min.
    QTest::newRow("1 h 130 min") << true << "1"
                                 << "130" << 3 << 10;
    QTest::newRow("campi vuoti") << true << ""
                                 << "" << 0 << 0;
    QTest::newRow("spazi attorno") << true << " 2 "
                                   << " 15 " << 2 << 15;
    // Empty hours count as 0, and 60 minutes become 1 h 0 min.
    QTest::newRow("solo minuti, 60") << true << ""
                                     << "60" << 1 << 0;
    // Halves round to the even number: 2.5 gives 2, 0.5 gives 0, 3.5 gives 4 and 10.5 gives 10.
    QTest::newRow("mezze al pari") << true << "2.5"
                                   << "0.5" << 2 << 0;
    QTest::newRow("mezze al pari, dispari") << true << "3.5"
                                            << "10.5" << 4 << 10;
    QTest::newRow("frazioni arrotondate") << true << "0.6"
                                          << "20.4" << 1 << 20;
    // Negative hours are kept as read, not refused.
    QTest::newRow("negativi") << true << "-1"
                              << "30" << -1 << 30;
    // With the limit off, the fields are not read at all: unreadable text gives no message, and
    // both values end at 0.
    QTest::newRow("non abilitato") << false << "x"
                                   << "abc" << 0 << 0;
    QTest::newRow("non abilitato con valori") << false << "2"
                                              << "10" << 0 << 0;
}

void TestFrmStart::tempo() {
    QFETCH(bool, abilitato);
    QFETCH(QString, ore);
    QFETCH(QString, minuti);
    QFETCH(int, oreAttese);
    QFETCH(int, minutiAttesi);

    frmStart* f = Apri();
    if (abilitato)
        QTest::mouseClick(f->ckAbilitaTempo, Qt::LeftButton);
    f->txtOre->setText(ore);
    f->txtMin->setText(minuti);
    // Sentinels: 99 must be replaced by what the start reads, even on a draw that then finds
    // nothing.
    TestSettings.Ore = 99;
    TestSettings.Minuti = 99;
    AvviaSuArgomentoVuoto(f, false);

    QCOMPARE(TestSettings.Ore, oreAttese);
    QCOMPARE(TestSettings.Minuti, minutiAttesi);
    // The only message is the empty draw's, so the time fields caused no refusal.
    QCOMPARE(TestiMessaggi(), QStringList{QStringLiteral("Nessun quesito trovato per i filtri impostati!")});
    QCOMPARE(ui::test::Messaggi()[0].icona, ui::Icona::Esclamazione);
    // The draw logged its settings line first.
    QFile log(m_dir.filePath(QStringLiteral("qrv27.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray righe = log.readAll();
    QVERIFY2(righe.startsWith("DOM:"), righe.constData());
    // The log line carries the hours and minutes read. For "1 h 130 min" it must contain "|3|10|1"
    // after the fixed fields.
    QVERIFY2(righe.contains(QByteArray("|qrv27.bin|0|0|False|True|") + QByteArray::number(oreAttese) + "|" +
                            QByteArray::number(minutiAttesi) + "|1"),
             righe.constData());
}

void TestFrmStart::stampaIgnoraTempo() {
    frmStart* f = Apri();
    QTest::mouseClick(f->ckAbilitaTempo, Qt::LeftButton);
    // Both fields are unreadable, but printing must not refuse them, because the print path does
    // not read them.
    f->txtOre->setText(QStringLiteral("x"));
    f->txtMin->setText(QStringLiteral("abc"));
    TestSettings.Ore = 4;
    TestSettings.Minuti = 5;
    AvviaSuArgomentoVuoto(f, true);
    // The sentinels 4 and 5 survive, showing that printing stores no time.
    QCOMPARE(TestSettings.Ore, 4);
    QCOMPARE(TestSettings.Minuti, 5);
    QCOMPARE(TestiMessaggi(), QStringList{QStringLiteral("Nessun quesito trovato per i filtri impostati!")});
    // The draw was empty, so no print is left pending for the restarted window.
    QVERIFY(!StampaPendente);
}

void TestFrmStart::simulazione() {
    frmStart* f = Apri();
    f->cbOrdine->setCurrentIndex(5);
    // The sets as the draw saw them (the restarted window empties them again).
    static QList<cSetEsame> visti;
    visti.clear();
    ui::test::SuMessaggio([](const ui::test::MessaggioMostrato&) { visti = ElencoSetEsame; });
    AvviaSuArgomentoVuoto(f, false);
    ui::test::SuMessaggio(nullptr);
    // 40 questions of the common topic and 20 of the chosen one.
    QCOMPARE(visti.size(), 2);
    QCOMPARE(visti[0].IDArgomento, ModEdizione::IdArgomentoComune);
    QCOMPARE(visti[0].NumeroDomande, 40);
    // Row kRigaVuota holds topic 2, whose id equals the row number, so the same constant names
    // both.
    QCOMPARE(visti[1].IDArgomento, kRigaVuota);
    QCOMPARE(visti[1].NumeroDomande, 20);
    QVERIFY(ElencoSetEsame.isEmpty());
    QCOMPARE(TestSettings.Ordine, 5);
    // 40 + 20 = 60, the count forced by order 5 in simulazioneBloccaNumero.
    QCOMPARE(TestSettings.Numero, 60);
    QCOMPARE(TestSettings.Argomento, kRigaVuota);
    QCOMPARE(DescrizioneArgomento, QStringLiteral("Argomento %1").arg(kRigaVuota));
}

void TestFrmStart::numeroIniziale_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("minuscole");
    QTest::addColumn<int>("idAtteso");
    QTest::addColumn<int>("numeroAtteso");

    // Unreadable or empty start numbers fall back to 1, and "Tutti" is stored as Numero 0.
    QTest::newRow("abc") << "abc"
                         << "Tutti" << false << 1 << 0;
    QTest::newRow("vuoto") << ""
                           << "30" << true << 1 << 30;
    QTest::newRow("con spazi") << " 12 "
                               << "500" << false << 12 << 500;
    QTest::newRow("dieci") << "1"
                           << "10" << false << 1 << 10;
    QTest::newRow("venti") << "1"
                           << "20" << false << 1 << 20;
}

void TestFrmStart::numeroIniziale() {
    QFETCH(QString, testo);
    QFETCH(QString, numero);
    QFETCH(bool, minuscole);
    QFETCH(int, idAtteso);
    QFETCH(int, numeroAtteso);

    frmStart* f = Apri();
    f->cbOrdine->setCurrentIndex(3);
    f->txtNumeroIniziale->setText(testo);
    f->cbNumero->setCurrentIndex(f->cbNumero->findText(numero));
    f->ckLowerCase->setChecked(minuscole);
    // The queued Yes lets the start go on past the reduced-randomness question that order 3 always
    // asks.
    ui::test::AccodaRisposta(ui::Risposta::Si);
    AvviaSuArgomentoVuoto(f, false);
    QCOMPARE(TestSettings.IDIniziale, idAtteso);
    QCOMPARE(TestSettings.Numero, numeroAtteso);
    QCOMPARE(TestSettings.Ordine, 3);
    QCOMPARE(TestSettings.Argomento, kRigaVuota);
    QCOMPARE(TestSettings.LowerCase, minuscole);
    QCOMPARE(cQuesito::LowerCaseRendering(), minuscole);
    // A fresh start: no resume position and no right answers carried over.
    QCOMPARE(PosizioneIniziale, -1);
    QCOMPARE(EsatteIniziali, 0);
}

void TestFrmStart::argomentoOltreLaBanca() {
    frmStart* f = Apri();
    // The window's row table is changed directly, so row 1 names topic 40, which the bank does not
    // have; the draw itself then has to report the error.
    f->IdArgomentoRiga[1] = 40; // a row naming a topic the bank does not have
    f->lstArgomenti->setCurrentRow(1);
    QTest::mouseClick(f->cmdInizia, Qt::LeftButton);

    const auto messaggi = ui::test::Messaggi();
    QCOMPARE(messaggi.size(), 1);
    QVERIFY2(messaggi[0].testo.startsWith(QStringLiteral("Errore inaspettato nell'estrazione dei quesiti: ")),
             qPrintable(messaggi[0].testo));
    QVERIFY(messaggi[0].testo.endsWith(QLatin1Char('.')));
    QCOMPARE(messaggi[0].titolo, QStringLiteral("Pelmora"));
    QCOMPARE(messaggi[0].icona, ui::Icona::Critico);
    // Unlike an empty draw, a draw error keeps the same window and schedules no restart.
    QVERIFY(!f->timRestarter->isActive()); // no restart on its way
    QCOMPARE(FinestreSetup(), QList<frmStart*>{f});
    QVERIFY(FinestreTest().isEmpty());
}

void TestFrmStart::nuovoTestApreFinestraTest() {
    frmStart* f = Apri();
    QPointer<frmStart> vecchia(f);
    f->lstArgomenti->setCurrentRow(1); // topic 1: three questions
    // Order 1 on topic 1 with count "Tutti" draws all three questions and asks nothing first, so
    // no message is expected.
    f->cbOrdine->setCurrentIndex(1);
    QTest::mouseClick(f->cmdInizia, Qt::LeftButton);

    QVERIFY2(ui::test::Messaggi().isEmpty(), qPrintable(TestiMessaggi().join(" / ")));
    QVERIFY(QuesitiTest);
    QCOMPARE(QuesitiTest->Count(), kDomandeArgomento1);
    QCOMPARE(DescrizioneArgomento, QStringLiteral("Argomento 1"));
    QTRY_VERIFY(vecchia.isNull() || !vecchia->isVisible());
    QCOMPARE(FinestreTest().size(), 1);
    QVERIFY(FinestreSetup().isEmpty());
    // Closing the window stored the choices.
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("Argomento"), QString()), QStringLiteral("1"));
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("Ordine"), QString()), QStringLiteral("1"));
}

void TestFrmStart::stampa_data() {
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<bool>("avviata");

    // Row 6 is topic 6 with exactly 1000 questions, and row 5 is topic 5 with 1001.
    QTest::newRow("1000 quesiti") << 6 << QString() << true;
    QTest::newRow("1001 quesiti") << 5 << "E' possibile stampare solo fino a 1000 quesiti per volta."
                                  << false;
}

void TestFrmStart::stampa() {
    QFETCH(int, riga);
    QFETCH(QString, messaggio);
    QFETCH(bool, avviata);

    frmStart* f = Apri();
    QPointer<frmStart> vecchia(f);
    // The hand-off path must fall under the runtime folder set in initTestCase. The file is
    // removed first, so its existence afterwards proves this print wrote it.
    const QString consegna = f->NomeFileStampa();
    QVERIFY2(consegna.startsWith(m_runtime.path()), qPrintable(consegna));
    QFile::remove(consegna);
    f->lstArgomenti->setCurrentRow(riga);
    QTest::mouseClick(f->cmdStampa, Qt::LeftButton);

    QCOMPARE(TestiMessaggi(), messaggio.isEmpty() ? QStringList() : QStringList{messaggio});
    // A refused print writes no hand-off file, yet the window still restarts below.
    QCOMPARE(QFile::exists(consegna), avviata);
    // The window restarts; the fresh one starts the printer about 100 ms after its load.
    QTRY_VERIFY(vecchia.isNull() || !vecchia->isVisible());
    QTRY_COMPARE(FinestreSetup().size(), 1);
    // The fresh window's one-shot start has run: its timer is stopped and nothing is pending, so
    // the printer cannot start a second time.
    QTRY_VERIFY(!FinestreSetup().first()->timLanciaStampa->isActive());
    QCOMPARE(ui::test::Processi().size(), avviata ? 1 : 0);
    QVERIFY(!StampaPendente);
    if (avviata) {
        const auto p = ui::test::Processi().first();
        // The recorded process must name the print program and pass the hand-off path among its
        // arguments.
        QVERIFY2(p.programma.contains(QStringLiteral("TessaroQRV27")), qPrintable(p.programma));
        QVERIFY2(p.argomenti.join(' ').contains(consegna), qPrintable(p.argomenti.join(' ')));
        QFile f(consegna);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The hand-off file's first line must carry the save-file header.
        QVERIFY(f.readLine().startsWith("pelmora QRV27 SaveFile"));
    }
    QVERIFY(FinestreTest().isEmpty());
}

void TestFrmStart::statisticheSenzaArgomenti() {
    frmStart* f = Apri();
    // With the list empty, the statistics button must show no message, leave
    // TestSettings.Argomento at the 7 set here, and keep the same window.
    f->CaricaArgomenti(QString());
    TestSettings.Argomento = 7;
    QTest::mouseClick(f->cmdStatistiche, Qt::LeftButton);
    QVERIFY2(ui::test::Messaggi().isEmpty(), qPrintable(TestiMessaggi().join(" / ")));
    QCOMPARE(TestSettings.Argomento, 7);
    QCOMPARE(FinestreSetup(), QList<frmStart*>{f});
}

// The statistics window's search starts a test of the questions found, with the setup window's
// options, in place of the setup window.
void TestFrmStart::testDeiTrovati() {
    cDocumento doc;
    for (int t = 1; t <= ModEdizione::NumeroArgomenti; ++t)
        doc.Argomenti().Add(QStringLiteral("Argomento %1").arg(t));
    doc.SetNumRisposte(4);
    const QList<QByteArray> testi{"Il cuore", "Perch\xe9 il cuore batte?", "Il polmone",
                                  "Il RENE, perche filtra", "Il fegato"};
    // Codes and IDGazzetta both run 1..5, all in topic 1, with answer 1 always correct.
    for (int k = 1; k <= int(testi.size()); ++k) {
        cQuesitoPtr q = doc.Quesiti().Add(k);
        q->IDGazzetta = k;
        q->Difficolta = 1;
        q->RispostaCorretta = 1;
        q->Argomento = doc.Argomenti().Item(1);
        // Texts are stored encoded, as the bank holds them; the search must match them after
        // decoding.
        q->Descrizione = ModEncoding::EncodeBytes(testi[k - 1]);
        for (int r = 1; r <= 4; ++r)
            q->SetRisposta(r, ModEncoding::EncodeBytes("Risposta " + QByteArray::number(r)));
    }
    // A program folder of its own, so that the other cases keep their bank.
    QTemporaryDir cartella;
    // The bank is written into its own folder, so m_dir's bank stays as the other cases expect.
    QVERIFY(doc.SaveToFile(cartella.filePath(QStringLiteral("qrv27.bin"))));
    platform::SetProgramFolder(cartella.path());
    // The destructor puts m_dir back as program folder even if a QVERIFY returns early. It is
    // declared after cartella, so it runs before that folder is removed.
    struct Ripristina {
        QString cartella;
        ~Ripristina() { platform::SetProgramFolder(cartella); }
    } ripristina{m_dir.path()};
    frmStart* f = Apri();
    QPointer<frmStart> guardia(f);
    // With don't-mix ticked, the drawn questions must keep answer 1 as correct.
    f->ckDontMixAnswers->setChecked(true);
    // The row is found through IdArgomentoRiga rather than assumed, so any layout of the list
    // works.
    for (int r = 0; r < f->lstArgomenti->count(); ++r)
        if (f->IdArgomentoRiga[size_t(r)] == 1)
            f->lstArgomenti->setCurrentRow(r);
    QList<qint32> trovati;
    // Runs on the statistics dialog once it is shown modally. It waits for loading, searches
    // "perche", keeps what was found and asks for a test of it.
    prova::ChiudiModale<frmStatistiche> statistiche([&](frmStatistiche* s) {
        QTRY_VERIFY(!s->DaCaricare);
        s->txtCerca->setText(QStringLiteral("perche"));
        s->Cerca();
        trovati = s->Trovati();
        s->cmdTestTrovati->click();
    });
    QTest::mouseClick(f->cmdStatistiche, Qt::LeftButton);
    QCOMPARE(statistiche.Chiuse(), 1);
    // Only codes 2 and 4 match: code 2's text differs from the search word in letter case and in
    // its last byte, and code 4's contains it as written.
    QCOMPARE(trovati, (QList<qint32>{2, 4}));
    QVERIFY2(ui::test::Messaggi().isEmpty(), qPrintable(TestiMessaggi().join(" / ")));
    QTRY_COMPARE(FinestreTest().size(), 1);
    QVERIFY(QuesitiTest);
    QList<qint32> codici;
    for (const cQuesitoPtr& q : *QuesitiTest) {
        codici << q->Codice;
        QCOMPARE(q->RispostaData, 0);
        QCOMPARE(q->RispostaCorretta, 1); // answers kept in place, as the setup window asked
    }
    // Sorted before comparing, because the draw's order is not fixed.
    std::sort(codici.begin(), codici.end());
    QCOMPARE(codici, (QList<qint32>{2, 4}));
    // Order 0 and no time limit: the test of the found questions takes only the mixing choice from
    // the setup window.
    QCOMPARE(TestSettings.Ordine, 0);
    QCOMPARE(TestSettings.Ore * 60 + TestSettings.Minuti, 0);
    QTRY_VERIFY(guardia.isNull() || !guardia->isVisible());
    QVERIFY2(ui::test::Messaggi().isEmpty(), qPrintable(TestiMessaggi().join(" / ")));
}

void TestFrmStart::bancaDiAltraEdizione() {
    QTemporaryDir altra;
    // Five topics and no questions: a topic count that does not match the edition.
    QVERIFY(ScriviBanca(altra.filePath(QStringLiteral("qrv27.bin")), 5, false));
    platform::SetProgramFolder(altra.path());
    // Opened without Apri's wait, because this window ends the program instead of completing its
    // first showing.
    frmStart* f = frmStart::MostraNuova();
    QPointer<frmStart> guardia(f);
    QTRY_COMPARE(g_terminazioni, 1);
    QTRY_VERIFY(guardia.isNull() || !guardia->isVisible());
    QVERIFY(ui::test::Messaggi().isEmpty());
    // The program ends at once: nothing is stored on the way out.
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("Argomento"), QStringLiteral("<mancante>")),
             QStringLiteral("<mancante>"));
    // Restored so the next case finds the fixture bank; init does the same if a check here fails
    // first.
    platform::SetProgramFolder(m_dir.path());
}

void TestFrmStart::esciSalva() {
    frmStart* f = Apri();
    QPointer<frmStart> guardia(f);
    f->cbOrdine->setCurrentIndex(4);
    // Exit stores the choices, unlike ChiudiSenzaSalvare, so "4" is expected in the store.
    QTest::mouseClick(f->cmdEsci, Qt::LeftButton);
    QTRY_VERIFY(guardia.isNull() || !guardia->isVisible());
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("Ordine"), QString()), QStringLiteral("4"));
    QVERIFY(FinestreSetup().isEmpty());
}

// The scheduled review is in the order list under its own number, which the settings keep.
void TestFrmStart::ripassoNellElenco() {
    frmStart* f = Apri();
    // The row is looked up by its text, so the test holds wherever the entry sits in the list.
    const int riga = f->cbOrdine->findText(QStringLiteral("RIPASSO PROGRAMMATO"), Qt::MatchExactly);
    QVERIFY(riga >= 0);
    QCOMPARE(f->cbOrdine->itemData(riga).toInt(), OrdineRipassoProgrammato);
    f->cbOrdine->setCurrentIndex(riga);
    // Closing stores the item's number rather than its row. The reopened window must map that
    // number back to the same entry, and OrdineScelto must return it.
    f->close();
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("Ordine"), QString()), QStringLiteral("7"));
    frmStart* g = Apri();
    QCOMPARE(g->cbOrdine->currentText(), QStringLiteral("RIPASSO PROGRAMMATO"));
    QCOMPARE(g->OrdineScelto(), OrdineRipassoProgrammato);
}

void TestFrmStart::ripassoConteggi() {
    // Cleared first so that only the two sessions written here count, and cleared again at the end
    // for the next case.
    CancellaStorico();
    // Topic 1 holds codes 1..3: 1 answered right ten days ago (due), 2 answered today (not due).
    Rispondi(QDateTime::currentDateTime().addDays(-10), {1}, true);
    Rispondi(QDateTime::currentDateTime(), {2}, true);
    frmStart* f = Apri();
    // The window counts the review figures after its first showing, so the label is read only once
    // RipassoContato is set.
    QTRY_VERIFY(f->RipassoContato);
    f->lstArgomenti->setCurrentRow(1);
    // Code 1 is due and code 2 is not; code 3 was never answered and counts as new.
    QCOMPARE(f->lbRipasso->text(), QStringLiteral("Da ripassare oggi: 1, nuovi: 1"));
    // The label follows the topic chosen, and stays within the window.
    f->lstArgomenti->setCurrentRow(19);
    // Topic 20 has no history at all, so both of its questions count as new.
    QCOMPARE(f->lbRipasso->text(),
             QStringLiteral("Da ripassare oggi: 0, nuovi: %1").arg(kDomandeArgomento20));
    QVERIFY(f->rect().contains(f->lbRipasso->geometry()));
    CancellaStorico();
}

void TestFrmStart::ripassoNienteDaFare() {
    CancellaStorico();
    // Topic 20 (row 19) holds two questions, both answered right just now.
    const int primo = kDomandeArgomento1 + kDomandeArgomento5 + kDomandeArgomento6 + 1;
    Rispondi(QDateTime::currentDateTime(), {primo, primo + 1}, true);
    frmStart* f = Apri();
    // The order is found by its data, not its row, so the scheduled review is chosen wherever it
    // sits.
    f->cbOrdine->setCurrentIndex(f->cbOrdine->findData(OrdineRipassoProgrammato));
    QPointer<frmStart> vecchia(f);
    f->lstArgomenti->setCurrentRow(19);
    QTest::mouseClick(f->cmdInizia, Qt::LeftButton);
    QTRY_VERIFY(vecchia.isNull() || !vecchia->isVisible());
    QTRY_COMPARE(FinestreSetup().size(), 1);
    QVERIFY(FinestreTest().isEmpty());
    // Nothing is due, and the message names the day three days after today, counted in days
    // through giorni::Giorno and formatted as dd/MM/yyyy.
    const QDate prossimo = QDate::fromJulianDay(giorni::Giorno(QDateTime::currentDateTime()) + 3);
    QCOMPARE(TestiMessaggi(),
             QStringList{QStringLiteral("Nessun quesito da ripassare. Il prossimo ripasso: %1.")
                             .arg(prossimo.toString(QStringLiteral("dd/MM/yyyy")))});
    CancellaStorico();
}

void TestFrmStart::impostazioniRitenzione() {
    platform::Settings::Scrivi(QStringLiteral("RitenzioneDesiderata"), QStringLiteral("0.85"));
    frmImpostazioni dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Impostazioni"));
    QCOMPARE(dlg.txtRitenzione->value(), 0.85);
    QCOMPARE(dlg.txtRitenzione->minimum(), 0.70);
    QCOMPARE(dlg.txtRitenzione->maximum(), 0.97);
    // A spin box keeps values within its range, so 0.99 becomes 0.97, the top of the range.
    dlg.txtRitenzione->setValue(0.99); // held at the top of the range
    // Saving writes the held value, which ritenzione::Leggi and the raw store must both return.
    dlg.Salva();
    QCOMPARE(ritenzione::Leggi(), 0.97);
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("RitenzioneDesiderata"), QString()),
             QStringLiteral("0.97"));
    frmStart* f = Apri();
    // The setup window must show its settings button within its bounds.
    QVERIFY(f->cmdImpostazioni->isVisible());
    QVERIFY(f->rect().contains(f->cmdImpostazioni->geometry()));
}

void TestFrmStart::mainSenzaBanca() {
    QTemporaryDir vuota;
    // An empty folder holds no bank, so Main must fail with exactly one critical message.
    platform::SetProgramFolder(vuota.path());
    QVERIFY(!Main());
    const auto messaggi = ui::test::Messaggi();
    QCOMPARE(messaggi.size(), 1);
    QCOMPARE(messaggi[0].testo, QStringLiteral("Errore in lettura del file di dati. Effettuare "
                                               "nuovamente l'installazione."));
    QCOMPARE(messaggi[0].titolo, QStringLiteral("Attenzione!"));
    QCOMPARE(messaggi[0].icona, ui::Icona::Critico);
    QCOMPARE(messaggi[0].pulsanti, ui::Pulsanti::OK);
    // Windows are made at once, never later: none was.
    QVERIFY(FinestreSetup().isEmpty());
    QVERIFY(FinestreTest().isEmpty());
    // Restored so that later cases find the fixture bank again.
    platform::SetProgramFolder(m_dir.path());
}

void TestFrmStart::mainConBanca() {
    // Cleared first, so a non-empty name afterwards proves Main set it.
    NomeFileBancaEdizione.clear();
    QVERIFY(Main());
    QCOMPARE(NomeFileBancaEdizione, QStringLiteral("qrv27.bin"));
    const auto finestre = FinestreSetup();
    QCOMPARE(finestre.size(), 1);
    // Main returns before the first showing has run, so the list is checked only after
    // PrimaVisualizzazione clears.
    QTRY_VERIFY(!finestre[0]->PrimaVisualizzazione);
    QCOMPARE(finestre[0]->lstArgomenti->count(), ModEdizione::NumeroArgomenti);
    QVERIFY(ui::test::Messaggi().isEmpty());
}

// QTEST_MAIN builds the application object and runs every slot. The moc include is needed because
// TestFrmStart is declared with Q_OBJECT in this source.
QTEST_MAIN(TestFrmStart)
#include "tst_frmstart.moc"
