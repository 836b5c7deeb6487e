// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/cTabellaProve.h"

#include "trainer/runner/frmAndamentoAspetto.h"

#include <iterator>

// The reset around the swap makes views drop every index and cached row; the list is only pointed
// to, so it must outlive this model or be replaced first.
void cTabellaProve::Imposta(const QList<cRigaProva>* prove) {
    beginResetModel();
    m_prove = prove;
    endResetModel();
}

int cTabellaProve::rowCount(const QModelIndex& padre) const {
    // A flat table: a valid parent has no children, and with no list there are no rows.
    return padre.isValid() || !m_prove ? 0 : int(m_prove->size());
}

int cTabellaProve::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : 7;
}

// Titles only for horizontal display text; every other request gets the base class's answer.
QVariant cTabellaProve::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    static const char* const titoli[] = {"Data", "Argomento", "Ordine", "Quesiti", "Esatte", "%", "Durata"};
    if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 ||
        sezione >= int(std::size(titoli)))
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    return QString::fromLatin1(titoli[sezione]);
}

QVariant cTabellaProve::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid() || !m_prove || indice.row() >= m_prove->size())
        return {};
    const cRigaProva& r = m_prove->at(indice.row());
    switch (ruolo) {
    case Qt::UserRole:
        return r.Id;
    case Qt::TextAlignmentRole:
        // The numeric columns (questions, correct answers, percent) are right-aligned.
        if (indice.column() >= 3 && indice.column() <= 5)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::DisplayRole:
        switch (indice.column()) {
        case 0:
            return andamento::DataOra(r.Inizio);
        case 1:
            // An empty topic shows the "all topics" label. More than one sitting adds the count,
            // for example 3 gives " (ripreso, 3 sedute)"; a single resumed sitting adds just "
            // (ripreso)".
            return (r.Argomento.isEmpty() ? cModelloAndamento::Tutti : r.Argomento) +
                   (r.Sedute > 1 ? QStringLiteral(" (ripreso, %1 sedute)").arg(r.Sedute)
                    : r.Ripresa  ? QStringLiteral(" (ripreso)")
                                 : QString());
        case 2:
            return NomeOrdine(r.Ordine);
        case 3:
            return QString::number(r.Numero);
        case 4:
            return QString::number(r.Esatte);
        case 5:
            // Left blank when the test has no answers; otherwise a whole number followed by %.
            return r.Risposte > 0 ? QString::number(qint64(r.Percento())) + QLatin1Char('%') : QString();
        case 6:
            // An invalid end time marks a test that was never finished, so the duration gets "
            // (interrotto)".
            return TestoDurata(r.DurataSecondi()) +
                   (r.Fine.isValid() ? QString() : QStringLiteral(" (interrotto)"));
        }
        return {};
    default:
        return {};
    }
}
