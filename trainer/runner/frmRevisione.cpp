// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmRevisione.h"

#include "platform/immagini/LetturaImmagine.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/UiServices.h"
#include "trainer/runner/frmAndamentoAspetto.h"
#include "trainer/runner/frmZoomImmagine.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace ui = platform::ui;

using namespace andamento;

namespace {

// Light faces for right and wrong entries; Riempi also sets black text on each item so it stays
// readable on both.
const QColor kVerdeChiaro(192, 255, 192);
const QColor kRossoChiaro(255, 200, 200);

// The header line of each entry carries one of these marks, so right and wrong are told by a
// symbol as well as by colour.
const QString kMarcaEsatta = QStringLiteral("\u2714 ESATTA");
const QString kMarcaErrata = QStringLiteral("\u2718 ERRATA");

} // namespace

// The entries are moved into m_voci and kept; Riempi rebuilds the whole list from them each time
// the filter changes.
frmRevisione::frmRevisione(QWidget* parent, QString titolo, QList<cVoceRevisione> voci)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_voci(std::move(voci)) {
    setObjectName(QStringLiteral("frmRevisione"));
    setModal(true);
    setWindowTitle(titolo);
    setSizeGripEnabled(true);
    ui::ColoraSfondo(this, kRossoScuro);
    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    ckSoloErrate = new QCheckBox(QStringLiteral("Solo errate"), this);
    ckSoloErrate->setObjectName(QStringLiteral("ckSoloErrate"));
    // White words on the dark face, and the tick in the box's own text colour on its white face
    // (a white text colour in a style sheet reached the tick too, and it vanished).
    {
        QPalette p = ckSoloErrate->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        ckSoloErrate->setPalette(p);
        QFont f = ckSoloErrate->font();
        f.setBold(true);
        ckSoloErrate->setFont(f);
    }
    alto->addWidget(ckSoloErrate);
    alto->addStretch(1);
    l->addLayout(alto);
    lstVoci = new QListWidget(this);
    lstVoci->setObjectName(QStringLiteral("lstVoci"));
    lstVoci->setWordWrap(true);
    lstVoci->setSelectionMode(QAbstractItemView::NoSelection);
    lstVoci->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstVoci->setSpacing(3);
    l->addWidget(lstVoci, 1);
    PulsanteChiudi(this, l);
    // Ticking or clearing the box rebuilds the list with or without the right answers.
    connect(ckSoloErrate, &QCheckBox::toggled, this, &frmRevisione::Riempi);
    // An item is mapped back to its entry through the position that Riempi stores under
    // Qt::UserRole; an entry with an empty image path opens nothing.
    connect(lstVoci, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        for (const cVoceRevisione& v : m_voci)
            if (v.Posizione == item->data(Qt::UserRole).toInt() && !v.Immagine.isEmpty())
                ApriImmagine(v);
    });
    ui::Descrivi(ckSoloErrate, ckSoloErrate->text(), QStringLiteral("Mostra solo i quesiti sbagliati"));
    ui::Descrivi(lstVoci, QStringLiteral("Quesiti del test"),
                 QStringLiteral("Ogni quesito con le risposte, quella data e quella corretta"));
    // Each push button among the children is described as the one that closes the window.
    for (QPushButton* b : findChildren<QPushButton*>())
        ui::Descrivi(b, b->text(), QStringLiteral("Chiude la finestra"));

    // The size is capped at 90% of the available screen: on a 1280x720 area the cap is 1152x648,
    // so the window opens at 900x648.
    QSize dimensione(900, 680);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        dimensione = dimensione.boundedTo(s->availableGeometry().size() * 0.9);
    resize(dimensione);
    Riempi();
}

// Lines in order: header, question, one line per answer, a note when the order is lost, summary,
// then image, explanation and note only when present. For position 3, wrong, code 1234 and topic
// "X" the header reads "3. ✘ ERRATA   (codice 1234) - X".
QString frmRevisione::TestoVoce(const cVoceRevisione& v) {
    QStringList righe;
    QString intestazione = QStringLiteral("%1. %2   (codice %3)")
                               .arg(v.Posizione)
                               .arg(v.Esatta ? kMarcaEsatta : kMarcaErrata)
                               .arg(v.IDGazzetta);
    if (!v.Argomento.isEmpty())
        intestazione += QStringLiteral(" - ") + v.Argomento;
    righe << intestazione;
    // An empty question text stands for a question no longer in the bank.
    righe << (v.Domanda.isEmpty() ? QStringLiteral("(quesito non più presente nella banca)") : v.Domanda);
    for (int i = 0; i < v.Risposte.size(); ++i) {
        // Answers are numbered from 1, so the first line is the letter for 1.
        QString riga = QStringLiteral("   %1) %2").arg(ModRevisione::Lettera(i + 1), v.Risposte[i]);
        // Corretta and Data are 1-based positions in the test's order; when that order is unknown
        // the answers are listed in bank order, so no line is marked.
        if (v.OrdineNoto) {
            if (i + 1 == v.Corretta)
                riga += QStringLiteral("   \u2714 corretta");
            // The given answer is marked only when wrong; a right one already carries the
            // "corretta" mark.
            if (i + 1 == v.Data && !v.Esatta)
                riga += QStringLiteral("   \u2718 la tua risposta");
        }
        righe << riga;
    }
    if (!v.OrdineNoto && !v.Risposte.isEmpty())
        righe << QStringLiteral(
            "(risposte nell'ordine della banca: l'ordine del test non è più ricostruibile)");
    // The summary always names the letters, even when the lines above could not be marked.
    righe << (v.Esatta ? QStringLiteral("Risposta data: %1, esatta.").arg(ModRevisione::Lettera(v.Data))
                       : QStringLiteral("Risposta data: %1; risposta corretta: %2.")
                             .arg(ModRevisione::Lettera(v.Data), ModRevisione::Lettera(v.Corretta)));
    if (!v.NomeImmagine.isEmpty())
        righe << QStringLiteral("Immagine: %1 (doppio clic per ingrandire)").arg(v.NomeImmagine);
    if (!v.Spiegazione.isEmpty())
        righe << QStringLiteral("Spiegazione: ") + v.Spiegazione;
    if (!v.Nota.isEmpty())
        righe << QStringLiteral("Nota: ") + v.Nota;
    return righe.join(QLatin1Char('\n'));
}

void frmRevisione::ApriImmagine(const cVoceRevisione& v) {
    // Read with the limits of every image of the questions; one that cannot be read says why.
    const platform::immagini::Esito letta = platform::immagini::Leggi(v.Immagine);
    if (letta.immagine.isNull()) {
        ui::Messaggio(this,
                      QStringLiteral("Immagine non disponibile: %1 (%2)").arg(v.NomeImmagine, letta.errore),
                      ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
        return;
    }
    // The zoom window is a child of this dialog; open() returns at once, so the list stays in
    // place behind it.
    auto* zoom = new frmZoomImmagine(this, letta.immagine, v.NomeImmagine);
    zoom->open();
}

void frmRevisione::Riempi() {
    // Rebuilt from scratch each time, so each item matches the current state of the filter.
    lstVoci->clear();
    const bool soloErrate = ckSoloErrate->isChecked();
    for (const cVoceRevisione& v : m_voci) {
        if (soloErrate && v.Esatta)
            continue;
        // QListWidgetItem shows its text as plain text: nothing in a question is read as markup.
        auto* item = new QListWidgetItem(TestoVoce(v), lstVoci);
        item->setBackground(v.Esatta ? kVerdeChiaro : kRossoChiaro);
        item->setForeground(QColor(Qt::black));
        // The position read back by the double-click handler to find this item's entry.
        item->setData(Qt::UserRole, v.Posizione);
    }
}
