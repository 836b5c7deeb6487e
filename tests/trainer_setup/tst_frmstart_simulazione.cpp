// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup window and the official simulation: the seventh order and what it disables, its line of
// rules and settings dialog, its start, and the offer to resume or hand in one left unfinished.
#include "BancaProva.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/cSimulazioneInCorso.h"
#include "trainer/runner/frmEsitoSimulazione.h"
#include "trainer/runner/frmSimulazione.h"
#include "trainer/setup/frmImpostazioniSimulazione.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace ui = platform::ui;

namespace {

// Collects the top-level widgets of type T that are shown at the moment. A setup window hidden
// when a simulation starts is left out, so the counts match what the user would see.
template <class T> QList<T*> Visibili() {
    QList<T*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
            l.append(f);
    return l;
}

} // namespace

class TestFrmStartSimulazione : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers each test's settings file (impostazioni1.ini, impostazioni2.ini and so on), so a
    // value written by one test is never read by the next.
    int m_ini = 0;

    // Waits up to five seconds for the first showing to clear PrimaVisualizzazione, then delivers
    // posted events. The offer of a saved simulation, queued during that showing, has then already
    // run, and its message is recorded when Apri returns.
    frmStart* Apri() {
        frmStart* f = frmStart::MostraNuova();
        if (!QTest::qWaitFor([&] { return !f->PrimaVisualizzazione; }, 5000))
            qWarning("the first showing did not run");
        QCoreApplication::sendPostedEvents(); // the offer of a saved simulation
        return f;
    }
    // Setup windows are closed with ChiudiSenzaSalvare, while simulation and result windows are
    // deleted outright. Deferred deletions are then flushed, so no window of one test survives
    // into the next.
    void ChiudiTutto() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmStart*>(w))
                f->ChiudiSenzaSalvare();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmSimulazione*>(w) || qobject_cast<frmEsitoSimulazione*>(w))
                delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A simulation of the bank's questions saved as if the program had been killed.
    void SalvaSimulazione() {
        // EstraiQuesiti draws from TestSettings, so the bank, the official-simulation order and
        // five questions are set before it.
        TestSettings.NomeFileBanca = NomeFileBancaEdizione;
        TestSettings.Ordine = OrdineSimulazioneUfficiale;
        TestSettings.Numero = 5;
        EstraiQuesiti();
        cSimulazioneInCorso sim;
        // Rules of five questions and ten minutes. Choice 2 is then recorded on the current
        // question, and offertaAllAvvio expects to find it again after resuming.
        sim.Inizia(cRegoleSimulazione{5, 10, 1, -0.25, 0, {}});
        QVERIFY(sim.Scegli(2));
        // Five ticks from ten minutes (600 seconds) leave 595 seconds. That is the 9:55 left that
        // offertaAllAvvio expects as "00:09:55".
        for (int i = 0; i < 5; ++i) // the time is kept every fifth second
            sim.Tick();
        // Global state is cleared and the bank name restored. The window opened next therefore
        // sees only what was saved on disk, as after a restart.
        AzzeraStatoGlobale();
        NomeFileBancaEdizione = QStringLiteral("qrv27.bin");
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        platform::SetProgramFolder(m_dir.path());
        // The bank holds eight questions of topic 1 and four of the common topic. It is written as
        // qrv27.bin in the temporary program folder.
        QList<prova::Domanda> d = prova::Argomento(1, 8);
        d.append(prova::Argomento(ModEdizione::IdArgomentoComune, 4));
        QVERIFY(prova::ScriviBanca(m_dir.filePath(QStringLiteral("qrv27.bin")), d));
        // Switches the UI services to test mode. The tests then queue answers with AccodaRisposta
        // and read the shown messages back with Messaggi.
        ui::test::Attiva();
        // Ending the program becomes a no-op, so closing setup windows cannot stop the test run.
        frmStart::test::SetTerminaProgramma([] {});
        frmSimulazione::SetDopoScarico([](bool) {}); // no new setup window in these tests
    }
    void init() {
        ChiudiTutto();
        AzzeraStatoGlobale();
        NomeFileBancaEdizione = QStringLiteral("qrv27.bin");
        platform::Settings::test::SetFile(m_dir.filePath(QStringLiteral("impostazioni%1.ini").arg(++m_ini)));
        ui::test::Azzera();
        // Removes any saved simulation left by an earlier test, so that only SalvaSimulazione
        // creates one.
        QFile::remove(m_dir.filePath(QStringLiteral("qrv27.bin.simulazione")));
        // Re-arms the offer, because the "Più tardi" row of offertaAllAvvio puts it off for the
        // rest of the run.
        frmStart::RinviaOffertaSimulazione(false); // as at the program's start
    }
    void cleanup() { ChiudiTutto(); }

    void ordineDisabilitaERegole();
    void ordineSalvato();
    void dialogoImpostazioni();
    void avviaSimulazione();
    void nuovaSimulazioneChiedePrimaDiPerdereLaSospesa();
    void offertaAllAvvio_data();
    void offertaAllAvvio();
};

void TestFrmStartSimulazione::ordineDisabilitaERegole() {
    frmStart* f = Apri();
    // Eight orders, the official simulation being index OrdineSimulazioneUfficiale. Choosing it
    // disables the topic list, the number, the time option and picBack. The rules line then shows
    // the default rules, written with the decimal comma.
    QCOMPARE(f->cbOrdine->count(), 8);
    QCOMPARE(f->cbOrdine->itemText(OrdineSimulazioneUfficiale), QStringLiteral("SIMULAZIONE UFFICIALE"));
    f->cbOrdine->setCurrentIndex(OrdineSimulazioneUfficiale);
    QVERIFY(!f->lstArgomenti->isEnabled());
    QVERIFY(!f->cbNumero->isEnabled());
    QVERIFY(!f->ckAbilitaTempo->isEnabled());
    QVERIFY(!f->picBack->isEnabled());
    QVERIFY(f->lbRegoleSimulazione->isVisible());
    QCOMPARE(f->lbRegoleSimulazione->text(), QStringLiteral("140 quesiti, 210 minuti, +1 / -0,25 / 0"));
    QVERIFY(f->cmdImpostazioniSimulazione->isVisible());
    // Inside the window, clear of the options below.
    QVERIFY(f->cmdImpostazioniSimulazione->geometry().right() < f->lstArgomenti->x());
    QVERIFY(f->cmdImpostazioniSimulazione->geometry().bottom() < f->ckDontMixAnswers->y());
    // Going back to order 0 must re-enable every control and hide both the rules line and its
    // button.
    f->cbOrdine->setCurrentIndex(0);
    QVERIFY(f->lstArgomenti->isEnabled());
    QVERIFY(f->cbNumero->isEnabled());
    QVERIFY(f->ckAbilitaTempo->isEnabled());
    QVERIFY(f->picBack->isEnabled());
    QVERIFY(!f->lbRegoleSimulazione->isVisible());
    QVERIFY(!f->cmdImpostazioniSimulazione->isVisible());
}

void TestFrmStartSimulazione::ordineSalvato() {
    frmStart* f = Apri();
    f->cbOrdine->setCurrentIndex(OrdineSimulazioneUfficiale);
    f->close();
    // The order is saved on closing as its index, "6" for the official simulation. The next window
    // restores it together with the disabled controls.
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("Ordine"), QString()), QStringLiteral("6"));
    frmStart* g = Apri();
    QCOMPARE(g->cbOrdine->currentIndex(), OrdineSimulazioneUfficiale);
    QVERIFY(!g->lstArgomenti->isEnabled());
}

void TestFrmStartSimulazione::dialogoImpostazioni() {
    frmImpostazioniSimulazione d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Impostazioni della simulazione"));
    // The dialog starts from the default rules. A rejected dialog keeps nothing, while an accepted
    // one writes all six fields.
    QCOMPARE(d.Regole(), cRegoleSimulazione{});
    d.txtNumero->setValue(60);
    d.txtMinuti->setValue(90);
    d.txtErrata->setValue(-0.5);
    d.ckObiettivo->setChecked(true);
    d.txtObiettivo->setValue(40.5);
    // The spin box shows two decimals with a comma. The setup window's label later prints the same
    // value as "-0,5".
    QCOMPARE(d.txtErrata->text(), QStringLiteral("-0,50"));
    d.reject();
    QCOMPARE(cRegoleSimulazione::Leggi(), cRegoleSimulazione{}); // cancelled: nothing kept
    d.accept();
    QCOMPARE(cRegoleSimulazione::Leggi(), (cRegoleSimulazione{60, 90, 1, -0.5, 0, 40.5}));
    frmStart* f = Apri();
    f->cbOrdine->setCurrentIndex(OrdineSimulazioneUfficiale);
    QCOMPARE(f->lbRegoleSimulazione->text(), QStringLiteral("60 quesiti, 90 minuti, +1 / -0,5 / 0"));
}

void TestFrmStartSimulazione::avviaSimulazione() {
    // Stored rules of 6 questions and 75 minutes. Starting raises no message and opens exactly one
    // simulation showing "01:15:00" with topic 0. It also hides the setup window and leaves a
    // suspended simulation saved at once.
    cRegoleSimulazione r;
    r.Numero = 6;
    r.Minuti = 75;
    r.Scrivi();
    frmStart* f = Apri();
    f->cbOrdine->setCurrentIndex(OrdineSimulazioneUfficiale);
    QTest::mouseClick(f->cmdInizia, Qt::LeftButton);
    QVERIFY(ui::test::Messaggi().isEmpty());
    const auto sim = Visibili<frmSimulazione>();
    QCOMPARE(sim.size(), 1);
    QCOMPARE(sim[0]->Simulazione().Numero(), 6);
    QCOMPARE(sim[0]->Simulazione().TestoTempo(), QStringLiteral("01:15:00"));
    QCOMPARE(TestSettings.Ordine, OrdineSimulazioneUfficiale);
    QCOMPARE(TestSettings.Argomento, 0);
    QVERIFY(Visibili<frmStart>().isEmpty());
    QVERIFY(cSimulazioneInCorso::Sospesa());
}

void TestFrmStartSimulazione::nuovaSimulazioneChiedePrimaDiPerdereLaSospesa() {
    SalvaSimulazione();
    const QByteArray prima = prova::LeggiFile(cSimulazioneInCorso::NomeFile());
    // One answer is queued per expected message. Annulla puts off the offer shown at opening. No
    // then refuses to replace the suspended simulation when starting a new one.
    ui::test::AccodaRisposta(ui::Risposta::Annulla); // the offer at the start: later
    frmStart* f = Apri();
    f->cbOrdine->setCurrentIndex(OrdineSimulazioneUfficiale);
    ui::test::AccodaRisposta(ui::Risposta::No);
    QTest::mouseClick(f->cmdInizia, Qt::LeftButton);
    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 2);
    QVERIFY2(
        m[1].testo.endsWith(QStringLiteral(
            "non è stata consegnata: iniziandone una nuova andrà persa.\n\nIniziare una nuova simulazione?")),
        qPrintable(m[1].testo));
    QCOMPARE(m[1].pulsanti, ui::Pulsanti::SiNo);
    // Refusing opens no simulation and leaves the saved file byte for byte unchanged.
    QVERIFY(Visibili<frmSimulazione>().isEmpty());
    QCOMPARE(prova::LeggiFile(cSimulazioneInCorso::NomeFile()), prima);
}

void TestFrmStartSimulazione::offertaAllAvvio_data() {
    // Each row gives the answer to the start-up offer (Si resumes, No hands in, Annulla puts off),
    // the expected simulation and result windows, and whether a suspended simulation remains.
    QTest::addColumn<int>("risposta");
    QTest::addColumn<int>("simulazioni");
    QTest::addColumn<int>("esiti");
    QTest::addColumn<bool>("sospesa");
    QTest::newRow("Riprendi") << int(ui::Risposta::Si) << 1 << 0 << true;
    QTest::newRow("Consegna") << int(ui::Risposta::No) << 0 << 1 << false;
    QTest::newRow("Più tardi") << int(ui::Risposta::Annulla) << 0 << 0 << true;
}

void TestFrmStartSimulazione::offertaAllAvvio() {
    QFETCH(int, risposta);
    QFETCH(int, simulazioni);
    QFETCH(int, esiti);
    QFETCH(bool, sospesa);
    SalvaSimulazione();
    ui::test::AccodaRisposta(ui::Risposta(risposta));
    Apri();
    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].testo.startsWith(QStringLiteral("La simulazione del ")), qPrintable(m[0].testo));
    QVERIFY2(m[0].testo.contains(QStringLiteral(" non è stata consegnata (tempo rimasto 00:09:55).")),
             qPrintable(m[0].testo));
    QCOMPARE(m[0].etichette, (QStringList{QStringLiteral("Riprendi"), QStringLiteral("Consegna"),
                                          QStringLiteral("Più tardi")}));
    QCOMPARE(Visibili<frmSimulazione>().size(), simulazioni);
    QCOMPARE(Visibili<frmEsitoSimulazione>().size(), esiti);
    QCOMPARE(bool(cSimulazioneInCorso::Sospesa()), sospesa);
    if (simulazioni) {
        // The resumed simulation keeps choice 2 on its first question and the 9:55 left, and the
        // setup window is gone.
        const cSimulazioneInCorso& s = Visibili<frmSimulazione>()[0]->Simulazione();
        QCOMPARE(s.Stato().Voci[0].Data, 2);
        QCOMPARE(s.TestoTempo(), QStringLiteral("00:09:55"));
        QVERIFY(Visibili<frmStart>().isEmpty());
    }
    if (esiti)
        QVERIFY(Visibili<frmEsitoSimulazione>()[0]->lbPunteggio->text().startsWith(
            QStringLiteral("Punteggio: ")));
    if (risposta == int(ui::Risposta::Annulla)) {
        // Put off: a second setup window of this run does not ask again.
        Apri();
        QCOMPARE(ui::test::Messaggi().size(), 1);
    }
}

QTEST_MAIN(TestFrmStartSimulazione)
#include "tst_frmstart_simulazione.moc"
