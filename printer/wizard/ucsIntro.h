// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/wizard/cPagina.h"

namespace tessaro {

// Step 2: the welcome page.
class ucsIntro : public cPagina {
    Q_OBJECT
public:
    explicit ucsIntro(QWidget* parent = nullptr);
    QString ADescription() const override;
};

} // namespace tessaro
