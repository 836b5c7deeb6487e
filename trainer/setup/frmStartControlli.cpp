// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup window's controls: made, placed in twips and wired to what they change.
#include "trainer/setup/frmStart.h"

#include "platform/core/cErrore.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "trainer/runner/frmModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {

// Colours of the window (blue-green-red).
constexpr quint32 kRossoScuro = 0x00000080;
// Each colour is written 0x00BBGGRR and goes through geo::ColoreBGR before Qt sees it; kRossoScuro
// fills the window and the option palette, kGialloChiaro marks the headings and the checked time
// button.
constexpr quint32 kGialloChiaro = 0x00C0FFFF;
constexpr quint32 kBianco = 0x00FFFFFF;
constexpr quint32 kPesca = 0x00C0E0FF;
constexpr quint32 kArancio = 0x0080C0FF;
constexpr quint32 kRosa = 0x00C0C0FF;

// Size of the window (outer, as designed) and the frame the system adds around the client area.
constexpr double kLarghezza = 10890;
// All four are twips. The client area is the outer size less two frame widths across, and less the
// title bar and two frame widths down: 10890 - 2*60 = 10770 wide by 6360 - 330 - 120 = 5910 high.
constexpr double kAltezza = 6360;
constexpr double kBordoTw = 60;
constexpr double kTitoloTw = 330;

// Gives the colour in the #rrggbb text form that QColor::name() returns, which the style sheets
// below need.
QString Esadecimale(quint32 bgr) {
    return geo::ColoreBGR(bgr).name();
}

// Creates the label through ui::Etichetta and then moves it to the given twips; its size is
// whatever ui::Etichetta gave it, and the right-aligned labels below measure that size.
QLabel* Etichetta(QWidget* parent, const QString& testo, double left, double top, quint32 colore,
                  const QFont& font) {
    QLabel* l = ui::Etichetta(parent, testo, font, geo::ColoreBGR(colore));
    ui::MuoviTw(l, left, top);
    return l;
}

// Option and check boxes: white text on the window's colour.
QPalette PaletteOpzione() {
    // Starts from the application palette, so every role but the two set here keeps its usual
    // colour, the tick box's face among them.
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, geo::ColoreBGR(kRossoScuro));
    p.setColor(QPalette::WindowText, geo::ColoreBGR(kBianco));
    return p;
}

// Names and descriptions for a screen reader: the fields take the words of the label beside them.
void DescriviControlli(frmStart* f) {
    // Reads the controls' members, so it must run after all of them exist; the buttons and check
    // boxes reuse the text they show as their name.
    ui::Descrivi(f->lstArgomenti, QStringLiteral("Argomento"),
                 QStringLiteral("L'argomento da cui estrarre i quesiti del test"));
    ui::Descrivi(f->cbOrdine, QStringLiteral("Sequenza dei quesiti"),
                 QStringLiteral("L'ordine in cui i quesiti vengono estratti"));
    ui::Descrivi(f->cbNumero, QStringLiteral("Numero di quesiti"),
                 QStringLiteral("Quanti quesiti propone il test"));
    ui::Descrivi(f->txtNumeroIniziale, QStringLiteral("A partire dal quesito N."),
                 QStringLiteral("Il numero ufficiale del primo quesito, nell'ordine della gazzetta"));
    ui::Descrivi(f->ckDontMixAnswers, f->ckDontMixAnswers->text(),
                 QStringLiteral("Le risposte restano nell'ordine della banca"));
    ui::Descrivi(f->ckRecordBad, f->ckRecordBad->text(),
                 QStringLiteral("Le risposte errate entrano nella lista da ripassare"));
    ui::Descrivi(f->ckLowerCase, f->ckLowerCase->text(), QStringLiteral("I testi in lettere minuscole"));
    ui::Descrivi(f->ckAbilitaTempo, QStringLiteral("Tempo massimo"),
                 QStringLiteral("Attiva il tempo massimo del test, in ore e minuti"));
    ui::Descrivi(f->txtOre, QStringLiteral("Ore"), QStringLiteral("Le ore del tempo massimo"));
    ui::Descrivi(f->txtMin, QStringLiteral("Minuti"), QStringLiteral("I minuti del tempo massimo"));
    ui::Descrivi(f->cmdInizia, f->cmdInizia->text(),
                 QStringLiteral("Estrae i quesiti e apre la finestra del test"));
    ui::Descrivi(f->cmdStampa, f->cmdStampa->text(),
                 QStringLiteral("Estrae i quesiti e prepara il documento da stampare"));
    ui::Descrivi(f->cmdAndamento, f->cmdAndamento->text(),
                 QStringLiteral("I risultati dei test svolti, nel tempo e per argomento"));
    ui::Descrivi(f->cmdCarica, f->cmdCarica->text(), QStringLiteral("Riprende un test registrato"));
    ui::Descrivi(f->cmdStatistiche, f->cmdStatistiche->text(),
                 QStringLiteral("Le risposte date a ogni quesito della banca"));
    ui::Descrivi(f->cmdEsci, f->cmdEsci->text(), QStringLiteral("Chiude il programma"));
    // The settings button is checked for null here; every other member is used without a check.
    if (f->cmdImpostazioni)
        ui::Descrivi(f->cmdImpostazioni, f->cmdImpostazioni->text(),
                     QStringLiteral("Le impostazioni del ripasso programmato (ritenzione desiderata)"));
    ui::Descrivi(f->optArea0, f->optArea0->text(), QStringLiteral("La banca in lingua inglese"));
    ui::Descrivi(f->optArea1, f->optArea1->text(), QStringLiteral("La banca in lingua francese"));
}

} // namespace

// Builds every control and fills the members that DescriviControlli, Compatta, AllargaOrdine and
// the simulation row read. The size is first fixed to the designed client area, so that all
// placements start from the design; only later, and only on a screen too small for it, does the
// window shrink.
void frmStart::CostruisciControlli() {
    const QSize client(geo::TwipsToPxX(kLarghezza - 2 * kBordoTw),
                       geo::TwipsToPxY(kAltezza - kTitoloTw - 2 * kBordoTw));
    // A fixed size, because every control is placed by absolute position and nothing would follow
    // a resize.
    setFixedSize(client);

    // Children that set no palette of their own take this dark red and white from the window; the
    // list, the combo boxes and the line edits set the application palette back so that they keep
    // their usual light fields.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, geo::ColoreBGR(kRossoScuro));
    pal.setColor(QPalette::WindowText, geo::ColoreBGR(kBianco));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(FontDisegno(QStringLiteral("Tahoma"), 8.25, false));

    // normale is the design face just set on the window, so every label built with it matches it;
    // grassetto differs only in weight.
    const QFont normale = font();
    QFont grassetto = normale;
    grassetto.setBold(true);

    // Product and edition.
    Etichetta(this, QStringLiteral("pelmora"), 180, 0, kGialloChiaro,
              FontDisegno(QStringLiteral("Arial"), 27.75, false));
    Etichetta(this, QStringLiteral(" v3.27 "), 2700, 330, kGialloChiaro, grassetto)
        ->setObjectName(QStringLiteral("lbVersione"));
    Etichetta(this, QStringLiteral("il software per la preparazione"), 195, 750, kBianco, normale)
        ->setObjectName(QStringLiteral("lbMotto1"));
    Etichetta(this, QStringLiteral("ai concorsi pubblici"), 195, 960, kBianco, normale)
        ->setObjectName(QStringLiteral("lbMotto2"));
    // Built without Etichetta: its style sheet uses the same yellow for the text and the border,
    // and its fixed TwipsRect size keeps the text centred in the box.
    auto* miur = new QLabel(QStringLiteral("MIUR"), this);
    miur->setObjectName(QStringLiteral("lbMiur"));
    miur->setFont(FontDisegno(QStringLiteral("Arial"), 12, true));
    miur->setAlignment(Qt::AlignCenter);
    miur->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %1; background: transparent;")
                            .arg(Esadecimale(kGialloChiaro)));
    miur->setGeometry(geo::TwipsRect(195, 1320, 945, 420));
    auto* titolo = new QLabel(QStringLiteral("Scuole di specializzazione in Medicina 2008 / 2009"), this);
    titolo->setObjectName(QStringLiteral("lbTitolo"));
    titolo->setFont(FontDisegno(QStringLiteral("Arial"), 14.25, true, true));
    // Word wrap lets the title take more than one line in its box of 3840 by 1260 twips.
    titolo->setWordWrap(true);
    titolo->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Esadecimale(kGialloChiaro)));
    titolo->setGeometry(geo::TwipsRect(1305, 1230, 3840, 1260));
    ui::AdattaAlRiquadro(titolo);

    // The maker and how the program is distributed.
    auto* sito = Etichetta(this, QStringLiteral("www.pelmora.example"), 0, 150, kGialloChiaro, grassetto);
    sito->setObjectName(QStringLiteral("lbSito"));
    // Right-aligned at 10725 twips: the label's width, known once its text is set, is subtracted
    // from that edge, so a longer text grows leftward. A 200-pixel label with the edge at 715 px
    // gets x = 515.
    sito->move(geo::TwipsToPxX(10725) - sito->width(), sito->y());
    auto* distribuzione =
        Etichetta(this, QStringLiteral("Distribuzione gratuita - contatti: info@pelmora.example"), 0, 360,
                  kBianco, normale);
    distribuzione->setObjectName(QStringLiteral("lbDistribuzione"));
    distribuzione->move(geo::TwipsToPxX(10725) - distribuzione->width(), distribuzione->y());

    // Language area (only editions with a foreign-language bank show it).
    lbArea = Etichetta(this, QStringLiteral("Selezionare la lingua:"), 180, 2130, kBianco, grassetto);
    lbArea->setObjectName(QStringLiteral("lbArea"));
    optArea0 = ui::Controllo<QRadioButton>(this, QStringLiteral("optArea0"), 2250, 2100, 1215, 285,
                                           QStringLiteral("Inglese"));
    optArea1 = ui::Controllo<QRadioButton>(this, QStringLiteral("optArea1"), 3540, 2100, 1215, 285,
                                           QStringLiteral("Francese"));
    // Both options share the bold face, the option palette and one handler. SceltaArea runs inside
    // SaltaSeFallisce whichever of the two is clicked, and is told nothing about which one was.
    for (QRadioButton* o : {optArea0, optArea1}) {
        o->setFont(grassetto);
        o->setPalette(PaletteOpzione());
        connect(o, &QRadioButton::clicked, this, [this] { SaltaSeFallisce([this] { SceltaArea(); }); });
    }

    // Topics.
    lbArgomenti = Etichetta(this, QStringLiteral("Selezionare l'argomento:"), 5370, 600, kBianco, grassetto);
    lbArgomenti->setObjectName(QStringLiteral("lbArgomenti"));
    lstArgomenti = new QListWidget(this);
    lstArgomenti->setObjectName(QStringLiteral("lstArgomenti"));
    // Starts at 5340 twips, the column of the left command buttons, and is 3000 twips tall, so it
    // ends at 3930, above the first command row at 4140.
    lstArgomenti->setGeometry(geo::TwipsRect(5340, 930, 5355, 3000));
    lstArgomenti->setFont(FontDisegno(QStringLiteral("Tahoma"), 9, true));
    lstArgomenti->setSelectionMode(QAbstractItemView::SingleSelection);
    lstArgomenti->setPalette(QApplication::palette());
    // A handle that stands out from its track, whatever the system style draws by default.
    lstArgomenti->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: #d4d4d4; width: 16px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: #7a7a7a; border: 1px solid #5a5a5a;"
                       " border-radius: 3px; min-height: 24px; margin: 1px 2px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // Over the list's right end: the scheduled review of the topic chosen in it.
    lbRipasso = Etichetta(this, QString(), 5370, 600, kGialloChiaro, grassetto);
    lbRipasso->setObjectName(QStringLiteral("lbRipasso"));
    // currentRowChanged also fires when the row is changed from code, so any selection made by
    // code refreshes the dependent controls through AggiornaControlli as well; a change of
    // cbOrdine's index does the same.
    connect(lstArgomenti, &QListWidget::currentRowChanged, this,
            [this] { SaltaSeFallisce([this] { AggiornaControlli(); }); });

    // Order, number and start number.
    // The labels left of the fields end where the fields begin.
    const int finoAiCampi = geo::TwipsToPxX(2250 - 180 - 30);
    QLabel* lbOrdine =
        Etichetta(this, QStringLiteral("Sequenza dei quesiti: "), 180, 2640, kBianco, grassetto);
    lbOrdine->setObjectName(QStringLiteral("lbOrdine"));
    ui::AdattaLarghezza(lbOrdine, finoAiCampi);
    cbOrdine = new QComboBox(this);
    cbOrdine->setObjectName(QStringLiteral("cbOrdine"));
    // 2895 twips wide, so it ends at 5145, 195 twips short of the list; AllargaOrdine later widens
    // it leftward when its longest entry needs more room.
    cbOrdine->setGeometry(geo::TwipsRect(2250, 2580, 2895, 345));
    connect(cbOrdine, &QComboBox::currentIndexChanged, this,
            [this] { SaltaSeFallisce([this] { AggiornaControlli(); }); });
    ui::AdattaLarghezza(Etichetta(this, QStringLiteral("Numero di quesiti: "), 180, 3090, kBianco, grassetto),
                        finoAiCampi);
    cbNumero = new QComboBox(this);
    cbNumero->setObjectName(QStringLiteral("cbNumero"));
    cbNumero->setGeometry(geo::TwipsRect(2250, 3030, 1485, 345));
    lbHdrNumeroIniziale =
        Etichetta(this, QStringLiteral("A partire dal quesito N.:"), 180, 3540, kBianco, grassetto);
    ui::AdattaLarghezza(lbHdrNumeroIniziale, finoAiCampi);
    lbHdrNumeroIniziale->setObjectName(QStringLiteral("lbHdrNumeroIniziale"));
    // Built hidden. AggiornaControlliSimulazione places the rules line at this label's position,
    // so the label must exist even when it is never shown.
    lbHdrNumeroIniziale->setVisible(false);
    txtNumeroIniziale = new QLineEdit(this);
    txtNumeroIniziale->setObjectName(QStringLiteral("txtNumeroIniziale"));
    txtNumeroIniziale->setGeometry(geo::TwipsRect(2250, 3480, 1485, 345));
    txtNumeroIniziale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNumeroIniziale->setMaxLength(5);
    txtNumeroIniziale->setVisible(false);
    // Without their own palette these fields would take the window's dark red and white.
    for (QWidget* w : {static_cast<QWidget*>(cbOrdine), static_cast<QWidget*>(cbNumero),
                       static_cast<QWidget*>(txtNumeroIniziale)})
        w->setPalette(QApplication::palette());

    // Options.
    auto casella = [&](QCheckBox*& ck, const char* nome, const QString& testo, double top) {
        ck = new QCheckBox(testo, this);
        ck->setObjectName(QLatin1String(nome));
        ck->setFont(grassetto);
        // White text on the window's colour; the tick box keeps its usual white face.
        ck->setPalette(PaletteOpzione());
        ck->setGeometry(geo::TwipsRect(240, top, 4845, 240));
        // A fallback face wider than the designed one must not clip the text.
        // First the room up to the command buttons, then a smaller face.
        ck->resize(std::min(ck->sizeHint().width(), geo::TwipsToPxX(5340 - 60 - 240)), ck->height());
        ck->resize(std::max(ck->width(), geo::TwipsToPxX(4845)), ck->height());
        // Steps of 0.25 pt from the 8.25 pt design face reach the 6.5 pt floor after at most seven
        // steps; a text still too wide at that size keeps the 6.5 pt face.
        while (ck->sizeHint().width() > ck->width() && ck->font().pointSizeF() > 6.5) {
            QFont f = ck->font();
            f.setPointSizeF(f.pointSizeF() - 0.25);
            ck->setFont(f);
        }
        // The height follows the final face and is never below its hint, so a larger fallback face
        // is not cut at the bottom.
        ck->setMinimumHeight(ck->sizeHint().height());
        ck->resize(ck->width(), std::max(ck->height(), ck->sizeHint().height()));
    };
    casella(ckDontMixAnswers, "ckDontMixAnswers",
            QStringLiteral("Lascia le risposte nell'ordine originale (NON casuale)"), 4050);
    casella(ckRecordBad, "ckRecordBad", QStringLiteral("Registra le risposte errate"), 4350);
    casella(ckLowerCase, "ckLowerCase", QStringLiteral("Visualizza i testi in lettere tutte minuscole"),
            4650);
    // Hidden, yet it keeps its place in the tab chain below; Qt passes over hidden widgets when
    // tabbing.
    ckLowerCase->setVisible(false);

    // Time limit.
    ckAbilitaTempo = new QPushButton(this);
    ckAbilitaTempo->setObjectName(QStringLiteral("ckAbilitaTempo"));
    ckAbilitaTempo->setCheckable(true);
    // A square checkable push button, 375 twips on each side, acts as the time-limit switch: its
    // style sheet draws it raised and grey when off, and sunk and yellow when on.
    ckAbilitaTempo->setGeometry(geo::TwipsRect(210, 5175, 375, 375));
    ckAbilitaTempo->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #d4d0c8; border: 2px outset #f0f0f0; }"
                       "QPushButton:checked { background-color: %1; border: 2px inset #808080; }")
            .arg(Esadecimale(kGialloChiaro)));
    // clicked is emitted only when the user toggles the button, not by setChecked, so setting its
    // state from code does not run ApplicaTempo.
    connect(ckAbilitaTempo, &QPushButton::clicked, this, [this] { ApplicaTempo(); });
    Etichetta(this, QStringLiteral("Tempo massimo:"), 690, 5160, kBianco, grassetto)
        ->setObjectName(QStringLiteral("lbTempoMassimo"));

    // The hours and minutes sit inside their own panel and are placed relative to it, so Compatta
    // moves the panel as a whole instead of narrowing it.
    picBack = new QFrame(this);
    picBack->setObjectName(QStringLiteral("picBack"));
    picBack->setFrameShape(QFrame::NoFrame);
    picBack->setGeometry(geo::TwipsRect(3030, 5040, 1875, 675));
    picBack->setAutoFillBackground(true);
    Etichetta(picBack, QStringLiteral("Ore"), 60, 45, kBianco, grassetto);
    Etichetta(picBack, QStringLiteral("Minuti"), 1020, 45, kBianco, grassetto);
    Etichetta(picBack, QStringLiteral(":"), 855, 300, kBianco, grassetto);
    txtOre = ui::Controllo<QLineEdit>(picBack, QStringLiteral("txtOre"), 60, 300, 735, 285);
    // Minutes start at 50 and hours start empty.
    txtMin = ui::Controllo<QLineEdit>(picBack, QStringLiteral("txtMin"), 1020, 300, 735, 285,
                                      QStringLiteral("50"));
    for (QLineEdit* t : {txtOre, txtMin}) {
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setPalette(QApplication::palette());
    }
    // The panel and the option boxes take the window's colour.
    picBack->setPalette(pal);

    // Commands.
    auto pulsante = [&](QPushButton*& b, const char* nome, const QString& testo, double left, double top,
                        double width, quint32 colore, bool forte) {
        b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(geo::TwipsRect(left, top, width, 495));
        if (forte)
            b->setFont(FontDisegno(QStringLiteral("Tahoma"), 9.75, true));
        ui::ColoraPulsante(b, geo::ColoreBGR(colore));
        b->setAutoDefault(true); // Enter presses the focused button, as Space does
    };
    // Two columns of three buttons: one at 5340, ending at 8235, and one at 8280, ending at 10725,
    // the maker lines' right edge; the rows are at 4140, 4680 and 5220 twips, 540 apart.
    pulsante(cmdInizia, "cmdInizia", QStringLiteral("> INIZIA NUOVO TEST <"), 5340, 4140, 2895, kPesca, true);
    pulsante(cmdStampa, "cmdStampa", QStringLiteral("Stampa nuovo test"), 5340, 4680, 2895, kPesca, true);
    pulsante(cmdAndamento, "cmdAndamento", QStringLiteral("Andamento"), 5340, 5220, 2895, kPesca, true);
    cmdStampa->setVisible(false);
    pulsante(cmdCarica, "cmdCarica", QStringLiteral("Carica un test in sospeso"), 8280, 4140, 2445, kArancio,
             false);
    pulsante(cmdStatistiche, "cmdStatistiche", QStringLiteral("Visualizza statistiche"), 8280, 4680, 2445,
             kArancio, false);
    pulsante(cmdEsci, "cmdEsci", QStringLiteral("Esci"), 8280, 5220, 2445, kRosa, false);
    // The settings that belong to no single test, beside the program's name.
    pulsante(cmdImpostazioni, "cmdImpostazioni", QStringLiteral("Impostazioni"), 3600, 270, 1545, kArancio,
             false);
    // Shorter than the other buttons, 375 twips, so that it ends at 645 twips, near the topic
    // heading's row.
    cmdImpostazioni->resize(cmdImpostazioni->width(), geo::TwipsToPxY(375));

    // One chain from the list down to the settings button; AggiornaControlliSimulazione later puts
    // its own button right after cbNumero.
    setTabOrder(lstArgomenti, cbOrdine);
    setTabOrder(cbOrdine, cbNumero);
    setTabOrder(cbNumero, txtNumeroIniziale);
    setTabOrder(txtNumeroIniziale, ckDontMixAnswers);
    setTabOrder(ckDontMixAnswers, ckRecordBad);
    setTabOrder(ckRecordBad, ckLowerCase);
    setTabOrder(ckLowerCase, ckAbilitaTempo);
    setTabOrder(ckAbilitaTempo, txtOre);
    setTabOrder(txtOre, txtMin);
    setTabOrder(txtMin, cmdInizia);
    setTabOrder(cmdInizia, cmdStampa);
    setTabOrder(cmdStampa, cmdAndamento);
    setTabOrder(cmdAndamento, cmdCarica);
    setTabOrder(cmdCarica, cmdStatistiche);
    setTabOrder(cmdStatistiche, cmdEsci);
    setTabOrder(cmdEsci, cmdImpostazioni);
    // Runs last, once every member it reads exists.
    DescriviControlli(this);

    // The designed window, frame included, where it fits the screen; packed closer where it does not.
    const QSize esterno(geo::TwipsToPxX(kLarghezza), geo::TwipsToPxY(kAltezza));
    QSize dimensione = esterno;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize spazio = s->availableGeometry().size();
        // How many pixels the outer window exceeds the free area on each axis, zero where it fits:
        // a 1000-pixel-tall design on 900 free pixels gives menoAlto = 100.
        const int menoLargo = std::max(0, esterno.width() - spazio.width());
        const int menoAlto = std::max(0, esterno.height() - spazio.height());
        if (menoLargo > 0 || menoAlto > 0) {
            // Compatta moves the controls by the shortfall while they are still at their design
            // places; the client area and the outer size then lose the same amounts, so the frame
            // stays as designed.
            Compatta(menoLargo, menoAlto);
            setFixedSize(client - QSize(menoLargo, menoAlto));
            dimensione -= QSize(menoLargo, menoAlto);
        }
        // Centred on the free area by its outer size, since move places a top-level window by its
        // frame. With no primary screen the window is neither packed nor moved.
        QRect r(QPoint(0, 0), dimensione);
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

// Called only with at least one positive amount, while the controls stand at their design places,
// because every test below compares positions taken before the moves.
void frmStart::Compatta(int menoLargo, int menoAlto) {
    // The right column (the topics, the commands, the maker's lines) moves left; the list gives up
    // height and the commands under it move up. The left column below the title moves up as well:
    // the two lines under the product's name give way to the box and the title. The left column's
    // controls that stand beside the right column end before it, their texts made smaller where
    // they would not fit.
    const QList<QWidget*> destra{lbArgomenti,
                                 lbRipasso,
                                 lstArgomenti,
                                 cmdInizia,
                                 cmdStampa,
                                 cmdAndamento,
                                 cmdCarica,
                                 cmdStatistiche,
                                 cmdEsci,
                                 findChild<QLabel*>(QStringLiteral("lbSito")),
                                 findChild<QLabel*>(QStringLiteral("lbDistribuzione"))};
    // The list's bottom before it shrinks: right-column widgets below it (the commands) move up,
    // while those level with it or above it only move left.
    const int sottoLaLista = lstArgomenti->geometry().bottom();
    // The design top of the order row, 2580 twips. Every other direct child at or below it moves
    // up, which takes in the fields, the options, the time controls and the hidden start-number
    // row.
    const int yCampi = geo::TwipsToPxY(2580);
    for (QWidget* w : destra) {
        // findChild gives null for a name it does not find; such entries are skipped.
        if (!w)
            continue;
        w->move(w->x() - menoLargo, w->y() > sottoLaLista ? w->y() - menoAlto : w->y());
    }
    // The list loses exactly the height the commands rose, so its gap to them stays the same.
    lstArgomenti->resize(lstArgomenti->width(), lstArgomenti->height() - menoAlto);
    // Direct children only: picBack's fields move with their panel and are not moved again.
    const QList<QWidget*> figli = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : figli)
        if (!destra.contains(w) && w->y() >= yCampi)
            w->move(w->x(), w->y() - menoAlto);

    auto* motto1 = findChild<QLabel*>(QStringLiteral("lbMotto1"));
    auto* miur = findChild<QLabel*>(QStringLiteral("lbMiur"));
    auto* titolo = findChild<QLabel*>(QStringLiteral("lbTitolo"));
    if (menoAlto > 0 && motto1 && miur && titolo) {
        // In the design su = 1320 - 750 = 570 twips: the box rises to the first motto's row, and
        // the title rises by as much, from 1230 to 660.
        const int su = miur->y() - motto1->y();
        for (const char* nome : {"lbMotto1", "lbMotto2"})
            if (auto* l = findChild<QLabel*>(QLatin1String(nome)))
                l->hide();
        miur->move(miur->x(), miur->y() - su);
        // The title's height now reaches to 60 twips above the raised order row, yCampi -
        // menoAlto, so its wrapped lines stay clear of the fields.
        titolo->setGeometry(titolo->x(), titolo->y() - su, titolo->width(),
                            yCampi - menoAlto - geo::TwipsToPxY(60) - (titolo->y() - su));
    }
    // The settings button above the list's heading.
    cmdImpostazioni->move(cmdImpostazioni->x(),
                          std::min(cmdImpostazioni->y(), lbArgomenti->y() - 2 - cmdImpostazioni->height()));

    // Left-column widgets that reach this line, 90 twips before the moved list, and that are not
    // wholly above the heading's top are brought back before it.
    const int limite = lstArgomenti->x() - geo::TwipsToPxX(90);
    for (QWidget* w : figli) {
        if (destra.contains(w) || w == cmdImpostazioni || w->geometry().right() < limite ||
            w->geometry().bottom() < lbArgomenti->y())
            continue;
        if (w == picBack) { // its fields keep their size: the panel moves instead
            w->move(limite - w->width(), w->y());
            continue;
        }
        // Narrowed to end at limite, at least 1 px wide; a check box then fits its text to the new
        // width.
        w->resize(std::max(1, limite - w->x()), w->height());
        if (auto* ck = qobject_cast<QCheckBox*>(w))
            ui::AdattaLarghezza(ck, ck->width());
    }
    // The title may have been narrowed or shortened above, so its text is fitted last.
    if (titolo)
        ui::AdattaAlRiquadro(titolo);
}

// Keeps the box's right edge and grows it leftward toward its size hint, but never closer than 90
// twips to the label's right edge. A box already wide enough, or a missing label, leaves
// everything as it is.
void frmStart::AllargaOrdine() {
    // A box narrower than its longest order (in a packed window) starts nearer its label instead.
    auto* lbOrdine = findChild<QLabel*>(QStringLiteral("lbOrdine"));
    const int serve = cbOrdine->sizeHint().width();
    if (!lbOrdine || cbOrdine->width() >= serve)
        return;
    const int fine = cbOrdine->geometry().right() + 1;
    // Example: fine = 343, serve = 230 and the label ending at 120 with 90 twips of 6 px give x =
    // max(126, 113) = 126, so the box becomes 217 wide, still short of its hint.
    const int x = std::max(lbOrdine->geometry().right() + geo::TwipsToPxX(90), fine - serve);
    cbOrdine->setGeometry(x, cbOrdine->y(), fine - x, cbOrdine->height());
}
