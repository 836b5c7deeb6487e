// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Message boxes, file dialogs and process start. Every window goes through these calls, so that
// tests can answer a box or a dialog in advance and read back what was shown or started; in test
// mode nothing modal is ever opened.
namespace platform::ui {

enum class Icona { Nessuna, Critico, Domanda, Esclamazione, Informazione };
enum class Pulsanti { OK, SiNo, SiNoAnnulla };
enum class Risposta { OK, Si, No, Annulla };

// Shows a message box; its text is shown as it is, never as markup. With SiNo the default button
// is No, with SiNoAnnulla it is Annulla (and Escape or the close box answer Annulla too).
Risposta Messaggio(QWidget* parent, const QString& testo, Pulsanti pulsanti, Icona icona,
                   const QString& titolo);

// A box of three choices with buttons of their own names (etichette: first, second, third),
// answered Si, No and Annulla in that order; the third is the default and Escape's answer.
Risposta Scelta(QWidget* parent, const QString& testo, Icona icona, const QString& titolo,
                const QStringList& etichette);
// A message box with OK and one more button named `azione`: Si when that button was chosen, OK
// otherwise (OK is the default; Escape and the close box answer OK too). The seam records it with
// Pulsanti::OK and its `azione`, and answers it as it answers any box (queue Si to choose it).
Risposta MessaggioConAzione(QWidget* parent, const QString& testo, Icona icona, const QString& titolo,
                            const QString& azione);

// File dialogs. filtro is in the "Description (*.ext)|*.ext|" form; a cancelled dialog gives "".
QString ApriFile(QWidget* parent, const QString& titolo, const QString& filtro);
QString SalvaFile(QWidget* parent, const QString& titolo, const QString& filtro);

// Starts a program without waiting for it and without a shell. False when it could not start.
bool AvviaProcesso(const QString& programma, const QStringList& argomenti);

// Opens a document with the desktop's default application. False when nothing could open it.
bool ApriDocumento(const QString& percorso);
// Opens a written document; when nothing opens it, a message box (with the given title) says
// where it was saved, so that the user can open it by hand.
void ApriOppureDiDove(const QString& percorso, const QString& titolo);

// Turns a Qt "Description (*.ext)" filter into the dialog form and back.
QString FiltroQt(const QString& filtroVb);

namespace test {

struct MessaggioMostrato {
    QString testo;
    QString titolo;
    Icona icona;
    Pulsanti pulsanti;
    QStringList etichette = {}; // the buttons' names of a Scelta box
    QString azione = {};        // the extra button of MessaggioConAzione
};
struct DialogoMostrato {
    QString titolo;
    QString filtro;
    bool salvataggio;
};
struct ProcessoAvviato {
    QString programma;
    QStringList argomenti;
};

// Switches the seam on: from now on nothing real is shown or started.
void Attiva();
void Disattiva();
bool Attivo();
// Forgets queued answers and everything recorded.
void Azzera();

// The answer of the next message box; without one queued, a box answers its default
// (OK, No for a Yes/No question, Annulla for a Yes/No/Cancel one).
void AccodaRisposta(Risposta r);
// The file name the next file dialog returns; without one queued a dialog is cancelled ("").
void AccodaFile(const QString& nome);
// Whether the next process start succeeds (default: it does).
void AccodaEsitoProcesso(bool riuscito);
// Whether opening a document succeeds (default: it does).
void AccodaEsitoDocumento(bool riuscito);

QList<MessaggioMostrato> Messaggi();
QList<DialogoMostrato> Dialoghi();
QList<ProcessoAvviato> Processi();
QStringList DocumentiAperti();

// Called with every message box just before it is answered, e.g. to check the state of a window
// while the box would be open.
void SuMessaggio(void (*callback)(const MessaggioMostrato&));

} // namespace test

} // namespace platform::ui
