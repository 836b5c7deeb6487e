// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmSimulazione.h"

#include "bank/cDocumento.h"
#include "platform/core/cErrore.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/cGrigliaQuesiti.h"
#include "trainer/runner/frmEsitoSimulazione.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace ui = platform::ui;

namespace {

// Test hook for the Ctrl+G question, one for the whole program; while it is empty, ChiediNumero
// uses a real QInputDialog.
std::function<std::optional<int>(int)>& chiediNumero() {
    static std::function<std::optional<int>(int)> f;
    return f;
}

const QString kTitolo = QStringLiteral("Pelmora");

// The answer boxes: plain, and the one chosen (dark text on light faces, 4.5:1 and more).
const QString kStileRisposta =
    QStringLiteral("#risposta { background: #fff8e0; border: 1px solid #a0a0a0; }");
// Mostra gives each answer box one of these two styles, according to whether it holds the given
// answer.
const QString kStileScelta = QStringLiteral("#risposta { background: #c8e6ff; border: 3px solid #1f4e9a; }");

} // namespace

void frmSimulazione::test::SetChiediNumero(std::function<std::optional<int>(int)> chiedi) {
    // Passing an empty function brings back the real dialog.
    chiediNumero() = std::move(chiedi);
}

// Run after the simulation ends for every window: with false when the result window closes after a
// hand-in, with true when the test is set aside for later.
std::function<void(bool)>& frmSimulazione::DopoScarico() {
    static std::function<void(bool)> azione;
    return azione;
}

void frmSimulazione::SetDopoScarico(std::function<void(bool)> azione) {
    DopoScarico() = std::move(azione);
}

// Every button, timer tick, grid click and filtered event goes through here. Any exception is
// caught and reported instead of reaching the event loop, and the report itself runs inside
// SaltaSeFallisce.
template <class F> void frmSimulazione::Protetto(F&& azione) {
    // No error may reach the event loop: an unexpected one is reported and the window goes on.
    try {
        azione();
    } catch (...) {
        SaltaSeFallisce([this] {
            ui::Messaggio(this, QStringLiteral("Errore inaspettato: ") + DescrizioneEccezione(),
                          ui::Pulsanti::OK, ui::Icona::Critico, kTitolo);
        });
    }
}

// A top-level window even when it has a parent; it deletes itself on close. The filter is
// installed on the whole application so that keys and clicks on any of its children reach
// eventFilter; the destructor removes it.
frmSimulazione::frmSimulazione(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmSimulazione"));
    setWindowTitle(QStringLiteral("Pelmora - SIMULAZIONE UFFICIALE"));
    CreaControlli();
    qApp->installEventFilter(this);
}

frmSimulazione::~frmSimulazione() {
    qApp->removeEventFilter(this);
}

void frmSimulazione::CreaControlli() {
    // The designed window where the screen has room for it; on a short one (a laptop at 150 or
    // 200 %) packed closer: narrower margins, lower grid cells and the legend in two columns.
    const QScreen* schermo = QGuiApplication::primaryScreen();
    // Compact when the available area is under 800 wide or 600 high: a 1366x768 screen at 150%
    // gives about 910x512, so it is compact.
    const bool compatta = schermo && (schermo->availableGeometry().height() < 600 ||
                                      schermo->availableGeometry().width() < 800);
    // The minimum size is set only when the screen has room for it.
    if (!compatta)
        setMinimumSize(800, 560);
    // Applied only in the compact branches below; elsewhere the layouts keep their own margins.
    const int margine = compatta ? 4 : -1; // -1: the style's own
    auto* testa = new QHBoxLayout;
    QFont grande = font();
    grande.setPointSizeF(grande.pointSizeF() * 1.25);
    grande.setBold(true);
    lbNumero = new QLabel(this);
    lbNumero->setObjectName(QStringLiteral("lbNumero"));
    lbNumero->setFont(grande);
    lbConteggi = new QLabel(this);
    lbConteggi->setObjectName(QStringLiteral("lbConteggi"));
    lbTempo = new QLabel(this);
    lbTempo->setObjectName(QStringLiteral("lbTempo"));
    lbTempo->setFont(grande);
    lbTempo->setAccessibleName(QStringLiteral("Tempo rimasto"));
    testa->addWidget(lbNumero);
    testa->addSpacing(24);
    testa->addWidget(lbConteggi, 1);
    testa->addWidget(new QLabel(QStringLiteral("Tempo rimasto:"), this));
    testa->addWidget(lbTempo);

    // The question and its answers.
    auto* corpo = new QWidget;
    auto* colonna = new QVBoxLayout(corpo);
    if (compatta) {
        colonna->setContentsMargins(margine, margine, margine, margine);
        colonna->setSpacing(margine);
    }
    lbArgomento = new QLabel(corpo);
    lbArgomento->setObjectName(QStringLiteral("lbArgomento"));
    lbSegnato = new QLabel(QStringLiteral("SEGNATO"), corpo);
    lbSegnato->setObjectName(QStringLiteral("lbSegnato"));
    lbSegnato->setStyleSheet(QStringLiteral("QLabel { background: #ffb000; color: black; font-weight: bold;"
                                            " padding: 1px 6px; }"));
    auto* rigaArgomento = new QHBoxLayout;
    rigaArgomento->addWidget(lbArgomento, 1);
    rigaArgomento->addWidget(lbSegnato);
    colonna->addLayout(rigaArgomento);
    lbQuesito = new QLabel(corpo);
    lbQuesito->setObjectName(QStringLiteral("lbQuesito"));
    lbQuesito->setTextFormat(Qt::PlainText);
    lbQuesito->setWordWrap(true);
    QFont testo = font();
    testo.setPointSizeF(testo.pointSizeF() * 1.2);
    lbQuesito->setFont(testo);
    colonna->addWidget(lbQuesito);
    // All five boxes are always built; Mostra hides those beyond the document's number of answers.
    for (int i = 0; i < 5; ++i) {
        auto* box = new QWidget(corpo);
        // The same name on every box so the "#risposta" selector in both styles matches each one.
        box->setObjectName(QStringLiteral("risposta"));
        // A plain QWidget paints its style-sheet background only with this attribute set.
        box->setAttribute(Qt::WA_StyledBackground);
        box->setCursor(Qt::PointingHandCursor);
        auto* riga = new QHBoxLayout(box);
        if (compatta)
            riga->setContentsMargins(margine, margine, margine, margine);
        lbLettera[i] = new QLabel(QString(QChar(u'A' + i)), box);
        lbLettera[i]->setFont(grande);
        lbLettera[i]->setFixedWidth(28);
        lbRisposta[i] = new QLabel(box);
        lbRisposta[i]->setObjectName(QStringLiteral("lbRisposta%1").arg(i + 1));
        lbRisposta[i]->setTextFormat(Qt::PlainText);
        lbRisposta[i]->setWordWrap(true);
        lbRisposta[i]->setFont(testo);
        riga->addWidget(lbLettera[i]);
        riga->addWidget(lbRisposta[i], 1);
        box->setStyleSheet(kStileRisposta);
        picRisposta[i] = box;
        colonna->addWidget(box);
    }
    colonna->addStretch(1);
    auto* scorri = new QScrollArea(this);
    scorri->setWidget(corpo);
    scorri->setWidgetResizable(true);
    scorri->setFrameShape(QFrame::NoFrame);

    // The grid with its legend.
    auto* lato = new QVBoxLayout;
    m_griglia = new cGrigliaQuesiti(this);
    m_griglia->SetCompatta(compatta);
    // A click on a grid cell jumps to that question.
    connect(m_griglia, &cGrigliaQuesiti::CellaScelta, this,
            [this](int p) { Protetto([this, p] { Vai(p); }); });
    lato->addWidget(m_griglia, 1);
    lato->addWidget(new cLegendaGriglia(this, compatta ? 2 : 1));

    auto* centro = new QHBoxLayout;
    centro->addWidget(scorri, 3);
    centro->addLayout(lato, 2);

    auto* comandi = new QHBoxLayout;
    // Buttons never take the focus, so letters, arrows and Delete are never swallowed by a focused
    // button and always reach GestisciTasto through the filter.
    const auto pulsante = [this, comandi](QPushButton*& b, const char* nome, const QString& testo) {
        b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setFocusPolicy(Qt::NoFocus); // the keys stay the window's
        comandi->addWidget(b);
    };
    pulsante(cmdPrecedente, "cmdPrecedente", QStringLiteral("< Precedente"));
    pulsante(cmdSuccessivo, "cmdSuccessivo", QStringLiteral("Successivo >"));
    pulsante(cmdSegna, "cmdSegna", QStringLiteral("Segna"));
    comandi->addStretch(1);
    pulsante(cmdConsegna, "cmdConsegna", QStringLiteral("Consegna"));
    // m_sim.Vai decides whether the new position is valid; when it returns false nothing is
    // redrawn.
    connect(cmdPrecedente, &QPushButton::clicked, this,
            [this] { Protetto([this] { Vai(m_sim.Stato().Posizione - 1); }); });
    connect(cmdSuccessivo, &QPushButton::clicked, this,
            [this] { Protetto([this] { Vai(m_sim.Stato().Posizione + 1); }); });
    connect(cmdSegna, &QPushButton::clicked, this, [this] { Protetto([this] { Segna(); }); });
    connect(cmdConsegna, &QPushButton::clicked, this, [this] { Protetto([this] { ChiediConsegna(); }); });

    auto* tutto = new QVBoxLayout(this);
    if (compatta) {
        tutto->setContentsMargins(margine, margine, margine, margine);
        tutto->setSpacing(margine);
    }
    tutto->addLayout(testa);
    tutto->addLayout(centro, 1);
    tutto->addLayout(comandi);

    timCountDown = new QTimer(this);
    timCountDown->setObjectName(QStringLiteral("timCountDown"));
    // Ticks once a second, but only from Avvia onwards.
    timCountDown->setInterval(1000);
    connect(timCountDown, &QTimer::timeout, this, [this] { Protetto([this] { TickCountDown(); }); });
}

frmSimulazione* frmSimulazione::MostraNuova(const cRegoleSimulazione& regole, QWidget* parent) {
    // The window deletes itself when closed, so the returned pointer is valid only while it is
    // open.
    auto* f = new frmSimulazione(parent);
    f->m_sim.Inizia(regole);
    f->Avvia();
    return f;
}

bool frmSimulazione::MostraRipresa(const cStatoSimulazione& stato, bool consegna) {
    // No parent; when the saved state cannot be resumed, the window is deleted before it is ever
    // shown.
    auto* f = new frmSimulazione;
    if (!f->m_sim.Riprendi(stato)) {
        delete f;
        return false;
    }
    if (consegna) {
        // Handed in at once without being shown: the window is hidden, so Consegna releases it
        // with deleteLater.
        f->Consegna(false);
        return true;
    }
    f->Avvia();
    return true;
}

void frmSimulazione::Avvia() {
    // Filled before it is shown; a save failure is reported once it is on screen.
    Mostra();
    AvvisaSalvataggio();
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        setGeometry(schermo->availableGeometry());
    showMaximized();
    activateWindow();
    if (m_sim.TempoScaduto()) {
        // Resumed with no time left: handed in as the time ran out.
        QTimer::singleShot(0, this, [this] { Protetto([this] { Consegna(true); }); });
        return;
    }
    timCountDown->start();
}

bool frmSimulazione::CountDownAttivo() const {
    return timCountDown->isActive();
}

void frmSimulazione::Mostra() {
    const cStatoSimulazione& s = m_sim.Stato();
    const int pos = s.Posizione;
    const int n = m_sim.Numero();
    lbNumero->setText(QStringLiteral("Quesito n.%1 su %2").arg(pos).arg(n));
    lbConteggi->setText(
        QStringLiteral("Risposte date: %1    Segnati: %2").arg(m_sim.Risposte()).arg(m_sim.Segnate()));
    lbTempo->setText(m_sim.TestoTempo());

    QList<cGrigliaQuesiti::Cella> celle;
    celle.reserve(s.Voci.size());
    // One grid cell per entry: seen, answered (Data other than 0) and flagged.
    for (const cVoceSimulazione& v : s.Voci)
        celle.append({v.Vista, v.Data != 0, v.Segnata});
    m_griglia->Imposta(celle, pos);

    // The grid and header are always refreshed; the question itself only when a test is loaded and
    // the position lies in 1..Count.
    if (!QuesitiTest || pos < 1 || pos > QuesitiTest->Count())
        return;
    // The list is 1-based and Voci is 0-based, hence pos - 1.
    const cQuesitoPtr q = QuesitiTest->Item(pos);
    const cVoceSimulazione& v = s.Voci[pos - 1];
    lbArgomento->setText(q->Argomento ? q->Argomento->Descrizione : QString());
    lbSegnato->setVisible(v.Segnata);
    lbQuesito->setText(q->VisualDescrizione());
    // The number of answers comes from the document, or 5 when there is none.
    const int risposte = Documento ? Documento->NumRisposte() : 5;
    for (int i = 0; i < 5; ++i) {
        QString testo;
        // testo starts empty, so a read that throws before assigning leaves an empty label.
        SaltaSeFallisce([&] { testo = q->VisualRisposta(i + 1); });
        lbRisposta[i]->setText(testo);
        picRisposta[i]->setVisible(i < risposte);
        // Data is the 1-based chosen slot, 0 when none has been chosen, so at most one box gets
        // the chosen style.
        picRisposta[i]->setStyleSheet(v.Data == i + 1 ? kStileScelta : kStileRisposta);
        // Screen readers hear the choice as well, for example "Risposta B, scelta".
        picRisposta[i]->setAccessibleName(QStringLiteral("Risposta %1%2")
                                              .arg(QChar(u'A' + i))
                                              .arg(v.Data == i + 1 ? QStringLiteral(", scelta") : QString()));
    }
    // On question 1 Precedente is off, and on the last question Successivo is off.
    cmdPrecedente->setEnabled(pos > 1);
    cmdSuccessivo->setEnabled(pos < n);
    cmdSegna->setText(v.Segnata ? QStringLiteral("Togli segno") : QStringLiteral("Segna"));
}

// m_erroreMostrato holds the last reason reported. A success clears it, so the same failure later
// is reported again, while the same reason twice in a row is reported only once.
void frmSimulazione::AvvisaSalvataggio() {
    // A simulation that cannot be kept on disk goes on; the user learns it once per reason.
    const QString errore = m_sim.ErroreSalvataggio();
    if (errore.isEmpty()) {
        m_erroreMostrato.clear();
        return;
    }
    if (errore == m_erroreMostrato)
        return;
    m_erroreMostrato = errore;
    ui::Messaggio(this,
                  QStringLiteral("La simulazione non può essere salvata su disco (%1): se il programma si "
                                 "chiude ora, le ultime risposte andranno perse.")
                      .arg(errore),
                  ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
}

// slot is 1-based; a key beyond the document's answers, such as E when there are 4, is ignored.
void frmSimulazione::Scegli(int slot) {
    const int risposte = Documento ? Documento->NumRisposte() : 5;
    // Changes are refused once the test is over, and the window is redrawn only when the
    // simulation accepted the change.
    if (m_finito || slot > risposte || !m_sim.Scegli(slot))
        return;
    Mostra();
    AvvisaSalvataggio();
}

void frmSimulazione::Cancella() {
    if (m_finito || !m_sim.Cancella())
        return;
    Mostra();
    AvvisaSalvataggio();
}

void frmSimulazione::Segna() {
    if (m_finito || !m_sim.Segna())
        return;
    Mostra();
    AvvisaSalvataggio();
}

void frmSimulazione::Vai(int posizione) {
    if (m_finito || !m_sim.Vai(posizione))
        return;
    Mostra();
    AvvisaSalvataggio();
}

void frmSimulazione::ChiediNumero() {
    if (m_finito)
        return;
    std::optional<int> numero;
    // The hook gets the number of questions as its maximum; the real dialog allows 1 to that
    // number and starts at the current position. Cancelling leaves numero empty, and then nothing
    // happens.
    if (chiediNumero()) {
        numero = chiediNumero()(m_sim.Numero());
    } else {
        bool ok = false;
        const int n = QInputDialog::getInt(this, QStringLiteral("Vai al quesito"),
                                           QStringLiteral("Numero del quesito (1-%1):").arg(m_sim.Numero()),
                                           m_sim.Stato().Posizione, 1, m_sim.Numero(), 1, &ok);
        if (ok)
            numero = n;
    }
    if (numero)
        Vai(*numero);
}

// m_inDomanda blocks a second question and the keys while this box is open. With 40 questions, 35
// answered and 2 flagged the text reads "5 ... e 2 segnati".
bool frmSimulazione::ChiediConsegna() {
    if (m_finito || m_inDomanda)
        return false;
    m_inDomanda = true;
    QPointer<frmSimulazione> self(this);
    const auto risposta = ui::Messaggio(
        this,
        QStringLiteral("Hai lasciato %1 quesiti senza risposta e %2 segnati. Consegnare il test?")
            .arg(m_sim.Numero() - m_sim.Risposte())
            .arg(m_sim.Segnate()),
        ui::Pulsanti::SiNo, ui::Icona::Domanda, kTitolo);
    // The window can be deleted while the box runs its own event loop; then no member may be
    // touched.
    if (!self)
        return false;
    m_inDomanda = false;
    // The time may have run out while the question was open: the test is then handed in already.
    if (risposta != ui::Risposta::Si || m_finito)
        return false;
    Consegna(false);
    return true;
}

void frmSimulazione::TickCountDown() {
    if (m_finito)
        return;
    // Tick returns true when the time has run out; the label is updated first, so the final time
    // is shown before the hand-in.
    if (m_sim.Tick()) {
        lbTempo->setText(m_sim.TestoTempo());
        Consegna(true);
        return;
    }
    lbTempo->setText(m_sim.TestoTempo());
}

void frmSimulazione::Consegna(bool tempoScaduto, bool chiudi) {
    if (m_finito)
        return;
    // Set first, so any later call, key or tick does nothing, and the timer is stopped before the
    // result is computed.
    m_finito = true;
    timCountDown->stop();
    const cEsitoSimulazione esito = m_sim.Consegna();
    const cStatoSimulazione& s = m_sim.Stato();
    QList<bool> segnate;
    for (const cVoceSimulazione& v : s.Voci)
        segnate << v.Segnata;
    // Time used is the full time minus what is left: 30 minutes with 125 seconds left gives 1800 -
    // 125 = 1675 seconds.
    auto* esitoFinestra = new frmEsitoSimulazione(esito, s.Regole, s.Regole.Minuti * 60 - s.SecondiRestanti,
                                                  QuesitiTest, Documento, segnate);
    esitoFinestra->SetAllaChiusura([] {
        if (DopoScarico())
            SaltaSeFallisce([] { DopoScarico()(false); });
    });
    // The result window holds what it shows; the test's state is released.
    Statistiche.reset();
    Documento.reset();
    QuesitiTest.reset();
    esitoFinestra->show();
    if (tempoScaduto)
        ui::Messaggio(esitoFinestra, QStringLiteral("Tempo scaduto: il test è stato consegnato."),
                      ui::Pulsanti::OK, ui::Icona::Informazione, kTitolo);
    // An IdStorico of 0 means the test was not recorded in the history, as the message tells the
    // user.
    if (m_sim.IdStorico() == 0)
        ui::Messaggio(esitoFinestra,
                      QStringLiteral("La simulazione non è stata registrata nello storico (\"Andamento\"); "
                                     "le statistiche dei quesiti sono state aggiornate."),
                      ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
    if (!chiudi)
        return; // the close in progress takes the window away
    // A visible window closes through closeEvent, which accepts because m_finito is set; a window
    // that was never shown is released with deleteLater.
    if (isVisible())
        close();
    else
        deleteLater();
}

// Keys do nothing while the test is over or a question is open, and any Alt or Meta combination is
// left alone. A handled key returns true even when its command changes nothing, so it is consumed.
bool frmSimulazione::GestisciTasto(int key, Qt::KeyboardModifiers mods) {
    if (m_finito || m_inDomanda)
        return false;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool altri = mods & (Qt::AltModifier | Qt::MetaModifier);
    if (altri)
        return false;
    if (ctrl) {
        switch (key) {
        case Qt::Key_G:
            ChiediNumero();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ChiediConsegna();
            return true;
        default:
            return false;
        }
    }
    switch (key) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C:
    case Qt::Key_D:
    case Qt::Key_E:
        // The letters map to 1-based slots: Key_C - Key_A + 1 = 3.
        Scegli(key - Qt::Key_A + 1);
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        Cancella();
        return true;
    case Qt::Key_F2:
        Segna();
        return true;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        Vai(m_sim.Stato().Posizione + 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        Vai(m_sim.Stato().Posizione - 1);
        return true;
    default:
        return false;
    }
}

bool frmSimulazione::eventFilter(QObject* obj, QEvent* e) {
    // The filter sees every object in the application, so only widgets inside this window are
    // handled; dialogs are windows of their own, so keys typed into them pass through.
    if (!obj->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(obj);
    if (w->window() != this)
        return false;
    bool gestito = false;
    Protetto([&] {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            gestito = GestisciTasto(k->key(), k->modifiers());
        } else if (e->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            for (int i = 0; i < 5; ++i) {
                if (w == picRisposta[i] || w == lbLettera[i] || w == lbRisposta[i]) {
                    Scegli(i + 1);
                    gestito = true;
                }
            }
        }
    });
    return gestito;
}

void frmSimulazione::closeEvent(QCloseEvent* e) {
    // After a hand-in or a save for later the window may close; while a question is open it may
    // not.
    if (m_finito) {
        e->accept();
        return;
    }
    if (m_inDomanda) {
        e->ignore();
        return;
    }
    m_inDomanda = true;
    QPointer<frmSimulazione> self(this);
    // Si hands in, No keeps the simulation for later, and any other answer cancels the close.
    const auto risposta = ui::Scelta(
        this, QStringLiteral("La simulazione non è stata consegnata."), ui::Icona::Domanda, kTitolo,
        {QStringLiteral("Consegna"), QStringLiteral("Salva per dopo"), QStringLiteral("Annulla")});
    if (!self)
        return;
    m_inDomanda = false;
    if (m_finito) { // the time ran out meanwhile: the hand-in closes the window
        e->ignore();
        return;
    }
    if (risposta == ui::Risposta::Si) {
        bool consegnata = false;
        Protetto([this, &consegnata] {
            // chiudi is false because this close event itself closes the window; if the hand-in
            // throws, Protetto reports it and the close is refused.
            Consegna(false, false);
            consegnata = true;
        });
        if (consegnata)
            e->accept();
        else
            e->ignore();
        return;
    }
    if (risposta == ui::Risposta::No) {
        // Every change is on disk already; a failed last write is tried once more.
        if (!m_sim.ErroreSalvataggio().isEmpty() && !m_sim.SalvaOra()) {
            ui::Messaggio(
                this,
                QStringLiteral("La simulazione non può essere salvata (%1).").arg(m_sim.ErroreSalvataggio()),
                ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Attenzione!"));
            e->ignore();
            return;
        }
        // The same release as a hand-in but with no result, and then the follow-up action with
        // true.
        m_finito = true;
        timCountDown->stop();
        Statistiche.reset();
        Documento.reset();
        QuesitiTest.reset();
        e->accept();
        if (DopoScarico())
            SaltaSeFallisce([] { DopoScarico()(true); });
        return;
    }
    e->ignore();
}
