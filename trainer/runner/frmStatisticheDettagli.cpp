// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window's details of one question: its explanation, and its image in the zoom
// window.
#include "bank/ModImmagini.h"
#include "bank/cDocumento.h"
#include "platform/immagini/LetturaImmagine.h"
#include "platform/ui/UiServices.h"
#include "trainer/runner/frmStatistiche.h"
#include "trainer/runner/frmStatisticheModello.h"
#include "trainer/runner/frmZoomImmagine.h"

namespace ui = platform::ui;

void frmStatistiche::MostraDettagli(int riga) {
    const qint32 codice = m_modello->Codice(riga);
    if (codice <= 0 || !m_documento)
        return;
    // The question alone, read where it stands in the bank, without its answers.
    cDocumento uno;
    uno.LoadQuesiti(m_documento->Percorso(), {codice}, false, m_documento.get());
    const cQuesitoPtr q = uno.Quesiti().ItemByCodice(codice);
    if (!q)
        return;
    QString testo = q->VisualDescrizione();
    const QString spiegazione = q->VisualCommento();
    testo += QStringLiteral("\n\n") + (spiegazione.isEmpty()
                                           ? QStringLiteral("Nessuna spiegazione per questo quesito.")
                                           : QStringLiteral("Spiegazione: ") + spiegazione);
    for (const QByteArray& nome : q->Immagini)
        testo += QStringLiteral("\nImmagine: ") + ModImmagini::Nome(nome);
    ui::Messaggio(this, testo, ui::Pulsanti::OK, ui::Icona::Informazione,
                  QStringLiteral("Quesito %1").arg(q->IDGazzetta));
    if (q->Immagini.isEmpty())
        return;
    // Read with the limits of every image of the questions; one that cannot be read says why.
    const QString file = uno.PercorsoImmagine(q->Immagini.first());
    const platform::immagini::Esito letta =
        file.isEmpty() ? platform::immagini::Esito{{}, QStringLiteral("nome del file non ammesso"), {}}
                       : platform::immagini::Leggi(file);
    if (letta.immagine.isNull()) {
        ui::Messaggio(this,
                      QStringLiteral("Immagine non disponibile: %1 (%2)")
                          .arg(ModImmagini::Nome(q->Immagini.first()), letta.errore),
                      ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
        return;
    }
    auto* zoom = new frmZoomImmagine(this, letta.immagine, ModImmagini::Nome(q->Immagini.first()));
    zoom->open();
}
