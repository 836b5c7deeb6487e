// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/wizard/cPagina.h"

class QTimer;

namespace tessaro {

// Step 1: loads the handed-off test on the first tick of its timer, then moves on by itself.
class ucsStartup : public cPagina {
    Q_OBJECT
public:
    explicit ucsStartup(QWidget* parent = nullptr);
    QString AHeader() const override;
    QString ADescription() const override;
    void Initialize() override;
    void Enter() override;

    QTimer* timStarter;

private:
    void timStarter_Timer();
};

} // namespace tessaro
