// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A history of many answers for the start-up measures: the answers to questions 1..risposte/10 in
// tests of 50, ten rounds 36 days apart, a tenth of them wrong, and the memory kept beside them as
// the trainer leaves it.
#pragma once

#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace bench {

inline bool ScriviStoricoSintetico(const QString& path, long risposte) {
    cStorico s;
    if (!s.Apri(path)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(s.Errore()));
        return false;
    }
    QSqlDatabase db = s.Database();
    db.transaction();
    QSqlQuery prova(db), risposta(db);
    prova.prepare(
        QStringLiteral("INSERT INTO test (started_at, bank, topic_id, topic, ordine, asked,"
                       " time_limit_minutes, resumed) VALUES (?, 'qrv27.bin', 0, '', 0, 50, 0, 0)"));
    risposta.prepare(QStringLiteral("INSERT INTO answer (test_id, position, codice, topic, gazzetta, given,"
                                    " correct, is_right, answered_at, seconds, shown)"
                                    " VALUES (?, ?, ?, 'Argomento', 0, 1, 1, ?, ?, 30, '')"));
    const long quesiti = std::max(1L, risposte / 10);
    const QDateTime inizio(QDate(2025, 4, 1), QTime(8, 0), Qt::OffsetFromUTC, 7200);
    qint64 id = 0;
    for (long n = 0; n < risposte; ++n) {
        const long giro = n / quesiti, codice = 1 + n % quesiti;
        const QString quando = TestoIstante(inizio.addDays(giro * 36 + codice % 30));
        if (n % 50 == 0) {
            prova.bindValue(0, quando);
            prova.exec();
            id = prova.lastInsertId().toLongLong();
        }
        risposta.bindValue(0, id);
        risposta.bindValue(1, int(1 + n % 50));
        risposta.bindValue(2, qint32(codice));
        risposta.bindValue(3, n % 10 != 0 ? 1 : 0);
        risposta.bindValue(4, quando);
        if (!risposta.exec()) {
            std::fprintf(stderr, "cannot write the history %s\n", qPrintable(path));
            return false;
        }
    }
    db.commit();
    cMemoria m;
    m.Carica(s);
    return true;
}

} // namespace bench
