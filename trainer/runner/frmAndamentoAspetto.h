// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the progress window, its table of tests and the review of a test share: the background, the
// buttons and the way a date and time reads.
#include <QColor>
#include <QDateTime>
#include <QSize>
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace andamento {

// The setup window's dark red, the background of these windows.
inline const QColor kRossoScuro(128, 0, 0);

// The smallest a chart of the progress window gets: small enough that the whole window, four charts
// stacked, fits a 1366 x 768 screen even at 200 % (683 x 384 points); a smaller window scrolls.
inline constexpr QSize kMinimoGrafico(240, 56);

// A button face of the trainer's colours.
void ColoraPulsante(QPushButton* b, const QColor& c);
// "Chiudi" at the bottom right of a dialog's layout; it closes the dialog.
QPushButton* PulsanteChiudi(QDialog* d, QBoxLayout* layout);
// "dd/MM/yyyy HH:mm"; empty for no time.
QString DataOra(const QDateTime& t);

} // namespace andamento
