// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/setup/frmImpostazioniSimulazione.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A points field reaching -1000 to 1000 with two decimals, steps of 0.25 and an Italian locale, so
// it shows a comma as the decimal separator.
QDoubleSpinBox* Punti(QWidget* parent, const char* nome) {
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(QLatin1String(nome));
    // Points as Italians write them, whatever the system's language.
    s->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    s->setDecimals(2);
    s->setRange(-1000, 1000);
    s->setSingleStep(0.25);
    return s;
}

} // namespace

frmImpostazioniSimulazione::frmImpostazioniSimulazione(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImpostazioniSimulazione"));
    setWindowTitle(QStringLiteral("Impostazioni della simulazione"));
    auto* modulo = new QFormLayout;
    txtNumero = new QSpinBox(this);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    // From 1 to 10000 questions.
    txtNumero->setRange(1, 10000);
    txtMinuti = new QSpinBox(this);
    txtMinuti->setObjectName(QStringLiteral("txtMinuti"));
    // From one minute up to a whole day of 1440.
    txtMinuti->setRange(1, 24 * 60);
    txtEsatta = Punti(this, "txtEsatta");
    txtErrata = Punti(this, "txtErrata");
    txtNonData = Punti(this, "txtNonData");
    ckObiettivo = new QCheckBox(QStringLiteral("Obiettivo:"), this);
    ckObiettivo->setObjectName(QStringLiteral("ckObiettivo"));
    txtObiettivo = Punti(this, "txtObiettivo");
    // The target's wider range and whole steps replace those Punti set.
    txtObiettivo->setRange(-100000, 100000);
    txtObiettivo->setSingleStep(1);
    // The target field can be edited only while its box is ticked.
    connect(ckObiettivo, &QCheckBox::toggled, txtObiettivo, &QWidget::setEnabled);
    modulo->addRow(QStringLiteral("Numero di quesiti:"), txtNumero);
    modulo->addRow(QStringLiteral("Minuti:"), txtMinuti);
    modulo->addRow(QStringLiteral("Punti per risposta esatta:"), txtEsatta);
    modulo->addRow(QStringLiteral("Punti per risposta errata:"), txtErrata);
    modulo->addRow(QStringLiteral("Punti per risposta non data:"), txtNonData);
    modulo->addRow(ckObiettivo, txtObiettivo);

    auto* pulsanti = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    pulsanti->button(QDialogButtonBox::RestoreDefaults)->setText(QStringLiteral("Valori ufficiali"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pulsanti->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] {
        // A default-built set of rules fills the fields. The target shown now, or none if its box
        // is unticked, is kept, because Regole reads it from the fields first.
        cRegoleSimulazione ufficiali;
        ufficiali.Obiettivo = Regole().Obiettivo; // the target is the user's own
        MostraRegole(ufficiali);
    });
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(modulo);
    colonna->addWidget(pulsanti);
    // The fields start from the stored rules.
    MostraRegole(cRegoleSimulazione::Leggi());
}

cRegoleSimulazione frmImpostazioniSimulazione::Regole() const {
    cRegoleSimulazione r;
    r.Numero = txtNumero->value();
    r.Minuti = txtMinuti->value();
    r.PuntiEsatta = txtEsatta->value();
    r.PuntiErrata = txtErrata->value();
    r.PuntiNonData = txtNonData->value();
    // With the box unticked, Obiettivo stays as a default-built cRegoleSimulazione leaves it.
    if (ckObiettivo->isChecked())
        r.Obiettivo = txtObiettivo->value();
    return r;
}

void frmImpostazioniSimulazione::MostraRegole(const cRegoleSimulazione& r) {
    txtNumero->setValue(r.Numero);
    txtMinuti->setValue(r.Minuti);
    txtEsatta->setValue(r.PuntiEsatta);
    txtErrata->setValue(r.PuntiErrata);
    txtNonData->setValue(r.PuntiNonData);
    ckObiettivo->setChecked(r.Obiettivo.has_value());
    // Set directly as well, because setChecked emits toggled only when the state changes.
    txtObiettivo->setEnabled(r.Obiettivo.has_value());
    // With no target the field shows 100, so ticking the box gives a starting value.
    txtObiettivo->setValue(r.Obiettivo.value_or(100));
}

void frmImpostazioniSimulazione::accept() {
    // The rules are stored before the dialog closes. OK reaches this override through the accepted
    // signal.
    Regole().Scrivi();
    QDialog::accept();
}
