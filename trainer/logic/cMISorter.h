// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/IQuesitoSorter.h"
#include "bank/cRecordBase.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

// The fourteen-character order key: K1 and K2, each in decimal zero-padded to seven digits
// (a negative number keeps its sign in front of the padded digits).
QString ChiaveOrdine(qint64 k1, qint64 k2);
// The key that leaves a question out.
inline QString ChiaveSalta() {
    return QStringLiteral("_SKIP_");
}

// Order keys from the user's statistics: fewer views first, or the questions marked as answered
// wrongly first (more wrong answers first), or only those. Annulled questions are left out.
class cMISorter : public IQuesitoSorter {
public:
    std::shared_ptr<cRecordBase> RecordBase;
    bool PrimaErrate = false;
    bool SoloErrate = false;

    QString GetOrder(const cQuesito& oQuesito) override;

    // The statistics record of a question; a closed or missing store, or a question without a
    // record, counts as a record of zeros. Records are read in blocks, at the first key that
    // needs them: one sorter serves one ordering, during which nothing writes to the store.
    // While the codes asked for go up (a bank, or a part of it, in its own order) only the last
    // block is kept; from the first code that goes back, every block read.
    cRecordSpec Statistica(const cQuesito& oQuesito);

private:
    QHash<qint32, QList<cRecordSpec>> m_blocchi;
    const cRecordBase* m_lettoDa = nullptr;
    qint32 m_ultimoBlocco = -1;
    bool m_tieniTutti = false;
};
