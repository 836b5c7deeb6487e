// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small histories written through the history class itself, and a second connection of their own
// to look at the file as another program would.
#include "trainer/logic/storico/cStorico.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace storico_prova {

inline QDateTime Ora(const QString& iso) {
    return QDateTime::fromString(iso, Qt::ISODate);
}

// A separate connection to the file (closed when the object goes).
class Connessione {
public:
    explicit Connessione(const QString& percorso) : m_nome(QStringLiteral("sonda-%1").arg(quintptr(this))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(percorso);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=20"));
        m_ok = db.open();
    }
    ~Connessione() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    bool Ok() const { return m_ok; }
    bool Esegui(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        return q.exec(sql);
    }
    // The first column of the first row, or an invalid value.
    QVariant Valore(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    // Every row, its fields joined by spaces, the rows by "; ".
    QString Righe(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        if (!q.exec(sql))
            return QStringLiteral("(%1)").arg(q.lastError().text());
        QStringList righe;
        while (q.next()) {
            QStringList campi;
            for (int i = 0; i < q.record().count(); ++i)
                campi << q.value(i).toString();
            righe << campi.join(QLatin1Char(' '));
        }
        return righe.join(QStringLiteral("; "));
    }

private:
    QString m_nome;
    bool m_ok = false;
};

// Takes a file of the current schema back to version 1, as the first program with a history left
// it: the answers without the totals kept beside them.
inline bool RiportaAllaVersione1(const QString& path) {
    Connessione c(path);
    if (!c.Ok())
        return false;
    for (const char* sql :
         {"DROP TABLE IF EXISTS simulation", "DROP TABLE IF EXISTS note", "DROP TABLE IF EXISTS memory",
          "DROP TABLE IF EXISTS memory_meta", "DROP TABLE IF EXISTS fsrs_fit", "DROP TRIGGER answer_totals",
          "DROP TABLE topic_day", "DROP TABLE topic_test", "ALTER TABLE test DROP COLUMN answers",
          "ALTER TABLE test DROP COLUMN rights", "ALTER TABLE test DROP COLUMN last_answer_at",
          "PRAGMA user_version = 1"})
        if (!c.Esegui(QString::fromLatin1(sql)))
            return false;
    return true;
}

inline QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool Scrivi(const QString& path, const QByteArray& dati) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

} // namespace storico_prova
