// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's wizard under the offscreen platform: page order, buttons, questions and refusals.
#include "AmbienteStampa.h"

#include "Accessibile.h"
#include "Contrasto.h"
#include "TestiInteri.h"
#include "platform/core/cErrore.h"
#include "platform/word/DocxWriter.h"
#include "platform/word/WordApi.h"
#include "platform/word/WordRecorder.h"
#include "printer/logic/CTessaro.h"
#include "printer/wizard/ModGlobalStampa.h"
#include "printer/wizard/ProgressSlider.h"
#include "printer/wizard/frmMain.h"
#include "printer/wizard/ucsFormato.h"
#include "printer/wizard/ucsOpzioni1.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace tessaro;
using test_stampa::Ambiente;
using test_stampa::HandOff;
using test_stampa::RigaCodici;
namespace ui = platform::ui;

namespace {

struct Stato {
    bool indietro, avanti, esci;
    QString testoAvanti;
};

Stato Pulsanti(const frmMain& w) {
    return {w.cmdIndietro()->isEnabled(), w.cmdAvanti()->isEnabled(), w.cmdEsciButton()->isEnabled(),
            w.cmdAvanti()->text()};
}

QString Descrivi(const Stato& s) {
    return QStringLiteral("Indietro %1, Avanti %2 (%3), Esci %4")
        .arg(s.indietro ? "on" : "off", s.avanti ? "on" : "off", s.testoAvanti, s.esci ? "on" : "off");
}

// A wizard on a loaded hand-off of the given codes, waiting on the welcome page.
// The two large words of the header band: the brand, drawn partly outside the band on purpose and
// left out of the checks of whole texts and of contrast.
QStringList Decorazioni() {
    return {QStringLiteral("lbPrinter"), QStringLiteral("lbTessaro")};
}

struct Wizard {
    Ambiente amb;
    frmMain w;
    bool chiuso = false;

    explicit Wizard(int quesiti = 30) : amb(std::max(quesiti, 1)) {
        QList<int> codici;
        for (int c = 1; c <= quesiti; ++c)
            codici << c;
        const QString path = amb.Scrivi(QStringLiteral("pmprint.tmp"), HandOff(RigaCodici(codici)));
        QObject::connect(&w, &frmMain::Chiuso, [this] { chiuso = true; });
        if (!w.Form_Load(QLatin1Char('*') + path))
            qFatal("the wizard did not load");
        w.show();
    }
    ucsFormato* Formato() const { return static_cast<ucsFormato*>(w.Pagina(3)); }
    ucsOpzioni1* Opzioni() const { return static_cast<ucsOpzioni1*>(w.Pagina(4)); }
    void Avanti() { w.cmdAvanti()->click(); }
    void Indietro() { w.cmdIndietro()->click(); }
};

// Waits for the wizard to reach a page by itself (the start-up and processing pages move on).
#define ATTENDI(z, passo) QTRY_COMPARE_WITH_TIMEOUT((z).w.CurrentStep(), passo, 5000)

// A whole run, page by page, with `verifica` called on each page as it shows (twice on the format
// page: before a layout is chosen and after the given one is). The caller checks for a failure.
void PercorriPagine(Wizard& z, int formato, const std::function<void()>& verifica) {
    verifica();
    ATTENDI(z, 2);
    verifica();
    z.Avanti();
    verifica();
    QTest::mouseClick(z.Formato()->picFormat[formato], Qt::LeftButton);
    verifica();
    for (int passo = 4; passo <= 6; ++passo) {
        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), passo);
        verifica();
    }
    ATTENDI(z, 7);
    verifica();
}

std::unique_ptr<platform::word::IWordApp> Registratore() {
    return std::make_unique<platform::word::WordRecorder>();
}

} // namespace

class tst_wizard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        tessaro::test::SetFineSilenziosa({});
        platform::word::test::SetFabbrica(Registratore);
    }
    void cleanup() {
        g_oPrinter.reset();
        tessaro::test::SetFineSilenziosa({});
        platform::word::test::SetFabbrica({});
    }

    // Header texts and buttons on every page of a full run.
    void percorsoCompleto() {
        Wizard z;
        // Step 1 before its timer has ticked.
        QCOMPARE(z.w.CurrentStep(), 1);
        QCOMPARE(z.w.windowTitle(), QStringLiteral("Tessaro.QRV2027"));
        QCOMPARE(z.w.Header()->text(), QStringLiteral("Attendere!"));
        QCOMPARE(z.w.Descrizione()->text(), QStringLiteral("E' in corso l'avvio di Tessaro.QRV2027..."));

        const QString avanti = QStringLiteral("&Avanti  >");
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({false, false, false, avanti}));

        ATTENDI(z, 2);
        QCOMPARE(z.w.Header()->text(), QStringLiteral("Introduzione"));
        QCOMPARE(z.w.Descrizione()->text(), QStringLiteral("Benvenuto in Tessaro.QRV2027!"));
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({false, true, true, avanti}));
        QCOMPARE(g_oPrinter->Quesiti().Count(), 30);

        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), 3);
        QCOMPARE(z.w.Header()->text(), QStringLiteral("Formato di stampa"));
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({true, false, true, avanti}));
        QTest::mouseClick(z.Formato()->picFormat[1], Qt::LeftButton);
        QCOMPARE(g_nFormato, 2);
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({true, true, true, avanti}));

        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), 4);
        QCOMPARE(z.w.Header()->text(), QStringLiteral("Opzioni"));
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({true, true, true, avanti}));

        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), 5);
        QCOMPARE(z.w.Header()->text(), QStringLiteral("Clicca su Avanti!"));
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({true, true, true, avanti}));

        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), 6);
        QCOMPARE(z.w.Header()->text(), QStringLiteral("Attendere!"));
        QCOMPARE(z.w.Descrizione()->text(), QStringLiteral("E' in corso l'elaborazione del documento"));
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({false, false, false, avanti}));

        ATTENDI(z, 7);
        QCOMPARE(z.w.Header()->text(), QStringLiteral("Fine operazione"));
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({false, true, false, QStringLiteral("&Fine")}));
        QCOMPARE(ui::test::Messaggi().size(), 0);

        // The close box is refused on the closing page; "Fine" ends the program.
        QVERIFY(!z.w.close());
        QVERIFY(z.w.isVisible());
        z.Avanti();
        QVERIFY(z.chiuso);
        QVERIFY(!z.w.isVisible());
        QVERIFY(g_frmMain.isNull());
    }

    // Every page of a whole run shows its texts whole, the header band's included (the two
    // large decorative words lie partly outside the band on purpose).
    void testiInteri() {
        Wizard z;
        QStringList tagliati;
        QList<int> passi;
        const auto verifica = [&] {
            const prova::EsitoTesti e = prova::VerificaTestiInteri(&z.w, false, Decorazioni());
            for (const QString& t : e.tagliati)
                tagliati << QStringLiteral("step %1: %2").arg(z.w.CurrentStep()).arg(t);
            if (e.controllati >= 6) // header, description, a title and the three buttons at least
                passi << z.w.CurrentStep();
        };
        PercorriPagine(z, 0, verifica);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QLatin1Char('\n'))));
        QCOMPARE(passi, (QList<int>{1, 2, 3, 3, 4, 5, 6, 7}));
    }

    // Every page of a whole run, read: each text and the mark of each ticked box reach the contrast
    // a reader needs (the two decorative words of the header band are the brand, left out), and a
    // screen reader finds every control by a name and learns what it does.
    void leggibileEAccessibile() {
        Wizard z;
        QStringList difetti;
        QList<int> passi;
        const auto verifica = [&] {
            int misurati = 0, visitati = 0;
            for (const QString& d : prova::ContrastiInsufficienti(&z.w, Decorazioni(), &misurati))
                difetti << QStringLiteral("step %1: %2").arg(z.w.CurrentStep()).arg(d);
            for (const QString& d : prova::ControlliSenzaNome(&z.w, &visitati))
                difetti << QStringLiteral("step %1: %2").arg(z.w.CurrentStep()).arg(d);
            // The header's two texts and the three buttons at least; the buttons are read even
            // when disabled by the walk, not by the contrast check.
            if (misurati >= 2 && visitati >= 3)
                passi << z.w.CurrentStep();
        };
        PercorriPagine(z, 1, verifica); // the first layout's name then in the grey of the other
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
        QCOMPARE(passi, (QList<int>{1, 2, 3, 3, 4, 5, 6, 7}));
    }

    // The layouts are chosen by keyboard too: a thumbnail takes the focus and Space chooses it.
    void formatoDaTastiera() {
        Wizard z;
        ATTENDI(z, 2);
        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), 3);
        cMiniaturaFormato* colonne = z.Formato()->picFormat[1];
        QCOMPARE(colonne->focusPolicy(), Qt::StrongFocus);
        colonne->setFocus();
        QTest::keyClick(colonne, Qt::Key_Space);
        QCOMPARE(g_nFormato, 2);
        QVERIFY(z.w.cmdAvanti()->isEnabled());
        QCOMPARE(colonne->accessibleName(), QStringLiteral("Su più colonne"));
    }

    // The closing page names the document's full path, whether or not the desktop could open it.
    void percorsoDelDocumento_data() {
        QTest::addColumn<bool>("aperto");
        QTest::newRow("opened") << true;
        QTest::newRow("no program to open it") << false;
    }
    void percorsoDelDocumento() {
        QFETCH(bool, aperto);
        platform::word::test::SetFabbrica({}); // the real .docx writer
        QTemporaryDir documenti;
        QVERIFY(documenti.isValid());
        const QString cartella =
            documenti.filePath(QStringLiteral("una cartella con un nome lungo/Documenti"));
        platform::word::DocxWriter::test::SetCartellaDocumenti(cartella);
        ui::test::AccodaEsitoDocumento(aperto);
        Wizard z(5);
        ATTENDI(z, 2);
        z.Avanti();
        QTest::mouseClick(z.Formato()->picFormat[1], Qt::LeftButton);
        z.Avanti();
        z.Avanti();
        z.Avanti();
        ATTENDI(z, 7);
        platform::word::DocxWriter::test::SetCartellaDocumenti({});
        const QStringList scritti = QDir(cartella).entryList({QStringLiteral("*.docx")}, QDir::Files);
        QCOMPARE(scritti.size(), 1);
        const QString percorso = QDir::toNativeSeparators(QDir(cartella).filePath(scritti[0]));
        auto* lb = z.w.findChild<QLabel*>(QStringLiteral("lbDocumento"));
        QVERIFY(lb && lb->isVisible());
        QString testo = lb->text();
        testo.remove(QChar(0x200B));
        QCOMPARE(testo, QStringLiteral("Il documento è stato salvato in:\n") + percorso);
        const prova::EsitoTesti e = prova::VerificaTestiInteri(z.w.Pagina(7));
        QVERIFY2(e.tagliati.isEmpty(), qPrintable(e.tagliati.join(QLatin1Char('\n'))));
        QCOMPARE(ui::test::DocumentiAperti().size(), 1);
    }

    // A documents folder that cannot be made is reported as a folder, by its path.
    void cartellaDocumentiNonCreabile() {
        platform::word::test::SetFabbrica({});
        QTemporaryDir documenti;
        QVERIFY(documenti.isValid());
        const QString file = documenti.filePath(QStringLiteral("un file"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString cartella = file + QStringLiteral("/Documenti");
        platform::word::DocxWriter::test::SetCartellaDocumenti(cartella);
        Wizard z(5);
        ATTENDI(z, 2);
        z.Avanti();
        QTest::mouseClick(z.Formato()->picFormat[0], Qt::LeftButton);
        z.Avanti();
        z.Avanti();
        z.Avanti();
        ATTENDI(z, 7);
        platform::word::DocxWriter::test::SetCartellaDocumenti({});
        const auto messaggi = ui::test::Messaggi();
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].testo.contains(QStringLiteral("Impossibile creare la cartella \"%1\"")
                                                .arg(QDir::toNativeSeparators(cartella))),
                 qPrintable(messaggi[0].testo));
        QVERIFY2(!messaggi[0].testo.contains(QStringLiteral("Impossibile scrivere il documento")),
                 qPrintable(messaggi[0].testo));
        auto* lb = z.w.findChild<QLabel*>(QStringLiteral("lbDocumento"));
        QVERIFY(lb);
        QVERIFY(lb->text().isEmpty());
    }

    // The choices of the wizard reach the builder; the progress bar follows the events.
    void sceltePassateAlBuild() {
        platform::word::WordRecorder* rec = nullptr;
        platform::word::test::SetFabbrica([&rec] {
            auto r = std::make_unique<platform::word::WordRecorder>();
            rec = r.get();
            return std::unique_ptr<platform::word::IWordApp>(std::move(r));
        });
        Wizard z(12);
        ATTENDI(z, 2);
        z.Avanti();
        QTest::mouseClick(z.Formato()->lbHeaderFormato[0], Qt::LeftButton);
        z.Avanti();
        z.Opzioni()->ckArgomenti->setChecked(false);
        z.Avanti();
        z.Avanti();
        ATTENDI(z, 7);
        QVERIFY(rec);
        QCOMPARE(g_oPrinter->Formato, 1);
        QCOMPARE(g_oPrinter->MostraArgomenti, false);
        QCOMPARE(g_oPrinter->MostraCodici, true);
        QCOMPARE(g_oPrinter->MostraDifficolta, false);
        QCOMPARE(rec->Righe().filter(QStringLiteral("ParagraphFormat.Style=\"Domanda\"")).size(), 12);
        const QStringList titoli =
            rec->Righe().filter(QRegularExpression(QStringLiteral("^InsertBefore\\(\"1\\. ")));
        QCOMPARE(titoli.size(), 1);
        QVERIFY2(
            titoli[0].endsWith(QStringLiteral("  (n.%1)\")").arg(g_oPrinter->Quesiti().Item(1)->IDGazzetta)),
            qPrintable(titoli[0]));
        const auto* slider = z.w.findChild<ProgressSlider*>(QStringLiteral("slider"));
        QVERIFY(slider);
        QCOMPARE(slider->Upper(), 12);
        QCOMPARE(slider->LarghezzaBarra(), 5925.0);
    }

    // The build's failures: the two messages, then the closing page all the same.
    void erroriBuild_data() {
        QTest::addColumn<int>("errore");
        QTest::addColumn<QString>("inizio");
        QTest::newRow("no word processor") << 429
                                           << "Errore in fase di creazione del documento: non è stato "
                                              "possibile interfacciarsi con Microsoft Word."
                                              "\n\nAccertarsi che sul PC sia presente un'installazione "
                                              "funzionante di MS-Word (97/2000/XP/2003 o una "
                                              "versione successiva).";
        QTest::newRow("refused operation")
            << 4198 << "Errore inaspettato in fase di creazione del documento: 4198 - ";
    }
    void erroriBuild() {
        QFETCH(int, errore);
        QFETCH(QString, inizio);
        if (errore == 429) {
            platform::word::test::SetFabbrica([] { return std::unique_ptr<platform::word::IWordApp>(); });
        } else {
            platform::word::test::SetFabbrica([errore] {
                auto r = std::make_unique<platform::word::WordRecorder>();
                r->FallisciSe(QStringLiteral("Paragraphs.Add"), errore);
                return std::unique_ptr<platform::word::IWordApp>(std::move(r));
            });
        }
        Wizard z(5);
        ATTENDI(z, 2);
        z.Avanti();
        z.Formato()->Scegli(0);
        z.Avanti();
        z.Avanti();
        z.Avanti();
        ATTENDI(z, 7);
        const auto messaggi = ui::test::Messaggi();
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].testo.startsWith(inizio), qPrintable(messaggi[0].testo));
        if (errore == 429)
            QCOMPARE(messaggi[0].testo, inizio);
        QCOMPARE(messaggi[0].titolo, QStringLiteral("Attenzione!"));
        QCOMPARE(messaggi[0].icona, ui::Icona::Critico);
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({false, true, false, QStringLiteral("&Fine")}));
    }

    // From 500 questions on, layout 1 asks first; No keeps the format page.
    void avvisoCinquecento_data() {
        QTest::addColumn<int>("quesiti");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("chiede");
        QTest::addColumn<int>("passo");
        QTest::newRow("499, layout 1") << 499 << 0 << int(ui::Risposta::No) << false << 4;
        QTest::newRow("500, layout 1, No") << 500 << 0 << int(ui::Risposta::No) << true << 3;
        QTest::newRow("500, layout 1, Yes") << 500 << 0 << int(ui::Risposta::Si) << true << 4;
        QTest::newRow("800, layout 2") << 800 << 1 << int(ui::Risposta::No) << false << 4;
    }
    void avvisoCinquecento() {
        QFETCH(int, quesiti);
        QFETCH(int, indice);
        QFETCH(int, risposta);
        QFETCH(bool, chiede);
        QFETCH(int, passo);
        Wizard z(3);
        ATTENDI(z, 2);
        for (int c = 1000; g_oPrinter->Quesiti().Count() < quesiti; ++c)
            g_oPrinter->Quesiti().Add(c);
        z.Avanti();
        z.Formato()->Scegli(indice);
        ui::test::AccodaRisposta(ui::Risposta(risposta));
        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), passo);
        const auto messaggi = ui::test::Messaggi();
        QCOMPARE(messaggi.size(), chiede ? 1 : 0);
        if (chiede) {
            QCOMPARE(messaggi[0].testo,
                     QStringLiteral("Per il formato selezionato e il numero di quesiti da stampare, "
                                    "l'operazione potrebbe richiedere alcuni minuti.\nSi vuole "
                                    "proseguire?"));
            QCOMPARE(messaggi[0].titolo, QStringLiteral("Attenzione!"));
            QCOMPARE(messaggi[0].icona, ui::Icona::Esclamazione);
            QCOMPARE(messaggi[0].pulsanti, ui::Pulsanti::SiNo);
        }
    }

    // Going back from the options keeps the layout chosen and highlighted.
    void indietroDalleOpzioni() {
        Wizard z;
        ATTENDI(z, 2);
        z.Avanti();
        QTest::mouseClick(z.Formato()->picFormat[0], Qt::LeftButton);
        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), 4);
        z.Indietro();
        QCOMPARE(z.w.CurrentStep(), 3);
        QCOMPARE(g_nFormato, 1);
        QCOMPARE(z.Formato()->picFormat[0]->Sfondo(), QColor(128, 255, 160));
        QCOMPARE(z.Formato()->picFormat[1]->Sfondo(), QColor(128, 128, 128));
        QVERIFY(z.Formato()->lbHeaderFormato[0]->font().bold());
        QVERIFY(!z.Formato()->lbHeaderFormato[1]->font().bold());
        QCOMPARE(Descrivi(Pulsanti(z.w)), Descrivi({true, true, true, QStringLiteral("&Avanti  >")}));
    }

    // "Avanti" waits for a layout, also after going back to the welcome page.
    void avantiAttendeUnFormato() {
        Wizard z;
        ATTENDI(z, 2);
        z.Avanti();
        QVERIFY(!z.w.cmdAvanti()->isEnabled());
        z.Indietro();
        QCOMPARE(z.w.CurrentStep(), 2);
        QVERIFY(!z.w.cmdIndietro()->isEnabled()); // the welcome page is forward-only
        z.Avanti();
        QCOMPARE(z.w.CurrentStep(), 3);
        QVERIFY2(!z.w.cmdAvanti()->isEnabled(), "Avanti must stay disabled with no layout chosen");
        z.Avanti(); // a click on the disabled button does nothing
        QCOMPARE(z.w.CurrentStep(), 3);
        QTest::mouseClick(z.Formato()->lbHeaderFormato[1], Qt::LeftButton);
        QVERIFY(z.w.cmdAvanti()->isEnabled());
        QCOMPARE(g_nFormato, 2);
    }

    // The options page shows the topic and number boxes as last chosen, never the difficulty.
    void opzioni() {
        Wizard z;
        ATTENDI(z, 2);
        z.Avanti();
        z.Formato()->Scegli(1);
        z.Avanti();
        ucsOpzioni1* o = z.Opzioni();
        QVERIFY(o->ckArgomenti->isChecked());
        QVERIFY(o->ckNumeri->isChecked());
        QVERIFY(o->ckArgomenti->isVisible());
        QVERIFY(!o->ckDifficolta->isVisible());
        QVERIFY(!o->ckDifficolta->isChecked());
        o->ckNumeri->setChecked(false);
        z.Avanti();
        QCOMPARE(g_bMostraArgomenti, true);
        QCOMPARE(g_bMostraCodici, false);
        QCOMPARE(g_bMostraDifficolta, false);
        z.Indietro();
        QCOMPARE(z.w.CurrentStep(), 4);
        QVERIFY(o->ckArgomenti->isChecked());
        QVERIFY(!o->ckNumeri->isChecked());
        // Going back without validating keeps what was set on the page.
        o->ckArgomenti->setChecked(false);
        z.Indietro();
        z.Avanti();
        QVERIFY(o->ckArgomenti->isChecked());
    }

    // The close box: refused while "Esci" is disabled, closing without a question otherwise.
    void chiusura_data() {
        QTest::addColumn<int>("passo");
        QTest::addColumn<bool>("chiude");
        QTest::newRow("start-up") << 1 << false;
        QTest::newRow("welcome") << 2 << true;
        QTest::newRow("format") << 3 << true;
        QTest::newRow("options") << 4 << true;
        QTest::newRow("confirmation") << 5 << true;
    }
    void chiusura() {
        QFETCH(int, passo);
        QFETCH(bool, chiude);
        Wizard z;
        if (passo > 1) {
            ATTENDI(z, 2);
            for (int s = 2; s < passo; ++s) {
                if (s == 3)
                    z.Formato()->Scegli(0);
                z.Avanti();
            }
        }
        QCOMPARE(z.w.CurrentStep(), passo);
        QCOMPARE(z.w.close(), chiude);
        QCOMPARE(z.chiuso, chiude);
        QCOMPARE(ui::test::Messaggi().size(), 0);
    }

    // While building, closing is refused: the progress events let the window process a close.
    void chiusuraDuranteBuild() {
        bool rifiutata = false;
        Wizard z(15);
        ATTENDI(z, 2);
        QObject::connect(g_oPrinter.get(), &CTessaro::OnSetCurrent, &z.w, [&](int n) {
            if (n == 5)
                rifiutata = !z.w.close();
        });
        z.Avanti();
        z.Formato()->Scegli(0);
        z.Avanti();
        z.Avanti();
        z.Avanti();
        ATTENDI(z, 7);
        QVERIFY(rifiutata);
        QVERIFY(!z.chiuso);
    }

    // "Esci" asks; No stays, any other answer closes.
    void esci_data() {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("chiude");
        QTest::newRow("No") << int(ui::Risposta::No) << false;
        QTest::newRow("Yes") << int(ui::Risposta::Si) << true;
    }
    void esci() {
        QFETCH(int, risposta);
        QFETCH(bool, chiude);
        Wizard z;
        ATTENDI(z, 2);
        ui::test::AccodaRisposta(ui::Risposta(risposta));
        z.w.cmdEsciButton()->click();
        QCOMPARE(z.chiuso, chiude);
        const auto messaggi = ui::test::Messaggi();
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].testo, QStringLiteral("Vuoi uscire da Tessaro.QRV2027?"));
        QCOMPARE(messaggi[0].titolo, QStringLiteral("Tessaro.QRV2027"));
        QCOMPARE(messaggi[0].icona, ui::Icona::Domanda);
        QCOMPARE(messaggi[0].pulsanti, ui::Pulsanti::SiNo);
    }

    // Esc presses "Esci" while it is enabled, and does nothing while it is disabled.
    void tastoEsc() {
        Wizard z;
        ATTENDI(z, 2);
        z.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&z.w));
        z.w.cmdEsciButton()->setEnabled(false);
        QTest::keyClick(&z.w, Qt::Key_Escape);
        QCOMPARE(ui::test::Messaggi().size(), 0);
        z.w.cmdEsciButton()->setEnabled(true);
        ui::test::AccodaRisposta(ui::Risposta::Si);
        QTest::keyClick(&z.w, Qt::Key_Escape);
        QCOMPARE(ui::test::Messaggi().size(), 1);
        QVERIFY(z.chiuso);
    }

    // A failed load ends the program with nothing on screen.
    void caricamentoFallito_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::newRow("code missing from the bank") << HandOff("1;500;");
        QTest::newRow("repeated code") << HandOff("2;2;");
        QTest::newRow("no hand-off file") << QByteArray();
    }
    void caricamentoFallito() {
        QFETCH(QByteArray, contenuto);
        QString motivo;
        tessaro::test::SetFineSilenziosa([&](const QString& m) { motivo = m; });
        Ambiente amb;
        const QString path = contenuto.isEmpty() ? amb.InCartella(QStringLiteral("missing.tmp"))
                                                 : amb.Scrivi(QStringLiteral("pmprint.tmp"), contenuto);
        frmMain w;
        QVERIFY(w.Form_Load(path));
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(!motivo.isEmpty(), 5000);
        QCOMPARE(w.CurrentStep(), 1);
        QCOMPARE(ui::test::Messaggi().size(), 0);
    }

    // A bare name is looked for in the program folder.
    void nomeSemplice() {
        Ambiente amb;
        amb.Scrivi(QStringLiteral("mio.tmp"), HandOff("4;1;"));
        frmMain w;
        QVERIFY(w.Form_Load(QStringLiteral("mio.tmp")));
        QCOMPARE(g_sNomeFile, QStringLiteral("mio.tmp"));
        QCOMPARE(g_bShuffle, false);
        QTRY_COMPARE_WITH_TIMEOUT(w.CurrentStep(), 2, 5000);
        QCOMPARE(g_oPrinter->Quesiti().Count(), 2);
        QCOMPARE(g_oPrinter->Quesiti().Item(1)->Codice, 4);
    }

    void rigaVuota() {
        frmMain w;
        QVERIFY(!w.Form_Load(QStringLiteral("   ")));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.NumeroPagine(), 0);
        QCOMPARE(ui::test::Messaggi().size(), 0);
    }

    void barra_data() {
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("valore");
        QTest::addColumn<double>("larghezza");
        QTest::newRow("half") << 100 << 50 << 2970.0;
        QTest::newRow("zero") << 100 << 0 << 15.0;
        QTest::newRow("full") << 25 << 25 << 5925.0;
        QTest::newRow("beyond the upper bound") << 10 << 20 << 11835.0;
        QTest::newRow("upper bound 0 leaves it") << 0 << 7 << 15.0;
    }
    void barra() {
        QFETCH(int, upper);
        QFETCH(int, valore);
        ProgressSlider s;
        s.SetBarUpper(upper);
        s.SetBarValue(valore);
        QTEST(s.LarghezzaBarra(), "larghezza");
    }
};

QTEST_MAIN(tst_wizard)
#include "tst_wizard.moc"
