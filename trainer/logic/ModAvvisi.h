// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// What the user must learn about the files a test is recorded in (statistics, history, log): a
// write that failed, a file set aside or refused. The recording code says it here as it happens;
// the test window (or pelmora-bank draw) shows it. Each file is spoken of once per test, so a full
// disk gives one message, not one per answer.
namespace ModAvvisi {

// testo about the file percorso, unless that file was spoken of already in this test.
void Segnala(const QString& percorso, const QString& testo);
// The texts not shown yet, in the order they came; each is handed out once.
QStringList Prendi();
// A new test begins: every file may be spoken of again.
void NuovoTest();

} // namespace ModAvvisi
