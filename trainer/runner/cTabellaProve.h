// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/storico/cModelloAndamento.h"

#include <QAbstractTableModel>
#include <QList>

// The table of past tests over the model's rows, newest first. A cell's text is made when the view
// asks for it, so thousands of tests cost nothing until they are on screen. UserRole: the test's Id.
class cTabellaProve : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The rows shown (the caller keeps them alive; nullptr: none).
    void Imposta(const QList<cRigaProva>* prove);
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;

private:
    const QList<cRigaProva>* m_prove = nullptr;
};
