// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test window's controls: how they are made and where they stand at each size of the window.
#include "trainer/runner/frmMain.h"

#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "trainer/runner/cImmagineQuesito.h"
#include "trainer/runner/frmMainAspetto.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {

// A label of the window, named for tests.
QLabel* etichetta(QWidget* parent, const QString& nome, const QString& testo, const QFont& font,
                  const QColor& colore) {
    QLabel* l = ui::Etichetta(parent, testo, font, colore);
    l->setObjectName(nome);
    return l;
}

} // namespace

void frmMain::CreaControlli() {
    ui::ColoraSfondo(this, QColor(0, 0, 128));
    setMinimumSize(200, 150);

    lbQuesito = etichetta(this, QStringLiteral("lbQuesito"), QString(),
                          ui::Carattere(QStringLiteral("Verdana"), 14.25, true), Qt::white);
    lbQuesito->setWordWrap(true);
    lbQuesito->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbArgomento = etichetta(this, QStringLiteral("lbArgomento"), QString(),
                            ui::Carattere(QStringLiteral("Tahoma"), 8.25, true), QColor(255, 255, 192));

    picTop = ui::Pannello(this, QStringLiteral("picTop"), QApplication::palette().color(QPalette::Base));
    const QColor testoSistema = QApplication::palette().color(QPalette::Text);
    lbNumero = etichetta(picTop, QStringLiteral("lbNumero"), QString(),
                         ui::Carattere(QStringLiteral("Tahoma"), 9.75, true), testoSistema);
    ui::MuoviTw(lbNumero, 2220, 90);
    lbDifficolta = etichetta(picTop, QStringLiteral("lbDifficolta"), QString(),
                             ui::Carattere(QStringLiteral("Tahoma"), 8.25, true), testoSistema);
    lbDifficolta->setAlignment(Qt::AlignCenter);
    ui::PosizionaTw(lbDifficolta, 6840, 120, 660, 195);
    lbContaRisposte = etichetta(picTop, QStringLiteral("lbContaRisposte"), QString(),
                                ui::Carattere(QStringLiteral("Tahoma"), 9.75, true), QColor(0, 128, 128));
    ui::MuoviTw(lbContaRisposte, 7590, 90);
    lbMarchio = etichetta(picTop, QStringLiteral("lbMarchio"), QStringLiteral("pelmora"),
                          ui::Carattere(QStringLiteral("Arial"), 12.75, true), QColor(160, 160, 160));
    ui::MuoviTw(lbMarchio, 330, 75);

    picSide = ui::Pannello(this, QStringLiteral("picSide"), QColor(0, 0, 96));
    picStatDomanda = ui::Pannello(picSide, QStringLiteral("picStatDomanda"), QColor(0, 0, 96));
    ui::PosizionaTw(picStatDomanda, 0, 840, 1650, 1005);
    const QFont piccolo = ui::Carattere(QStringLiteral("Arial"), 9, false);
    const QFont conteggio = ui::Carattere(QStringLiteral("Arial"), 11.25, true);
    // Each count under its heading, in the heading's colour.
    struct Conteggio {
        const char* nome;
        QString titolo;
        QColor colore, coloreNumero;
        double left, top;
        QLabel** numero;
    };
    const Conteggio conteggi[] = {
        {"Visual", QStringLiteral("Visualizzazioni:"), QColor(255, 255, 128), Qt::white, 90, 30, &lbnVisual},
        {"Esatte", QStringLiteral("Esatte:"), QColor(192, 255, 192), QColor(192, 255, 192), 90, 510,
         &lbnEsatte},
        {"Errate", QStringLiteral("Errate:"), QColor(255, 128, 128), QColor(255, 128, 128), 930, 510,
         &lbnErrate},
    };
    for (const Conteggio& c : conteggi) {
        const QString nome = QString::fromLatin1(c.nome);
        ui::MuoviTw(etichetta(picStatDomanda, QStringLiteral("lbHdr") + nome, c.titolo, piccolo, c.colore),
                    c.left, c.top);
        *c.numero = etichetta(picStatDomanda, QStringLiteral("lbn") + nome, QStringLiteral("0"), conteggio,
                              c.coloreNumero);
        ui::MuoviTw(*c.numero, c.left, c.top + 180);
    }

    QFont sottolineato = ui::Carattere(QStringLiteral("Arial"), 9.75, true);
    sottolineato.setUnderline(true);
    lbHdrTempo = etichetta(picSide, QStringLiteral("lbHdrTempo"), QStringLiteral("TEMPO"), sottolineato,
                           QColor(255, 240, 240));
    ui::MuoviTw(lbHdrTempo, 0, 990);
    lbTempo = etichetta(picSide, QStringLiteral("lbTempo"), QStringLiteral("00:00:00"),
                        ui::Carattere(QStringLiteral("Arial"), 18.75, true), Qt::white);
    ui::MuoviTw(lbTempo, 0, 1200);

    cmdSalva = new ui::PulsanteColorato(QStringLiteral("Registra sessione"), QColor(255, 192, 192), picSide);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    cmdRispDopo =
        new ui::PulsanteColorato(QStringLiteral("F3 - Rispondi DOPO"), QColor(255, 224, 192), picSide);
    cmdRispDopo->setObjectName(QStringLiteral("cmdRispDopo"));
    // The system font of dialog controls.
    for (QPushButton* b : {cmdSalva, cmdRispDopo})
        b->setFont(ui::Carattere(QStringLiteral("MS Sans Serif"), 8.25, false));
    cmdRispostaCorretta = new ui::PulsanteColorato(
        QStringLiteral("Spostare QUI il mouse per visualizzare la Risposta Corretta !"),
        QColor(255, 128, 255), picSide);
    cmdRispostaCorretta->setObjectName(QStringLiteral("cmdRispostaCorretta"));
    cmdRispostaCorretta->setFont(ui::Carattere(QStringLiteral("MS Sans Serif"), 8.25, true));
    ui::PosizionaTw(cmdRispostaCorretta, 0, aspetto::kTopRivela, aspetto::kLarghezzaSide,
                    aspetto::kAltezzaRivela);

    picErrata = ui::Pannello(this, QStringLiteral("picErrata"), QColor(0, 0, 128));
    lbDaRipetere = etichetta(picErrata, QStringLiteral("lbDaRipetere"), QString(),
                             ui::Carattere(QStringLiteral("Arial"), 9, false), QColor(255, 96, 96));
    lbDaRipetere->setWordWrap(true);
    lbDaRipetere->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::PosizionaTw(lbDaRipetere, 30, 30, 1725, 705);
    cmdAddRipetere = new ui::PulsanteColorato(QString(), QColor(192, 192, 255), picErrata);
    cmdAddRipetere->setObjectName(QStringLiteral("cmdAddRipetere"));
    cmdAddRipetere->setFont(ui::Carattere(QStringLiteral("Arial"), 8.25, false));
    ui::PosizionaTw(cmdAddRipetere, 30, 30, 1725, 1515);
    ui::PosizionaTw(picErrata, 300, 5000, aspetto::kLarghezzaSide, aspetto::kAltezzaErrata);
    // Keys belong to the window (A to E, F3): a button with the focus would take Space or Enter
    // and put a question off or save without the user meaning it.
    for (QPushButton* b : {cmdSalva, cmdRispDopo, cmdRispostaCorretta, cmdAddRipetere})
        b->setFocusPolicy(Qt::NoFocus);

    const aspetto::ColoriSchema normale = aspetto::Colori(Schema::Normale);
    for (int i = 0; i < 5; ++i) {
        picBoxRisposta[i] = ui::Pannello(this, QStringLiteral("picBoxRisposta%1").arg(i), normale.box);
        picRispSide[i] =
            ui::Pannello(picBoxRisposta[i], QStringLiteral("picRispSide%1").arg(i), normale.striscia);
        ui::PosizionaTw(picRispSide[i], -360, -30, 1005, 1395);
        lbLetter[i] = etichetta(picRispSide[i], QStringLiteral("lbLetter%1").arg(i), LetteraRisposta(i + 1),
                                ui::Carattere(QStringLiteral("Arial Black"), 33.75, true), normale.lettera);
        ui::MuoviTw(lbLetter[i], 390, 120);
        lbRisposta[i] = etichetta(picBoxRisposta[i], QStringLiteral("lbRisposta%1").arg(i), QString(),
                                  ui::Carattere(QStringLiteral("Tahoma"), 9.75, true), QColor(0, 0, 128));
        lbRisposta[i]->setWordWrap(true);
        lbRisposta[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui::PosizionaTw(picBoxRisposta[i], 2700, 0, 6000, aspetto::kAltezzaBoxDesign);
        picBoxRisposta[i]->setCursor(Qt::PointingHandCursor);
    }
    picImmagine = new cImmagineQuesito(this);
    CreaNota();
    // The top bar lies over the side panel (its brand label stands there); the wrong-answer
    // panel lies over the side panel too.
    picTop->raise();
    picErrata->raise();
    SpiegaTasti();
}

void frmMain::SpiegaTasti() {
    // Each command says its key where the mouse rests on it; the answers say theirs.
    cmdSalva->setToolTip(QStringLiteral("Registra la sessione per riprenderla più tardi (Ctrl+S)"));
    cmdRispDopo->setToolTip(QStringLiteral("Rispondi a questo quesito dopo gli altri (F3)"));
    cmdRispostaCorretta->setToolTip(QStringLiteral("Mostra la risposta corretta senza rispondere (F5)"));
    cmdAddRipetere->setToolTip(
        QStringLiteral("Contrassegna il quesito come \"ERRATO\" o toglilo dalla lista (F4)"));
    for (int i = 0; i < 5; ++i)
        picBoxRisposta[i]->setToolTip(QStringLiteral("Risposta %1 (tasto %1)").arg(LetteraRisposta(i + 1)));
    // For a screen reader: the question and each answer box by name, their texts as descriptions
    // (set with each question); the commands say what they do, as their tooltips.
    ui::Descrivi(lbQuesito, QStringLiteral("Quesito"), QString());
    for (QPushButton* b : {cmdSalva, cmdRispDopo, cmdRispostaCorretta, cmdAddRipetere})
        b->setAccessibleDescription(b->toolTip());
}

void frmMain::DescriviQuesito() {
    lbQuesito->setAccessibleDescription(lbQuesito->text());
    for (int i = 0; i < 5; ++i)
        ui::Descrivi(picBoxRisposta[i], QStringLiteral("Risposta %1").arg(LetteraRisposta(i + 1)),
                     lbRisposta[i]->text());
}

void frmMain::AggiornaFontQuesito() {
    int dimensione = width() > 1100 ? 12 : 10;
    if (m_lenQuesito > 300)
        --dimensione;
    if (m_lenQuesito > 500)
        --dimensione;
    if (m_lenQuesito > 720 && dimensione > 8)
        --dimensione;
    if (lbQuesito->font().pointSize() != dimensione) {
        QFont f = lbQuesito->font();
        f.setPointSize(dimensione);
        lbQuesito->setFont(f);
    }
}

int frmMain::FontRisposta(int indice) const {
    const bool lunga = lbRisposta[indice]->text().size() > 200;
    if (width() > 1000)
        return lunga ? 9 : 11;
    return lunga ? 8 : 10;
}

void frmMain::Disponi() {
    const bool piccolo = SchermoPiccolo();
    const double sinistra = piccolo ? 2200 : 2700;
    const double margine = piccolo ? 210 : 600;
    const double altezzaQuesito = piccolo ? 1600 : 2100;
    const double larghezza = geo::PxToTwipsX(width());
    const double altezza = geo::PxToTwipsY(height());

    AggiornaFontQuesito();
    const double h = std::round(m_altezzaBoxTw);

    ui::PosizionaTw(picSide, 300, 0, aspetto::kLarghezzaSide, altezza);
    ui::PosizionaTw(picErrata, 300, 5000, aspetto::kLarghezzaSide, aspetto::kAltezzaErrata);
    const double altezzaErrata = aspetto::kAltezzaErrata;
    ui::PosizionaTw(picTop, 0, 30, larghezza, 435);
    ui::MuoviTw(lbArgomento, 2415, 495);
    ui::PosizionaTw(lbQuesito, 2400, 690, larghezza - 2400 - 300, altezzaQuesito);

    ui::PosizionaTw(cmdSalva, 0, 2260, aspetto::kLarghezzaSide, 390);
    ui::PosizionaTw(cmdRispDopo, 0, 2840, aspetto::kLarghezzaSide, 390);
    ui::PosizionaTw(cmdRispostaCorretta, 0, aspetto::kTopRivela, aspetto::kLarghezzaSide,
                    aspetto::kAltezzaRivela);
    DisponiNota(altezza);
    constexpr double kNota = 8200, kAltezzaNota = 390, kSpazio = 60;
    const bool conTempo = m_test.HaTempo();
    if (altezza < kNota + kAltezzaNota + kSpazio) {
        // A side column shorter than designed (a small screen at a large scale) stacks its
        // controls one under the other from just below the top bar: the counts, the time, the two
        // commands and the wrong-answer panel; then the reveal area, as tall as what is left allows
        // down to what its words need, and the note's button at the bottom. None covers another
        // while the column has room for them all.
        double y = 465 + kSpazio;
        const double tempo = conTempo ? 210 + ui::AltezzaTw(lbTempo) + kSpazio : 0;
        const double resto = 2 * (390 + kSpazio) + aspetto::kAltezzaErrata + kSpazio +
                             aspetto::kAltezzaRivela + kSpazio + kAltezzaNota + kSpazio;
        // The question's counts give way to the time where the column has no room for both.
        const bool conteggi =
            !conTempo || y + ui::AltezzaTw(picStatDomanda) + kSpazio + tempo + resto <= altezza;
        picStatDomanda->setVisible(conteggi);
        if (conteggi) {
            ui::MuoviTw(picStatDomanda, 0, y);
            y += ui::AltezzaTw(picStatDomanda) + kSpazio;
        }
        if (conTempo) {
            ui::MuoviTw(lbHdrTempo, 0, y);
            ui::MuoviTw(lbTempo, 0, y + 210);
            y += 210 + ui::AltezzaTw(lbTempo) + kSpazio;
        }
        for (QPushButton* b : {static_cast<QPushButton*>(cmdSalva), static_cast<QPushButton*>(cmdRispDopo)}) {
            ui::PosizionaTw(b, 0, y, aspetto::kLarghezzaSide, 390);
            y += 390 + kSpazio;
        }
        ui::PosizionaTw(picErrata, 300, y, aspetto::kLarghezzaSide, altezzaErrata);
        y += altezzaErrata + kSpazio;
        const double nota = altezza - kAltezzaNota - kSpazio;
        const double altezzaRivela =
            std::clamp(nota - kSpazio - y, aspetto::kAltezzaRivelaMinima, aspetto::kAltezzaRivela);
        ui::PosizionaTw(cmdRispostaCorretta, 0, std::min(y, nota - kSpazio - altezzaRivela),
                        aspetto::kLarghezzaSide, altezzaRivela);
        ui::PosizionaTw(cmdNota, 0, nota, aspetto::kLarghezzaSide, kAltezzaNota);
        ui::PosizionaTw(lbNota, 60, nota + kAltezzaNota, aspetto::kLarghezzaSide - 120, 0);
    } else {
        // The designed places (the window may have been smaller before).
        picStatDomanda->show();
        ui::MuoviTw(picStatDomanda, 0, 840);
        ui::MuoviTw(lbHdrTempo, 0, conTempo ? 990 + 2500 : 990);
        ui::MuoviTw(lbTempo, 0, conTempo ? 1200 + 2500 : 1200);
    }

    const double larghezzaBox = larghezza - sinistra - margine;
    // Answer boxes that would run past the window's bottom (a small screen at a large scale): the
    // question keeps the height its text needs, no more than designed, and the boxes share the rest.
    const int numeroBox = std::clamp(NumRisposte(), 3, 5);
    double altezzaBox = h;
    const double fondo = altezza - 60;
    if (ui::TopTw(lbQuesito) + altezzaQuesito + 60 + (h + 30) * numeroBox > fondo) {
        const double testo = geo::PxToTwipsY(lbQuesito->heightForWidth(lbQuesito->width()));
        ui::PosizionaTw(lbQuesito, 2400, 690, larghezza - 2400 - 300,
                        std::clamp(testo + 60, 600.0, altezzaQuesito));
        altezzaBox = std::min(
            h, std::floor((fondo - ui::TopTw(lbQuesito) - ui::AltezzaTw(lbQuesito) - 60) / numeroBox - 30));
    }
    const double sottoQuesito =
        ui::TopTw(lbQuesito) + ui::AltezzaTw(lbQuesito) + 60 +
        DisponiImmagine(sinistra, ui::TopTw(lbQuesito) + ui::AltezzaTw(lbQuesito) + 60, larghezzaBox,
                        (altezzaBox + 30) * numeroBox);
    int dimensione = 100;
    for (int i = 0; i < 5; ++i) {
        dimensione = std::min(dimensione, FontRisposta(i));
        QWidget* box = picBoxRisposta[i];
        ui::PosizionaTw(box, sinistra, sottoQuesito + (altezzaBox + 30) * i, larghezzaBox, altezzaBox);
        ImpostaColore(box, QPalette::Window, picBoxRisposta[0]->palette().color(QPalette::Window));
        ImpostaColore(lbRisposta[i], QPalette::WindowText,
                      lbRisposta[0]->palette().color(QPalette::WindowText));
        ui::PosizionaTw(lbRisposta[i], 720, 30, geo::PxToTwipsX(box->width()) - 720 - 90,
                        ui::AltezzaTw(box) - 30 - 90);
        lbLetter[i]->setText(LetteraRisposta(i + 1));
        lbLetter[i]->adjustSize();
        if (piccolo) {
            lbLetter[i]->move(lbLetter[i]->x(), 0);
            // In a box too short for the letter at the top of its strip, the letter's ink is
            // centred in the box instead.
            const QFontMetrics fm = lbLetter[i]->fontMetrics();
            const QRect inchiostro = fm.tightBoundingRect(lbLetter[i]->text());
            const int sopra = (lbLetter[i]->height() - fm.height()) / 2 + fm.ascent() + inchiostro.top();
            if (picRispSide[i]->y() + sopra + inchiostro.height() > box->height())
                lbLetter[i]->move(lbLetter[i]->x(),
                                  (box->height() - inchiostro.height()) / 2 - sopra - picRispSide[i]->y());
        }
    }
    for (QLabel* l : lbRisposta) {
        if (l->font().pointSize() != dimensione) {
            QFont f = l->font();
            f.setPointSize(dimensione);
            l->setFont(f);
        }
    }
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    try {
        Disponi();
    } catch (const std::exception&) {
        // Layout failures leave the controls where they were.
    }
}
