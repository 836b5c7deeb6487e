// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>

// One set of the exam simulation: up to NumeroDomande questions of a topic and difficulty
// (0 admits every topic or every difficulty).
struct cSetEsame {
    qint32 IDArgomento = 0;
    qint32 Difficolta = 0;
    qint32 NumeroDomande = 0;
};
