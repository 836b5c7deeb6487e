// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class cQuesito;

// The history of the test on screen, fed by the test window with one call per event. Nothing here
// stops the test or shows anything: without a usable history the test runs as it always did, and
// what the user must learn of it is handed to ModAvvisi.
namespace ModStoricoTest {

// The history file, beside the statistics file in the user's data folder.
QString NomeFileStorico();

// A test window opens on the drawn (or resumed) test of the program-wide state.
void Inizio();
// The question at this position is on screen.
void Mostrato(qint32 posizione);
// The question at this position has just been answered; the answer is committed on return.
void Risposta(qint32 posizione, const cQuesito& q);
// The test window unloads; completato when every question was answered.
void Fine(bool completato);

// What a session file saved now names as the test it comes from (empty: none), and, when one is
// resumed, what its file named (empty for none): the next Inizio of a resumed test takes it up.
QString Legame();
void ImpostaRipresa(const QString& legame);

} // namespace ModStoricoTest
