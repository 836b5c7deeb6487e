// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/storico/ModRevisione.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QListWidget;

// The review of one past test: every question in test order with its answers, the given and the
// correct letter, right and wrong told by a mark and a colour.
class frmRevisione : public QDialog {
    Q_OBJECT
public:
    frmRevisione(QWidget* parent, QString titolo, QList<cVoceRevisione> voci);

    QCheckBox* ckSoloErrate = nullptr;
    QListWidget* lstVoci = nullptr;

    // The text of one entry as shown (plain text).
    static QString TestoVoce(const cVoceRevisione& v);
    void Riempi();
    // The zoom window of an entry's image (a double click on it).
    void ApriImmagine(const cVoceRevisione& v);

private:
    QList<cVoceRevisione> m_voci;
};
