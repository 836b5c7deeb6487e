// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/IconaProgramma.h"

// Resources of a static library must be registered by name before use.
static void registraRisorse() {
    Q_INIT_RESOURCE(icona);
}

namespace platform::ui {

QIcon IconaProgramma() {
    registraRisorse();
    QIcon icona;
    for (int lato : {16, 22, 24, 32, 48, 64, 128, 256})
        icona.addFile(QStringLiteral(":/pelmora/icons/%1.png").arg(lato), QSize(lato, lato));
    return icona;
}

} // namespace platform::ui
