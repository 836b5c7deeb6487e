// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/wizard/cPagina.h"

class QCheckBox;

namespace tessaro {

// Step 4: what the document shows beside each question.
class ucsOpzioni1 : public cPagina {
    Q_OBJECT
public:
    explicit ucsOpzioni1(QWidget* parent = nullptr);
    void Enter() override;
    bool Validate() override;

    QCheckBox* ckArgomenti;
    QCheckBox* ckNumeri;
    QCheckBox* ckDifficolta;
    QCheckBox* ckSpiegazioni;
};

} // namespace tessaro
