// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The six lines of a session file for QuesitiTest and TestSettings, without line ends:
// header, settings line, position, code list, given answers, correct answers.
QList<QByteArray> RigheSessione(qint32 posizione);

// Writes a session file (or the print hand-off file). On failure returns false with the reason in
// descrizione; the file that was there before stays intact.
bool ScriviSessione(const QString& nomeFile, qint32 posizione, QString* descrizione = nullptr);
