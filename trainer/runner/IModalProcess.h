// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QWidget;

// A long operation that runs under the modal progress window.
class IModalProcess {
public:
    virtual ~IModalProcess() = default;
    // Whether the window offers to stop the process (most cannot be stopped).
    virtual bool AbortAllowed() const { return false; }
    // Empty: the progress window's own caption "Attendere prego.".
    virtual QString WindowCaption() const { return {}; }
    // Empty: "Elaborazione in corso...".
    virtual QString WindowText() const = 0;
    virtual void Execute() = 0;
    virtual void Abort() {}
};

// Runs the process under a new modal progress window and returns once Execute has returned and
// the window has closed.
void EseguiProcessoModale(IModalProcess& process, QWidget* parent = nullptr);
