// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

namespace platform::ui {

// The programs' own icon (an answer sheet with a check), at every size it ships in; the desktop
// entry shows the same drawing.
QIcon IconaProgramma();

} // namespace platform::ui
