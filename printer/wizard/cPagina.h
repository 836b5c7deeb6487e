// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "printer/wizard/IStep.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace tessaro {

// What every wizard page shares: its designed size and background, and the title and body labels
// placed in twips.
class cPagina : public QWidget, public IStep {
    Q_OBJECT
public:
    // The page's title and description for the header band, and whether it cannot be left
    // backwards.
    explicit cPagina(QWidget* parent = nullptr, const QString& titolo = {}, const QString& descrizione = {},
                     bool soloAvanti = false);

    QString AHeader() const override { return m_titolo; }
    QString ADescription() const override { return m_descrizione; }
    bool ForwardOnly() const override { return m_soloAvanti; }
    // Default actions of a page: nothing on entry, forward always allowed.
    void Enter() override {}
    void Initialize() override {}
    bool Validate() override { return true; }

protected:
    // Title in "Arial" 14.25 bold at (x, y); white unless told otherwise.
    QLabel* Titolo(const QString& testo, double x = 780, double y = 630, const QColor& colore = Qt::white);
    // Body text in "Arial" 12, colour (224, 224, 224), wrapped to the given size in twips.
    QLabel* Corpo(const QString& testo, double y, double larghezza = 6600, double altezza = 600);

private:
    QString m_titolo;
    QString m_descrizione;
    bool m_soloAvanti;
};

} // namespace tessaro
