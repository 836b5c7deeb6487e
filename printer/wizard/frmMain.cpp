// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/frmMain.h"

#include "platform/core/cErrore.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "platform/ui/UiServices.h"
#include "platform/word/DocxWriter.h"
#include "printer/wizard/ModGlobalStampa.h"
#include "printer/wizard/cPagina.h"
#include "printer/wizard/ucsConferma.h"
#include "printer/wizard/ucsElab.h"
#include "printer/wizard/ucsFine.h"
#include "printer/wizard/ucsFormato.h"
#include "printer/wizard/ucsIntro.h"
#include "printer/wizard/ucsOpzioni1.h"
#include "printer/wizard/ucsStartup.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <exception>

namespace tessaro {

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {

// The window icon: a printed sheet with a question and its answers on the header band's blue.
QIcon IconaTessaro() {
    // Draws the same picture at 16, 32 and 48 pixels. At 32, riga is 2: the sheet spans (7.04,
    // 3.84) to (24.96, 28.16), and the grey lines start 9, 13, 17 and 21 px below its top.
    QIcon icona;
    for (int lato : {16, 32, 48}) {
        QPixmap pm(lato, lato);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 112, 208));
        p.drawRoundedRect(QRectF(0, 0, lato, lato), lato / 6.0, lato / 6.0);
        const QRectF foglio(lato * 0.22, lato * 0.12, lato * 0.56, lato * 0.76);
        p.setBrush(Qt::white);
        p.drawRect(foglio);
        const double riga = lato / 16.0;
        p.setBrush(QColor(128, 128, 255));
        p.drawRect(QRectF(foglio.left() + riga, foglio.top() + 2 * riga, foglio.width() - 2 * riga, riga));
        p.setBrush(QColor(150, 150, 150));
        for (int k = 0; k < 4; ++k)
            p.drawRect(QRectF(foglio.left() + 2 * riga, foglio.top() + (4.5 + 2 * k) * riga,
                              foglio.width() * (0.75 - 0.1 * (k % 2)) - 2 * riga, riga * 0.8));
        // The painter is ended before the pixmap is handed to the icon.
        p.end();
        icona.addPixmap(pm);
    }
    return icona;
}

// Every button shares the row at y 5100 twips, 1305 x 435, below the page container that ends at
// 5020. Without autoDefault, focusing a button does not make it the one Return presses.
QPushButton* pulsante(QWidget* parent, const QString& nome, const QString& testo, double x) {
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setGeometry(geo::TwipsRect(x, 5100, 1305, 435));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// A fixed-size dialog with title, system menu and close button only. CustomizeWindowHint drops
// every title hint not listed, so there is no minimize or maximize.
frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmMain"));
    // The document the wizard writes is opened for the user, or its place told.
    platform::word::DocxWriter::SetApertura(
        [](const QString& percorso) { ui::ApriOppureDiDove(percorso, NomeProgramma()); });
    // Height 5580 twips holds the 960-twip band, the 4060-twip container starting at 960, and the
    // button row from 5100 to 5535.
    setFixedSize(geo::TwipsToPxX(7980), geo::TwipsToPxY(5580));
    setWindowIcon(IconaTessaro());
    ui::ColoraSfondo(this, QColor(0, 112, 208));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(geo::TwipsRect(0, 0, 7980, 960));
    ui::ColoraSfondo(Picture1, QColor(128, 128, 255));
    // Created back to front: the large decorative word lies under the others.
    QLabel* lbPrinter =
        ui::Etichetta(Picture1, QStringLiteral("Printer"),
                      ui::Carattere(QStringLiteral("Arial"), 126.75, true), QColor(112, 112, 255));
    lbPrinter->setObjectName(QStringLiteral("lbPrinter"));
    // Placed at negative offsets, so the band clips the oversized word to the part that falls
    // inside it.
    lbPrinter->move(geo::TwipsToPxX(-1020), geo::TwipsToPxY(-930));
    lbPrinter->adjustSize();
    QLabel* lbTitolo =
        ui::Etichetta(Picture1, QStringLiteral("Tessaro"),
                      ui::Carattere(QStringLiteral("Arial"), 44.25, true), QColor(192, 255, 255));
    lbTitolo->setObjectName(QStringLiteral("lbTessaro"));
    lbTitolo->move(geo::TwipsToPxX(30), geo::TwipsToPxY(-60));
    lbTitolo->adjustSize();
    // The page's title and description in a dark blue: white on the band's light blue would be
    // too faint to read (about 3:1).
    const QColor testoBanda(0, 0, 80);
    lbHeader =
        ui::Etichetta(Picture1, QString(), ui::Carattere(QStringLiteral("Arial"), 9, true), testoBanda);
    lbHeader->setObjectName(QStringLiteral("lbHeader"));
    lbHeader->move(geo::TwipsToPxX(4950), geo::TwipsToPxY(90));
    lbDesc = ui::Etichetta(Picture1, QString(), ui::Carattere(QStringLiteral("Arial"), 9, false), testoBanda);
    lbDesc->setObjectName(QStringLiteral("lbDesc"));
    lbDesc->setGeometry(geo::TwipsRect(4950, 300, 2850, 555));
    lbDesc->setWordWrap(true);
    lbDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_fontHeader = lbHeader->font();
    m_fontDesc = lbDesc->font();

    picContainer = new QWidget(this);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    picContainer->setGeometry(geo::TwipsRect(0, 960, 7980, 4060));

    cmdWalk[0] = pulsante(this, QStringLiteral("cmdWalk0"), QStringLiteral("<  &Indietro"), 3780);
    cmdWalk[1] = pulsante(this, QStringLiteral("cmdWalk1"), QStringLiteral("&Avanti  >"), 5100);
    QFont grassetto = cmdWalk[1]->font();
    grassetto.setBold(true);
    cmdWalk[1]->setFont(grassetto);
    cmdEsci = pulsante(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), 6630);

    // For a screen reader; "Avanti" takes its name from its text, which turns to "Fine" at the end.
    ui::Descrivi(cmdWalk[0], QStringLiteral("Indietro"), QStringLiteral("Torna alla pagina precedente"));
    ui::Descrivi(cmdEsci, QStringLiteral("Esci"),
                 QStringLiteral("Chiude il programma senza creare il documento"));
    connect(cmdWalk[0], &QPushButton::clicked, this, [this] { PreviousStep(); });
    connect(cmdWalk[1], &QPushButton::clicked, this, [this] { NextStep(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { cmdEsci_Click(); });
    // "Esci" is the cancel button: the Esc key presses it while it is enabled.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc does nothing while Esci is disabled, for instance on the last page.
    connect(esc, &QShortcut::activated, this, [this] {
        if (cmdEsci->isEnabled())
            cmdEsci->click();
    });
}

frmMain::~frmMain() {
    if (g_frmMain == this)
        g_frmMain = nullptr;
}

// The arguments are parsed here only to test for emptiness, then again in ReadCommandLine.
bool frmMain::Form_Load(const QString& argomenti) {
    if (AnalizzaRigaComando(argomenti).vuota)
        return false;
    try {
        m_bClosing = false;
        setWindowTitle(NomeProgramma());
        // The command-line globals and the default options are set before LoadSteps builds the
        // pages. Only then does ShowStep(1) run the first page's Initialize and Enter.
        ReadCommandLine(argomenti);
        SetDefaultOptions();
        LoadSteps();
        ShowStep(1);
        // Centers in the available area. On a screen whose available center is (960, 520), a 532 x
        // 372 window has rect().center() (265, 185) and moves to (695, 335).
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    } catch (const std::exception& e) {
        // A cErrore supplies its own description, and any other std::exception gives what()
        // decoded as local 8-bit text. Anything not derived from std::exception is not caught
        // here.
        const QString descrizione = dynamic_cast<const cErrore*>(&e)
                                        ? static_cast<const cErrore&>(e).Descrizione()
                                        : QString::fromLocal8Bit(e.what());
        ui::Messaggio(this,
                      QStringLiteral("Errore in avvio di ") + NomeProgramma() + QStringLiteral(": ") +
                          descrizione,
                      ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Attenzione!"));
        // CloseWizard sets m_bClosing first, so closeEvent accepts this close whatever state the
        // buttons are in.
        CloseWizard();
        return false;
    }
    return true;
}

void frmMain::ReadCommandLine(const QString& argomenti) {
    const RigaComando riga = AnalizzaRigaComando(argomenti);
    g_bShuffle = riga.shuffle;
    g_sNomeFile = riga.nomeFile;
    g_frmMain = this;
}

void frmMain::LoadSteps() {
    // Page order here is step order: list index i is step i + 1, which is how Pagina maps a step
    // to its page.
    m_colSteps = {new ucsStartup(picContainer),  new ucsIntro(picContainer),    new ucsFormato(picContainer),
                  new ucsOpzioni1(picContainer), new ucsConferma(picContainer), new ucsElab(picContainer),
                  new ucsFine(picContainer)};
    for (int i = 0; i < m_colSteps.size(); ++i) {
        m_colSteps[i]->setObjectName(QStringLiteral("ucStep%1").arg(i));
        m_colSteps[i]->hide();
    }
}

IStep* frmMain::CurrentInterface() const {
    // QList::value returns nullptr for an index outside the list, so before the first ShowStep
    // (step 0) this is null.
    cPagina* p = Pagina(m_nCurrentStep);
    return p;
}

void frmMain::ShowStep(int n) {
    for (cPagina* p : m_colSteps)
        p->hide();
    cPagina* pagina = Pagina(n);
    pagina->setGeometry(0, 0, picContainer->width(), picContainer->height());
    pagina->show();

    lbHeader->setText(pagina->AHeader());
    // Fonts go back to the designed ones before fitting, so whatever the previous page's fit did
    // does not carry over. The header may use the band width less its 4950-twip left edge less 60
    // twips.
    lbHeader->setFont(m_fontHeader);
    ui::AdattaLarghezza(lbHeader, Picture1->width() - lbHeader->x() - geo::TwipsToPxX(60));
    lbDesc->setText(pagina->ADescription());
    lbDesc->setFont(m_fontDesc);
    ui::AdattaAlRiquadro(lbDesc);
    m_nCurrentStep = n;
    // Buttons are set before Initialize and Enter, so a page can override them there, as the
    // format and processing pages do.
    UpdateButtons();
    // Initialize runs only the first time a step is shown. Enter runs on every showing, including
    // a return with Indietro.
    if (!m_bInitialized[size_t(n)]) {
        pagina->Initialize();
        m_bInitialized[size_t(n)] = true;
    }
    pagina->Enter();
}

void frmMain::UpdateButtons() {
    // On the last step Avanti becomes Fine and Esci is disabled, which also makes closeEvent
    // refuse a close from the title bar there.
    const bool ultima = m_nCurrentStep == NumeroPagine();
    IStep* corrente = CurrentInterface();
    // Indietro needs a step past the first and a page that is not forward-only. So it is off on
    // step 1, on the processing page and on the closing page.
    cmdWalk[0]->setEnabled(m_nCurrentStep > 1 && corrente && !corrente->ForwardOnly());
    cmdWalk[1]->setEnabled(true);
    cmdWalk[1]->setText(ultima ? QStringLiteral("&Fine") : QStringLiteral("&Avanti  >"));
    cmdWalk[1]->setAccessibleDescription(ultima ? QStringLiteral("Chiude il programma")
                                                : QStringLiteral("Passa alla pagina seguente"));
    cmdEsci->setEnabled(!ultima);
}

void frmMain::SetButtons(bool indietro, bool avanti, bool esci) {
    cmdWalk[0]->setEnabled(indietro);
    cmdWalk[1]->setEnabled(avanti);
    cmdEsci->setEnabled(esci);
}

void frmMain::NextStep() {
    IStep* corrente = CurrentInterface();
    // A refused Validate leaves the wizard on the same page.
    if (!corrente || !corrente->Validate())
        return;
    if (m_nCurrentStep < NumeroPagine())
        ShowStep(m_nCurrentStep + 1);
    else
        CloseWizard();
}

void frmMain::PreviousStep() {
    // No forward-only check here: that rule lives only in the Indietro button's enabled state.
    if (m_nCurrentStep > 1)
        ShowStep(m_nCurrentStep - 1);
}

void frmMain::CloseWizard() {
    m_bClosing = true;
    close();
}

void frmMain::cmdEsci_Click() {
    const ui::Risposta r =
        ui::Messaggio(this, QStringLiteral("Vuoi uscire da ") + NomeProgramma() + QStringLiteral("?"),
                      ui::Pulsanti::SiNo, ui::Icona::Domanda, NomeProgramma());
    // Any answer other than No closes.
    if (r != ui::Risposta::No)
        CloseWizard();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // While loading, while building and on the closing page only the wizard itself may close.
    if (!m_bClosing && !cmdEsci->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    // Unloading is done once: a second accepted close neither clears the pointer again nor emits
    // Chiuso again.
    if (!m_bScaricato) {
        m_bScaricato = true;
        if (g_frmMain == this)
            g_frmMain = nullptr;
        Q_EMIT Chiuso();
    }
}

} // namespace tessaro
