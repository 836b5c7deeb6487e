// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/IQuesitoSorter.h"
#include "trainer/logic/cSetEsame.h"

// Selects the questions of one exam set: all of them share one key, so they come out in the
// order of their random keys; every other question is left out.
class cEsaSorter : public IQuesitoSorter {
public:
    cSetEsame SetEsame;

    QString GetOrder(const cQuesito& oQuesito) override;
};
