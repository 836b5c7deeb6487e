// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class cQuesito;

// Supplies the order key of a question for cQuesiti::GetRandomized, or "_SKIP_" to leave it out.
class IQuesitoSorter {
public:
    virtual ~IQuesitoSorter() = default;
    virtual QString GetOrder(const cQuesito& oQuesito) = 0;
};
