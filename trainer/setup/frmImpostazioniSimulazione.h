// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/ModSimulazione.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// "Impostazioni della simulazione": the number of questions, the minutes, the points of a right,
// a wrong and a blank answer and an optional target score, kept in the user's settings on OK.
class frmImpostazioniSimulazione : public QDialog {
    Q_OBJECT
public:
    explicit frmImpostazioniSimulazione(QWidget* parent = nullptr);

    // The rules the fields now hold.
    cRegoleSimulazione Regole() const;
    void MostraRegole(const cRegoleSimulazione& r);
    // OK: the rules stored, the dialog closed.
    void accept() override;

    QSpinBox* txtNumero = nullptr;
    QSpinBox* txtMinuti = nullptr;
    QDoubleSpinBox* txtEsatta = nullptr;
    QDoubleSpinBox* txtErrata = nullptr;
    QDoubleSpinBox* txtNonData = nullptr;
    QCheckBox* ckObiettivo = nullptr;
    QDoubleSpinBox* txtObiettivo = nullptr;
};
