// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window, the feedback box and the wait pointer, driven under the offscreen
// platform.
#include "TestiInteri.h"
#include "platform/core/cErrore.h"
#include "platform/ui/Geometria.h"
#include "trainer/runner/cMousePointer.h"
#include "trainer/runner/frmMessage.h"
#include "trainer/runner/frmModal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {

// A process that records what the progress window looked like while it ran.
class ProcessoProva : public IModalProcess {
public:
    // Inputs each test sets before EseguiProcessoModale: whether the process may be aborted, the
    // caption and text it reports (empty means the window should show its defaults), an action run
    // at the very end of Execute, and whether Abort throws.
    bool annullabile = false;
    QString caption;
    QString testo;
    std::function<void()> azione;
    bool abortLancia = false;

    // Filled in by Execute and Abort. The counters show how often each ran. The seen fields keep
    // their defaults when Execute finds no window: empty texts, an empty size, and buttons not
    // visible.
    int esecuzioni = 0;
    int annullamenti = 0;
    QString captionVista;
    QString testoVisto;
    bool annullaVisibile = false;
    bool annullaAbilitato = false;
    qint16 puntatoreDurante = -1;
    QSize dimensione;
    prova::EsitoTesti testi;

    bool AbortAllowed() const override { return annullabile; }
    QString WindowCaption() const override { return caption; }
    QString WindowText() const override { return testo; }
    void Execute() override {
        ++esecuzioni;
        // The progress window is the active modal widget. Failing that, it is the last visible
        // frmModal among the top-level widgets, so a window that is shown but not yet active is
        // still found.
        auto* dlg = qobject_cast<frmModal*>(QApplication::activeModalWidget());
        if (!dlg) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<frmModal*>(w); m && m->isVisible())
                    dlg = m;
        }
        if (dlg) {
            captionVista = dlg->windowTitle();
            testoVisto = dlg->lbText->text();
            annullaVisibile = dlg->cmdAnnulla->isVisible();
            annullaAbilitato = dlg->cmdAnnulla->isEnabled();
            dimensione = dlg->size();
            // The result is read by progresso through its tagliati and controllati lists: no text
            // cut off, and one or two texts checked.
            testi = prova::VerificaTestiInteri(dlg);
            // Becoming active again (e.g. after a box of the operation) must not run it twice.
            QEvent attiva(QEvent::WindowActivate);
            // Sending an activation while Execute is already running, then showing and processing
            // events, gives any second run the chance to happen here, where esecuzioni would count
            // it as 2.
            QApplication::sendEvent(dlg, &attiva);
            dlg->show();
            QApplication::processEvents();
            // The click happens while Execute still runs, so an abortable process reaches Abort
            // from inside its own work. That is why progresso expects annullamenti to be 1 only in
            // that case.
            if (annullabile)
                QTest::mouseClick(dlg->cmdAnnulla, Qt::LeftButton);
        }
        // Read while the window is up. progresso expects 11 for a process that cannot be aborted
        // and 0 for one that can.
        puntatoreDurante = cMousePointer::PuntatoreSchermo();
        // The action runs last, so when it throws, every seen field has already been recorded.
        if (azione)
            azione();
    }
    // Each call is counted before any throw. With abortLancia the cErrore leaves Abort, and
    // annullaCheFallisceIgnorato expects EseguiProcessoModale to absorb it.
    void Abort() override {
        ++annullamenti;
        if (abortLancia)
            throw cErrore(Err::InvalidProcedureCall);
    }
};

// Pops the whole override-cursor stack, one restore per pushed cursor. Afterwards overrideCursor()
// is null, and a test that failed midway cannot leave its cursor to the next one.
void AzzeraPuntatore() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

class TestFinestreModali : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { AzzeraPuntatore(); }
    void cleanup() { AzzeraPuntatore(); }

    void progresso_data();
    void progresso();
    void progressoErroreArrivaAlChiamante();
    void annullaCheFallisceIgnorato();

    void esito_data();
    void esito();
    void esitoSiChiude_data();
    void esitoSiChiude();
    void esitoPosizione();

    void puntatore();
    void puntatoreDoppiaScrittura();
    void puntatoreSenzaScrittura();
};

void TestFinestreModali::progresso_data() {
    QTest::addColumn<bool>("annullabile");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("captionAttesa");
    QTest::addColumn<QString>("testoAtteso");
    QTest::addColumn<qint16>("puntatoreAtteso");

    // A null caption and text must come out as the two default strings. The pointer expected
    // during the run is 11, the same value SetWait gives in puntatore.
    QTest::newRow("predefiniti, senza annulla") << false << QString() << QString() << "Attendere prego."
                                                << "Elaborazione in corso..." << qint16(11);
    QTest::newRow("testi del processo") << false << "Statistiche"
                                        << "Analisi in corso..."
                                        << "Statistiche"
                                        << "Analisi in corso..." << qint16(11);
    QTest::newRow("annullabile: niente clessidra") << true << QString() << "Estrazione quesiti in corso..."
                                                   << "Attendere prego."
                                                   << "Estrazione quesiti in corso..." << qint16(0);
}

void TestFinestreModali::progresso() {
    QFETCH(bool, annullabile);
    QFETCH(QString, caption);
    QFETCH(QString, testo);
    QFETCH(QString, captionAttesa);
    QFETCH(QString, testoAtteso);
    QFETCH(qint16, puntatoreAtteso);

    ProcessoProva p;
    p.annullabile = annullabile;
    p.caption = caption;
    p.testo = testo;
    // The call returns only after the window has closed, so every check below reads what Execute
    // and Abort recorded during the run.
    EseguiProcessoModale(p);

    QCOMPARE(p.esecuzioni, 1);
    QCOMPARE(p.captionVista, captionAttesa);
    QCOMPARE(p.testoVisto, testoAtteso);
    QCOMPARE(p.annullaVisibile, annullabile);
    QCOMPARE(p.annullaAbilitato, annullabile);
    // One click on Annulla makes exactly one Abort. No Abort happens when the button is hidden.
    QCOMPARE(p.annullamenti, annullabile ? 1 : 0);
    QCOMPARE(p.puntatoreDurante, puntatoreAtteso);
    // 7110 x 450 twips, and the line (and "Annulla" when shown) whole.
    QCOMPARE(p.dimensione, QSize(platform::geo::TwipsToPxX(7110), platform::geo::TwipsToPxY(450)));
    QVERIFY2(p.testi.tagliati.isEmpty(), qPrintable(p.testi.tagliati.join(QLatin1Char('\n'))));
    QCOMPARE(p.testi.controllati, annullabile ? 2 : 1);
    // The pointer is back once the window has gone, and no progress window is left open.
    QCOMPARE(cMousePointer::PuntatoreSchermo(), qint16(0));
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<frmModal*>(w), "a progress window outlived its process");
}

void TestFinestreModali::progressoErroreArrivaAlChiamante() {
    ProcessoProva p;
    // The error leaves Execute after the window has been inspected. The caller must receive the
    // same number and description, and the pointer must still be back at 0 on this path.
    p.azione = [] { throw cErrore(Err::SubscriptOutOfRange, QStringLiteral("Indice fuori")); };
    bool preso = false;
    try {
        EseguiProcessoModale(p);
    } catch (const cErrore& e) {
        preso = true;
        QCOMPARE(e.Numero(), int(Err::SubscriptOutOfRange));
        QCOMPARE(e.Descrizione(), QStringLiteral("Indice fuori"));
    }
    QVERIFY2(preso, "the error of Execute did not reach the caller");
    QCOMPARE(p.esecuzioni, 1);
    QCOMPARE(cMousePointer::PuntatoreSchermo(), qint16(0));
}

void TestFinestreModali::annullaCheFallisceIgnorato() {
    ProcessoProva p;
    p.annullabile = true;
    p.abortLancia = true;
    // The cancel click still reaches Abort once, and its throw must not stop the run from
    // completing.
    EseguiProcessoModale(p); // must not throw
    QCOMPARE(p.annullamenti, 1);
    QCOMPARE(p.esecuzioni, 1);
}

void TestFinestreModali::esito_data() {
    QTest::addColumn<int>("corretta");
    QTest::addColumn<int>("data");
    QTest::addColumn<QString>("riga1");
    QTest::addColumn<QString>("riga2");
    QTest::addColumn<QColor>("banda");

    // In each row corretta and data are option numbers from 1 to 5, passed to frmMessage in that
    // order. Equal numbers give the right-answer text with no second line and a green band.
    // Otherwise the second line names the correct option by letter, 1=A to 5=E: for example,
    // corretta 3 with data 1 expects 'C' on red.
    const QColor verde(192, 255, 192), rosso(255, 32, 32);
    QTest::newRow("esatta A") << 1 << 1 << "Risposta esatta!" << QString() << verde;
    QTest::newRow("esatta E") << 5 << 5 << "Risposta esatta!" << QString() << verde;
    QTest::newRow("errata, corretta C") << 3 << 1 << "Risposta errata!"
                                        << "La risposta corretta è la 'C'" << rosso;
    QTest::newRow("errata, corretta A") << 1 << 4 << "Risposta errata!"
                                        << "La risposta corretta è la 'A'" << rosso;
    QTest::newRow("errata, corretta E") << 5 << 2 << "Risposta errata!"
                                        << "La risposta corretta è la 'E'" << rosso;
}

void TestFinestreModali::esito() {
    QFETCH(int, corretta);
    QFETCH(int, data);
    QFETCH(QString, riga1);
    QFETCH(QString, riga2);
    QFETCH(QColor, banda);

    frmMessage box(nullptr, corretta, data);
    QCOMPARE(box.windowTitle(), QStringLiteral("Esito risposta"));
    QCOMPARE(box.Riga1(), riga1);
    QCOMPARE(box.Riga2(), riga2);
    auto* band = box.findChild<QWidget*>(QStringLiteral("picBand"));
    QVERIFY(band);
    QCOMPARE(band->palette().color(QPalette::Window), banda);
    QVERIFY(band->autoFillBackground());
    // The texts on screen are the ones reported, and fit the box.
    auto* l1 = box.findChild<QLabel*>(QStringLiteral("lbRiga1"));
    auto* l2 = box.findChild<QLabel*>(QStringLiteral("lbRiga2"));
    QCOMPARE(l1->text(), riga1);
    QCOMPARE(l2->text(), riga2);
    // Two ways of checking the width: the second line by its geometry inside the box, the first by
    // its right edge mapped into box coordinates, plus no squeezing below its size hint.
    QVERIFY2(l2->geometry().right() < box.width(), "the second line is cut off");
    QVERIFY2(l1->mapTo(&box, QPoint(l1->width(), 0)).x() <= box.width(), "the first line is cut off");
    QVERIFY2(l1->width() >= l1->sizeHint().width(), "the first line is narrower than its text");
}

void TestFinestreModali::esitoSiChiude_data() {
    QTest::addColumn<int>("tasto");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Invio") << int(Qt::Key_Return);
    // Zero selects a mouse click on the OK button instead of a key press.
    QTest::newRow("clic su OK") << 0;
}

void TestFinestreModali::esitoSiChiude() {
    QFETCH(int, tasto);
    frmMessage box(nullptr, 2, 3);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (tasto)
        QTest::keyClick(&box, Qt::Key(tasto));
    else
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QTRY_VERIFY(!box.isVisible());
}

void TestFinestreModali::esitoPosizione() {
    // Centred across the zone the test window gives, its bottom on the zone's bottom; kept on the
    // screen when the zone lies near an edge.
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    frmMessage box(nullptr, 1, 2);
    // A 600x300 zone lying well inside the available area, so only centring and bottom alignment
    // decide where the box goes.
    const QRect zona(schermo.left() + 300, schermo.top() + 100, 600, 300);
    box.Colloca(zona);
    const QRect f = box.frameGeometry();
    QVERIFY2(zona.contains(f),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())));
    // One pixel of slack allows for rounding when the box and the zone differ in width by an odd
    // amount.
    QVERIFY(std::abs(f.center().x() - zona.center().x()) <= 1);
    QCOMPARE(f.bottom(), zona.bottom());
    // The zone sits 10 px from the right edge and 400 px above the top, so placing the box at the
    // zone would leave the screen. Colloca must pull it back inside.
    box.Colloca(QRect(schermo.right() - 10, schermo.top() - 400, 20, 20));
    QVERIFY(schermo.contains(box.frameGeometry()));
}

void TestFinestreModali::puntatore() {
    {
        cMousePointer attesa;
        attesa.SetWait();
        // Pointer value 11 is shown as Qt's WaitCursor on the override stack.
        QCOMPARE(attesa.Pointer(), qint16(11));
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // A nested holder restores the hourglass, not the default.
            cMousePointer interno;
            interno.SetPointer(1);
            QCOMPARE(cMousePointer::PuntatoreSchermo(), qint16(1));
        }
        QCOMPARE(cMousePointer::PuntatoreSchermo(), qint16(11));
    }
    // Once the outer holder is gone, the screen pointer is 0 and no override cursor remains.
    QCOMPARE(cMousePointer::PuntatoreSchermo(), qint16(0));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestFinestreModali::puntatoreDoppiaScrittura() {
    {
        cMousePointer p;
        p.SetWait();
        // The second write on the same holder changes the screen to 1.
        p.SetPointer(1);
        QCOMPARE(p.Pointer(), qint16(1));
    }
    // The pointer current before the second write comes back.
    QCOMPARE(cMousePointer::PuntatoreSchermo(), qint16(11));
}

void TestFinestreModali::puntatoreSenzaScrittura() {
    cMousePointer::ImpostaPuntatoreSchermo(3);
    { cMousePointer p; }
    QCOMPARE(cMousePointer::PuntatoreSchermo(), qint16(3));
}

QTEST_MAIN(TestFinestreModali)
#include "tst_finestremodali.moc"
