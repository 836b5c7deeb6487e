// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QFileDialog;
class QWidget;

namespace platform::ui {

// The open or save dialog of the programs, not shown yet (the caller owns it). Where Qt draws the
// dialog itself (Linux without a desktop's own dialog), its dates and sizes read as in Italy
// whatever the system's language, and each column of the detail view is as wide as its contents
// once a folder has been read. filtro is in the "Description (*.ext)|*.ext|" form.
QFileDialog* CreaDialogoFile(QWidget* parent, const QString& titolo, const QString& filtro, bool salva);

} // namespace platform::ui
