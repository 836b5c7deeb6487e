// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace tessaro {

// One page of the wizard, as the window sees it.
class IStep {
public:
    virtual ~IStep() = default;
    // Short title shown in the header band, and the one-line description under it.
    virtual QString AHeader() const = 0;
    virtual QString ADescription() const = 0;
    // True when the page cannot be left backwards.
    virtual bool ForwardOnly() const = 0;
    // Every time the page is shown, after the buttons are set.
    virtual void Enter() = 0;
    // The first time the page is shown, before Enter.
    virtual void Initialize() = 0;
    // Asked before going forward; false keeps the page.
    virtual bool Validate() = 0;
};

} // namespace tessaro
