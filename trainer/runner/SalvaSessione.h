// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Writes a session file (or the print hand-off file). On failure shows the unexpected-error
// message and returns false; the file that was there before stays intact.
bool SalvaSessione(const QString& nomeFile, qint32 posizione);
