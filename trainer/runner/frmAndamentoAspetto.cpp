// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmAndamentoAspetto.h"

#include "platform/ui/Controlli.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace andamento {

void ColoraPulsante(QPushButton* b, const QColor& c) {
    // Every button of these windows gets the same padding through the platform's colouring: 3 px
    // above and below, 12 px at the sides.
    platform::ui::ColoraPulsante(b, c, QStringLiteral("3px 12px"));
}

QPushButton* PulsanteChiudi(QDialog* d, QBoxLayout* layout) {
    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), d);
    // Without auto-default, Enter pressed in the dialog does not trigger Chiudi just because the
    // button has focus.
    chiudi->setAutoDefault(false);
    ColoraPulsante(chiudi, QColor(255, 192, 192));
    basso->addWidget(chiudi);
    layout->addLayout(basso);
    // Closing goes through reject, so the dialog's result is Rejected.
    QObject::connect(chiudi, &QPushButton::clicked, d, &QDialog::reject);
    return chiudi;
}

QString DataOra(const QDateTime& t) {
    // An invalid time gives an empty string rather than a formatted placeholder.
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

} // namespace andamento
