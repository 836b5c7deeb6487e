// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArrayView>
#include <QtGlobal>

namespace ModNumeri {

// A decimal whole number as the text files write it: optional sign, blanks (spaces or tabs)
// around it, within 32 bits. Returns 0 and sets valore when it reads; otherwise the error number
// (13 for text that is no number, 6 for a number beyond 32 bits) and valore is left unchanged.
int LeggiIntero32(QByteArrayView testo, qint32& valore);

} // namespace ModNumeri
