// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

class QDoubleSpinBox;

// The program's settings that belong to no single test: for now the retention the scheduled
// review aims at. OK stores them; Annulla leaves them as they were.
class frmImpostazioni : public QDialog {
    Q_OBJECT
public:
    explicit frmImpostazioni(QWidget* parent = nullptr);

    QDoubleSpinBox* txtRitenzione = nullptr;

    // Stores what the fields hold.
    void Salva();
};
