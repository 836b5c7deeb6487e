#pragma once
// Small histories written through the history class itself, and a second connection of their own
// to look at the file as another program would.
#include "trainer/logic/cStorico.h"

#include <QFile>
#include <QSqlQuery>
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

private:
    QString m_nome;
    bool m_ok = false;
};

inline QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool Scrivi(const QString& path, const QByteArray& dati) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

} // namespace storico_prova
