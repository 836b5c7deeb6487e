// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/wizard/cPagina.h"

namespace tessaro {

// Step 5: everything is ready.
class ucsConferma : public cPagina {
    Q_OBJECT
public:
    explicit ucsConferma(QWidget* parent = nullptr);
};

} // namespace tessaro
