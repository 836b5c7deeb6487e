// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmMain.h"

#include "platform/core/DataFolders.h"
#include "platform/core/cErrore.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModAvvisi.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/runner/SalvaSessione.h"
#include "trainer/runner/cImmagineQuesito.h"
#include "trainer/runner/frmMainAspetto.h"
#include "trainer/runner/frmMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {

// Test overrides are kept in function statics. Here, 0 means the default one-second tick.
int& intervalloCountDown() {
    static int ms = 0;
    return ms;
}
// -1 means the default; a value of 0 or more replaces the 250 ms flash.
int& pausaRispDopo() {
    static int ms = -1;
    return ms;
}
// -1 means the default taken from the double-click interval. A value of 0 or more replaces it, and
// 0 turns the guard off.
int& guardiaRisposte() {
    static int ms = -1;
    return ms;
}

} // namespace

// Height in pixels; below 750 the five-answer box loses 300 twips instead of 60.
bool SchermoPiccolo() {
    return geo::AltezzaSchermoPx() < 750;
}

void frmMain::test::SetIntervalloCountDown(int ms) {
    intervalloCountDown() = ms;
}
void frmMain::test::SetPausaRispDopo(int ms) {
    pausaRispDopo() = ms;
}
void frmMain::test::SetGuardiaRisposte(int ms) {
    guardiaRisposte() = ms;
}

// The interval is clamped into 500..1000 ms: a double-click interval of 400 ms gives 500, 1200
// gives 1000, and 600 stays 600.
int frmMain::GuardiaRisposteMs() {
    if (guardiaRisposte() >= 0)
        return guardiaRisposte();
    return std::clamp(QApplication::doubleClickInterval(), 500, 1000);
}

// The controls must exist before CollegaComandi connects to them.
frmMain::frmMain(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmMain"));
    CreaControlli();
    CollegaComandi();
    // The window sees keys and clicks before its controls do.
    qApp->installEventFilter(this);
}

frmMain::~frmMain() {
    // The application-wide filter must go with the window, or events would keep reaching a deleted
    // object.
    qApp->removeEventFilter(this);
    ModStoricoTest::Fine(false); // a window deleted without closing
}

template <class F> void frmMain::Protetto(F&& azione) {
    // No error may reach the event loop: an unexpected one is reported and the window goes on.
    try {
        azione();
    } catch (...) {
        // DescrizioneEccezione is called inside the catch, while the exception is still being
        // handled.
        ErroreInaspettato(DescrizioneEccezione());
    }
}

void frmMain::ErroreInaspettato(const QString& descrizione) {
    // Any failure while reporting is dropped, so the report itself never throws out.
    try {
        ui::Messaggio(this, QStringLiteral("Errore inaspettato: ") + descrizione, ui::Pulsanti::OK,
                      ui::Icona::Critico, QStringLiteral("Pelmora"));
    } catch (...) {
    }
}

void frmMain::CollegaComandi() {
    // Every button goes through Protetto, so an exception in a command only shows a message.
    connect(cmdSalva, &QPushButton::clicked, this, [this] { Protetto([this] { RegistraSessione(); }); });
    connect(cmdRispDopo, &QPushButton::clicked, this, [this] { Protetto([this] { RispondiDopo(); }); });
    connect(cmdRispostaCorretta, &QPushButton::clicked, this,
            [this] { Protetto([this] { MostraRispostaCorretta(); }); });
    connect(cmdAddRipetere, &QPushButton::clicked, this,
            [this] { Protetto([this] { ContrassegnaErrata(); }); });
    connect(picImmagine, &cImmagineQuesito::Aperta, this, [this] {
        // The image zoom opens only while a question is on screen and no answer feedback or pause
        // is in progress.
        if (!m_terminato && !m_inRisposta && !m_inPausa)
            Protetto([this] { ApriZoom(); });
    });

    timCountDown = new QTimer(this);
    timCountDown->setObjectName(QStringLiteral("timCountDown"));
    // A test override above 0 replaces the one-second tick.
    timCountDown->setInterval(intervalloCountDown() > 0 ? intervalloCountDown() : 1000);
    connect(timCountDown, &QTimer::timeout, this, [this] { Protetto([this] { TickCountDown(); }); });
    timUI = new QTimer(this);
    timUI->setObjectName(QStringLiteral("timUI"));
    // The hover colours are polled 25 times a second.
    timUI->setInterval(40);
    connect(timUI, &QTimer::timeout, this, [this] { Protetto([this] { TickUI(); }); });
    timGuardia = new QTimer(this);
    timGuardia->setObjectName(QStringLiteral("timGuardia"));
    // The timer is single-shot. AvviaGuardia starts it for each question, and answer clicks are
    // swallowed until it runs out.
    timGuardia->setSingleShot(true);
}

frmMain* frmMain::MostraNuova() {
    // Carica may close the window when nothing is left to ask. With WA_DeleteOnClose, the QPointer
    // becomes null once the window is deleted, and m_terminato covers the time before deletion.
    QPointer<frmMain> f = new frmMain;
    f->Carica();
    if (!f || f->m_terminato)
        return nullptr; // every question was already answered: the window has unloaded
    // Sized to the screen first: without a window manager a maximise request does nothing.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        f->setGeometry(schermo->availableGeometry());
    f->showMaximized();
    f->activateWindow();
    return f;
}

void frmMain::Carica() {
    // Warnings are reset first, so only this test's warnings are shown. The history starts before
    // the first question is displayed.
    ModAvvisi::NuovoTest();
    AvvisaStatisticheNonRegistrate();
    ModStoricoTest::Inizio();
    InizializzaTest();
    setWindowTitle(QStringLiteral("Pelmora Software - ") + DescrizioneConcorso);
    // When the test ended at once, ProssimoQuesito has already shown the warnings.
    if (!m_terminato)
        MostraAvvisi();
}

void frmMain::AvvisaStatisticheNonRegistrate() {
    // The test runs all the same; the user learns once, at its start, that it leaves no trace.
    const QString motivo = MotivoStatisticheNonRegistrate();
    // The warning names the open statistics file, or the default statistics name in the user data
    // folder when no file is open or it has no name.
    if (!motivo.isEmpty())
        ModAvvisi::Segnala(Statistiche && !Statistiche->FileName().isEmpty()
                               ? Statistiche->FileName()
                               : platform::InUserDataFolder(NomeFileStatistiche()),
                           QStringLiteral("Le statistiche di questo test non verranno registrate: ") +
                               motivo + QStringLiteral("."));
}

void frmMain::MostraAvvisi() {
    // A file the test is recorded in failed: said as it happens, once per file, and the test goes on.
    for (const QString& testo : ModAvvisi::Prendi())
        ui::Messaggio(this, testo, ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
}

cQuesitoPtr frmMain::QuesitoCorrente() const {
    return m_test.QuesitoCorrente();
}

int frmMain::NumRisposte() const {
    // Without a document, questions are taken to have four answers.
    return Documento ? Documento->NumRisposte() : 4;
}

// ---------------------------------------------------------------- test flow

void frmMain::InizializzaTest() {
    m_lenQuesito = 0;
    timUI->stop();
    ui::MuoviTw(picStatDomanda, 0, 840);
    m_test.Inizia();

    // Shows the first question. With none left the window closes, and nothing else is set up.
    ProssimoQuesito(false);
    if (m_terminato)
        return;

    // A timed test moves both clock labels 2500 twips down and starts the countdown; an untimed
    // test hides them.
    if (m_test.HaTempo()) {
        ui::MuoviTw(lbHdrTempo, 0, 990 + 2500);
        ui::MuoviTw(lbTempo, 0, 1200 + 2500);
        AggiornaTempo(true);
        timCountDown->start();
    } else {
        lbHdrTempo->hide();
        lbTempo->hide();
        timCountDown->stop();
    }
    // The side column as the window's height and the time limit want it.
    try {
        // A layout failure is ignored, and the test runs with the controls where they are.
        Disponi();
    } catch (const std::exception&) {
    }

    const int n = NumRisposte();
    // Boxes for answers the bank lacks are hidden: four answers hide the fifth box, three hide the
    // last two.
    if (n < 4)
        picBoxRisposta[3]->hide();
    if (n < 5)
        picBoxRisposta[4]->hide();
    // With five answers, the first box becomes shorter by 4 pixels in twips plus 300 twips on a
    // small screen (60 otherwise), then rounded. Only box 0 is resized here.
    if (n == 5) {
        m_altezzaBoxTw -= 4 * geo::TwipsPerPixelY();
        m_altezzaBoxTw -= SchermoPiccolo() ? 300 : 60;
        m_altezzaBoxTw = std::round(m_altezzaBoxTw);
        picBoxRisposta[0]->resize(picBoxRisposta[0]->width(), geo::TwipsToPxY(m_altezzaBoxTw));
    }

    // A resumed session (PosizioneIniziale not -1) moves the test to its saved place and shows
    // that question with senzaVista set.
    if (PosizioneIniziale != -1) {
        m_test.Riprendi(PosizioneIniziale, EsatteIniziali);
        ProssimoQuesito(true);
    }
}

void frmMain::ProssimoQuesito(bool senzaVista) {
    if (m_terminato)
        return;
    // While a question remains it is displayed, and the hover timer restarts unless a warning has
    // ended the test meanwhile.
    if (m_test.ProssimoQuesito()) {
        VisualizzaQuesito(senzaVista);
        MostraAvvisi();
        if (!m_terminato)
            timUI->start();
        return;
    }

    // Every question has its answer: the summary, then the window unloads.
    m_terminato = true;
    // m_terminato is set before close(), so ConfermaChiusura asks nothing. Fine(true) records the
    // test before the summary shows.
    timUI->stop();
    ModStoricoTest::Fine(true);
    MostraAvvisi();
    MostraRiepilogo();
    // close() reaches closeEvent and, through it, Scarica.
    close();
}

void frmMain::VisualizzaQuesito(bool senzaVista) {
    const cQuesitoPtr q = m_test.QuesitoCorrente();
    const qint32 pos = m_test.Posizione();
    // The counts as they were before this showing.
    const cRecordSpec rec = m_test.VisualizzaQuesito(senzaVista);
    lbnVisual->setText(QString::number(rec.nVisualizzate));
    lbnEsatte->setText(QString::number(rec.nEsatte));
    lbnErrate->setText(QString::number(rec.nSbagliate));
    // adjustSize fits each counter label to its new number.
    for (QLabel* l : {lbnVisual, lbnEsatte, lbnErrate})
        l->adjustSize();

    AggiornaContaRisposte();
    // The header reads, for example, "Quesito n.12 su 40 totali - (codice 3456)".
    lbNumero->setText(QStringLiteral("Quesito n.") + QString::number(pos) + QStringLiteral(" su ") +
                      QString::number(m_test.NumeroQuesiti()) + QStringLiteral(" totali - (codice ") +
                      QString::number(q->IDGazzetta) + QStringLiteral(")"));
    lbNumero->adjustSize();
    // This runs after lbNumero is resized, because the labels that follow are placed from its
    // right edge.
    SistemaIntestazione();

    QString difficolta;
    QColor coloreDifficolta;
    // Values other than 1, 2 and 3 leave the text empty and the colour untouched, since an invalid
    // QColor is not applied.
    switch (q->Difficolta) {
    case 1:
        difficolta = QStringLiteral("facile");
        coloreDifficolta = QColor(0, 128, 0); // darker than drawn once: readable on white
        break;
    case 2:
        difficolta = QStringLiteral("media");
        coloreDifficolta = QColor(112, 112, 0);
        break;
    case 3:
        difficolta = QStringLiteral("difficile");
        coloreDifficolta = QColor(192, 0, 0);
        break;
    default:
        break;
    }
    lbDifficolta->setText(difficolta);
    if (coloreDifficolta.isValid())
        ImpostaColore(lbDifficolta, QPalette::WindowText, coloreDifficolta);

    const QString testo = q->VisualDescrizione();
    // The length of the displayed text is kept in m_lenQuesito.
    m_lenQuesito = qint32(testo.size());
    lbArgomento->setText(q->Argomento ? q->Argomento->Descrizione : QString());
    lbArgomento->adjustSize();
    lbQuesito->setText(testo);
    AggiornaFontQuesito();
    MostraImmagineQuesito(*q);
    MostraNotaQuesito(*q);

    // The size starts at a ceiling of 100 and takes the smallest size FontRisposta gives for any
    // answer. Every answer label then gets that one size, so the five read alike.
    int dimensione = 100;
    for (int i = 0; i < 5; ++i) {
        QString risposta;
        try {
            // An answer that throws shows as empty.
            risposta = q->VisualRisposta(i + 1);
        } catch (const std::exception&) {
        }
        lbRisposta[i]->setText(risposta);
        dimensione = std::min(dimensione, FontRisposta(i));
    }
    for (QLabel* l : lbRisposta) {
        if (l->font().pointSize() != dimensione) {
            QFont f = l->font();
            f.setPointSize(dimensione);
            l->setFont(f);
        }
    }

    AggiornaStatoErrata(rec);
    DescriviQuesito();
    // The guard starts after everything is shown, so it counts from the moment the question
    // appears.
    AvviaGuardia();

    // Difficulty 9 marks a cancelled question. The notice names the letter counted as right in
    // this test.
    if (q->Difficolta == 9) {
        ui::Messaggio(this,
                      QStringLiteral("Il quesito attualmente visualizzato è stato ufficialmente annullato.\n"
                                     "Esso NON verrà proposto in sede d'esame, e quindi NON è necessario "
                                     "memorizzarlo.\n\nIn questo test la risposta esatta è la lettera  --") +
                          LetteraRisposta(q->RispostaCorretta) + QStringLiteral("--"),
                      ui::Pulsanti::OK, ui::Icona::Informazione, QStringLiteral("Quesito annullato"));
    }
}

// indice is 0-based, while RispostaCorretta and RispostaData are 1-based.
void frmMain::Rispondi(int indice) {
    const cQuesitoPtr q = QuesitoCorrente();
    // A RispostaData other than 0 means the question is already answered, so a second click is
    // ignored.
    if (!q || m_terminato || m_inPausa || m_inRisposta || q->RispostaData != 0)
        return;
    // m_inRisposta blocks keys, clicks, the zoom and the pause while the feedback is up.
    m_inRisposta = true;
    // The hover timer stops so it cannot recolour the marked boxes. With RispostaCorretta 3 and
    // indice 0, box 0 shows Scelta, box 2 shows Corretta and the rest stay normal; a right answer
    // shows only Scelta.
    timUI->stop();
    // The chosen box, and after a wrong answer the right one, stay marked while the box is open.
    for (int i = 0; i < 5; ++i)
        ColoraRisposta(i, i == indice                    ? Schema::Scelta
                          : i == q->RispostaCorretta - 1 ? Schema::Corretta
                                                         : Schema::Normale);
    m_test.Rispondi(indice); // everything is recorded before the feedback shows
    {
        // Warnings are modal messages whose event loop can close and delete the window. The
        // QPointer detects that, and nothing more is touched then.
        QPointer<frmMain> self(this);
        MostraAvvisi();
        if (!self)
            return;
    }

    QPointer<frmMain> self(this);
    {
        // The feedback box is scoped so it is destroyed before the check on self.
        frmMessage box(this, q->RispostaCorretta, q->RispostaData, q->VisualCommento());
        box.Colloca(ZonaEsito());
        box.exec();
    }
    if (!self)
        return;
    // The colours go back to normal and m_inRisposta is cleared before the next question.
    for (int i = 0; i < 5; ++i)
        ColoraRisposta(i, Schema::Normale);
    m_inRisposta = false;
    ProssimoQuesito(false);
}

QRect frmMain::ZonaEsito() const {
    // Above the answers, across them: the question's text is read again once the box is closed,
    // while the answers (the right one marked) and every button stay in sight.
    const QRect primo = picBoxRisposta[0]->geometry();
    const int cima = picTop->geometry().bottom() + 1;
    // std::max keeps the bottom from rising above the top. When the first box starts above cima,
    // the zone is a single row: cima 200 with a box top of 150 gives a bottom of 200.
    const QRect zona(QPoint(primo.left(), cima), QPoint(primo.right(), std::max(cima, primo.top() - 1)));
    // The zone is mapped to screen coordinates for frmMessage::Colloca.
    return QRect(mapToGlobal(zona.topLeft()), zona.size());
}

void frmMain::ColoraRisposta(int indice, Schema schema) {
    // Indices outside 0..4 are ignored.
    if (indice < 0 || indice > 4)
        return;
    const aspetto::ColoriSchema c = aspetto::Colori(schema);
    // Each answer's strip, letter and box take the colours of one scheme.
    ImpostaColore(picRispSide[indice], QPalette::Window, c.striscia);
    ImpostaColore(lbLetter[indice], QPalette::WindowText, c.lettera);
    ImpostaColore(picBoxRisposta[indice], QPalette::Window, c.box);
}

void frmMain::ImpostaColore(QWidget* w, int ruolo, const QColor& c) {
    const auto r = QPalette::ColorRole(ruolo);
    if (w->palette().color(r) == c)
        return; // an unchanged colour is not written, so a still mouse repaints nothing
    QPalette p = w->palette();
    p.setColor(r, c);
    w->setPalette(p);
    // m_scrittureColore counts only the writes actually made.
    ++m_scrittureColore;
}

void frmMain::AggiornaContaRisposte() {
    lbContaRisposte->setText(m_test.TestoContaRisposte());
    lbContaRisposte->adjustSize();
}

void frmMain::SistemaIntestazione() {
    // A long header line (large question numbers, a wide fallback font) pushes the difficulty
    // and the score to the right instead of running into them.
    const int spazio = geo::TwipsToPxX(60);
    lbDifficolta->move(std::max(geo::TwipsToPxX(6840), lbNumero->geometry().right() + spazio),
                       lbDifficolta->y());
    lbContaRisposte->move(std::max(geo::TwipsToPxX(7590), lbDifficolta->geometry().right() + spazio),
                          lbContaRisposte->y());
}

void frmMain::AggiornaStatoErrata(const cRecordSpec& rec) {
    // An outcome of 2 is the state shown as marked wrong, and the button's text and place follow
    // it.
    if (rec.bnUltimoEsito == 2) {
        lbDaRipetere->setText(QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\"."));
        cmdAddRipetere->setText(QStringLiteral("Clicca qui per rimuoverla dalla lista"));
        ui::PosizionaTw(cmdAddRipetere, 30, 750, 1725, 795);
    } else {
        lbDaRipetere->clear();
        cmdAddRipetere->setText(
            QStringLiteral("Clicca qui per contrassegnare questo quesito come \"ERRATO\""));
        ui::PosizionaTw(cmdAddRipetere, 30, 30, 1725, 1515);
    }
}

void frmMain::ContrassegnaErrata() {
    if (!QuesitoCorrente() || m_terminato)
        return;
    // The record returned by the test sets the label and the button.
    AggiornaStatoErrata(m_test.ContrassegnaErrata());
    MostraAvvisi();
}

void frmMain::MostraRispostaCorretta() {
    const cQuesitoPtr q = QuesitoCorrente();
    if (!q || m_terminato)
        return;
    ui::Messaggio(this,
                  QStringLiteral("La risposta corretta per questa domanda è la '") +
                      LetteraRisposta(q->RispostaCorretta) + QStringLiteral("'."),
                  ui::Pulsanti::OK, ui::Icona::Informazione, QStringLiteral("Pelmora"));
}

void frmMain::RispondiDopo() {
    // The same guards as an answer apply: nothing happens during feedback, during a pause or after
    // the end.
    if (m_terminato || m_inPausa || m_inRisposta || !QuesitoCorrente())
        return;
    // A short green flash of the button, then the next question; answers wait meanwhile.
    m_inPausa = true;
    // The cast assumes cmdRispDopo is a PulsanteColorato. Its face is saved so it can be restored.
    auto* b = static_cast<ui::PulsanteColorato*>(cmdRispDopo);
    m_coloreRispDopo = b->Faccia();
    b->ImpostaFaccia(QColor(0, 255, 0));
    // repaint paints the green face at once, not on the next pass of the event loop.
    b->repaint();
    // The flash lasts 250 ms unless a test override of 0 or more is set.
    QTimer::singleShot(pausaRispDopo() >= 0 ? pausaRispDopo() : 250, this,
                       [this] { Protetto([this] { FineRispondiDopo(); }); });
}

void frmMain::FineRispondiDopo() {
    // The saved face is restored and m_inPausa is cleared before the next question.
    static_cast<ui::PulsanteColorato*>(cmdRispDopo)->ImpostaFaccia(m_coloreRispDopo);
    cmdRispDopo->repaint();
    m_inPausa = false;
    ProssimoQuesito(false);
}

void frmMain::MostraRiepilogo() {
    // With wrong answers the summary also offers to go over them again at once.
    const QList<cQuesitoPtr> errate = m_test.Errate();
    if (errate.isEmpty()) {
        ui::Messaggio(this, m_test.TestoRiepilogo(), ui::Pulsanti::OK, ui::Icona::Esclamazione,
                      QStringLiteral("Pelmora"));
        return;
    }
    if (ui::MessaggioConAzione(this, m_test.TestoRiepilogo(), ui::Icona::Esclamazione,
                               QStringLiteral("Pelmora"),
                               QStringLiteral("Ripeti le errate di questo test")) == ui::Risposta::Si)
        m_daRipetere = errate;
}

void frmMain::RipetiErrate() {
    // A new test of the questions answered wrong, in the order they came, with the same settings
    // and the bank and statistics still open. It starts once this window is gone: the history
    // records one test at a time, and this window closes its own on the way out.
    auto quesiti = std::make_shared<cQuesiti>();
    // The new bank keeps the finished bank's answer count, or 0 without one.
    quesiti->NumRisposte = QuesitiTest ? QuesitiTest->NumRisposte : 0;
    for (const cQuesitoPtr& q : std::as_const(m_daRipetere)) {
        // The same question objects are reused with their answer cleared, so Rispondi accepts them
        // again.
        q->RispostaData = 0;
        quesiti->AddObject(q);
    }
    m_daRipetere.clear();
    // The new list replaces QuesitiTest, and the resume values are reset, so MostraNuova starts at
    // the first question.
    QuesitiTest = quesiti;
    PosizioneIniziale = -1;
    EsatteIniziali = 0;
    // qApp is the context because this window is going away. singleShot with 0 defers MostraNuova
    // until the deletion has finished.
    connect(this, &QObject::destroyed, qApp, [] {
        QTimer::singleShot(0, qApp, [] {
            try {
                frmMain::MostraNuova();
            } catch (...) {
                // No window could be made: back to the setup window, as after any test.
                if (DopoScarico())
                    SaltaSeFallisce(DopoScarico());
            }
        });
    });
}

// Returns true only when a file was chosen and SalvaSessione succeeded. A cancelled dialog gives
// an empty name and false.
bool frmMain::RegistraSessione() {
    if (m_terminato)
        return false;
    QString descrizione;
    try {
        const QString file = ui::SalvaFile(this, QStringLiteral("Registra sessione"),
                                           QStringLiteral("Test in sospeso (*.test)|*.test|"));
        return !file.isEmpty() && SalvaSessione(file, m_test.Posizione()); // reports its own failures
    } catch (...) {
        // The description is taken inside the catch, and the message is shown after it.
        descrizione = DescrizioneEccezione();
    }
    ui::Messaggio(this,
                  QStringLiteral("Errore inaspettato nella registrazione della sessione: ") + descrizione +
                      QStringLiteral("."),
                  ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Pelmora"));
    return false;
}

// ---------------------------------------------------------------- countdown

void frmMain::TickCountDown() {
    // An expired countdown does nothing more.
    if (m_test.TempoScaduto())
        return;
    m_test.TickCountDown();
    AggiornaTempo(false);
}

void frmMain::AggiornaTempo(bool iniziale) {
    lbTempo->setText(m_test.TestoTempo());
    // A face wider than the designed one must not cut the last digit off at the panel's edge.
    ui::AdattaLarghezza(lbTempo, picSide->width() - lbTempo->x());
    // The initial call never warns. The timer stops, so the expiry message shows once.
    if (!iniziale && m_test.TempoScaduto()) {
        timCountDown->stop();
        ui::Messaggio(this, QStringLiteral("\n!!! TEMPO SCADUTO !!!\n \n"), ui::Pulsanti::OK,
                      ui::Icona::Critico, QStringLiteral("Attenzione!"));
    }
}

bool frmMain::CountDownAttivo() const {
    return timCountDown->isActive();
}
bool frmMain::AnimazioneAttiva() const {
    return timUI->isActive();
}
QString frmMain::TestoTempo() const {
    // Returns empty for an untimed test, where lbTempo is hidden.
    return lbTempo->isHidden() ? QString() : lbTempo->text();
}

// ---------------------------------------------------------------- hover animation

void frmMain::TickUI() {
    // Qt's own mapping from the screen into the window: right on any window decoration.
    AnimaHover(mapFromGlobal(QCursor::pos()));
}

void frmMain::AnimaHover(const QPoint& p) {
    // Edges are inclusive up to left + width, one pixel past QRect::right(): a rect at x 10 with
    // width 100 covers x 10 to 110.
    const auto dentro = [&p](const QRect& r) {
        return p.x() >= r.left() && p.x() <= r.left() + r.width() && p.y() >= r.top() &&
               p.y() <= r.top() + r.height();
    };
    int rivelata = -1;
    // The button's geometry is relative to picSide, so it is shifted into the window coordinates
    // the cursor point uses.
    const QRect pulsante = cmdRispostaCorretta->geometry().translated(picSide->pos());
    if (cmdRispostaCorretta->isVisible() && dentro(pulsante)) {
        // Hovering the reveal button colours the right answer as chosen.
        if (const cQuesitoPtr q = QuesitoCorrente())
            rivelata = q->RispostaCorretta - 1;
    }
    // Every tick recolours all five answers, and ImpostaColore skips the colours that have not
    // changed.
    for (int i = 0; i < 5; ++i) {
        if (i == rivelata)
            ColoraRisposta(i, Schema::Scelta);
        else if (dentro(picBoxRisposta[i]->geometry()))
            ColoraRisposta(i, Schema::Evidenziata);
        else
            ColoraRisposta(i, Schema::Normale);
    }
}

// ---------------------------------------------------------------- input

void frmMain::AvviaGuardia() {
    const int ms = GuardiaRisposteMs();
    // A value of 0 or less stops the guard, so clicks count at once.
    if (ms > 0)
        timGuardia->start(ms);
    else
        timGuardia->stop();
}

// Returns true when the key is used, which stops it at the filter.
bool frmMain::GestisciTasto(int key, Qt::KeyboardModifiers mods) {
    if (m_terminato || m_inRisposta || m_inPausa || !QuesitoCorrente())
        return false;
    const int n = NumRisposte();
    switch (key) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C:
        // Key_A, Key_B and Key_C are consecutive codes, so they give indices 0, 1 and 2.
        Rispondi(key - Qt::Key_A);
        return true;
    case Qt::Key_D:
        // D and E answer only when the bank has a fourth or fifth answer; otherwise the key passes
        // on.
        if (n < 4)
            return false;
        Rispondi(3);
        return true;
    case Qt::Key_E:
        if (n < 5)
            return false;
        Rispondi(4);
        return true;
    case Qt::Key_F3:
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        RispondiDopo();
        return true;
    case Qt::Key_N:
        // Shift is allowed for N and I, so capital letters work too.
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        ApriNota();
        return true;
    case Qt::Key_I:
        if (!picImmagine->HaImmagine() || (mods & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        ApriZoom();
        return true;
    case Qt::Key_F4:
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        ContrassegnaErrata();
        return true;
    case Qt::Key_F5:
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        MostraRispostaCorretta();
        return true;
    case Qt::Key_S:
        // Only Ctrl alone counts, so Ctrl+Shift+S passes through.
        if ((mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier)
            return false;
        RegistraSessione();
        return true;
    default:
        return false;
    }
}

bool frmMain::eventFilter(QObject* obj, QEvent* e) {
    try {
        if (!obj->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(obj);
        if (e->type() == QEvent::KeyPress) {
            // Keys count only in widgets of this window, so a dialog above it keeps its own keys.
            if (w->window() != this)
                return false;
            auto* k = static_cast<QKeyEvent*>(e);
            return GestisciTasto(k->key(), k->modifiers());
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton)
                return false;
            for (int i = 0; i < 5; ++i) {
                // A click on any of an answer's four widgets counts as that answer.
                if (w == picBoxRisposta[i] || w == picRispSide[i] || w == lbLetter[i] || w == lbRisposta[i]) {
                    // A release outside the widget, after dragging away, is not an answer.
                    if (!w->rect().contains(m->position().toPoint()))
                        return false;
                    if (timGuardia->isActive())
                        return true; // too soon after the question appeared to be meant
                    Rispondi(i);
                    return true;
                }
            }
        }
    } catch (...) {
        // An exception is reported and the event is consumed.
        ErroreInaspettato(DescrizioneEccezione());
        return true;
    }
    return false;
}

void frmMain::closeEvent(QCloseEvent* e) {
    bool chiudi = true;
    // If ConfermaChiusura throws, chiudi stays true and the window closes.
    Protetto([this, &chiudi] { chiudi = ConfermaChiusura(); });
    if (!chiudi) {
        e->ignore();
        return;
    }
    // Scarica runs before the event is accepted, so the stores are released while the window still
    // exists.
    Protetto([this] { Scarica(); });
    e->accept();
}

bool frmMain::ConfermaChiusura() {
    // A finished test (and the close after its summary) asks nothing; an unfinished one is offered
    // to be saved, since closing would lose it.
    if (m_inChiusura)
        return false;
    if (m_terminato || m_scaricato || !QuesitoCorrente())
        return true;
    m_inChiusura = true;
    const auto risposta =
        ui::Messaggio(this, QStringLiteral("Il test non è terminato. Salvarlo prima di uscire?"),
                      ui::Pulsanti::SiNoAnnulla, ui::Icona::Domanda, QStringLiteral("Pelmora"));
    // No closes without saving, Annulla keeps the window, and Si closes only if the save
    // succeeded.
    bool chiudi = risposta == ui::Risposta::No;
    if (risposta == ui::Risposta::Si) {
        QPointer<frmMain> self(this);
        const bool salvato = RegistraSessione();
        // The window was deleted during the save, so no member is touched.
        if (!self)
            return false;
        chiudi = salvato;
    }
    m_inChiusura = false;
    return chiudi;
}

void frmMain::Scarica() {
    // Scarica runs once; a later close or destruction finds m_scaricato set.
    if (m_scaricato)
        return;
    m_scaricato = true;
    m_terminato = true;
    if (timUI)
        timUI->stop();
    if (timCountDown)
        timCountDown->stop();
    // A test that ran to the end has already had Fine(true) in ProssimoQuesito.
    ModStoricoTest::Fine(false);
    if (!m_daRipetere.isEmpty()) {
        // The repeat keeps the statistics, document and bank open for the new window, and leaves
        // DopoScarico to that window.
        RipetiErrate();
        return;
    }
    // Releasing the store closes the statistics file.
    Statistiche.reset();
    Documento.reset();
    QuesitiTest.reset();
    // The shared action runs only if one has been set.
    if (DopoScarico())
        SaltaSeFallisce(DopoScarico());
}

std::function<void()>& frmMain::DopoScarico() {
    // A function static holds one action for every window, and SetDopoScarico replaces it.
    static std::function<void()> azione;
    return azione;
}

void frmMain::SetDopoScarico(std::function<void()> azione) {
    DopoScarico() = std::move(azione);
}
