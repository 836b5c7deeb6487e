// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/wizard/cPagina.h"

namespace tessaro {

// Step 7: the closing page; "Fine" ends the program.
class ucsFine : public cPagina {
    Q_OBJECT
public:
    explicit ucsFine(QWidget* parent = nullptr);
    void Enter() override;

private:
    QLabel* lbDocumento = nullptr; // where the document was saved
};

} // namespace tessaro
