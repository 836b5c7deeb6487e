// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModNumeri.h"

#include "platform/core/cErrore.h"

#include <limits>

namespace ModNumeri {

// Blanks are trimmed from both ends first, so " -42\t" reads as -42, while a blank between the
// sign and the digits is rejected as a non-digit.
int LeggiIntero32(QByteArrayView t, qint32& valore) {
    while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\t'))
        t = t.sliced(1);
    while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\t'))
        t.chop(1);
    qsizetype i = 0;
    if (!t.isEmpty() && (t[0] == '-' || t[0] == '+'))
        i = 1;
    // Empty or all-blank text, or a sign with no digits after it, is not a number.
    if (i >= t.size())
        return Err::TypeMismatch;
    qint64 v = 0;
    for (qsizetype k = i; k < t.size(); ++k) {
        if (t[k] < '0' || t[k] > '9')
            return Err::TypeMismatch;
        v = v * 10 + (t[k] - '0');
        // The bound is one past the qint32 maximum so that "-2147483648" still reads. Checking
        // after each digit keeps v within qint64 however long the text is.
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return Err::Overflow;
    }
    if (t[0] == '-')
        v = -v;
    // Only the positive 2147483648 can still exceed the range here: "+2147483648" fails,
    // "-2147483648" passes.
    if (v > std::numeric_limits<qint32>::max())
        return Err::Overflow;
    valore = qint32(v);
    return 0;
}

} // namespace ModNumeri
