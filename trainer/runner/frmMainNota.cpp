// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test window's personal note on the question: the button "Nota" (or the key N) opens it, and
// the note stands in the side panel whenever the question comes back.
#include "platform/core/cErrore.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/storico/ModNote.h"
#include "trainer/runner/frmMain.h"
#include "trainer/runner/frmMainAspetto.h"
#include "trainer/runner/frmNota.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace ui = platform::ui;

// Creates the button and label that DisponiNota, MostraNotaQuesito and ApriNota later use without
// a null check, so it must run before any of them.
void frmMain::CreaNota() {
    cmdNota = new ui::PulsanteColorato(QStringLiteral("N - Nota"), QColor(255, 255, 192), picSide);
    cmdNota->setObjectName(QStringLiteral("cmdNota"));
    cmdNota->setFont(ui::Carattere(QStringLiteral("MS Sans Serif"), 8.25, false));
    cmdNota->setFocusPolicy(Qt::NoFocus);
    cmdNota->setToolTip(QStringLiteral("Una nota personale su questo quesito (tasto N)"));
    connect(cmdNota, &QPushButton::clicked, this, [this] {
        // Clicks do nothing once the test has ended, while an answer is being handled, or during a
        // pause.
        if (m_terminato || m_inRisposta || m_inPausa)
            return;
        // Any exception is caught here and reported through ErroreInaspettato, so none escapes the
        // click handler into the event loop.
        try {
            ApriNota();
        } catch (...) {
            ErroreInaspettato(DescrizioneEccezione());
        }
    });
    lbNota = ui::Etichetta(picSide, QString(), ui::Carattere(QStringLiteral("Arial"), 9, false),
                           QColor(255, 255, 160));
    lbNota->setObjectName(QStringLiteral("lbNota"));
    lbNota->setWordWrap(true);
    lbNota->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmMain::DisponiNota(double altezza) {
    ui::PosizionaTw(cmdNota, 0, 8200, aspetto::kLarghezzaSide, 390);
    // The note label runs from 8700 twips down to 120 twips above the panel's bottom. For example,
    // altezza 10000 gives a height of 1180 twips; any altezza below 8820 gives a height of 0.
    ui::PosizionaTw(lbNota, 60, 8700, aspetto::kLarghezzaSide - 120, std::max(0.0, altezza - 8700 - 120));
}

void frmMain::MostraNotaQuesito(const cQuesito& q) {
    const QString nota = ModNote::NotaDi(q);
    // The "Nota: " prefix is six characters long, which is what NotaMostrata strips off. An empty
    // note leaves the label fully empty, with no prefix.
    lbNota->setText(nota.isEmpty() ? QString() : QStringLiteral("Nota: ") + nota);
}

QString frmMain::NotaMostrata() const {
    const QString t = lbNota ? lbNota->text() : QString();
    // mid(6) drops the "Nota: " prefix that MostraNotaQuesito adds, which gives back the bare
    // note.
    return t.isEmpty() ? t : t.mid(6);
}

void frmMain::ApriNota() {
    const cQuesitoPtr q = QuesitoCorrente();
    if (!q || m_terminato)
        return;
    auto* box = new frmNota(this, q->VisualDescrizione(), ModNote::NotaDi(*q));
    QPointer<frmMain> self(this);
    // q is captured by value, so the question outlives the dialog. box is used only here, while
    // its accepted signal runs.
    connect(box, &QDialog::accepted, this, [this, self, box, q] {
        const QString testo = box->Testo();
        try {
            QString errore;
            // If the save fails, the user sees the error text and the label keeps showing the
            // previous note.
            if (!ModNote::SalvaNota(*q, testo, &errore)) {
                ui::Messaggio(this, QStringLiteral("La nota non è stata salvata: ") + errore,
                              ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
                return;
            }
            // The side panel is refreshed only if the window still exists and still shows the
            // question this note was written for.
            if (self && QuesitoCorrente() == q)
                MostraNotaQuesito(*q);
        } catch (...) {
            ErroreInaspettato(DescrizioneEccezione());
        }
    });
    box->open();
}
