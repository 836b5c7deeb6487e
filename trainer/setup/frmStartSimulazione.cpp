// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup window's part of the official simulation: its line of rules and settings dialog, the
// offer to resume one left unfinished, and its start.
#include "trainer/setup/frmStart.h"

#include "platform/core/cErrore.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModSimulazione.h"
#include "trainer/logic/cSimulazioneInCorso.h"
#include "trainer/runner/frmSimulazione.h"
#include "trainer/setup/frmImpostazioniSimulazione.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {

// Set by RinviaOffertaSimulazione; while it is true, OffriSimulazioneSospesa returns at once. It
// is file-wide, so it holds for the whole run rather than for one window.
bool g_offertaRinviata = false;

QString DataSimulazione(const cStatoSimulazione& s) {
    return s.Inizio.toLocalTime().toString(QStringLiteral("dd/MM/yyyy 'alle' HH:mm"));
}

// Hours are not wrapped at 24: 3725 seconds gives 01:02:05, and 360000 gives 100:00:00, since the
// field width is only a minimum.
QString TestoSecondi(qint32 s) {
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void frmStart::RinviaOffertaSimulazione(bool rinvia) {
    g_offertaRinviata = rinvia;
}

// Creates the rules line and its button on the first call only; later calls refresh the text and
// the placement, so it can run after every change of order or of rules.
void frmStart::AggiornaControlliSimulazione(bool simulazione) {
    const QFont carattereRegole = ui::Carattere(QStringLiteral("Tahoma"), 8, true);
    if (!lbRegoleSimulazione) {
        // In the row of the start number, which this order never shows.
        lbRegoleSimulazione = ui::Etichetta(this, QString(), carattereRegole, QColor(255, 255, 255));
        lbRegoleSimulazione->setObjectName(QStringLiteral("lbRegoleSimulazione"));
        lbRegoleSimulazione->move(lbHdrNumeroIniziale->pos()); // the row stands higher in a packed window
        cmdImpostazioniSimulazione = new QPushButton(QStringLiteral("Impostazioni..."), this);
        cmdImpostazioniSimulazione->setObjectName(QStringLiteral("cmdImpostazioniSimulazione"));
        cmdImpostazioniSimulazione->setAccessibleName(QStringLiteral("Impostazioni della simulazione"));
        ui::ColoraPulsante(cmdImpostazioniSimulazione, geo::ColoreBGR(0x00C0E0FF));
        connect(cmdImpostazioniSimulazione, &QPushButton::clicked, this,
                [this] { SaltaSeFallisce([this] { ImpostazioniSimulazione(); }); });
        // setTabOrder moves the new button to right after cbNumero in the chain built by
        // CostruisciControlli.
        setTabOrder(cbNumero, cmdImpostazioniSimulazione);
    }
    // Reset on every call because AdattaLarghezza below may have shrunk the face on an earlier
    // call.
    lbRegoleSimulazione->setFont(carattereRegole); // the rules may have changed: fitted again below
    lbRegoleSimulazione->setText(cRegoleSimulazione::Leggi().Riga());
    lbRegoleSimulazione->adjustSize();
    cmdImpostazioniSimulazione->adjustSize();
    // The button right of the line, its own width, before the topic list. In a packed window (a
    // short screen at 200 %) the list stands further left: the line gives up type size so that
    // the button still ends before it.
    const int spazio = geo::TwipsToPxX(90);
    // Room left for the line: from its left edge to the list, less the button and two 90-twip
    // gaps. With the line at 12, the list at 357, a 90-wide button and 6-pixel gaps: 357 - 12 - 90
    // - 12 = 243 px.
    const int perLaRiga =
        lstArgomenti->x() - 2 * spazio - cmdImpostazioniSimulazione->width() - lbRegoleSimulazione->x();
    if (lbRegoleSimulazione->width() > perLaRiga)
        ui::AdattaLarghezza(lbRegoleSimulazione, perLaRiga);
    // The button starts one gap after the line but never left of the fields' column at 2250 twips,
    // in the row of txtNumeroIniziale.
    const int x = std::max(lbRegoleSimulazione->geometry().right() + spazio, geo::TwipsToPxX(2250));
    cmdImpostazioniSimulazione->move(x, txtNumeroIniziale->y());
    lbRegoleSimulazione->setVisible(simulazione);
    cmdImpostazioniSimulazione->setVisible(simulazione);
    // This only disables: when simulazione is false these three keep whatever state they had, and
    // only the time panel follows the flag both ways.
    if (simulazione) {
        lstArgomenti->setEnabled(false);
        cbNumero->setEnabled(false);
        ckAbilitaTempo->setEnabled(false);
    }
    picBack->setEnabled(!simulazione);
}

void frmStart::ImpostazioniSimulazione() {
    // Modal; the controls are refreshed only when the dialog is accepted.
    frmImpostazioniSimulazione dlg(this);
    if (dlg.exec() == QDialog::Accepted)
        AggiornaControlli();
}

void frmStart::OffriSimulazioneSospesa() {
    // Does nothing while the offer is postponed or while the window is hidden, so a call made
    // before the window shows, or after it closes, asks nothing.
    if (g_offertaRinviata || !isVisible())
        return;
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;
    QString spostato;
    // Sospesa can report a moved, unreadable file and no state at the same time: the warning is
    // shown first, and the offer is then skipped.
    const auto stato = cSimulazioneInCorso::Sospesa(&spostato);
    if (!spostato.isEmpty())
        ui::Messaggio(this,
                      QStringLiteral("Il file della simulazione non consegnata non si può leggere; è stato "
                                     "conservato come \"%1\".")
                          .arg(QDir::toNativeSeparators(spostato)),
                      ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
    if (!stato)
        return;
    const auto risposta =
        ui::Scelta(this,
                   QStringLiteral("La simulazione del %1 non è stata consegnata (tempo rimasto %2).\n\n"
                                  "Riprenderla, o consegnarla così com'è?")
                       .arg(DataSimulazione(*stato), TestoSecondi(stato->SecondiRestanti)),
                   ui::Icona::Domanda, QStringLiteral("Pelmora"),
                   {QStringLiteral("Riprendi"), QStringLiteral("Consegna"), QStringLiteral("Più tardi")});
    // Annulla postpones the offer for the rest of the run; the other two answers both go on to
    // MostraRipresa, which receives true for No.
    if (risposta == ui::Risposta::Annulla) {
        RinviaOffertaSimulazione();
        return;
    }
    // The settings are stored here because ChiudiSenzaSalvare below closes the window without
    // storing them.
    SalvaImpostazioni();
    // If MostraRipresa fails, the window stays open and the offer is postponed, so the user is not
    // asked again straight away.
    if (!frmSimulazione::MostraRipresa(*stato, risposta == ui::Risposta::No)) {
        ui::Messaggio(this,
                      QStringLiteral("Nessun quesito della simulazione si trova più nella banca: la "
                                     "simulazione non può essere ripresa."),
                      ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
        RinviaOffertaSimulazione();
        return;
    }
    ChiudiSenzaSalvare();
}

// Returns false only when the user declines to replace an unfinished simulation. Print mode skips
// that question and the time limit, and sets only the number of questions.
bool frmStart::AvviaSimulazione(bool modoStampa) {
    const cRegoleSimulazione regole = cRegoleSimulazione::Leggi();
    if (!modoStampa) {
        // A simulation not yet handed in would be replaced: never without asking.
        TestSettings.NomeFileBanca = NomeFileBancaEdizione;
        if (const auto stato = cSimulazioneInCorso::Sospesa()) {
            const QString domanda =
                QStringLiteral("La simulazione del %1 non è stata consegnata: iniziandone una nuova andrà "
                               "persa.\n\nIniziare una nuova simulazione?")
                    .arg(DataSimulazione(*stato));
            if (ui::Messaggio(this, domanda, ui::Pulsanti::SiNo, ui::Icona::Esclamazione,
                              QStringLiteral("Attenzione!")) != ui::Risposta::Si)
                return false;
        }
        // The rules' minutes are split into hours and minutes: 100 gives Ore 1 and Minuti 40.
        TestSettings.Ore = regole.Minuti / 60;
        TestSettings.Minuti = regole.Minuti % 60;
    }
    TestSettings.Numero = regole.Numero;
    return true;
}
