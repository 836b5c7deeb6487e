// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Start-up of the trainer: checks the bank beside the program and opens the setup window.
// Returns true when a window was opened (the event loop should then run).
bool Main();
