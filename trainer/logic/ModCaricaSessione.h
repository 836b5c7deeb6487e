// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArrayView>
#include <QString>
#include <functional>

// Resuming a saved test, without any window: reads a session file (current or older layout),
// takes the settings from it, draws the bank again and rebuilds QuesitiTest with the saved
// questions, answers and position. A session file is data only: nothing in it is run, and the
// bank name it holds is only compared, never opened.

enum class EsitoSessione {
    Ripresa,           // QuesitiTest, PosizioneIniziale and EsatteIniziali are set
    AltraBanca,        // the file belongs to another bank: nothing changed
    NonSessione,       // the first line is no session header: nothing changed
    ErroreInaspettato, // any other failure; what was set before it stays in effect
};

struct cEsitoCaricamento {
    EsitoSessione Esito = EsitoSessione::ErroreInaspettato;
    // Description of the error for ErroreInaspettato.
    QString Descrizione;
    // Saved places dropped because their question is no longer in the bank or came twice.
    int QuesitiScartati = 0;

    bool Riuscito() const { return Esito == EsitoSessione::Ripresa; }
};

// Loads the session at percorso. aggiornaDescrizione is called once TestSettings.Argomento has
// been taken from the file, so that the caller can set DescrizioneArgomento; without it the
// description is taken from the bank's topic list.
cEsitoCaricamento CaricaSessioneDaFile(const QString& percorso,
                                       const std::function<void()>& aggiornaDescrizione = {});

// The readings of whole numbers and booleans in a session file (as the settings line writes
// them); both throw cErrore 13 on text that does not read as the type.
qint32 InteroSessione(QByteArrayView testo);
bool BooleanoSessione(QByteArrayView testo);
