// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/setup/frmImpostazioni.h"

#include "trainer/logic/cMemoria.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmImpostazioni::frmImpostazioni(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImpostazioni"));
    setWindowTitle(QStringLiteral("Impostazioni"));

    txtRitenzione = new QDoubleSpinBox(this);
    txtRitenzione->setObjectName(QStringLiteral("txtRitenzione"));
    // The range comes from the retention limits, and the field starts at the stored value.
    txtRitenzione->setRange(ritenzione::Minima, ritenzione::Massima);
    txtRitenzione->setDecimals(2);
    // Two decimals with steps of 0.01 allow retentions such as 0.90 or 0.91.
    txtRitenzione->setSingleStep(0.01);
    txtRitenzione->setValue(ritenzione::Leggi());

    auto* spiegazione = new QLabel(
        QStringLiteral("Probabilità di ricordare un quesito sotto la quale il ripasso programmato lo "
                       "ripropone: più alta, ripassi più frequenti."),
        this);
    spiegazione->setWordWrap(true);

    auto* campi = new QFormLayout;
    auto* etichetta = new QLabel(QStringLiteral("&Ritenzione desiderata"), this);
    // The buddy lets Alt+R, from the & in the label, move the focus to the spin box.
    etichetta->setBuddy(txtRitenzione);
    campi->addRow(etichetta, txtRitenzione);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    // OK stores the value and then closes. Annulla only rejects, so nothing is written.
    connect(pulsanti, &QDialogButtonBox::accepted, this, [this] {
        Salva();
        accept();
    });
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* l = new QVBoxLayout(this);
    l->addLayout(campi);
    l->addWidget(spiegazione);
    l->addWidget(pulsanti);
    setMinimumWidth(380);
}

void frmImpostazioni::Salva() {
    // Writes the spin box's current value; it can also be called without closing the dialog.
    ritenzione::Scrivi(txtRitenzione->value());
}
