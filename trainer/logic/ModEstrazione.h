// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>
#include <functional>
#include <optional>

// The scheduled review's place in the order list, and its number wherever an order is stored.
constexpr qint32 OrdineRipassoProgrammato = 7;

// The orders of the setup window's "Sequenza dei quesiti" that other code names: the index each is
// stored under (settings, sessions, history).
inline constexpr qint32 OrdineSimulazioneUfficiale = 6;

// Draws the test described by TestSettings into Documento, Statistiche and QuesitiTest.
void EstraiQuesiti();
// After a scheduled review drew nothing: the first day of study on which a question of its
// topic falls due (none when no question of it was ever answered).
std::optional<qint64> ProssimoRipasso();
// Empties ElencoSetEsame.
void AzzeraSimulazione();
void AggiungiSetEsame(qint32 idArgomento, qint32 difficolta, qint32 numeroDomande);
// The exam simulation for TestSettings.Argomento: 40 questions of the common topic, 20 of it.
void ComponiSimulazione();

namespace ModEstrazione::test {
// Called between the two readings of the bank of a test of some questions (to change the bank
// there); empty: nothing.
void SetTraLeLetture(std::function<void()> f);
} // namespace ModEstrazione::test
