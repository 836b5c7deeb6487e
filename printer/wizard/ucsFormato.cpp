// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ucsFormato.h"

#include "platform/ui/Geometria.h"
#include "platform/ui/UiServices.h"
#include "printer/logic/CTessaro.h"
#include "printer/wizard/ModGlobalStampa.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessaro {

namespace geo = platform::geo;
namespace ui = platform::ui;

// The background starts as the palette's Base colour until Scegli sets one. StrongFocus lets both
// Tab and a click give the thumbnail focus.
cMiniaturaFormato::cMiniaturaFormato(int indice, QWidget* parent)
    : QAbstractButton(parent), m_indice(indice), m_sfondo(palette().color(QPalette::Base)) {
    setCursor(Qt::UpArrowCursor);
    setObjectName(QStringLiteral("picFormat%1").arg(indice));
    setFocusPolicy(Qt::StrongFocus);
}

void cMiniaturaFormato::SetSfondo(const QColor& colore) {
    m_sfondo = colore;
    update();
}

void cMiniaturaFormato::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_sfondo);
    p.setRenderHint(QPainter::Antialiasing, false);

    // A sheet of paper in the middle, A4-shaped.
    const int h = height() - 16;
    const int w = int(h / 1.414);
    const QRect foglio((width() - w) / 2, 8, w, h);
    p.fillRect(foglio.translated(3, 3), QColor(0, 0, 0, 60));
    p.fillRect(foglio, Qt::white);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(foglio.adjusted(0, 0, -1, -1));

    const QRect area = foglio.adjusted(8, 8, -8, -8);
    const QColor domanda(40, 40, 40);
    const QColor risposta(150, 150, 150);
    if (m_indice == 0) {
        // Question lines, each followed by its five answer lines, slightly indented.
        int y = area.top();
        while (y + 4 < area.bottom()) {
            p.fillRect(QRect(area.left(), y, area.width(), 3), domanda);
            y += 6;
            for (int k = 0; k < 5 && y + 2 < area.bottom(); ++k) {
                const int rientro = 6;
                // m_indice is 0 in this branch, so the widths follow (k * 17) % 40. That gives 55,
                // 72, 89, 66 and 83 percent of the indented width for k = 0 to 4.
                const int lunghezza = (area.width() - rientro) * (55 + (k * 17 + m_indice * 7) % 40) / 100;
                p.fillRect(QRect(area.left() + rientro, y, lunghezza, 2), risposta);
                y += 5;
            }
            y += 4;
        }
    } else {
        // A table: number, question, then the five answer columns.
        const int colNumero = std::max(4, area.width() / 12);
        const int colDomanda = area.width() * 4 / 10;
        const int colRisposta = (area.width() - colNumero - colDomanda) / 5;
        const int altezzaRiga = 11;
        p.setPen(QColor(90, 90, 90));
        int y = area.top();
        int riga = 0;
        // Rows of 11 px are drawn while a whole row fits. Row 0 is the dark heading row; the
        // others use the answer grey.
        for (; y + altezzaRiga <= area.bottom(); y += altezzaRiga, ++riga) {
            int x = area.left();
            const QColor testo = riga == 0 ? domanda : risposta;
            p.fillRect(QRect(x + 1, y + 4, colNumero - 2, 3), testo);
            x += colNumero;
            p.fillRect(QRect(x + 2, y + 3, colDomanda - 4, 2), riga == 0 ? domanda : QColor(70, 70, 70));
            p.fillRect(QRect(x + 2, y + 7, (colDomanda - 4) * 2 / 3, 2), riga == 0 ? Qt::white : domanda);
            x += colDomanda;
            for (int k = 0; k < 5; ++k, x += colRisposta)
                p.fillRect(QRect(x + 2, y + 4, colRisposta - 4, 2), testo);
        }
        // riga now counts the drawn rows, so riga + 1 horizontal rules close every row, and the
        // vertical rules end at fondo.
        const int fondo = area.top() + riga * altezzaRiga;
        for (int r = 0; r <= riga; ++r)
            p.drawLine(area.left(), area.top() + r * altezzaRiga,
                       area.left() + colNumero + colDomanda + 5 * colRisposta, area.top() + r * altezzaRiga);
        int x = area.left();
        // Cumulative offsets: the leading 0 draws the left edge, and the eighth line lands on the
        // right edge the horizontal rules reach.
        const int colonne[] = {0,           colNumero,   colDomanda,  colRisposta,
                               colRisposta, colRisposta, colRisposta, colRisposta};
        for (int c : colonne) {
            x += c;
            p.drawLine(x, area.top(), x, fondo);
        }
    }
    // The frame appears only while the thumbnail holds focus, so Tab shows which layout Space
    // would choose.
    if (hasFocus()) {
        // The keyboard's mark: a navy frame inside the edge, plain on every background it gets.
        p.setPen(QPen(QColor(0, 0, 96), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void cEtichettaCliccabile::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

ucsFormato::ucsFormato(QWidget* parent)
    : cPagina(parent, QStringLiteral("Formato di stampa"),
              QStringLiteral("Selezionare il formato di stampa dei quesiti")) {
    Titolo(QStringLiteral("In quale formato vuoi stampare i quiz?"), 420, 240);
    // Thumbnails at x 420 and 3840 twips, 3255 x 2655 at y 990, with their names above at y 690. A
    // click on either the thumbnail or its name calls Scegli with the same index.
    const double xs[2] = {420, 3840};
    const QString testi[2] = {QStringLiteral("Su più righe"), QStringLiteral("Su più colonne")};
    for (int i = 0; i < 2; ++i) {
        picFormat[i] = new cMiniaturaFormato(i, this);
        picFormat[i]->setGeometry(geo::TwipsRect(xs[i], 990, 3255, 2655));
        connect(picFormat[i], &cMiniaturaFormato::clicked, this, [this, i] { Scegli(i); });
        picFormat[i]->setAccessibleName(testi[i]);
        picFormat[i]->setAccessibleDescription(
            i == 0
                ? QStringLiteral("Ogni domanda su una riga, seguita dalle sue risposte")
                : QStringLiteral("Una tabella: la domanda nella prima colonna, le risposte nelle seguenti"));

        auto* l = new cEtichettaCliccabile(testi[i], this);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(11.25);
        l->setFont(f);
        l->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(255, 255, 192));
        l->setPalette(p);
        l->setCursor(Qt::UpArrowCursor);
        l->setObjectName(QStringLiteral("lbHeaderFormato%1").arg(i));
        l->move(geo::TwipsToPxX(xs[i]), geo::TwipsToPxY(690));
        l->setFixedWidth(geo::TwipsToPxX(3255));
        connect(l, &cEtichettaCliccabile::clicked, this, [this, i] { Scegli(i); });
        lbHeaderFormato[i] = l;
    }
}

// Runs once, on the first showing, right after UpdateButtons has enabled Avanti, and switches it
// off until a layout is chosen.
void ucsFormato::Initialize() {
    SetWizardButtons(true, false, true);
}

// Needed on every showing, because ShowStep's UpdateButtons enables Avanti each time. With a
// layout already chosen, it stays enabled.
void ucsFormato::Enter() {
    // No layout yet (also after going back to the welcome page): "Avanti" waits for a choice.
    if (g_nFormato != 1 && g_nFormato != 2)
        SetWizardButtons(true, false, true);
}

void ucsFormato::Scegli(int indice) {
    for (int i = 0; i < 2; ++i) {
        const bool scelto = i == indice;
        picFormat[i]->SetSfondo(scelto ? QColor(128, 255, 160) : QColor(128, 128, 128));
        QFont f = lbHeaderFormato[i]->font();
        f.setBold(scelto);
        lbHeaderFormato[i]->setFont(f);
        QPalette p = lbHeaderFormato[i]->palette();
        // The other layout's name a light grey that still reads on the page (the darker grey of
        // the first design was about 2.5:1).
        p.setColor(QPalette::WindowText, scelto ? QColor(160, 255, 160) : QColor(220, 220, 220));
        lbHeaderFormato[i]->setPalette(p);
    }
    SetWizardButtons(true, true, true);
    // Index 0 stores layout 1, and index 1 stores layout 2. Enter treats any other g_nFormato as
    // no choice.
    g_nFormato = indice == 0 ? 1 : 2;
}

bool ucsFormato::Validate() {
    // Only the rows layout with at least SogliaAvviso questions asks: 499 questions go on
    // silently, while 500 raise the question. With no g_oPrinter nothing is asked.
    if (g_oPrinter && g_oPrinter->Quesiti().Count() >= SogliaAvviso && g_nFormato == 1) {
        const ui::Risposta r = ui::Messaggio(
            window(),
            QStringLiteral(
                "Per il formato selezionato e il numero di quesiti da stampare, l'operazione potrebbe "
                "richiedere alcuni minuti.\nSi vuole proseguire?"),
            ui::Pulsanti::SiNo, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
        // No keeps the page open, since NextStep stops on a false Validate; any other answer goes
        // on.
        if (r == ui::Risposta::No)
            return false;
    }
    return true;
}

} // namespace tessaro
