// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/wizard/cPagina.h"

#include <memory>

class QTimer;

namespace tessaro {

class CTessaro;
class ProgressSlider;

// Step 6: builds the document on the first tick of its timer, showing the progress, then moves
// on by itself, also after a failure.
class ucsElab : public cPagina {
    Q_OBJECT
public:
    explicit ucsElab(QWidget* parent = nullptr);
    ~ucsElab() override;
    void Enter() override;

    ProgressSlider* slider;
    QTimer* timStarter;

private:
    void timStarter_Timer();
    std::shared_ptr<CTessaro> m_oPrinter;
};

} // namespace tessaro
